#pragma once
// A printer for tests: fixed page and metrics, and every call that changes the device or draws
// recorded as one readable line, so a printout is compared as a list of lines. Queries (metrics,
// extents) are answered but not recorded.
//
// The font model is fixed pitch, so extents can be worked out by hand: for a character height h,
// the internal leading is h/5, the height h + h/5, the descent h/4, the external leading h/10,
// every character h/2 wide (one per UTF-8 code point, tabs included) and the widest h.
// Integer divisions throughout.
#include "platform/print/PrintDevice.h"

namespace platform {

struct RecordingDeviceSetup {
    std::string name = "Recording Printer";
    PrintSize dotsPerInch{600, 600};
    PrintSize pageSize{5100, 6600};               // Letter, 8.5 by 11 inches
    PrintRect printableArea{150, 150, 4950, 6450}; // a quarter inch all round
};

// A step that the next call of its kind fails, as a printer that runs out of paper would.
enum class PrintStep { StartDoc, StartPage, EndPage, EndDoc };

class RecordingPrintDevice final : public PrintDevice {
public:
    explicit RecordingPrintDevice(RecordingDeviceSetup setup = {});

    std::string DeviceName() const override { return setup_.name; }
    PrintSize DotsPerInch() const override { return setup_.dotsPerInch; }
    PrintSize PageSize() const override { return setup_.pageSize; }
    PrintRect PrintableArea() const override { return setup_.printableArea; }
    TextMetrics GetTextMetrics() const override;
    PrintSize GetTextExtent(std::string_view text) const override;

    // The next call of step fails (recorded with "FAILED").
    void FailNext(PrintStep step);

    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

protected:
    bool DoStartDoc(const std::string& documentName, const std::string& outputFile) override;
    bool DoStartPage() override;
    bool DoEndPage() override;
    bool DoEndDoc() override;
    bool DoAbortDoc() override;
    void DoSetFont(const PrintFont& font) override;
    void DoSetTextAlign(TextAlign align) override;
    void DoSetTextColor(RgbColor color) override;
    bool DoTextOut(int x, int y, std::string_view text) override;
    bool DoDrawText(const PrintRect& rect, std::string_view text, TextBox box) override;
    bool DoDrawLine(PrintPoint from, PrintPoint to, const Pen& pen) override;
    bool DoDrawRectangle(const PrintRect& rect, PrintSize corner, const Pen* pen, const RgbColor* fill) override;
    bool DoDrawImage(const PrintRect& rect, const RgbImage& image) override;

private:
    bool Step(PrintStep step, std::string line);

    RecordingDeviceSetup setup_;
    std::vector<std::string> calls_;
    std::vector<PrintStep> failures_;
};

} // namespace platform

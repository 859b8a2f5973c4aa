#pragma once
// The print device of the real printers and of PDF files, drawing with QPainter on a QPrinter.
// Needs a running QGuiApplication (fonts come from the window system's font database). The
// painter starts at the first StartPage, so a document without pages prints nothing.
#include "platform/print/PrintDevice.h"

#include <memory>

namespace platform {

class QtPrintDevice final : public PrintDevice {
public:
    // The named printer, or the default printer for an empty name. Nothing, with the reason in
    // error, when there is no such printer or no QGuiApplication.
    static std::unique_ptr<QtPrintDevice> ForPrinter(const std::string& printerName, std::string* error = nullptr);

    // A PDF file on Letter paper with a quarter-inch printable margin, at dotsPerInch.
    static std::unique_ptr<QtPrintDevice> ForPdfFile(const std::string& path, int dotsPerInch = 600,
                                                     std::string* error = nullptr);

    ~QtPrintDevice() override;

    std::string DeviceName() const override;
    PrintSize DotsPerInch() const override;
    PrintSize PageSize() const override;
    PrintRect PrintableArea() const override;
    TextMetrics GetTextMetrics() const override;
    PrintSize GetTextExtent(std::string_view text) const override;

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
    struct Backend;
    explicit QtPrintDevice(std::unique_ptr<Backend> qt);

    std::unique_ptr<Backend> qt_;
};

} // namespace platform

#pragma once
// A printable object for the print engine's tests: blocks of text strings, each block optionally
// opened by a heading and its own layout, and a printer access that hands the engine a device the
// test keeps (so its recorded calls outlive the print job).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/PrintDevice.h"
#include "platform/print/RecordingPrintDevice.h"
#include "system/toolbelt/output/OutputDeviceDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PrintObject.h"
#include "system/toolbelt/output/PrinterAccess.h"

namespace toolbelt_test {

// 100 dots per inch make the layout easy to follow: a 6 by 3 inch printable area, the page
// rectangle an eighth of an inch (13 dots) inside it, a half-inch band (50) and a third of it (17).
// A 10-point font is 14 dots high, its lines 16 and its characters 7 wide; 12 points: 17, 20, 8.
inline platform::RecordingDeviceSetup SmallPage()
{
    platform::RecordingDeviceSetup setup;
    setup.dotsPerInch = {100, 100};
    setup.pageSize = {600, 300};
    setup.printableArea = {0, 0, 600, 300};
    return setup;
}

// Passes every call on to a device that the test owns.
class ForwardingPrintDevice final : public platform::PrintDevice {
public:
    // Starts in the target's text state; afterwards only changes are passed on.
    explicit ForwardingPrintDevice(platform::PrintDevice& target) : target_(target)
    {
        SetFont(target_.Font());
        SetTextAlign(target_.GetTextAlign());
        SetTextColor(target_.TextColor());
    }
    std::string DeviceName() const override { return target_.DeviceName(); }
    platform::PrintSize DotsPerInch() const override { return target_.DotsPerInch(); }
    platform::PrintSize PageSize() const override { return target_.PageSize(); }
    platform::PrintRect PrintableArea() const override { return target_.PrintableArea(); }
    platform::TextMetrics GetTextMetrics() const override { return target_.GetTextMetrics(); }
    platform::PrintSize GetTextExtent(std::string_view text) const override { return target_.GetTextExtent(text); }

protected:
    bool DoStartDoc(const std::string& name, const std::string& file) override { return target_.StartDoc(name, file); }
    bool DoStartPage() override { return target_.StartPage(); }
    bool DoEndPage() override { return target_.EndPage(); }
    bool DoEndDoc() override { return target_.EndDoc(); }
    bool DoAbortDoc() override { return target_.AbortDoc(); }
    void DoSetFont(const platform::PrintFont&) override
    {
        if (!(target_.Font() == Font())) {
            target_.SetFont(Font());
        }
    }
    void DoSetTextAlign(platform::TextAlign align) override
    {
        if (!(target_.GetTextAlign() == align)) {
            target_.SetTextAlign(align);
        }
    }
    void DoSetTextColor(platform::RgbColor color) override
    {
        if (!(target_.TextColor() == color)) {
            target_.SetTextColor(color);
        }
    }
    bool DoTextOut(int x, int y, std::string_view text) override { return target_.TextOut(x, y, text); }
    bool DoDrawText(const platform::PrintRect& rect, std::string_view text, platform::TextBox box) override
    {
        return target_.DrawText(rect, text, box);
    }
    bool DoDrawLine(platform::PrintPoint from, platform::PrintPoint to, const platform::Pen& pen) override
    {
        return target_.DrawLine(from, to, pen);
    }
    bool DoDrawRectangle(const platform::PrintRect& rect, platform::PrintSize corner, const platform::Pen* pen,
                         const platform::RgbColor* fill) override
    {
        return corner == platform::PrintSize{0, 0} ? target_.DrawRectangle(rect, pen, fill)
                                                   : target_.DrawRoundedRectangle(rect, corner, pen, fill);
    }
    bool DoDrawImage(const platform::PrintRect& rect, const platform::RgbImage& image) override
    {
        return target_.DrawImage(rect, image);
    }

private:
    platform::PrintDevice& target_;
};

// One printer, known by the device's name (and as the default printer).
class OnePrinter final : public PrinterAccess {
public:
    explicit OnePrinter(platform::PrintDevice& device) : device_(device) {}
    bool TestPrinter(const std::string& name, DWORD& error) override
    {
        error = name == device_.DeviceName() ? 0 : COutputDeviceDef::InvalidPrinterError;
        return error == 0;
    }
    std::unique_ptr<platform::PrintDevice> OpenPrinter(const COutputDeviceDef& device, DWORD& error) override
    {
        if (!device.m_printerName.empty() && !TestPrinter(device.m_printerName, error)) {
            return nullptr;
        }
        ++opened;
        return std::make_unique<ForwardingPrintDevice>(device_);
    }
    int opened = 0;

private:
    platform::PrintDevice& device_;
};

struct Heading {
    UINT level = 0;
    std::string title;
    std::string text;
};

struct TextBlock {
    std::optional<Heading> heading;
    std::vector<double> tabStops; // inches
    double leftMargin = 0.0;      // inches
    double indent = 0.0;          // inches
    bool newPage = false;         // the block starts on a new page
    std::vector<std::string> strings;
};

class ReportObject : public CPrintObject {
public:
    explicit ReportObject(std::vector<TextBlock> blocks) : blocks_(std::move(blocks))
    {
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            firstString_.push_back(static_cast<int>(stringCount_));
            stringCount_ += blocks_[b].strings.size();
        }
    }

    BOOL GetTextOutput(COutputInfo* info, std::string& text) override
    {
        const auto [block, index] = Locate(info->m_textStringCounter);
        if (block < 0) {
            return FALSE;
        }
        text = blocks_[block].strings[index];
        return index + 1 < blocks_[block].strings.size();
    }
    LONG GetNumberOfTextStrings() override { return static_cast<LONG>(stringCount_); }
    // A block's layout and heading come before its strings.
    BOOL OutputGraphics(COutputInfo* info) override
    {
        const auto [block, index] = Locate(info->m_textStringCounter);
        if (block < 0 || index != 0 || block == laidOutBlock_) {
            return TRUE;
        }
        laidOutBlock_ = block;
        TextBlock& layout = blocks_[block];
        SetTabStops(layout.tabStops.empty() ? nullptr : layout.tabStops.data(), static_cast<int>(layout.tabStops.size()));
        SetLeftMargin(layout.leftMargin);
        SetIndent(layout.indent);
        if (layout.newPage && block > 0) {
            SignalNewPage();
            return TRUE;
        }
        if (layout.heading) {
            return PrintHeading(layout.heading->level, layout.heading->title.c_str(), layout.heading->text.c_str());
        }
        return TRUE;
    }
    void OnTopOfPage(COutputInfo* info) override { topOfPage.push_back(info->m_pageNumber); }

    std::vector<UINT> topOfPage;

private:
    std::pair<int, std::size_t> Locate(int counter) const
    {
        for (int b = static_cast<int>(blocks_.size()) - 1; b >= 0; --b) {
            if (counter >= firstString_[b] && counter - firstString_[b] < static_cast<int>(blocks_[b].strings.size())) {
                return {b, static_cast<std::size_t>(counter - firstString_[b])};
            }
        }
        return {-1, 0};
    }

    std::vector<TextBlock> blocks_;
    std::vector<int> firstString_;
    std::size_t stringCount_ = 0;
    int laidOutBlock_ = -1;
};

} // namespace toolbelt_test

#pragma once
// Prints an output object on a recording printer and reads the body of each page back as text
// lines, an empty string standing for a line left blank, so printouts compare as golden text.
#include <string>
#include <vector>

#include "platform/print/RecordingPrintDevice.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/PageFormatDef.h"
#include "system/toolbelt/output/PrintObject.h"
#include "system/toolbelt/output/PrinterAccess.h"
#include "system/toolbelt/output/tests/ReportObject.h"

namespace sequence_test {

// 100 dots per inch, 10 inches wide so that an 80-column line fits; 3 inches high. The body
// runs from y 80 in lines of 16 dots (the 10-point body font); header "Report", footer
// "Page %Page".
class RecordingPrinter {
public:
    static constexpr int BodyLeft = 13;
    static constexpr int BodyTop = 80;
    static constexpr int LineHeight = 16;

    RecordingPrinter() : device_(Setup(300)), access_(device_), scoped_(access_) {}
    explicit RecordingPrinter(int pageHeight) : device_(Setup(pageHeight)), access_(device_), scoped_(access_) {}

    // The body lines of every page printed.
    std::vector<std::vector<std::string>> Print(CPrintObject& object)
    {
        device_.ClearCalls();
        CPageFormatDef format;
        format.m_headerLines[0] = "Report";
        format.m_footerLines[0] = "Page %Page";
        printed_ = object.PrintObject(format, CObjectOutputDef());
        return BodyPages();
    }
    bool Printed() const { return printed_ != FALSE; }

private:
    static platform::RecordingDeviceSetup Setup(int pageHeight)
    {
        platform::RecordingDeviceSetup setup;
        setup.dotsPerInch = {100, 100};
        setup.pageSize = {1000, pageHeight};
        setup.printableArea = {0, 0, 1000, pageHeight};
        return setup;
    }

    static std::string Unquoted(const std::string& quoted)
    {
        std::string text;
        for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
            if (quoted[i] == '\\' && i + 2 < quoted.size()) {
                ++i;
            }
            text += quoted[i];
        }
        return text;
    }

    std::vector<std::vector<std::string>> BodyPages() const
    {
        std::vector<std::vector<std::string>> pages;
        const std::string prefix = "TextOut " + std::to_string(BodyLeft) + ",";
        for (const std::string& call : device_.Calls()) {
            if (call.rfind("StartPage", 0) == 0) {
                pages.emplace_back();
                continue;
            }
            if (pages.empty() || call.rfind(prefix, 0) != 0) {
                continue;
            }
            const std::size_t space = call.find(' ', prefix.size());
            const int y = std::stoi(call.substr(prefix.size(), space - prefix.size()));
            const std::string text = Unquoted(call.substr(space + 1));
            if (y < BodyTop || text == "Report" || text.rfind("Page ", 0) == 0) {
                continue;
            }
            std::vector<std::string>& page = pages.back();
            const std::size_t line = static_cast<std::size_t>((y - BodyTop) / LineHeight);
            if (page.size() <= line) {
                page.resize(line + 1);
            }
            page[line] = text;
        }
        return pages;
    }

    platform::RecordingPrintDevice device_;
    toolbelt_test::OnePrinter access_;
    ScopedPrinterAccess scoped_;
    BOOL printed_ = FALSE;
};

} // namespace sequence_test

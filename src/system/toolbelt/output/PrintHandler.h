#pragma once
// The print engine under every print object: opens the printer, starts and ends the job and its
// pages, lays out each page (page and output rectangles, a header band with logo and up to three
// header lines, a footer band with up to three lines and a rule), flows text strings into lines
// with tab stops, indent and margins, draws headings, decides which pages are drawn (page range,
// preview) and answers whether the output was cancelled.
//
// All coordinates are logical units of the printer, which are its dots, with the origin at the
// top-left corner of the printable area. The inherited page format is that of the running
// printout.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/print/PrintDevice.h"
#include "system/toolbelt/output/PageFormatDef.h"
#include "system/toolbelt/output/VazTextContext.h"

class COutputInfo;
class CPrintInfo;

class CPrintHandler : public CPageFormatDef {
public:
    static constexpr const char* DocumentName = "Orvane VAZ";
    static constexpr std::size_t OutputFileLength = 260;
    static constexpr const char* PrintStartFailure = "Printing could not be started.";
    static constexpr int HeaderGap = 20;
    static constexpr int PenWidth = 3;

    CPrintHandler();
    CPrintHandler(const CPrintHandler&) = delete;
    CPrintHandler& operator=(const CPrintHandler&) = delete;
    ~CPrintHandler() override;

    void SetDefaultValues() override;

    // The logo drawn at the left of the header band (none by default); a program supplies it
    // with its resources.
    static void SetLogo(std::optional<platform::RgbImage> logo);

    // Document and output.
    // Makes a new output info, takes the format (its "%Date" filled in) and opens the printer of
    // its device (or the default printer, or the print dialog when interactive and none is named).
    BOOL PreparePrintDocument(CPageFormatDef& format, BOOL interactive);
    BOOL StartPrintDocument();
    // Ends the last page and the document unless aborted or in error.
    BOOL EndPrintDocument(BOOL abort);
    void ReleasePrintDocument();
    BOOL StartPrintFromView(platform::PrintDevice* device, CPrintInfo* printInfo, CPageFormatDef& format);
    BOOL EndPrintFromView();
    // Takes over info, which stays the caller's, for an object printed into another's output.
    void StartPrintOutput(const CPageFormatDef& format, COutputInfo* info);
    BOOL EndPrintEmbeddedOutput();

    // Pages.
    BOOL StartPrintPage();
    BOOL EndPrintPage();
    BOOL FinalEndPrintPage(BOOL endDevicePage);
    BOOL NeedNewPage();
    BOOL NeedNewPage(int height);

    // The line fitted into the output width with "%Date" and "%Page" filled in.
    std::string GetFormattedString(const std::string& line);
    // Splits a header or footer line at its first two tabs: without a tab all is left; the
    // centre is empty when the second tab follows the first at once.
    static void SplitHeaderLine(const std::string& line, std::string& left, std::string& centre, std::string& right);

    // Fonts and units.
    void CreateBodyFont(const FontDef& definition);
    void CreateHeaderFont(const FontDef& definition);
    void CreateFooterFont(const FontDef& definition);
    // The device font of definition, on device or the info's.
    void CreateHandlerFont(std::optional<platform::PrintFont>& font, const FontDef& definition,
                           platform::PrintDevice* device);
    platform::PrintPoint InchesToLP(double x, double y);

    // State.
    BOOL IsPrintPreview();
    // Cancelled (which sets the stop flag) or the page is not drawn.
    BOOL IsOutputDisabled();
    BOOL IsPrintFromView();
    // The thread's cancel flag is set; sets the stop flag.
    BOOL IsOutputCancelled();
    COutputInfo* GetOutputInfo() const { return m_outputInfo; }

    // Text lines.
    // Prints the next line of text (taking it off the text); sets the info's new-page flag and
    // prints nothing when the line does not fit on the page.
    BOOL PrintOneLineFromTextString(std::string& text, BOOL& printed, BOOL indent, BOOL restore);
    std::string ExtractLineToFitPage(int x, std::string& text);
    std::string ExtractLineToFitWidth(std::string& text, BOOL indent);
    BOOL PrintOneLine(int x, const std::string& line, BOOL indent);
    void SetIndent(int logicalUnits);
    void SetIndent(double inches);
    // Continuation lines start where text ends (tabs included); none without text.
    void SetIndent(const char* text);
    void SetLeftMargin(int logicalUnits);
    void SetLeftMargin(double inches);
    void SetRightMargin(int logicalUnits);
    void SetRightMargin(double inches);
    void SetDefaultTab(double inches);
    // Negative values are right-aligned stops.
    void SetTabStops(const double* inches, int count);
    // Level 0 a boxed heading, 1 a large underlined line, others "title: text" in body text.
    BOOL PrintHeading(UINT level, const char* title, const char* text);
    BOOL PrintHeading0(const char* title, const char* text);
    std::optional<platform::PrintFont> CreateHeadingFont(platform::PrintDevice* device, bool underline);
    BOOL PrintHeading1(const char* title, const char* text);
    BOOL PrintHeadingDefault(const char* title, const char* text);

    // Text state: switches the device to body text (remembering that state for new pages) and
    // returns the state before.
    VazTextContext CreateTextContext();
    VazTextContext GetTextContext();
    void SetTextContext(const VazTextContext& context);

    double GetDefaultTab() const { return m_defaultTab; }
    const std::vector<int>& GetTabStops() const { return m_tabStops; }
    int GetPagesPrinted() const { return m_pagesPrinted; }

protected:
    BOOL DoPreparePrinting(CPrintInfo* printInfo, COutputDeviceDef& device);
    BOOL OnPreparePrinting(CPrintInfo* printInfo, COutputDeviceDef& device);
    void OnBeginPrinting(platform::PrintDevice* device, CPrintInfo* printInfo);
    void OnEndPrinting(platform::PrintDevice* device);
    void DeleteOutputInfo();
    void CreateResources(platform::PrintDevice* device);
    void ReleaseResources();

    BOOL StartPageAndRestoreDC(BOOL restore);
    BOOL CheckFromToPages(UINT page, BOOL& pastEnd);
    void ComputeOutputRect(platform::PrintDevice* device);
    BOOL PrintHeader();
    BOOL PrintFooter();
    BOOL PrintLogo(platform::PrintDevice* device, const platform::PrintRect& rect);

    std::string GetFormattedString(const std::string& line, platform::PrintDevice* device, int width,
                                   std::string& left, std::string& centre, std::string& right, BOOL format);
    std::string GetFormattedString(std::string& left, std::string& centre, std::string& right,
                                   platform::PrintDevice* device, int width, BOOL format);
    void LeftFit(std::string& text, int width, platform::PrintDevice* device, int pad);
    void RightFit(std::string& text, int width, platform::PrintDevice* device, int pad);
    // Fills in the first "%Date" and, when page is set, the first "%Page".
    void Format(std::string& text, BOOL page);

    double GetXLPperInch();
    double GetYLPperInch();
    platform::PrintDevice* GetPrintDC();

    std::string ExtractLineToFitWidth(std::string& text, platform::PrintDevice* device, int width);
    BOOL RemoveWordFromEnd(std::string& line);
    BOOL DoesTextFitOnPage(int x, const std::string& text);
    int GetNextXPos(int x, const std::string& text, BOOL& rightAligned);
    int GetNextTabstop(int x, BOOL& rightAligned);
    BOOL PrintTextInRectangle(platform::PrintDevice* device, const platform::PrintRect& rect, const std::string& text);

private:
    // Drops the last character (a whole UTF-8 sequence).
    static void DropLastCharacter(std::string& text);
    // Under the lock: the handler's info becomes info (owned or not); the old one is deleted when
    // it was owned.
    void ReplaceOutputInfo(COutputInfo* info, BOOL owned);
    void ClampPageRange(CPrintInfo* printInfo);

    COutputInfo* m_outputInfo = nullptr;
    BOOL m_ownsOutputInfo = FALSE;
    std::optional<platform::PrintFont> m_bodyDeviceFont;
    BOOL m_bodyFontChanged = FALSE;
    std::optional<platform::PrintFont> m_headerDeviceFont;
    std::optional<platform::PrintFont> m_footerDeviceFont;
    std::optional<platform::Pen> m_pen;
    int m_pagesPrinted = 0;
    double m_defaultTab = 0.0;
    std::vector<int> m_tabStops;
    std::mutex m_lock;
};

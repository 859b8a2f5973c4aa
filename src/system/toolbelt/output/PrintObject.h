#pragma once
// An object that prints itself. Three ways to print run the same print loop, which alternates the
// object's graphics blocks and text blocks and breaks pages: a print job of its own, printing
// inside a view's print loop (print and preview from a view), and printing embedded into another
// object's running printout. The print handler (PrintHandler.h) does the page layout.
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/print/PrintDevice.h"
#include "system/toolbelt/output/OutputFunctions.h"
#include "system/toolbelt/output/PageFormatDef.h"

class CObjectOutputDef;
class COutputDeviceDef;
class COutputInfo;
class CPrintHandler;
class CPrintInfo;
class CPrintStatusDialog;
class CWnd; // a view of the user interface; the print engine only hands it on

class CPrintObject : public COutputFunctions {
public:
    static constexpr const char* DefaultDocTitle = "VAZ Report";
    static constexpr std::size_t StatusTitleLength = 30;
    // A view's print loop starts with this maximum page; the real one is known at the end.
    static constexpr UINT ViewMaxPage = 9999;

    CPrintObject();
    // A copy has its own (new) print handler and definition clone; the run state is not copied.
    CPrintObject(const CPrintObject& other);
    CPrintObject& operator=(const CPrintObject&) = delete;
    ~CPrintObject() override;

    void SetDocTitle(std::string title) { m_docTitle = std::move(title); }
    std::string GetDocTitle() const { return m_docTitle; }

    // The page format of this object: defaults, with the object's title in header line 1.
    virtual void GetDefaultPageFormat(CPageFormatDef& format);
    virtual void SetPrintFromView(BOOL printFromView, CWnd* view, const char* title);
    // A print job on the page format: start, loop, end. FALSE when a step fails.
    virtual BOOL PrintObject(CPageFormatDef& format, const CObjectOutputDef& definition);
    // The same on the default page format with the device.
    virtual BOOL PrintObject(const COutputDeviceDef& device, const char* title);
    // Prints into another object's running printout.
    virtual BOOL PrintEmbeddedObject(const CPageFormatDef& format, const CObjectOutputDef& definition,
                                     COutputInfo* info);
    virtual void AbortPrintout() {}
    virtual BOOL PrintReport() { return FALSE; }

    // A view's printing notifications.
    virtual BOOL OnBeginPrintingFromView(platform::PrintDevice* device, CPrintInfo* printInfo, CPageFormatDef& format,
                                         const CObjectOutputDef& definition);
    virtual BOOL OnBeginPrintingFromView(platform::PrintDevice* device, CPrintInfo* printInfo, const char* title);
    // Prints the whole object in one call; only the pages of the preview or range are drawn.
    virtual BOOL OnPrintFromView(platform::PrintDevice* device, CPrintInfo* printInfo);
    virtual BOOL OnEndPrintingFromView();

    virtual void SetDefaultValues();

    // Layout, passed to the print handler when there is one.
    virtual void SetIndent(int logicalUnits);
    virtual void SetIndent(double inches);
    virtual void SetIndent(const char* text);
    virtual void SetLeftMargin(int logicalUnits);
    virtual void SetLeftMargin(double inches);
    virtual void SetRightMargin(int logicalUnits);
    virtual void SetRightMargin(double inches);
    virtual void SetDefaultTab(double inches);
    virtual void SetTabStops(double* inches, int count);
    virtual void GetOutputRect(platform::PrintRect& rect, LONG& y);
    virtual void SetOutputRect(const platform::PrintRect& rect, LONG y, BOOL fixed);
    virtual void SetOutputRect(const platform::PrintRect& rect, BOOL fixed);
    // The running output's state, or null.
    virtual COutputInfo* GetOutputInfoPtr();

    // Loop steps that derived objects call from their callbacks.
    virtual BOOL PrintTextBlock(const std::string& text);
    virtual BOOL StartNewPage(BOOL checkEnd);
    virtual void SignalNewPage();
    virtual void SignalStopOutput();
    virtual BOOL PrintHeading(UINT level, const char* title, const char* text);

    CPrintHandler* GetPrintHandler() const { return m_printHandler; }
    int GetOutputType() const { return m_outputType; }

protected:
    virtual BOOL StartPrintObject(CPageFormatDef& format, const CObjectOutputDef& definition, BOOL printFromView);
    virtual BOOL StartPrintEmbeddedObject(const CPageFormatDef& format, const CObjectOutputDef& definition,
                                          COutputInfo* info);
    virtual BOOL DoObjectPrintout();
    virtual BOOL EndPrintEmbeddedObject();
    virtual BOOL EndPrintObject();
    virtual void InitialProcessPageFormat(CPageFormatDef& format) { (void)format; }
    virtual void CreatePageFormatTitle(CPageFormatDef& format, const char* title);
    virtual BOOL PrintNextBlock(BOOL& more);
    // Prints the pending text, then (unless single) further strings of the block.
    virtual BOOL PrintTextBlock(BOOL single);

    void InsertStringInMiddleOfLine1(CPageFormatDef& format, const char* text);
    // The rule under an embedded object header: 10 units down, a solid black line 3 units wide
    // across the output rectangle (unless output is disabled), 10 units down.
    void DrawHeaderRule(COutputInfo& info);
    BOOL IsPrintPreview();
    BOOL IsOutputDisabled();
    BOOL IsOutputCancelled();
    platform::PrintDevice* GetPrintDC();
    BOOL IsPastLastPage(COutputInfo* info);
    CPrintStatusDialog* CreateStatusDlg();
    void DeleteStatusDlg();

    // Replaces the definition clone by a clone of definition.
    void ReplaceOutputDefinition(const CObjectOutputDef& definition);
    // Makes the print handler when there is none.
    BOOL MakePrintHandler();

    int m_outputType = -1; // EEXPORT_TYPE: -1 none, 0 printing, above 0 exporting
    BOOL m_embedded = FALSE;
    BOOL m_printFromView = FALSE;
    CPageFormatDef m_pageFormat;
    CObjectOutputDef* m_outputDefinition = nullptr; // owned clone
    CPrintHandler* m_printHandler = nullptr;       // owned
    BOOL m_startOnNewPage = FALSE;
    std::string m_pendingText;
    CWnd* m_view = nullptr;
    std::string m_docTitle = DefaultDocTitle;
};

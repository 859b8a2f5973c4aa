#pragma once
// The state of one running output, a printout or an export file, shared by the print handler, the
// export handler and the output callbacks of the object being output: the printer device and
// print information or the export file and archive, the page and output rectangles (logical
// units of the printer, which are its dots), indent and margins, the string counter that tells an
// object which string to hand out next, the page number and the flags of the current page.
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/print/PrintDevice.h"
#include "system/toolbelt/output/ExportType.h"
#include "system/toolbelt/output/VazTextContext.h"

namespace platform {
class Archive;
class File;
}
class CPrintInfo;
class CPrintStatusDialog;

class COutputInfo {
public:
    static constexpr std::size_t ErrorMessageCapacity = 256; // with the terminator
    static constexpr std::size_t ArchiveBufferSize = 4096;

    // Type 0 makes its own print information (with print dialog); an export type makes an
    // unopened file; -1 makes neither. The info owns what it makes.
    explicit COutputInfo(EEXPORT_TYPE type);
    // A printout on a device and print information that stay the caller's.
    COutputInfo(platform::PrintDevice* printDevice, CPrintInfo* printInfo);
    COutputInfo(const COutputInfo&) = delete;
    COutputInfo& operator=(const COutputInfo&) = delete;
    // Deletes what it owns (archive and file closed, not aborted) and sets the calling thread's
    // print cancel flag back to 0.
    virtual ~COutputInfo();

    // Resets the run state; the output type becomes -1 and the two rectangles stay.
    void SetDefaultValues();

    // The output rectangle inside the margins (and the indent when asked); never inverted.
    platform::PrintRect GetOutputRect(BOOL indent) const;
    // Width inside the margins (and indent), never below 0.
    int GetOutputWidth(BOOL indent) const;
    int GetLeftEdge(BOOL indent) const;
    int GetRightEdge() const;
    // A line of height from the current y would not fit, or a new page was asked for.
    BOOL NeedNewPage() const { return NeedNewPage(0); }
    BOOL NeedNewPage(int height) const;
    BOOL IsAtTopOfPage() const { return m_currentY <= m_bodyTop; }
    BOOL IsAtBottomOfPage() const { return m_currentY >= m_bodyBottom; }
    BOOL IsPrintPreview() const;
    // The page range the user chose (1 and 4294967295 without print information).
    UINT GetFromPage() const;
    UINT GetToPage() const;

    // The device belongs to the print dialog of the print information: the info only lets go.
    void DeletePrintDC() { m_printDevice = nullptr; }
    void DeletePrintInfo();
    // A storing archive on the export file (nothing without a file).
    platform::Archive* CreateArchive();
    // Aborts the archive when abort or the error flag is set, else closes it; then deletes it.
    void DeleteArchive(BOOL abort);
    // DeleteArchive, then the file aborted or closed alike, and deleted.
    void DeleteArchiveFile(BOOL abort);

    // Clears the error flag (FALSE) or takes the thread's last system error (TRUE).
    void SetErrorMsg(BOOL set);
    // The system's text of error; the flag becomes set.
    void SetErrorMsg(DWORD error, BOOL set);
    void SetErrorMsg(const char* text, BOOL set);
    // The exception's message (nothing without one).
    void SetErrorMsg(const std::exception* exception, BOOL set);
    const char* GetErrorMsg() const { return m_errorMessage; }

    EEXPORT_TYPE m_outputType = EXPORT_TYPE_NONE;
    platform::PrintDevice* m_printDevice = nullptr;
    CPrintInfo* m_printInfo = nullptr;
    platform::Archive* m_archive = nullptr;
    platform::File* m_file = nullptr;
    platform::PrintRect m_pageRect;
    platform::PrintRect m_outputRect;
    BOOL m_outputRectFixed = FALSE;
    int m_indent = 0;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    int m_textStringCounter = 0;
    UINT m_pageNumber = 0;
    int m_pagesOfOutput = 0;
    int m_currentY = 0;
    int m_bodyTop = 0;
    int m_bodyBottom = 0;
    BOOL m_error = FALSE;
    char m_errorMessage[ErrorMessageCapacity] = {};
    BOOL m_stop = FALSE;
    BOOL m_pageOpen = FALSE;
    BOOL m_devicePageStarted = FALSE;
    BOOL m_headerOn = TRUE;
    BOOL m_footerOn = TRUE;
    BOOL m_headerPrinted = FALSE;
    BOOL m_footerPrinted = FALSE;
    BOOL m_newPageNeeded = TRUE;
    BOOL m_outputDisabled = FALSE;
    BOOL m_printFromView = FALSE;
    int* m_cancelFlag = nullptr;
    CPrintStatusDialog* m_statusDialog = nullptr;
    BOOL m_mainWindowWasEnabled = FALSE;
    VazTextContext m_textContext;
    BOOL m_ownsRecords = TRUE;
};

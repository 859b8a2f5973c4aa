#pragma once
// The print information of one print job, as a view's print loop and the print engine share it:
// the print dialog's page range and the printer device it opened, whether the job is a preview,
// and the page being printed. The print dialog owns the device; everyone else borrows it.
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/print/PrintDevice.h"

// The page range and printer of the print dialog.
struct CPrintDialogInfo {
    // When set, the print dialog is shown before the job starts.
    static constexpr DWORD PromptUser = 2;

    UINT m_minPage = 1;
    UINT m_maxPage = 0xFFFF;
    UINT m_fromPage = 1;
    UINT m_toPage = 0xFFFF;
    DWORD m_flags = 0;
    std::unique_ptr<platform::PrintDevice> m_device;
};

class CPrintInfo {
public:
    // How a preview describes its pages (one and two pages).
    static constexpr const char* PreviewPageDescription = "Page %u\nPages %u-%u\n";

    CPrintInfo() : m_printDialog(std::make_unique<CPrintDialogInfo>()) {}
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;
    virtual ~CPrintInfo() = default;

    UINT GetMinPage() const { return m_printDialog ? m_printDialog->m_minPage : 1; }
    UINT GetMaxPage() const { return m_printDialog ? m_printDialog->m_maxPage : 0xFFFF; }
    void SetMinPage(UINT page) { if (m_printDialog) m_printDialog->m_minPage = page; }
    void SetMaxPage(UINT page) { if (m_printDialog) m_printDialog->m_maxPage = page; }
    UINT GetFromPage() const { return m_printDialog ? m_printDialog->m_fromPage : 1; }
    UINT GetToPage() const { return m_printDialog ? m_printDialog->m_toPage : 0xFFFF; }

    std::unique_ptr<CPrintDialogInfo> m_printDialog;
    BOOL m_preview = FALSE;
    BOOL m_direct = FALSE;
    // Cleared to end a view's page loop.
    BOOL m_continuePrinting = TRUE;
    UINT m_currentPage = 1;
    UINT m_previewPages = 1;
    void* m_userData = nullptr;
    platform::PrintRect m_drawRect;
    std::string m_pageDescription;
};

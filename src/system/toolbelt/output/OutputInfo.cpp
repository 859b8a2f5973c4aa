#include "system/toolbelt/output/OutputInfo.h"

#include <algorithm>

#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/FixedText.h"
#include "platform/base/LastError.h"
#include "system/toolbelt/output/PrintCancelFlag.h"
#include "system/toolbelt/output/PrintInfo.h"
#include "system/toolbelt/output/PrintStatusDialog.h"

COutputInfo::COutputInfo(EEXPORT_TYPE type)
{
    SetDefaultValues();
    m_outputType = type;
    if (type == EXPORT_TYPE_PRINTER) {
        m_printInfo = new CPrintInfo;
    } else if (type != EXPORT_TYPE_NONE) {
        m_file = new platform::File;
    }
}

COutputInfo::COutputInfo(platform::PrintDevice* printDevice, CPrintInfo* printInfo)
{
    SetDefaultValues();
    m_outputType = EXPORT_TYPE_PRINTER;
    m_printDevice = printDevice;
    m_printInfo = printInfo;
    m_ownsRecords = FALSE;
}

COutputInfo::~COutputInfo()
{
    delete m_statusDialog;
    if (m_ownsRecords) {
        DeletePrintInfo();
        try {
            DeleteArchiveFile(FALSE);
        } catch (const std::exception&) {
            // Nothing may escape a destructor; the export handler closes its file itself and
            // reports what goes wrong there.
        }
    }
    *PrintCancelFlagOfThread() = 0;
}

void COutputInfo::SetDefaultValues()
{
    m_outputType = EXPORT_TYPE_NONE;
    m_outputRectFixed = FALSE;
    m_indent = 0;
    m_leftMargin = 0;
    m_rightMargin = 0;
    m_textStringCounter = 0;
    m_pageNumber = 0;
    m_pagesOfOutput = 0;
    m_currentY = 0;
    m_bodyTop = 0;
    m_bodyBottom = 0;
    m_error = FALSE;
    m_errorMessage[0] = '\0';
    m_stop = FALSE;
    m_pageOpen = FALSE;
    m_devicePageStarted = FALSE;
    m_headerOn = TRUE;
    m_footerOn = TRUE;
    m_headerPrinted = FALSE;
    m_footerPrinted = FALSE;
    m_newPageNeeded = TRUE;
    m_outputDisabled = FALSE;
    m_printFromView = FALSE;
    m_cancelFlag = PrintCancelFlagOfThread();
    m_statusDialog = nullptr;
    m_mainWindowWasEnabled = FALSE;
    m_textContext.m_valid = FALSE;
}

platform::PrintRect COutputInfo::GetOutputRect(BOOL indent) const
{
    platform::PrintRect rect = m_outputRect;
    rect.left = m_outputRect.left + m_leftMargin;
    rect.right = m_outputRect.right - m_rightMargin;
    if (rect.right < rect.left) {
        rect.right = rect.left;
        return rect;
    }
    if (indent) {
        rect.left += m_indent;
    }
    rect.right = std::max(rect.right, rect.left);
    return rect;
}

int COutputInfo::GetOutputWidth(BOOL indent) const
{
    const int width = m_outputRect.Width() - m_leftMargin - m_rightMargin - (indent ? m_indent : 0);
    return std::max(width, 0);
}

int COutputInfo::GetLeftEdge(BOOL indent) const
{
    return m_outputRect.left + m_leftMargin + (indent ? m_indent : 0);
}

int COutputInfo::GetRightEdge() const
{
    return m_outputRect.right - m_rightMargin;
}

BOOL COutputInfo::NeedNewPage(int height) const
{
    return m_newPageNeeded || m_currentY + height >= m_outputRect.bottom;
}

BOOL COutputInfo::IsPrintPreview() const
{
    return m_printInfo && m_printInfo->m_preview;
}

UINT COutputInfo::GetFromPage() const
{
    return m_printInfo ? m_printInfo->GetFromPage() : 1;
}

UINT COutputInfo::GetToPage() const
{
    return m_printInfo ? m_printInfo->GetToPage() : 0xFFFFFFFFu;
}

void COutputInfo::DeletePrintInfo()
{
    // Deleting a printer that is still in a document drops the job, as deleting its device
    // context did.
    if (m_printInfo && m_printInfo->m_printDialog && m_printInfo->m_printDialog->m_device &&
        m_printInfo->m_printDialog->m_device->InDocument()) {
        m_printInfo->m_printDialog->m_device->AbortDoc();
    }
    m_printDevice = nullptr;
    delete m_printInfo;
    m_printInfo = nullptr;
}

platform::Archive* COutputInfo::CreateArchive()
{
    delete m_archive;
    m_archive = nullptr;
    if (m_file) {
        m_archive = new platform::Archive(*m_file, platform::Archive::store, ArchiveBufferSize);
    }
    return m_archive;
}

void COutputInfo::DeleteArchive(BOOL abort)
{
    platform::Archive* archive = m_archive;
    m_archive = nullptr;
    if (!archive) {
        return;
    }
    try {
        if (archive->GetFile()) {
            if (abort || m_error) {
                archive->Abort();
            } else {
                archive->Close();
            }
        }
    } catch (...) {
        delete archive;
        throw;
    }
    delete archive;
}

void COutputInfo::DeleteArchiveFile(BOOL abort)
{
    DeleteArchive(abort);
    platform::File* file = m_file;
    m_file = nullptr;
    if (!file) {
        return;
    }
    try {
        if (file->IsOpen()) {
            if (abort || m_error) {
                file->Abort();
            } else {
                file->Close();
            }
        }
    } catch (...) {
        delete file;
        throw;
    }
    delete file;
}

void COutputInfo::SetErrorMsg(BOOL set)
{
    if (!set) {
        m_error = FALSE;
        return;
    }
    SetErrorMsg(GetLastError(), TRUE);
}

void COutputInfo::SetErrorMsg(DWORD error, BOOL set)
{
    m_error = set;
    platform::CopyToField(m_errorMessage, platform::Win32ErrorMessage(error));
}

void COutputInfo::SetErrorMsg(const char* text, BOOL set)
{
    m_error = set;
    platform::CopyToField(m_errorMessage, text ? text : "");
}

void COutputInfo::SetErrorMsg(const std::exception* exception, BOOL set)
{
    if (!exception) {
        return;
    }
    m_error = set;
    platform::CopyToField(m_errorMessage, exception->what());
}

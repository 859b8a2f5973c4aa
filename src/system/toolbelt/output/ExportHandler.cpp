#include "system/toolbelt/output/ExportHandler.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/base/Archive.h"
#include "platform/base/AtomicWrite.h"
#include "platform/base/File.h"
#include "platform/base/FileException.h"
#include "platform/base/TempFile.h"
#include "platform/base/WindowsPath.h"
#include "system/toolbelt/output/OutputInfo.h"

namespace {

constexpr const char* LineEnd = "\r\n";

// The folder and the name of a path that may use either separator.
std::filesystem::path NativePath(const char* path)
{
    return std::filesystem::path(platform::NormalizeSeparators(path, '/'));
}

} // namespace

CExportHandler::CExportHandler() : m_pLock(std::make_unique<std::recursive_mutex>())
{
    SetDefaultValues();
}

CExportHandler::~CExportHandler()
{
    DeleteOutputInfo();
}

void CExportHandler::SetDefaultValues()
{
    if (m_pOutputInfo != nullptr) {
        m_pOutputInfo->SetDefaultValues();
    }
    m_strLastError.clear();
    m_nLastError = 0;
}

void CExportHandler::RecordFailure(const std::exception& failure)
{
    m_pOutputInfo->SetErrorMsg(&failure, TRUE);
}

BOOL CExportHandler::StartExportDocument(EEXPORT_TYPE type, const char* path)
{
    if (type <= 0 || path == nullptr) {
        return FALSE;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(*m_pLock);
        DeleteOutputInfo();
        m_bOwnsOutputInfo = TRUE;
        m_pOutputInfo = new COutputInfo(type);
    }
    m_pOutputInfo->m_stop = FALSE;
    if (IsSelfWrittenExportType(type)) {
        return TRUE;
    }
    platform::File* file = m_pOutputInfo->m_file;
    if (file == nullptr) {
        return FALSE;
    }
    if (!OpenDocumentFile(path)) {
        DeleteOutputInfo();
        return FALSE;
    }
    BOOL result = FALSE;
    try {
        file->SeekToEnd();
        result = m_pOutputInfo->CreateArchive() != nullptr ? TRUE : FALSE;
    } catch (const std::exception& failure) {
        RecordFailure(failure);
        file->Abort();
    }
    if (!result) {
        DeleteOutputInfo();
    }
    return result;
}

BOOL CExportHandler::OpenDocumentFile(const char* path)
{
    m_targetPath = NativePath(path).string();
    const std::filesystem::path target(m_targetPath);
    std::string folder = target.parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    try {
        m_tempPath = platform::CreateTempFile(folder, "." + target.filename().string() + ".");
    } catch (const std::exception& failure) {
        m_tempPath.clear();
        RecordFailure(failure);
        return FALSE;
    }
    // The finished file takes the place of the target: it keeps the target's permissions, and a
    // new export is readable by others as a plainly created file would be.
    std::error_code error;
    const auto existing = std::filesystem::status(target, error);
    const auto permissions = std::filesystem::is_regular_file(existing)
                                 ? existing.permissions()
                                 : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                       std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    std::filesystem::permissions(m_tempPath, permissions, error);

    platform::FileException failure;
    if (!m_pOutputInfo->m_file->Open(m_tempPath, platform::File::modeCreate | platform::File::modeWrite, &failure)) {
        RecordFailure(failure);
        return FALSE;
    }
    return TRUE;
}

bool CExportHandler::FinishDocumentFile(bool keep)
{
    const std::string temp = std::exchange(m_tempPath, std::string());
    if (temp.empty()) {
        return true;
    }
    bool replaced = false;
    if (keep) {
        try {
            // On disk before it replaces the target, so a crash leaves the old file or the new one.
            platform::File written(temp, platform::File::modeRead);
            written.Flush();
            written.Close();
            // Unlike File::Rename, the document is meant to replace an existing target.
            std::error_code renamed;
            std::filesystem::rename(temp, m_targetPath, renamed);
            if (renamed) {
                throw platform::FileException::FromErrno(renamed.value(), m_targetPath);
            }
            platform::FlushFolder(std::filesystem::path(m_targetPath).parent_path());
            replaced = true;
        } catch (const std::exception& failure) {
            m_nLastError = 1;
            m_strLastError = failure.what();
        }
    }
    if (!replaced) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
    }
    return replaced || !keep;
}

void CExportHandler::StartExportOutput(COutputInfo* info)
{
    std::lock_guard<std::recursive_mutex> guard(*m_pLock);
    DeleteOutputInfo();
    m_pOutputInfo = info;
    m_bOwnsOutputInfo = FALSE;
    if (info != nullptr) {
        info->m_stop = FALSE;
        info->m_textStringCounter = 0;
        info->m_headerOn = TRUE;
        info->m_footerOn = TRUE;
    }
}

BOOL CExportHandler::EndExportOutput()
{
    if (m_pOutputInfo == nullptr) {
        return FALSE;
    }
    m_pOutputInfo->m_stop = FALSE;
    return TRUE;
}

BOOL CExportHandler::EndExportDocument(BOOL /*unused*/)
{
    if (m_pOutputInfo == nullptr) {
        return TRUE;
    }
    if (IsSelfWrittenExportType(m_pOutputInfo->m_outputType)) {
        return TRUE;
    }
    BOOL result = TRUE;
    try {
        m_pOutputInfo->DeleteArchiveFile(FALSE);
    } catch (const std::exception& failure) {
        RecordFailure(failure);
        result = FALSE;
    }
    if (!ReleaseOutputInfo()) {
        result = FALSE;
    }
    return result;
}

BOOL CExportHandler::OutputTextString(std::string& text)
{
    if (m_pOutputInfo == nullptr || m_pOutputInfo->m_archive == nullptr) {
        return FALSE;
    }
    try {
        m_pOutputInfo->m_archive->WriteString(text);
        m_pOutputInfo->m_archive->WriteString(LineEnd);
    } catch (const std::exception& failure) {
        RecordFailure(failure);
        return FALSE;
    }
    text.clear();
    return TRUE;
}

BOOL CExportHandler::OutputHeading(UINT /*level*/, const char* label, const char* value)
{
    if (m_pOutputInfo == nullptr) {
        return FALSE;
    }
    std::string line(label == nullptr ? "" : label);
    line += m_pOutputInfo->m_outputType == EEXPORT_TEXT ? "\t" : ": ";
    line += value == nullptr ? "" : value;
    return OutputTextString(line);
}

void CExportHandler::DeleteOutputInfo()
{
    (void)ReleaseOutputInfo();
}

bool CExportHandler::ReleaseOutputInfo()
{
    std::lock_guard<std::recursive_mutex> guard(*m_pLock);
    COutputInfo* info = m_pOutputInfo;
    const bool owned = m_bOwnsOutputInfo != FALSE;
    m_pOutputInfo = nullptr;
    m_bOwnsOutputInfo = FALSE;
    if (info == nullptr || !owned) {
        return true;
    }
    bool closed = true;
    try {
        info->DeleteArchiveFile(FALSE);
    } catch (const std::exception&) {
        // Swallowed, as any failure while a run is let go; the document is abandoned.
        closed = false;
    }
    m_nLastError = info->m_error ? 1 : 0;
    m_strLastError = info->GetErrorMsg();
    const bool keep = closed && !info->m_error;
    delete info;
    return FinishDocumentFile(keep);
}

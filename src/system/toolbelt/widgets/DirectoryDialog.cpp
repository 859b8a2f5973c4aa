#include "system/toolbelt/widgets/DirectoryDialog.h"

#include "inc/ApplicationProfile.h"
#include "platform/base/FixedText.h"
#include "platform/base/ProfileFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr const char* ProfileSection = "EXPORT";
constexpr const char* ProfileKey = "Directory";

} // namespace

SplitPathParts SplitPath(const std::string& path)
{
    SplitPathParts parts;
    const std::size_t slash = path.find_last_of("/\\");
    parts.directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    parts.fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = parts.fileName.rfind('.');
    parts.title = dot == std::string::npos ? parts.fileName : parts.fileName.substr(0, dot);
    parts.extension = dot == std::string::npos ? std::string() : parts.fileName.substr(dot);
    return parts;
}

CVazDirectoryDialog::CVazDirectoryDialog(QWidget* parent, const char* initialPath, const char* okText, BOOL remember)
    : VazFileDialog(parent, Mode::Save),
      m_strPathName(initialPath != nullptr ? initialPath : ""),
      m_strOKText(okText != nullptr ? okText : "OK"),
      m_bRemember(remember)
{
    CVazDirectoryDialog::Load();
    CVazDirectoryDialog::Setup();
}

CVazDirectoryDialog::~CVazDirectoryDialog() = default;

void CVazDirectoryDialog::Setup()
{
    setWindowTitle(QStringLiteral("Select Directory"));
    setDefaultSuffix(QString());
}

void CVazDirectoryDialog::Load()
{
    if (!m_bRemember) {
        return;
    }
    // Nothing remembered yet keeps the caller's initial path.
    const std::string remembered = ApplicationProfile::ReadString(ProfileSection, ProfileKey, "");
    SetPathname(remembered.empty() ? nullptr : remembered.c_str());
}

void CVazDirectoryDialog::Save()
{
    if (!m_bRemember) {
        return;
    }
    // A profile that cannot be written only costs the remembered folder.
    (void)platform::ProfileFile(ApplicationProfile::Path()).WriteString(ProfileSection, ProfileKey, m_strDirectory);
}

void CVazDirectoryDialog::SetPathname(const char* path)
{
    if (path != nullptr) {
        m_strPathName = path;
    }
    const SplitPathParts parts = SplitPath(m_strPathName);
    m_strDirectory = parts.directory;
    m_strFileName = parts.fileName;
    m_strFileTitle = parts.title;
    m_strFileExt = parts.extension;
}

int CVazDirectoryDialog::DoModal()
{
    // The dialog opens in the folder of the path, when there is one.
    SetPathname(nullptr);
    if (!m_strPathName.empty()) {
        const QFileInfo path(QString::fromStdString(m_strPathName));
        const QString folder = path.isDir() ? path.absoluteFilePath() : QString::fromStdString(m_strDirectory);
        if (!folder.isEmpty()) {
            setDirectory(folder);
        }
        if (!path.isDir() && !m_strFileName.empty()) {
            SetNameText(QString::fromStdString(m_strFileName));
        }
    }
    return VazFileDialog::DoModal();
}

void CVazDirectoryDialog::OnInitDone()
{
    ShowFileTypeControls(!m_bHideFileType);
    ShowFileNameControls(!m_bHideFileName);
    KeepPlaceholder();
    SetOkText(m_strOKText);
}

void CVazDirectoryDialog::KeepPlaceholder()
{
    if (m_bHideFileName) {
        SetNameText(QString::fromLatin1(DirectoryPlaceholderName));
    }
}

void CVazDirectoryDialog::OnFileNameChange()
{
    KeepPlaceholder();
}

void CVazDirectoryDialog::OnFolderChange()
{
    KeepPlaceholder();
}

void CVazDirectoryDialog::OnTypeChange()
{
    KeepPlaceholder();
}

BOOL CVazDirectoryDialog::OnFileNameOK()
{
    m_strPathName = FullPathName();
    m_bDirectoryChosen = FALSE;
    const SplitPathParts parts = SplitPath(m_strPathName);
    if (m_bHideFileName && platform::CompareNoCase(parts.title, DirectoryPlaceholderName) == 0) {
        m_strPathName = parts.directory;
        m_bDirectoryChosen = TRUE;
    }
    SetPathname(nullptr);
    Save();
    return FALSE;
}

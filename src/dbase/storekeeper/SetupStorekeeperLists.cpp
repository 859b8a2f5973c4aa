// The manager's lists: drives, and the file, project and object lists handed out by handle.
#include "dbase/storekeeper/SetupStorekeeper.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/Project.h"
#include "platform/base/FindFiles.h"
#include "platform/base/Roots.h"
#include "platform/base/WindowsPath.h"

namespace {

// The folder that stands for a drive letter (WindowsPath.h).
std::filesystem::path DriveFolder(std::int32_t drive)
{
    const char letter = static_cast<char>('a' + drive - 1);
    return platform::WritableRoot() / "drives" / std::string(1, letter);
}

// A path prefix split where its folder ends: the folder as a path of this machine, and the start
// of the names it narrows to.
struct PrefixParts {
    std::filesystem::path folder;
    std::string namePrefix;
};

PrefixParts SplitPrefix(std::string_view prefix)
{
    const std::size_t end = prefix.find_last_of("\\/");
    // "C:name" names a drive without a folder; the drive is the folder.
    std::size_t folderEnd = end == std::string_view::npos ? 0 : end + 1;
    if (folderEnd == 0 && prefix.size() >= 2 && prefix[1] == ':')
        folderEnd = 2;
    PrefixParts parts;
    parts.namePrefix = std::string(prefix.substr(folderEnd));
    const std::string_view folder = prefix.substr(0, folderEnd);
    if (folder.empty())
        parts.folder = ".";
    else if (folder == "/" || folder == "\\")
        parts.folder = "/";
    else
        parts.folder = platform::LocalPath(folder);
    return parts;
}

bool HasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

} // namespace

namespace storekeeper {

bool CStorekeeper::BuildDriveList()
{
    m_lDriveCount = 0;
    for (std::int32_t drive = FirstDrive; drive <= LastDrive; ++drive) {
        std::error_code error;
        if (std::filesystem::is_directory(DriveFolder(drive), error))
            m_lDrives[m_lDriveCount++] = drive;
    }
    return true;
}

bool CStorekeeper::GetDriveList(std::int32_t* drives, std::int32_t* count) const
{
    if (count == nullptr)
        return false;
    if (*count < m_lDriveCount || drives == nullptr) {
        *count = m_lDriveCount;
        return false;
    }
    *count = m_lDriveCount;
    for (std::int32_t index = 0; index < m_lDriveCount; ++index)
        drives[index] = m_lDrives[index];
    return true;
}

std::int32_t CStorekeeper::AllocHandle() const
{
    for (std::int32_t handle = 0; handle < HandleCount; ++handle) {
        if (!m_pHandleLists[handle])
            return handle;
    }
    return -1;
}

std::int32_t CStorekeeper::StoreList()
{
    const std::int32_t handle = AllocHandle();
    if (handle >= 0)
        m_pHandleLists[handle] = std::make_unique<StringList>();
    return handle;
}

bool CStorekeeper::CloseHandle(std::int32_t handle)
{
    if (handle < 0 || handle >= HandleCount)
        return false;
    m_pHandleLists[handle].reset();
    return true;
}

bool CStorekeeper::GetStringlistItem(std::int32_t handle, std::int32_t index, std::string& item) const
{
    if (handle < 0 || handle >= HandleCount || !m_pHandleLists[handle] || index < 0)
        return false;
    const StringList& list = *m_pHandleLists[handle];
    if (static_cast<std::size_t>(index) >= list.size())
        return false;
    item = list[index];
    return true;
}

bool CStorekeeper::BuildFileList(const char* pathPrefix, bool directories, std::int32_t* handle)
{
    if (handle == nullptr)
        return false;
    *handle = -1;
    if (pathPrefix == nullptr)
        return false;
    const PrefixParts parts = SplitPrefix(pathPrefix);
    // The prefix is taken as it stands: a wildcard in it would widen the search, not narrow it.
    if (parts.folder.empty() || HasWildcard(parts.namePrefix))
        return false;
    platform::FindFiles finder;
    if (!finder.FindFile((parts.folder / (parts.namePrefix + "*")).string()))
        return false;
    *handle = StoreList();
    if (*handle < 0) {
        finder.Close();
        return false;
    }
    StringList& list = *m_pHandleLists[*handle];
    for (BOOL more = TRUE; more;) {
        more = finder.FindNextFile();
        if (finder.IsDots() || (finder.IsDirectory() != FALSE) != directories)
            continue;
        list.push_back(finder.GetFileName());
    }
    finder.Close();
    return true;
}

std::vector<std::string>* CStorekeeper::StartDatabaseList(const char* dsn, std::int32_t* handle,
                                                          DbConnection*& connection)
{
    if (handle == nullptr)
        return nullptr;
    *handle = AllocHandle();
    if (*handle < 0)
        return nullptr;
    connection = FindConnection(dsn);
    if (connection == nullptr)
        return nullptr;
    m_pHandleLists[*handle] = std::make_unique<StringList>();
    return m_pHandleLists[*handle].get();
}

bool CStorekeeper::BuildProjectList(const char* dsn, std::int32_t* handle)
{
    DbConnection* connection = nullptr;
    StringList* names = StartDatabaseList(dsn, handle, connection);
    if (names == nullptr)
        return false;
    StringList& list = *names;
    Project projects(*connection);
    for (DBERR read = projects.GetAllRows(0); read == DBERR_SUCCESS; read = projects.GetNextRow())
        list.emplace_back(projects.GetstrProjectName());
    return true;
}

bool CStorekeeper::BuildObjectList(const char* dsn, const char* project, std::int32_t objectType,
                                   std::int32_t* handle)
{
    DbConnection* connection = nullptr;
    StringList* names = StartDatabaseList(dsn, handle, connection);
    if (names == nullptr)
        return false;
    StringList& list = *names;
    std::optional<std::int32_t> projectId;
    if (project != nullptr) {
        // The project table keeps names of up to 128 characters.
        Project projects(*connection);
        projects.ClearFilter();
        projects.SetstrProjectName(std::string(project).substr(0, 128).c_str());
        if (projects.GetSubsetRows() == DBERR_SUCCESS)
            projectId = projects.GetnIdProject();
    }
    ObHeader headers(*connection);
    headers.ClearFilter();
    if (projectId)
        headers.SetnIdfProjectLastEdit(*projectId);
    headers.SetnIdfCOM_Type(objectType);
    for (DBERR read = headers.GetSubsetRows(); read == DBERR_SUCCESS; read = headers.GetNextRow())
        list.emplace_back(headers.GetstrObName());
    return true;
}

} // namespace storekeeper

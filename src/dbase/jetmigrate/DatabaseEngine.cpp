#include "dbase/jetmigrate/DatabaseEngine.h"

#include <system_error>

#include <strings.h>

#include "platform/base/AtomicWrite.h"
#include "platform/base/TempFile.h"
#include "platform/ipc/ProcessList.h"

namespace fs = std::filesystem;

std::optional<std::string> DatabaseEngine::StoredName(const std::string& name)
{
    for (const std::string& stored : DatabaseNames())
        if (strcasecmp(stored.c_str(), name.c_str()) == 0)
            return stored;
    return std::nullopt;
}

std::string DatabaseEngine::PartialStem()
{
    return LeftoverPrefix + std::to_string(platform::GetCurrentProcessId()) + "_";
}

bool DatabaseEngine::IsAbandoned(const std::string& name)
{
    const std::string prefix = LeftoverPrefix;
    if (name.rfind(prefix, 0) != 0)
        return false;
    const std::size_t end = name.find('_', prefix.size());
    if (end == std::string::npos || end == prefix.size())
        return true;
    DWORD processId = 0;
    for (std::size_t index = prefix.size(); index < end; ++index) {
        if (name[index] < '0' || name[index] > '9')
            return true;
        processId = processId * 10 + static_cast<DWORD>(name[index] - '0');
    }
    return !platform::IsProcessAlive(processId);
}

std::optional<fs::path> DatabaseEngine::MakePartialFile(const fs::path& folder)
{
    try {
        return fs::path(platform::CreateTempFile(folder.string(), PartialStem()));
    } catch (...) {
        return std::nullopt;
    }
}

bool DatabaseEngine::CommitPartialFile(const fs::path& partial, const fs::path& file)
{
    std::error_code error;
    fs::rename(partial, file, error);
    if (error) {
        RemoveWithCompanions(partial);
        return Fail("The backup file cannot be put in place");
    }
    platform::FlushFolder(file.parent_path());
    return true;
}

void DatabaseEngine::RemoveLeftoverFiles(const fs::path& folder)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!IsAbandoned(entry.path().filename().string()))
            continue;
        RemoveWithCompanions(entry.path());
    }
}

void DatabaseEngine::RemoveWithCompanions(const fs::path& file)
{
    std::error_code ignored;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        fs::remove(file.string() + suffix, ignored);
    fs::remove(file, ignored);
}

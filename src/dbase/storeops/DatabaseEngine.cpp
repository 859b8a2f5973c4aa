#include "dbase/storeops/DatabaseEngine.h"

#include <system_error>

#include "dbase/storeops/DatabaseNames.h"
#include "platform/base/AtomicWrite.h"
#include "platform/base/TempFile.h"

namespace fs = std::filesystem;

std::optional<std::string> DatabaseEngine::StoredName(const std::string& name)
{
    for (const std::string& stored : DatabaseNames())
        if (SameNameIgnoringCase(stored, name))
            return stored;
    return std::nullopt;
}

std::optional<fs::path> DatabaseEngine::MakePartialFile(const fs::path& folder)
{
    try {
        return fs::path(platform::CreateTempFile(folder.string(), LeftoverPrefix));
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
        if (entry.path().filename().string().rfind(LeftoverPrefix, 0) != 0)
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

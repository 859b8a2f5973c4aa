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
        fs::remove(partial, error);
        return Fail("The backup file cannot be put in place");
    }
    platform::FlushFolder(file.parent_path());
    return true;
}

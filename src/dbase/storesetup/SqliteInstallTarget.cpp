#include "dbase/storesetup/SqliteInstallTarget.h"

#include <cstdio>
#include <system_error>

#include "dbase/rowbase/ConnectString.h"

namespace {

namespace fs = std::filesystem;

// What SQLite keeps beside a database file while it is open, or after a crash.
constexpr const char* companionSuffixes[] = {"-wal", "-shm", "-journal"};

bool HasPendingWork(const fs::path& file)
{
    std::error_code error;
    return fs::exists(file.string() + "-wal", error) || fs::exists(file.string() + "-journal", error);
}

} // namespace

bool SqliteInstallTarget::Connect()
{
    std::error_code error;
    fs::create_directories(folder_, error);
    return fs::is_directory(folder_, error);
}

std::optional<std::vector<std::string>> SqliteInstallTarget::DatabaseNames()
{
    std::error_code error;
    fs::directory_iterator listing(folder_, error);
    if (error)
        return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : listing) {
        const fs::path& path = entry.path();
        std::error_code statusError;
        if (path.extension() == FileExtension && entry.is_regular_file(statusError))
            names.push_back(path.stem().string());
    }
    return names;
}

bool SqliteInstallTarget::Rename(const std::string& from, const std::string& to)
{
    const fs::path source = File(from);
    const fs::path target = File(to);
    if (HasPendingWork(source))
        return false;
    // A hard link is made only when the new name is free, so no file is ever replaced.
    std::error_code error;
    fs::create_hard_link(source, target, error);
    if (error)
        return false;
    fs::remove(source, error);
    if (error) {
        std::error_code ignored;
        fs::remove(target, ignored);
        return false;
    }
    std::error_code ignored;
    fs::remove(source.string() + "-shm", ignored);
    return true;
}

bool SqliteInstallTarget::Create(const std::string& name)
{
    const fs::path file = File(name);
    std::error_code error;
    if (fs::exists(file, error) || error)
        return false;
    // A log left beside a file that is gone would be read into the new one.
    for (const char* suffix : companionSuffixes)
        fs::remove(file.string() + suffix, error);
    // An empty file is an empty database; "x" never opens a file that exists.
    std::FILE* created = std::fopen(file.c_str(), "wbx");
    if (created == nullptr)
        return false;
    return std::fclose(created) == 0;
}

void SqliteInstallTarget::Discard(const std::string& name)
{
    const fs::path file = File(name);
    std::error_code ignored;
    for (const char* suffix : companionSuffixes)
        fs::remove(file.string() + suffix, ignored);
    fs::remove(file, ignored);
}

std::optional<std::string> SqliteInstallTarget::ConnectString(const std::string& name) const
{
    std::optional<::ConnectString> text = ::ConnectString::ForSqlite(File(name).string());
    if (!text)
        return std::nullopt;
    return text->Text();
}

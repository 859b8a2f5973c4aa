// The start and end of a process's use of the registry: finding the configured default databases,
// registering them for the machine and the process, opening them, and archiving an Access file
// once its database has been converted.
#include <atomic>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "dbase/storecore/DsnName.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/StorekeeperDll.h"
#include "platform/base/WindowsPath.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StandardDialogs.h"
#include "system/sysmaster/SystemManager.h"

namespace {

// Start-up runs once per process until ExitInstance; the flag belongs to the process, not to a
// handle.
std::atomic<bool> alreadyInit{false};

constexpr const char* renameFailedText = "Error rename database file: %s";
constexpr const char* fileNotFoundText =
    " The database file '%s' cannot be found.  Verify that your VAZ.INI file\n(%s) contains a valid data for "
    "the 'DBD_DIR' and 'DBD_NAME' entries";
constexpr const char* readOnlyQuestion =
    " Database file %s is marked READ ONLY by the operating system.\n Would you like to write-enable this "
    "file? (The application will not run if you select 'No')";
constexpr const char* readOnlyKeptText = "Unable to alter READ ONLY status of database, possible permission violation";
// The database files the dialog offers: the suite's SQLite files and the Access files they replace.
constexpr const char* databaseFileFilter =
    "Database Files (*.db;*.sqlite;*.mdb)|*.db;*.sqlite;*.mdb|All Files (*.*)|*.*||";
// What is read of the GA database's connect string.
constexpr std::size_t maxGenstoreConnectString = 255;

std::string Fill(std::string text, std::string_view first, std::string_view second = {})
{
    std::size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, first);
        at = text.find("%s", at + first.size());
        if (at != std::string::npos)
            text.replace(at, 2, second);
    }
    return text;
}

int Tell(const std::string& text, UINT style)
{
    return platform::CurrentPrompter().MessageBox(text, "", style);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end)
{
    if (text.size() < end.size())
        return false;
    const std::string_view tail = text.substr(text.size() - end.size());
    for (std::size_t i = 0; i < end.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) != std::tolower(static_cast<unsigned char>(end[i])))
            return false;
    }
    return true;
}

// A configured database name names a file when it carries a database file's extension: an
// Access file's as before, or a SQLite file's, which take their place here. Any other name is a
// data-source name.
bool IsDatabaseFileName(std::string_view name)
{
    for (std::string_view extension : {".mdb", ".db", ".sqlite", ".sqlite3"}) {
        if (EndsWithIgnoringCase(name, extension))
            return true;
    }
    return false;
}

bool Exists(const std::filesystem::path& file)
{
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

// The owner's write permission stands for the file's read-only attribute.
bool IsWritable(const std::filesystem::path& file)
{
    std::error_code error;
    const auto permissions = std::filesystem::status(file, error).permissions();
    return !error && (permissions & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
}

bool MakeWritable(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, error);
    return !error && IsWritable(file);
}

std::int32_t* MachineDefaults(DATABASE_REGISTRY& machine, int kind)
{
    return kind == 1 ? machine.anDataDefault : machine.anSysDefault;
}

} // namespace

int CStorekeeper::InitInstance(int openDatabases)
{
    if (alreadyInit.exchange(true))
        return 1;
    if (!ThreadCheck())
        return 0;
    if (!RegisterDefaultDatabase(MainDatabaseType, 0) || !RegisterDefaultDatabase(MainDatabaseType, 1) ||
        !RegisterDefaultDatabase(GenstoreDatabaseType, 0))
        return 0;
    const bool sameDatabase =
        GetDefaultDatabaseID(MainDatabaseType, 0) == GetDefaultDatabaseID(MainDatabaseType, 1);
    // The launcher registers the defaults for everyone and opens nothing itself.
    if (!openDatabases)
        return 1;

    // Opening a converted Access file leaves it behind under its old name; it is archived, and
    // the database it became takes its place as the default.
    auto archiveConverted = [&](int kind, int id) -> CDbBaseConnection* {
        std::string base;
        CSystemManager().GetDbasePathname(base, kind);
        CloseDatabase(id, 0, kind);
        const std::filesystem::path access = platform::LocalPath(base + ".mdb");
        std::error_code error;
        if (access.empty())
            error = std::make_error_code(std::errc::no_such_file_or_directory);
        else
            std::filesystem::rename(access, platform::LocalPath(base + ".archive"), error);
        if (error)
            Tell(Fill(renameFailedText, base + ".mdb"), MB_OK);
        {
            CStorekeeperLock lock(*this);
            if (!lock)
                return nullptr;
            MachineDefaults(*registry_->View(), kind)[MainDatabaseType] = 0;
        }
        if (!RegisterDefaultDatabase(MainDatabaseType, kind))
            return nullptr;
        const int registered = GetDefaultDatabaseID(MainDatabaseType, kind);
        return registered > 0 ? OpenDatabase(registered, kind) : nullptr;
    };

    const int systemId = GetDefaultDatabaseID(-1, 0);
    if (systemId < 1)
        return 0;
    sysConnection_ = OpenDatabase(systemId, 0);
    if (sysConnection_ == nullptr)
        return 0;
    if (converted_) {
        sysConnection_ = archiveConverted(0, systemId);
        if (sysConnection_ == nullptr)
            return 0;
        if (sameDatabase) {
            const int registered = GetDefaultDatabaseID(MainDatabaseType, 0);
            CStorekeeperLock lock(*this);
            if (!lock)
                return 0;
            registry_->Defaults(1)[MainDatabaseType] = registered;
            MachineDefaults(*registry_->View(), 1)[MainDatabaseType] = registered;
        }
    }

    const int dataId = GetDefaultDatabaseID(-1, 1);
    if (dataId < 1)
        return 0;
    dataConnection_ = OpenDatabase(dataId, 1);
    if (dataConnection_ == nullptr)
        return 0;
    if (converted_ && !sameDatabase) {
        dataConnection_ = archiveConverted(1, dataId);
        if (dataConnection_ == nullptr)
            return 0;
    }
    return 1;
}

int CStorekeeper::ExitInstance()
{
    if (alreadyInit.exchange(false))
        CloseConnectionsForThisProcess();
    return 1;
}

int CStorekeeper::RegisterDefaultDatabase(int type, int kind)
{
    if (!ThreadCheck() || type < 0 || type >= DatabaseTypeCount)
        return 0;
    kind = kind == 1 ? 1 : 0;
    const int machineDefault = GetDefaultSystemDatabaseID(type, kind);
    if (machineDefault > 0) {
        CStorekeeperSectionLock section(*this);
        registry_->Defaults(kind)[type] = machineDefault;
        return 1;
    }

    // The user may be asked to find the file: no lock is held meanwhile.
    std::string path;
    int isDsn = 0;
    if (!GetValidSystemDefaultDatabasePath(path, isDsn, type, kind) || path.empty())
        return 1;

    CStorekeeperLock lock(*this);
    if (!lock)
        return 0;
    std::int32_t& machine = MachineDefaults(*registry_->View(), kind)[type];
    // Another process may have registered the default while the user was being asked.
    if (machine > 0) {
        registry_->Defaults(kind)[type] = machine;
        return 1;
    }
    DATABASE_DEF def{};
    if (registry_->RegisterEntry(type, path.c_str(), isDsn, def) < 0)
        return 0;
    machine = def.nDatabaseId;
    registry_->Defaults(kind)[type] = def.nDatabaseId;
    return 1;
}

int CStorekeeper::GetValidSystemDefaultDatabasePath(std::string& path, int& isDsn, int type, int kind)
{
    path.clear();
    isDsn = 0;
    kind = kind == 1 ? 1 : 0;
    type = GetValidDatabaseType(type, kind);
    CSystemManager system;

    if (type == GenstoreDatabaseType) {
        isDsn = 1;
        path = system.GetVAZSystemProfileString("DATABASE", "genstoreconnectstring", "");
        if (path.size() > maxGenstoreConnectString)
            path.resize(maxGenstoreConnectString);
        return path.size() > 1 ? 1 : 0;
    }

    std::string folder;
    std::string name;
    system.GetDbaseDirectory(folder, kind);
    system.GetDbaseFilename(name, kind);
    if (!IsDatabaseFileName(name)) {
        isDsn = 1;
        path = name;
        return 1;
    }
    if (DsnPrefixLength(folder) > 0) {
        isDsn = 1;
        path = std::string(StripDsnPrefix(folder));
        return 1;
    }

    // A missing folder leaves the name where the program runs, never at the file-system root.
    path = platform::LocalPath(folder.empty() ? name : folder + "/" + name).string();
    int result = 1;
    if (!Exists(platform::LocalPath(path))) {
        result = 0;
        platform::FileDialogRequest request;
        request.mode = platform::FileDialogMode::Open;
        request.filter = databaseFileFilter;
        request.defaultExtension = "db";
        request.initialFolder = folder;
        const bool split = system.IsSplitDatabaseEnable() != FALSE;
        request.title = !split ? "Select Database File"
                               : (kind == 1 ? "Select Data Database File" : "Select System Database File");
        const std::optional<platform::FileDialogResult> chosen = platform::CurrentStandardDialogs().ChooseFile(request);
        if (chosen && !chosen->paths.empty()) {
            path = chosen->paths.front();
            if (!split)
                system.SetDbasePathname(path.c_str(), 1);
            system.SetDbasePathname(path.c_str(), kind);
            if (!Exists(platform::LocalPath(path))) {
                std::string ini;
                system.GetINIPathname(ini);
                Tell(Fill(fileNotFoundText, path, ini), MB_OK | MB_ICONINFORMATION);
            } else {
                result = 1;
            }
        }
    }

    const std::filesystem::path file = platform::LocalPath(path);
    if (result == 1 && !IsWritable(file)) {
        result = 0;
        if (Tell(Fill(readOnlyQuestion, path), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            if (MakeWritable(file))
                result = 1;
            else
                Tell(readOnlyKeptText, MB_OK | MB_ICONINFORMATION);
        }
    }
    return result;
}

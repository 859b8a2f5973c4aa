#include "dbase/jetmigrate/AccessToSQL.h"

#include <cstdlib>
#include <mutex>

#include "platform/base/WindowsPath.h"
#include "system/faultinfo/ComErr.h"
#include "system/sysmaster/SystemManager.h"

namespace {

constexpr const char* sourceFile = "AccessToSQL";
constexpr const char* localServer = "(local)";
constexpr const char* userTemplate = "USERTEMPLATE";
// Where the PostgreSQL client programs of the Debian packages live.
constexpr const char* postgresClientFolder = "/usr/bin";

std::mutex makerMutex;

CAccessToSQL::EngineMaker& Maker()
{
    static CAccessToSQL::EngineMaker maker;
    return maker;
}

HRESULT Posted(const std::string& text)
{
    ComErr().SetSourceFile(sourceFile) << text;
    return E_FAIL;
}

} // namespace

void CAccessToSQL::SetEngineMaker(EngineMaker maker)
{
    std::lock_guard lock(makerMutex);
    Maker() = std::move(maker);
}

std::unique_ptr<DatabaseEngine> CAccessToSQL::MakeConfiguredEngine(const std::string& destination)
{
    CSystemManager system;
    std::string folder;
    system.GetDbaseDirectory(folder, 0);
    if (destination.empty() || destination == localServer)
        return MakeSqliteEngine(platform::LocalPath(folder));
    const char* user = std::getenv("USER");
    return MakePostgresEngine(destination, 0, user != nullptr ? user : "", postgresClientFolder,
                              platform::LocalPath(folder));
}

HRESULT CAccessToSQL::GetIDsOfNames(std::span<const std::string>, platform::DISPID*)
{
    return E_NOTIMPL;
}

HRESULT CAccessToSQL::Invoke(platform::DISPID, std::uint16_t, std::span<platform::Variant>, platform::Variant*)
{
    return E_NOTIMPL;
}

DatabaseEngine* CAccessToSQL::Engine()
{
    if (!engine_) {
        EngineMaker maker;
        {
            std::lock_guard lock(makerMutex);
            maker = Maker();
        }
        engine_ = maker ? maker(destination_) : MakeConfiguredEngine(destination_);
        if (!engine_)
            Posted("The database server cannot be reached.");
    }
    return engine_.get();
}

HRESULT CAccessToSQL::Outcome(bool done, const char* text)
{
    if (done)
        return S_OK;
    return Posted(std::string(text) + (engine_ && !engine_->LastError().empty() ? ": " + engine_->LastError() : ""));
}

HRESULT CAccessToSQL::put_DestinationDataSource(std::string_view server)
{
    destination_ = server;
    engine_.reset();
    return S_OK;
}

HRESULT CAccessToSQL::put_SQLDBName(std::string_view name)
{
    databaseName_ = name;
    return S_OK;
}

HRESULT CAccessToSQL::put_DSNName(std::string_view name)
{
    dataSourceName_ = name;
    return S_OK;
}

HRESULT CAccessToSQL::get_IsDatabaseExist(std::string_view name, VARIANT_BOOL* exists)
{
    if (exists == nullptr)
        return E_POINTER;
    return OnEngine([&](DatabaseEngine& engine) {
        *exists = engine.Exists(std::string(name)) ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    });
}

HRESULT CAccessToSQL::get_SQLPath(std::string* path)
{
    if (path == nullptr)
        return E_POINTER;
    return OnEngine([&](DatabaseEngine& engine) {
        *path = engine.DataFolder().string();
        return S_OK;
    });
}

HRESULT CAccessToSQL::get_DatabaseSizeMB(std::string_view name, LONG* megabytes)
{
    if (megabytes == nullptr)
        return E_POINTER;
    return OnEngine([&](DatabaseEngine& engine) {
        const std::optional<std::uint64_t> bytes = engine.SizeBytes(std::string(name));
        if (!bytes)
            return Posted("No database of that name.");
        constexpr std::uint64_t megabyte = 1u << 20;
        *megabytes = static_cast<LONG>((*bytes + megabyte - 1) / megabyte);
        return S_OK;
    });
}

HRESULT CAccessToSQL::CreateSQLDatabaseFromTemplate()
{
    return CreateFrom(false);
}

HRESULT CAccessToSQL::CreateSQLDatabaseFromUserTemplate()
{
    return CreateFrom(true);
}

// The engine makes a new database from the user template whenever there is one: each call
// refuses when that is not the template it names.
HRESULT CAccessToSQL::CreateFrom(bool userTemplateWanted)
{
    return OnEngine([&](DatabaseEngine& engine) {
        if (engine.Exists(userTemplate) != userTemplateWanted)
            return Posted(userTemplateWanted ? "There is no user template database."
                                             : "The user template exists: the new database would be made from it.");
        return Outcome(engine.CreateFromTemplate(databaseName_), "The database cannot be created");
    });
}

// The database manager reaches a database by its file path or by its name on the server: there
// is no data-source entry to write, only the database to be there.
HRESULT CAccessToSQL::AddSQLDataSource()
{
    return OnEngine([&](DatabaseEngine& engine) {
        return engine.Exists(databaseName_) ? S_OK : Posted("No database of that name.");
    });
}

HRESULT CAccessToSQL::RemoveSQLDataSource()
{
    return OnEngine([](DatabaseEngine&) { return S_OK; });
}

HRESULT CAccessToSQL::DeleteSQLDatabase(std::string_view name)
{
    return OnEngine([&](DatabaseEngine& engine) { return Outcome(engine.Delete(std::string(name)), "The database cannot be deleted"); });
}

HRESULT CAccessToSQL::RenameSQLDatabase(std::string_view oldName, std::string_view newName)
{
    return OnEngine([&](DatabaseEngine& engine) { return Outcome(engine.Rename(std::string(oldName), std::string(newName)), "The database cannot be renamed"); });
}

HRESULT CAccessToSQL::BackupSQLDatabase(std::string_view name, std::string_view file)
{
    return OnEngine([&](DatabaseEngine& engine) { return Outcome(engine.Backup(std::string(name), std::filesystem::path(file)), "The database cannot be backed up"); });
}

HRESULT CAccessToSQL::RestoreSQLDatabase(std::string_view name, std::string_view file)
{
    return OnEngine([&](DatabaseEngine& engine) { return Outcome(engine.Restore(std::filesystem::path(file), std::string(name)), "The database cannot be restored"); });
}

HRESULT CAccessToSQL::ShrinkSQLDatabase(std::string_view name)
{
    return OnEngine([&](DatabaseEngine& engine) { return Outcome(engine.Shrink(std::string(name)), "The database cannot be shrunk"); });
}

#pragma once
// CAccessToSQL: the database administration class (IAccessToSQL.h) over the database engines of
// this package: the SQLite files of the suite's database folder when the destination is empty or
// "(local)", else the databases of the PostgreSQL server it names.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dbase/jetmigrate/DatabaseEngine.h"
#include "inc/IAccessToSQL.h"
#include "platform/com/ComObject.h"

class CAccessToSQL final : public platform::ComObject<_IAccessToSQL> {
public:
    using EngineMaker = std::function<std::unique_ptr<DatabaseEngine>(const std::string& destination)>;

    // How objects make the engine of a destination; an empty maker restores the configured one
    // (tests put their own folder or cluster in its place).
    static void SetEngineMaker(EngineMaker maker);
    // The engine of the destination as the system's settings configure it.
    static std::unique_ptr<DatabaseEngine> MakeConfiguredEngine(const std::string& destination);

    HRESULT GetIDsOfNames(std::span<const std::string>, platform::DISPID*) override;
    HRESULT Invoke(platform::DISPID, std::uint16_t, std::span<platform::Variant>, platform::Variant*) override;

    HRESULT put_DestinationDataSource(std::string_view server) override;
    HRESULT get_IsDatabaseExist(std::string_view name, VARIANT_BOOL* exists) override;
    HRESULT put_SQLDBName(std::string_view name) override;
    HRESULT put_DSNName(std::string_view name) override;
    HRESULT get_SQLPath(std::string* path) override;
    HRESULT get_DatabaseSizeMB(std::string_view name, LONG* megabytes) override;
    HRESULT CreateSQLDatabaseFromTemplate() override;
    HRESULT CreateSQLDatabaseFromUserTemplate() override;
    HRESULT AddSQLDataSource() override;
    HRESULT RemoveSQLDataSource() override;
    HRESULT DeleteSQLDatabase(std::string_view name) override;
    HRESULT RenameSQLDatabase(std::string_view oldName, std::string_view newName) override;
    HRESULT BackupSQLDatabase(std::string_view name, std::string_view file) override;
    HRESULT RestoreSQLDatabase(std::string_view name, std::string_view file) override;
    HRESULT ShrinkSQLDatabase(std::string_view name) override;

private:
    // The engine of the destination, made on first use; null (with the error posted) when none
    // can be made.
    DatabaseEngine* Engine();
    // The work on the engine; E_FAIL when there is none.
    template <class Work>
    HRESULT OnEngine(Work work)
    {
        DatabaseEngine* engine = Engine();
        return engine == nullptr ? E_FAIL : work(*engine);
    }
    HRESULT CreateFrom(bool userTemplateWanted);
    // S_OK when the step was done, else E_FAIL with the text and the engine's reason posted.
    HRESULT Outcome(bool done, const char* text);

    std::string destination_;
    std::string databaseName_;
    std::string dataSourceName_;
    std::unique_ptr<DatabaseEngine> engine_;
};

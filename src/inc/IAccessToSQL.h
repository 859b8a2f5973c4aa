#pragma once
// The database administration component: the suite's databases as a whole on the database
// server the callers name (DestinationDataSource): whether one exists, its size, creating one
// from the template, renaming, deleting, backing up, restoring and shrinking it, and the data
// sources by which the database manager opens them. The administration package (jetmigrate)
// implements it and registers the class; callers create a new object for each task. A failure is
// an error result with error information posted.
//
// A stand-in that serves only some members (a test's) answers E_NOTIMPL for the others.
#include <string>
#include <string_view>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"

inline constexpr platform::Guid CLSID_AccessToSQL = platform::Guid::FromLiteral("{365A5F28-4CC6-443C-B107-E1B650296042}");
inline constexpr const char* AccessToSQLProgId = "Jetmigrate.CAccessToSQL";

class _IAccessToSQL : public platform::IDispatch {
public:
    VAZ_INTERFACE(_IAccessToSQL, platform::IDispatch, "{62303FA4-B88E-44AD-8A78-B1501A6A4438}")

    // The server that later calls work on: empty or "(local)" for the database files of the
    // suite's database folder, else a PostgreSQL server (a host name or the folder of its socket).
    virtual HRESULT put_DestinationDataSource(std::string_view server) = 0;
    // VARIANT_TRUE when a database of the server has the name (compared ignoring case).
    virtual HRESULT get_IsDatabaseExist(std::string_view name, VARIANT_BOOL* exists) = 0;

    // The database that CreateSQLDatabaseFrom... make and that AddSQLDataSource registers.
    virtual HRESULT put_SQLDBName(std::string_view) { return E_NOTIMPL; }
    // The data source that AddSQLDataSource and RemoveSQLDataSource act on.
    virtual HRESULT put_DSNName(std::string_view) { return E_NOTIMPL; }
    // Where the server keeps its databases.
    virtual HRESULT get_SQLPath(std::string*) { return E_NOTIMPL; }
    // The size of the database in megabytes, rounded up.
    virtual HRESULT get_DatabaseSizeMB(std::string_view, LONG*) { return E_NOTIMPL; }
    // SQLDBName made with the installed content; never replaces a database.
    virtual HRESULT CreateSQLDatabaseFromTemplate() { return E_NOTIMPL; }
    // SQLDBName made as a copy of the database "USERTEMPLATE"; never replaces a database.
    virtual HRESULT CreateSQLDatabaseFromUserTemplate() { return E_NOTIMPL; }
    // Makes sure the database manager reaches SQLDBName by the name DSNName.
    virtual HRESULT AddSQLDataSource() { return E_NOTIMPL; }
    virtual HRESULT RemoveSQLDataSource() { return E_NOTIMPL; }
    virtual HRESULT DeleteSQLDatabase(std::string_view) { return E_NOTIMPL; }
    virtual HRESULT RenameSQLDatabase(std::string_view, std::string_view) { return E_NOTIMPL; }
    // A complete, checked backup of the database in the file; the file appears only when complete.
    virtual HRESULT BackupSQLDatabase(std::string_view, std::string_view) { return E_NOTIMPL; }
    // A new database of the name with the content of the backup file.
    virtual HRESULT RestoreSQLDatabase(std::string_view, std::string_view) { return E_NOTIMPL; }
    virtual HRESULT ShrinkSQLDatabase(std::string_view) { return E_NOTIMPL; }

protected:
    ~_IAccessToSQL() = default;
};

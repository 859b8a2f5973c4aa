#include "dbase/schemalift/SchemaRights.h"

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "dbase/schemalift/CatalogueQueries.h"

namespace {

bool Writable(const std::filesystem::path& path)
{
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

SchemaRights SqliteRights(DbConnection& connection)
{
    char file[4096] = {};
    if (!connection.GetAccessPath(file, sizeof file) || file[0] == '\0')
        return SchemaRights::CannotTell;
    const std::filesystem::path path = std::filesystem::absolute(file);
    return Writable(path) && Writable(path.parent_path()) ? SchemaRights::MayChange : SchemaRights::FileNotWritable;
}

SchemaRights PostgresqlRights(DbConnection& connection)
{
    const std::optional<long long> owner = QueryNumber(
        connection,
        "SELECT CASE WHEN pg_catalog.pg_has_role(d.datdba, 'USAGE') OR pg_catalog.pg_has_role(n.nspowner, 'USAGE') "
        "THEN 1 ELSE 0 END FROM pg_catalog.pg_database d, pg_catalog.pg_namespace n "
        "WHERE d.datname = pg_catalog.current_database() AND n.nspname = pg_catalog.current_schema()");
    if (!owner)
        return SchemaRights::CannotTell;
    return *owner == 1 ? SchemaRights::MayChange : SchemaRights::NotOwner;
}

} // namespace

SchemaRights CheckSchemaRights(DbConnection& connection)
{
    if (!connection.IsOpen())
        return SchemaRights::CannotTell;
    switch (connection.DbmsKind()) {
    case DBNAME_SQLITE:
        return SqliteRights(connection);
    case DBNAME_POSTGRESQL:
        return PostgresqlRights(connection);
    default:
        return SchemaRights::CannotTell;
    }
}

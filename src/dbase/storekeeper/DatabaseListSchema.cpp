// Creating the tables of a new database on an entry's connection: every table of the schema at
// its newest layout with its seed rows and, for the main database, the version rows up to the
// newest schema version, all in one transaction.
#include "dbase/storekeeper/DatabaseList.h"

#include <memory>

#include <strings.h>

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/BlobTable.h"
#include "dbase/rowbase/SchemaTables.h"
#include "dbase/rowbase/SchemaTables.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/tablestore/DbVersion.h"
#include "inc/MainSchemaVersion.h"

namespace {

constexpr const char* mainSchema = "tablestore";
constexpr const char* laboratorySchema = "genstore";

// Storage sizes (kilobytes), for the one engine whose tables take a storage clause.
constexpr int tableStorageK = 1024;
constexpr int blobStorageK = 65536;

// Hands a table object of every class registered under the schema to `visit`, in registration
// order, until it returns false. The number of classes visited; -1 when one could not be made.
template <class Visit>
int ForEachSchemaTable(DbConnection& connection, const char* schema, Visit visit)
{
    DbConnection* argument = &connection;
    int visited = 0;
    for (int index = 0; index < BaseTable::NumAllocFunctions(); ++index) {
        const char* name = BaseTable::AllocName(index);
        if (name == nullptr || strcasecmp(name, schema) != 0)
            continue;
        ++visited;
        std::unique_ptr<BaseTable> table(BaseTable::AllocFunction(index, &argument, 0));
        if (!table)
            return -1;
        if (!visit(*table))
            break;
    }
    return visited;
}

// Drops every table of the schema that exists, so that each is made anew at its newest layout.
// False when a table of the schema cannot be dropped, or when no class is registered under it
// (its library is not loaded, and a database without tables would pass for created).
bool DropSchemaTables(DbConnection& connection, const char* schema)
{
    bool dropped = true;
    const int registered = ForEachSchemaTable(connection, schema, [&](BaseTable& table) {
        dropped = !table.Exists() || table.DropTable() == DBERR_SUCCESS;
        return dropped;
    });
    return dropped && registered > 0;
}

// Whether the database already holds the schema: the main database is one of this system exactly
// when its version table exists; the laboratory database has no version table, so any table of
// its schema counts.
bool HoldsSchema(DbConnection& connection, const char* schema, bool withVersions)
{
    if (withVersions)
        return DbVersion(connection).Exists() != 0;
    bool found = false;
    ForEachSchemaTable(connection, schema, [&](BaseTable& table) {
        found = table.Exists() != 0;
        return !found;
    });
    return found;
}

// The version rows that the seed rows of the version table stop short of.
bool StoreVersionRows(DbConnection& connection)
{
    DbVersion version(connection);
    for (const MainSchemaVersionRow& row : MainSchemaVersionRows) {
        if (version.GetRow(row.version) == DBERR_SUCCESS)
            continue;
        if (InsertMainSchemaVersionRow(version, row) != DBERR_SUCCESS)
            return false;
    }
    return true;
}

bool CreateDatabaseSchema(DbConnection* connection, const char* schema, bool withStorage, bool withVersions,
                          SchemaOverwrite overwrite)
{
    if (connection == nullptr || !connection->IsOpen())
        return false;
    if (overwrite != SchemaOverwrite::Replace && HoldsSchema(*connection, schema, withVersions))
        return false;
    SaveTransaction transaction(connection->ConnectionHandle());
    // The table classes write the clause for any size above 0, and every other engine refuses it.
    const bool storageClause = withStorage && connection->DbmsKind() == DBNAME_ORACLE;
    const int storageK = storageClause ? tableStorageK : 0;
    if (!DropSchemaTables(*connection, schema) ||
        CreateSchemaTables(*connection, schema, storageK, storageK) != DBERR_SUCCESS)
        return false;
    BlobTable blobs(*connection);
    const int blobK = storageClause ? blobStorageK : 0;
    if (!blobs.Exists() && blobs.CreateTable(blobK, blobK) != DBERR_SUCCESS)
        return false;
    if (withVersions && !StoreVersionRows(*connection))
        return false;
    return transaction.Commit();
}

} // namespace

bool DATABASELIST::CreateSchema(bool withStorage, SchemaOverwrite overwrite)
{
    return CreateDatabaseSchema(pConnection.get(), mainSchema, withStorage, true, overwrite);
}

bool DATABASELIST::CreateLaboratorySchema(bool withStorage, SchemaOverwrite overwrite)
{
    return CreateDatabaseSchema(pConnection.get(), laboratorySchema, withStorage, false, overwrite);
}

#include "dbase/rowbase/SchemaTables.h"

#include <memory>
#include <string>
#include <vector>

#include <strings.h>

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/SeededTable.h"

namespace {

// Hands act an object of the first class registered for each table of the schema, in
// registration order, until act fails.
template <class Act>
DBERR ForEachSchemaTable(DbConnection& connection, const char* schemaName, Act act)
{
    DbConnection* argument = &connection;
    // Older layouts of a table register beside the current one; classes register in class-name
    // order, so the first class of a table is the one whose layout a new database gets.
    std::vector<std::string> visited;
    const int count = BaseTable::NumAllocFunctions();
    for (int index = 0; index < count; ++index) {
        const char* name = BaseTable::AllocName(index);
        if (name == nullptr || schemaName == nullptr || strcasecmp(name, schemaName) != 0)
            continue;
        std::unique_ptr<BaseTable> table(BaseTable::AllocFunction(index, &argument, 0));
        if (!table)
            return DBERR_NO_MEMORY;
        bool seen = false;
        for (const std::string& done : visited)
            seen = seen || strcasecmp(done.c_str(), table->TableName().c_str()) == 0;
        if (seen)
            continue;
        visited.push_back(table->TableName());
        if (DBERR result = act(*table); result != DBERR_SUCCESS)
            return result;
    }
    return DBERR_SUCCESS;
}

} // namespace

DBERR CreateSchemaTables(DbConnection& connection, const char* schemaName, int initialK, int nextK)
{
    return ForEachSchemaTable(connection, schemaName, [&](BaseTable& table) {
        DBERR result = table.CreateTable(initialK, nextK);
        if (result == DBERR_SUCCESS)
            result = table.CreateIndexes();
        if (result != DBERR_SUCCESS)
            return result;
        if (auto* seeded = dynamic_cast<SeededTable*>(&table))
            return seeded->InsertSeedRows();
        return DBERR_SUCCESS;
    });
}

DBERR CreateSchemaIndexes(DbConnection& connection, const char* schemaName)
{
    return ForEachSchemaTable(connection, schemaName, [](BaseTable& table) {
        if (table.Indexes().empty() || !table.Exists())
            return DBERR_SUCCESS;
        return table.CreateIndexes();
    });
}

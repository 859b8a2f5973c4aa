#pragma once
// The table classes the table registry holds, as tests find them: by schema, by class, and the
// objects the registry makes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/DbConnection.h"
#include "platform/base/WinTypes.h"

namespace dbtest {

// The registry indexes of a schema's classes (letter case ignored), in registration order.
std::vector<int> Registered(const char* schemaName);

// The object the registry's entry `index` makes on the connection.
std::unique_ptr<BaseTable> Allocate(int index, DbConnection& connection);

// The allocation function of every class of the schema (of which there is one at least) makes
// nothing without a connection: neither with no argument nor with a null connection.
void ExpectAllocationRefusesAMissingConnection(const char* schemaName);

// The indexes the classes of a schema declare, for the tables a new database makes (the first
// class registered for each table), in the form of SecondaryIndexes (DirectSql.h).
std::vector<std::string> DeclaredIndexes(DbConnection& connection, const char* schemaName);

// For every long key column of the table's class, on a table (on the connection) that holds rows: an object whose row
// buffer holds `row` (schema-conforming, after `description`) with other values than the stored
// rows, the other keys included, claims the number after the largest the column holds in the
// whole table, and the table then holds a row under that number.
void ExpectKeysClaimedPastTheLargest(BaseTable& table, DbConnection& connection,
                                     const std::vector<BYTE>& description, const std::vector<BYTE>& row);

// The class name of a table object, as its source names it.
std::string ClassName(BaseTable& table);

// Class names in the order the generated classes register in: by name, letter case ignored,
// equal names keeping their order.
std::vector<std::string> SortedIgnoringCase(std::vector<std::string> names);

// Where the registry holds a class: each entry (its index and schema name) whose allocation
// function makes an object of that class.
struct Registration {
    int index;
    std::string schema;
};

std::vector<Registration> Registrations(const std::function<bool(BaseTable&)>& isOfClass);

template <class Table>
std::vector<Registration> RegistrationsOf()
{
    return Registrations([](BaseTable& table) { return dynamic_cast<Table*>(&table) != nullptr; });
}

} // namespace dbtest

#pragma once
// The archive forms of a table object's rows as bytes: the row with or without its key, the
// schema description and the schema-conforming row of the export form, and loading them back.
#include <cstddef>
#include <string>
#include <vector>

#include "dbase/rowbase/BaseTable.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/WinTypes.h"

namespace dbtest {

// The bytes that `write` stores into an archive.
template <typename Write>
std::vector<BYTE> Archived(Write write)
{
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        write(archive);
    }
    return file.Detach();
}

// The current row in the Serialize form, and reading one into the row buffer.
std::vector<BYTE> Serialized(BaseTable& table, int withKey);
void LoadSerialized(BaseTable& table, const std::vector<BYTE>& bytes, int withKey);

// The export form: the schema description, the schema-conforming row, and reading a description
// followed by one such row.
std::vector<BYTE> SchemaDescription(BaseTable& table);
std::vector<BYTE> SchemaConforming(BaseTable& table);
void LoadSchemaConforming(BaseTable& table, const std::vector<BYTE>& description, const std::vector<BYTE>& row);
// The current row of `from` in the export form, loaded by a new object of `into`'s class on its
// connection: the schema-conforming form of what that object then holds.
std::vector<BYTE> ExportedAndImported(BaseTable& from, BaseTable& into);

struct StoredColumn {
    std::string name;
    DBDATATYPE type;
};

// The columns a schema description lists, in column order.
std::vector<StoredColumn> DescribedColumns(const std::vector<BYTE>& description);

// A schema-conforming row with a value in every column. Variant 0: numbers that need all their
// bits, a text with a quote and two-byte characters and no blank (a text cut by the class to its
// width must not end in a blank, which reading trims), a date-time to the second, blob bytes with
// zeros among them. Variant 1 keeps the first keyCount columns of variant 0 and differs from it
// in every other column, in its first character and its first byte too.
std::vector<BYTE> RowWithEveryColumnSet(const std::vector<StoredColumn>& columns, std::size_t keyCount = 0,
                                        int variant = 0);

} // namespace dbtest

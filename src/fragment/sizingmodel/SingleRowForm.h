#pragma once
// Table rows inside a linear form. A table is written as its schema description, then int 1
// and the row for each row, then int 0; the reader maps the stored columns through the
// description. SingleRowObject gives the whole class part of a class stored as one row of one
// table under its header key: int 1 (the part's version) and that table.
#include <cstdint>

#include "dbase/rowbase/DbConnection.h"
#include "fragment/sizingmodel/PersistentObject.h"
#include "inc/Persistence.h"
#include "system/toolbelt/objects/MemArchive.h"

// Writes the table with the one row the object holds.
template <class Table>
void WriteOneRowTable(Table& row, CMemArchive& archive)
{
    row.SerializeSchemaDescription(archive);
    archive << static_cast<std::int32_t>(1);
    row.SchemaConformingSerialize(archive);
    archive << static_cast<std::int32_t>(0);
}

// Reads a table of one row into the object (the markers are not interpreted); false when the row
// cannot be read.
template <class Table>
bool ReadOneRowTable(Table& row, CMemArchive& archive)
{
    std::int32_t marker = 0;
    row.ClearRow();
    row.SerializeSchemaDescription(archive);
    archive >> marker;
    if (row.SchemaConformingSerialize(archive) != DBERR_SUCCESS)
        return false;
    archive >> marker;
    return true;
}

// The start of a class part: its version and the table of the one row stored under the keys.
// PERSIST_NOT_FOUND (the version written) when there is no such row.
template <class Table, class... Keys>
LONG WriteVersionAndRow(CMemArchive& archive, std::int32_t version, Table& row, Keys... keys)
{
    archive << version;
    if (row.GetRow(keys...) != DBERR_SUCCESS)
        return PERSIST_NOT_FOUND;
    WriteOneRowTable(row, archive);
    return 0;
}

// Reads what WriteVersionAndRow wrote; the version, or -1 when the row cannot be read.
template <class Table>
std::int32_t ReadVersionAndRow(CMemArchive& archive, Table& row)
{
    std::int32_t version = 0;
    archive >> version;
    return ReadOneRowTable(row, archive) ? version : -1;
}

// The row goes in under its primary key, in place of any row stored under it.
template <class Table, class... Keys>
LONG ReplaceRow(DbConnection& connection, Table& row, Keys... keys)
{
    row.SetPrimaryKey(keys...);
    Table stored(connection);
    if (stored.GetRow(keys...) == DBERR_SUCCESS && stored.DeleteRow() != DBERR_SUCCESS)
        return PERSIST_SAVE_FAILED;
    return row.AddNewRow() == DBERR_SUCCESS ? 0 : PERSIST_SAVE_FAILED;
}

// Inserts the row when none of its key is stored, else updates it.
template <class Table>
bool InsertOrUpdate(Table& row, bool exists)
{
    return (exists ? row.UpdateRow() : row.AddNewRow()) == DBERR_SUCCESS;
}

// Derived supplies FromRow(Table&), which takes its values from a stored row, and ToRow(Table&),
// which sets every column but the key.
template <class Derived, class ClassInterface, class Table>
class SingleRowObject : public PersistentObject<Derived, ClassInterface> {
public:
    // A missing row reports PERSIST_NOT_FOUND and leaves the values as they were.
    HRESULT Load(LONG* result) override
    {
        return this->LoadWithRows(result, [this](DbConnection& connection, LONG key) -> LONG {
            Table row(connection);
            if (row.GetRow(key) != DBERR_SUCCESS)
                return PERSIST_NOT_FOUND;
            static_cast<Derived*>(this)->FromRow(row);
            return 0;
        });
    }

    HRESULT Save(LONG* result) override
    {
        return this->SaveWithRows(result, [this](DbConnection& connection, LONG key) {
            Table row(connection);
            const bool exists = row.GetRow(key) == DBERR_SUCCESS;
            row.ClearRow();
            row.SetPrimaryKey(key);
            static_cast<Derived*>(this)->ToRow(row);
            const bool stored = InsertOrUpdate(row, exists);
            this->Step("class row");
            return stored;
        });
    }

protected:
    using PersistentObject<Derived, ClassInterface>::PersistentObject;

    LONG WriteClassRows(DbConnection& connection, CMemArchive& archive, LONG key) override
    {
        Table row(connection);
        return WriteVersionAndRow(archive, 1, row, key);
    }

    LONG ReadClassRows(DbConnection& connection, CMemArchive& archive, LONG key) override
    {
        Table row(connection);
        if (ReadVersionAndRow(archive, row) < 0)
            return PERSIST_NOT_FOUND;
        return ReplaceRow(connection, row, key);
    }
};

#pragma once
// The shared table BlobTable, in which the engines that cannot keep a blob in its own row hold
// the blob's bytes in chunks: BlobID, SeqNo, BlobSize and the chunk BlobData, keyed by
// (BlobID, SeqNo). Only the installer uses this class, to create and empty the table; the
// blob columns run their chunk statements themselves.
#include "dbase/rowbase/BaseTable.h"

class BlobTable : public BaseTable {
public:
    explicit BlobTable(DbConnection& connection);
    BlobTable(const BlobTable& other) = default;
    ~BlobTable() override = default;

    // On Oracle and generic engines only; elsewhere 0 with no statement.
    DBERR CreateTable(int initialK, int nextK) override;
    DBERR DeleteAllRows();

    void SelectSubset(SqlText&) override {}
    void ClearRow() override {}
    void ClearFilter() override {}
    void CompareTable(DbConnection&, std::FILE*) override {}
    BaseTable* AllocTable() override { return nullptr; }
    void DuplicateRowData(BaseTable&) override {}
    void Serialize(platform::Archive&, int) override {}
    bool SerializeSchemaDescription(platform::Archive&) override { return true; }
    DBERR SchemaConformingSerialize(platform::Archive&) override { return DBERR_SUCCESS; }

protected:
    void RightTrim() override {}
    void BindRow() override {}
    SqlText RowValues() override { return {}; }
    std::string Columns() override { return {}; }
    SqlText WherePrimaryKey() override { return {}; }
    SqlText WhereSubset() override { return {}; }
    void OrderByClause(SqlText&) override {}
    SqlText UpdateClause(int) override { return {}; }

private:
    bool KeepsChunks() const;
};

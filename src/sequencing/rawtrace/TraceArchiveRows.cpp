#include "sequencing/rawtrace/TraceArchiveRows.h"

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/Format.h"

namespace tracearchive {

namespace {

// A data set row: its order and the fixed columns.
constexpr std::uint64_t MinimumDataSetBytes = 92;

} // namespace

std::int32_t ReadCount(platform::Archive& archive, std::uint64_t minimumRowBytes)
{
    std::int32_t count = 0;
    archive >> count;
    if (count < 0 || static_cast<std::uint64_t>(count) > archive.GetBytesRemaining() / minimumRowBytes)
        throw platform::ArchiveException(platform::ArchiveException::badIndex);
    return count;
}

bool WriteHeaderRow(DbConnection& connection, platform::Archive& archive, LONG key)
{
    ObHeader header(connection);
    if (header.GetRow(key) != DBERR_SUCCESS)
        return false;
    header.SerializeSchemaDescription(archive);
    header.SchemaConformingSerialize(archive);
    return true;
}

void ReadHeaderRow(platform::Archive& archive, ObHeader& header)
{
    header.ClearRow();
    header.SerializeSchemaDescription(archive);
    header.SchemaConformingSerialize(archive);
}

void WriteDataSetRows(DbConnection& connection, platform::Archive& archive, LONG key)
{
    DataSetDef sets(connection);
    std::int32_t count = 0;
    sets.ClearFilter();
    sets.SetnIdfObHeader(key);
    for (DBERR read = sets.GetSubsetRows(); read == DBERR_SUCCESS; read = sets.GetNextRow())
        ++count;
    archive << count;
    sets.ClearFilter();
    sets.SetnIdfObHeader(key);
    sets.OrderBy(DATASETDEF_nCollectionOrder);
    for (DBERR read = sets.GetSubsetRows(); read == DBERR_SUCCESS; read = sets.GetNextRow()) {
        archive << static_cast<std::int32_t>(sets.GetnCollectionOrder());
        sets.Serialize(archive, 0);
    }
}

DataSetRows ReadDataSetRows(DbConnection& connection, platform::Archive& archive)
{
    DataSetRows rows;
    for (std::int32_t count = ReadCount(archive, MinimumDataSetBytes); count > 0; --count) {
        std::int32_t order = 0;
        archive >> order;
        auto row = std::make_unique<DataSetDef>(connection);
        row->ClearRow();
        row->Serialize(archive, 0);
        rows.emplace_back(order, std::move(row));
    }
    return rows;
}

bool InsertDataSetRows(DataSetRows& rows, LONG key)
{
    for (auto& [order, row] : rows) {
        row->SetPrimaryKey(order, key);
        if (row->AddNewRow() != DBERR_SUCCESS)
            return false;
    }
    return true;
}

std::string UniqueName(DbConnection& connection, const std::string& archivedName, LONG type)
{
    const auto taken = [&](const std::string& name) {
        ObHeader header(connection);
        header.ClearFilter();
        header.SetstrObName(name.c_str());
        header.SetnIdfCOM_Type(type);
        const bool found = header.GetSubsetRows() == DBERR_SUCCESS;
        header.EndFetch();
        return found;
    };
    std::string name = archivedName;
    for (int counter = 1; taken(name); ++counter)
        name = platform::Format("%s(%d)", archivedName.c_str(), counter);
    return name;
}

bool CompleteHeaderRow(ObHeader& header, LONG key, const std::string& name, LONG projectKey)
{
    header.SetPrimaryKey(key);
    header.SetstrObName(name.c_str());
    header.SetnIdfProjectCreated(projectKey);
    header.SetnIdfProjectLastEdit(projectKey);
    header.SetObAttrFlags(header.GetObAttrFlags() & ~1);
    return header.UpdateRow() == DBERR_SUCCESS;
}

} // namespace tracearchive

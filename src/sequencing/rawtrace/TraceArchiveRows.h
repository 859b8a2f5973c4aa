#pragma once
// The pieces that the archives of sample data and optical scan data share: the header row with
// its schema description, the data-set rows with their order, counts checked against the bytes
// that remain, and the name a restored object takes.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dbase/tablestore/DataSetDef.h"
#include "dbase/tablestore/ObHeader.h"
#include "platform/base/WinTypes.h"

namespace platform {
class Archive;
}

namespace tracearchive {

using DataSetRows = std::vector<std::pair<std::int32_t, std::unique_ptr<DataSetDef>>>;

// A count, refused (ArchiveException) when the bytes left cannot hold that many rows.
std::int32_t ReadCount(platform::Archive& archive, std::uint64_t minimumRowBytes);

// False when the header row is missing.
bool WriteHeaderRow(DbConnection& connection, platform::Archive& archive, LONG key);
void ReadHeaderRow(platform::Archive& archive, ObHeader& header);

void WriteDataSetRows(DbConnection& connection, platform::Archive& archive, LONG key);
DataSetRows ReadDataSetRows(DbConnection& connection, platform::Archive& archive);
bool InsertDataSetRows(DataSetRows& rows, LONG key);

// The archived name, or "name(1)", "name(2)" ... while an object of that name and type exists.
std::string UniqueName(DbConnection& connection, const std::string& archivedName, LONG type);
// Gives the read header row its new key, name and project; false when the row cannot be written.
bool CompleteHeaderRow(ObHeader& header, LONG key, const std::string& name, LONG projectKey);

} // namespace tracearchive

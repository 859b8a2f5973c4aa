#pragma once
// The object archive of a stored analysis parameter set: its rows, with the rows of its colour
// and mobility calibrations, as one byte stream. The ".YXA" object file holds one behind the
// type 1002; sample-table archives embed one per set.
//
// Byte form: format 2, the object type 1002, the set's header (schema description and row), its
// parameter row, the colour calibration's header and row, the mobility calibration's header and
// row. Format 1 (read only) has no type and means 1002.
#include <memory>

#include "dbase/tablestore/DbAnalysisParameters.h"
#include "dbase/tablestore/DbColorCalib.h"
#include "dbase/tablestore/DbMobilityCalib.h"
#include "dbase/tablestore/ObHeader.h"
#include "platform/base/WinTypes.h"

class CObSeqIDList;
class DbConnection;

namespace platform {
class Archive;
}

inline constexpr LONG AnalysisParameterArchiveFormat = 2;

// Writes the set of header key `key`; FALSE when a row is missing (the archive then holds what
// was written so far) or the key names no sequencing parameter set. Fragment parameter sets are
// not archived here.
BOOL ArchiveAnalysisParameters(DbConnection& connection, platform::Archive& archive, LONG key);

// One stored object of an archive: its header and its row. The row buffers belong to table
// objects of the connection that read them; reading touches no database.
template <typename Table>
struct ArchivedObject {
    std::unique_ptr<ObHeader> header;
    std::unique_ptr<Table> row;

    // Raises ArchiveException for damaged or short bytes.
    void Read(DbConnection& connection, platform::Archive& archive)
    {
        header = std::make_unique<ObHeader>(connection);
        header->ClearRow();
        header->SerializeSchemaDescription(archive);
        header->SchemaConformingSerialize(archive);
        row = std::make_unique<Table>(connection);
        row->ClearRow();
        row->Serialize(archive, 0);
    }
};

struct AnalysisParameterArchiveContent {
    ArchivedObject<DbAnalysisParameters> set;
    ArchivedObject<DbColorCalib> color;
    ArchivedObject<DbMobilityCalib> mobility;
};

// Reads a whole archive, format number first; false for another format or object type.
// Raises ArchiveException for damaged or short bytes.
bool ReadAnalysisParameterArchive(DbConnection& connection, platform::Archive& archive,
                                  AnalysisParameterArchiveContent& content);

// Reads one set and its two calibrations into the database as three new objects of the project,
// in one transaction: FALSE for another format or type, or when a write fails, and then nothing
// is stored. A damaged archive raises ArchiveException before anything is written. A taken name
// becomes "name(n)" against `taken` (which then receives the three new ids), or
// "Import(n) of name" against the database without it; each name has its own counter.
BOOL RestoreAnalysisParameters(DbConnection& connection, platform::Archive& archive, LONG& newKey, LONG projectKey,
                               CObSeqIDList* taken);

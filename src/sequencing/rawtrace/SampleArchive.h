#pragma once
// The sample data archive: one stored sample's rows as a byte stream, written as version 3:
// int32 version, the tblObHeader row with its schema description, the tblSampleData row (layout of
// the version: 3 SampleData, 2 SampleDataV2, 1 SampleDataV1), the tblOgramData row, the count and
// rows of tblTimePgmEvent1 (each after its int32 nListOrder), the count and rows of tblDataSetDef
// (each after its int32 nCollectionOrder). No key is archived. The ".YXS" object file holds one
// behind the type 10001; other objects' archives embed them.
#include <string>

#include "platform/base/WinTypes.h"

class DbConnection;

namespace platform {
class Archive;
}

inline constexpr LONG SampleArchiveVersion = 3;

// Writes the sample of header key `key`; FALSE when its header, sample or trace row is missing.
BOOL ArchiveSampledata(DbConnection& connection, platform::Archive& archive, LONG key);

// Reads one archive (version word included) without storing it: false for another version;
// damaged or short bytes raise ArchiveException. Touches no database.
bool ReadSampleArchive(DbConnection& connection, platform::Archive& archive);

// Reads one archive into the database as a new sample of the project, all rows in one transaction
// and only after the whole archive was read: FALSE, with newKey 0, for versions other than 1 to 3;
// a damaged archive raises ArchiveException and stores nothing. A taken name X becomes X(1),
// X(2), ...
BOOL RestoreSampledata(DbConnection& connection, platform::Archive& archive, LONG& newKey, LONG projectKey);

// The stored sample of that name written to "<path>.YXS" (or path-1.YXS, path-2.YXS ... when
// taken); FALSE when it is not stored. `path` receives the extension.
BOOL ExportSampleToYxFile(DbConnection& connection, const char* sampleName, std::string& path);
// A ".YXS" file restored as a new sample of the project; FALSE for a missing, foreign or damaged
// file.
BOOL ImportSampleFromYxFile(DbConnection& connection, std::string& path, LONG projectKey);

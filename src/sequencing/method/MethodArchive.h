#pragma once
// The method archive: one stored method's rows (its tblObHeader row with the table's schema
// description, its tblMethod row and its tblTimePgmEvent rows) as a byte stream. The ".YXM" object
// file holds one behind the type 3001; sample-table object files embed one per method.
#include <memory>
#include <vector>

#include "dbase/tablestore/Method.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/TimePgmEvent.h"
#include "platform/base/WinTypes.h"

class CObSeqIDList;
class DbConnection;

namespace platform {
class Archive;
}

inline constexpr LONG MethodArchiveFormat = 1;

// Writes the method of header key `key`; FALSE when its header or method row is missing.
BOOL ArchiveMethod(DbConnection& connection, platform::Archive& archive, LONG key);

// What one method archive holds, read whole before anything is written. The row buffers belong to
// table objects of the connection that read them; reading touches no database.
struct MethodArchiveContent {
    std::unique_ptr<ObHeader> header;
    std::unique_ptr<Method> method;
    std::vector<TIMEPGMEVENTROW> events;
};

// Reads the archive after its format number; raises ArchiveException for damaged or short bytes.
void ReadMethodArchive(DbConnection& connection, platform::Archive& archive, MethodArchiveContent& content);

// Reads one method into the database as a new method of the project, all rows in one
// transaction: FALSE for another format number; a damaged archive raises ArchiveException and
// leaves nothing behind. A taken name becomes "name(n)" against `taken` (which then receives the
// new id), or "Import(n) of name" against the database without it. A default method's archive
// is read and dropped: `newKey` gets the database's own default method (0 when it has none).
BOOL RestoreMethod(DbConnection& connection, platform::Archive& archive, LONG& newKey, LONG projectKey,
                   CObSeqIDList* taken);

#pragma once
// Storage of the trace objects that are their header, trace row and data-set rows alone:
// analysed data (object type 10002, packed traces, no header data written) and optical scan data
// (10006, with its sample data header). Saves run in one transaction that first deletes the
// object's data-set rows; a failed save leaves a stored object as it was and a new one absent.
// Optical scan data also travel in ".YXG" object files: int32 10006, int32 version 1, the header
// row with its schema description, the trace row, the count and rows of the data sets.
#include <string>

#include "dbase/tablestore/OgramData.h"
#include "platform/base/WinTypes.h"
#include "sequencing/rawtrace/TraceArchiveRows.h"

class CComOgramData;
class CObjHeader;
class CObSeqID;
class DbConnection;

constexpr LONG ANALYSED_LOAD_FAILED = -30936;
constexpr LONG ANALYSED_SAVE_FAILED = -30929;
constexpr LONG GALVOSCAN_LOAD_FAILED = -30934;
constexpr LONG GALVOSCAN_SAVE_FAILED = -30928;
constexpr LONG TRACEOBJECT_NOT_FOUND = -30984;

class CTraceObjectStorage {
public:
    struct Kind {
        LONG rawDataType;
        LONG loadFailed;
        LONG saveFailed;
        const char* className; // in reported errors
    };
    static const Kind Analysed;
    static const Kind GalvoScan;

    // header: the object header to load and save with the object, or null.
    CTraceObjectStorage(const Kind& kind, CComOgramData& ogram, CObjHeader* header)
        : kind_(kind), ogram_(ogram), header_(header)
    {
    }

    // 0; -30984 when no object of the id is stored; the kind's load code on failure.
    LONG Load(DbConnection* connection, const CObSeqID& id);
    // 0, or the kind's save code.
    LONG Save(DbConnection* connection, const CObSeqID& id);

private:
    const Kind& kind_;
    CComOgramData& ogram_;
    CObjHeader* header_;
};

// Reads the archive of a ".YXG" file (after its type) without storing it: false for another
// version; damaged or short bytes raise ArchiveException. Touches no database.
bool ReadGalvoScanArchive(DbConnection& connection, platform::Archive& archive, ObHeader& header, OgramData& trace,
                          tracearchive::DataSetRows& sets);

// The stored optical scan of that id to "<path>.YXG" (numbered when taken); FALSE when not stored.
BOOL ExportGalvoScanToYxFile(DbConnection& connection, const CObSeqID& id, std::string& path);
// A ".YXG" file restored as a new optical scan of the project in one transaction; a taken name
// X becomes X(1), X(2), ... FALSE for a missing, foreign, damaged file or another version.
BOOL ImportGalvoScanFromYxFile(DbConnection& connection, std::string& path, LONG projectKey);

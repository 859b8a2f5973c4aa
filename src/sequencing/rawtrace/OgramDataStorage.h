#pragma once
// The stored form of a trace: one tblOgramData row with the trace blob and one tblDataSetDef row
// per data set, filed under the object's header record id. The storage parts of sample data,
// analysed data and optical scan data call it inside their own transaction and CDbLock; every
// failure raises YxeException through YxErr.
#include <string>

#include "platform/base/WinTypes.h"

class CComOgramData;
class DbConnection;

class COgramDataStorage {
public:
    explicit COgramDataStorage(CComOgramData* ogram) : ogram_(ogram) {}

    // The compression method comes from vaz.ini [DATABASE] "SampleDataCompression" ("LZSS").
    void save_OGramData(DbConnection* connection, LONG key);
    void save_OGramData(DbConnection* connection, LONG key, const std::string& method);
    // Replaces the trace's records, type, packed scale and run values by the stored ones; a stored
    // packed scale outside 1..31999 gives the default. The trace is unchanged when loading fails.
    void load_OGramData(DbConnection* connection, LONG key, WORD defaultPackedScale);

    // Deletes the object's data-set rows, then writes one per data set.
    void save_DataSetDefs(DbConnection* connection, LONG key);
    // Appends the stored data sets in their order.
    void load_DataSetDefs(DbConnection* connection, LONG key);

    // Deletes the trace row and the data-set rows of the object.
    static void DeleteRows(DbConnection* connection, LONG key);

private:
    CComOgramData* ogram_;
};

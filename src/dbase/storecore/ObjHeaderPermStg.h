#pragma once
// CObjHeaderPermStg writes an object's in-memory header (CObjHeader) into its tblObHeader row and
// reads it back. It lives for one operation: set up with the chained setters, used for one Save
// or Load, then reset or destroyed. It takes no database lock of its own: callers hold the
// connection's CDbLock around it.
//
// Saving stamps the header's last-edit time with the current local time, cut to the two-second
// steps of a DOS date and time, unless a copy or move is in progress (NoChangeDate below): copies
// keep the edit time of their source.
#include <atomic>

#include "platform/base/WinTypes.h"

class CObjHeader;
class DbConnection;

class CObjHeaderPermStg {
public:
    CObjHeaderPermStg();
    ~CObjHeaderPermStg();
    CObjHeaderPermStg(const CObjHeaderPermStg&) = delete;
    CObjHeaderPermStg& operator=(const CObjHeaderPermStg&) = delete;

    // The header to save or fill; not owned, it must outlive the Save or Load.
    CObjHeaderPermStg& SetHeader(CObjHeader* header);
    // The nIdObHeader key of the header's row.
    CObjHeaderPermStg& SetRecordID(LONG recordId);
    // Non-zero while the object is being created: saving then stamps its creation time too.
    CObjHeaderPermStg& SetNewObject(int newObject);
    // Header null, record id and new-object flag 0.
    CObjHeaderPermStg& Reset();

    CObjHeader* GetHeader() const { return m_header; }
    LONG GetRecordID() const { return m_recordID; }
    int GetNewObject() const { return m_newObject; }

    // Writes the header into its existing row (last-edit time, the header's archive as
    // blobNonKeyData, attribute flags with the values 1, 2 and 4 cleared). 1 when saved; 0
    // without header, record id or connection, when the row is not there or the update fails.
    int Save(DbConnection* connection);
    // Fills the header from its row: the archive in blobNonKeyData (an empty blob leaves the
    // header as it was and gives 1), then, whatever the blob gave, the attribute flags, barcode
    // and subject ID of the row. 1 when loaded; 0 without header, record id or connection, when
    // the row is not there or its blob cannot be read.
    int Load(DbConnection* connection);

    // While the no-change counter is above 0, saving keeps the header's own last-edit time.
    // Callers that copy or move objects raise it for the duration of the work through the guard.
    class NoChangeDate {
    public:
        NoChangeDate() { ++sm_nNoChangeDate; }
        ~NoChangeDate() { --sm_nNoChangeDate; }
        NoChangeDate(const NoChangeDate&) = delete;
        NoChangeDate& operator=(const NoChangeDate&) = delete;
    };
    static int GetNoChangeDate() { return sm_nNoChangeDate.load(); }

private:
    CObjHeader* m_header = nullptr;
    LONG m_recordID = 0;
    int m_newObject = 0;

    // Process-wide; atomic, since objects are copied on more than one thread.
    static std::atomic<int> sm_nNoChangeDate;
};

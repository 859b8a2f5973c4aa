#pragma once
// CDbFileRelease: for its scope, lets go of a database file that this process holds open, so that
// work on the file itself (copying, replacing) can run; the connection reconnects at its end. A
// database that was not open stays as it was. Other processes may still hold the file: work that
// changes a SQLite file goes through SqliteExclusiveFile, which waits for them or refuses.
#include "dbase/storecore/DatabaseRegistry.h"
#include "dbase/storecore/Storekeeper.h"

class CDbFileRelease {
public:
    explicit CDbFileRelease(int databaseId);
    // Tests bind it to a registry of their own.
    CDbFileRelease(int databaseId, CStorekeeper& keeper);
    ~CDbFileRelease();
    CDbFileRelease(const CDbFileRelease&) = delete;
    CDbFileRelease& operator=(const CDbFileRelease&) = delete;

    int WasOpen() const { return m_bWasOpen; }
    const DATABASE_DEF& GetDatabaseDef() const { return m_def; }

private:
    void Release();

    int m_nDatabaseID;
    int m_bWasOpen = 0;
    DATABASE_DEF m_def{};
    CStorekeeper m_keeper;
};

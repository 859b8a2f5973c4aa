#pragma once
// CDbLock: every reader and writer of the table classes puts one around its work on a
// connection. It holds the suite-wide database mutex "TablestoreMutex" for the calling thread:
// another thread, of this process as of any other, waits until it is released; nested locks of
// one thread only count. The registry shares one connection per database among all threads of a
// process, so the hold belongs to the thread, not to the connection.
#include "dbase/rowbase/DbConnection.h"

class CDbLock {
public:
    // With a connection, waits for the mutex; with null, locks nothing. Either way a pending
    // floating-point exception status is cleared, so that the work inside starts clean.
    explicit CDbLock(DbConnection* connection);
    ~CDbLock();
    CDbLock(const CDbLock&) = delete;
    CDbLock& operator=(const CDbLock&) = delete;

private:
    DbConnection* connection_;
    bool locked_ = false;
};

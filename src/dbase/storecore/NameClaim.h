#pragma once
// Creating a row under a name that must stay unique (an object header, a project) checks that the
// name is free and then inserts. Workstations that share a database are separate suite instances,
// so the suite's database mutex (CDbLock) does not keep them apart: the database must. A NameClaim
// is the one transaction of such a check and insert, and before anything is read in it, it takes
// the database's lock on the scope of the name:
//   PostgreSQL: an advisory lock on the kind of name and a key derived from the name, which the
//               database releases when the transaction ends;
//   SQLite:     the write lock of the whole database file.
// A second claim on the same scope waits until the first one's transaction has ended, and its
// check then sees what the first one stored.
//
// Inside a transaction the caller already holds, the claim joins it: the lock is taken there and
// held until the caller's transaction ends. On SQLite it can then be refused when the caller's
// transaction has read what another connection has changed since; the creation fails and nothing
// is stored twice.
#include <cstdint>
#include <string_view>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/SqlExecution.h"

namespace storecore {

// The kinds of names that are checked before they are stored.
enum class NameScope : std::int32_t {
    ObjectHeaders = 1, // object name, type and subclass text of tblObHeader
    Projects = 2       // project names of tblProject
};

class NameClaim {
public:
    // Opens the transaction and takes the lock on the scope for `name` (empty: the whole scope).
    NameClaim(DbConnection& connection, NameScope scope, std::string_view name);
    // Without Commit, the transaction's work is rolled back; either way the lock goes.
    ~NameClaim() = default;
    NameClaim(const NameClaim&) = delete;
    NameClaim& operator=(const NameClaim&) = delete;

    // Whether the lock is held. Without it nothing may be checked or written under the claim.
    bool Held() const { return held_; }
    // Makes the work durable; false when the commit failed (the work is then rolled back).
    bool Commit() { return transaction_.Commit(); }

private:
    SaveTransaction transaction_;
    bool held_ = false;
};

} // namespace storecore

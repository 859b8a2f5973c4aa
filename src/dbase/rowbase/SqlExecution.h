#pragma once
// Running statements of the table framework: statement handles, executing a SqlText in the form
// the connection's dialect runs, and the transaction around a save of several statements.
#include <string>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/DbDialect.h"
#include "dbase/rowbase/SqlText.h"

// The engines this system runs on bind every value; the engines of old get the literal text.
bool BindsValues(const DbDialect& dialect);

// The statement text as the dialect runs it (for messages and logs).
const std::string& StatementText(const SqlText& sql, const DbDialect& dialect);

// A new statement on the connection; null when the connection is closed or the driver refuses.
SQLHSTMT AllocateStatement(SQLHDBC connection);

// Drops the statement and clears the handle; SQL_SUCCESS for a null handle.
SQLRETURN ReleaseStatement(SQLHSTMT& statement);

// A statement of its own for one piece of work, dropped whatever happens. Its handle is null when
// the connection is closed or the driver refuses.
class ScopedStatement {
public:
    explicit ScopedStatement(SQLHDBC connection) : handle_(AllocateStatement(connection)) {}
    ~ScopedStatement() { ReleaseStatement(handle_); }
    ScopedStatement(const ScopedStatement&) = delete;
    ScopedStatement& operator=(const ScopedStatement&) = delete;
    SQLHSTMT Handle() const { return handle_; }

private:
    SQLHSTMT handle_;
};

// Binds the parameters of the dialect's form of `sql` and runs it directly. The values stay in
// `sql`, which must outlive the call (the driver reads them during the call only). A statement
// that matched no row succeeds.
SQLRETURN ExecuteSql(SQLHSTMT statement, const SqlText& sql, const DbDialect& dialect);

// Makes the statements of one save a single transaction: the connection leaves auto-commit for
// the life of the scope, and Commit makes the work durable; a scope left without Commit rolls it
// back. A scope opened while another one holds the connection joins it and leaves the decision
// to the outer one. Every statement is committed as it runs outside such a scope.
class SaveTransaction {
public:
    explicit SaveTransaction(SQLHDBC connection);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    // False when the commit failed (the work is then rolled back).
    bool Commit();

private:
    bool Finish(SQLSMALLINT completion);

    SQLHDBC connection_;
    bool owner_ = false;
};

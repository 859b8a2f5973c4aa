#pragma once
// A connection that never opens, so that tests can read the statements a table object runs
// without a database. Every statement fails, and the error report carries it as the suite has
// always written it: with every value written in as a literal of the generic dialect, except
// bound parameters, which show as '?'.
#include <cstddef>
#include <string>
#include <vector>

#include "DbTestServers.h"
#include "dbase/rowbase/DbConnection.h"

namespace dbtest {

class RecordingConnection {
public:
    RecordingConnection();
    RecordingConnection(const RecordingConnection&) = delete;
    RecordingConnection& operator=(const RecordingConnection&) = delete;

    DbConnection& Connection() { return connection_; }
    // The text of the last statement that was run; empty when none was.
    std::string LastStatement() const;
    std::size_t StatementCount() const { return reporter_.errors.size(); }
    // The statements run since the last call, oldest first.
    std::vector<std::string> TakeStatements();

private:
    RecordingReporter reporter_;
    DbConnection connection_;
};

} // namespace dbtest

#include "RecordingConnection.h"

namespace dbtest {

RecordingConnection::RecordingConnection() : connection_("DRIVER={No Such Driver};Database=none", 1, -1, &reporter_)
{
}

std::string RecordingConnection::LastStatement() const
{
    return reporter_.errors.empty() ? std::string() : reporter_.errors.back().statement;
}

std::vector<std::string> RecordingConnection::TakeStatements()
{
    std::vector<std::string> statements;
    for (const DbError& error : reporter_.errors)
        statements.push_back(error.statement);
    reporter_.errors.clear();
    return statements;
}

} // namespace dbtest

#pragma once
// Where the table framework sends a failure that a person or a log should see. Library code
// never shows a window: a program installs a reporter that shows the message through its
// Prompter, a server or the run thread one that writes its log. Only the DBERR code goes back
// to the caller.
#include <string>

struct DbError {
    std::string sqlState;      // five characters from the driver, empty when none
    int nativeError = 0;
    std::string driverMessage; // the driver's first pending message
    std::string statement;     // the statement text, or what was being done ("table")

    // The text the suite always showed: the driver's message, a line feed, the statement.
    std::string Text() const { return driverMessage + "\n" + statement; }
};

class DbErrorReporter {
public:
    virtual ~DbErrorReporter() = default;
    virtual void Report(const DbError& error) = 0;
};

// The process-wide reporter that connections use unless given their own. Until a program sets
// one, failures are written to standard error. Set it before connections are made; the
// reporter must outlive them. Null restores the default.
void SetDefaultDbErrorReporter(DbErrorReporter* reporter);
DbErrorReporter& DefaultDbErrorReporter();

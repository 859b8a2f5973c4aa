#include "dbase/rowbase/DbErrorReporter.h"

#include <atomic>
#include <cstdio>

namespace {

class StandardErrorReporter : public DbErrorReporter {
public:
    void Report(const DbError& error) override
    {
        std::fprintf(stderr, "database error%s%s: %s\n", error.sqlState.empty() ? "" : " ", error.sqlState.c_str(),
                     error.Text().c_str());
    }
};

StandardErrorReporter standardErrorReporter;
std::atomic<DbErrorReporter*> defaultReporter{nullptr};

} // namespace

void SetDefaultDbErrorReporter(DbErrorReporter* reporter)
{
    defaultReporter.store(reporter);
}

DbErrorReporter& DefaultDbErrorReporter()
{
    DbErrorReporter* reporter = defaultReporter.load();
    return reporter != nullptr ? *reporter : standardErrorReporter;
}

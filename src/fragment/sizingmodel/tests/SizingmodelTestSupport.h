#pragma once
// What the object model's tests share: a main database on the test's engine that the process's
// registry makes its default system and data database, a second one on the other engine, the
// objects made new, and a pinned time zone.
#include <string>
#include <vector>

#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "inc/Persistence.h"
#include "platform/com/ComPtr.h"

namespace sizingmodeltest {

class ObjectDatabaseTest : public storecoretest::MainDatabaseTest {
protected:
    // The rows of a query on the test's connection, columns joined by "|".
    std::vector<std::string> Rows(const std::string& query);
    // A main database on the other engine, registered; its id, 0 (test ended) when it cannot be had.
    int OpenOtherEngine();
    void TearDown() override;

    storecoretest::NamedMainDatabase other_;
    int otherId_ = 0;
};

// Sets TZ for its life and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string old_;
    bool had_ = false;
};

// Saves the object under the name; the nResult.
LONG SaveAs(IPersistence& object, const std::string& name);
// Loads the object by name into `object`; the nResult.
LONG LoadAs(IPersistence& object, const std::string& name);

} // namespace sizingmodeltest

#pragma once
// What the tests of the laboratory table classes share besides the table framework's test
// support: a test on each engine with a laboratory database of its own (the classes address their
// tables by fixed names, so tests that run side by side must not share one) and a second one on
// the same engine for comparison reports.
#include <string>

#include <gtest/gtest.h>

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"

namespace labtest {

class LabDatabaseTest : public dbtest::PrivateDatabaseTest {
protected:
    void SetUp() override;

    // The CREATE TABLE statement of a table object whose table exists, in its connection's
    // dialect: the object runs it again and the refusal reports it (and is not kept as an error).
    std::string CreateTableStatement(BaseTable& table);

    DbConnection* other_ = nullptr;
};

} // namespace labtest

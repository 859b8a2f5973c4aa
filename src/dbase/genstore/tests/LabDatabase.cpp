#include "LabDatabase.h"

namespace labtest {

void LabDatabaseTest::SetUp()
{
    PrivateDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    other_ = &OtherDatabase();
    ASSERT_TRUE(other_->IsOpen()) << "no second database on the engine";
}

std::string LabDatabaseTest::CreateTableStatement(BaseTable& table)
{
    // Made once, a table refuses to be made again, and the refusal reports the statement.
    EXPECT_EQ(table.Exists(), 1) << "create the table first";
    const std::size_t before = reporter_.errors.size();
    EXPECT_EQ(table.CreateTable(0, 0), DBERR_UPDATE_FAILED);
    if (reporter_.errors.size() != before + 1)
        return {};
    std::string statement = reporter_.errors.back().statement;
    reporter_.errors.pop_back();
    return statement;
}

} // namespace labtest

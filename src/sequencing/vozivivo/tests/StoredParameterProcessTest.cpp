// A process killed in the middle of saving a parameter set: the header and the row are one
// transaction, so the database then holds the set as it was before the save, or not at all.
#include <gtest/gtest.h>

#include <string>

#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/tests/TestChild.h"
#include "sequencing/vozivivo/StoredParameterObject.h"

namespace {

using ipctest::ChildSetting;
using ipctest::ChildWaitMs;

constexpr double SavedByChild = 0.9;

// The child: saves the named set (N threshold 0.9, calibrations C and M) on a connection of its
// own and stops inside the save after the step it is told, until it is killed.
TEST(DISABLED_ParameterSetChild, SavesUntilKilled)
{
    if (!ipctest::IsTestChild())
        GTEST_SKIP();
    auto inside = platform::NamedEvent::Open(ChildSetting("PARAMS_INSIDE"), true, false);
    auto never = platform::NamedEvent::Open(ChildSetting("PARAMS_INSIDE") + ".never", true, false);
    ASSERT_TRUE(inside && never);
    DbConnection connection(ChildSetting("PARAMS_CONNECT").c_str(), 1, 1);
    ASSERT_TRUE(connection.IsOpen());
    const std::string stop = ChildSetting("PARAMS_STOP");

    auto set = NewStoredParameterObject<CComAnalysisParameters>(ChildSetting("PARAMS_NAME"), 1);
    set->m_value.colorCalibID.SetObName("C");
    set->m_value.mobilityCalibID.SetObName("M");
    set->m_value.dNThreshold = SavedByChild;
    set->GetStorage().saveStep = [&](const char* step) {
        if (stop != step)
            return;
        inside->Set();
        never->Wait(ChildWaitMs);
        ADD_FAILURE() << "the child was not killed";
        ipctest::FinishChild();
    };
    set->Save(&connection);
    ADD_FAILURE() << "the save ended without reaching " << stop;
    ipctest::FinishChild();
}

class StoredParameterProcessTest : public storecoretest::MainDatabaseTest {
protected:
    void SetUp() override
    {
        MainDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(NewStoredParameterObject<CComColorCalib>("C", databaseId_)->Save(connection_), 0);
        ASSERT_EQ(NewStoredParameterObject<CComMobilityCalib>("M", databaseId_)->Save(connection_), 0);
    }

    // Runs the child's save of `name` and kills it once it reached `stop`.
    void KillSaveAt(const std::string& name, const std::string& stop)
    {
        const std::string insideName = ipctest::TestObjectName("." + name);
        ASSERT_TRUE(ipctest::KillChildWhenReached("DISABLED_ParameterSetChild.SavesUntilKilled",
                                                  {{"PARAMS_CONNECT", database_.ConnectString()},
                                                   {"PARAMS_NAME", name},
                                                   {"PARAMS_STOP", stop},
                                                   {"PARAMS_INSIDE", insideName}},
                                                  insideName, stop));
    }

    LONG Load(const std::string& name, double& threshold)
    {
        auto set = NewStoredParameterObject<CComAnalysisParameters>(name, databaseId_);
        const LONG result = set->Load(connection_);
        threshold = set->m_value.dNThreshold;
        return result;
    }
};

TEST_P(StoredParameterProcessTest, KilledFirstSaveLeavesNoSet)
{
    for (const char* step : {"header", "row"}) {
        const std::string name = std::string("New after ") + step;
        KillSaveAt(name, step);
        double threshold = 0.0;
        EXPECT_EQ(Load(name, threshold), -30983) << step;
        // Nor a header left behind by the save.
        EXPECT_EQ(CDbObjectMgr(connection_).FindObject(name.c_str(), OBTYPE_ANALYSIS_PARAMETERS, nullptr), 0) << step;
    }
}

TEST_P(StoredParameterProcessTest, KilledResaveLeavesTheStoredSetWhole)
{
    auto stored = NewStoredParameterObject<CComAnalysisParameters>("Stored", databaseId_);
    stored->m_value.colorCalibID.SetObName("C");
    stored->m_value.mobilityCalibID.SetObName("M");
    stored->m_value.dNThreshold = 0.3;
    ASSERT_EQ(stored->Save(connection_), 0);
    KillSaveAt("Stored", "row");
    double threshold = 0.0;
    ASSERT_EQ(Load("Stored", threshold), 0);
    EXPECT_EQ(threshold, 0.3);
    // The database goes on working after the killed save.
    stored->m_value.dNThreshold = 0.4;
    ASSERT_EQ(stored->Save(connection_), 0);
    ASSERT_EQ(Load("Stored", threshold), 0);
    EXPECT_EQ(threshold, 0.4);
}

ON_EACH_ENGINE(StoredParameterProcessTest);

} // namespace

// A process killed in the middle of saving a sample: every row of the sample is written in one
// transaction, so a stored sample stays as it was and a new one is not stored at all.
#include "sequencing/rawtrace/ImpPermStgSampleData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/tests/TestChild.h"
#include "sequencing/rawtrace/ComSampleData.h"
#include "sequencing/rawtrace/DataStore.h"
#include "sequencing/rawtrace/tests/TraceTestSupport.h"

namespace {

using ipctest::ChildSetting;
using ipctest::ChildWaitMs;

// The child: saves a simulated run of the capillary under the name on a connection of its own and
// stops after the step it is told, until killed.
TEST(DISABLED_SampleSaveChild, SavesUntilKilled)
{
    if (!ipctest::IsTestChild())
        GTEST_SKIP();
    auto inside = platform::NamedEvent::Open(ChildSetting("SAMPLE_INSIDE"), true, false);
    auto never = platform::NamedEvent::Open(ChildSetting("SAMPLE_INSIDE") + ".never", true, false);
    ASSERT_TRUE(inside && never);
    DbConnection connection(ChildSetting("SAMPLE_CONNECT").c_str(), 1, 1);
    ASSERT_TRUE(connection.IsOpen());
    const std::string stop = ChildSetting("SAMPLE_STOP");

    CComSampleData sample;
    sample.SetID(CSampleDataID(ChildSetting("SAMPLE_NAME").c_str()));
    sample.GetStorage().FakeDeviceLoad(CComSampleData::DeviceVaz, 7);
    sample.GetStorage().saveStepHook = [&](const std::string& step) {
        if (step != stop)
            return;
        inside->Set();
        never->Wait(ChildWaitMs);
        ADD_FAILURE() << "the child was not killed";
        ipctest::FinishChild();
    };
    sample.GetStorage().Save(&connection);
    ADD_FAILURE() << "the save never reached " << stop;
    ipctest::FinishChild();
}

class ImpPermStgSampleDataProcessTest : public storecoretest::MainDatabaseConnectionTest {
protected:
    ImpPermStgSampleDataProcessTest() : MainDatabaseConnectionTest(0) {}

    // Runs the child's save of `name`, kills it once it reached `stop`. False when it did not.
    bool KillSaveAt(const std::string& name, const std::string& stop)
    {
        const std::string insideName = ipctest::TestObjectName("." + name);
        return ipctest::KillChildWhenReached("DISABLED_SampleSaveChild.SavesUntilKilled",
                                             {{"SAMPLE_CONNECT", database_->ConnectString()},
                                              {"SAMPLE_NAME", name},
                                              {"SAMPLE_STOP", stop},
                                              {"SAMPLE_INSIDE", insideName}},
                                             insideName, stop);
    }
};

TEST_P(ImpPermStgSampleDataProcessTest, AKilledSaveOfAStoredSampleLeavesItAsItWas)
{
    CComSampleData stored;
    stored.SetID(CSampleDataID("Overnight"));
    CImpDataStoreVaz& store = stored.GetDataStore();
    store.SetDataSet(2.0, WYN_DATACOLLECTION_NORMAL, 0.0);
    std::vector<VAZ_SAMPLEDATA> records(300);
    store.AddData(records.data(), 300);
    ASSERT_EQ(stored.GetStorage().Save(connection_.get()), 0);

    ASSERT_TRUE(KillSaveAt("Overnight", "data sets"));
    CComSampleData loaded;
    loaded.SetID(CSampleDataID("Overnight"));
    ASSERT_EQ(loaded.GetStorage().Load(connection_.get()), 0);
    EXPECT_EQ(rawtracetest::UsedBytes(loaded.GetOgramData()), rawtracetest::UsedBytes(stored.GetOgramData()));
    EXPECT_EQ(loaded.GetOgramData().GetDataSets().GetAt(0)->nTotalPoints, 300);
}

TEST_P(ImpPermStgSampleDataProcessTest, AKilledFirstSaveLeavesNoSample)
{
    ASSERT_TRUE(KillSaveAt("Fresh", "sample"));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblObHeader WHERE strObName = 'Fresh'"), std::vector<std::string>{"0"});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblOgramData"), std::vector<std::string>{"0"});
    CComSampleData absent;
    absent.SetID(CSampleDataID("Fresh"));
    EXPECT_EQ(absent.GetStorage().Load(connection_.get()), SAMPLEDATA_NOT_FOUND);
}

ON_EACH_ENGINE(ImpPermStgSampleDataProcessTest);

} // namespace

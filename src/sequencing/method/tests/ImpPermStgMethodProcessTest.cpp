// A process killed in the middle of saving a stored method: the header, method row and event rows
// are one transaction, so the database then holds the method as it was before the save.
#include "sequencing/method/ImpPermStgMethod.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MethodTestSupport.h"
#include "dbase/rowbase/DbConnection.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/tests/TestChild.h"
#include "sequencing/method/VazTimePgmEvents.h"

namespace {

using ipctest::ChildSetting;
using ipctest::ChildWaitMs;

// A program of `count` pauses of `seconds` each and an End event.
CVazTimePgmEventList Pauses(int count, double seconds)
{
    CVazTimePgmEventList list;
    for (int i = 0; i < count; ++i) {
        auto* pause = new CVazPauseEvent;
        pause->Duration.m_Value = seconds;
        list.AddTail(pause);
    }
    list.AddTail(new CVazEndEvent);
    return list;
}

// The child: saves six pauses of 2 s under the name on a connection of its own and stops after
// the step it is told, until killed.
TEST(DISABLED_MethodSaveChild, SavesUntilKilled)
{
    if (!ipctest::IsTestChild())
        GTEST_SKIP();
    auto inside = platform::NamedEvent::Open(ChildSetting("METHOD_INSIDE"), true, false);
    auto never = platform::NamedEvent::Open(ChildSetting("METHOD_INSIDE") + ".never", true, false);
    ASSERT_TRUE(inside && never);
    DbConnection connection(ChildSetting("METHOD_CONNECT").c_str(), 1, 1);
    ASSERT_TRUE(connection.IsOpen());
    const std::string stop = ChildSetting("METHOD_STOP");

    TComSmartPtr<CComMethod> method = NewComMethod();
    method->SetObjectID(CMethodID(ChildSetting("METHOD_NAME").c_str(), 1));
    method->SetTimePgmEventList(Pauses(6, 2.0));
    method->GetStorage()->saveStepHook = [&](const std::string& step) {
        if (step != stop)
            return;
        inside->Set();
        never->Wait(ChildWaitMs);
        ADD_FAILURE() << "the child was not killed";
        ipctest::FinishChild();
    };
    method->GetStorage()->Save(&connection);
    ADD_FAILURE() << "the save never reached " << stop;
    ipctest::FinishChild();
}

class ImpPermStgMethodProcessTest : public methodtest::MethodDatabaseTest {
protected:
    // Runs the child's save of `name`, kills it once it reached `stop`. False when it did not.
    bool KillSaveAt(const std::string& name, const std::string& stop)
    {
        const std::string insideName = ipctest::TestObjectName("." + name);
        return ipctest::KillChildOnceInside("DISABLED_MethodSaveChild.SavesUntilKilled", insideName,
                                            {{"METHOD_CONNECT", database_.ConnectString()},
                                             {"METHOD_NAME", name},
                                             {"METHOD_STOP", stop},
                                             {"METHOD_INSIDE", insideName}},
                                            stop);
    }
};

TEST_P(ImpPermStgMethodProcessTest, AKilledSaveOfAStoredMethodLeavesItAsItWas)
{
    Saved("Overnight", Pauses(3, 9.0));
    const std::vector<std::string> before = Loaded("Overnight");
    ASSERT_TRUE(KillSaveAt("Overnight", "event 3"));
    EXPECT_EQ(Loaded("Overnight"), before);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tblTimePgmEvent e, tblObHeader h WHERE e.nIdfMethod = h.nIdObHeader AND "
                     "h.strObName = 'Overnight'"),
              std::vector<std::string>{"4"});

    // The database goes on working: the next save succeeds.
    Saved("Overnight", Pauses(1, 4.0));
    EXPECT_EQ(Loaded("Overnight").size(), 2u);
}

TEST_P(ImpPermStgMethodProcessTest, AKilledFirstSaveLeavesNoMethod)
{
    ASSERT_TRUE(KillSaveAt("Fresh", "event 2"));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tblObHeader WHERE strObName = 'Fresh' OR strObName = ''"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(Method("Fresh")->GetStorage()->Load(connection_), METHOD_NOT_FOUND);
}

ON_EACH_ENGINE(ImpPermStgMethodProcessTest);

} // namespace

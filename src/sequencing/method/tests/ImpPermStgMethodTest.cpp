#include "sequencing/method/ImpPermStgMethod.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "MethodTestSupport.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "platform/base/TempFile.h"
#include "sequencing/method/ComMethod.h"
#include "sequencing/method/ImpOutputMethod.h"
#include "sequencing/method/VazTimePgmEvents.h"
#include "system/toolbelt/objects/ObjHeader.h"

namespace {

using methodtest::Describe;
using methodtest::EveryKind;
using methodtest::Ids;
using methodtest::Phases;

TEST(FakeLoad, BuiltInProgramsCarryTheirPhasesAndTimes)
{
    CVazTimePgmEventList general;
    BuildFakeTimePgm(g_GeneralTimePgm, general);
    EXPECT_EQ(Ids(general), (std::vector<LONG>{4, 5, 3, 6, 15, 2, 1, 14, 9, 11, 15, 16}));
    EXPECT_EQ(Phases(general), (std::vector<LONG>{1, 1, 1, 1, 1, 2, 3, 5, 5, 5, 5, 5}));
    std::vector<double> starts;
    std::vector<LONG> types;
    for (POSITION position = general.GetHeadPosition(); position != nullptr;) {
        const CTimePgmEvent* event = general.GetNext(position);
        starts.push_back(event->dAbsoluteStart);
        types.push_back(event->Time.m_Type);
        EXPECT_EQ(event->bValid, 1);
    }
    EXPECT_EQ(types, (std::vector<LONG>{0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(starts[5], 0.0);
    EXPECT_EQ(starts[6], 30.0);
    const auto* off = static_cast<const CVazDataCollectionEvent*>(general.GetAt(general.FindIndex(7)));
    EXPECT_EQ(off->m_bDataCollectionOn, 0);
    EXPECT_EQ(general.GetAt(general.FindIndex(4))->Duration.m_Value, 0.0);
    EXPECT_EQ(general.GetAt(general.FindIndex(10))->Duration.m_Value, 60.0);

    CVazTimePgmEventList startup;
    BuildFakeTimePgm(g_StartupTimePgm, startup);
    EXPECT_EQ(Ids(startup), (std::vector<LONG>{9, 11, 15, 16}));
    EXPECT_EQ(static_cast<const CVazManifoldPurgeEvent*>(startup.GetHead())->m_nCycleCount, 2u);
    EXPECT_EQ(static_cast<const CVazCapFillEvent*>(startup.GetAt(startup.FindIndex(1)))->m_nCycleCount, 2u);
    EXPECT_EQ(startup.GetAt(startup.FindIndex(2))->Duration.m_Value, 60.0);

    const _tagTIMEPGMEVENT unknown[] = {21, 0};
    CVazTimePgmEventList nothing;
    BuildFakeTimePgm(unknown, nothing);
    EXPECT_TRUE(nothing.IsEmpty());
}

TEST(FakeLoad, TheMethodHoldsThePhasesItsSortRecomputes)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    method->SetObjectID(CMethodID("Long general run"));
    method->SetModified(TRUE);
    ASSERT_EQ(method->GetStorage()->FakeLoad(nullptr), 0);
    EXPECT_FALSE(method->IsModified());
    EXPECT_TRUE(method->IsLoaded());
    CVazTimePgmEventList held;
    method->GetTimePgmEventList(held);
    EXPECT_EQ(Ids(held), (std::vector<LONG>{4, 5, 3, 6, 15, 2, 1, 14, 9, 11, 15, 16}));
    EXPECT_EQ(Phases(held), (std::vector<LONG>{1, 1, 1, 1, 1, 3, 3, 3, 4, 4, 4, 4}));

    // The choice is by substring, in the order Startup, Shutdown, Terminate.
    for (const auto& [name, ids] : std::vector<std::pair<std::string, std::vector<LONG>>>{
             {"MyStartupShutdown", {9, 11, 15, 16}},
             {"xShutdownTerminate", {17, 16}},
             {"Terminate now", {9, 11, 15, 17, 16}}}) {
        method->SetObjectID(CMethodID(name.c_str()));
        method->GetStorage()->FakeLoad(nullptr);
        method->GetTimePgmEventList(held);
        EXPECT_EQ(Ids(held), ids) << name;
    }
}

class ImpPermStgMethodTest : public methodtest::MethodDatabaseTest {
protected:
    std::vector<std::string> EventRows(const std::string& name)
    {
        return Column("SELECT e.nListOrder, e.Event FROM tblTimePgmEvent e, tblObHeader h WHERE e.nIdfMethod = "
                      "h.nIdObHeader AND h.strObName = '" +
                      name + "' AND h.nIdfCOM_Type = 3001 ORDER BY e.nListOrder");
    }
};

TEST_P(ImpPermStgMethodTest, EveryKindIsSavedAndLoadedUnchanged)
{
    TComSmartPtr<CComMethod> saved = Saved("Every kind", EveryKind());
    EXPECT_FALSE(saved->IsModified());
    EXPECT_TRUE(saved->IsLoaded());
    CVazTimePgmEventList held;
    saved->GetTimePgmEventList(held);
    EXPECT_EQ(Loaded("Every kind"), Describe(held));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tblMethod m, tblObHeader h WHERE m.nIdfObHeader = h.nIdObHeader AND "
                     "h.strObName = 'Every kind' AND m.bCapFillRequired = 0"),
              std::vector<std::string>{"1"});
    const std::vector<std::string> rows = EventRows("Every kind");
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front().substr(0, 2), "0|");
    EXPECT_EQ(rows[1].substr(0, 3), "10|");
    EXPECT_EQ(rows.back().substr(0, 4), "190|");
}

TEST_P(ImpPermStgMethodTest, ASavedShortenedProgramLoadsOnlyItsNewEvents)
{
    CVazTimePgmEventList program = EveryKind();
    TComSmartPtr<CComMethod> method = Saved("Shrinks", program);
    const LONG key = method->GetStorage()->GetLastKey();
    CVazTimePgmEventList shorter;
    shorter.AddTail(new CVazTrayMoveEvent);
    shorter.AddTail(new CVazEndEvent);
    method->SetTimePgmEventList(shorter);
    ASSERT_EQ(method->GetStorage()->Save(connection_), 0);
    EXPECT_EQ(method->GetStorage()->GetLastKey(), key);
    EXPECT_EQ(EventRows("Shrinks"), (std::vector<std::string>{"0|17", "10|16"}));
    TComSmartPtr<CComMethod> loaded = Method("Shrinks");
    ASSERT_EQ(loaded->GetStorage()->Load(connection_), 0);
    CVazTimePgmEventList list;
    loaded->GetTimePgmEventList(list);
    EXPECT_EQ(Ids(list), (std::vector<LONG>{17, 16}));
}

TEST_P(ImpPermStgMethodTest, EmbeddedPausesAreStoredAsPauseRowsAndComeBackEmbedded)
{
    CVazTimePgmEventList program;
    auto* denature = new CVazSampleTempEvent;
    denature->PauseDuration = {240.0, 2};
    program.AddTail(denature);
    program.AddTail(new CVazInjectionEvent);
    program.AddTail(new CVazEndEvent);
    Saved("Denatured", program);
    EXPECT_EQ(EventRows("Denatured"), (std::vector<std::string>{"0|3", "10|15", "20|2", "30|16"}));
    TComSmartPtr<CComMethod> loaded = Method("Denatured");
    ASSERT_EQ(loaded->GetStorage()->Load(connection_), 0);
    CVazTimePgmEventList list;
    loaded->GetTimePgmEventList(list);
    EXPECT_EQ(Ids(list), (std::vector<LONG>{3, 2, 16}));
    EXPECT_EQ(CVazTimePgmEventList::Vaz(list.GetHead())->PauseDuration.m_Value, 240.0);
}

TEST_P(ImpPermStgMethodTest, ADenatureWithoutPauseComesBackWithoutOne)
{
    CVazTimePgmEventList program;
    auto* denature = new CVazSampleTempEvent;
    denature->bEmbeddedPause = 0;
    program.AddTail(denature);
    program.AddTail(new CVazEndEvent);
    Saved("No pause", program);
    EXPECT_EQ(EventRows("No pause"), (std::vector<std::string>{"0|3", "10|16"}));
    TComSmartPtr<CComMethod> loaded = Method("No pause");
    ASSERT_EQ(loaded->GetStorage()->Load(connection_), 0);
    CVazTimePgmEventList list;
    loaded->GetTimePgmEventList(list);
    EXPECT_EQ(CVazTimePgmEventList::Vaz(list.GetHead())->bEmbeddedPause, 0);
}

TEST_P(ImpPermStgMethodTest, AnImportedDenatureKeepsThePauseOfItsFile)
{
    platform::TempFolder folder("method-import-");
    const std::string path = folder.PathOf("denature.txt");
    std::ofstream(path, std::ios::binary) << "Method\tFormat=1\r\n"
                                          << "Event\tTime\tDuration\tRamp Time\tkV\tTemperature\tWait\tPressure\tVolume\tCycles\tOn/Off\r\n"
                                          << "Denature\tSeq\t100.0 sec\t\t\t\t\t\t\t\t\r\n"
                                          << "Pause\tSeq\t30.0 sec\t\t\t\t\t\t\t\t\r\n"
                                          << "Method End\tSeq\t\t\t\t\t\t\t\t\t\r\n";
    TComSmartPtr<CComMethod> method = Method("Imported");
    ASSERT_TRUE(method->GetOutputPtr()->DoTabbedImport(path.c_str()));
    CVazTimePgmEventList list;
    method->GetTimePgmEventList(list);
    EXPECT_EQ(Ids(list), (std::vector<LONG>{3, 15, 16}));
    EXPECT_EQ(CVazTimePgmEventList::Vaz(list.GetHead())->bEmbeddedPause, 0);

    // Saved, the pause keeps its 30 s; loaded, it is the denature's embedded pause.
    ASSERT_EQ(method->GetStorage()->Save(connection_), 0);
    EXPECT_EQ(EventRows("Imported"), (std::vector<std::string>{"0|3", "10|15", "20|16"}));
    TComSmartPtr<CComMethod> loaded = Method("Imported");
    ASSERT_EQ(loaded->GetStorage()->Load(connection_), 0);
    loaded->GetTimePgmEventList(list);
    EXPECT_EQ(Ids(list), (std::vector<LONG>{3, 16}));
    EXPECT_EQ(CVazTimePgmEventList::Vaz(list.GetHead())->PauseDuration.m_Value, 30.0);
}

TEST_P(ImpPermStgMethodTest, MissingDefaultMethods)
{
    TComSmartPtr<CComMethod> shutdown = Method("DefaultShutdownMethod");
    shutdown->SetModified(TRUE);
    ASSERT_EQ(shutdown->GetStorage()->Load(nullptr), 0);
    EXPECT_FALSE(shutdown->IsModified());
    EXPECT_TRUE(shutdown->IsLoaded());
    CVazTimePgmEventList list;
    shutdown->GetTimePgmEventList(list);
    EXPECT_EQ(Ids(list), (std::vector<LONG>{17, 16}));

    TComSmartPtr<CComMethod> terminate = Method("DefaultTerminateMethod");
    ASSERT_EQ(terminate->GetStorage()->Load(nullptr), 0);
    terminate->GetTimePgmEventList(list);
    EXPECT_EQ(Ids(list), (std::vector<LONG>{9, 11, 15, 17, 16}));

    EXPECT_EQ(Method("DefaultStartupMethod")->GetStorage()->Load(nullptr), METHOD_NOT_FOUND);
    EXPECT_EQ(Method("defaultshutdownmethod")->GetStorage()->Load(nullptr), METHOD_NOT_FOUND);
}

TEST_P(ImpPermStgMethodTest, AFailedSaveKeepsTheStoredMethodAndAddsNoNewOne)
{
    CVazTimePgmEventList program = EveryKind();
    const std::vector<std::string> before = [&] {
        Saved("Kept", program);
        return Loaded("Kept");
    }();
    TComSmartPtr<CComMethod> changed = Method("Kept");
    CVazTimePgmEventList other;
    other.AddTail(new CVazPauseEvent);
    other.AddTail(new CVazPauseEvent);
    other.AddTail(new CVazEndEvent);
    changed->SetTimePgmEventList(other);
    changed->GetStorage()->saveStepHook = [](const std::string& step) {
        if (step == "event 1")
            throw std::runtime_error("disk gone");
    };
    changed->SetModified(TRUE);
    EXPECT_EQ(changed->GetStorage()->Save(connection_), METHOD_SAVE_FAILED);
    EXPECT_TRUE(changed->IsModified());
    EXPECT_EQ(Loaded("Kept"), before);

    TComSmartPtr<CComMethod> fresh = Method("Never stored");
    fresh->SetTimePgmEventList(other);
    fresh->GetStorage()->saveStepHook = changed->GetStorage()->saveStepHook;
    EXPECT_EQ(fresh->GetStorage()->Save(connection_), METHOD_SAVE_FAILED);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tblObHeader WHERE strObName = 'Never stored' OR strObName = ''"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(Method("Never stored")->GetStorage()->Load(connection_), METHOD_NOT_FOUND);
}

TEST_P(ImpPermStgMethodTest, CloningCopiesTheIdAndTheProgram)
{
    TComSmartPtr<CComMethod> source = Saved("Source", EveryKind());
    TComSmartPtr<CComMethod> target = NewComMethod();
    TComSmartPtr<CBaseObject> from(source.Get());
    ASSERT_EQ(target->GetStorage()->CloneObject(from), 0);
    EXPECT_EQ(target->GetMethodID().GetObName(), "Source");
    EXPECT_TRUE(target->IsLoaded());
    CVazTimePgmEventList a;
    CVazTimePgmEventList b;
    source->GetTimePgmEventList(a);
    target->GetTimePgmEventList(b);
    EXPECT_EQ(Describe(a), Describe(b));
    TComSmartPtr<CBaseObject> none;
    EXPECT_EQ(target->GetStorage()->CloneObject(none), 0);
}

ON_EACH_ENGINE(ImpPermStgMethodTest);

} // namespace

// The program table, the registry of running programs, status handlers and the global data
// slots, within one process and between processes.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "SystemTestSupport.h"
#include "platform/base/Roots.h"
#include "platform/ipc/ChildProcess.h"
#include "platform/ipc/MessageQueue.h"
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/ProcessList.h"
#include "system/sysmaster/ProgramTable.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

using sysmastertest::TestSystem;

constexpr const char* SystemSetting = "SYSMASTER_TEST_SYSTEM";
constexpr const char* EventSetting = "SYSMASTER_TEST_EVENT";

DWORD Self()
{
    return static_cast<DWORD>(getpid());
}

// Processes that run while the test needs them: registrations of processes that have ended are
// dropped, so every registered process id must be a living one.
class Sleepers {
public:
    explicit Sleepers(int count)
    {
        for (int index = 0; index < count; ++index) {
            if (auto process = platform::Spawn("/bin/sleep", {"120"})) {
                processes_.push_back(std::move(*process));
            }
        }
    }
    ~Sleepers()
    {
        for (platform::ChildProcess& process : processes_) {
            process.Terminate(1);
            process.WaitForExit(ipctest::ChildWaitMs);
        }
    }
    std::size_t Size() const { return processes_.size(); }
    DWORD Id(std::size_t index) const { return processes_[index].ProcessId(); }
    platform::ChildProcess& Process(std::size_t index) { return processes_[index]; }

private:
    std::vector<platform::ChildProcess> processes_;
};

TEST(ProgramTableTest, NamesAndFilesOfTheTable)
{
    struct Case {
        int appId;
        BOOL known;
        const char* exe;
        const char* name;
    };
    const Case cases[] = {
        {0, TRUE, "Launchpad.exe", "Launchpad"},        {2, TRUE, "Runpilot2.exe", "Runpilot2"},
        {7, TRUE, "Archivist.exe", "VazDataManager"},   {11, TRUE, "", ""},
        {13, TRUE, "NyqCtrl.exe", "NyqCtrl"},           {15, TRUE, "", ""},
        {16, FALSE, "", ""},                            {-1, FALSE, "", ""},
    };
    for (const Case& c : cases) {
        std::string exe = "stale";
        std::string name = "stale";
        EXPECT_EQ(CSystemManager::GetAppEXEPathname(c.appId, exe), c.known) << c.appId;
        EXPECT_EQ(CSystemManager::GetAppName(c.appId, name), c.known) << c.appId;
        EXPECT_EQ(exe, c.exe) << c.appId;
        EXPECT_EQ(name, c.name) << c.appId;
    }
    EXPECT_EQ(ProgramBaseName(7), "Archivist");
    EXPECT_EQ(ProgramBaseName(11), "");
    EXPECT_EQ(ProgramBaseName(16), "");
    EXPECT_EQ(InstalledProgramPath("Runpilot2.exe"), platform::InstallRoot() / "bin" / "runpilot2");
    EXPECT_EQ(InstalledProgramPath(""), std::filesystem::path());
}

TEST(ProgramRegistryTest, RegisteringAgainRefreshesTheThread)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    ASSERT_TRUE(manager.RegisterApp(5, Self(), 100, FALSE));
    ASSERT_TRUE(manager.RegisterApp(5, Self(), 200, FALSE));
    EXPECT_EQ(manager.GetNumberOfInstances(5), 1);
    EXPECT_EQ(manager.GetAppThreadID(5), 200u);
    EXPECT_EQ(manager.GetAppProcessID(5, 200), Self());
    EXPECT_EQ(manager.GetAppThreadID(5, Self()), 200u);
    EXPECT_EQ(manager.GetAppProcessID(5, 100), 0u);
    EXPECT_FALSE(manager.RegisterApp(16, Self(), 1, FALSE));
}

TEST(ProgramRegistryTest, SecondInstanceAllowsMultipleInstances)
{
    Sleepers others(1);
    ASSERT_EQ(others.Size(), 1u);
    TestSystem system;
    CSystemManager& manager = system.Manager();
    ASSERT_TRUE(manager.RegisterApp(1, Self(), 10, FALSE));
    EXPECT_FALSE(manager.AreMultipleInstancesAllowed(1));
    ASSERT_TRUE(manager.RegisterApp(1, others.Id(0), 11, FALSE));
    EXPECT_TRUE(manager.AreMultipleInstancesAllowed(1));
    EXPECT_TRUE(manager.AreMultipleInstancesAllowed(APP_ID_NONE)); // no slot
    EXPECT_EQ(manager.GetNumberOfInstances(1), 2);
}

TEST(ProgramRegistryTest, UnregisteringKeepsTheOthersInOrder)
{
    Sleepers others(2);
    ASSERT_EQ(others.Size(), 2u);
    const DWORD ids[3] = {Self(), others.Id(0), others.Id(1)};
    for (int removed = 0; removed < 3; ++removed) {
        TestSystem system(std::to_string(removed));
        CSystemManager& manager = system.Manager();
        for (int index = 0; index < 3; ++index) {
            ASSERT_TRUE(manager.RegisterApp(6, ids[index], 1000 + index, TRUE));
        }
        ASSERT_TRUE(manager.UnRegisterApp(6, ids[removed]));
        std::vector<VazAppInfo> left;
        ASSERT_EQ(manager.GetRegisteredInstances(6, left), 2);
        std::vector<DWORD> threads;
        for (const VazAppInfo& info : left) {
            EXPECT_EQ(info.appId, 6);
            threads.push_back(info.threadId);
        }
        std::vector<DWORD> expected;
        for (int index = 0; index < 3; ++index) {
            if (index != removed) {
                expected.push_back(1000 + index);
            }
        }
        EXPECT_EQ(threads, expected) << "removed " << removed;
        EXPECT_EQ(manager.GetAppThreadID(6), expected.front());
        EXPECT_TRUE(manager.UnRegisterApp(6, 999999)); // not registered: still TRUE
    }
}

TEST(ProgramRegistryTest, EleventhInstanceIsRefused)
{
    Sleepers others(10);
    ASSERT_EQ(others.Size(), 10u);
    TestSystem system;
    CSystemManager& manager = system.Manager();
    for (std::size_t index = 0; index < others.Size(); ++index) {
        ASSERT_TRUE(manager.RegisterApp(3, others.Id(index), 1, TRUE));
    }
    EXPECT_FALSE(manager.RegisterApp(3, Self(), 1, TRUE));
    EXPECT_EQ(manager.GetNumberOfInstances(3), 10);
    EXPECT_TRUE(manager.RegisterApp(3, others.Id(4), 2, TRUE)); // a registered one may refresh
}

TEST(ProgramRegistryTest, FindingProgramsByProcess)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    ASSERT_TRUE(manager.RegisterApp(9, Self(), 77, FALSE));
    int appId = 0;
    EXPECT_EQ(manager.GetProcessThreadID(Self(), appId), 77u);
    EXPECT_EQ(appId, 9);
    EXPECT_EQ(manager.GetProcessThreadID(999999, appId), 0u);
    EXPECT_EQ(appId, APP_ID_NONE);
}

TEST(ProgramRegistryTest, OtherProgramsRunning)
{
    Sleepers others(2);
    ASSERT_EQ(others.Size(), 2u);
    TestSystem system;
    CSystemManager& manager = system.Manager();
    EXPECT_FALSE(manager.MainAppRunning());
    ASSERT_TRUE(manager.RegisterApp(APP_ID_LAUNCHPAD, Self(), 1, FALSE));
    ASSERT_TRUE(manager.RegisterApp(APP_ID_ARCHIVIST, others.Id(0), 2, FALSE));
    ASSERT_TRUE(manager.RegisterApp(APP_ID_NYQCTRL, others.Id(1), 3, FALSE));
    EXPECT_TRUE(manager.MainAppRunning());
    EXPECT_FALSE(manager.OtherAppsRunning(TRUE));
    EXPECT_TRUE(manager.OtherAppsRunning(FALSE));
}

TEST(ProgramRegistryTest, MainProgramIsRegisteredOnce)
{
    Sleepers others(1);
    ASSERT_EQ(others.Size(), 1u);
    TestSystem system;
    CSystemManager& manager = system.Manager();
    ASSERT_TRUE(manager.RegisterMainApp(Self(), 5));
    EXPECT_FALSE(manager.RegisterMainApp(others.Id(0), 6));
    EXPECT_EQ(manager.GetMainAppThreadID(), 5u);
    EXPECT_TRUE(manager.UnRegisterMainApp(others.Id(0))); // not the main program: nothing changes
    EXPECT_EQ(manager.GetMainAppProcessID(), Self());
    EXPECT_TRUE(manager.UnRegisterMainApp(Self()));
    EXPECT_EQ(manager.GetMainAppProcessID(), 0u);
    EXPECT_TRUE(manager.RegisterMainApp(others.Id(0), 6));
}

TEST(ProgramRegistryTest, StatusHandlerBelongsToTheProgramsFirstInstance)
{
    Sleepers others(1);
    ASSERT_EQ(others.Size(), 1u);
    TestSystem system;
    CSystemManager& manager = system.Manager();
    ASSERT_TRUE(manager.RegisterApp(4, others.Id(0), 1, FALSE));
    EXPECT_FALSE(manager.SetStatusHandler(0x11, 16, Self()));
    ASSERT_TRUE(manager.SetStatusHandler(0x11, 4, Self()));
    EXPECT_EQ(system.Block().statusHandlers[4].processId, others.Id(0)); // the given id is not stored
    EXPECT_TRUE(manager.SetStatusHandler(0x22, 4, Self()));              // taken already: kept
    EXPECT_EQ(manager.GetStatusHandler(others.Id(0)), 0x11u);
    EXPECT_EQ(manager.GetStatusHandler(Self()), 0u);
    EXPECT_TRUE(manager.SetStatusHandler(0, 4, Self()));
    EXPECT_EQ(manager.GetStatusHandler(others.Id(0)), 0u);
    EXPECT_TRUE(manager.SetStatusHandler(0x22, 4, Self()));
    EXPECT_EQ(manager.GetStatusHandler(others.Id(0)), 0x22u);
}

TEST(ProgramRegistryTest, BroadcastReachesEveryRegisteredThread)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    auto queue = platform::MessageQueue::Create();
    ASSERT_TRUE(queue);
    ASSERT_TRUE(manager.RegisterApp(5, Self(), queue->ThreadId(), FALSE));
    manager.BroadcastMessage(10333, 7, 8);
    platform::ThreadMessage message;
    ASSERT_TRUE(queue->PeekMessage(message, true));
    EXPECT_EQ(message.message, 10333u);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_EQ(message.lParam, 8);
    EXPECT_FALSE(queue->PeekMessage(message, true)); // once per instance
}

TEST(ProgramRegistryTest, GlobalTextsTravelByToken)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    EXPECT_EQ(manager.StoreGlobalString(nullptr), 0);
    const WORD first = manager.StoreGlobalString("Plate A");
    ASSERT_EQ(first, 1);
    std::string text;
    EXPECT_TRUE(manager.GetGlobalString(1, text));
    EXPECT_EQ(text, "Plate A");
    EXPECT_TRUE(manager.GetGlobalString(101, text)); // an id token reads the same slot
    EXPECT_EQ(text, "Plate A");
    EXPECT_FALSE(manager.GetGlobalString(0, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(manager.GetGlobalString(2, text));   // a free slot
    EXPECT_FALSE(manager.GetGlobalString(201, text)); // no such slot
    EXPECT_TRUE(manager.GetGlobalString(1, text));    // reading does not free it
    manager.DeleteGlobalData(1);
    EXPECT_FALSE(manager.GetGlobalString(1, text));
    EXPECT_EQ(manager.StoreGlobalString("Plate B"), 1);
}

TEST(ProgramRegistryTest, ObjectIdsTravelByTokenAbove100)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    CProjectID project;
    project.SetObName("Project 7");
    const WORD token = manager.StoreGlobalID(&project);
    ASSERT_EQ(token, 101);
    EXPECT_TRUE(CSystemManager::IsGlobalIDToken(token));
    EXPECT_EQ(manager.GetGlobalID(100), nullptr);
    std::unique_ptr<CObSeqID> rebuilt = manager.GetGlobalID(token);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->GetObName(), "Project 7");
    EXPECT_EQ(rebuilt->GetObType(), project.GetObType());
    EXPECT_NE(manager.GetGlobalID(token), nullptr); // the slot stays until deleted
    manager.DeleteGlobalData(token);
    EXPECT_EQ(manager.GetGlobalID(token), nullptr);
}

TEST(ProgramRegistryTest, FullTableGivesNoToken)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    for (int slot = 0; slot < 100; ++slot) {
        ASSERT_EQ(manager.StoreGlobalString(("text " + std::to_string(slot)).c_str()), slot + 1);
    }
    EXPECT_EQ(manager.StoreGlobalString("one more"), 0);
    CProjectID project;
    EXPECT_EQ(manager.StoreGlobalID(&project), 0);
    for (WORD token = 1; token <= 100; ++token) {
        manager.DeleteGlobalData(token);
    }
    EXPECT_EQ(manager.StoreGlobalString(std::string(300, 't').c_str()), 0); // too long for an atom
    EXPECT_EQ(manager.StoreGlobalString("fits"), 1);
    manager.DeleteGlobalData(1);
}

// --- A killed program ---

TEST(ProgramRegistryProcesses, KilledProgramDoesNotBlockItsNextStart)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    const std::string eventName = ipctest::TestObjectName(".registered");
    auto registered = platform::NamedEvent::Open(eventName, true, false);
    ASSERT_TRUE(registered);
    auto child = ipctest::SpawnTestChild("DISABLED_ProgramRegistryChild.RegistersAndWaits",
                                         {{SystemSetting, system.Name()}, {EventSetting, eventName}});
    ASSERT_TRUE(child);
    ASSERT_EQ(registered->Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    const DWORD childId = child->ProcessId();
    ASSERT_EQ(manager.GetNumberOfInstances(5), 1);
    ASSERT_EQ(manager.GetMainAppProcessID(), childId);
    ASSERT_EQ(manager.GetStatusHandler(childId), 0x5150u);

    ASSERT_TRUE(child->Process().Terminate(9));
    ASSERT_EQ(child->Process().WaitForExit(ipctest::ChildWaitMs), WAIT_OBJECT_0);

    // The next start of the same single-instance program finds nobody running and registers.
    EXPECT_EQ(manager.GetNumberOfInstances(5), 0);
    EXPECT_FALSE(manager.OtherAppsRunning(FALSE));
    ASSERT_TRUE(manager.RegisterApp(5, Self(), 1, FALSE));
    EXPECT_EQ(manager.GetNumberOfInstances(5), 1);
    EXPECT_FALSE(manager.AreMultipleInstancesAllowed(5));
    EXPECT_TRUE(manager.RegisterMainApp(Self(), 1));
    EXPECT_TRUE(manager.SetStatusHandler(0x6000, 5, Self()));
    EXPECT_EQ(manager.GetStatusHandler(Self()), 0x6000u);
}

TEST(DISABLED_ProgramRegistryChild, RegistersAndWaits)
{
    TestSystem system(ipctest::ChildSetting(SystemSetting), true);
    CSystemManager& manager = system.Manager();
    const DWORD self = static_cast<DWORD>(getpid());
    EXPECT_TRUE(manager.RegisterApp(5, self, 1, FALSE));
    EXPECT_TRUE(manager.RegisterMainApp(self, 1));
    EXPECT_TRUE(manager.SetStatusHandler(0x5150, 5, self));
    auto registered = platform::NamedEvent::Open(ipctest::ChildSetting(EventSetting), true, false);
    ASSERT_TRUE(registered);
    registered->Set();
    // Holding the block's mutex now and then, until the parent kills it.
    for (;;) {
        manager.GetNumberOfInstances(5);
        usleep(1000);
    }
}

// --- Several processes at once ---

constexpr int Rounds = 300;
constexpr int ExitDisablesPerRound = 20;

// Each round registers and unregisters this process, takes and frees a global data slot and
// disables exit a few times; at the end the process stays registered.
void WorkTheRegistry(CSystemManager& manager)
{
    const DWORD self = static_cast<DWORD>(getpid());
    for (int round = 0; round < Rounds; ++round) {
        EXPECT_TRUE(manager.RegisterApp(9, self, static_cast<DWORD>(round + 1), TRUE));
        const WORD token = manager.StoreGlobalString(("from " + std::to_string(self)).c_str());
        EXPECT_NE(token, 0);
        std::string text;
        EXPECT_TRUE(manager.GetGlobalString(token, text));
        EXPECT_EQ(text, "from " + std::to_string(self));
        manager.DeleteGlobalData(token);
        for (int disable = 0; disable < ExitDisablesPerRound; ++disable) {
            manager.DisableSystemExit(TRUE);
        }
        EXPECT_TRUE(manager.UnRegisterApp(9, self));
    }
    EXPECT_TRUE(manager.RegisterApp(9, self, 4242, TRUE));
}

constexpr const char* ReadySetting = "SYSMASTER_TEST_READY";
constexpr const char* DoneSetting = "SYSMASTER_TEST_DONE";
constexpr const char* LookedSetting = "SYSMASTER_TEST_LOOKED";

TEST(ProgramRegistryProcesses, ProcessesUpdatingTheRegistryAtOnceLoseNothing)
{
    TestSystem system;
    const std::string startName = ipctest::TestObjectName(".start");
    const std::string lookedName = ipctest::TestObjectName(".looked");
    auto start = platform::NamedEvent::Open(startName, true, false);
    auto looked = platform::NamedEvent::Open(lookedName, true, false);
    ASSERT_TRUE(start && looked);
    std::vector<ipctest::TestChild> children;
    std::vector<platform::NamedEvent> ready;
    std::vector<platform::NamedEvent> done;
    for (int index = 0; index < 2; ++index) {
        const std::string readyName = ipctest::TestObjectName(".ready" + std::to_string(index));
        const std::string doneName = ipctest::TestObjectName(".done" + std::to_string(index));
        auto readyEvent = platform::NamedEvent::Open(readyName, true, false);
        auto doneEvent = platform::NamedEvent::Open(doneName, true, false);
        ASSERT_TRUE(readyEvent && doneEvent);
        ready.push_back(std::move(*readyEvent));
        done.push_back(std::move(*doneEvent));
        auto child = ipctest::SpawnTestChild("DISABLED_ProgramRegistryChild.WorksTheRegistry",
                                             {{SystemSetting, system.Name()},
                                              {EventSetting, startName},
                                              {ReadySetting, readyName},
                                              {DoneSetting, doneName},
                                              {LookedSetting, lookedName}});
        ASSERT_TRUE(child);
        children.push_back(std::move(*child));
    }
    // All three begin together.
    for (platform::NamedEvent& event : ready) {
        ASSERT_EQ(event.Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    }
    start->Set();
    WorkTheRegistry(system.Manager());
    for (platform::NamedEvent& event : done) {
        ASSERT_EQ(event.Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    }

    std::set<DWORD> expected{Self()};
    for (ipctest::TestChild& child : children) {
        expected.insert(child.ProcessId());
    }
    std::vector<VazAppInfo> registered;
    ASSERT_EQ(system.Manager().GetRegisteredInstances(9, registered), 3);
    std::set<DWORD> found;
    for (const VazAppInfo& info : registered) {
        found.insert(info.processId);
        EXPECT_EQ(info.threadId, 4242u);
    }
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(system.Manager().AreMultipleInstancesAllowed(9));
    EXPECT_EQ(system.Block().exitDisableCount, 3 * Rounds * ExitDisablesPerRound);
    for (std::uint16_t atom : system.Block().globalData) {
        EXPECT_EQ(atom, 0);
    }
    looked->Set();
    for (ipctest::TestChild& child : children) {
        EXPECT_EQ(child.ExitCode(), ipctest::ChildPassed);
    }
}

TEST(DISABLED_ProgramRegistryChild, WorksTheRegistry)
{
    TestSystem system(ipctest::ChildSetting(SystemSetting), true);
    auto start = platform::NamedEvent::Open(ipctest::ChildSetting(EventSetting), true, false);
    auto ready = platform::NamedEvent::Open(ipctest::ChildSetting(ReadySetting), true, false);
    auto done = platform::NamedEvent::Open(ipctest::ChildSetting(DoneSetting), true, false);
    auto looked = platform::NamedEvent::Open(ipctest::ChildSetting(LookedSetting), true, false);
    ASSERT_TRUE(start && ready && done && looked);
    ready->Set();
    ASSERT_EQ(start->Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    WorkTheRegistry(system.Manager());
    done->Set();
    // Stays registered until the parent has looked.
    EXPECT_EQ(looked->Wait(ipctest::ChildWaitMs), WAIT_OBJECT_0);
    ipctest::FinishChild();
}

} // namespace

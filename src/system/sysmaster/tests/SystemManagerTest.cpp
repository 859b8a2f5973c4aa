// The access object on the shared system memory: creation and opening, the values at creation,
// the busy flag, the accessors' limits and the settings they write to vaz.ini.
#include "system/sysmaster/SystemManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "SystemTestSupport.h"
#include "platform/base/FixedText.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Roots.h"
#include "platform/ipc/NamedEvent.h"
#include "system/toolbelt/objects/InstrumentCalib.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

using sysmastertest::TestSystem;

constexpr const char* SystemSetting = "SYSMASTER_TEST_SYSTEM";

std::string Read(CSystemManager& manager, BOOL (CSystemManager::*getter)(std::string&))
{
    std::string text = "unset";
    (manager.*getter)(text);
    return text;
}

TEST(SystemManagerTest, FirstProcessCreatesTheBlockAndLaterOnesSeeItsValues)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    EXPECT_TRUE(manager.IsSystemMemoryInitializationRequired());

    // Set after start-up: a program that starts later still sees it.
    CProjectID project;
    project.SetObName("Project X");
    manager.SetCurrentProjectID(project);

    auto child = ipctest::SpawnTestChild("DISABLED_SystemManagerChild.OpensTheBlockAsItIs",
                                         {{SystemSetting, system.Name()}});
    ASSERT_TRUE(child);
    EXPECT_EQ(child->ExitCode(), ipctest::ChildPassed);
    // The child's change is seen here at once.
    EXPECT_EQ(Read(manager, &CSystemManager::GetOperatorName), "Child Operator");
}

TEST(DISABLED_SystemManagerChild, OpensTheBlockAsItIs)
{
    TestSystem system(ipctest::ChildSetting(SystemSetting), true);
    CSystemManager& manager = system.Manager();
    EXPECT_FALSE(manager.IsSystemMemoryInitializationRequired());
    CProjectID project;
    EXPECT_TRUE(manager.GetCurrentProjectID(project));
    EXPECT_EQ(project.GetObName(), "Project X");
    EXPECT_EQ(Read(manager, &CSystemManager::GetAlarmState), "Active");
    manager.SetOperatorName("Child Operator");
    ipctest::FinishChild();
}

TEST(SystemManagerTest, BlockStartsAgainWhenNobodyHoldsIt)
{
    const std::string name = ipctest::TestObjectName();
    {
        TestSystem first(name, true);
        ASSERT_TRUE(first.Manager().IsSystemMemoryInitializationRequired());
        first.Manager().SetOperatorName("Gone");
    }
    TestSystem second(name, true);
    EXPECT_TRUE(second.Manager().IsSystemMemoryInitializationRequired());
    EXPECT_EQ(Read(second.Manager(), &CSystemManager::GetOperatorName), "Orvane default");
}

TEST(SystemManagerTest, ValuesAtCreation)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    EXPECT_EQ(Read(manager, &CSystemManager::GetINIPathname), "");
    EXPECT_EQ(Read(manager, &CSystemManager::GetUserName), "Default");
    EXPECT_EQ(Read(manager, &CSystemManager::GetInstrumentName), "Default");
    std::string logName;
    EXPECT_FALSE(manager.GetSystemLogName(logName));
    EXPECT_EQ(manager.GetDBUpdateState(), -1);
    EXPECT_EQ(manager.GetSystemOperatingState(), SYSTEM_OPERATING_STATE_0);
    EXPECT_TRUE(manager.IsSystemExitEnabled());
    EXPECT_EQ(manager.GetSeparationLimit(), 10800);
    EXPECT_STREQ(manager.GetVAZImageName(), "VAZ Mk3");
    EXPECT_STREQ(manager.GetVAZLogoName(), "VAZ");
    EXPECT_FALSE(manager.IsActivePlateExist());
    for (int instrument = 1; instrument <= 4; ++instrument) {
        EXPECT_EQ(manager.GetRunState(instrument), -1);
        EXPECT_FALSE(manager.IsInstrumentRunning(instrument));
        EXPECT_TRUE(manager.IsSampleRunEnabled(instrument));
    }
    float spectra[16] = {1};
    EXPECT_TRUE(manager.GetDyeSpectraInfo(spectra));
    for (float value : spectra) {
        EXPECT_EQ(value, 0.0f);
    }
    double model[5] = {};
    EXPECT_FALSE(manager.GetScaleModel33cm(model));
    CSystemID systemId;
    ASSERT_TRUE(manager.GetSystemID(systemId));
    EXPECT_EQ(systemId.GetObName(), "Vedirazo Test Platform");
    for (int appId = 0; appId < 16; ++appId) {
        EXPECT_EQ(manager.GetNumberOfInstances(appId), 0);
    }
    platform::Time32 serviced;
    ASSERT_TRUE(manager.GetInstrumentLastServiceData(serviced));
    EXPECT_GT(serviced.GetTime(), 0);
}

TEST(SystemManagerTest, SystemLogNameIsSetOnce)
{
    TestSystem system;
    EXPECT_TRUE(system.Manager().SetSystemLogName("first.log"));
    EXPECT_FALSE(system.Manager().SetSystemLogName("second.log"));
    std::string name;
    EXPECT_TRUE(system.Manager().GetSystemLogName(name));
    EXPECT_EQ(name, "first.log");
}

TEST(SystemManagerTest, ExitStaysDisabledUntilEveryDisableIsUndone)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    EXPECT_FALSE(manager.DisableSystemExit(TRUE));
    EXPECT_TRUE(manager.DisableSystemExit(TRUE));
    EXPECT_TRUE(manager.DisableSystemExit(FALSE));
    EXPECT_FALSE(manager.IsSystemExitEnabled());
    EXPECT_TRUE(manager.DisableSystemExit(FALSE));
    EXPECT_TRUE(manager.IsSystemExitEnabled());
    EXPECT_FALSE(manager.DisableSystemExit(FALSE)); // the counter stays at 0
    EXPECT_EQ(system.Block().exitDisableCount, 0);
}

TEST(SystemManagerTest, OutOfRangeNumbersChangeNothing)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    std::string name = "kept";
    EXPECT_FALSE(manager.GetDyeName(4, name));
    EXPECT_FALSE(manager.GetDyeName(-1, name));
    EXPECT_EQ(name, "kept");
    manager.SetRunState(5, 1);
    manager.SetRunState(9, 0);
    manager.SetRunState(9, 5);
    EXPECT_EQ(manager.GetRunState(7), 5); // instrument 1's state
    EXPECT_FALSE(manager.SetSampleRunEnable(FALSE, 5));
    EXPECT_FALSE(manager.IsInstrumentRunning(0));
    EXPECT_FALSE(manager.IsSampleRunEnabled(5));
}

TEST(SystemManagerTest, InstrumentSummariesCountOnlyTheSystemsInstruments)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    system.Block().totalInstruments = 2;
    manager.SetInstrumentRunning(TRUE, 1);
    EXPECT_TRUE(manager.IsAnyInstrumentNotRunning());
    manager.SetInstrumentRunning(TRUE, 2);
    EXPECT_FALSE(manager.IsAnyInstrumentNotRunning()); // instruments 3 and 4 do not count
    manager.SetSampleRunEnable(FALSE, 1);
    manager.SetSampleRunEnable(FALSE, 2);
    EXPECT_FALSE(manager.IsAnySampleRunEnabled());
    system.Block().totalInstruments = 9; // at most four are looked at
    EXPECT_TRUE(manager.IsAnySampleRunEnabled());
}

TEST(SystemManagerTest, ActivePlate)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    EXPECT_TRUE(manager.SetActivePlateName("Plate 1"));
    EXPECT_TRUE(manager.IsActivePlateExist());
    EXPECT_TRUE(manager.IsActivePlate("Plate 1"));
    EXPECT_FALSE(manager.IsActivePlate("Plate 2"));
    EXPECT_FALSE(manager.IsActivePlate(nullptr));
    EXPECT_TRUE(manager.SetActivePlateName(nullptr));
    EXPECT_FALSE(manager.IsActivePlateExist());
    EXPECT_TRUE(manager.SetActivePlateName(std::string(300, 'p').c_str()));
    EXPECT_EQ(std::string(system.Block().activePlateName).size(), 127u);
}

TEST(SystemManagerTest, TextsAreCutToWhatTheirSettersKeep)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    const std::string longText(300, 'x');
    manager.SetOperatorName(longText.c_str());
    manager.SetAlarmState(longText.c_str());
    manager.SetDyeName(3, longText.c_str());
    manager.SetInstrumentName(longText);
    manager.SetUserName(longText);
    manager.SetSQLServerName(longText);
    ASSERT_TRUE(manager.SetLogDirectory(longText.c_str()));
    CProjectID project;
    project.SetObName(longText);
    manager.SetCurrentProjectID(project);
    std::string dye;
    manager.GetDyeName(3, dye);

    EXPECT_EQ(Read(manager, &CSystemManager::GetOperatorName).size(), 49u);
    EXPECT_EQ(Read(manager, &CSystemManager::GetAlarmState).size(), 49u);
    EXPECT_EQ(dye.size(), 49u);
    EXPECT_EQ(Read(manager, &CSystemManager::GetInstrumentName).size(), 127u);
    EXPECT_EQ(Read(manager, &CSystemManager::GetUserName).size(), 127u);
    EXPECT_EQ(manager.GetSQLServerName().size(), 259u);
    EXPECT_EQ(Read(manager, &CSystemManager::GetLogDirectory).size(), 259u);
    CProjectID read;
    manager.GetCurrentProjectID(read);
    EXPECT_EQ(read.GetObName().size(), 49u);
}

TEST(SystemManagerTest, SettersWriteTheProfile)
{
    sysmastertest::ClearWritableRoot();
    TestSystem system;
    CSystemManager& manager = system.Manager();
    manager.SetDyeName(0, "FAM");
    manager.SetOperatorName("Lee");
    manager.SetDBUpdateState(3);
    const float spectra[16] = {0.125f, 1.0f / 3.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2.5f};
    ASSERT_TRUE(manager.SetDyeSpectraInfo(spectra));

    // Before the profile is loaded, the settings go to vaz.ini in the writable root.
    const platform::ProfileFile profile(platform::WritableRoot() / "vaz.ini");
    EXPECT_EQ(profile.ReadString("Preferences", "Dye1 Name", ""), "FAM");
    EXPECT_EQ(profile.ReadString("Preferences", "OperatorName", ""), "Lee");
    EXPECT_EQ(profile.ReadString("DATABASE", "DBUpdateState", ""), "3");
    EXPECT_EQ(profile.ReadString("DefaultDyeSpectra", "Dye0_Ch0", ""), "0.125");
    EXPECT_EQ(profile.ReadString("DefaultDyeSpectra", "Dye1_Ch0", ""), "0.3333333");
    EXPECT_EQ(profile.ReadString("DefaultDyeSpectra", "Dye3_Ch3", ""), "2.5");
    float read[16] = {};
    ASSERT_TRUE(manager.GetDyeSpectraInfo(read));
    EXPECT_EQ(read[15], 2.5f);
    EXPECT_EQ(manager.GetVAZSystemProfileString("Preferences", "OperatorName", "none"), "Lee");
    EXPECT_EQ(manager.GetVAZSystemProfileInt("DATABASE", "DBUpdateState", 0), 3u);
    sysmastertest::ClearWritableRoot();
}

TEST(SystemManagerTest, SystemIdKeepsItsNameAndWritesItWhenTheProfileIsKnown)
{
    sysmastertest::ClearWritableRoot();
    TestSystem system;
    CSystemManager& manager = system.Manager();
    CSystemID id;
    id.SetObName("Bench 4");
    id.SetCompanyName("Lab Co");
    manager.SetSystemID(id);
    EXPECT_FALSE(std::filesystem::exists(platform::WritableRoot() / "vaz.ini")); // no profile known yet

    const std::string ini = (platform::WritableRoot() / "known.ini").string();
    platform::CopyToField(system.Block().iniPathname, ini);
    manager.SetSystemID(id);
    CSystemID read;
    ASSERT_TRUE(manager.GetSystemID(read));
    EXPECT_EQ(read.GetObName(), "Bench 4");
    EXPECT_EQ(read.GetCompanyName(), "Lab Co");
    EXPECT_EQ(platform::ProfileFile(ini).ReadString("Preferences", "SystemName", ""), "Bench 4");
    sysmastertest::ClearWritableRoot();
}

TEST(SystemManagerTest, InstrumentCalibrationTravelsThroughTheBlock)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    CInstrumentCalib calib;
    calib.SetDefaultValues();
    calib.instrument.SetObName("Instrument A");
    calib.instrument.SetSerialNumber("S-77");
    calib.scale = 1.75;
    manager.SetInstrumentCalib(calib);

    CInstrumentCalib read;
    ASSERT_TRUE(manager.GetInstrumentCalib(read));
    EXPECT_EQ(read.scale, 1.75);
    CInstrumentID id;
    ASSERT_TRUE(manager.GetInstrumentID(id));
    EXPECT_EQ(id.GetObName(), "Instrument A");
    EXPECT_EQ(id.GetSerialNumber(), "S-77");
}

TEST(SystemManagerTest, SerialNumbersAreDigitsOnly)
{
    EXPECT_TRUE(CSystemManager::IsInvalidSerialNumb(""));
    EXPECT_TRUE(CSystemManager::IsInvalidSerialNumb("12a4"));
    EXPECT_TRUE(CSystemManager::IsInvalidSerialNumb(" 123"));
    EXPECT_FALSE(CSystemManager::IsInvalidSerialNumb("0012345"));
}

TEST(SystemManagerTest, BusyObjectGivesUpAndOtherObjectsGoOn)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    manager.SetOperatorName("Before");
    CSystemManager other(system.Library());
    {
        CSystemManagerLock held(manager);
        ASSERT_TRUE(held.IsLocked());
        std::string name = "unchanged";
        EXPECT_FALSE(manager.GetOperatorName(name));
        EXPECT_EQ(name, "unchanged");
        manager.SetOperatorName("Ignored");
        // The unlocked state change still answers with the state it found.
        EXPECT_EQ(manager.SetSystemOperatingState(SYSTEM_OPERATING_STATE_2), SYSTEM_OPERATING_STATE_0);
        EXPECT_EQ(Read(other, &CSystemManager::GetOperatorName), "Before");
    }
    EXPECT_EQ(manager.GetSystemOperatingState(), SYSTEM_OPERATING_STATE_0);
    EXPECT_EQ(Read(manager, &CSystemManager::GetOperatorName), "Before");
}

TEST(SystemManagerTest, WithoutABlockEverythingFails)
{
    CSystemManagerDLL library(ipctest::TestObjectName(".block"), ipctest::TestObjectName(".mutex")); // not started
    CSystemManager manager(library);
    std::string text = "kept";
    EXPECT_FALSE(manager.GetINIPathname(text));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(manager.RegisterApp(1, 1, 1, FALSE));
    EXPECT_EQ(manager.GetNumberOfInstances(1), 0);
    EXPECT_EQ(manager.GetAppInstances(1), nullptr);
    EXPECT_EQ(manager.StoreGlobalString("x"), 0);
    EXPECT_FALSE(manager.IsSystemExitEnabled());
    EXPECT_STREQ(manager.GetVAZProductName(), "");
    EXPECT_FALSE(manager.InitINIFile());
}

TEST(SystemManagerTest, ThreadsWithTheirOwnObjectsLoseNoUpdate)
{
    TestSystem system;
    constexpr int Rounds = 500;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&system] {
            CSystemManager own(system.Library());
            for (int round = 0; round < Rounds; ++round) {
                own.DisableSystemExit(TRUE);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(system.Block().exitDisableCount, 4 * Rounds);
}

} // namespace

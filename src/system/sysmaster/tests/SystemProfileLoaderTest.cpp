// Loading vaz.ini into the shared system memory: where the profile is found or made, the
// database and log folders, and every key of the system profile with its default and limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "SystemTestSupport.h"
#include "inc/SystemProfile.h"
#include "platform/base/DebugTrace.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Registry.h"
#include "platform/base/Roots.h"
#include "system/toolbelt/objects/SystemID.h"

namespace {

namespace fs = std::filesystem;
using sysmastertest::TestSystem;

fs::path Root()
{
    return platform::WritableRoot();
}

std::string Text(const char* field)
{
    return field;
}

class SystemProfileLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { sysmastertest::ClearWritableRoot(); }
    void TearDown() override { sysmastertest::ClearWritableRoot(); }

    // A fresh block loaded from a vaz.ini in the writable root holding `profile`.
    void Load(const std::string& profile, std::function<void(CSystemManager&, SystemMemory&)> check)
    {
        sysmastertest::ClearWritableRoot(false);
        sysmastertest::WriteFile(Root() / "vaz.ini", profile);
        TestSystem system(std::to_string(++loads_));
        ASSERT_TRUE(system.Manager().InitINIFile()) << profile;
        check(system.Manager(), system.Block());
    }

    int loads_ = 0;
};

TEST_F(SystemProfileLoaderTest, KeysTakeTheirDefaults)
{
    Load("", [](CSystemManager& manager, SystemMemory& block) {
        EXPECT_EQ(Text(block.systemId.id.name), "System 1");
        EXPECT_EQ(Text(block.instrumentCalib.instrument.id.name), "System 1");
        EXPECT_EQ(Text(block.operatorName), "Test Operator");
        EXPECT_EQ(Text(block.alarmState), "Active");
        EXPECT_EQ(Text(block.currentProject), "Default");
        EXPECT_EQ(Text(block.dataProject), "Default");
        EXPECT_EQ(Text(block.dyeNames[0]), "D1");
        EXPECT_EQ(Text(block.dyeNames[3]), "D4");
        EXPECT_EQ(manager.GetTotalInstruments(), 1);
        EXPECT_FALSE(manager.IsInstrumentController());
        EXPECT_EQ(manager.GetSeparationLimit(), 10800);
        EXPECT_STREQ(manager.GetVAZProductName(), "VAZ");
        EXPECT_STREQ(manager.GetDIDORName(), "VAZ Mk3");
        EXPECT_STREQ(manager.GetVAZImageName(), "VAZ Mk3");
        EXPECT_STREQ(manager.GetVAZLogoName(), "VAZ");
        EXPECT_EQ(manager.GetSystemOperatingState(), SYSTEM_OPERATING_STATE_0);
        EXPECT_EQ(manager.GetDBUpdateState(), -1);
        EXPECT_FALSE(manager.IsSplitDatabaseEnable());
        EXPECT_EQ(block.dyeSpectra[2][1], 0.0f);
    });
}

TEST_F(SystemProfileLoaderTest, KeysAndTheirLimits)
{
    struct Case {
        std::string profile;
        std::function<void(CSystemManager&, SystemMemory&)> check;
    };
    const std::string longText(300, 'x');
    const Case cases[] = {
        {"[Preferences]\r\nSEPARATION_LIMIT=30000\r\n",
         [](CSystemManager& m, SystemMemory&) { EXPECT_EQ(m.GetSeparationLimit(), 21600); }},
        {"[Preferences]\r\nSEPARATION_LIMIT=21600\r\n",
         [](CSystemManager& m, SystemMemory&) { EXPECT_EQ(m.GetSeparationLimit(), 21600); }},
        {"[Preferences]\r\nSEPARATION_LIMIT=900\r\n",
         [](CSystemManager& m, SystemMemory&) { EXPECT_EQ(m.GetSeparationLimit(), 900); }},
        {"[Preferences]\r\nOperatingState=-5\r\n",
         [](CSystemManager& m, SystemMemory&) { EXPECT_EQ(m.GetSystemOperatingState(), 0); }},
        {"[Preferences]\r\nOperatingState=1\r\n",
         [](CSystemManager& m, SystemMemory&) { EXPECT_EQ(m.GetSystemOperatingState(), 1); }},
        {"[Preferences]\r\nOperatingState=5\r\n",
         [](CSystemManager& m, SystemMemory&) { EXPECT_EQ(m.GetSystemOperatingState(), 2); }},
        {"[Preferences]\r\nOperatingState=998\r\n",
         [](CSystemManager& m, SystemMemory&) { EXPECT_EQ(m.GetSystemOperatingState(), 2); }},
        {"[Preferences]\r\nOperatingState=999\r\n",
         [](CSystemManager& m, SystemMemory&) { EXPECT_EQ(m.GetSystemOperatingState(), 3); }},
        {"[Preferences]\r\nVAZLogoName=ABCDEF\r\n",
         [](CSystemManager& m, SystemMemory&) { EXPECT_STREQ(m.GetVAZLogoName(), "ABC"); }},
        {"[Preferences]\r\nDIDORName=Za2\r\nVAZProductName=VAZ\r\n",
         [](CSystemManager& m, SystemMemory&) { EXPECT_STREQ(m.GetDIDORName(), "VAZ Za2"); }},
        {"[Preferences]\r\nDIDORName=Za2\r\nVAZProductName=Lab\r\nVAZImageName=Lab Picture\r\n",
         [](CSystemManager& m, SystemMemory&) {
             EXPECT_STREQ(m.GetDIDORName(), "Lab Za2");
             EXPECT_STREQ(m.GetVAZImageName(), "Lab Picture");
         }},
        {"[Preferences]\r\nSystemName=Bench 4\r\nOperatorName=Kim\r\nAlarmState=Off\r\nSystem Project=P1\r\n"
         "Data Project=P2\r\nDye2 Name=JOE\r\nInstrumentController=1\r\n[RUNPILOT]\r\nTotalInstruments=3\r\n",
         [](CSystemManager& m, SystemMemory& b) {
             EXPECT_EQ(Text(b.systemId.id.name), "Bench 4");
             EXPECT_EQ(Text(b.instrumentCalib.instrument.id.name), "Bench 4");
             EXPECT_EQ(Text(b.operatorName), "Kim");
             EXPECT_EQ(Text(b.alarmState), "Off");
             EXPECT_EQ(Text(b.currentProject), "P1");
             EXPECT_EQ(Text(b.dataProject), "P2");
             EXPECT_EQ(Text(b.dyeNames[1]), "JOE");
             EXPECT_TRUE(m.IsInstrumentController());
             EXPECT_EQ(m.GetTotalInstruments(), 3);
         }},
        {("[Preferences]\r\nSystemName=" + longText + "\r\nOperatorName=" + longText + "\r\nAlarmState=" + longText +
          "\r\nSystem Project=" + longText + "\r\nDye4 Name=" + longText + "\r\nVAZProductName=" + longText + "\r\n"),
         [](CSystemManager&, SystemMemory& b) {
             EXPECT_EQ(Text(b.systemId.id.name).size(), 126u);
             EXPECT_EQ(Text(b.operatorName).size(), 48u);
             EXPECT_EQ(Text(b.alarmState).size(), 48u);
             EXPECT_EQ(Text(b.currentProject).size(), 126u);
             EXPECT_EQ(Text(b.dyeNames[3]).size(), 48u);
             EXPECT_EQ(Text(b.productName).size(), 126u);
             EXPECT_EQ(Text(b.modelName).size(), 127u); // "<product> Mk3" cut to the field
         }},
        {"[DefaultDyeSpectra]\r\nDye1_Ch2=0.25\r\nDye3_Ch0=1e-3\r\nDye0_Ch3=bad\r\n",
         [](CSystemManager& m, SystemMemory&) {
             float spectra[16] = {};
             ASSERT_TRUE(m.GetDyeSpectraInfo(spectra));
             EXPECT_EQ(spectra[2 * 4 + 1], 0.25f);
             EXPECT_EQ(spectra[0 * 4 + 3], 0.001f);
             EXPECT_EQ(spectra[3 * 4 + 0], 0.0f);
         }},
        {"[CapillaryConstants33cm]\r\nScaleModel3=1.5\r\nPeakWidthModel4=9\r\n",
         [](CSystemManager& m, SystemMemory&) {
             double model[5] = {};
             EXPECT_FALSE(m.GetPeakWidthModel33cm(model)); // the fourth key is never read
             EXPECT_FALSE(m.GetPeakWidthModelCorrection33cm(model));
             EXPECT_FALSE(m.GetOffsetModel33cm(model));
             ASSERT_TRUE(m.GetScaleModel33cm(model));
             EXPECT_EQ(model[2], 1.5);
             EXPECT_EQ(model[0], 0.0);
         }},
        {"[CapillaryConstants33cm]\r\nPeakWidthModel1=0.5\r\nPeakWidthModel2=0\r\nOffsetModel5=-2\r\n"
         "PeakWidthModelCorrection4=3\r\n",
         [](CSystemManager& m, SystemMemory&) {
             double model[5] = {};
             ASSERT_TRUE(m.GetPeakWidthModel33cm(model)); // stays present after a later 0
             EXPECT_EQ(model[0], 0.5);
             EXPECT_EQ(model[3], 0.0);
             ASSERT_TRUE(m.GetOffsetModel33cm(model));
             EXPECT_EQ(model[4], -2.0);
             ASSERT_TRUE(m.GetPeakWidthModelCorrection33cm(model));
             EXPECT_EQ(model[3], 3.0);
         }},
        {"[DATABASE]\r\nDBUpdateState=0\r\nSPLITDATABASE=1\r\n",
         [](CSystemManager& m, SystemMemory&) {
             EXPECT_EQ(m.GetDBUpdateState(), 1);
             EXPECT_TRUE(m.IsSplitDatabaseEnable());
         }},
        {"[DATABASE]\r\nDBUpdateState=4\r\n",
         [](CSystemManager& m, SystemMemory&) { EXPECT_EQ(m.GetDBUpdateState(), 4); }},
    };
    for (const Case& c : cases) {
        Load(c.profile, c.check);
    }
}

TEST_F(SystemProfileLoaderTest, SeparationLimitAboveTheMaximumIsTraced)
{
    platform::ScopedDebugTraceSink traces;
    Load("[Preferences]\r\nSEPARATION_LIMIT=30000\r\n", [](CSystemManager&, SystemMemory&) {});
    ASSERT_EQ(traces.Texts().size(), 1u);
    EXPECT_EQ(traces.Texts()[0], "** The Separation Run Time Limit setting is exceeded maximum !\n");
}

TEST_F(SystemProfileLoaderTest, WithoutAProfileOneIsMadeWithTheDatabaseAndLogFolders)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    ASSERT_TRUE(manager.InitINIFile());

    const fs::path ini = Root() / "vaz.ini";
    std::string text;
    ASSERT_TRUE(manager.GetINIPathname(text));
    EXPECT_EQ(text, ini.string());
    EXPECT_TRUE(fs::is_regular_file(ini));
    ASSERT_TRUE(manager.GetInstallDirectory(text));
    EXPECT_EQ(text, platform::InstallRoot().string());
    ASSERT_TRUE(manager.GetMultiMediaDirectory(text));
    EXPECT_EQ(text, (platform::InstallRoot() / "bin" / "MultiMedia").string());

    const std::string database = (Root() / "dbase").string();
    ASSERT_TRUE(manager.GetDbaseDirectory(text));
    EXPECT_EQ(text, database);
    ASSERT_TRUE(manager.GetDbasePathname(text));
    EXPECT_EQ(text, database + "/VAZ");
    ASSERT_TRUE(manager.GetDbaseFilename(text, 1));
    EXPECT_EQ(text, "VAZ");
    ASSERT_TRUE(manager.GetDbaseLogDirectory(text));
    EXPECT_EQ(text, database + "/logs");
    EXPECT_TRUE(fs::is_directory(text));
    ASSERT_TRUE(manager.GetLogDirectory(text));
    EXPECT_EQ(text, (Root() / "logs").string());
    EXPECT_TRUE(fs::is_directory(text));

    const platform::ProfileFile profile(ini);
    EXPECT_EQ(profile.ReadString("DATABASE", "DBD_DIR", ""), database);
    EXPECT_EQ(profile.ReadString("DATABASE", "DBD_NAME", ""), "VAZ");
    EXPECT_EQ(profile.ReadString("RUNPILOT", "LOGS", ""), (Root() / "logs").string());
}

TEST_F(SystemProfileLoaderTest, ProfileIsFoundAlongTheSearchPath)
{
    struct Case {
        fs::path file;
    };
    const Case cases[] = {
        {Root() / "bin" / "vaz.ini"},
        {Root() / "vaz.ini"},
        {Root() / "drives" / "c" / "vaz" / "bin" / "VAZ.INI"},
        {Root() / "drives" / "c" / "vaz" / "vaz.ini"},
    };
    int index = 0;
    for (const Case& c : cases) {
        sysmastertest::ClearWritableRoot();
        sysmastertest::WriteFile(c.file, "[Preferences]\r\nOperatorName=Found\r\n");
        TestSystem system(std::to_string(index++));
        ASSERT_TRUE(system.Manager().InitINIFile());
        std::string path;
        system.Manager().GetINIPathname(path);
        EXPECT_EQ(path, c.file.string());
        EXPECT_EQ(Text(system.Block().operatorName), "Found") << c.file;
    }
}

TEST_F(SystemProfileLoaderTest, LauncherFolderCountsOnlyInsideTheWritableRoot)
{
    const fs::path inside = Root() / "suite";
    sysmastertest::WriteFile(inside / "vaz.ini", "[Preferences]\r\nOperatorName=Registered\r\n");
    platform::RegistryKey key = platform::RegistryKey::Create(
        HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Launchpad.exe");
    ASSERT_TRUE(key.IsOpen());
    ASSERT_EQ(key.WriteString("Path", inside.string() + "/"), ERROR_SUCCESS);
    {
        TestSystem system("inside");
        ASSERT_TRUE(system.Manager().InitINIFile());
        EXPECT_EQ(Text(system.Block().iniPathname), (inside / "vaz.ini").string());
    }
    // A folder outside (the installation, say) is never searched, so nothing is written there.
    ASSERT_EQ(key.WriteString("Path", "/"), ERROR_SUCCESS);
    TestSystem system("outside");
    ASSERT_TRUE(system.Manager().InitINIFile());
    EXPECT_EQ(Text(system.Block().iniPathname), (Root() / "vaz.ini").string());
}

TEST_F(SystemProfileLoaderTest, ProfileIsMadeBesideADatabaseFoundOnTheSearchPath)
{
    const fs::path vaz = Root() / "drives" / "c" / "vaz";
    sysmastertest::WriteFile(vaz / "dbase" / "VAZ", "database");
    TestSystem system;
    ASSERT_TRUE(system.Manager().InitINIFile());
    EXPECT_EQ(Text(system.Block().iniPathname), (vaz / "bin" / "vaz.ini").string());
    EXPECT_TRUE(fs::is_regular_file(vaz / "bin" / "vaz.ini"));
}

TEST_F(SystemProfileLoaderTest, WindowsPathsOfTheProfileLandUnderTheWritableRoot)
{
    Load("[DATABASE]\r\nDBD_DIR=C:\\Lab\\Data\r\nDBD_NAME=Lab.mdb\r\n[RUNPILOT]\r\nLOGS=C:\\vaz\\logs\\\r\n",
         [](CSystemManager& manager, SystemMemory& block) {
             const fs::path data = Root() / "drives" / "c" / "Lab" / "Data";
             EXPECT_EQ(Text(block.dbaseDirectory), data.string());
             EXPECT_EQ(Text(block.dbasePathname), (data / "Lab.mdb").string());
             EXPECT_EQ(Text(block.dbaseFilename[0]), "Lab.mdb");
             EXPECT_EQ(Text(block.dbaseFilename[1]), "Lab.mdb");
             EXPECT_TRUE(fs::is_directory(data / "logs"));
             std::string logs;
             manager.GetLogDirectory(logs);
             EXPECT_EQ(logs, (Root() / "drives" / "c" / "vaz" / "logs").string());
             EXPECT_TRUE(fs::is_directory(logs));
         });
}

TEST_F(SystemProfileLoaderTest, DatabaseDirectoryWithoutNameGetsTheDefaultName)
{
    Load("[DATABASE]\r\nDBD_DIR=/srv/vazdata\r\nDBD_NAME=X\r\n", [](CSystemManager&, SystemMemory& block) {
        EXPECT_EQ(Text(block.dbasePathname), "/srv/vazdata/VAZ"); // one character is no name
        EXPECT_EQ(platform::ProfileFile(Text(block.iniPathname)).ReadString("DATABASE", "DBD_NAME", ""), "VAZ");
    });
}

TEST_F(SystemProfileLoaderTest, FolderThatCannotBeMadeFailsTheLoadButKeepsTheValues)
{
    sysmastertest::WriteFile(Root() / "blocker", "a file where a folder should be");
    sysmastertest::WriteFile(Root() / "vaz.ini",
                             "[RUNPILOT]\r\nLOGS=" + (Root() / "blocker").string() + "\r\n[Preferences]\r\nOperatorName=Kept\r\n");
    TestSystem system;
    EXPECT_FALSE(system.Manager().InitINIFile());
    EXPECT_EQ(Text(system.Block().operatorName), "Kept");
    EXPECT_FALSE(system.Library().IsProfileLoaded());
    fs::remove(Root() / "blocker");
    EXPECT_TRUE(system.Manager().InitINIFile()); // a failed load runs again
    EXPECT_TRUE(system.Library().IsProfileLoaded());
}

TEST_F(SystemProfileLoaderTest, LoadedOncePerProcess)
{
    sysmastertest::WriteFile(Root() / "vaz.ini", "[Preferences]\r\nOperatorName=First\r\n");
    TestSystem system;
    ASSERT_TRUE(system.Manager().InitINIFile());
    sysmastertest::WriteFile(Root() / "vaz.ini", "[Preferences]\r\nOperatorName=Second\r\n");
    EXPECT_TRUE(system.Manager().InitINIFile());
    EXPECT_EQ(Text(system.Block().operatorName), "First");
}

TEST_F(SystemProfileLoaderTest, OwnerComesFromTheInstallationsRegistration)
{
    platform::RegistryKey key =
        platform::RegistryKey::Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvane Tessaly, Inc.\\VAZ Za2");
    ASSERT_TRUE(key.IsOpen());
    ASSERT_EQ(key.WriteString("Name", std::string(60, 'n')), ERROR_SUCCESS);
    ASSERT_EQ(key.WriteString("Company", ""), ERROR_SUCCESS);
    Load("", [](CSystemManager& manager, SystemMemory& block) {
        EXPECT_EQ(Text(block.systemId.userName), std::string(48, 'n'));
        EXPECT_EQ(Text(block.systemId.companyName), "Orvane Tessaly, Inc."); // an empty value is not taken
        CSystemID id;
        ASSERT_TRUE(manager.GetSystemID(id));
        EXPECT_EQ(id.GetUserName(), std::string(48, 'n'));
    });
}

TEST_F(SystemProfileLoaderTest, ChangingTheDatabasePathWritesTheProfile)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    ASSERT_TRUE(manager.InitINIFile());
    manager.SetDbasePathname("/srv/lab/Second.db", 1);
    std::string text;
    manager.GetDbaseDirectory(text);
    EXPECT_EQ(text, "/srv/lab");
    manager.GetDbasePathname(text);
    EXPECT_EQ(text, "/srv/lab/Second.db");
    manager.GetDbaseFilename(text, 1);
    EXPECT_EQ(text, "Second.db");
    manager.GetDbaseFilename(text, 0);
    EXPECT_EQ(text, "VAZ");
    const platform::ProfileFile profile(Root() / "vaz.ini");
    EXPECT_EQ(profile.ReadString("DATABASE", "DBD_DIR", ""), "/srv/lab");
    EXPECT_EQ(profile.ReadString("DATABASE", "DBD_NAME", ""), "Second.db");

    manager.SetDbasePathname("", 0);
    manager.SetDbasePathname(nullptr, 0);
    manager.GetDbasePathname(text);
    EXPECT_EQ(text, "/srv/lab/Second.db");
    manager.SetDbasePathname("D:\\Data\\Main.mdb", 0);
    manager.GetDbasePathname(text);
    EXPECT_EQ(text, (Root() / "drives" / "d" / "Data" / "Main.mdb").string());
}

} // namespace

namespace {

TEST(SystemProfileSourceTest, LibrariesBelowGetTheProfileTheSharedStateNames)
{
    sysmastertest::ClearWritableRoot();
    sysmastertest::WriteFile(platform::WritableRoot() / "bin" / "vaz.ini", "[DATABASE]\r\nBLOBSIZE=4096\r\n");
    const std::string path = SystemProfile::Path(); // loads the process's own shared state
    CSystemManager manager;
    std::string held;
    ASSERT_TRUE(manager.GetINIPathname(held));
    EXPECT_EQ(path, held);
    EXPECT_EQ(path, (platform::WritableRoot() / "bin" / "vaz.ini").string());
    EXPECT_TRUE(CSystemManagerDLL::Instance().IsProfileLoaded());
    EXPECT_EQ(SystemProfile::ReadString("DATABASE", "BLOBSIZE", ""), "4096");

    // Asking again never loads the profile over what programs have set since.
    manager.SetOperatorName("Set Since");
    sysmastertest::WriteFile(path, "[Preferences]\r\nOperatorName=In The File\r\n");
    EXPECT_EQ(SystemProfile::Path(), path);
    std::string operatorName;
    manager.GetOperatorName(operatorName);
    EXPECT_EQ(operatorName, "Set Since");
    sysmastertest::ClearWritableRoot();
}

} // namespace

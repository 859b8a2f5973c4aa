// The block's byte layout, as other programs of the suite read it.
#include "system/sysmaster/SystemMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <unistd.h>

#include "SystemTestSupport.h"
#include "system/toolbelt/objects/InstrumentID.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/objects/VersionID.h"

namespace {

using sysmastertest::TestSystem;

std::uint32_t U32At(const unsigned char* bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

std::string TextAt(const unsigned char* bytes, std::size_t offset)
{
    return std::string(reinterpret_cast<const char*>(bytes + offset));
}

TEST(SystemMemoryTest, InitialValuesLieAtTheirFixedOffsets)
{
    TestSystem system;
    ASSERT_NE(system.Library().View(), nullptr);
    const unsigned char* bytes = system.Bytes();

    EXPECT_EQ(TextAt(bytes, 2348), "Default");                 // current project
    EXPECT_EQ(TextAt(bytes, 2732), "Default");                 // user name
    EXPECT_EQ(U32At(bytes, 2860 + 8), 0xFFFFFFFFu);            // slot 0, instance 0: application id -1
    EXPECT_EQ(U32At(bytes, 2860 + 15 * 128 + 8 + 9 * 12), 0xFFFFFFFFu); // slot 15, instance 9
    EXPECT_EQ(TextAt(bytes, 5168), "Vedirazo Test Platform");  // system name
    EXPECT_EQ(TextAt(bytes, 6348), "Orvane");                  // owner's name
    EXPECT_EQ(TextAt(bytes, 6398), "Orvane Tessaly, Inc.");    // owner's company
    EXPECT_EQ(TextAt(bytes, 8028), "Orvane default");          // operator
    EXPECT_EQ(TextAt(bytes, 8078), "Active");                  // alarm state
    EXPECT_EQ(U32At(bytes, 8144), 1u);                         // sample runs allowed, instrument 1
    EXPECT_EQ(U32At(bytes, 8172), 0xFFFFFFFFu);                // run state, instrument 4
    EXPECT_EQ(U32At(bytes, 9152), 0xFFFFFFFFu);                // database update state
    EXPECT_EQ(TextAt(bytes, 9164), "D1");
    EXPECT_EQ(TextAt(bytes, 9314), "D4");
    EXPECT_EQ(U32At(bytes, 10556), 1u);                        // reserved word set to 1
    EXPECT_EQ(TextAt(bytes, 11100), "VAZ");                    // product
    EXPECT_EQ(TextAt(bytes, 11228), "Mk3");                    // instrument model
    EXPECT_EQ(TextAt(bytes, 11356), "VAZ Mk3");                // image name
    EXPECT_EQ(TextAt(bytes, 11484), "VAZ");                    // logo
    EXPECT_EQ(U32At(bytes, 11620), 10800u);                    // separation limit
    EXPECT_EQ(U32At(bytes, 11092), 2026u);                     // copyright end year of this library
}

TEST(SystemMemoryTest, ValuesSetThroughTheManagerLandAtTheirOffsets)
{
    TestSystem system;
    CSystemManager& manager = system.Manager();
    const DWORD self = static_cast<DWORD>(getpid());
    ASSERT_TRUE(manager.RegisterMainApp(self, 0x0A0B0C0D));
    ASSERT_TRUE(manager.RegisterApp(2, self, 0x1234, FALSE));
    manager.SetOperatorName("Ann");
    manager.SetRunState(7, 2);
    manager.SetLaunchpadHwnd(0xCAFE);
    ASSERT_TRUE(manager.SetSystemLogName("Sys26121700.log"));
    manager.SetSQLServerName("lab-server");
    ASSERT_TRUE(manager.SetActivePlateName("Plate 9"));
    const WORD token = manager.StoreGlobalString("hand-over");
    ASSERT_EQ(token, 1);

    const unsigned char* bytes = system.Bytes();
    EXPECT_EQ(U32At(bytes, 0), self);
    EXPECT_EQ(U32At(bytes, 4), 0x0A0B0C0Du);
    const std::size_t slot = 2860 + 2 * 128;
    EXPECT_EQ(U32At(bytes, slot), 1u);           // count
    EXPECT_EQ(U32At(bytes, slot + 4), 0u);       // multiple-instances flag
    EXPECT_EQ(U32At(bytes, slot + 8), 2u);       // application id
    EXPECT_EQ(U32At(bytes, slot + 12), self);    // process id
    EXPECT_EQ(U32At(bytes, slot + 16), 0x1234u); // thread id
    EXPECT_EQ(TextAt(bytes, 8028), "Ann");
    EXPECT_EQ(U32At(bytes, 8164), 7u);
    EXPECT_EQ(U32At(bytes, 10828), 0xCAFEu);
    EXPECT_EQ(TextAt(bytes, 10560), "Sys26121700.log");
    EXPECT_EQ(TextAt(bytes, 10832), "lab-server");
    EXPECT_EQ(TextAt(bytes, 11488), "Plate 9");
    EXPECT_NE(bytes[8952] | bytes[8953] << 8, 0);   // the atom of global data slot 0
    manager.DeleteGlobalData(token);
    EXPECT_EQ(bytes[8952] | bytes[8953] << 8, 0);
}

TEST(SystemMemoryTest, InstrumentIdLiesAsTheImageOfItsObjectAtTheStartOfTheCalibration)
{
    TestSystem system;
    CInstrumentID instrument(8002, "Bench 7");
    instrument.SetSerialNumber("SN-7");
    instrument.SetFirmwareVersion("Ver 1.23");
    instrument.SetDriverVersion("2.0");
    instrument.SetInstallTime(platform::Time32(983819229));
    system.Manager().SetInstrumentID(instrument);

    const unsigned char* bytes = system.Bytes();
    EXPECT_EQ(U32At(bytes, 6504), 0u);             // the object's first word
    EXPECT_EQ(TextAt(bytes, 6764), "Bench 7");     // the instrument's name
    EXPECT_EQ(U32At(bytes, 6504 + 388), 8002u);    // token
    EXPECT_EQ(TextAt(bytes, 6504 + 664), "SN-7");
    EXPECT_EQ(TextAt(bytes, 6504 + 714), "Ver 1.23");
    EXPECT_EQ(TextAt(bytes, 6504 + 764), "2.0");
    EXPECT_EQ(U32At(bytes, 6504 + 816), 983819229u); // install time, the image's last word

    CInstrumentID back;
    ASSERT_TRUE(system.Manager().GetInstrumentID(back));
    EXPECT_EQ(back.GetObName(), "Bench 7");
    EXPECT_EQ(back.GetObToken(), 8002);
    EXPECT_EQ(back.GetSerialNumber(), "SN-7");
    EXPECT_EQ(back.GetFirmwareVersion(), "Ver 1.23");
    EXPECT_EQ(back.GetDriverVersion(), "2.0");
    EXPECT_EQ(back.GetInstallTime(), platform::Time32(983819229));
}

CVazVersionID FilledVersion()
{
    CVazVersionID version;
    version.SetDefaultValues();
    version.SetProductName("VAZ Za2");
    version.SetSpecialBuild("Beta 2");
    version.SetFileTime(platform::Time32(983819229));
    version.SetVersionHigh(0x00090001);
    version.SetVersionLow(25);
    std::string name;
    version.GetIDString(name);
    version.SetObName(name);
    version.SetAttrFlags(4);
    return version;
}

void ExpectSameVersion(const CVazVersionID& a, const CVazVersionID& b)
{
    EXPECT_EQ(a.GetObName(), b.GetObName());
    EXPECT_EQ(a.GetObType(), b.GetObType());
    EXPECT_EQ(a.GetObToken(), b.GetObToken());
    EXPECT_EQ(a.GetAttrFlags(), b.GetAttrFlags());
    EXPECT_EQ(a.GetProductName(), b.GetProductName());
    EXPECT_EQ(a.GetSpecialBuild(), b.GetSpecialBuild());
    EXPECT_EQ(a.GetFileTime(), b.GetFileTime());
    EXPECT_EQ(a.GetVersionHigh(), b.GetVersionHigh());
    EXPECT_EQ(a.GetVersionLow(), b.GetVersionLow());
}

TEST(SystemMemoryTest, VersionWrittenToTheBlockIsReadBackWithEveryField)
{
    TestSystem system;
    const CVazVersionID version = FilledVersion();
    system.Manager().SetSystemVersion(version);
    system.Manager().SetAlgorithmVersion(version, 1);

    const unsigned char* bytes = system.Bytes();
    EXPECT_EQ(TextAt(bytes, 5572 + 260), "VAZ Za2 Version 9.1.25 Beta 2");
    EXPECT_EQ(TextAt(bytes, 5572 + 664), "VAZ Za2");           // product name
    EXPECT_EQ(TextAt(bytes, 5572 + 714), "Beta 2");            // special build
    EXPECT_EQ(U32At(bytes, 5572 + 764), 983819229u);           // file time
    EXPECT_EQ(U32At(bytes, 5572 + 768), 0x00090001u);          // major and minor
    EXPECT_EQ(U32At(bytes, 5572 + 772), 25u);                  // build
    EXPECT_EQ(TextAt(bytes, 9400 + 664), "VAZ Za2");

    CVazVersionID systemVersion;
    ASSERT_TRUE(system.Manager().GetSystemVersion(systemVersion));
    ExpectSameVersion(systemVersion, version);
    CVazVersionID fragmentVersion;
    ASSERT_TRUE(system.Manager().GetAlgorithmVersion(fragmentVersion, 1));
    ExpectSameVersion(fragmentVersion, version);
}

TEST(SystemMemoryTest, VersionWithoutFileTimeKeepsHavingNone)
{
    CVazVersionID version = FilledVersion();
    version.SetFileTime(CVazVersionID::NoFileTime);
    VersionIDRecord record{};
    record.Store(version);
    EXPECT_EQ(record.fileTime, -1);
    EXPECT_EQ(record.Load().GetFileTime(), CVazVersionID::NoFileTime);
}

TEST(SystemMemoryTest, SystemRecordKeepsTheIdAndItsOwnerTexts)
{
    CSystemID system;
    system.SetObName("Lab System");
    system.SetUserName("Dana");
    system.SetCompanyName("Lab Co");
    system.SetSerialNumber("12345");
    system.GetVersionID() = FilledVersion();
    SystemIDRecord record{};
    record.Store(system);

    EXPECT_STREQ(record.id.name, "Lab System");
    EXPECT_STREQ(record.userName, "Dana");
    const CSystemID loaded = record.Load();
    EXPECT_EQ(loaded.GetObName(), "Lab System");
    EXPECT_EQ(loaded.GetObType(), system.GetObType());
    EXPECT_EQ(loaded.GetObToken(), system.GetObToken());
    EXPECT_EQ(loaded.GetUserName(), "Dana");
    EXPECT_EQ(loaded.GetCompanyName(), "Lab Co");
    EXPECT_EQ(loaded.GetSerialNumber(), "12345");
    ExpectSameVersion(loaded.GetVersionID(), system.GetVersionID());
}

TEST(SystemMemoryTest, LongTextsAreCutToTheirFields)
{
    CSystemID system;
    system.SetObName(std::string(200, 'n'));
    system.SetUserName(std::string(80, 'u'));
    SystemIDRecord record{};
    record.Store(system);
    EXPECT_EQ(std::strlen(record.id.name), 127u);
    EXPECT_EQ(std::strlen(record.userName), 49u);
}

} // namespace

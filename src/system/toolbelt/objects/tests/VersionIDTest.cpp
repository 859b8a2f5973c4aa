#include "system/toolbelt/objects/VersionID.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/base/Registry.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/tests/VersionFixture.h"

using namespace std::literals;

namespace {

std::string IDString(const CObSeqID& id)
{
    std::string text;
    id.GetIDString(text);
    return text;
}

std::string VersionString(const CVazVersionID& id, BOOL shortForm)
{
    std::string text;
    const int length = id.GetVersionString(text, shortForm);
    EXPECT_EQ(length, static_cast<int>(text.size()));
    return text;
}

TEST(VersionIDTest, ConstructorsSetTheIdentity)
{
    const CVazVersionID plain;
    EXPECT_EQ(plain.GetObName(), "Software Version Alpha 0");
    EXPECT_EQ(plain.GetObToken(), 5006);
    EXPECT_EQ(plain.GetObType(), 5006);
    EXPECT_EQ(plain.GetAttrFlags(), 0u);

    const CVazVersionID numbered(5100, "Mine");
    EXPECT_EQ(numbered.GetObToken(), 5100);
    EXPECT_EQ(numbered.GetObType(), 5100);
    EXPECT_EQ(numbered.GetObName(), "Mine");
    EXPECT_EQ(CVazVersionID(5100, nullptr).GetObName(), "Software Version Alpha 0");
}

TEST(VersionIDTest, FileVersionGivesNumbersTextsAndName)
{
    const auto path = version_fixture::WriteVersionFile("v1.so", 0x00090000, 0x00000019,
                                                        "ProductName\0VAZ Za2\0"sv, 0x01C0A5A7, 0x79EBEC80);
    CVazVersionID id;
    int year = 1234;
    EXPECT_FALSE(id.ReadFileVersion(path.c_str(), &year)); // asked for a year, but no copyright text
    EXPECT_EQ(year, 1234);
    EXPECT_TRUE(id.ReadFileVersion(path.c_str(), nullptr));
    EXPECT_EQ(id.GetVersionHigh(), 0x90000u);
    EXPECT_EQ(id.GetVersionLow(), 25u);
    EXPECT_EQ(id.GetProductName(), "VAZ Za2");
    EXPECT_EQ(id.GetSpecialBuild(), "");
    EXPECT_EQ(VersionString(id, FALSE), "9.0.25 ");
    EXPECT_EQ(VersionString(id, TRUE), "9.0");
    EXPECT_EQ(id.GetObName(), "VAZ Za2 Version 9.0.25 ");
    EXPECT_EQ(IDString(id), "VAZ Za2 Version 9.0.25 ");
    // 5 March 2001 14:07:09 in New York, as the record's file date.
    EXPECT_EQ(id.GetFileTime().GetTime(), 983819229);
}

TEST(VersionIDTest, SpecialBuildAndLongTextsAreTaken)
{
    const std::string longName(60, 'N');
    const std::string texts = "ProductName\0"s + longName + "\0SpecialBuild\0Beta 2\0"s;
    const auto path = version_fixture::WriteVersionFile("v2.so", 0x00020003, 7, texts);
    CVazVersionID id;
    ASSERT_TRUE(id.ReadFileVersion(path.c_str(), nullptr));
    EXPECT_EQ(id.GetProductName(), std::string(49, 'N'));
    EXPECT_EQ(VersionString(id, FALSE), "2.3.7 Beta 2");
    EXPECT_EQ(id.GetFileTime(), CVazVersionID::NoFileTime); // a zero file date
}

TEST(VersionIDTest, CopyrightYearIsTheEndOfItsRange)
{
    struct Case {
        const char* copyright;
        int expected; // the year after the call, starting from 1
    };
    const std::vector<Case> cases = {
        {"Copyright 1990-2001 Orvane Tessaly, Inc.", 2001},
        {"Copyright (C) 1996-2004 Orvane", 2004},
        {"Copyright 1990- 2003  Orvane", 2003},  // blanks after the dash are skipped
        {"Copyright 2001 Orvane", 1},            // no range: the year stays
        {"-2001 Orvane", 1},                     // the dash must not start the text
        {"Copyright 1990-2001", 1},              // no blank after the year
    };
    for (const Case& c : cases) {
        const std::string texts = "ProductName\0P\0LegalCopyright\0"s + c.copyright + "\0"s;
        const auto path = version_fixture::WriteVersionFile("year.so", 0x10000, 1, texts);
        CVazVersionID id;
        int year = 1;
        EXPECT_TRUE(id.ReadFileVersion(path.c_str(), &year)) << c.copyright;
        EXPECT_EQ(year, c.expected) << c.copyright;
    }
}

TEST(VersionIDTest, MissingProductNameFailsButTakesTheNumbers)
{
    const auto path = version_fixture::WriteVersionFile("noname.so", 0x00050006, 8, "SpecialBuild\0X\0"sv);
    CVazVersionID id;
    id.SetDefaultValues();
    EXPECT_FALSE(id.ReadFileVersion(path.c_str(), nullptr));
    EXPECT_EQ(id.GetProductName(), "");
    EXPECT_EQ(id.GetSpecialBuild(), ""); // not read once the product name is missing
    EXPECT_EQ(id.GetVersionHigh(), 0x50006u);
    EXPECT_EQ(id.GetObName(), " Version 5.6.8 ");
}

TEST(VersionIDTest, NoRecordChangesNothing)
{
    CVazVersionID id;
    id.SetDefaultValues();
    const auto path = version_fixture::WriteFile("plain.txt", {'h', 'i'});
    int year = 7;
    EXPECT_FALSE(id.ReadFileVersion(path.c_str(), &year));
    EXPECT_FALSE(id.ReadFileVersion(nullptr, &year));
    EXPECT_FALSE(id.ReadFileVersion("", &year));
    EXPECT_EQ(year, 7);
    EXPECT_EQ(id.GetObName(), "Software Version Alpha 0");
    EXPECT_EQ(id.GetProductName(), "Default");
}

TEST(VersionIDTest, InstalledVersionComesFromTheRegistry)
{
    struct Case {
        const char* fullVersion;
        DWORD high;
        DWORD low;
    };
    const std::vector<Case> cases = {
        {"9.0.25", 0x90000, 25},
        {"9.1", 0x90001, 0},
        {"9.0.25.3", 0x90000, 25},
        {"12", 0xC0000, 0},
        {"9..4", 0x90000, 0}, // a dot at the start of the rest ends the numbers
        {"1.70000.2", 0x11170, 2}, // the minor number keeps its low 16 bits
    };
    auto product = platform::RegistryKey::Create(HKEY_LOCAL_MACHINE, CVazVersionID::InstallKey);
    ASSERT_TRUE(product.IsOpen());
    ASSERT_EQ(product.WriteString("LastInstallVersion", "Release 9"), ERROR_SUCCESS);
    auto release = platform::RegistryKey::Create(HKEY_LOCAL_MACHINE, std::string(CVazVersionID::InstallKey) + "\\Release 9");
    ASSERT_TRUE(release.IsOpen());
    for (const Case& c : cases) {
        ASSERT_EQ(release.WriteString("FullVersion", c.fullVersion), ERROR_SUCCESS);
        CVazVersionID id;
        EXPECT_TRUE(id.GetVazMainVersion()) << c.fullVersion;
        EXPECT_EQ(id.GetVersionHigh(), c.high) << c.fullVersion;
        EXPECT_EQ(id.GetVersionLow(), c.low) << c.fullVersion;
    }

    // Values that do not fit the 32-byte buffers, or a release that is not there: nothing changes.
    ASSERT_EQ(release.WriteString("FullVersion", std::string(32, '1')), ERROR_SUCCESS);
    CVazVersionID id;
    ASSERT_TRUE(product.WriteString("LastInstallVersion", "Release 9") == ERROR_SUCCESS);
    EXPECT_FALSE(id.GetVazMainVersion());
    ASSERT_EQ(release.WriteString("FullVersion", "3.4.5"), ERROR_SUCCESS);
    ASSERT_TRUE(id.GetVazMainVersion());
    for (const std::string& lastInstall : {"Release 8"s, "Release 9\\.."s, ""s, std::string(32, 'R')}) {
        ASSERT_EQ(product.WriteString("LastInstallVersion", lastInstall), ERROR_SUCCESS);
        EXPECT_FALSE(id.GetVazMainVersion()) << lastInstall;
        EXPECT_EQ(id.GetVersionHigh(), 0x30004u);
        EXPECT_EQ(id.GetVersionLow(), 5u);
    }
    ASSERT_EQ(product.DeleteValue("LastInstallVersion"), ERROR_SUCCESS);
    EXPECT_FALSE(id.GetVazMainVersion());
}

TEST(VersionIDTest, ComparisonTable)
{
    CVazVersionID a(5006, "Alpha");
    CVazVersionID sameAsA(5006, "Alpha");
    CVazVersionID b(5006, "Beta");
    CVazVersionID otherType(5007, "Alpha");
    struct Case {
        const char* what;
        const CVazVersionID& left;
        const CVazVersionID& right;
        bool equal, greaterOrEqual, greater, lessOrEqual, less;
    };
    const std::vector<Case> cases = {
        {"equal ids", a, sameAsA, true, true, false, true, false},
        {"name orders", a, b, false, false, false, true, true},
        {"name orders reversed", b, a, false, true, true, false, false},
        {"type before name", otherType, b, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
        EXPECT_EQ(c.left != c.right, !c.equal) << c.what;
        EXPECT_EQ(c.left >= c.right, c.greaterOrEqual) << c.what;
        EXPECT_EQ(c.left > c.right, c.greater) << c.what;
        EXPECT_EQ(c.left <= c.right, c.lessOrEqual) << c.what;
        EXPECT_EQ(c.left < c.right, c.less) << c.what;
    }
}

TEST(VersionIDTest, EqualityIgnoresTheNumbers)
{
    auto product = platform::RegistryKey::Create(HKEY_LOCAL_MACHINE, CVazVersionID::InstallKey);
    ASSERT_EQ(product.WriteString("LastInstallVersion", "R"), ERROR_SUCCESS);
    auto release = platform::RegistryKey::Create(HKEY_LOCAL_MACHINE, std::string(CVazVersionID::InstallKey) + "\\R");
    ASSERT_EQ(release.WriteString("FullVersion", "7.7.7"), ERROR_SUCCESS);
    CVazVersionID installed;
    ASSERT_TRUE(installed.GetVazMainVersion());
    const CVazVersionID plain;
    EXPECT_NE(installed.GetVersionHigh(), plain.GetVersionHigh());
    EXPECT_TRUE(installed == plain);
}

TEST(VersionIDTest, ArchivedAsAPlainIdOfTypeVersion)
{
    CVazVersionID id(5006, "V1");
    id.SetObToken(17);
    id.SetAttrFlags(2);
    CMemArchive store(platform::Archive::store);
    id.Serialize(store);
    std::vector<BYTE> bytes;
    store.GetData(bytes);
    const std::vector<BYTE> expected = {0x8E, 0x13, 0x00, 0x00, 0x02, 'V', '1',
                                        0x11, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(bytes, expected);

    CMemArchive load(platform::Archive::load);
    load.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    const auto back = CObSeqID::CreateNewID(load);
    EXPECT_EQ(typeid(*back), typeid(CObSeqID));
    EXPECT_EQ(back->GetObType(), 5006);
    EXPECT_EQ(back->GetObName(), "V1");
    EXPECT_EQ(back->GetObToken(), 17);
    EXPECT_EQ(back->GetAttrFlags(), 2u);

    for (std::size_t size = 1; size < bytes.size(); ++size) {
        CMemArchive cut(platform::Archive::load);
        cut.SetData(bytes.data(), static_cast<DWORD>(size));
        EXPECT_THROW(CObSeqID::CreateNewID(cut), platform::ArchiveException) << size;
    }
}

TEST(VersionIDTest, CopiesCarryTheVersionOnlyIntoVersionIds)
{
    const auto path = version_fixture::WriteVersionFile("copy.so", 0x00010002, 3, "ProductName\0Copied\0SpecialBuild\0S\0"sv);
    CVazVersionID source;
    ASSERT_TRUE(source.ReadFileVersion(path.c_str(), nullptr));

    const auto clone = source.CloneID();
    const auto* version = dynamic_cast<const CVazVersionID*>(clone.get());
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetProductName(), "Copied");
    EXPECT_EQ(version->GetVersionLow(), 3u);

    CVazVersionID target;
    target.SetDefaultValues();
    source.CopyID(target);
    EXPECT_EQ(target.GetProductName(), "Copied");
    EXPECT_EQ(target.GetSpecialBuild(), "S");
    EXPECT_EQ(target.GetVersionHigh(), 0x10002u);
    EXPECT_EQ(target.GetObName(), source.GetObName());

    // A plain id of the same type, or an id of another type, receives the identity only.
    CObSeqID plain("Plain", 1, 5006, 0);
    source.CopyID(plain);
    EXPECT_EQ(typeid(plain), typeid(CObSeqID));
    EXPECT_EQ(plain.GetObName(), source.GetObName());
    CVazVersionID otherType(5100, "Other");
    otherType.SetDefaultValues();
    otherType.SetObType(5100);
    source.CopyID(otherType);
    EXPECT_EQ(otherType.GetObType(), 5006);
    EXPECT_EQ(otherType.GetProductName(), "Default");
}

TEST(VersionIDTest, DefaultsResetTextsButNotNumbers)
{
    const auto path = version_fixture::WriteVersionFile("defaults.so", 0x00040005, 6, "ProductName\0P\0SpecialBuild\0S\0"sv,
                                                        0x01C0A5A7, 0x79EBEC80);
    CVazVersionID id(5100, "Named");
    ASSERT_TRUE(id.ReadFileVersion(path.c_str(), nullptr));
    id.SetObToken(3);
    id.SetAttrFlags(4);
    id.SetDefaultValues();
    EXPECT_EQ(id.GetObName(), "Software Version Alpha 0");
    EXPECT_EQ(id.GetObType(), 5006);
    EXPECT_EQ(id.GetObToken(), 5006);
    EXPECT_EQ(id.GetAttrFlags(), 0u);
    EXPECT_EQ(id.GetProductName(), "Default");
    EXPECT_EQ(id.GetSpecialBuild(), "");
    EXPECT_EQ(id.GetFileTime(), CVazVersionID::NoFileTime);
    EXPECT_EQ(id.GetVersionHigh(), 0x40005u);
    EXPECT_EQ(id.GetVersionLow(), 6u);

    id.SetDefaultID("Given");
    EXPECT_EQ(id.GetObName(), "Given");
    id.SetDefaultID(nullptr);
    EXPECT_EQ(id.GetObName(), "Software Version Alpha 0");
}


TEST(VersionIDTest, SettersTakeEveryPartAndCutTextsToTheirFields)
{
    CVazVersionID id;
    id.SetDefaultValues();
    id.SetProductName(std::string(60, 'P'));
    id.SetSpecialBuild("Beta 2");
    id.SetFileTime(platform::Time32(983819229));
    id.SetVersionHigh(0x00020003);
    id.SetVersionLow(7);
    EXPECT_EQ(id.GetProductName(), std::string(49, 'P'));
    EXPECT_EQ(id.GetSpecialBuild(), "Beta 2");
    EXPECT_EQ(id.GetFileTime().GetTime(), 983819229);
    EXPECT_EQ(VersionString(id, FALSE), "2.3.7 Beta 2");
    // The name is the caller's to set.
    EXPECT_EQ(id.GetObName(), "Software Version Alpha 0");
}

} // namespace

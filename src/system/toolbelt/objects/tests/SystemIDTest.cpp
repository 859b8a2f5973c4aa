#include "system/toolbelt/objects/SystemID.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "system/toolbelt/objects/InstrumentID.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

TEST(SystemIDTest, DefaultsAndConstructors)
{
    const CSystemID system;
    EXPECT_EQ(system.GetObToken(), 5002);
    EXPECT_EQ(system.GetObType(), 8000);
    EXPECT_EQ(system.GetObName(), "Default");
    EXPECT_EQ(system.GetUserName(), "Orvane");
    EXPECT_EQ(system.GetCompanyName(), "Orvane Tessaly, Inc.");
    EXPECT_EQ(system.GetSerialNumber(), "None");
    EXPECT_EQ(system.GetVersionID().GetObName(), "Software Version Alpha 0");
    EXPECT_EQ(system.GetVersionID().GetObType(), 5006);
    EXPECT_EQ(system.GetVersionID().GetProductName(), "Default");

    const CSystemID numbered(8123, "Bench 2");
    EXPECT_EQ(numbered.GetObToken(), 8123);
    EXPECT_EQ(numbered.GetObType(), 8000); // SetDefaultID sets the system's type
    EXPECT_EQ(numbered.GetObName(), "Bench 2");
    EXPECT_EQ(CSystemID(8001, nullptr).GetObName(), "Default");
}

TEST(SystemIDTest, TextsAreCutAndDefaultsRestoreThem)
{
    CSystemID system;
    system.SetUserName(std::string(60, 'u'));
    system.SetCompanyName("Company");
    system.SetSerialNumber("SN-1");
    system.GetVersionID().SetObName("Release 9");
    EXPECT_EQ(system.GetUserName(), std::string(49, 'u'));
    system.SetObToken(77);
    system.SetDefaultValues();
    EXPECT_EQ(system.GetUserName(), "Orvane");
    EXPECT_EQ(system.GetCompanyName(), "Orvane Tessaly, Inc.");
    EXPECT_EQ(system.GetSerialNumber(), "None");
    EXPECT_EQ(system.GetVersionID().GetObName(), "Software Version Alpha 0");
    EXPECT_EQ(system.GetObToken(), 77); // the reset is SetDefaultID's, which keeps the token
}

CSystemID System(const char* name, const char* version)
{
    CSystemID system(8000, name);
    system.GetVersionID().SetObName(version);
    return system;
}

TEST(SystemIDTest, EqualityCountsTheVersion)
{
    EXPECT_TRUE(System("A", "V1") == System("A", "V1"));
    EXPECT_FALSE(System("A", "V1") == System("A", "V2"));
    EXPECT_FALSE(System("A", "V1") == System("B", "V1"));
    // An instrument id of the system's type and name is not the system.
    const CInstrumentID instrument(8000, "A");
    const CSystemID system = System("A", "Software Version Alpha 0");
    EXPECT_FALSE(system == instrument);
    EXPECT_TRUE(system != instrument);
}

TEST(SystemIDTest, ComparisonTable)
{
    // Strict base orders decide; otherwise the version order of the same operator.
    struct Case {
        const char* what;
        CSystemID left;
        CSystemID right;
        bool greaterOrEqual, greater, lessOrEqual, less;
    };
    const std::vector<Case> cases = {
        {"same name and version", System("A", "V1"), System("A", "V1"), true, false, true, false},
        {"same name, older version", System("A", "V1"), System("A", "V2"), false, false, true, true},
        {"same name, newer version", System("A", "V2"), System("A", "V1"), true, true, false, false},
        {"greater name, equal versions", System("B", "V1"), System("A", "V1"), true, true, true, false},
        // A smaller name still answers >= when the versions say so.
        {"smaller name, equal versions", System("A", "V1"), System("B", "V1"), true, false, true, true},
        {"smaller name, newer version", System("A", "V2"), System("B", "V1"), true, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left >= c.right, c.greaterOrEqual) << c.what;
        EXPECT_EQ(c.left > c.right, c.greater) << c.what;
        EXPECT_EQ(c.left <= c.right, c.lessOrEqual) << c.what;
        EXPECT_EQ(c.left < c.right, c.less) << c.what;
    }

    // Against an id of another type only the base order counts.
    const CSystemID system = System("A", "V1");
    const CObSeqID project("A", -1, 41001, 0);
    EXPECT_FALSE(system >= project);
    EXPECT_TRUE(system < project);
    EXPECT_TRUE(system <= project);
    EXPECT_FALSE(system > project);
}

TEST(SystemIDTest, ArchivesTheBaseFormOnly)
{
    CSystemID system(8000, "Sys");
    system.SetObToken(5);
    system.SetSerialNumber("SN-9");
    CMemArchive store(platform::Archive::store);
    system.Serialize(store);
    std::vector<BYTE> bytes;
    store.GetData(bytes);
    const std::vector<BYTE> expected = {0x40, 0x1F, 0x00, 0x00, 0x03, 'S',  'y',  's',
                                        0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(bytes, expected);

    CMemArchive load(platform::Archive::load);
    load.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    const auto back = CObSeqID::CreateNewID(load);
    ASSERT_EQ(typeid(*back), typeid(CInstrumentID)); // type 8000 is an instrument to the factory
    EXPECT_EQ(back->GetObName(), "Sys");
    EXPECT_EQ(back->GetObToken(), 5);
    EXPECT_EQ(static_cast<const CInstrumentID&>(*back).GetSerialNumber(), "N/A");
}

TEST(SystemIDTest, ClonesAndCopies)
{
    CSystemID system = System("Sys", "V3");
    system.SetCompanyName("Lab");
    const auto clone = system.CloneID();
    const auto* copy = dynamic_cast<const CSystemID*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(*copy == system);
    EXPECT_EQ(copy->GetCompanyName(), "Lab");

    CSystemID target;
    system.CopyID(target);
    EXPECT_EQ(target.GetCompanyName(), "Lab");
    EXPECT_EQ(target.GetVersionID().GetObName(), "V3");

    CInstrumentID instrument(8000, "Instrument");
    instrument.SetSerialNumber("SN-1");
    system.CopyID(instrument);
    EXPECT_EQ(instrument.GetObName(), "Sys");
    EXPECT_EQ(instrument.GetSerialNumber(), "SN-1");
}

} // namespace

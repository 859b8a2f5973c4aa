#include "system/toolbelt/objects/ObjInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inc/ErrorReport.h"
#include "platform/base/ArchiveException.h"
#include "system/toolbelt/objects/tests/ArchiveBytes.h"

namespace {

using toolbelt_test::Archived;
using toolbelt_test::Put16;
using toolbelt_test::Put32;
using toolbelt_test::PutText;
using toolbelt_test::ReadFrom;

void PutRecord(std::vector<BYTE>& bytes, const std::string& project, const std::string& system, DWORD time,
               WORD revision)
{
    Put32(bytes, 14001);
    PutText(bytes, project);
    PutText(bytes, project);
    PutText(bytes, system);
    Put32(bytes, time);
    Put16(bytes, revision);
}

// Version 13002: edited, note "Re-run", data origin 2, created in "Alpha" on "WS1", edited in
// "Beta" on "WS2".
const std::vector<BYTE> kGolden = {
    0xCA, 0x32, 0x00, 0x00,                     // 13002
    0x01, 0x00, 0x00, 0x00,                     // edited
    0x06, 'R', 'e', '-', 'r', 'u', 'n',         // note
    0x02, 0x00, 0x00, 0x00,                     // data origin
    0xB1, 0x36, 0x00, 0x00,                     // creation record
    0x05, 'A', 'l', 'p', 'h', 'a', 0x05, 'A', 'l', 'p', 'h', 'a', 0x03, 'W', 'S', '1',
    0x10, 0x00, 0x00, 0x40, 0x00, 0x00,
    0xB1, 0x36, 0x00, 0x00,                     // last-edit record
    0x04, 'B', 'e', 't', 'a', 0x04, 'B', 'e', 't', 'a', 0x03, 'W', 'S', '2',
    0x20, 0x00, 0x00, 0x40, 0x00, 0x00,
};

TEST(CObjInfoTest, GoldenBytesComeFromTheSetters)
{
    CObjInfo info;
    const platform::Time32 created(0x40000010);
    const platform::Time32 edited(0x40000020);
    info.SetCreateValues("Alpha", "WS1", &created);
    info.SetEditValues("Beta", "WS2", &edited);
    info.SetNote("Re-run");
    info.SetDataOrigin(2);
    EXPECT_EQ(Archived(info), kGolden);

    CObjInfo back;
    EXPECT_EQ(ReadFrom(back, kGolden), kGolden.size());
    EXPECT_EQ(back.GetEdited(), 1);
    EXPECT_EQ(back.GetNote(), "Re-run");
    EXPECT_EQ(back.GetDataOrigin(), 2);
    EXPECT_EQ(back.GetCreateRecord().GetProjectName(), "Alpha");
    EXPECT_EQ(back.GetEditRecord().GetSystemName(), "WS2");
    EXPECT_EQ(back.GetEditRecord().GetTime(), edited);
    EXPECT_EQ(Archived(back), kGolden);
}

TEST(CObjInfoTest, VersionWithoutDataOriginReadsAsZero)
{
    std::vector<BYTE> bytes;
    Put32(bytes, 13001);
    Put32(bytes, 0);
    PutText(bytes, "old");
    PutRecord(bytes, "P", "S", 100, 1);
    PutRecord(bytes, "P", "S", 200, 2);
    CObjInfo info;
    info.SetDataOrigin(9);
    EXPECT_EQ(ReadFrom(info, bytes), bytes.size());
    EXPECT_EQ(info.GetDataOrigin(), 0);
    EXPECT_EQ(info.GetNote(), "old");
    EXPECT_EQ(info.GetEditRecord().GetRevision(), 2);
}

TEST(CObjInfoTest, UnknownVersionIsReportedAfterFlagAndNote)
{
    std::vector<BYTE> bytes;
    Put32(bytes, 13003);
    Put32(bytes, 1);
    PutText(bytes, "kept");
    CObjInfo info;
    YxErr.Flush();
    try {
        ReadFrom(info, bytes);
        ADD_FAILURE() << "version 13003 was accepted";
    } catch (const YxeException& error) {
        EXPECT_EQ(error.GetErrorMessage(), "Unexpected version in CObjInfo::Serialize ");
    }
    YxErr.Flush();
    EXPECT_EQ(info.GetEdited(), 1);
    EXPECT_EQ(info.GetNote(), "kept");
}

TEST(CObjInfoTest, EveryCutShortArchiveFailsCleanly)
{
    for (std::size_t length = 0; length < kGolden.size(); ++length) {
        const std::vector<BYTE> bytes(kGolden.begin(), kGolden.begin() + static_cast<long>(length));
        CObjInfo info;
        EXPECT_THROW(ReadFrom(info, bytes), platform::ArchiveException) << length;
    }
}

TEST(CObjInfoTest, CreateAndEditValues)
{
    CObjInfo info;
    EXPECT_EQ(info.GetNote(), " ");
    const platform::Time32 created(1000);
    info.SetCreateValues("Proj", "Station", &created);
    EXPECT_EQ(info.GetEdited(), 0);
    EXPECT_EQ(info.GetEditRecord().GetProjectName(), "Proj");
    EXPECT_EQ(info.GetEditRecord().GetTime(), created);

    // Without a system the creation record's is taken; without a time it is now.
    const platform::Time32 before = platform::Time32::GetCurrentTime();
    info.SetEditValues("Other", nullptr, nullptr);
    EXPECT_EQ(info.GetEdited(), 1);
    EXPECT_EQ(info.GetEditRecord().GetSystemName(), "Station");
    EXPECT_EQ(info.GetEditRecord().GetProjectNameCopy(), "Other");
    EXPECT_GE(info.GetEditRecord().GetTime(), before);
    EXPECT_EQ(info.GetCreateRecord().GetProjectName(), "Proj");

    info.SetCreateValues("New", "WS", &created);
    EXPECT_EQ(info.GetEdited(), 0);
    EXPECT_EQ(info.GetEditRecord().GetProjectName(), "New");

    info.SetNote("n");
    info.SetDataOrigin(5);
    CObjInfo copy(info);
    EXPECT_EQ(copy.GetNote(), "n");
    EXPECT_EQ(copy.GetDataOrigin(), 5);
    info.SetDefaultValues(platform::Time32(7));
    EXPECT_EQ(info.GetNote(), " ");
    EXPECT_EQ(info.GetDataOrigin(), 0);
    EXPECT_EQ(info.GetCreateRecord().GetTime(), platform::Time32(7));
    EXPECT_EQ(info.GetCreateRecord().GetProjectName(), "");
}

} // namespace

#include "system/toolbelt/objects/RevisionRecord.h"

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

// Version 14001, "Proj", "Copy", "Sys", 2020-09-13 12:26:40 UTC, revision 0x0102.
const std::vector<BYTE> kGolden = {
    0xB1, 0x36, 0x00, 0x00,                   // 14001
    0x04, 'P', 'r', 'o', 'j',                 // project name
    0x04, 'C', 'o', 'p', 'y',                 // project name copy
    0x03, 'S', 'y', 's',                      // system name
    0x00, 0x10, 0x5E, 0x5F,                   // time 1600000000
    0x02, 0x01,                               // revision
};

TEST(CRevisionRecordTest, GoldenBytesReadAndWriteBack)
{
    CRevisionRecord record;
    EXPECT_EQ(ReadFrom(record, kGolden), kGolden.size());
    EXPECT_EQ(record.GetProjectName(), "Proj");
    EXPECT_EQ(record.GetProjectNameCopy(), "Copy");
    EXPECT_EQ(record.GetSystemName(), "Sys");
    EXPECT_EQ(record.GetTime().GetTime(), 1600000000);
    EXPECT_EQ(record.GetRevision(), 0x0102);
    EXPECT_EQ(Archived(record), kGolden);
}

TEST(CRevisionRecordTest, WritesWhatSetNamesGave)
{
    CRevisionRecord record;
    record.SetDefaultValues(platform::Time32(0x01020304));
    record.SetNames("P", "S");
    std::vector<BYTE> expected;
    Put32(expected, 14001);
    PutText(expected, "P");
    PutText(expected, "P");
    PutText(expected, "S");
    Put32(expected, 0x01020304);
    Put16(expected, 0);
    EXPECT_EQ(Archived(record), expected);
}

TEST(CRevisionRecordTest, RevisionNumberTravelsAsSixteenBits)
{
    for (WORD revision : {WORD{0}, WORD{32767}, WORD{40000}, WORD{65535}}) {
        std::vector<BYTE> bytes(kGolden.begin(), kGolden.end() - 2);
        Put16(bytes, revision);
        CRevisionRecord record;
        ReadFrom(record, bytes);
        EXPECT_EQ(record.GetRevision(), static_cast<LONG>(revision));
        EXPECT_EQ(Archived(record), bytes);
    }
}

TEST(CRevisionRecordTest, SetNamesCutsAndKeepsTheSystemForNull)
{
    CRevisionRecord record;
    EXPECT_EQ(record.GetRevision(), 0);
    record.SetNames("Project", "Station 1");
    record.SetNames("Other", nullptr);
    EXPECT_EQ(record.GetProjectName(), "Other");
    EXPECT_EQ(record.GetProjectNameCopy(), "Other");
    EXPECT_EQ(record.GetSystemName(), "Station 1");
    const std::string longName(200, 'x');
    record.SetNames(longName.c_str(), longName.c_str());
    EXPECT_EQ(record.GetProjectName(), std::string(126, 'x'));
    EXPECT_EQ(record.GetProjectNameCopy(), std::string(126, 'x'));
    EXPECT_EQ(record.GetSystemName(), std::string(126, 'x'));
    record.SetDefaultValues();
    EXPECT_EQ(record.GetProjectName(), "");
    EXPECT_EQ(record.GetSystemName(), "");
}

TEST(CRevisionRecordTest, EveryCutShortArchiveFailsCleanly)
{
    for (std::size_t length = 0; length < kGolden.size(); ++length) {
        const std::vector<BYTE> bytes(kGolden.begin(), kGolden.begin() + static_cast<long>(length));
        CRevisionRecord record;
        try {
            ReadFrom(record, bytes);
            ADD_FAILURE() << "read from " << length << " bytes";
        } catch (const platform::ArchiveException& error) {
            EXPECT_EQ(error.GetCause(), platform::ArchiveException::endOfFile) << length;
        }
    }
}

TEST(CRevisionRecordTest, BadVersionsAndLongNamesAreReported)
{
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        const char* message;
    };
    std::vector<BYTE> wrongVersion = kGolden;
    wrongVersion[0] = 0xB2;
    std::vector<BYTE> longName;
    Put32(longName, 14001);
    longName.push_back(128);
    longName.insert(longName.end(), 128, 'n');
    std::vector<BYTE> longSystem;
    Put32(longSystem, 14001);
    PutText(longSystem, "P");
    PutText(longSystem, "P");
    longSystem.push_back(200);
    longSystem.insert(longSystem.end(), 200, 's');
    Put32(longSystem, 0);
    Put16(longSystem, 0);
    const std::vector<Case> cases = {
        {"version", wrongVersion, "Unexpected version in CRevisionRecord::Serialize "},
        {"project of 128", longName, "Bad string length in CSAR_extract(CArchive &)"},
        {"system of 200", longSystem, "Bad string length in CSAR_extract(CArchive &)"},
    };
    for (const Case& test : cases) {
        YxErr.Flush();
        CRevisionRecord record;
        try {
            ReadFrom(record, test.bytes);
            ADD_FAILURE() << test.name;
        } catch (const YxeException& error) {
            EXPECT_EQ(error.GetErrorMessage(), test.message) << test.name;
        }
        YxErr.Flush();
    }
}

TEST(CRevisionRecordTest, NameOf127CharactersFits)
{
    std::vector<BYTE> bytes;
    Put32(bytes, 14001);
    PutText(bytes, std::string(127, 'a'));
    PutText(bytes, "");
    PutText(bytes, "");
    Put32(bytes, 5);
    Put16(bytes, 1);
    CRevisionRecord record;
    ReadFrom(record, bytes);
    EXPECT_EQ(record.GetProjectName(), std::string(127, 'a'));
    EXPECT_EQ(Archived(record), bytes);
}

TEST(CRevisionRecordTest, LyingStringLengthsStopAtTheEnd)
{
    std::vector<BYTE> bytes16;
    Put32(bytes16, 14001);
    bytes16.push_back(0xFF); // a 16-bit length follows
    Put16(bytes16, 0x1000);
    bytes16.insert(bytes16.end(), 20, 'x');
    std::vector<BYTE> bytes32;
    Put32(bytes32, 14001);
    bytes32.push_back(0xFF); // a 32-bit length follows
    Put16(bytes32, 0xFFFF);
    Put32(bytes32, 0xFFFFFFF0);
    bytes32.push_back('x');
    for (const auto& bytes : {bytes16, bytes32}) {
        CRevisionRecord record;
        try {
            ReadFrom(record, bytes);
            ADD_FAILURE() << "a text longer than the data was read";
        } catch (const platform::ArchiveException& error) {
            EXPECT_EQ(error.GetCause(), platform::ArchiveException::endOfFile);
        }
    }
}

TEST(CRevisionRecordTest, TimeBeyondThirtyTwoBitsIsRefusedBeforeWriting)
{
    CRevisionRecord record;
    record.SetTime(platform::Time32(std::int64_t{1} << 33));
    YxErr.Flush();
    CMemArchive archive(platform::Archive::store);
    EXPECT_THROW(record.Serialize(archive), YxeException);
    EXPECT_EQ(archive.GetDataSize(), 0u);
    YxErr.Flush();
}

} // namespace

#include "system/toolbelt/objects/ObjHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inc/ErrorReport.h"
#include "platform/base/ArchiveException.h"
#include "system/toolbelt/objects/tests/ArchiveBytes.h"

namespace {

using toolbelt_test::Archived;
using toolbelt_test::Put32;
using toolbelt_test::ReadFrom;

// Header word 0x01020304; object information not edited, note " ", data origin 0; both records
// in project "P" on system "S" at 0x50000000 seconds, revision 0.
const std::vector<BYTE> kGolden = {
    0xE1, 0x2E, 0x00, 0x00,             // 12001
    0x04, 0x03, 0x02, 0x01,             // header word
    0xCA, 0x32, 0x00, 0x00,             // 13002
    0x00, 0x00, 0x00, 0x00,             // edited
    0x01, ' ',                          // note
    0x00, 0x00, 0x00, 0x00,             // data origin
    0xB1, 0x36, 0x00, 0x00, 0x01, 'P', 0x01, 'P', 0x01, 'S', 0x00, 0x00, 0x00, 0x50, 0x00, 0x00,
    0xB1, 0x36, 0x00, 0x00, 0x01, 'P', 0x01, 'P', 0x01, 'S', 0x00, 0x00, 0x00, 0x50, 0x00, 0x00,
};

TEST(CObjHeaderTest, GoldenBytes)
{
    CObjHeader header;
    const platform::Time32 time(0x50000000);
    header.SetCreateValues("P", "S", &time);
    header.SetHeaderWord(0x01020304);
    // Not archived here: they travel in their own columns.
    header.SetBarcode("PLATE-7");
    header.SetSubjectID("Subject");
    header.SetAttrFlags(0x8);
    EXPECT_EQ(Archived(header), kGolden);
}

TEST(CObjHeaderTest, RoundTripRestoresTheArchivedFieldsOnly)
{
    CObjHeader header;
    const platform::Time32 created(0x41000000);
    const platform::Time32 edited(0x42000000);
    header.SetCreateValues("Project A", "Station 1", &created);
    header.SetEditValues("Project B", "Station 2", &edited);
    header.GetObjInfoPtr()->SetNote("Line 1\r\nLine 2");
    header.GetObjInfoPtr()->SetDataOrigin(3);
    header.SetHeaderWord(-7);
    header.SetBarcode("B");
    header.SetSubjectID("S");
    header.SetAttrFlags(0x8);
    const std::vector<BYTE> bytes = Archived(header);

    CObjHeader back;
    back.SetBarcode("old");
    back.SetAttrFlags(0xFF);
    EXPECT_EQ(ReadFrom(back, bytes), bytes.size());
    EXPECT_EQ(back.GetHeaderWord(), -7);
    const CObjInfo* info = back.GetObjInfoPtr();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetEdited(), 1);
    EXPECT_EQ(info->GetNote(), "Line 1\r\nLine 2");
    EXPECT_EQ(info->GetDataOrigin(), 3);
    EXPECT_EQ(info->GetCreateRecord().GetProjectName(), "Project A");
    EXPECT_EQ(info->GetCreateRecord().GetTime(), created);
    EXPECT_EQ(info->GetEditRecord().GetSystemName(), "Station 2");
    EXPECT_EQ(info->GetEditRecord().GetTime(), edited);
    EXPECT_EQ(back.GetBarcode(), "");
    EXPECT_EQ(back.GetSubjectID(), "");
    EXPECT_EQ(back.GetAttrFlags(), 0u);
    EXPECT_EQ(Archived(back), bytes);
}

TEST(CObjHeaderTest, EveryCutShortArchiveFailsCleanly)
{
    for (std::size_t length = 0; length < kGolden.size(); ++length) {
        const std::vector<BYTE> bytes(kGolden.begin(), kGolden.begin() + static_cast<long>(length));
        CObjHeader header;
        try {
            ReadFrom(header, bytes);
            ADD_FAILURE() << "read from " << length << " bytes";
        } catch (const platform::ArchiveException& error) {
            EXPECT_EQ(error.GetCause(), platform::ArchiveException::endOfFile) << length;
        }
    }
}

TEST(CObjHeaderTest, WrongVersionsAreReportedAndKeepWhatWasRead)
{
    struct Case {
        std::size_t offset; // of the version to spoil
        const char* message;
        LONG headerWord; // what the header holds afterwards
    };
    const Case cases[] = {
        {0, "Unexpected version in CObjHeader::Serialize ", 0},
        {8, "Unexpected version in CObjInfo::Serialize ", 0x01020304},
        {22, "Unexpected version in CRevisionRecord::Serialize ", 0x01020304},
        {38, "Unexpected version in CRevisionRecord::Serialize ", 0x01020304},
    };
    for (const Case& test : cases) {
        std::vector<BYTE> bytes = kGolden;
        bytes[test.offset] ^= 0x40;
        CObjHeader header;
        header.SetHeaderWord(99);
        YxErr.Flush();
        try {
            ReadFrom(header, bytes);
            ADD_FAILURE() << test.offset;
        } catch (const YxeException& error) {
            EXPECT_EQ(error.GetErrorMessage(), test.message) << test.offset;
        }
        YxErr.Flush();
        EXPECT_EQ(header.GetHeaderWord(), test.headerWord) << test.offset;
    }
}

TEST(CObjHeaderTest, BarcodeAndSubjectAreCutTo128)
{
    CObjHeader header;
    const std::string longText(200, 'b');
    header.SetBarcode(longText.c_str());
    header.SetSubjectID(longText.c_str());
    EXPECT_EQ(header.GetBarcode(), std::string(128, 'b'));
    EXPECT_EQ(header.GetSubjectID(), std::string(128, 'b'));
    header.SetBarcode(nullptr);
    EXPECT_EQ(header.GetBarcode(), "");
}

TEST(CObjHeaderTest, ResetsAndCopies)
{
    CObjHeader header;
    const platform::Time32 time(5000);
    header.SetCreateValues("First", "WS", &time);
    header.SetEditValues("Second", nullptr, &time);
    header.SetBarcode("bc");
    header.SetAttrFlags(0x8);
    header.SetHeaderWord(4);
    std::string created;
    std::string edited;
    header.GetProjects(created, edited);
    EXPECT_EQ(created, "First");
    EXPECT_EQ(edited, "Second");

    CObjHeader copy(header);
    EXPECT_EQ(copy.GetHeaderWord(), 4);
    EXPECT_EQ(copy.GetBarcode(), "bc");
    EXPECT_EQ(copy.GetAttrFlags(), 0u); // not copied
    EXPECT_NE(copy.GetObjInfoPtr(), header.GetObjInfoPtr());
    EXPECT_EQ(copy.GetObjInfoPtr()->GetEditRecord().GetSystemName(), "WS");

    // With a time: flags, barcode and subject stay.
    header.SetDefaultValues(platform::Time32(6000));
    EXPECT_EQ(header.GetHeaderWord(), 0);
    EXPECT_EQ(header.GetBarcode(), "bc");
    EXPECT_EQ(header.GetAttrFlags(), 0x8u);
    EXPECT_EQ(header.GetObjInfoPtr()->GetCreateRecord().GetTime(), platform::Time32(6000));

    // SetCreateValues resets the whole header first.
    header.SetCreateValues("Third", "WS", &time);
    EXPECT_EQ(header.GetBarcode(), "");
    EXPECT_EQ(header.GetAttrFlags(), 0u);

    CObjInfo info;
    header.GetObjInfo(info);
    EXPECT_EQ(info.GetCreateRecord().GetProjectName(), "Third");
    info.SetNote("changed");
    header.SetObjInfo(info);
    EXPECT_EQ(header.GetObjInfoPtr()->GetNote(), "changed");
}

} // namespace

#include "system/toolbelt/objects/VersionRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/toolbelt/objects/tests/VersionFixture.h"

using namespace std::string_view_literals;
using namespace version_fixture;

// The test program's own record, placed by the compiler as any program of the suite places it.
VAZ_EMBED_VERSION_RECORD(9, 1, 77, "ProductName\0VAZ Test Program\0SpecialBuild\0T1\0");

namespace {

TEST(VersionRecordTest, RecordEmbeddedByTheBuildIsFoundInTheProgramFile)
{
    const auto record = ReadVersionRecord("/proc/self/exe");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->productVersionMS, 0x90001u);
    EXPECT_EQ(record->productVersionLS, 77u);
    ASSERT_NE(record->FindText("ProductName"), nullptr);
    EXPECT_EQ(*record->FindText("ProductName"), "VAZ Test Program");
    ASSERT_NE(record->FindText("SpecialBuild"), nullptr);
    EXPECT_EQ(*record->FindText("SpecialBuild"), "T1");
    EXPECT_EQ(record->FindText("LegalCopyright"), nullptr);
}

TEST(VersionRecordTest, ReadsNumbersDateAndTexts)
{
    const auto path = WriteVersionFile("record.so", 0x00090000, 0x19, "ProductName\0P\0Empty\0\0Key\0Value\0"sv,
                                       0x01C0A5A7, 0x79EBEC80);
    const auto record = ReadVersionRecord(path);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->productVersionMS, 0x90000u);
    EXPECT_EQ(record->productVersionLS, 25u);
    EXPECT_EQ(record->fileDateMS, 0x01C0A5A7u);
    EXPECT_EQ(record->fileDateLS, 0x79EBEC80u);
    const std::vector<std::pair<std::string, std::string>> texts = {{"ProductName", "P"}, {"Empty", ""}, {"Key", "Value"}};
    EXPECT_EQ(record->texts, texts);
    EXPECT_EQ(record->FindText("productname"), nullptr); // keys are exact
}

TEST(VersionRecordTest, OtherNotesAreSkipped)
{
    Bytes notes = Note(std::string_view("GNU\0", 4), 3, Bytes(20, 0xAB));
    const Bytes ours = Note(std::string_view("VAZ\0", 4), 1, Description(1, 2, "ProductName\0X\0"sv));
    notes.insert(notes.end(), ours.begin(), ours.end());
    const auto record = ReadVersionRecord(WriteFile("two-notes.so", Elf(notes)));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->productVersionLS, 2u);
}

TEST(VersionRecordTest, FilesWithoutAWellFormedRecordGiveNothing)
{
    const Bytes good = Elf(Note(std::string_view("VAZ\0", 4), 1, Description(1, 2, "ProductName\0X\0"sv)));
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"not ELF", Bytes(200, 'x')});
    cases.push_back({"empty", {}});
    Bytes elf32 = good;
    elf32[4] = 1;
    cases.push_back({"32-bit", elf32});
    Bytes bigEndian = good;
    bigEndian[5] = 2;
    cases.push_back({"big-endian", bigEndian});
    Bytes tableFar = good;
    tableFar[0x28 + 7] = 0x7F;
    cases.push_back({"section table beyond the file", tableFar});
    Bytes tooMany = good;
    tooMany[0x3C] = 0xFF;
    tooMany[0x3D] = 0xFF;
    cases.push_back({"more sections than the file holds", tooMany});
    Bytes sectionFar = good;
    sectionFar[sectionFar.size() - 64 + 0x18 + 6] = 0x10;
    cases.push_back({"note section beyond the file", sectionFar});
    Bytes nameLies = good;
    nameLies[64] = 0xF0;
    cases.push_back({"note name longer than its section", nameLies});
    Bytes descriptionLies = good;
    descriptionLies[64 + 4] = 0xF0;
    cases.push_back({"note payload longer than its section", descriptionLies});
    cases.push_back({"wrong owner", Elf(Note(std::string_view("VAY\0", 4), 1, Description(1, 2, "ProductName\0X\0"sv)))});
    cases.push_back({"wrong type", Elf(Note(std::string_view("VAZ\0", 4), 2, Description(1, 2, "ProductName\0X\0"sv)))});
    Bytes badFormat = Description(1, 2, "ProductName\0X\0"sv);
    badFormat[0] = 2;
    cases.push_back({"unknown record format", Elf(Note(std::string_view("VAZ\0", 4), 1, badFormat))});
    cases.push_back({"payload too short", Elf(Note(std::string_view("VAZ\0", 4), 1, Bytes(12, 0)))});
    cases.push_back({"value without terminator",
                     Elf(Note(std::string_view("VAZ\0", 4), 1, Description(1, 2, "ProductName\0XYZ"sv)))});
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadVersionRecord(WriteFile("bad.so", c.bytes)).has_value()) << c.what;
    }
    EXPECT_FALSE(ReadVersionRecord(std::filesystem::path(std::getenv("VAZ_HOME")) / "missing.so").has_value());
    EXPECT_FALSE(ReadVersionRecord(std::getenv("VAZ_HOME")).has_value()); // a folder
}

TEST(VersionRecordTest, EveryTruncationOfAFileGivesNothing)
{
    const Bytes good = Elf(Note(std::string_view("VAZ\0", 4), 1, Description(1, 2, "ProductName\0X\0"sv)));
    ASSERT_TRUE(ReadVersionRecord(WriteFile("whole.so", good)).has_value());
    for (std::size_t size = 0; size < good.size(); ++size) {
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(ReadVersionRecord(WriteFile("cut.so", cut)).has_value()) << size;
    }
}

} // namespace

#include "system/toolbelt/objects/ObSeqID.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inc/Persistence.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/OleDate.h"
#include "platform/com/ComObject.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

CObSeqID MakeId(const char* name, LONG type, DWORD flags = 0)
{
    return CObSeqID(name, -1, type, flags);
}

// --- comparisons ---

TEST(CObSeqIDTest, EqualityIgnoresTokenAndFlagBitsAboveBit23)
{
    const CObSeqID base("Run", 1, 3001, 0x5, "BC", "SUB");
    struct Case {
        const char* what;
        CObSeqID other;
        bool equal;
    };
    CObSeqID otherDatabase(base);
    otherDatabase.SetDatabaseName("Other");
    CObSeqID otherDatabaseId(base);
    otherDatabaseId.SetDatabaseID(4);
    const std::vector<Case> cases = {
        {"token", CObSeqID("Run", 99, 3001, 0x5, "BC", "SUB"), true},
        {"flag bit 24 and up", CObSeqID("Run", 1, 3001, 0x7000005, "BC", "SUB"), true},
        {"low flags", CObSeqID("Run", 1, 3001, 0x4, "BC", "SUB"), false},
        {"type", CObSeqID("Run", 1, 1002, 0x5, "BC", "SUB"), false},
        {"name case", CObSeqID("run", 1, 3001, 0x5, "BC", "SUB"), false},
        {"barcode", CObSeqID("Run", 1, 3001, 0x5, "BD", "SUB"), false},
        {"subject", CObSeqID("Run", 1, 3001, 0x5, "BC", "SUb"), false},
        {"database name", otherDatabase, false},
        {"database ID", otherDatabaseId, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base == c.other, c.equal) << c.what;
        EXPECT_EQ(base != c.other, !c.equal) << c.what;
    }
}

TEST(CObSeqIDTest, IdsDifferingOnlyInHighFlagBitsAreUnordered)
{
    const CObSeqID a = MakeId("Run", 3001, 0x0000001);
    const CObSeqID b = MakeId("Run", 3001, 0x1000001);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(a <= b && a >= b);
}

TEST(CObSeqIDTest, OrdersByFlagsThenTypeThenName)
{
    struct Case {
        CObSeqID smaller;
        CObSeqID larger;
    };
    const std::vector<Case> cases = {
        {MakeId("Zulu", 41001, 0), MakeId("Alpha", 1002, 1)}, // flags first, whatever type and name
        {MakeId("Zulu", 1002), MakeId("Alpha", 3001)},       // then the type
        {MakeId("Alpha", 3001), MakeId("Beta", 3001)},       // then the name
        {MakeId("alpha", 3001), MakeId("Beta", 3001)},       // in collation order, not bytes
        {MakeId("a", 3001), MakeId("A", 3001)},              // case counts
    };
    for (const Case& c : cases) {
        const std::string label = c.smaller.GetObName() + " / " + c.larger.GetObName();
        EXPECT_TRUE(c.smaller < c.larger) << label;
        EXPECT_TRUE(c.smaller <= c.larger) << label;
        EXPECT_FALSE(c.smaller > c.larger) << label;
        EXPECT_FALSE(c.smaller >= c.larger) << label;
        EXPECT_TRUE(c.larger > c.smaller) << label;
    }
}

TEST(CObSeqIDTest, CompareDatabaseIgnoresCaseOfTheName)
{
    CObSeqID a("A", 3);
    CObSeqID b("B", 3);
    a.SetDatabaseName("VazData");
    b.SetDatabaseName("VAZDATA");
    EXPECT_TRUE(a.CompareDatabase(b));
    b.SetDatabaseID(4);
    EXPECT_FALSE(a.CompareDatabase(b));
}

// --- constructors and setters ---

TEST(CObSeqIDTest, ConstructorsStartFromTheDefaults)
{
    const CObSeqID plain;
    EXPECT_EQ(plain.GetObToken(), -1);
    EXPECT_EQ(plain.GetObType(), -1);
    EXPECT_EQ(plain.GetObName(), "");
    EXPECT_EQ(plain.GetTimeStamp(), platform::Time32(1972, 1, 1, 0, 0, 0));
    EXPECT_EQ(CObSeqID(static_cast<const char*>(nullptr)).GetObName(), "Default");
    EXPECT_EQ(CObSeqID(nullptr, 5, 3001, 0).GetObName(), "");
    const CObSeqID coded("BC", "SUB");
    EXPECT_EQ(coded.GetObName(), "");
    EXPECT_EQ(coded.GetObBarCode(), "BC");
    EXPECT_EQ(coded.GetObSubjectID(), "SUB");
    EXPECT_EQ(CObSeqID("N", 7).GetDatabaseID(), 7);
}

TEST(CObSeqIDTest, SettersCutAt127Bytes)
{
    CObSeqID id;
    const std::string longText(200, 'x');
    id.SetObName(longText.c_str());
    id.SetObBarCode(longText.c_str());
    id.SetObSubjectID(longText.c_str());
    EXPECT_EQ(id.GetObName().size(), 127u);
    EXPECT_EQ(id.GetObBarCode().size(), 127u);
    EXPECT_EQ(id.GetObSubjectID().size(), 127u);
    id.SetObName(static_cast<const char*>(nullptr));
    EXPECT_EQ(id.GetObName(), "");
}

TEST(CObSeqIDTest, SetDefaultValuesKeepsTypeAndDatabaseName)
{
    CObSeqID id("Run", 5, 3001, 3, "BC", "SUB");
    id.SetDatabaseName("Db");
    id.SetDatabaseID(2);
    id.SetDefaultValues();
    EXPECT_EQ(id.GetObToken(), -1);
    EXPECT_EQ(id.GetObName(), "");
    EXPECT_EQ(id.GetObBarCode(), "");
    EXPECT_EQ(id.GetObSubjectID(), "");
    EXPECT_EQ(id.GetDatabaseID(), 0);
    EXPECT_EQ(id.GetAttrFlags(), 0u);
    EXPECT_EQ(id.GetObType(), 3001);
    EXPECT_EQ(id.GetDatabaseName(), "Db");
}

// --- token text ---

TEST(CObSeqIDTest, TokenTextIsTypeBlankName)
{
    std::string text;
    MakeId("Run 7", 3001).GetToken(text);
    EXPECT_EQ(text, "3001 Run 7");
}

TEST(CObSeqIDTest, FromTokenTakesTheNameOfItsOwnTypeOnly)
{
    struct Case {
        const char* token;
        BOOL result;
        const char* name; // afterwards
    };
    const std::vector<Case> cases = {
        {"3001 Run 7", TRUE, "Run 7"},
        {"3001", TRUE, ""},
        {"3001x", TRUE, ""},
        {"3001  two blanks", TRUE, " two blanks"},
        {"1002 X", FALSE, "Old"},
        {"abc", FALSE, "Old"},
        {"", FALSE, "Old"},
        {"99999999999999999999 X", FALSE, "Old"},
    };
    for (const Case& c : cases) {
        CObSeqID id = MakeId("Old", 3001);
        EXPECT_EQ(id.FromToken(c.token), c.result) << c.token;
        EXPECT_EQ(id.GetObName(), c.name) << c.token;
    }
}

// --- name extensions ---

TEST(CObSeqIDTest, ParseNameFindsCellAndUniqueExtensions)
{
    struct Case {
        const char* name;
        BOOL found;
        int cell;
        int unique;
    };
    const std::vector<Case> cases = {
        {"Sample.A1_0103051412", TRUE, 6, 9},
        {"Sample.B12", FALSE, 6, -1},
        {"abc", FALSE, -1, -1},
        {"AB_030514F6", TRUE, -1, 2},        // without the year
        {"X_0305141Q", FALSE, -1, -1},       // 10 characters: too short to scan for a unique one
        {"Run_01030514F6", TRUE, -1, 3},
        {"Run_01030524F6", FALSE, -1, -1},   // hour 24
        {"Run_01033214F6", FALSE, -1, -1},   // day 32
        {"Run_01130514F6", FALSE, -1, -1},   // month 13
        {"Run_01000514F6", FALSE, -1, -1},   // month 0
        {"Run-01030514F6", FALSE, -1, -1},   // no underscore
        {"Run_01030514F-", FALSE, -1, -1},   // code character not a letter or digit
        {"Plate.H12_01030514F6", TRUE, 5, 9},
        {"Plate.H12_030514F6", TRUE, 5, 9},
        {"Plate.A1", FALSE, 5, -1},
        {".A1x", FALSE, -1, -1},
        {"Plate.1A", FALSE, -1, -1},
    };
    for (const Case& c : cases) {
        int cell = 99;
        int unique = 99;
        EXPECT_EQ(CObSeqID::ParseName(c.name, cell, unique), c.found) << c.name;
        EXPECT_EQ(cell, c.cell) << c.name;
        EXPECT_EQ(unique, c.unique) << c.name;
    }
}

TEST(CObSeqIDTest, UniqueExtensionEncodesDateHourAndTimeWithinTheHour)
{
    struct Case {
        int year, month, day, hour, minute, second;
        const char* extension;
    };
    const std::vector<Case> cases = {
        {2001, 3, 5, 14, 25, 30, "_01030514F6"}, // v = 546
        {2001, 3, 5, 0, 0, 0, "_0103050000"},
        {1999, 12, 31, 23, 59, 59, "_99123123ZP"}, // v = 1285 = 35 * 36 + 25
        {2024, 1, 2, 3, 0, 2, "_2401020300"},     // 20/28 rounds down
        {2024, 1, 2, 3, 0, 3, "_2401020301"},
    };
    for (const Case& c : cases) {
        const auto time = platform::OleDate::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(CObSeqID::MakeUniqueExtension(time), c.extension);
    }
}

TEST(CObSeqIDTest, CreatedUniqueExtensionIsRecognisedAsOne)
{
    CObSeqID id = MakeId("Run", 3001);
    id.CreateAndAddExtension();
    int cell = -1;
    int unique = -1;
    EXPECT_TRUE(CObSeqID::ParseName(id.GetObName(), cell, unique)) << id.GetObName();
    EXPECT_EQ(unique, 3);
    EXPECT_EQ(id.GetObName().size(), 14u);
    // A second call adds nothing.
    const std::string first = id.GetObName();
    id.CreateAndAddExtension();
    EXPECT_EQ(id.GetObName(), first);
}

TEST(CObSeqIDTest, ExtensionPresenceAndRemoval)
{
    struct Case {
        const char* name;
        BOOL uniquePresent;
        const char* withoutUnique;
        const char* withoutOld;
        const char* withOld; // AddOldExtension
    };
    const std::vector<Case> cases = {
        {"Run::old", TRUE, "Run", "Run", "Run::old"},
        {"::old", FALSE, "::old", "::old", "::old::old"},
        {"Run_01030514F6", TRUE, "Run", "Run_01030514F6", "Run_01030514F6"},
        {"X_01030514F6", TRUE, "X", "X_01030514F6", "X_01030514F6"},
        // The scan ends when it reaches the first character: an extension alone is none.
        {"_01030514F6", FALSE, "_01030514F6", "_01030514F6", "_01030514F6::old"},
        {"Run", FALSE, "Run", "Run", "Run::old"},
        {"Run::old.A1", FALSE, "Run::old.A1", "Run::old.A1", "Run::old.A1::old"},
    };
    for (const Case& c : cases) {
        CObSeqID id = MakeId(c.name, 3001);
        EXPECT_EQ(id.IsUniqueExtensionPresent(), c.uniquePresent) << c.name;
        id.RemoveUniqueExtension();
        EXPECT_EQ(id.GetObName(), c.withoutUnique) << c.name;
        id = MakeId(c.name, 3001);
        id.RemoveOldExtension();
        EXPECT_EQ(id.GetObName(), c.withoutOld) << c.name;
        id = MakeId(c.name, 3001);
        id.AddOldExtension();
        EXPECT_EQ(id.GetObName(), c.withOld) << c.name;
    }
}

TEST(CObSeqIDTest, AddExtensionKeepsTheNameWithin127Bytes)
{
    const std::string base120(120, 'b');
    CObSeqID id = MakeId(base120.c_str(), 3001);
    id.AddExtension("_01030514F6");
    EXPECT_EQ(id.GetObName(), std::string(116, 'b') + "_01030514F6");

    // An existing unique extension survives: the base name is cut in front of it.
    const std::string withUnique = std::string(116, 'b') + "_01030514F6";
    id = MakeId(withUnique.c_str(), 3001);
    id.AddExtension("::old");
    EXPECT_EQ(id.GetObName(), std::string(111, 'b') + "_01030514F6::old");

    // An extension longer than the name leaves only (the start of) the extension.
    id = MakeId("abc", 3001);
    const std::string longExtension(130, 'e');
    id.AddExtension(longExtension.c_str());
    EXPECT_EQ(id.GetObName(), std::string(127, 'e'));

    // Null or an empty name: nothing happens.
    id = MakeId("", 3001);
    id.AddExtension("::old");
    EXPECT_EQ(id.GetObName(), "");
    id = MakeId("Run", 3001);
    id.AddExtension(nullptr);
    EXPECT_EQ(id.GetObName(), "Run");
}

TEST(CObSeqIDTest, CellLocationRemoval)
{
    struct Case {
        const char* name;
        BOOL present;
        const char* memberForm; // cuts only above position 0
        const char* staticForm; // cuts at any position
    };
    const std::vector<Case> cases = {
        {"Sample.A1", TRUE, "Sample", "Sample"},
        {"Sample.H12_0103051412", TRUE, "Sample", "Sample"},
        {"Sample", FALSE, "Sample", "Sample"},
        {".B12", TRUE, ".B12", ""},
    };
    for (const Case& c : cases) {
        CObSeqID id = MakeId(c.name, 10000);
        EXPECT_EQ(id.IsCellLocationExtensionPresent(), c.present) << c.name;
        EXPECT_EQ(CObSeqID::IsCellLocationExtensionPresent(c.name), c.present) << c.name;
        id.RemoveCellLocationExtension();
        EXPECT_EQ(id.GetObName(), c.memberForm) << c.name;
        std::string text = c.name;
        CObSeqID::RemoveCellLocationExtension(text);
        EXPECT_EQ(text, c.staticForm) << c.name;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s", c.name);
        CObSeqID::RemoveCellLocationExtension(buffer);
        EXPECT_STREQ(buffer, c.staticForm) << c.name;
    }
}

TEST(CObSeqIDTest, ReducedIdStringFitsTheBuffer)
{
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    struct Case {
        std::string name;
        int maximum;
        std::string reduced;
    };
    const std::vector<Case> cases = {
        {"ABCDEFGHIJKLMNOP", 10, "ABCDEF..."},
        {forty, 30, forty.substr(0, 16) + "..." + forty.substr(30)},
        {"Short", 6, "Short"},
        {"Short", 5, "S..."},
        {"Short", 0, ""},
        {"", 30, ""},
        // The unique extension is kept whole.
        {"AVeryLongSampleNameForTheList_01030514F6", 30, "AVeryLongSample..._01030514F6"},
        // A cell location in front of it is kept too.
        {"AVeryLongSampleNameForTheList.B12_01030514F6", 30, "AVeryLongSa....B12_01030514F6"},
        // A cell location alone does not count: the last ten characters are kept.
        {"AVeryLongSampleNameForTheListAt.B12", 30, "AVeryLongSampleN...ListAt.B12"},
    };
    for (const Case& c : cases) {
        std::string text = "junk";
        CObSeqID::GetReducedIDString(text, c.maximum, c.name.c_str());
        EXPECT_EQ(text, c.reduced) << c.name << " " << c.maximum;
        if (c.maximum > 0 && static_cast<int>(c.name.size()) >= c.maximum) {
            EXPECT_EQ(static_cast<int>(text.size()), c.maximum - 1) << c.name;
        }
    }
    std::string text = "junk";
    CObSeqID::GetReducedIDString(text, 30, nullptr);
    EXPECT_EQ(text, "");
    // Above 127 counts as 128: a full-length name fits whole.
    const std::string name127(127, 'n');
    CObSeqID::GetReducedIDString(text, 500, name127.c_str());
    EXPECT_EQ(text, name127);
}

// --- archive form ---

std::vector<BYTE> Stored(CObSeqID& id)
{
    CMemArchive archive(platform::Archive::store);
    id.Serialize(archive);
    std::vector<BYTE> bytes;
    archive.GetData(bytes);
    return bytes;
}

TEST(CObSeqIDTest, ArchiveFormIsTypeNameTokenFlags)
{
    CObSeqID id("Run", 0x11, 12345, 0x01000002, "BC", "SUB");
    id.SetDatabaseName("NotArchived");
    const std::vector<BYTE> expected = {0x39, 0x30, 0x00, 0x00, 0x03, 'R', 'u', 'n', 0x11, 0x00,
                                        0x00, 0x00, 0x02, 0x00, 0x00, 0x01};
    EXPECT_EQ(Stored(id), expected);
}

TEST(CObSeqIDTest, LongNameUsesTheThreeByteLengthPrefix)
{
    // The setter keeps 127 bytes, so build the record by hand: a 300-byte name in the archive
    // is read and cut to 127.
    CMemArchive writer(platform::Archive::store);
    writer << std::string_view(std::string(300, 'n')) << LONG{4} << DWORD{0};
    std::vector<BYTE> bytes;
    writer.GetData(bytes);
    ASSERT_EQ(bytes[0], 0xFF);
    ASSERT_EQ(bytes[1], 0x2C);
    ASSERT_EQ(bytes[2], 0x01);
    CMemArchive reader(platform::Archive::load);
    reader.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    CObSeqID id;
    id.Serialize(reader);
    EXPECT_EQ(id.GetObName(), std::string(127, 'n'));
    EXPECT_EQ(id.GetObToken(), 4);
}

TEST(CObSeqIDTest, ShortOrLyingArchiveRaisesAndLeavesTheIdUnchanged)
{
    const std::vector<std::vector<BYTE>> records = {
        {},                                                       // nothing
        {0x03, 'R', 'u'},                                         // name cut short
        {0x03, 'R', 'u', 'n', 0x11, 0x00},                        // token cut short
        {0x03, 'R', 'u', 'n', 0x11, 0x00, 0x00, 0x00, 0x02},      // flags cut short
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'R'},          // length far beyond the data
        {0xFF, 0x00, 0x10, 'R', 'u', 'n'},                        // 4096 announced, 3 there
    };
    for (const auto& record : records) {
        CMemArchive archive(platform::Archive::load);
        archive.SetData(record.data(), static_cast<DWORD>(record.size()));
        CObSeqID id("Keep", 9, 3001, 1);
        try {
            id.Serialize(archive);
            ADD_FAILURE() << "no exception for a record of " << record.size() << " bytes";
        } catch (const platform::ArchiveException& error) {
            EXPECT_EQ(error.GetCause(), platform::ArchiveException::endOfFile);
        }
        EXPECT_EQ(id.GetObName(), "Keep");
        EXPECT_EQ(id.GetObToken(), 9);
        EXPECT_EQ(id.GetAttrFlags(), 1u);
    }
}

// --- persistence ---

class RecordingPersistence final : public platform::ComObject<IPersistence> {
public:
    std::vector<std::string> calls;

    HRESULT GetIDsOfNames(std::span<const std::string>, platform::DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(platform::DISPID, std::uint16_t, std::span<platform::Variant>, platform::Variant*) override
    {
        return E_NOTIMPL;
    }
    HRESULT put_Database(std::string_view v) override { return Record("Database", std::string(v)); }
    HRESULT put_Name(std::string_view v) override { return Record("Name", std::string(v)); }
    HRESULT put_Token(LONG v) override { return Record("Token", std::to_string(v)); }
    HRESULT put_Type(LONG v) override { return Record("Type", std::to_string(v)); }
    HRESULT put_AttrFlags(LONG v) override { return Record("AttrFlags", std::to_string(v)); }
    HRESULT put_DatabaseID(LONG v) override { return Record("DatabaseID", std::to_string(v)); }
    HRESULT put_Barcode(std::string_view v) override { return Record("Barcode", std::string(v)); }
    HRESULT put_SubjectID(std::string_view v) override { return Record("SubjectID", std::string(v)); }
    HRESULT get_Name(std::string*) override { return E_NOTIMPL; }
    HRESULT get_Database(std::string*) override { return E_NOTIMPL; }
    HRESULT get_Project(std::string*) override { return E_NOTIMPL; }
    HRESULT get_SerialNo(std::string*) override { return E_NOTIMPL; }
    HRESULT get_TypeName(std::string*) override { return E_NOTIMPL; }
    HRESULT get_Modified(std::int32_t*) override { return E_NOTIMPL; }
    HRESULT get_Locked(BOOL*) override { return E_NOTIMPL; }
    HRESULT get_ReadOnly(BOOL*) override { return E_NOTIMPL; }
    HRESULT get_System(BOOL*) override { return E_NOTIMPL; }

private:
    HRESULT Record(const char* property, const std::string& value)
    {
        calls.push_back(std::string(property) + "=" + value);
        return E_FAIL; // the id must not care
    }
};

TEST(CObSeqIDTest, SetIPersistenceParametersSetsTheIdentityInOrder)
{
    CObSeqID id("Run", 17, 10008, 0x1000003, "BC", "SUB");
    id.SetDatabaseName("FragData");
    id.SetDatabaseID(2);
    auto persistence = platform::MakeComObject<RecordingPersistence>();
    id.SetIPersistenceParameters(persistence.Get());
    const std::vector<std::string> expected = {"Database=FragData", "Name=Run",       "Token=17",
                                               "Type=10008",        "AttrFlags=16777219", "DatabaseID=2",
                                               "Barcode=BC",        "SubjectID=SUB"};
    EXPECT_EQ(persistence->calls, expected);
    id.SetIPersistenceParameters(nullptr); // nothing to hand to
}

} // namespace

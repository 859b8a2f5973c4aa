#include "system/toolbelt/tools/Dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inc/ErrorReport.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/MemFile.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes Stored(YxDictionary& dictionary)
{
    platform::MemFile file;
    platform::Archive archive(file, platform::Archive::store);
    dictionary.Serialize(archive);
    archive.Close();
    return file.Detach();
}

void Load(YxDictionary& dictionary, const Bytes& bytes)
{
    platform::MemFile file(bytes);
    platform::Archive archive(file, platform::Archive::load);
    dictionary.Serialize(archive);
}

std::vector<std::pair<std::string, std::string>> Entries(const YxDictionary& dictionary)
{
    std::vector<std::pair<std::string, std::string>> entries;
    std::string value;
    for (UINT i = 0; const char* key = dictionary.GetAt(i, value); ++i) {
        entries.emplace_back(key, value);
    }
    return entries;
}

YxDictionary AbDictionary()
{
    YxDictionary dictionary;
    dictionary.SetEntry("A", "1").SetEntry("B", "2");
    return dictionary;
}

// (A, 1), (B, 2) as archived: version 150001, count 2, the four texts, CRC 0xD222EC1B.
const Bytes AbArchived = {0xF1, 0x49, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 'A', 0x01, '1',
                          0x01, 'B',  0x01, '2',  0x1B, 0xEC, 0x22, 0xD2};

TEST(YxDictionaryTest, EmptyDictionaryHasStartCrc)
{
    YxDictionary dictionary;
    EXPECT_EQ(dictionary.GetCount(), 0u);
    EXPECT_EQ(dictionary.GetCRC(), 0xFFFFFFFFu);
}

TEST(YxDictionaryTest, CrcFollowsEntriesInOrder)
{
    YxDictionary ab = AbDictionary();
    YxDictionary ba;
    ba.SetEntry("B", "2").SetEntry("A", "1");
    EXPECT_EQ(ab.GetCRC(), 0xD222EC1Bu);
    EXPECT_EQ(ba.GetCRC(), 0x70F5FFD5u);
    EXPECT_FALSE(ab == ba);
    EXPECT_TRUE(ab != ba);
    EXPECT_EQ(ab.RemoveAll().GetCRC(), 0xFFFFFFFFu);
    EXPECT_EQ(ab.GetCount(), 0u);
}

TEST(YxDictionaryTest, SettingAKeyAgainReplacesItsValue)
{
    YxDictionary dictionary;
    dictionary.SetEntry("Dye", "FAM");
    const DWORD before = dictionary.GetCRC();
    dictionary.SetEntry("Dye", "HEX");
    EXPECT_EQ(dictionary.GetCount(), 1u);
    EXPECT_NE(dictionary.GetCRC(), before);
    std::string value;
    EXPECT_STREQ(dictionary.GetAt(0, value), "Dye");
    EXPECT_EQ(value, "HEX");
    dictionary.SetEntry("Dye", nullptr);
    dictionary.GetAt(0, value);
    EXPECT_EQ(value, "");
}

TEST(YxDictionaryTest, NewKeysAreTrimmedButLookupIsExact)
{
    YxDictionary dictionary;
    dictionary.SetEntry("  Color ", "red");
    UINT index = 99;
    EXPECT_STREQ(dictionary.Lookup("Color", index), "Color");
    EXPECT_EQ(index, 0u);
    index = 99;
    EXPECT_EQ(dictionary.Lookup("  Color ", index), nullptr);
    EXPECT_EQ(dictionary.Lookup("color", index), nullptr);
    EXPECT_EQ(index, 99u);
    dictionary.SetEntry("  Color ", "blue");
    EXPECT_EQ(Entries(dictionary), (std::vector<std::pair<std::string, std::string>>{{"Color", "red"}, {"Color", "blue"}}));

    dictionary.SetEntry("\t\b\r\nKey\v\f", "x");
    std::string value;
    EXPECT_STREQ(dictionary.GetAt(2, value), "Key");
}

TEST(YxDictionaryTest, NullKeyOrIndexPastEndChangeNothing)
{
    YxDictionary dictionary = AbDictionary();
    dictionary.SetEntry(nullptr, "x");
    EXPECT_EQ(dictionary.GetCount(), 2u);
    UINT index = 7;
    EXPECT_EQ(dictionary.Lookup(nullptr, index), nullptr);
    std::string value = "unchanged";
    EXPECT_EQ(dictionary.GetAt(2, value), nullptr);
    EXPECT_EQ(value, "unchanged");
}

TEST(YxDictionaryTest, CopiesAreEqualAndIndependent)
{
    YxDictionary source = AbDictionary();
    YxDictionary copy(source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(Entries(copy), Entries(source));
    copy.SetEntry("A", "changed");
    EXPECT_FALSE(copy == source);
    std::string value;
    source.GetAt(0, value);
    EXPECT_EQ(value, "1");
    copy = source;
    EXPECT_TRUE(copy == source);
}

TEST(YxDictionaryTest, ArchivedFormIsByteExact)
{
    YxDictionary dictionary = AbDictionary();
    EXPECT_EQ(Stored(dictionary), AbArchived);
}

TEST(YxDictionaryTest, StoredAndLoadedCompareEqual)
{
    YxDictionary source;
    source.SetEntry("Sample", "S1").SetEntry("Long", std::string(300, 'v').c_str()).SetEntry("Empty", "");
    YxDictionary loaded;
    loaded.SetEntry("old", "entry");
    Load(loaded, Stored(source));
    EXPECT_TRUE(loaded == source);
    EXPECT_EQ(Entries(loaded), Entries(source));
}

TEST(YxDictionaryTest, LoadingTakesTheStoredCrcAndUntrimmedKeys)
{
    // Older form: the count (3) comes first; keys are taken as stored, and the CRC is believed.
    const Bytes older = {0x03, 0x00, 0x00, 0x00, 0x02, ' ', 'k', 0x01, '1', 0x01, 'k', 0x01, '2',
                         0x01, 'k',  0x00, 0x78, 0x56, 0x34, 0x12};
    YxDictionary dictionary;
    Load(dictionary, older);
    EXPECT_EQ(Entries(dictionary),
              (std::vector<std::pair<std::string, std::string>>{{" k", "1"}, {"k", "2"}, {"k", ""}}));
    EXPECT_EQ(dictionary.GetCRC(), 0x12345678u);
}

TEST(YxDictionaryTest, UnexpectedVersionIsReportedAndThrown)
{
    Bytes bytes = AbArchived;
    bytes[0] = 0xF2; // 150002
    YxDictionary dictionary = AbDictionary();
    YxErr.Flush();
    try {
        Load(dictionary, bytes);
        FAIL() << "no exception";
    } catch (const YxeException& error) {
        EXPECT_STREQ(error.what(), "Unexpected version in YxDictionary::Serialize");
    }
    EXPECT_STREQ(YxErr.GetMsg(), "Unexpected version in YxDictionary::Serialize");
    YxErr.Flush();
    EXPECT_EQ(Entries(dictionary), Entries(AbDictionary()));
}

TEST(YxDictionaryTest, TruncatedArchiveFailsAndKeepsTheDictionary)
{
    const Bytes truncated(AbArchived.begin(), AbArchived.end() - 6);
    YxDictionary dictionary;
    dictionary.SetEntry("keep", "me");
    const YxDictionary before = dictionary;
    try {
        Load(dictionary, truncated);
        FAIL() << "no exception";
    } catch (const platform::ArchiveException& error) {
        EXPECT_EQ(error.GetCause(), platform::ArchiveException::endOfFile);
    }
    EXPECT_TRUE(dictionary == before);
    EXPECT_EQ(Entries(dictionary), Entries(before));
}

} // namespace

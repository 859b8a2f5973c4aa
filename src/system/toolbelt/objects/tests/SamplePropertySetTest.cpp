#include "system/toolbelt/objects/SamplePropertySet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inc/ErrorReport.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

using Bytes = std::vector<BYTE>;

// Name "Set1", then the dictionary (A, 1), (B, 2): version 150001, count 2, texts, CRC.
const Bytes Set1Archived = {0x04, 'S',  'e',  't',  '1',  0xF1, 0x49, 0x02, 0x00, 0x02, 0x00, 0x00, 0x00,
                            0x01, 'A',  0x01, '1',  0x01, 'B',  0x01, '2',  0x1B, 0xEC, 0x22, 0xD2};

YxSamplePropertySet MakeSet1()
{
    YxSamplePropertySet set;
    set.SetName("Set1").SetEntry("A", "1").SetEntry("B", "2");
    return set;
}

Bytes Store(YxSamplePropertySet& set)
{
    CMemArchive archive(platform::Archive::store);
    set.Serialize(archive);
    Bytes bytes;
    archive.GetData(bytes);
    return bytes;
}

void Load(YxSamplePropertySet& set, const Bytes& bytes)
{
    CMemArchive archive(platform::Archive::load);
    archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    set.Serialize(archive);
}

TEST(SamplePropertySetTest, ArchivedFormIsNameThenDictionary)
{
    YxSamplePropertySet set = MakeSet1();
    EXPECT_EQ(Store(set), Set1Archived);
}

TEST(SamplePropertySetTest, LoadingRestoresNameAndProperties)
{
    YxSamplePropertySet loaded;
    Load(loaded, Set1Archived);
    EXPECT_EQ(loaded.GetName(), "Set1");
    EXPECT_TRUE(loaded == MakeSet1());
    std::string value;
    EXPECT_STREQ(loaded.GetAt(1, value), "B");
    EXPECT_EQ(value, "2");
}

TEST(SamplePropertySetTest, TruncatedOrBadArchivesLeaveTheSetAsItWas)
{
    for (std::size_t size = 1; size < Set1Archived.size(); ++size) {
        YxSamplePropertySet set;
        set.SetName("Kept").SetEntry("K", "V");
        const Bytes cut(Set1Archived.begin(), Set1Archived.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(Load(set, cut), platform::ArchiveException) << size;
        EXPECT_EQ(set.GetName(), "Kept");
        EXPECT_EQ(set.GetCount(), 1u);
    }
    Bytes badVersion = Set1Archived;
    badVersion[5] = 0xF2;
    YxSamplePropertySet set;
    set.SetName("Kept");
    EXPECT_THROW(Load(set, badVersion), YxeException);
    YxErr.Flush();
    EXPECT_EQ(set.GetName(), "Kept");
    // A name length the data cannot hold.
    YxSamplePropertySet lying;
    EXPECT_THROW(Load(lying, {0xFF, 0xFF, 0xFF, 0x10, 0x00, 0x00, 0x00, 'x'}), platform::ArchiveException);
    EXPECT_EQ(lying.GetName(), "");
}

TEST(SamplePropertySetTest, NameDoesNotCountInComparisons)
{
    YxSamplePropertySet first = MakeSet1();
    YxSamplePropertySet second = MakeSet1();
    second.SetName("Other");
    EXPECT_TRUE(first == second);
    second.SetEntry("B", "3");
    EXPECT_FALSE(first == second);
}

TEST(SamplePropertySetTest, AssignmentsAndCopies)
{
    const YxSamplePropertySet original = MakeSet1();
    YxSamplePropertySet copy(original);
    EXPECT_EQ(copy.GetName(), "Set1");
    EXPECT_TRUE(copy == original);

    YxSamplePropertySet named;
    named.SetName("Mine");
    YxDictionary properties;
    properties.SetEntry("X", "9");
    named = properties;
    EXPECT_EQ(named.GetName(), "Mine");
    EXPECT_TRUE(named == properties);

    named = original;
    EXPECT_EQ(named.GetName(), "Set1");
    EXPECT_EQ(named.SetName(nullptr).GetName(), "");
}

} // namespace

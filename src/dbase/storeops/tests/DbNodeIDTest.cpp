#include "dbase/storeops/DbNodeID.h"

#include <gtest/gtest.h>

#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "system/toolbelt/objects/ObSeqID.h"

namespace {

CDbNodeID Node(int depth, const std::string& database, const std::string& project = "", LONG type = -1,
               const std::string& object = "")
{
    CDbNodeID node;
    node.SetDatabase(database, 0, 0);
    node.SetProject(project);
    node.SetObjType(type);
    node.SetObjName(object);
    node.SetDepth(depth);
    return node;
}

std::vector<BYTE> Store(CDbNodeID& node)
{
    platform::MemFile file;
    {
        platform::Archive archive(file, platform::Archive::store);
        node.Serialize(archive);
        archive.Close();
    }
    return file.Detach();
}

TEST(DbNodeIDTest, ArchiveFormHoldsNamesDepthFlagsAndTheIdentifierTypeFirst)
{
    CDbNodeID node = Node(5, "abc", "Proj", 42, "obj");
    node.SetDefaultDatabase(TRUE).SetDefaultObject(TRUE);
    const std::vector<BYTE> golden = {3,    'A',  'B',  'C',  4,    'P',  'r',  'o',  'j',  5,    0,    0,
                                      0,    5,    0,    0,    0,    42,   0,    0,    0,    3,    'o',  'b',
                                      'j',  0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0};
    EXPECT_EQ(Store(node), golden);
}

TEST(DbNodeIDTest, ReadingBackKeepsTheReadersDatabaseIdInTheIdentifier)
{
    CDbNodeID written = Node(5, "abc", "Proj", 42, "obj");
    written.SetDatabase("abc", 7001, 0);
    platform::MemFile file(Store(written));
    platform::Archive archive(file, platform::Archive::load);
    CDbNodeID read;
    read.SetDatabase("", 9001, 0);
    read.Serialize(archive);
    EXPECT_EQ(read.GetObjName(), "obj");
    EXPECT_EQ(read.GetObjType(), 42);
    EXPECT_EQ(read.GetProject(), "Proj");
    EXPECT_EQ(read.GetDepth(), CDbNodeID::eDepthObject);
    EXPECT_EQ(read.GetID().GetDatabaseID(), 9001);
    EXPECT_EQ(read.GetDatabase(), "ABC");
}

TEST(DbNodeIDTest, ShortArchiveRaises)
{
    CDbNodeID node = Node(5, "abc", "Proj", 42, "obj");
    std::vector<BYTE> bytes = Store(node);
    bytes.resize(bytes.size() - 3);
    platform::MemFile file(bytes);
    platform::Archive archive(file, platform::Archive::load);
    CDbNodeID read;
    EXPECT_ANY_THROW(read.Serialize(archive));
}

TEST(DbNodeIDTest, DefaultsDepthAndNormalize)
{
    CDbNodeID node;
    EXPECT_EQ(node.GetDepth(), CDbNodeID::eDepthRoot);
    EXPECT_FALSE(node.IsNull());
    node.SetDepth(6).SetDepth(-1);
    EXPECT_EQ(node.GetDepth(), CDbNodeID::eDepthRoot);
    node.SetDefaultValues();
    EXPECT_TRUE(node.IsNull());

    CDbNodeID project = Node(3, "db", "P", 42, "x");
    project.SetDefaultObject(TRUE).SetDefaultProject(TRUE);
    project.Normalize();
    EXPECT_EQ(project.GetObjType(), -1);
    EXPECT_EQ(project.GetObjName(), "");
    EXPECT_FALSE(project.IsDefaultObject());
    EXPECT_TRUE(project.IsDefaultProject());
}

TEST(DbNodeIDTest, EqualityIgnoresCaseOfNamesButTheAncestorDoesNot)
{
    const CDbNodeID one = Node(3, "db", "Proj");
    const CDbNodeID two = Node(3, "DB", "PROJ");
    EXPECT_EQ(one, two);
    EXPECT_EQ(one.GetCommonAncestor(two).GetDepth(), CDbNodeID::eDepthDatabase);
}

TEST(DbNodeIDTest, CommonAncestorRules)
{
    struct Case {
        CDbNodeID a;
        CDbNodeID b;
        int depth;
        LONG type;
    };
    const Case cases[] = {
        {Node(5, "db", "P", 42, "x"), Node(5, "db", "P", 42, "y"), 3, 42},
        {Node(5, "db", "P", 42, "x"), Node(4, "db", "P", 42), 3, -1},
        {Node(5, "db", "P", 42, "x"), Node(5, "db", "P", 43, "y"), 3, -1},
        {Node(5, "db", "P", 42, "x"), Node(5, "db", "Q", 42, "x"), 2, -1},
        {Node(5, "db", "P", 42, "x"), Node(5, "other", "P", 42, "x"), 1, -1},
        {Node(2, "db"), Node(5, "db", "P", 42, "x"), 1, -1},
        {Node(1, ""), Node(5, "db", "P", 42, "x"), 1, -1},
    };
    for (const Case& c : cases) {
        const CDbNodeID ancestor = c.a.GetCommonAncestor(c.b);
        EXPECT_EQ(ancestor.GetDepth(), c.depth);
        EXPECT_EQ(ancestor.GetObjType(), c.type);
    }
}

TEST(DbNodeIDTest, ArrayAncestorOfOneElementIsItsParentAndReadsPastTheEndGiveRoot)
{
    CDbNodeIDArray nodes;
    EXPECT_EQ(nodes.GetCommonAncestor().GetDepth(), CDbNodeID::eDepthRoot);
    nodes.Add(Node(5, "db", "P", 42, "x"));
    EXPECT_EQ(nodes.GetCommonAncestor().GetDepth(), CDbNodeID::eDepthObjType);
    EXPECT_EQ(nodes.GetAt(4).GetDepth(), CDbNodeID::eDepthRoot);
}

TEST(DbNodeIDTest, IncludesFollowsTheTree)
{
    EXPECT_TRUE(Node(2, "db").Includes(Node(5, "DB", "P", 42, "x")));
    EXPECT_FALSE(Node(5, "db", "P", 42, "x").Includes(Node(2, "db")));
    EXPECT_FALSE(Node(3, "db", "P").Includes(Node(5, "db", "Q", 42, "x")));
    EXPECT_TRUE(Node(1, "").Includes(Node(5, "db", "Q", 42, "x")));
}

TEST(DbNodeIDTest, CopyKeepsEverythingButTheFilter)
{
    CDbNodeID node = Node(2, "db");
    FilterData filter;
    filter.valid = 1;
    filter.projectName = "P";
    node.SetFilterData(filter);
    node.SetDefaultDatabase(TRUE);
    const CDbNodeID copy(node);
    EXPECT_EQ(copy.GetFilterData().valid, 0);
    EXPECT_TRUE(copy.IsDefaultDatabase());
}

TEST(TimeStampTest, FormatAmPmAndSortKey)
{
    TimeStamp time;
    time.year = 2003;
    time.month = 7;
    time.day = 4;
    time.hour = 0;
    time.minute = 5;
    time.second = 9;
    std::string text;
    time.FormatAmPm(text);
    EXPECT_EQ(text, "7-4-2003 12:05:09 a.m.");
    time.hour = 12;
    time.minute = 0;
    time.second = 0;
    time.FormatAmPm(text);
    EXPECT_EQ(text, "7-4-2003 12:00:00 p.m.");
    time.hour = 13;
    time.FormatAmPm(text);
    EXPECT_EQ(text, "7-4-2003 1:00:00 p.m.");
    TimeStamp later = time;
    later.second = 1;
    EXPECT_LT(time.ToDouble(), later.ToDouble());
    EXPECT_DOUBLE_EQ(TimeStamp().ToDouble(), 86400.0 + 86400.0 * 31 + 72.0 * 86400 * 31 * 366);
}

} // namespace

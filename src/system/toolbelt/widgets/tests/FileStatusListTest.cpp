#include "system/toolbelt/widgets/FileStatusList.h"

#include "FileDialogTestSupport.h"

#include <set>

#include <gtest/gtest.h>

namespace {

using toolbelt_ui_testing::ScratchFolder;

std::set<std::string> Names(const CFileStatusList& list)
{
    std::set<std::string> names;
    for (UINT i = 0; i < list.GetCount(); ++i) {
        names.insert(list.GetAtChecked(i)->GetFilename());
    }
    return names;
}

class FileStatusListTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder.AddFile("a.mdb", "12345");
        folder.AddFile("B.MDB");
        folder.AddFile("c.mdbx");
        folder.AddFile("notes.txt");
    }

    std::string Mask(const char* pattern) const { return folder.Path() + "/" + pattern; }

    ScratchFolder folder{"file-status-list"};
};

TEST_F(FileStatusListTest, ListsTheEntriesWhoseExtensionIsTheMasks)
{
    CFileStatusList list(Mask("*.MDB").c_str());
    EXPECT_EQ(Names(list), (std::set<std::string>{"a.mdb", "B.MDB"}));
    const CxFileStatus* first = list.GetAtChecked(0);
    EXPECT_EQ(std::string(first->GetFilename()), "a.mdb");
    EXPECT_EQ(first->m_sizeLow, 5U);
    EXPECT_NE(first->m_lastWriteTime, 0U);
    EXPECT_EQ(list.GetGrowStep(), 10);
}

TEST_F(FileStatusListTest, AppendCountsEveryMatchWhetherKeptOrNot)
{
    CFileStatusList list;
    list.SetDefaultValues();
    EXPECT_EQ(list.GetNameMask(), "*.*");
    EXPECT_EQ(list.GetAttrMask(), 0U);
    list.SetNameMask(Mask("*.*").c_str());
    // "*.*" keeps nothing (no name ends in ".*") but finds the four files and the two dot entries.
    EXPECT_EQ(list.Refresh(), 6U);
    EXPECT_EQ(list.GetCount(), 0U);

    list.SetNameMask(Mask("*.mdb").c_str());
    EXPECT_EQ(list.Append(), 2U);
    list.SetNameMask(Mask("*.xyz").c_str());
    EXPECT_EQ(list.Append(), 0U); // no match leaves the list as it was
    EXPECT_EQ(list.GetCount(), 2U);
    list.SetNameMask("");
    EXPECT_EQ(list.Append(), 0U);
    EXPECT_EQ(list.SetAttrMask(0x10).GetAttrMask(), 0x10U);
}

TEST_F(FileStatusListTest, CopiesTakeTheEntriesButNotTheMasks)
{
    CFileStatusList list(Mask("*.mdb").c_str(), 0x20);
    const CFileStatusList copy(list);
    EXPECT_EQ(Names(copy), Names(list));
    EXPECT_NE(copy.GetAtChecked(0), list.GetAtChecked(0));
    EXPECT_EQ(copy.GetNameMask(), "");
    CFileStatusList assigned(Mask("*.txt").c_str());
    assigned = list;
    EXPECT_EQ(Names(assigned), Names(list));
    EXPECT_EQ(assigned.GetNameMask(), Mask("*.txt"));
}

} // namespace

#include "platform/ipc/AtomTable.h"

#include <gtest/gtest.h>

#include <string>

#include "TestChild.h"
#include "platform/base/LastError.h"

namespace {

using platform::AtomTable;

TEST(AtomTable, SameTextInAnyCaseIsOneAtom)
{
    auto table = AtomTable::Open(ipctest::TestObjectName());
    ASSERT_TRUE(table);
    const WORD atom = table->Add("Plate A");
    EXPECT_EQ(atom, platform::FirstStringAtom); // the first atom of a new table
    EXPECT_EQ(table->Add("PLATE a"), atom);
    EXPECT_EQ(table->Find("plate A"), atom);
    EXPECT_NE(table->Add("Plate B"), atom);
    std::string name;
    ASSERT_TRUE(table->GetName(atom, name));
    EXPECT_EQ(name, "Plate A"); // the first spelling stays
}

TEST(AtomTable, EveryAddNeedsItsOwnDelete)
{
    auto table = AtomTable::Open(ipctest::TestObjectName());
    ASSERT_TRUE(table);
    const WORD atom = table->Add("token text");
    ASSERT_EQ(table->Add("TOKEN TEXT"), atom);
    EXPECT_TRUE(table->Delete(atom));
    EXPECT_EQ(table->Find("token text"), atom);
    EXPECT_TRUE(table->Delete(atom));
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(table->Find("token text"), 0);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(table->Delete(atom));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(AtomTable, NamesMustHoldOneTo255Bytes)
{
    auto table = AtomTable::Open(ipctest::TestObjectName());
    ASSERT_TRUE(table);
    const std::string longest(AtomTable::MaxNameLength, 'x');
    const WORD atom = table->Add(longest);
    ASSERT_NE(atom, 0);
    std::string name;
    ASSERT_TRUE(table->GetName(atom, name));
    EXPECT_EQ(name, longest);

    for (const std::string& bad : {std::string(), std::string(AtomTable::MaxNameLength + 1, 'x')}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(table->Add(bad), 0) << bad.size();
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << bad.size();
    }
}

TEST(AtomTable, UnknownAtomsAreRefused)
{
    auto table = AtomTable::Open(ipctest::TestObjectName());
    ASSERT_TRUE(table);
    ASSERT_NE(table->Add("only"), 0);
    for (WORD atom : {WORD{0}, WORD{0xBFFF}, WORD{platform::FirstStringAtom + 1}, WORD{0xFFFF}}) {
        std::string name = "left over";
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(table->GetName(atom, name)) << atom;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << atom;
        EXPECT_TRUE(name.empty());
        EXPECT_FALSE(table->Delete(atom)) << atom;
    }
}

TEST(AtomTable, FullTableRefusesNewNamesUntilOneGoes)
{
    auto table = AtomTable::Open(ipctest::TestObjectName());
    ASSERT_TRUE(table);
    for (std::size_t i = 0; i < AtomTable::Capacity; ++i) {
        ASSERT_EQ(table->Add("name " + std::to_string(i)), platform::FirstStringAtom + i);
    }
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(table->Add("one too many"), 0);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(table->Add("NAME 7"), platform::FirstStringAtom + 7); // known names still count up

    const WORD freed = static_cast<WORD>(platform::FirstStringAtom + 100);
    ASSERT_TRUE(table->Delete(freed));
    EXPECT_EQ(table->Add("one too many"), freed);
}

// --- across processes -------------------------------------------------------------------------

TEST(AtomTableProcesses, AtomsAreSharedAndCountedAcrossProcesses)
{
    const std::string tableName = ipctest::TestObjectName();
    auto table = AtomTable::Open(tableName);
    ASSERT_TRUE(table);
    const WORD atom = table->Add("Plate A");
    ASSERT_NE(atom, 0);

    auto child = ipctest::SpawnTestChild("DISABLED_AtomTableChild.UsesTheParentsAtom",
                                         {{"VAZ_ATOM_TABLE", tableName}, {"VAZ_ATOM", std::to_string(atom)}});
    ASSERT_TRUE(child);
    ASSERT_EQ(child->ExitCode(), ipctest::ChildPassed);

    // The child's reference keeps the atom through one delete here.
    EXPECT_TRUE(table->Delete(atom));
    EXPECT_EQ(table->Find("plate a"), atom);
    EXPECT_TRUE(table->Delete(atom));
    EXPECT_EQ(table->Find("plate a"), 0);
    // What the child added outlives the child, as global atoms outlive their programs.
    const WORD childAtom = table->Find("CHILD ONLY");
    ASSERT_NE(childAtom, 0);
    std::string name;
    ASSERT_TRUE(table->GetName(childAtom, name));
    EXPECT_EQ(name, "Child only");
}

TEST(DISABLED_AtomTableChild, UsesTheParentsAtom)
{
    ASSERT_TRUE(ipctest::IsTestChild());
    auto table = AtomTable::Open(ipctest::ChildSetting("VAZ_ATOM_TABLE"));
    ASSERT_TRUE(table);
    const auto atom = static_cast<WORD>(std::stoul(ipctest::ChildSetting("VAZ_ATOM")));
    EXPECT_EQ(table->Find("PLATE A"), atom);
    EXPECT_EQ(table->Add("plate a"), atom);
    std::string name;
    EXPECT_TRUE(table->GetName(atom, name));
    EXPECT_EQ(name, "Plate A");
    EXPECT_NE(table->Add("Child only"), 0);
    ipctest::FinishChild();
}

} // namespace

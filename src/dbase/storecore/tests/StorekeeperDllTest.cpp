#include "dbase/storecore/StorekeeperDll.h"

#include <gtest/gtest.h>

#include <string>

#include "StorecoreTestDatabase.h"

namespace {

// The shared table's rules, on a registry of the test's own; the caller of these operations
// normally holds the registry lock, which a single-threaded test need not take.
class StorekeeperDllTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registry_ = storecoretest::TestRegistry(storecoretest::TestBlockName(), storecoretest::TestMutexName());
        ASSERT_NE(registry_->View(), nullptr);
    }

    DATABASE_REGISTRY& Table() { return *registry_->View(); }

    int Register(int type, const std::string& name, int isDsn)
    {
        DATABASE_DEF def{};
        const int slot = registry_->RegisterEntry(type, name.c_str(), isDsn, def);
        return slot < 0 ? -1 : def.nDatabaseId;
    }

    std::unique_ptr<CStorekeeperDLL> registry_;
};

TEST_F(StorekeeperDllTest, FirstEntriesGetSerialsFromOne)
{
    DATABASE_DEF def{};
    EXPECT_EQ(registry_->RegisterEntry(2, "/data/Vaz.db", 0, def), 0);
    EXPECT_EQ(def.nDatabaseId, 1002);
    EXPECT_EQ(def.nType, 2);
    EXPECT_EQ(def.nSerial, 1);
    EXPECT_STREQ(def.szDsn, "dbwyn_1002");
    EXPECT_STREQ(def.szPath, "/data/Vaz.db");

    EXPECT_EQ(registry_->RegisterEntry(1, "DSN=labdata", 1, def), 1);
    EXPECT_EQ(def.nDatabaseId, 2001);
    EXPECT_STREQ(def.szDsn, "labdata");
    EXPECT_STREQ(def.szPath, ""); // a prefixed data-source name keeps no path

    EXPECT_EQ(Register(1, "/data/Lab.db", 0), 3001);
    EXPECT_STREQ(Table().aEntries[2].szDsn, "default");
    EXPECT_EQ(Table().nEntries, 3);
    EXPECT_EQ(Table().nHighestSlot, 2);
}

TEST_F(StorekeeperDllTest, NameFormsFindTheSameEntry)
{
    ASSERT_EQ(Register(2, "DSN=labdata", 1), 1002);
    EXPECT_EQ(Register(2, "dsn = LabData", 1), 1002);
    EXPECT_EQ(Register(2, "labdata", 1), 1002);
    EXPECT_EQ(Table().nEntries, 1);
    // Without the flag the whole text is a path; DSNX= is no prefix either.
    EXPECT_EQ(Register(2, "labdata", 0), 2002);
    EXPECT_EQ(Register(2, "DSNX=a", 1), 3002);
    EXPECT_STREQ(Table().aEntries[2].szDsn, "DSNX=a");
}

TEST_F(StorekeeperDllTest, BadNamesAreRefused)
{
    EXPECT_EQ(Register(2, "DSN=   ", 1), -1);
    EXPECT_EQ(Register(2, "", 0), -1);
    EXPECT_EQ(Register(2, std::string(260, 'a'), 0), -1);
    EXPECT_EQ(Register(50, "/x.db", 0), -1);
    EXPECT_EQ(Register(-1, "/x.db", 0), -1);
    EXPECT_EQ(Table().nEntries, 0);
}

TEST_F(StorekeeperDllTest, NextIdFollowsTheLargestSerialInUse)
{
    ASSERT_EQ(Register(2, "/a.db", 0), 1002);
    ASSERT_EQ(Register(2, "/b.db", 0), 2002);
    registry_->FreeSlot(1);
    EXPECT_EQ(Table().nHighestSlot, 0);
    EXPECT_EQ(Register(3, "/c.db", 0), 2003); // serial 2 again, in the freed slot
    EXPECT_EQ(Table().aEntries[1].nDatabaseId, 2003);
    registry_->FreeSlot(0);
    EXPECT_EQ(Table().nHighestSlot, 1);
    EXPECT_EQ(Register(2, "/d.db", 0), 3002); // the first free slot met
    EXPECT_EQ(Table().aEntries[0].nDatabaseId, 3002);
}

TEST_F(StorekeeperDllTest, HundredSlotsAndNoMore)
{
    for (int i = 0; i < DatabaseSlotCount; ++i)
        ASSERT_EQ(Register(2, "/db" + std::to_string(i), 0), (i + 1) * 1000 + 2);
    EXPECT_EQ(Table().nHighestSlot, 99);
    EXPECT_EQ(Register(2, "/one-more", 0), -1);
    EXPECT_EQ(Table().nEntries, 100);
    registry_->FreeSlot(57);
    EXPECT_EQ(Register(2, "/one-more", 0), 101002);
}

TEST_F(StorekeeperDllTest, OtherTypeTakesOverOnlyAnUnusedEntry)
{
    DATABASE_DEF def{};
    const int slot = registry_->RegisterEntry(3, "/a.db", 0, def);
    ASSERT_EQ(slot, 0);
    registry_->AddConnection(def, slot, nullptr);
    EXPECT_EQ(Register(2, "/a.db", 0), -1); // in use under type 3

    registry_->DropConnection(1003, 0);
    EXPECT_EQ(Table().nEntries, 0); // freed at no use
    ASSERT_EQ(Register(3, "/a.db", 0), 1003);
    // Unused: remade under its own id, so it keeps its type.
    EXPECT_EQ(Register(2, "/a.db", 0), 1003);
    EXPECT_EQ(Table().aEntries[0].nType, 3);
    EXPECT_STREQ(Table().aEntries[0].szDsn, "dbwyn_1003");
}

TEST_F(StorekeeperDllTest, OneUsePerProcessAndDefaultsCanBeKept)
{
    DATABASE_DEF def{};
    const int slot = registry_->RegisterEntry(2, "/a.db", 0, def);
    registry_->AddConnection(def, slot, nullptr);
    registry_->AddConnection(def, slot, nullptr);
    EXPECT_EQ(Table().aEntries[slot].nUseCount, 1u);

    Table().anDataDefault[2] = def.nDatabaseId;
    registry_->DropConnection(def.nDatabaseId, 1);
    EXPECT_EQ(Table().aEntries[slot].nDatabaseId, 1002); // kept: a machine default
    EXPECT_EQ(Table().aEntries[slot].nUseCount, 0u);

    registry_->AddConnection(def, slot, nullptr);
    registry_->DropConnection(def.nDatabaseId, 0);
    EXPECT_EQ(Table().aEntries[slot].nDatabaseId, -1);
    EXPECT_EQ(Table().nHighestSlot, -1);
}

TEST_F(StorekeeperDllTest, CloseAllKeepsDefaultsAndEmptiesTheProcess)
{
    DATABASE_DEF a{}, b{};
    registry_->AddConnection(a, registry_->RegisterEntry(2, "/a.db", 0, a), nullptr);
    registry_->AddConnection(b, registry_->RegisterEntry(2, "/b.db", 0, b), nullptr);
    Table().anSysDefault[2] = a.nDatabaseId;
    registry_->Defaults(0)[2] = a.nDatabaseId;
    registry_->CloseAllConnections();
    EXPECT_EQ(Table().aEntries[0].nDatabaseId, a.nDatabaseId);
    EXPECT_EQ(Table().aEntries[0].nUseCount, 0u);
    EXPECT_EQ(Table().aEntries[1].nDatabaseId, -1);
    EXPECT_EQ(registry_->FindEntry(a.nDatabaseId), nullptr);
    EXPECT_EQ(registry_->Defaults(0)[2], 0);
}

TEST_F(StorekeeperDllTest, SecondProcessViewLeavesTheTableAlone)
{
    ASSERT_EQ(Register(2, "/a.db", 0), 1002);
    auto second = storecoretest::TestRegistry(storecoretest::TestBlockName(), storecoretest::TestMutexName());
    ASSERT_NE(second->View(), nullptr);
    EXPECT_EQ(second->View()->nEntries, 1);
    EXPECT_STREQ(second->View()->aEntries[0].szPath, "/a.db");
}

} // namespace

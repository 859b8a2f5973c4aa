#include "system/toolbelt/objects/ObjEscrow.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Plate {
    int number = 0;
};

// What the disposal functions were given, in order.
std::vector<std::pair<std::string, void*>> g_disposed;

void DisposePlate(const char* typeName, void* object)
{
    g_disposed.emplace_back(typeName, object);
    delete static_cast<Plate*>(object);
}

void RecordOnly(const char* typeName, void* object)
{
    g_disposed.emplace_back(typeName, object);
}

class ObjEscrowTest : public testing::Test {
protected:
    void SetUp() override { g_disposed.clear(); }
};

TEST_F(ObjEscrowTest, RegisteringTypes)
{
    ObjEscrow escrow;
    EXPECT_FALSE(escrow.RegisterType("Plate", DisposePlate)); // new
    EXPECT_TRUE(escrow.RegisterType("PLATE", RecordOnly));    // known in any case: function replaced
    EXPECT_FALSE(escrow.RegisterType("", DisposePlate));
    EXPECT_FALSE(escrow.RegisterType(nullptr, DisposePlate));
    EXPECT_FALSE(escrow.AddObj("", "x", nullptr, false)); // the empty name was not registered

    Plate plate;
    ASSERT_TRUE(escrow.AddObj("plate", "P1", &plate, true));
    EXPECT_TRUE(escrow.DeleteObj("Plate", "P1"));
    ASSERT_EQ(g_disposed.size(), 1u); // through the replacing function, which does not delete
    EXPECT_EQ(g_disposed[0].first, "Plate");
}

TEST_F(ObjEscrowTest, AddingNeedsARegisteredType)
{
    ObjEscrow escrow;
    Plate plate;
    EXPECT_FALSE(escrow.AddObj("Plate", "P1", &plate, false));
    EXPECT_EQ(escrow.GetObj("Plate", "P1"), nullptr);
}

TEST_F(ObjEscrowTest, ReplacingAnOwnedObjectDisposesOfTheOldOne)
{
    ObjEscrow escrow;
    escrow.RegisterType("Plate", DisposePlate);
    auto* first = new Plate{1};
    auto* second = new Plate{2};
    ASSERT_TRUE(escrow.AddObj("Plate", "P1", first, true));
    ASSERT_TRUE(escrow.AddObj("Plate", "P1", second, true));
    ASSERT_EQ(g_disposed.size(), 1u);
    EXPECT_EQ(g_disposed[0], std::make_pair(std::string("Plate"), static_cast<void*>(first)));
    EXPECT_EQ(escrow.GetObj("Plate", "P1"), second);

    // The same pointer again: nothing is disposed of, only the flag changes.
    ASSERT_TRUE(escrow.AddObj("Plate", "P1", second, false));
    EXPECT_EQ(g_disposed.size(), 1u);
    escrow.Terminate();
    EXPECT_EQ(g_disposed.size(), 1u); // no longer owned
    delete second;
}

TEST_F(ObjEscrowTest, ObjectsNotOwnedAreNeverDisposedOf)
{
    Plate kept{5};
    {
        ObjEscrow escrow;
        escrow.RegisterType("Plate", DisposePlate);
        ASSERT_TRUE(escrow.AddObj("Plate", "Listed", &kept, false));
        EXPECT_TRUE(escrow.DeleteObj("Plate", "Listed"));
        EXPECT_EQ(escrow.GetObj("Plate", "Listed"), nullptr);
        ASSERT_TRUE(escrow.AddObj("Plate", "Listed", &kept, false));
    } // destruction terminates
    EXPECT_TRUE(g_disposed.empty());
    EXPECT_EQ(kept.number, 5);
}

TEST_F(ObjEscrowTest, ReleaseHandsTheObjectBack)
{
    ObjEscrow escrow;
    escrow.RegisterType("Plate", DisposePlate);
    auto* plate = new Plate{3};
    ASSERT_TRUE(escrow.AddObj("Plate", "P3", plate, true));
    EXPECT_EQ(escrow.ReleaseObj("Plate", "P3"), plate);
    EXPECT_EQ(escrow.GetObj("Plate", "P3"), nullptr);
    EXPECT_EQ(escrow.ReleaseObj("Plate", "P3"), nullptr);
    EXPECT_FALSE(escrow.DeleteObj("Plate", "P3"));
    escrow.Terminate();
    EXPECT_TRUE(g_disposed.empty());
    delete plate;
}

TEST_F(ObjEscrowTest, ObjectNamesCountCaseTypeNamesDoNot)
{
    ObjEscrow escrow;
    escrow.RegisterType("Plate", RecordOnly);
    Plate plate;
    ASSERT_TRUE(escrow.AddObj("Plate", "Plate1", &plate, false));
    EXPECT_EQ(escrow.GetObj("Plate", "plate1"), nullptr);
    EXPECT_EQ(escrow.GetObj("pLaTe", "Plate1"), &plate);
    EXPECT_EQ(escrow.GetObj("Well", "Plate1"), nullptr);
    EXPECT_EQ(escrow.GetObj("Plate", nullptr), nullptr);
    EXPECT_FALSE(escrow.DeleteObj("Plate", "plate1"));
}

TEST_F(ObjEscrowTest, TerminateDisposesInOrderAndEndsTheEscrow)
{
    ObjEscrow escrow;
    escrow.RegisterType("A", RecordOnly);
    escrow.RegisterType("B", RecordOnly);
    int objects[3] = {};
    escrow.AddObj("B", "b1", &objects[0], true);
    escrow.AddObj("A", "a1", &objects[1], true);
    escrow.AddObj("A", "a2", &objects[2], true);
    escrow.Terminate();
    const std::vector<std::pair<std::string, void*>> expected = {
        {"A", &objects[1]}, {"A", &objects[2]}, {"B", &objects[0]}};
    EXPECT_EQ(g_disposed, expected);

    escrow.Terminate(); // nothing more happens
    EXPECT_EQ(g_disposed.size(), 3u);
    EXPECT_FALSE(escrow.RegisterType("A", RecordOnly));
    EXPECT_FALSE(escrow.AddObj("A", "a1", &objects[1], true));
    EXPECT_EQ(escrow.GetObj("A", "a2"), nullptr);
}

TEST_F(ObjEscrowTest, TypesWithoutDisposalFunctionReleaseTheMemory)
{
    ObjEscrow escrow;
    escrow.RegisterType("Raw", nullptr);
    // Released with ::operator delete; a leak or mismatch shows under the sanitizers.
    ASSERT_TRUE(escrow.AddObj("Raw", "r", new Plate{1}, true));
    EXPECT_TRUE(escrow.DeleteObj("Raw", "r"));
    ASSERT_TRUE(escrow.AddObj("Raw", "r", new Plate{2}, true));
}

ObjEscrow* g_reentered = nullptr;

void DisposeAndLook(const char* typeName, void* object)
{
    g_disposed.emplace_back(typeName, object);
    // The record is already gone when the disposal function runs.
    EXPECT_EQ(g_reentered->GetObj(typeName, "x"), nullptr);
}

TEST_F(ObjEscrowTest, DisposalFunctionsMayUseTheEscrow)
{
    ObjEscrow escrow;
    g_reentered = &escrow;
    escrow.RegisterType("T", DisposeAndLook);
    int object = 0;
    escrow.AddObj("T", "x", &object, true);
    EXPECT_TRUE(escrow.DeleteObj("T", "x"));
    escrow.AddObj("T", "x", &object, true);
    escrow.Terminate();
    EXPECT_EQ(g_disposed.size(), 2u);
}

TEST_F(ObjEscrowTest, ThreadsShareOneEscrow)
{
    ObjEscrow escrow;
    escrow.RegisterType("Plate", DisposePlate);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&escrow, t] {
            for (int i = 0; i < 200; ++i) {
                const std::string name = "P" + std::to_string(t) + "_" + std::to_string(i % 10);
                escrow.AddObj("Plate", name.c_str(), new Plate{i}, true);
                if (i % 3 == 0 && i < 190) { // the last round leaves every name filled
                    escrow.DeleteObj("Plate", name.c_str());
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 10; ++i) {
            const std::string name = "P" + std::to_string(t) + "_" + std::to_string(i);
            const auto* plate = static_cast<const Plate*>(escrow.GetObj("Plate", name.c_str()));
            ASSERT_NE(plate, nullptr) << name;
            EXPECT_EQ(plate->number % 10, i);
        }
    }
}

TEST_F(ObjEscrowTest, ProcessEscrowIsOne)
{
    ObjEscrow* escrow = GetObjEscrow();
    ASSERT_NE(escrow, nullptr);
    EXPECT_EQ(GetObjEscrow(), escrow);
    escrow->RegisterType("ProcessWide", RecordOnly);
    int object = 0;
    EXPECT_TRUE(escrow->AddObj("ProcessWide", "o", &object, false));
    EXPECT_EQ(GetObjEscrow()->ReleaseObj("processwide", "o"), &object);
}

} // namespace

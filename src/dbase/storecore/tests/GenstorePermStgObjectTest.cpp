#include "dbase/storecore/GenstorePermStgObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "TestMethodStorage.h"
#include "dbase/storecore/BaseGenstorePermStgObject.h"
#include "dbase/storecore/DbIdQuery.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace {

using persisttest::CTestGenstoreStorage;
using persisttest::MethodPtr;
using persisttest::NewMethod;
using storecoretest::Names;
using storecoretest::Sorted;

// Stored in the default database: methods "A" (project "Lab") and "C" (child of plate "P").
// The GA storage objects are bound to methods whose ids name no database the registry knows:
// every answer must come from the process's default database all the same.
class GenstorePermStgObjectTest : public storecoretest::MainDatabaseTest {
protected:
    static constexpr LONG UnknownDatabase = 77002;

    void SetUp() override
    {
        storecoretest::MainDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CDbObjectMgr catalogue(connection_);
        const CObSeqID plate("P", -1, OBTYPE_SAMPLE_TABLE, 0);
        ASSERT_NE(catalogue.CreateHeader(CObSeqDbID(plate)), 0);
        for (const char* name : {"A", "C"}) {
            MethodPtr method = NewMethod(name, databaseId_, {});
            if (std::string(name) == "C")
                method->parent = plate.CloneID();
            ASSERT_EQ(method->Storage().Save(connection_), 1);
        }
        ASSERT_EQ(catalogue.SetProjectName(CMethodID("A"), "Lab", 1), 1);
    }

    // A GA storage object bound to a method of that name.
    struct Bound {
        MethodPtr method;
        TComObject<CTestGenstoreStorage> storage;
    };
    std::unique_ptr<Bound> Bind(const char* name)
    {
        auto bound = std::make_unique<Bound>();
        bound->method = NewMethod(name, UnknownDatabase, {});
        bound->storage.Init(bound->method.Get());
        return bound;
    }
};

TEST_P(GenstorePermStgObjectTest, AsksTheDefaultDatabaseWhetherAnObjectIsStored)
{
    auto a = Bind("A");
    EXPECT_EQ(a->storage.IsObjectPresent(nullptr), 1);
    const CMethodID missing("Z", databaseId_);
    EXPECT_EQ(a->storage.IsObjectPresent(&missing), 0);
    EXPECT_EQ(Bind("Z")->storage.IsObjectPresent(nullptr), 0);
}

TEST_P(GenstorePermStgObjectTest, ListsTheObjectsOfItsOwnTypeFromTheDefaultDatabase)
{
    auto a = Bind("A");
    CObSeqIDList list;
    list.AddTail(new CObSeqID("stale"));
    EXPECT_EQ(a->storage.ReadObjectIDList(list, static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"A", "C"}));
    EXPECT_NE(dynamic_cast<const CMethodID*>(list.GetHead()), nullptr);
    EXPECT_EQ(a->storage.ReadObjectIDList(list, "Lab"), 0);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"A"}));

    CDbIdQuery query;
    EXPECT_EQ(a->storage.ReadObjectIDList(list, query), 0);
    EXPECT_EQ(query.GetObjtypeFilter().GetFirstFilter(), OBTYPE_METHOD);
}

TEST_P(GenstorePermStgObjectTest, GenericListingLeavesTheListAlone)
{
    CDbIdQuery query;
    query.AddObjtype(OBTYPE_METHOD);
    CObSeqIDList list;
    CObSeqID* kept = new CObSeqID("kept");
    list.AddTail(kept);
    EXPECT_EQ(CGenstorePermStgObject::ReadGenericObjectIDList(list, query), 0);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), kept);
}

TEST_P(GenstorePermStgObjectTest, FindsParentsInTheDefaultDatabase)
{
    std::unique_ptr<CObSeqID> parent = Bind("C")->storage.FindParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetObName(), "P");
    EXPECT_EQ(Bind("A")->storage.FindParent(), nullptr);
    parent = CGenstorePermStgObject::FindGenericParent(CMethodID("C", UnknownDatabase));
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetObType(), OBTYPE_SAMPLE_TABLE);
}

TEST_P(GenstorePermStgObjectTest, InitDbConnectionAdoptsTheConnectionsDatabaseId)
{
    auto a = Bind("A");
    EXPECT_EQ(a->storage.InitDbConnection(connection_), connection_);
    EXPECT_EQ(a->method->m_id.GetDatabaseID(), databaseId_);
    EXPECT_EQ(a->storage.InitDbConnection(nullptr), connection_); // now the id names this database
}

ON_EACH_ENGINE(GenstorePermStgObjectTest);

} // namespace

#include "dbase/storecore/PermStgObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "TestMethodStorage.h"
#include "dbase/storecore/DbIdQuery.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace {

using persisttest::MethodPtr;
using persisttest::NewMethod;
using storecoretest::Names;
using storecoretest::Sorted;

// Stored: methods "A" (project "Lab"), "B" and "C" (child of plate "P"), and the plate "P".
class PermStgObjectTest : public storecoretest::MainDatabaseTest {
protected:
    void SetUp() override
    {
        storecoretest::MainDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CDbObjectMgr catalogue(connection_);
        plate_ = CObSeqID("P", -1, OBTYPE_SAMPLE_TABLE, 0);
        ASSERT_NE(catalogue.CreateHeader(CObSeqDbID(plate_)), 0);
        for (const char* name : {"A", "B", "C"}) {
            MethodPtr method = NewMethod(name, databaseId_, {{1, 1.0, name}});
            if (std::string(name) == "C")
                method->parent = plate_.CloneID();
            ASSERT_EQ(method->Storage().Save(connection_), 1);
        }
        ASSERT_EQ(catalogue.SetProjectName(CMethodID("A"), "Lab", 1), 1);
    }

    CObSeqID plate_;
};

TEST_P(PermStgObjectTest, BindsTheConnectionOfItsIdsDatabase)
{
    MethodPtr method = NewMethod("A", 0, {});
    // A given connection lends the object its database id.
    EXPECT_EQ(method->Storage().InitDbConnection(connection_), connection_);
    EXPECT_EQ(method->m_id.GetDatabaseID(), databaseId_);
    EXPECT_EQ(method->Storage().GetDbConnection(), nullptr); // returned, not kept

    // A connection without a database id of its own leaves the id alone.
    DbConnection temporary(database_.ConnectString().c_str(), 1, -1);
    ASSERT_TRUE(temporary.IsOpen());
    EXPECT_EQ(method->Storage().InitDbConnection(&temporary), &temporary);
    EXPECT_EQ(method->m_id.GetDatabaseID(), databaseId_);

    // Without one, the registry's connection of the id's database.
    EXPECT_EQ(method->Storage().InitDbConnection(nullptr), connection_);
}

TEST_P(PermStgObjectTest, TellsWhetherAnObjectIsStored)
{
    MethodPtr method = NewMethod("B", databaseId_, {});
    EXPECT_EQ(method->Storage().IsObjectPresent(nullptr), 1); // its own id
    EXPECT_EQ(method->Storage().GetDbConnection(), connection_);
    const CMethodID missing("Z", databaseId_);
    EXPECT_EQ(method->Storage().IsObjectPresent(&missing), 0);
    const CObSeqID plate("P", -1, OBTYPE_SAMPLE_TABLE, 0);
    EXPECT_EQ(method->Storage().IsObjectPresent(&plate), 1);

    MethodPtr unsaved = NewMethod("Not saved", databaseId_, {});
    EXPECT_EQ(unsaved->Storage().IsObjectPresent(nullptr), 0);
}

TEST_P(PermStgObjectTest, ListsTheObjectsOfItsOwnTypeAsItsOwnIds)
{
    MethodPtr method = NewMethod("A", databaseId_, {});
    CObSeqIDList list;
    list.AddTail(new CObSeqID("stale"));

    EXPECT_EQ(method->Storage().ReadObjectIDList(list, static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"A", "B", "C"}));
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = list.GetNext(position);
        EXPECT_NE(dynamic_cast<const CMethodID*>(id), nullptr) << id->GetObName();
        EXPECT_EQ(id->GetDatabaseID(), databaseId_);
    }

    EXPECT_EQ(method->Storage().ReadObjectIDList(list, "Lab"), 0);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"A"}));

    // The caller's query gets the object's type.
    CDbIdQuery query;
    query.AddObjname("B");
    EXPECT_EQ(method->Storage().ReadObjectIDList(list, query), 0);
    EXPECT_EQ(query.GetObjtypeFilter().GetFirstFilter(), OBTYPE_METHOD);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"B"}));
}

TEST_P(PermStgObjectTest, GenericListComesFromTheDefaultDataDatabaseInTypedIds)
{
    CDbIdQuery query;
    query.AddObjtype(OBTYPE_SAMPLE_TABLE);
    CObSeqIDList list;
    list.AddTail(new CObSeqID("stale"));
    EXPECT_EQ(CPermStgObject::ReadGenericObjectIDList(list, query), 0);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead()->GetObName(), "P");
    EXPECT_NE(dynamic_cast<const CSampleTableID*>(list.GetHead()), nullptr);
}

TEST_P(PermStgObjectTest, FindsTheParentThroughTheParentRelationship)
{
    MethodPtr child = NewMethod("C", databaseId_, {});
    std::unique_ptr<CObSeqID> parent = child->Storage().FindParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetObName(), "P");
    EXPECT_EQ(parent->GetObType(), OBTYPE_SAMPLE_TABLE);
    EXPECT_EQ(child->Storage().GetDbConnection(), connection_);

    EXPECT_EQ(NewMethod("A", databaseId_, {})->Storage().FindParent(), nullptr);
    EXPECT_EQ(NewMethod("Z", databaseId_, {})->Storage().FindParent(), nullptr);

    const CMethodID byId("C", databaseId_);
    parent = CPermStgObject::FindGenericParent(byId);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetObName(), "P");
    EXPECT_EQ(CPermStgObject::FindGenericParent(CMethodID("B", databaseId_)), nullptr);
}

ON_EACH_ENGINE(PermStgObjectTest);

} // namespace

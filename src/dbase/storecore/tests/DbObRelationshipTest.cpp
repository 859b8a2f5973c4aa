// Links between stored objects and the owning list of them.
#include "dbase/storecore/DbObRelationship.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/SampleResultIDs.h"

namespace {

TEST(CDbObRelationshipTest, HoldsACloneOfTheTargetInItsOwnClass)
{
    CSampleDataID sample("Run 7 well A1");
    sample.SetDatabaseID(2002);
    CDbObRelationship link(EREL_CHILD, sample);
    sample.SetObName("renamed later");

    EXPECT_EQ(link.GetRelType(), EREL_CHILD);
    EXPECT_EQ(link.GetCanUnlink(), 0);
    ASSERT_NE(link.GetTargetID(), &sample);
    EXPECT_NE(dynamic_cast<const CSampleDataID*>(link.GetTargetID()), nullptr);
    EXPECT_EQ(link.GetTargetName(), "Run 7 well A1");
    EXPECT_EQ(link.GetTargetID()->GetDatabaseID(), 2002);
}

TEST(CDbObRelationshipTest, CopiesAreDeepAndCarryEveryField)
{
    CDbObRelationship original(EREL_PARENT, CObSeqID("Parent", 12, 3001, 0));
    original.SetCanUnlink(1);

    CDbObRelationship copy(original);
    CDbObRelationship assigned(EREL_DEPENDENT, CObSeqID("Other"));
    assigned = original;
    std::unique_ptr<CDbObRelationship> clone = original.Clone();
    original.SetTargetID(CObSeqID("Changed")).SetRelTypeChild().SetCanUnlink(0);

    for (const CDbObRelationship* link : {&copy, &assigned, clone.get()}) {
        EXPECT_EQ(link->GetRelType(), EREL_PARENT);
        EXPECT_EQ(link->GetCanUnlink(), 1);
        EXPECT_EQ(link->GetTargetName(), "Parent");
        EXPECT_EQ(link->GetTargetID()->GetObType(), 3001);
        EXPECT_NE(link->GetTargetID(), original.GetTargetID());
    }
    EXPECT_EQ(original.GetTargetName(), "Changed");
    EXPECT_EQ(original.GetRelType(), EREL_CHILD);
}

TEST(CDbObRelationshipTest, SetRelTypeAcceptsZeroToSevenOnly)
{
    CDbObRelationship link(EREL_REFERENCED, CObSeqID("Target"));
    for (int type : {8, -1, 100}) {
        link.SetRelType(static_cast<EREL_TYPE>(type));
        EXPECT_EQ(link.GetRelType(), EREL_REFERENCED) << type;
    }
    for (int type = 0; type <= 7; ++type) {
        link.SetRelType(static_cast<EREL_TYPE>(type));
        EXPECT_EQ(static_cast<int>(link.GetRelType()), type);
    }
    EXPECT_EQ(link.SetRelTypeParent().GetRelType(), EREL_PARENT);
    EXPECT_EQ(link.SetRelTypeChild().GetRelType(), EREL_CHILD);
    // Types outside the range given at construction are carried as they are.
    EXPECT_EQ(static_cast<int>(CDbObRelationship(static_cast<EREL_TYPE>(3), CObSeqID("T")).GetRelType()), 3);
}

CObSeqIDList ThreeIds()
{
    CObSeqIDList ids;
    ids.AddTail(new CObSeqID("first", 1, 3001, 0));
    ids.AddTail(new CSampleDataID("second"));
    ids.AddTail(new CObSeqID("third", 3, 1002, 0));
    return ids;
}

TEST(CDbObRelationshipListTest, AddAppendsOneLinkPerIdInOrder)
{
    CDbObRelationshipList list;
    list.Add(new CDbObRelationship(EREL_PARENT, CObSeqID("already there")));
    const CObSeqIDList ids = ThreeIds();
    EXPECT_EQ(&list.Add(ids, EREL_DEPENDENT, 1), &list);

    ASSERT_EQ(list.GetSize(), 4);
    const char* names[] = {"already there", "first", "second", "third"};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(list.GetAt(index)->GetTargetName(), names[index]);
    for (int index = 1; index < 4; ++index) {
        EXPECT_EQ(list[index]->GetRelType(), EREL_DEPENDENT);
        EXPECT_EQ(list[index]->GetCanUnlink(), 1);
    }
    EXPECT_NE(dynamic_cast<const CSampleDataID*>(list.GetAt(2)->GetTargetID()), nullptr);
}

TEST(CDbObRelationshipListTest, AddOfAnEmptyIdListAppendsNothing)
{
    CDbObRelationshipList list;
    list.Add(CObSeqIDList(), EREL_CHILD, 0);
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(list.Add(static_cast<CDbObRelationship*>(nullptr)), -1);
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(CDbObRelationshipListTest, CopiesReplaceTheContentWithCopies)
{
    CDbObRelationshipList source;
    source.Add(ThreeIds(), EREL_REFERENCED, 0);
    CDbObRelationshipList copy(source);
    CDbObRelationshipList assigned;
    assigned.Add(new CDbObRelationship(EREL_PARENT, CObSeqID("replaced")));
    assigned = source;
    source.GetAt(0)->SetTargetID(CObSeqID("changed in source"));
    source.RemoveAll();

    for (const CDbObRelationshipList* list : {&copy, &assigned}) {
        ASSERT_EQ(list->GetSize(), 3);
        EXPECT_EQ(list->GetAt(0)->GetTargetName(), "first");
        EXPECT_EQ(list->GetAt(2)->GetTargetName(), "third");
        EXPECT_EQ(list->GetAt(1)->GetRelType(), EREL_REFERENCED);
    }
    EXPECT_NE(copy.GetAt(0), assigned.GetAt(0));
    assigned = assigned;
    EXPECT_EQ(assigned.GetSize(), 3);
}

TEST(CDbObRelationshipListTest, SetAtAndRemoveAtReplaceAndCloseTheGap)
{
    CDbObRelationshipList list;
    list.Add(ThreeIds(), EREL_CHILD, 0);
    list.SetAt(1, new CDbObRelationship(EREL_PARENT, CObSeqID("new second")));
    EXPECT_EQ(list.GetAt(1)->GetTargetName(), "new second");
    list.RemoveAt(0);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0)->GetTargetName(), "new second");
    EXPECT_EQ(list.GetAt(1)->GetTargetName(), "third");
}

TEST(CDbObRelationshipListTest, AnIndexOutsideTheListIsRefused)
{
    CDbObRelationshipList list;
    list.Add(ThreeIds(), EREL_CHILD, 0);
    EXPECT_THROW(list.GetAt(3), std::out_of_range);
    EXPECT_THROW(list.GetAt(-1), std::out_of_range);
    EXPECT_THROW(list.RemoveAt(3), std::out_of_range);
    EXPECT_THROW(list.SetAt(5, new CDbObRelationship(EREL_CHILD, CObSeqID("x"))), std::out_of_range);
    EXPECT_EQ(list.GetSize(), 3);
}

} // namespace

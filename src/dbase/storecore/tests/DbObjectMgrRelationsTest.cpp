// The related objects of an object, as the relationship handler of its type reports them through
// the catalogue.
#include "dbase/storecore/DbObjectMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "dbase/storecore/DbObRelHandler.h"
#include "inc/ErrorReport.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

// Types no other part of the suite uses, so that these handlers replace nobody's.
constexpr LONG RelatedType = 99101;
constexpr LONG FailingType = 99102;

// Reports, for every type asked, one object that cannot be unlinked; for the dependent type a
// second one that can. Reports are tagged with the database id asked for.
class RecordingHandler : public CDbObRelHandler {
public:
    RecordingHandler() : CDbObRelHandler(RelatedType) {}
    int GetRelatedObjects(int databaseId, CDbObRelationshipList& list, const CObSeqID& id, EREL_TYPE type) override
    {
        const std::string stem = id.GetObName() + " " + std::to_string(type) + " @" + std::to_string(databaseId);
        list.Add(new CDbObRelationship(type, CMethodID((stem + " fixed").c_str())));
        if (type != EREL_DEPENDENT)
            return 1;
        auto loose = std::make_unique<CDbObRelationship>(type, CMethodID((stem + " loose").c_str()));
        loose->SetCanUnlink(1);
        list.Add(std::move(loose));
        return 2;
    }
};

class FailingHandler : public CDbObRelHandler {
public:
    FailingHandler() : CDbObRelHandler(FailingType) {}
    int GetRelatedObjects(int, CDbObRelationshipList&, const CObSeqID&, EREL_TYPE) override
    {
        throw std::runtime_error("lookup broke");
    }
};

// Handlers live as long as the process.
RecordingHandler& Recording()
{
    static RecordingHandler* handler = new RecordingHandler();
    return *handler;
}

FailingHandler& Failing()
{
    static FailingHandler* handler = new FailingHandler();
    return *handler;
}

using storecoretest::Names;

CObSeqID Object(const char* name, LONG type, LONG databaseId)
{
    CObSeqID id(name, -1, type, 0);
    id.SetDatabaseID(databaseId);
    return id;
}

TEST(DbObjectMgrRelationsTest, TheTypesHandlerFindsTheRelatedObjects)
{
    Recording();
    CDbObjectMgr catalogue(nullptr);
    CDbObRelationshipList related;
    EXPECT_EQ(catalogue.GetObjectRelationshipList(related, Object("Run", RelatedType, 3002), EREL_REFERENCED), 1);
    ASSERT_EQ(related.GetSize(), 1);
    EXPECT_EQ(related[0]->GetTargetName(), "Run 6 @3002 fixed");

    const EREL_TYPE types[] = {EREL_REFERENCED, EREL_DEPENDENT};
    EXPECT_EQ(catalogue.GetObjectRelationshipList(related, Object("Run", RelatedType, 3002), types, 2), 3);
    EXPECT_EQ(related.GetSize(), 4); // appended

    // A type without a handler has no related objects.
    EXPECT_EQ(catalogue.GetObjectRelationshipList(related, Object("Run", 99199, 3002), EREL_DEPENDENT), 0);
    EXPECT_EQ(related.GetSize(), 4);
}

TEST(DbObjectMgrRelationsTest, DependentsAndReferencesComeAsTargetClones)
{
    Recording();
    CDbObjectMgr catalogue(nullptr);
    CObSeqIDList list;
    int canUnlink = -1;
    EXPECT_EQ(catalogue.GetDependentList(list, Object("Run", RelatedType, 2), canUnlink), 2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Run 7 @2 fixed", "Run 7 @2 loose"}));
    EXPECT_EQ(canUnlink, 1);
    EXPECT_NE(dynamic_cast<CMethodID*>(list.GetHead()), nullptr);

    EXPECT_EQ(catalogue.GetReferencedList(list, Object("Run", RelatedType, 2), canUnlink), 1);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(canUnlink, 0);
}

TEST(DbObjectMgrRelationsTest, AFailingHandlerIsReportedAndCountsNothing)
{
    Failing();
    CDbObjectMgr catalogue(nullptr);
    CDbObRelationshipList related;
    YxErr.Flush();
    EXPECT_EQ(catalogue.GetObjectRelationshipList(related, Object("Run", FailingType, 2), EREL_DEPENDENT), 0);
    EXPECT_EQ(related.GetSize(), 0);
    CObSeqIDList list;
    int canUnlink = -1;
    EXPECT_EQ(catalogue.GetDependentList(list, Object("Run", FailingType, 2), canUnlink), 0);
    EXPECT_EQ(canUnlink, 0);
}

} // namespace

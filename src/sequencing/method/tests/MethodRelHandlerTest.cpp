#include "sequencing/method/MethodRelHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MethodTestSupport.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/tablestore/SampleTable.h"
#include "dbase/tablestore/SampleTableMethodSet.h"
#include "sequencing/method/ImpPermStgMethod.h"
#include "sequencing/method/VazTimePgmEvents.h"

namespace {

constexpr LONG SampleTableType = 14000;

class MethodRelHandlerTest : public methodtest::MethodDatabaseTest {
protected:
    // A sample table whose sets use the methods of the given header keys, made through the table
    // classes.
    void SampleTableUsing(const std::string& name, const std::vector<LONG>& methodKeys)
    {
        CDbLock lock(connection_);
        const LONG key = CDbObjectMgr(connection_).CreateHeader(name.c_str(), SampleTableType, nullptr, nullptr,
                                                                 nullptr);
        ASSERT_NE(key, 0);
        SampleTable table(*connection_);
        table.ClearRow();
        table.SetPrimaryKey(key);
        ASSERT_EQ(table.AddNewRow(), DBERR_SUCCESS);
        int set = 0;
        for (LONG method : methodKeys) {
            SampleTableMethodSet row(*connection_);
            row.ClearRow();
            row.SetPrimaryKey(++nextSet_);
            row.SetnIdfMethod(method);
            row.SetnIdfObHeader(key);
            row.SetnSet(++set);
            ASSERT_EQ(row.AddNewRow(), DBERR_SUCCESS);
        }
    }

    static std::vector<std::string> Names(const CDbObRelationshipList& list)
    {
        std::vector<std::string> names;
        for (int index = 0; index < list.GetSize(); ++index) {
            const CDbObRelationship* relationship = list.GetAt(index);
            EXPECT_EQ(relationship->GetRelType(), EREL_DEPENDENT);
            EXPECT_TRUE(relationship->GetCanUnlink());
            EXPECT_EQ(relationship->GetTargetID()->GetObType(), SampleTableType);
            names.push_back(relationship->GetTargetName());
        }
        return storecoretest::Sorted(names);
    }

    static CVazTimePgmEventList Program()
    {
        CVazTimePgmEventList program;
        program.AddTail(new CVazTrayMoveEvent);
        program.AddTail(new CVazEndEvent);
        return program;
    }

    LONG nextSet_ = 0;
};

TEST_P(MethodRelHandlerTest, ASampleTableUsingAMethodTwiceIsListedOnce)
{
    const LONG used = Saved("Used", Program())->GetStorage()->GetLastKey();
    const LONG other = Saved("Other", Program())->GetStorage()->GetLastKey();
    SampleTableUsing("Plate A", {used, used});
    SampleTableUsing("Plate B", {other, used});
    SampleTableUsing("Plate C", {other});

    CDbObRelHandler* handler = CDbObRelHandler::GetHandler(3001);
    ASSERT_EQ(handler, &MethodRelHandler());
    CDbObRelationshipList list;
    EXPECT_EQ(handler->GetRelatedObjects(databaseId_, list, CMethodID("Used"), EREL_DEPENDENT), 2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Plate A", "Plate B"}));

    CDbObRelationshipList untouched;
    EXPECT_EQ(handler->GetRelatedObjects(databaseId_, untouched, CMethodID("Used"), EREL_PARENT), 0);
    EXPECT_EQ(handler->GetRelatedObjects(databaseId_, untouched, CMethodID("Missing"), EREL_DEPENDENT), 0);
    EXPECT_EQ(untouched.GetSize(), 0);
}

TEST_P(MethodRelHandlerTest, NewMethodsAreCopiedFromTheDefaultMethod)
{
    CDbObRelHandler* handler = CDbObRelHandler::GetHandler(3001);
    CGenericComSmartPtr made;
    EXPECT_FALSE(handler->CreateNewObject(CMethodID("Fresh"), "Ann", made, databaseId_));
    EXPECT_TRUE(made.IsEmpty());

    const std::string defaultName = [&] {
        CDbLock lock(connection_);
        return std::string(CDbObjectMgr(connection_).GetDefaultObjectName(3001));
    }();
    Saved(defaultName, Program());
    ASSERT_TRUE(handler->CreateNewObject(CMethodID("Fresh"), "Ann", made, databaseId_));
    auto* method = dynamic_cast<CComMethod*>(made.GetHeld());
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->GetMethodID().GetObName(), "Fresh");
    CVazTimePgmEventList list;
    method->GetTimePgmEventList(list);
    EXPECT_EQ(methodtest::Ids(list), (std::vector<LONG>{17, 16}));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tblObHeader WHERE strObName = 'Fresh'"), std::vector<std::string>{"0"});

    ASSERT_TRUE(handler->SaveObject(databaseId_, CMethodID("Fresh"), "Ann", made));
    CGenericComSmartPtr loaded;
    loaded = TComSmartPtr<CComMethod>(NewComMethod());
    ASSERT_TRUE(handler->LoadObject(databaseId_, CMethodID("Fresh"), loaded));
    dynamic_cast<CComMethod*>(loaded.GetHeld())->GetTimePgmEventList(list);
    EXPECT_EQ(methodtest::Ids(list), (std::vector<LONG>{17, 16}));

    CDbObRelHandler::tTypeInfo info;
    handler->GetTypeInfo(info);
    EXPECT_EQ(info.listType, 1);
    EXPECT_EQ(info.canCreateNew, 1);
    EXPECT_EQ(info.askBeforeOverwrite, 1);
    std::string message = "kept";
    EXPECT_TRUE(handler->CanPrint(databaseId_, CMethodID("Fresh"), message));
    EXPECT_TRUE(handler->CanExport(databaseId_, CMethodID("Fresh"), message));
    EXPECT_EQ(message, "kept");
}

ON_EACH_ENGINE(MethodRelHandlerTest);

} // namespace

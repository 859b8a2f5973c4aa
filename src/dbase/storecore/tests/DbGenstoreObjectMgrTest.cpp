// The catalogue face of the GA database on each engine: its types, templates and experiment
// samples, and the neutral answers to everything else.
#include "dbase/storecore/DbGenstoreObjectMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "dbase/genstore/ExperNoKeyLookup.h"
#include "dbase/genstore/Instruments.h"
#include "dbase/genstore/TemplateInfo.h"
#include "dbase/rowbase/tests/PrivateDatabase.h"
#include "dbase/storecore/BaseQuery.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

using storecoretest::Names;
using storecoretest::Sorted;

std::vector<LONG> Tokens(const CObSeqIDList& list)
{
    std::vector<LONG> tokens;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;)
        tokens.push_back(list.GetNext(position)->GetObToken());
    return tokens;
}

tagTIMESTAMP_STRUCT RunDate(int day)
{
    return tagTIMESTAMP_STRUCT{2004, 3, static_cast<SQLUSMALLINT>(day), 10, 0, 0, 0};
}

// A laboratory database with two templates, two instruments and three experiment samples.
class DbGenstoreObjectMgrTest : public dbtest::PrivateDatabaseTest {
protected:
    void SetUp() override
    {
        PrivateDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TemplateInfo templates(*connection_);
        ASSERT_EQ(templates.CreateTable(0, 0), DBERR_SUCCESS);
        for (const auto& [number, name] : {std::pair{7, "pUC19"}, std::pair{3, "M13mp18"}}) {
            templates.ClearRow();
            templates.SetPrimaryKey(number);
            templates.SetTemplateID(name);
            ASSERT_EQ(templates.AddNewRow(), DBERR_SUCCESS);
        }
        Instruments instruments(*connection_);
        ASSERT_EQ(instruments.CreateTable(0, 0), DBERR_SUCCESS);
        for (const auto& [number, id] : {std::pair{1, "VAZ-001"}, std::pair{2, "VAZ-'002'"}}) {
            instruments.ClearRow();
            instruments.SetPrimaryKey(number);
            instruments.SetInstID(id);
            ASSERT_EQ(instruments.AddNewRow(), DBERR_SUCCESS);
        }
        ExperNoKeyLookup samples(*connection_);
        ASSERT_EQ(samples.CreateTable(0, 0), DBERR_SUCCESS);
        const struct {
            int instrument;
            int day;
            const char* name;
            int experiment;
        } rows[] = {{1, 1, "A01", 101}, {2, 2, "B01", 102}, {2, 3, "B02", 103}};
        for (const auto& row : rows) {
            samples.ClearRow();
            samples.SetPrimaryKey(row.instrument, RunDate(row.day), row.name);
            samples.SetExperNo(row.experiment);
            ASSERT_EQ(samples.AddNewRow(), DBERR_SUCCESS);
        }
    }
};

TEST(DbGenstoreObjectMgrTypesTest, GaTypesAreNamedByTheMainRules)
{
    const CDbGenstoreObjectMgr catalogue(nullptr);
    EXPECT_EQ(catalogue.GetObjTypeName(OBTYPE_TEMPLATE, OTN_LONG_SINGULAR), "DNA Template");
    EXPECT_EQ(catalogue.GetObjTypeName(OBTYPE_TEMPLATE, OTN_SHORT), "Templates");
    EXPECT_EQ(catalogue.GetObjTypeName(OBTYPE_SAMPLE, OTN_LONG), "Sequence Results");
    EXPECT_EQ(catalogue.GetObjTypeName(OBTYPE_METHOD, OTN_LONG), "<Unknown type>");

    CObSeqIDList list;
    catalogue.GetListOfAllObjectTypes(list, 0);
    EXPECT_EQ(Tokens(list), (std::vector<LONG>{10000, 10001, 10002, 1007}));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Sequence Results", "Sample Data", "Sequence Results",
                                                     "DNA Templates"}));
    EXPECT_EQ(list.GetHead()->GetDatabaseID(), 0); // the GA type list names no database
}

TEST(DbGenstoreObjectMgrTypesTest, WithoutGaDatabaseNothingIsListed)
{
    // The test process has no GA database.
    CDbGenstoreObjectMgr catalogue;
    EXPECT_EQ(catalogue.GetDatabaseConnection(), nullptr);
    EXPECT_EQ(catalogue.GetDatabaseID(), 1);
    CObSeqIDList list;
    EXPECT_EQ(catalogue.GetSeqTemplateList(list, CBaseQuery()), CDbGenstoreObjectMgr::ResultNoConnection);
    EXPECT_EQ(catalogue.GetSeqSampleDataList(list, CBaseQuery()), CDbGenstoreObjectMgr::ResultNoConnection);
    EXPECT_EQ(catalogue.GetSelectionList(OBTYPE_TEMPLATE, list, nullptr), CDbGenstoreObjectMgr::ResultNoConnection);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(DbGenstoreObjectMgrTypesTest, EverythingElseHasANeutralAnswer)
{
    CDbGenstoreObjectMgr catalogue(nullptr);
    CObSeqIDList list;
    EXPECT_EQ(catalogue.GetProjectNameList(list), 0);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Default"});
    EXPECT_NE(dynamic_cast<CProjectID*>(list.GetHead()), nullptr);

    CSampleDataID id("A01");
    id.SetAttrFlags(0x8);
    CSampleDataID parent("untouched");
    EXPECT_EQ(catalogue.FindParent(id, parent), 0);
    EXPECT_EQ(parent.GetObName(), "untouched");
    EXPECT_EQ(catalogue.GetChildIDList(list, id, OBTYPE_SEQUENCE_RESULT), 0);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(catalogue.FindObject(id), 0);
    EXPECT_EQ(catalogue.GetObjAttributes(id), 1);
    EXPECT_EQ(id.GetAttrFlags(), 0x8u);
    std::string name;
    EXPECT_EQ(catalogue.GetProjectName(id, name), 0);
    EXPECT_EQ(name, "Default");
}

TEST(DbGenstoreObjectMgrTypesTest, SortingIsAlwaysAscendingByName)
{
    CDbGenstoreObjectMgr catalogue(nullptr);
    CObSeqIDList list;
    list.AddTail(new CSampleDataID("delta"));
    list.AddTail(new CTemplateID("Alpha"));
    list.AddTail(new CObSeqID("charlie"));
    list.AddTail(new CObSeqID("Bravo"));
    catalogue.SortList(list, 0, 1);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "Bravo", "charlie", "delta"}));
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = list.GetNext(position);
        EXPECT_EQ(typeid(*id), typeid(CObSeqID)) << id->GetObName();
    }
    CObSeqIDList empty;
    catalogue.SortList(empty, 1, 0);
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST_P(DbGenstoreObjectMgrTest, TemplatesAreTheSelectableObjects)
{
    CDbGenstoreObjectMgr catalogue(connection_.get());
    EXPECT_EQ(catalogue.GetDatabaseConnection(), connection_.get());
    CObSeqIDList list;
    const CProjectID project("Some project");
    EXPECT_EQ(catalogue.GetSelectionList(OBTYPE_TEMPLATE, list, &project), 0);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"M13mp18", "pUC19"}));
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = list.GetNext(position);
        EXPECT_NE(dynamic_cast<const CTemplateID*>(id), nullptr);
        EXPECT_EQ(id->GetObToken(), id->GetObName() == "pUC19" ? 7 : 3);
        EXPECT_EQ(id->GetDatabaseID(), connection_->DatabaseId());
    }

    // Sample data lists nothing here, other types cannot be listed; either way the list is empty.
    EXPECT_EQ(catalogue.GetSelectionList(OBTYPE_SAMPLE_DATA, list, nullptr), 0);
    EXPECT_EQ(list.GetCount(), 0);
    list.AddTail(new CObSeqID("stale"));
    EXPECT_EQ(catalogue.GetSelectionList(OBTYPE_METHOD, list, nullptr), CDbGenstoreObjectMgr::ResultTypeNotListed);
    EXPECT_EQ(list.GetCount(), 0);

    // Without the clear flag the templates are appended.
    CBaseQuery query(OBTYPE_TEMPLATE, 1);
    list.AddTail(new CObSeqID("kept"));
    EXPECT_EQ(catalogue.GetObjectIDList(list, query, 0), 0);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST_P(DbGenstoreObjectMgrTest, ExperimentSamplesAreListedPerInstrument)
{
    CDbGenstoreObjectMgr catalogue(connection_.get());
    CObSeqIDList list;
    CBaseQuery query;
    EXPECT_EQ(catalogue.GetSeqSampleDataList(list, query), 0);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"A01", "B01", "B02"}));

    list.Destroy();
    query.m_bUseInstrument = 1;
    query.m_strInstrumentID = "VAZ-'002'";
    EXPECT_EQ(catalogue.GetSeqSampleDataList(list, query), 0);
    ASSERT_EQ(list.GetCount(), 2);
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = list.GetNext(position);
        EXPECT_NE(dynamic_cast<const CSampleDataID*>(id), nullptr);
        EXPECT_EQ(id->GetObToken(), id->GetObName() == "B01" ? 102 : 103);
        EXPECT_EQ(id->GetDatabaseID(), connection_->DatabaseId());
    }

    list.Destroy();
    query.m_strInstrumentID = "VAZ-999";
    EXPECT_EQ(catalogue.GetSeqSampleDataList(list, query), 0);
    EXPECT_EQ(list.GetCount(), 0);
}

ON_EACH_ENGINE(DbGenstoreObjectMgrTest);

} // namespace

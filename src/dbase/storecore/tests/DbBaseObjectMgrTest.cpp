// The object manager facade: which catalogue each call reaches, the query conversion, its own
// default names and the sort of identifier lists.
#include "dbase/storecore/DbBaseObjectMgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/BaseQuery.h"
#include "dbase/storecore/DbGenstoreObjectMgr.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObRelHandler.h"
#include "dbase/storecore/DbObRelationship.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "platform/base/DebugTrace.h"
#include "platform/com/ErrorInfo.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

constexpr LONG GenstoreId = 1001; // the GA type; no such database is registered

using storecoretest::Names;
using storecoretest::Sorted;

void Fill(CObSeqIDList& list, const std::string& name)
{
    list.AddTail(new CObSeqID(name.c_str()));
}

// --- Sorting (no database) ---

std::unique_ptr<CObSeqID> Id(const char* name, const char* barcode, platform::Time32 time)
{
    auto id = std::make_unique<CObSeqID>(name, barcode, "");
    id->SetTimeStamp(time);
    return id;
}

TEST(DbBaseObjectMgrSortTest, EachPropertySortsBothWays)
{
    const platform::Time32 early(2021, 3, 4, 10, 0, 0);
    const platform::Time32 late(2021, 3, 4, 10, 0, 1);
    struct Case {
        PROPERTY property;
        int ascending;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {PROPERTY_NAME, 1, {"alpha", "Beta", "gamma", "Zeta"}},
        {PROPERTY_NAME, 0, {"Zeta", "gamma", "Beta", "alpha"}},
        // Dates first, then the names of equal dates ignoring case.
        {PROPERTY_DATETIME, 1, {"alpha", "Beta", "Zeta", "gamma"}},
        {PROPERTY_DATETIME, 0, {"gamma", "Zeta", "Beta", "alpha"}},
        {PROPERTY_BARCODE, 1, {"Zeta", "gamma", "Beta", "alpha"}},
        {PROPERTY_BARCODE, 0, {"alpha", "Beta", "gamma", "Zeta"}},
    };
    for (const Case& c : cases) {
        CObSeqIDList list;
        list.AddTail(Id("gamma", "b2", late).release());
        list.AddTail(Id("Zeta", "a1", early).release());
        list.AddTail(Id("alpha", "D4", early).release());
        list.AddTail(Id("Beta", "c3", early).release());
        CDbBaseObjectMgr::SortList(list, c.ascending, c.property);
        EXPECT_EQ(Names(list), c.names) << c.property << " " << c.ascending;
    }
}

TEST(DbBaseObjectMgrSortTest, SamplesSortBySampleDataAndComeBackAsPlainIds)
{
    CObSeqIDList list;
    for (const auto& [result, data] : {std::pair{"r1", "zebra"}, {"r2", "Apple"}, {"r3", "mango"}}) {
        auto sample = std::make_unique<CSampleID>();
        CSequenceResultID resultId(result);
        resultId.SetObBarCode("BC");
        sample->SetResultIDs(resultId, CSampleDataID(data));
        list.AddTail(sample.release());
    }
    CDbBaseObjectMgr::SortList(list, 1, PROPERTY_SAMPLEDATA_NAME);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"r2", "r3", "r1"}));
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = list.GetNext(position);
        EXPECT_EQ(typeid(*id), typeid(CObSeqID));
        EXPECT_EQ(id->GetObType(), OBTYPE_SAMPLE);
        EXPECT_EQ(id->GetObBarCode(), "BC");
    }

    CObSeqIDList empty;
    CDbBaseObjectMgr::SortList(empty, 1, PROPERTY_NAME);
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST(DbBaseObjectMgrLogTest, DebugTextsAreFormattedAndCut)
{
    platform::ScopedDebugTraceSink sink;
    LogEventForDebugging("%ld objects in %s", static_cast<LONG>(42), "db");
    LogEventForDebugging("%s", std::string(600, 'x'));
    const auto texts = sink.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "42 objects in db");
    EXPECT_EQ(texts[1], std::string(511, 'x'));
}

TEST(DbBaseObjectMgrConstructionTest, WithoutADefaultDatabaseTheManagerSaysSo)
{
    CStorekeeper().CloseConnectionsForThisProcess();
    platform::SetErrorInfo(nullptr);
    CDbBaseObjectMgr manager;
    EXPECT_EQ(manager.GetDatabaseID(), 0);
    EXPECT_EQ(manager.GetDatabaseConnection(), nullptr);
    platform::ComPtr<platform::IErrorInfo> info;
    ASSERT_EQ(platform::GetErrorInfo(info.ReleaseAndGetAddressOf()), S_OK);
    std::string description;
    info->GetDescription(&description);
    EXPECT_THAT(description, ::testing::EndsWith("No Hvt database connection available"));
}

// --- On a main database, the process's default ---

class DbBaseObjectMgrTest : public storecoretest::MainDatabaseTest {
protected:
    // Also what the tests opened besides.
    void TearDown() override
    {
        MainDatabaseTest::TearDown();
        CStorekeeper().CloseConnectionsForThisProcess();
    }

    LONG Store(const char* name, LONG type, const char* subclass = nullptr, const char* barcode = nullptr)
    {
        return CDbObjectMgr(connection_).CreateHeader(name, type, barcode, nullptr, subclass);
    }

    void Hide(const char* name)
    {
        CDbLock lock(connection_);
        ASSERT_TRUE(dbtest::RunSql(*connection_,
                                   std::string("UPDATE tblObHeader SET ObAttrFlags = 4 WHERE strObName = '") + name + "'"));
    }

    template <class Id>
    Id OnMain(const char* name)
    {
        Id id(name);
        id.SetDatabaseID(databaseId_);
        return id;
    }

};

TEST_P(DbBaseObjectMgrTest, TheManagerHoldsItsDatabaseAndConnection)
{
    CDbBaseObjectMgr byDefault;
    EXPECT_EQ(byDefault.GetDatabaseID(), databaseId_);
    EXPECT_EQ(byDefault.GetDatabaseConnection(), connection_);

    CDbBaseObjectMgr byId(databaseId_, nullptr);
    EXPECT_EQ(byId.GetDatabaseConnection(), connection_);
    // The connection's own id wins over the one given.
    CDbBaseObjectMgr byConnection(2, connection_);
    EXPECT_EQ(byConnection.GetDatabaseID(), databaseId_);
    // A database the registry does not know keeps its id and has no connection.
    CDbBaseObjectMgr unknown(99002, nullptr);
    EXPECT_EQ(unknown.GetDatabaseID(), 99002);
    EXPECT_EQ(unknown.GetDatabaseConnection(), nullptr);
    unknown.SetDatabase(databaseId_, nullptr);
    EXPECT_EQ(unknown.GetDatabaseConnection(), connection_);

    CDbBaseObjectMgr copy = byDefault;
    EXPECT_EQ(copy.GetDatabaseID(), databaseId_);
    EXPECT_EQ(copy.GetDatabaseConnection(), connection_);
}

TEST_P(DbBaseObjectMgrTest, IdentifiersRouteByTheirOwnDatabase)
{
    const LONG key = Store("M1", OBTYPE_METHOD);
    ASSERT_GT(key, 0);
    CDbBaseObjectMgr main;
    CDbBaseObjectMgr genstore(GenstoreId, nullptr);
    EXPECT_EQ(genstore.GetDatabaseID(), GenstoreId);

    const auto onMain = OnMain<CMethodID>("M1");
    CMethodID onGenstore("M1");
    onGenstore.SetDatabaseID(GenstoreId);
    EXPECT_EQ(main.FindObject(onMain), key);
    EXPECT_EQ(main.FindObject(onGenstore), 0);
    // A manager on the GA database reaches the main objects through the default database.
    EXPECT_EQ(genstore.FindObject(onMain), key);

    CMethodID attributes = onGenstore;
    attributes.SetAttrFlags(0x12345678);
    EXPECT_EQ(main.GetObjAttributes(attributes), 1);
    EXPECT_EQ(attributes.GetAttrFlags(), 0x12345678u);
    EXPECT_EQ(main.GetObjIDinfo(attributes), 1);
    EXPECT_EQ(attributes.GetAttrFlags(), 0x12345678u);
    // The main catalogue answers with the stored flags.
    attributes.SetDatabaseID(databaseId_);
    EXPECT_EQ(main.GetObjAttributes(attributes), 1);
    EXPECT_EQ(attributes.GetAttrFlags() & 0xFFFFFF, 0u);

    std::string project = "old";
    EXPECT_EQ(main.GetProjectName(onGenstore, project), 0);
    EXPECT_EQ(project, "Default");
    project = "old";
    EXPECT_EQ(main.GetProjectName(OnMain<CMethodID>("missing"), project), 0);
    EXPECT_EQ(project, "");

    CObSeqID parent;
    EXPECT_EQ(main.FindParent(onGenstore, parent), 0);
    CObSeqIDList children;
    EXPECT_EQ(main.GetChildIDList(children, onGenstore, OBTYPE_SEQUENCE_RESULT), 0);
    EXPECT_EQ(main.DeleteObject(CObSeqDbID(onGenstore)), 0);
    EXPECT_EQ(main.SetUserLock(onGenstore, 1), 0);
    EXPECT_EQ(main.FindObject(onMain), key);
}

TEST_P(DbBaseObjectMgrTest, TheManagersOwnDatabaseRoutesTheRest)
{
    ASSERT_GT(Store("M1", OBTYPE_METHOD), 0);
    CDbBaseObjectMgr main;
    CDbBaseObjectMgr genstore(GenstoreId, nullptr);

    EXPECT_EQ(main.GetObjTypeName(OBTYPE_METHOD, OTN_LONG), "Methods");
    EXPECT_EQ(genstore.GetObjTypeName(OBTYPE_METHOD, OTN_LONG), "<Unknown type>");
    EXPECT_EQ(genstore.GetObjTypeName(OBTYPE_TEMPLATE, OTN_LONG_SINGULAR), "DNA Template");

    CObSeqIDList list;
    Fill(list, "stale");
    genstore.GetListOfAllObjectTypes(list, 1);
    EXPECT_EQ(list.GetCount(), 4);
    main.GetListOfAllObjectTypes(list, 1);
    EXPECT_EQ(list.GetCount(), 18);

    Fill(list, "stale");
    EXPECT_EQ(genstore.GetSelectionList(OBTYPE_METHOD, list, nullptr), CDbGenstoreObjectMgr::ResultTypeNotListed);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(main.GetSelectionList(OBTYPE_METHOD, list, nullptr), 0);
    EXPECT_EQ(Names(list), std::vector<std::string>{"M1"});

    // What the GA database does not have leaves the list alone and touches nothing.
    Fill(list, "kept");
    genstore.GetFilterSetObjectList(list);
    genstore.GetBadObjectList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"M1", "kept"}));
    EXPECT_EQ(genstore.DeleteObject("M1", OBTYPE_METHOD, nullptr), 0);
    EXPECT_EQ(genstore.RenameObject(OBTYPE_METHOD, "M1", "M2"), 0);
    EXPECT_EQ(genstore.CreateNewProject(nullptr), "");
    EXPECT_EQ(genstore.GetDefaultObjectID(OBTYPE_PROJECT), 0);
    EXPECT_EQ(main.GetDefaultObjectID(OBTYPE_PROJECT), 1);
    EXPECT_GT(main.FindObject(OnMain<CMethodID>("M1")), 0);

    genstore.GetProjectNameList(list);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Default"});
}

TEST_P(DbBaseObjectMgrTest, QueriesAreConvertedForTheMainDatabase)
{
    Store("M1", OBTYPE_METHOD);
    Store("M2", OBTYPE_METHOD);
    Store("H1", OBTYPE_METHOD);
    Hide("H1");
    Store("P1", OBTYPE_SAMPLE_TABLE);
    Store("S1", OBTYPE_SAMPLE_DATA, CObSeqDbID::SampleDataSubclassText);
    CDbBaseObjectMgr main;
    ASSERT_EQ(main.SetProjectName(OnMain<CMethodID>("M1"), "Proj", 1), 1);

    auto list = [&](const CBaseQuery& query) {
        CObSeqIDList found;
        Fill(found, "stale");
        main.GetObjectIDList(found, query, 1);
        return Sorted(Names(found));
    };
    CBaseQuery methods;
    methods.AddObjectType(OBTYPE_METHOD);
    EXPECT_EQ(list(methods), (std::vector<std::string>{"M1", "M2"}));
    // Only the first type counts on the main database.
    CBaseQuery twoTypes = methods;
    twoTypes.AddObjectType(OBTYPE_SAMPLE_TABLE);
    EXPECT_EQ(list(twoTypes), (std::vector<std::string>{"M1", "M2"}));

    struct HiddenCase {
        BOOL useInclude;
        LONG include;
        BOOL useExclude;
        LONG exclude;
        bool hiddenListed;
    };
    const HiddenCase hidden[] = {
        {1, CBaseQuery::DefaultAttrInclude, 0, 0, false},
        {1, 0x4, 0, 0, true},
        {0, 0, 0, 0, true},
        {1, 0x4, 1, 0x4, false},
        {1, 0, 1, 0x8, true},
    };
    for (const HiddenCase& c : hidden) {
        CBaseQuery query = methods;
        query.m_bUseAttrInclude = c.useInclude;
        query.m_nAttrInclude = c.include;
        query.m_bUseAttrExclude = c.useExclude;
        query.m_nAttrExclude = c.exclude;
        const auto names = list(query);
        EXPECT_EQ(std::count(names.begin(), names.end(), "H1"), c.hiddenListed ? 1 : 0)
            << c.useInclude << c.include << c.useExclude << c.exclude;
    }

    CBaseQuery project = methods;
    project.m_strProjectName = "Proj";
    EXPECT_EQ(list(project), (std::vector<std::string>{"M1", "M2"})); // filter switched off
    project.m_bUseProject = 1;
    EXPECT_EQ(list(project), std::vector<std::string>{"M1"});

    // A caller's SQL text is never run: every object that is not hidden.
    CBaseQuery sql = methods;
    sql.m_strSQL = "DELETE FROM tblObHeader";
    EXPECT_EQ(list(sql), (std::vector<std::string>{"M1", "M2", "P1", "S1"}));
    EXPECT_EQ(list(methods), (std::vector<std::string>{"M1", "M2"}));

    // The query's own database decides, not the manager's.
    CDbBaseObjectMgr genstore(GenstoreId, nullptr);
    CObSeqIDList found;
    EXPECT_EQ(genstore.GetObjectIDList(found, methods, 1), 0);
    EXPECT_EQ(Sorted(Names(found)), (std::vector<std::string>{"M1", "M2"}));
    const CBaseQuery templates(OBTYPE_TEMPLATE, GenstoreId);
    EXPECT_EQ(main.GetObjectIDList(found, templates, 1), CDbGenstoreObjectMgr::ResultNoConnection);
}

TEST_P(DbBaseObjectMgrTest, DefaultObjectNamesComeFromTheFacadesTable)
{
    CDbBaseObjectMgr main;
    CDbBaseObjectMgr genstore(GenstoreId, nullptr);
    EXPECT_STREQ(main.GetDefaultObjectName(OBTYPE_METHOD), "TRMX-1");
    ASSERT_GT(Store("VUV-1", OBTYPE_METHOD), 0);
    EXPECT_STREQ(main.GetDefaultObjectName(OBTYPE_METHOD), "VUV-1");
    EXPECT_STREQ(genstore.GetDefaultObjectName(OBTYPE_METHOD), "VUV-1");
    EXPECT_STREQ(main.GetDefaultObjectName(OBTYPE_ANALYSIS_PARAMETERS), "DefaultSequenceAnalysisParameters");
    EXPECT_STREQ(main.GetDefaultObjectName(OBTYPE_COLOR_CALIBRATION), "DefaultColorCalibration");
    EXPECT_STREQ(main.GetDefaultObjectName(OBTYPE_MOBILITY_CALIBRATION), "DefaultMobilityCalibration");
    EXPECT_STREQ(main.GetDefaultProject(), "Default");
    EXPECT_EQ(main.GetDefaultObjectName(OBTYPE_FRAGMENT_ANALYSIS_PARAMETERS), nullptr);
    EXPECT_EQ(main.GetDefaultObjectName(OBTYPE_SAMPLE_DATA), nullptr);
}

TEST_P(DbBaseObjectMgrTest, FindingTakesTheSubclassTextTheTypeCallsFor)
{
    const LONG sample = Store("S1", OBTYPE_SAMPLE_DATA, CObSeqDbID::SampleDataSubclassText);
    Store("S2", OBTYPE_SAMPLE_DATA, "0");
    Store("M1", OBTYPE_METHOD, "custom");
    const LONG plain = Store("M2", OBTYPE_METHOD);
    CDbBaseObjectMgr main;
    EXPECT_EQ(main.FindObject(OnMain<CSampleDataID>("S1")), sample);
    EXPECT_EQ(main.FindObject(OnMain<CSampleDataID>("S2")), 0);
    EXPECT_EQ(main.FindObject(OnMain<CMethodID>("M2")), plain);
    // A catalogue identifier's own subclass text does not survive the facade.
    CObSeqDbID custom(OnMain<CMethodID>("M1"));
    custom.m_strSubclassData = "custom";
    EXPECT_EQ(main.FindObject(custom), 0);
}

// A type whose objects each have one dependent object that may be unlinked and refer to one that
// may not.
class LinkedTypeHandler : public CDbObRelHandler {
public:
    static constexpr LONG Type = 99901;
    LinkedTypeHandler() : CDbObRelHandler(Type) {}
    int GetRelatedObjects(int, CDbObRelationshipList& list, const CObSeqID& id, EREL_TYPE type) override
    {
        const std::string target = id.GetObName() + (type == EREL_DEPENDENT ? ".dependent" : ".referenced");
        auto link = std::make_unique<CDbObRelationship>(type, CObSeqID(target.c_str()));
        link->SetCanUnlink(type == EREL_DEPENDENT ? 1 : 0);
        list.Add(std::move(link));
        return 1;
    }
};

TEST_P(DbBaseObjectMgrTest, RelatedObjectListsComeFromTheTypesHandler)
{
    static LinkedTypeHandler handler; // handlers live as long as the process
    CDbBaseObjectMgr main;
    CObSeqID id("Object", 0, LinkedTypeHandler::Type, 0);
    id.SetDatabaseID(databaseId_);
    CObSeqIDList list;
    int canUnlink = -1;
    EXPECT_EQ(main.GetDependentList(list, id, canUnlink), 1);
    EXPECT_EQ(canUnlink, 1);
    EXPECT_EQ(main.GetReferencedList(list, id, canUnlink), 1);
    EXPECT_EQ(canUnlink, 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Object.dependent", "Object.referenced"}));

    id.SetDatabaseID(GenstoreId);
    canUnlink = -1;
    EXPECT_EQ(main.GetDependentList(list, id, canUnlink), 0);
    EXPECT_EQ(main.GetReferencedList(list, id, canUnlink), 0);
    EXPECT_EQ(list.GetCount(), 2);
}

ON_EACH_ENGINE(DbBaseObjectMgrTest);

} // namespace

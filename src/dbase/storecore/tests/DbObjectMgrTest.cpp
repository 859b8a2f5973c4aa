// The catalogue of the main database on each engine: headers created, found, listed, related,
// locked and renamed, and projects managed.
#include "dbase/storecore/DbObjectMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbIdQuery.h"
#include "dbase/storecore/DbSQLQuery.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/tablestore/DbGridFilterSet.h"
#include "inc/ErrorReport.h"
#include "platform/base/Roots.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/tools/Dictionary.h"

namespace {

constexpr LONG MainDatabaseId = 1002;

using storecoretest::Names;
using storecoretest::Sorted;

// The message of the error the call raises through the error report stream.
template <class Call>
std::string RaisedError(Call call)
{
    YxErr.Flush();
    try {
        call();
    } catch (const YxeException& error) {
        YxErr.Flush();
        return error.GetErrorMessage();
    }
    return "(nothing raised)";
}

class DbObjectMgrTest : public storecoretest::MainDatabaseConnectionTest {
protected:
    DbObjectMgrTest() : MainDatabaseConnectionTest(MainDatabaseId) {}

    void SetUp() override
    {
        MainDatabaseConnectionTest::SetUp();
        YxErr.Flush();
    }

    LONG Create(CDbObjectMgr& catalogue, const char* name, LONG type, const char* barcode = nullptr,
                const CDbObRelationship* parent = nullptr)
    {
        return catalogue.CreateHeader(name, type, barcode, nullptr, nullptr, parent);
    }
    void Hide(LONG key) { Sql("UPDATE tblObHeader SET ObAttrFlags = 4 WHERE nIdObHeader = " + std::to_string(key)); }
};

// --- The type vocabulary (no database) ---

TEST(DbObjectMgrTypesTest, TypeNamesFollowTheStyle)
{
    struct NameCase {
        LONG type;
        E_OTNSTYLE style;
        const char* name;
    };
    const NameCase cases[] = {
        {1010, OTN_LONG_SINGULAR, "STR Locus Tag"},
        {1002, OTN_LONG_SINGULAR, "Sequence Analysis Parameters"},
        {1011, OTN_LONG_SINGULAR, "Fragment Analysis Parameters"},
        {10001, OTN_LONG_SINGULAR, "Sample Data"},
        {3001, OTN_LONG_SINGULAR, "Method"},
        {14000, OTN_SHORT, "Plates"},
        {14000, OTN_LONG, "Sample Plates"},
        {10006, OTN_SHORT, "Optical Scan"},
        {99999, OTN_LONG, "<Unknown type>"},
        {41001, OTN_SHORT, "<Unknown type>"},
    };
    const CDbObjectMgr catalogue(nullptr);
    for (const NameCase& c : cases)
        EXPECT_EQ(catalogue.GetObjTypeName(c.type, c.style), c.name) << c.type << " style " << c.style;
}

TEST(DbObjectMgrTypesTest, TypeListFollowsTheTableOrder)
{
    const CDbObjectMgr catalogue(nullptr);
    CObSeqIDList list;
    list.AddTail(new CObSeqID("stale"));
    catalogue.GetListOfAllObjectTypes(list, 1);
    ASSERT_EQ(list.GetCount(), 18);
    EXPECT_EQ(list.GetHead()->GetObName(), "Methods");
    EXPECT_EQ(list.GetHead()->GetObToken(), 3001);
    EXPECT_EQ(list.GetTail()->GetObName(), "Parameters");
    EXPECT_EQ(list.GetTail()->GetObToken(), 1011);
    EXPECT_EQ(Names(list)[2], "Plate Results");

    CObSeqID unknown("keep");
    catalogue.GetObjTypeID(4242, unknown, 0);
    EXPECT_EQ(unknown.GetObToken(), 4242);
    EXPECT_EQ(unknown.GetObName(), "keep");
}

TEST(DbObjectMgrTypesTest, DefaultProjectNeedsNoDatabase)
{
    CDbObjectMgr catalogue(nullptr);
    EXPECT_EQ(catalogue.GetDefaultObjectID(OBTYPE_PROJECT), 1);
    EXPECT_STREQ(catalogue.GetDefaultProject(), "Default");
    EXPECT_EQ(catalogue.GetDbConnection(), nullptr);
    EXPECT_EQ(catalogue.IsDefaultObject(CProjectID("Default")), 1);
    EXPECT_EQ(catalogue.IsDefaultObject(CProjectID("default")), 0);
}

// --- Creating and finding ---

TEST_P(DbObjectMgrTest, CreatedHeadersAreFoundByNameTypeSubclassAndBarcode)
{
    CDbObjectMgr catalogue(connection_.get());
    EXPECT_EQ(catalogue.GetDatabaseID(), MainDatabaseId);
    const LONG run = catalogue.CreateHeader("O'Brien's run", OBTYPE_METHOD, "BC-1", "subject 7", nullptr);
    ASSERT_GT(run, 0);
    EXPECT_EQ(catalogue.FindObject("O'Brien's run", OBTYPE_METHOD, nullptr), run);
    EXPECT_EQ(catalogue.FindObject("O'Brien's run", OBTYPE_METHOD, "1"), 0);
    EXPECT_EQ(catalogue.FindObject("O'Brien's run", OBTYPE_COLOR_CALIBRATION, nullptr), 0);
    EXPECT_EQ(catalogue.FindObject(OBTYPE_METHOD, "BC-1"), run);
    EXPECT_EQ(catalogue.FindObject(OBTYPE_METHOD, nullptr), 0);
    EXPECT_EQ(Rows("SELECT strBarcode, strSubjectID, strSubclassData, nIdfProjectCreated FROM tblObHeader WHERE "
                   "nIdObHeader = " + std::to_string(run)),
              std::vector<std::string>{"BC-1|subject 7|0|1"});

    // Sample data carries its subclass text and is found through its catalogue form only.
    const LONG data = catalogue.CreateHeader(CObSeqDbID(CSampleDataID("A01")));
    ASSERT_GT(data, run);
    EXPECT_EQ(catalogue.FindObject(CObSeqDbID(CSampleDataID("A01")), nullptr), data);
    EXPECT_EQ(catalogue.FindObject("A01", OBTYPE_SAMPLE_DATA, nullptr), 0);
    EXPECT_EQ(catalogue.FindObject(OBTYPE_SAMPLE_DATA, nullptr), data); // null barcode: the empty one

    std::string name;
    LONG type = 0;
    EXPECT_EQ(catalogue.GetObjectName(data, name, &type), 1);
    EXPECT_EQ(name, "A01");
    EXPECT_EQ(type, OBTYPE_SAMPLE_DATA);
    EXPECT_EQ(catalogue.GetObjectName(data + 100, name, nullptr), 0);
}

TEST_P(DbObjectMgrTest, CreateHeaderRaisesItsErrors)
{
    CDbObjectMgr catalogue(connection_.get());
    ASSERT_GT(Create(catalogue, "Run", OBTYPE_METHOD), 0);
    EXPECT_EQ(RaisedError([&] { Create(catalogue, "Run", OBTYPE_METHOD); }), "CreateHeader(Run) -- object already exists");

    const CDbObRelationship referenced(EREL_REFERENCED, CMethodID("Run"));
    EXPECT_EQ(RaisedError([&] { Create(catalogue, "Result", OBTYPE_SEQUENCE_RESULT, nullptr, &referenced); }),
              "Bad object relationship (6) in CDbObjectMgr::CreateHeader()");

    const CDbObRelationship missing(EREL_PARENT, CSampleDataID("nowhere"));
    EXPECT_EQ(RaisedError([&] { Create(catalogue, "Result", OBTYPE_SEQUENCE_RESULT, nullptr, &missing); }),
              "CDbObjectMgr::CreateHeader() -- no parent named 'nowhere' found for object 'Result'\n");
    EXPECT_EQ(catalogue.FindObject("Result", OBTYPE_SEQUENCE_RESULT, nullptr), 0);
}

TEST_P(DbObjectMgrTest, ParentLinksAreFoundBothWays)
{
    CDbObjectMgr catalogue(connection_.get());
    const LONG data = catalogue.CreateHeader(CObSeqDbID(CSampleDataID("A01")));
    const CDbObRelationship parent(EREL_PARENT, CSampleDataID("A01"));
    const LONG result = Create(catalogue, "A01 result", OBTYPE_SEQUENCE_RESULT, nullptr, &parent);
    EXPECT_EQ(Rows("SELECT nIdfObSource, nIdfObTarget, nIdfRelationshipType FROM tblObRelationship"),
              std::vector<std::string>{std::to_string(result) + "|" + std::to_string(data) + "|1"});

    CSampleDataID found;
    EXPECT_EQ(catalogue.FindParent(CSequenceResultID("A01 result"), found), data);
    EXPECT_EQ(found.GetObName(), "A01");
    EXPECT_EQ(found.GetObType(), OBTYPE_SAMPLE_DATA);
    EXPECT_EQ(found.GetDatabaseID(), MainDatabaseId);

    CDbObRelationship link(EREL_PARENT, CObSeqID());
    EXPECT_EQ(catalogue.FindObject(CObSeqDbID(CSequenceResultID("A01 result")), &link), data);
    EXPECT_EQ(link.GetTargetName(), "A01");
    EXPECT_EQ(link.GetTargetID()->GetObType(), OBTYPE_SAMPLE_DATA);
    CDbObRelationship dependent(EREL_DEPENDENT, CObSeqID("untouched"));
    EXPECT_EQ(catalogue.FindObject(CObSeqDbID(CSequenceResultID("A01 result")), &dependent), 0);
    EXPECT_EQ(dependent.GetTargetName(), "untouched");
    EXPECT_EQ(catalogue.FindParent(CSampleDataID("A01"), found), 0); // sample data has no parent
}

TEST_P(DbObjectMgrTest, AHeaderIsNotKeptWithoutItsParentLink)
{
    CDbObjectMgr catalogue(connection_.get());
    ASSERT_GT(catalogue.CreateHeader(CObSeqDbID(CSampleDataID("A01"))), 0);
    const int headers = static_cast<int>(Rows("SELECT nIdObHeader FROM tblObHeader").size());
    // With the links' table gone the link cannot be written: the header goes with it.
    Sql("DROP TABLE tblObRelationship");
    const CDbObRelationship parent(EREL_PARENT, CSampleDataID("A01"));
    EXPECT_EQ(RaisedError([&] { Create(catalogue, "A01 result", OBTYPE_SEQUENCE_RESULT, nullptr, &parent); }),
              "CDbObjectMgr::CreateHeader(A01 result)-- the link to the parent could not be written");
    EXPECT_EQ(static_cast<int>(Rows("SELECT nIdObHeader FROM tblObHeader").size()), headers);
    EXPECT_EQ(catalogue.FindObject("A01 result", OBTYPE_SEQUENCE_RESULT, nullptr), 0);
    reporter_.errors.clear();
}

TEST_P(DbObjectMgrTest, DefaultObjectsAreLookedUp)
{
    CDbObjectMgr catalogue(connection_.get());
    Sql("DELETE FROM tblObHeader WHERE nIdfCOM_Type = 3001");
    EXPECT_STREQ(catalogue.GetDefaultObjectName(OBTYPE_METHOD), "TRMX-1");
    const LONG method = Create(catalogue, "VUV-1", OBTYPE_METHOD);
    EXPECT_STREQ(catalogue.GetDefaultObjectName(OBTYPE_METHOD), "VUV-1");
    EXPECT_EQ(catalogue.GetDefaultObjectID(OBTYPE_METHOD), method);
    EXPECT_EQ(catalogue.GetDefaultObjectName(OBTYPE_SAMPLE_DATA), nullptr);
    EXPECT_EQ(catalogue.GetDefaultObjectID(OBTYPE_SAMPLE_DATA), 0);
    EXPECT_STREQ(catalogue.GetDefaultObjectName(OBTYPE_FRAGMENT_ANALYSIS_PARAMETERS), "DefaultFragmentAnalysisParameters");
    EXPECT_EQ(catalogue.IsDefaultObject(CMethodID("VUV-1")), 1);
    EXPECT_EQ(catalogue.IsDefaultObject(CMethodID("vuv-1")), 0);
}

// --- Listings ---

TEST_P(DbObjectMgrTest, QueriesListVisibleObjectsUnlessHiddenOnesAreAsked)
{
    CDbObjectMgr catalogue(connection_.get());
    Sql("DELETE FROM tblObHeader");
    const LONG first = Create(catalogue, "First", OBTYPE_METHOD);
    const LONG hidden = Create(catalogue, "Hidden", OBTYPE_METHOD);
    Create(catalogue, "Color", OBTYPE_COLOR_CALIBRATION);
    Hide(hidden);

    CDbIdQuery methods;
    methods.AddObjtype(OBTYPE_METHOD);
    CObSeqIDList list;
    list.AddTail(new CObSeqID("stale"));
    EXPECT_EQ(catalogue.GetObjectIDList(list, methods, 1), 0);
    EXPECT_EQ(Names(list), std::vector<std::string>{"First"});
    EXPECT_NE(dynamic_cast<CMethodID*>(list.GetHead()), nullptr); // the type's own identifier class
    EXPECT_EQ(list.GetHead()->GetDatabaseID(), MainDatabaseId);

    methods.SetShowHiddenObjIDs(1);
    catalogue.GetObjectIDList(list, methods, 0); // appended to what is there
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"First", "First", "Hidden"}));

    CObSeqDbIDList typed;
    catalogue.GetObjectIDList(typed, methods, 1);
    ASSERT_EQ(typed.size(), 2u);
    for (const auto& id : typed)
        EXPECT_EQ(id->m_nIdObHeader, id->GetObName() == "First" ? first : hidden);

    // Raw SQL is never run: such a query lists every visible object.
    catalogue.GetObjectIDList(list, CDbSQLQuery("DELETE FROM tblObHeader"), 1);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"Color", "First"}));

    auto named = catalogue.GetObjectList("First", OBTYPE_METHOD, nullptr, nullptr);
    ASSERT_EQ(named->size(), 1u);
    EXPECT_EQ(named->front()->m_nIdObHeader, first);
    EXPECT_TRUE(catalogue.GetObjectList("Hidden", OBTYPE_METHOD, nullptr, nullptr)->empty());
}

TEST_P(DbObjectMgrTest, BarcodeListingsCompareTheWholeBarcode)
{
    CDbObjectMgr catalogue(connection_.get());
    Create(catalogue, "Plate 1", OBTYPE_SAMPLE_TABLE, "P-100");
    Create(catalogue, "Plate 2", OBTYPE_SAMPLE_TABLE, "P-100");
    Create(catalogue, "Plate 3", OBTYPE_SAMPLE_TABLE, "p-100");
    Create(catalogue, "Plate 4", OBTYPE_SAMPLE_TABLE);
    Hide(Create(catalogue, "Plate 5", OBTYPE_SAMPLE_TABLE, "P-100"));
    Create(catalogue, "Run", OBTYPE_METHOD, "P-100");

    CObSeqIDList list;
    EXPECT_EQ(catalogue.GetObjectIDList(list, OBTYPE_SAMPLE_TABLE, "P-100", nullptr), 0);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"Plate 1", "Plate 2"}));
    catalogue.GetObjectIDList(list, OBTYPE_SAMPLE_TABLE, nullptr, nullptr);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Plate 4"});
    catalogue.GetBarcodeObjIDList(list, OBTYPE_SAMPLE_TABLE, nullptr);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"Plate 1", "Plate 2", "Plate 3"}));

    // In a project: only its objects; a project that does not exist restricts nothing.
    ASSERT_EQ(catalogue.SetProjectName(CSampleTableID("Plate 2"), "Line A", 1), 1);
    const CProjectID lineA("Line A");
    catalogue.GetObjectIDList(list, OBTYPE_SAMPLE_TABLE, "P-100", &lineA);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Plate 2"});
    const CProjectID none("No such line");
    catalogue.GetBarcodeObjIDList(list, OBTYPE_SAMPLE_TABLE, &none);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST_P(DbObjectMgrTest, SelectionListsAreSortedByNameIgnoringCase)
{
    CDbObjectMgr catalogue(connection_.get());
    Sql("DELETE FROM tblObHeader");
    for (const char* name : {"gamma", "Alpha", "beta"})
        Create(catalogue, name, OBTYPE_METHOD);
    Hide(Create(catalogue, "aardvark", OBTYPE_METHOD));
    Create(catalogue, "Delta", OBTYPE_COLOR_CALIBRATION);

    CObSeqIDList list;
    EXPECT_EQ(catalogue.GetSelectionList(OBTYPE_METHOD, list, nullptr), 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(typeid(*list.GetHead()), typeid(CObSeqID)); // plain copies

    catalogue.GetSelectionList(0, list, nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}));

    ASSERT_EQ(catalogue.SetProjectName(CMethodID("gamma"), "Mine", 1), 1);
    const CProjectID mine("Mine");
    catalogue.GetSelectionList(OBTYPE_METHOD, list, &mine);
    EXPECT_EQ(Names(list), std::vector<std::string>{"gamma"});
}

TEST_P(DbObjectMgrTest, ResultsAreOfferedWithTheirSampleData)
{
    CDbObjectMgr catalogue(connection_.get());
    CObSeqIDList list;
    Create(catalogue, "lonely", OBTYPE_SEQUENCE_RESULT, "B-1");
    // Without any result that has a parent nothing is offered.
    EXPECT_EQ(catalogue.GetSelectionList(OBTYPE_SAMPLE, list, nullptr), 0);
    EXPECT_EQ(list.GetCount(), 0);

    catalogue.CreateHeader(CObSeqDbID(CSampleDataID("Data 1")));
    const CDbObRelationship parent(EREL_PARENT, CSampleDataID("Data 1"));
    Create(catalogue, "Result B", OBTYPE_SEQUENCE_RESULT, "B-2", &parent);
    Create(catalogue, "fragments", OBTYPE_FRAGMENT_RESULT, nullptr, &parent);

    YxDictionary parents;
    catalogue.GetChildParentRelationship(OBTYPE_SEQUENCE_RESULT, parents, nullptr);
    ASSERT_EQ(parents.GetCount(), 1u);
    std::string value;
    EXPECT_STREQ(parents.GetAt(0, value), "Result B");
    EXPECT_EQ(value, "Data 1");

    EXPECT_EQ(catalogue.GetSelectionList(OBTYPE_SAMPLE, list, nullptr), 0);
    ASSERT_EQ(list.GetCount(), 2);
    const auto* first = dynamic_cast<CSampleID*>(list.GetHead());
    const auto* second = dynamic_cast<CSampleID*>(list.GetTail());
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(first->GetObName(), "lonely");
    EXPECT_EQ(first->GetObBarCode(), "B-1");
    EXPECT_EQ(first->GetSampleDataID().GetObName(), "");
    EXPECT_EQ(second->GetObName(), "Result B");
    EXPECT_EQ(second->GetSampleDataID().GetObName(), "Data 1");
    EXPECT_EQ(second->GetResultType(), OBTYPE_SEQUENCE_RESULT);

    catalogue.GetSelectionList(OBTYPE_FRAGMENT_RESULT, list, nullptr);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(dynamic_cast<CSampleID*>(list.GetHead())->GetSampleDataID().GetObName(), "Data 1");

    // A project without results of the type offers nothing.
    catalogue.CreateNewProject("Empty");
    const CProjectID empty("Empty");
    catalogue.GetSelectionList(OBTYPE_SAMPLE, list, &empty);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_P(DbObjectMgrTest, ChildrenOfEveryLinkTypeAreCountedByType)
{
    CDbObjectMgr catalogue(connection_.get());
    const LONG data = catalogue.CreateHeader(CObSeqDbID(CSampleDataID("Data")));
    const CDbObRelationship parent(EREL_PARENT, CSampleDataID("Data"));
    Create(catalogue, "Result A", OBTYPE_SEQUENCE_RESULT, nullptr, &parent);
    Create(catalogue, "Fragments", OBTYPE_FRAGMENT_RESULT, nullptr, &parent);
    const LONG dependent = Create(catalogue, "Result C", OBTYPE_SEQUENCE_RESULT);
    Sql("INSERT INTO tblObRelationship (nIdfObSource, nIdfObTarget, nIdfRelationshipType) VALUES (" +
        std::to_string(dependent) + ", " + std::to_string(data) + ", 7)");

    CObSeqIDList list;
    list.AddTail(new CObSeqID("kept"));
    EXPECT_EQ(catalogue.GetChildIDList(list, CObSeqDbID(CSampleDataID("Data")), OBTYPE_SEQUENCE_RESULT), 2);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"Result A", "Result C", "kept"}));
    EXPECT_EQ(catalogue.GetChildIDList(list, CObSeqDbID(CSampleDataID("Data")), OBTYPE_FRAGMENT_RESULT), 1);
    EXPECT_EQ(catalogue.GetChildIDList(list, CObSeqDbID(CSampleDataID("Other")), OBTYPE_SEQUENCE_RESULT), 0);
}

TEST_P(DbObjectMgrTest, ActiveFilterSetsAreListedAndFound)
{
    CDbObjectMgr catalogue(connection_.get());
    DbGridFilterSet sets(*connection_);
    const struct {
        LONG id;
        const char* name;
        const char* inactive;
    } rows[] = {{11, "Alleles", "0"}, {12, "Retired", "1"}, {13, "Peaks", "0"}};
    for (const auto& row : rows) {
        sets.ClearRow();
        sets.SetPrimaryKey(row.id);
        sets.SetGridFilterSetName(row.name);
        sets.SetInactive(row.inactive);
        ASSERT_EQ(sets.AddNewRow(), DBERR_SUCCESS);
    }
    CObSeqIDList list;
    catalogue.GetFilterSetObjectList(list);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"Alleles", "Peaks"}));
    EXPECT_EQ(list.GetHead()->GetObType(), OBTYPE_GRID_FILTER_SET);
    EXPECT_EQ(list.GetHead()->GetDatabaseID(), MainDatabaseId);
    EXPECT_EQ(catalogue.FindObject("Peaks", OBTYPE_GRID_FILTER_SET, nullptr), 13);
    EXPECT_EQ(catalogue.FindObject("Nothing", OBTYPE_GRID_FILTER_SET, nullptr), 0);
}

TEST_P(DbObjectMgrTest, StudiesAreAskedForTheResult)
{
    CDbObjectMgr catalogue(connection_.get());
    const LONG result = Create(catalogue, "Fragments", OBTYPE_FRAGMENT_RESULT);
    Create(catalogue, "Other", OBTYPE_FRAGMENT_RESULT);
    Sql("CREATE TABLE StudyResult (StudyID INTEGER, ResultID INTEGER)");
    Sql("INSERT INTO StudyResult (StudyID, ResultID) VALUES (1, " + std::to_string(result) + ")");
    EXPECT_EQ(catalogue.IsResultInStudy(CSequenceResultID("Fragments")), 0); // wrong type
    CObSeqID fragments("Fragments", -1, OBTYPE_FRAGMENT_RESULT, 0);
    EXPECT_EQ(catalogue.IsResultInStudy(fragments), 1);
    CObSeqID other("Other", -1, OBTYPE_FRAGMENT_RESULT, 0);
    EXPECT_EQ(catalogue.IsResultInStudy(other), 0);
}

// --- Changing ---

TEST_P(DbObjectMgrTest, UserLockIsTheFourthAttributeBit)
{
    CDbObjectMgr catalogue(connection_.get());
    const LONG key = Create(catalogue, "Run", OBTYPE_METHOD, "BC");
    const std::string flags = "SELECT ObAttrFlags FROM tblObHeader WHERE nIdObHeader = " + std::to_string(key);
    EXPECT_EQ(catalogue.SetUserLock(CMethodID("Run"), 1), 1);
    EXPECT_EQ(Rows(flags), std::vector<std::string>{"8"});
    EXPECT_EQ(catalogue.SetUserLock(CMethodID("Run"), 1), 1);
    EXPECT_EQ(Rows(flags), std::vector<std::string>{"8"});

    // Lookups keep the identifier's own high bits and take the stored ones.
    CMethodID id("Run");
    id.SetAttrFlags(0x01000004);
    EXPECT_EQ(catalogue.GetObjAttributes(id), 1);
    EXPECT_EQ(id.GetAttrFlags(), 0x01000008u);
    CMethodID whole("Run");
    EXPECT_EQ(catalogue.GetObjIDinfo(whole), 1);
    EXPECT_EQ(whole.GetObBarCode(), "BC");
    EXPECT_EQ(whole.GetAttrFlags(), 8u);

    EXPECT_EQ(catalogue.SetUserLock(CMethodID("Run"), 0), 1);
    EXPECT_EQ(Rows(flags), std::vector<std::string>{"0"});
    EXPECT_EQ(catalogue.SetUserLock(CMethodID("Missing"), 1), 0);

    // Two objects of one name and type: none is locked.
    catalogue.CreateHeader("Run", OBTYPE_METHOD, nullptr, nullptr, "variant");
    EXPECT_EQ(catalogue.SetUserLock(CMethodID("Run"), 1), 0);
    EXPECT_EQ(Rows(flags), std::vector<std::string>{"0"});
}

TEST_P(DbObjectMgrTest, RenamingTouchesOnlyTheType)
{
    CDbObjectMgr catalogue(connection_.get());
    const LONG method = Create(catalogue, "Old", OBTYPE_METHOD);
    const LONG color = Create(catalogue, "Old", OBTYPE_COLOR_CALIBRATION);
    EXPECT_EQ(catalogue.RenameObject(OBTYPE_METHOD, "Old", "New 'one'"), 1);
    EXPECT_EQ(catalogue.FindObject("New 'one'", OBTYPE_METHOD, nullptr), method);
    EXPECT_EQ(catalogue.FindObject("Old", OBTYPE_METHOD, nullptr), 0);
    EXPECT_EQ(catalogue.FindObject("Old", OBTYPE_COLOR_CALIBRATION, nullptr), color);
    EXPECT_EQ(catalogue.UpdateObjectNameReferences(OBTYPE_METHOD, "New 'one'", "Other"), 0);
}

// --- Projects ---

TEST_P(DbObjectMgrTest, NewProjectsGetTheFirstFreeName)
{
    CDbObjectMgr catalogue(connection_.get());
    CObSeqIDList list;
    EXPECT_EQ(catalogue.GetProjectNameList(list), 0);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Default"});

    EXPECT_EQ(catalogue.CreateNewProject(nullptr), "New Project");
    EXPECT_EQ(catalogue.CreateNewProject(nullptr), "New Project 2");
    EXPECT_EQ(catalogue.CreateNewProject("Lab's own"), "Lab's own");
    EXPECT_EQ(catalogue.CreateNewProject("Lab's own"), "Lab's own");
    EXPECT_EQ(catalogue.CreateNewProject(""), "");
    catalogue.GetProjectNameList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Default", "Lab's own", "New Project", "New Project 2"}));
    EXPECT_NE(dynamic_cast<CProjectID*>(list.GetHead()), nullptr);
    EXPECT_EQ(catalogue.GetProjectID("Default"), 1);
    EXPECT_GT(catalogue.GetProjectID("Lab's own"), 1);
    EXPECT_EQ(catalogue.GetProjectID("nothing"), 0);
}

TEST_P(DbObjectMgrTest, ObjectsMoveBetweenProjects)
{
    CDbObjectMgr catalogue(connection_.get());
    const LONG key = Create(catalogue, "Run", OBTYPE_METHOD);
    std::string name;
    EXPECT_EQ(catalogue.SetProjectName(CMethodID("Run"), "Lab", 0), 0); // no such project
    EXPECT_EQ(catalogue.SetProjectName(CMethodID("Run"), "Lab", 1), 1);
    EXPECT_EQ(catalogue.GetProjectName(CMethodID("Run"), name), 1);
    EXPECT_EQ(name, "Lab");
    EXPECT_EQ(catalogue.SetProjectName(CMethodID("Missing"), "Lab", 1), 0);

    EXPECT_EQ(catalogue.RenameProject("Lab", "Lab 2"), 1);
    EXPECT_EQ(catalogue.GetProjectName(CMethodID("Run"), name), 1);
    EXPECT_EQ(name, "Lab 2");

    const LONG project = catalogue.GetProjectID("Lab 2");
    Sql("UPDATE tblObHeader SET nIdfProjectCreated = " + std::to_string(project) +
        " WHERE nIdObHeader = " + std::to_string(key));
    EXPECT_EQ(catalogue.DeleteProject(project), 1);
    EXPECT_EQ(catalogue.GetProjectID("Lab 2"), 0);
    EXPECT_EQ(Rows("SELECT nIdfProjectCreated, nIdfProjectLastEdit FROM tblObHeader WHERE nIdObHeader = " +
                   std::to_string(key)),
              std::vector<std::string>{"1|1"});
    EXPECT_EQ(catalogue.GetProjectName(CMethodID("Run"), name), 1);
    EXPECT_EQ(name, "Default");
    EXPECT_EQ(catalogue.DeleteProject(project), 1); // gone already
}

ON_EACH_ENGINE(DbObjectMgrTest);

// --- The default database ---

// The process registry's default main database is a database file.
TEST(DbObjectMgrDefaultDatabaseTest, WithoutConnectionTheDefaultDatabaseIsOpened)
{
    const std::string path = storecoretest::CreateMainDatabaseFile("default-catalogue");
    ASSERT_FALSE(path.empty());
    CStorekeeper keeper;
    DATABASE_DEF def{};
    ASSERT_EQ(keeper.RegisterDatabase(2, path.c_str(), def, 0), 1);
    const int previous = keeper.SetDefaultDatabaseID(def.nDatabaseId, 0);
    {
        CDbObjectMgr catalogue;
        EXPECT_EQ(catalogue.GetDbConnection(), nullptr);
        const LONG key = catalogue.CreateHeader("Run", OBTYPE_METHOD, nullptr, nullptr, nullptr);
        EXPECT_GT(key, 0);
        ASSERT_NE(catalogue.GetDbConnection(), nullptr);
        EXPECT_EQ(catalogue.GetDatabaseID(), def.nDatabaseId);
        EXPECT_EQ(CDbObjectMgr().FindObject("Run", OBTYPE_METHOD, nullptr), key);
        catalogue.CreateHeader(CObSeqDbID(CSampleDataID("Data")));
        const CDbObRelationship parent(EREL_PARENT, CSampleDataID("Data"));
        catalogue.CreateHeader("Result", OBTYPE_SEQUENCE_RESULT, nullptr, nullptr, nullptr, &parent);
    }
    keeper.SetDefaultDatabaseID(previous, 0);
    // Without a default, FindParent opens the database its identifier names.
    CSequenceResultID result("Result");
    result.SetDatabaseID(def.nDatabaseId);
    CSampleDataID parent;
    CDbObjectMgr catalogue;
    EXPECT_GT(catalogue.FindParent(result, parent), 0);
    EXPECT_EQ(parent.GetObName(), "Data");
    EXPECT_EQ(catalogue.GetDatabaseID(), def.nDatabaseId);
    EXPECT_EQ(keeper.CloseDatabase(def.nDatabaseId, 0, 0), 1);
}

// --- Templates of the database folder ---

class TemplateFolderCatalogue : public CDbObjectMgr {
public:
    using CDbObjectMgr::GetSeqTemplateList;
};

TEST(DbObjectMgrTemplatesTest, TemplateFilesOfTheDatabaseFolderAreListed)
{
    namespace fs = std::filesystem;
    const fs::path folder = platform::WritableRoot() / "dbase";
    fs::create_directories(folder / "Seq" / "folder.asq");
    for (const char* file : {"pUC19.asq", "M13.ASQ", "notes.txt"})
        std::ofstream(folder / "Seq" / file) << "ACGT";
    CSystemManager system;
    std::string previous;
    system.GetDbasePathname(previous, 0);
    system.SetDbasePathname((folder / "VAZ").string().c_str(), 0);

    TemplateFolderCatalogue catalogue;
    CObSeqIDList list;
    list.AddTail(new CObSeqID("stale"));
    catalogue.GetSeqTemplateList(list);
    EXPECT_EQ(Sorted(Names(list)), (std::vector<std::string>{"M13", "pUC19"}));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_NE(dynamic_cast<CTemplateID*>(list.GetHead()), nullptr);
    EXPECT_EQ(list.GetHead()->GetDatabaseID(), 0);
    EXPECT_GT(list.GetHead()->GetTimeStamp().GetTime(), 0);
    if (!previous.empty())
        system.SetDbasePathname(previous.c_str(), 0);
}

} // namespace

// The operations that work inside a database of the object store: the damage scan after a repair,
// turning individual IDs into subject IDs, and the tree nodes of listed objects. The databases are
// real main databases (SQLite files) opened through the database registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "dbase/storeops/DbMap.h"
#include "dbase/storeops/DbOpServer.h"
#include "dbase/storeops/tests/EngineFixture.h"
#include "platform/base/TempFile.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace {

namespace fs = std::filesystem;

// A type whose objects need a row of tblAnalysisParameters: a header alone is damaged.
constexpr LONG analysisParametersType = 1002;

CDbNodeID DatabaseNode(const std::string& name)
{
    CDbNodeID node;
    node.SetDatabase(name, 0, 0);
    node.SetDepth(CDbNodeID::eDepthDatabase);
    return node;
}

CDbOpRequest Request(CDbOpRequest::EDB_OPERATOR op, const std::vector<std::string>& databases)
{
    CDbOpRequest request;
    request.SetOperator(op);
    for (const std::string& name : databases)
        request.AddSourceID(DatabaseNode(name));
    return request;
}

// WORK (the working and data database) and OTHER, main databases in a folder of their own.
class ObjectStoreOperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"WORK", "OTHER"}) {
            const auto connect = ConnectString::ForSqlite((Folder() / (std::string(name) + ".db")).string());
            ASSERT_TRUE(connect && storecoretest::CreateMainDatabase(connect->Text())) << name;
        }
        GetDbMap().SetEngine(MakeSqliteEngine(Folder()));
        GetDbMap().SetSystemProbe(opstest::QuietSystem("WORK"));
        ASSERT_TRUE(GetDbOpServer()->InitInstance());
    }
    void TearDown() override
    {
        GetDbOpServer()->ExitInstance();
        CStorekeeper().CloseConnectionsForThisProcess();
    }

    fs::path Folder() const { return folder_.Path(); }

    // A header of the type in the database's default project, written through a connection of
    // the test's own that is closed again.
    void StoreHeader(const std::string& database, const char* name, LONG type)
    {
        const auto connect = ConnectString::ForSqlite((Folder() / (database + ".db")).string());
        ASSERT_TRUE(connect);
        auto connection = std::make_unique<DbConnection>(connect->Text().c_str(), 1, -1);
        ASSERT_TRUE(connection->IsOpen());
        CDbObjectMgr catalogue(connection.get());
        ASSERT_GT(catalogue.CreateHeader(name, type, nullptr, nullptr, nullptr), 0);
        CDbBaseObjectMgr projects(0, connection.get());
        CObSeqID id(name, -1, type, 0);
        ASSERT_EQ(projects.SetProjectName(id, projects.GetDefaultProject(), 1), 1);
    }

    platform::TempFolder folder_;
};

TEST_F(ObjectStoreOperationsTest, RepairWithTheScanOffersTheDamagedObjectsAndDeletesThePicked)
{
    StoreHeader("OTHER", "Broken", analysisParametersType);
    CDbOpUI ui;
    ui.QueueAnswer(101); // repair and look for damaged objects
    CDbOpResult result;
    ASSERT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpRepair, {"OTHER"}), result, &ui))
        << GetDbMap().LastError();
    EXPECT_EQ(result.GetStatusText(), "Database 'OTHER' repaired\n");
    const auto& shown = ui.ShownTexts();
    ASSERT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& text) { return text.title == "Corrupted Objects"; }));

    // The picked object is gone: a second scan finds nothing, and no dialog is shown for it.
    CObSeqIDList damaged;
    ASSERT_TRUE(GetDbMap().RepairDatabase("OTHER", &damaged)) << GetDbMap().LastError();
    EXPECT_EQ(damaged.GetCount(), 0);
}

TEST_F(ObjectStoreOperationsTest, ACancelledObjectListKeepsTheDamagedObjects)
{
    StoreHeader("OTHER", "Broken", analysisParametersType);
    CDbOpUI ui;
    ui.QueueAnswer(101);
    ui.QueueAnswer(IDCANCEL); // the corrupted-object list
    CDbOpResult result;
    ASSERT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpRepair, {"OTHER"}), result, &ui));
    GetDbOpServer()->ExitInstance();
    CStorekeeper().CloseConnectionsForThisProcess();
    ASSERT_TRUE(GetDbOpServer()->InitInstance());
    CObSeqIDList damaged;
    ASSERT_TRUE(GetDbMap().RepairDatabase("OTHER", &damaged)) << GetDbMap().LastError();
    ASSERT_EQ(damaged.GetCount(), 1);
    EXPECT_EQ(damaged.GetHead()->GetObName(), "Broken");
}

TEST_F(ObjectStoreOperationsTest, ConversionOfEverySelectedDatabaseSucceeds)
{
    CDbOpUI ui;
    CDbOpResult result;
    EXPECT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpConvertIIDtoSID, {"WORK", "OTHER"}), result, &ui));
    EXPECT_EQ(result.GetStatusText(), "Conversion Completed Successfully");
    // Converting again changes nothing and still succeeds.
    EXPECT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpConvertIIDtoSID, {"OTHER"}), result, &ui));
    EXPECT_EQ(result.GetStatusText(), "Conversion Completed Successfully");
}

TEST_F(ObjectStoreOperationsTest, NodeIdsOfListedObjectsNameTheirDatabaseAndProject)
{
    StoreHeader("OTHER", "Listed", analysisParametersType);
    CObSeqIDList ids;
    ids.AddTail(new CObSeqID("Listed", -1, analysisParametersType, 0));
    ids.AddTail(new CObSeqID("Missing", -1, analysisParametersType, 0));

    // The database is not opened yet: the list opens it.
    CDbNodeIDArray nodes;
    ASSERT_EQ(GetDbOpServer()->GetNodeIDList("other", ids, nodes), 1);
    ASSERT_EQ(nodes.GetSize(), 1);
    const CDbNodeID& node = nodes.ElementAt(0);
    EXPECT_EQ(node.GetDepth(), CDbNodeID::eDepthObject);
    EXPECT_EQ(node.GetDatabase(), "OTHER");
    EXPECT_EQ(node.GetObjName(), "Listed");
    EXPECT_EQ(node.GetObjType(), analysisParametersType);
    CDbBaseObjectMgr projects(GetDbMap().GetDatabaseID("OTHER"), GetDbMap().Open("OTHER"));
    EXPECT_EQ(node.GetProject(), projects.GetDefaultProject());
    EXPECT_TRUE(node.IsDefaultProject());

    CDbNodeIDArray none;
    EXPECT_EQ(GetDbOpServer()->GetNodeIDList("NOSUCH", ids, none), 0);
    EXPECT_EQ(none.GetSize(), 0);
}

} // namespace

#include "dbase/storeops/DbOpServer.h"

#include <gtest/gtest.h>

#include "dbase/storeops/DbMap.h"
#include "dbase/storeops/OpHelpers.h"
#include "dbase/storeops/tests/FakeEngine.h"
#include "platform/ipc/DriveType.h"

namespace {

CDbNodeID DatabaseNode(const std::string& name)
{
    CDbNodeID node;
    node.SetDatabase(name, 0, 0);
    node.SetDepth(CDbNodeID::eDepthDatabase);
    return node;
}

CDbNodeID NodeAt(int depth)
{
    CDbNodeID node = DatabaseNode("WORK");
    node.SetProject("P");
    node.SetObjType(42);
    node.SetObjName("thing");
    node.SetDepth(depth);
    return node;
}

CDbOpRequest Request(CDbOpRequest::EDB_OPERATOR op, std::vector<CDbNodeID> sources)
{
    CDbOpRequest request;
    request.SetOperator(op);
    for (const CDbNodeID& node : sources)
        request.AddSourceID(node);
    return request;
}

// A map over a fake engine with WORK the working and DATA the data database; no other program
// runs.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto engine = std::make_unique<FakeEngine>();
        engine_ = engine.get();
        GetDbMap().SetEngine(std::move(engine));
        CDbMap::SystemProbe probe;
        probe.otherAppsRunning = [this] { return otherApps_; };
        probe.defaultDatabase = [](int kind) { return std::string(kind == 0 ? "C:\\VAZ\\DBASE\\WORK.db" : "DATA"); };
        probe.setDefaultDatabase = [this](const std::string& name, int kind) {
            written_.push_back(name + " " + std::to_string(kind));
            return iniWritable_;
        };
        GetDbMap().SetSystemProbe(probe);
        ASSERT_TRUE(GetDbOpServer()->InitInstance());
    }
    void TearDown() override { GetDbOpServer()->ExitInstance(); }

    // Re-reads the engine's flags.
    void Reinitialise()
    {
        GetDbOpServer()->ExitInstance();
        ASSERT_TRUE(GetDbOpServer()->InitInstance());
    }

    FakeEngine* engine_ = nullptr;
    bool otherApps_ = false;
    bool iniWritable_ = true;
    std::vector<std::string> written_;
};

class RecordingHandler final : public CDbOpHandler {
public:
    RecordingHandler(CDbOpHandler** head, int priority, int id) : CDbOpHandler(head, priority), id(id) {}
    CDbOpHandler* FindHandler(const CDbOpRequest& request) override
    {
        return request.GetOperator() == CDbOpRequest::eDbOpGetSubnodes ? this : CDbOpHandler::FindHandler(request);
    }
    BOOL IsValid(const CDbOpRequest&, std::string&) override { return TRUE; }
    BOOL Execute(const CDbOpRequest& request, CDbOpResult& result, CDbOpUI&) override
    {
        for (int index = 0; index < request.GetSourceIDs().GetSize(); ++index)
            result.GetChangeNotice(FALSE)->AddNode(request.GetSourceIDs().ElementAt(index));
        return TRUE;
    }
    int id;
};

TEST(HandlerChainTest, HigherPriorityFirstAndTheLastOfEqualPriorityFirst)
{
    CDbOpHandler* head = nullptr;
    RecordingHandler first(&head, 10000, 1);
    RecordingHandler second(&head, 10000, 2);
    RecordingHandler low(&head, 5, 3);
    RecordingHandler high(&head, 20000, 4);
    std::vector<int> order;
    for (CDbOpHandler* link = head; link != nullptr; link = link->Next())
        order.push_back(static_cast<RecordingHandler*>(link)->id);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 1, 3}));
    {
        RecordingHandler gone(&head, 10000, 5);
    }
    EXPECT_EQ(static_cast<RecordingHandler*>(head->Next())->id, 2);
}

TEST(RequestTest, CopiesSubRequestsAndEquality)
{
    CDbOpRequest request = Request(CDbOpRequest::eDbOpCompact, {DatabaseNode("a"), DatabaseNode("b")});
    request.SetContinueOnSubopFail(TRUE);
    EXPECT_FALSE(CDbOpRequest(request).GetContinueOnSubopFail());
    const CDbOpRequest sub = request.GetSubRequest(1);
    EXPECT_FALSE(sub.GetContinueOnSubopFail());
    EXPECT_EQ(sub.GetSourceIDs().GetSize(), 1);
    EXPECT_EQ(sub.GetSourceID(0).GetDatabase(), "B");
    request.SetSourceID(5, DatabaseNode("c"));
    EXPECT_EQ(request.GetSourceIDs().GetSize(), 2);
    EXPECT_EQ(request, Request(CDbOpRequest::eDbOpCompact, {DatabaseNode("A"), DatabaseNode("B")}));
    EXPECT_NE(request, Request(CDbOpRequest::eDbOpCompact, {DatabaseNode("A")}));
}

TEST(ResultTest, CopyLeavesTheLogBehindAndScratchNoticeIsNeverNull)
{
    CDbOpResult result;
    result.SetStatusText("one", TRUE).SetStatusText("two", FALSE);
    EXPECT_EQ(result.GetLog(), std::vector<std::string>{"one"});
    const CDbOpResult copy(result);
    EXPECT_TRUE(copy.GetLog().empty());
    EXPECT_EQ(copy.GetStatusText(), "two");
    EXPECT_EQ(result.GetChangeNotice(TRUE), nullptr);
    ASSERT_NE(result.GetChangeNotice(FALSE), nullptr);
}

TEST(DbOpUITest, BatchVariablesAndTheSaver)
{
    CDbOpUI ui;
    int number = 5;
    std::string text = "kept";
    EXPECT_FALSE(ui.UpdateVariable("bDeleteObjectBatch", 1));
    EXPECT_FALSE(ui.GetVariable("bDeleteObjectBatch", number));
    EXPECT_EQ(number, 5);
    ui.SetVariable("bDeleteObjectBatch", 0);
    EXPECT_TRUE(ui.HasVariable("bDeleteObjectBatch"));
    EXPECT_TRUE(ui.UpdateVariable("bDeleteObjectBatch", 7));
    EXPECT_TRUE(ui.GetVariable("bDeleteObjectBatch", number));
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(ui.GetVariable("bDeleteObjectBatch", text));
    EXPECT_EQ(text, "kept");

    CDbOpVarSaver saver(ui, "bDeleteObjectBatch");
    saver.Stash();
    EXPECT_FALSE(ui.HasVariable("bDeleteObjectBatch"));
    saver.Restore();
    EXPECT_TRUE(ui.GetVariable("bDeleteObjectBatch", number));
    EXPECT_EQ(number, 7);
    ui.RemoveVariable("bDeleteObjectBatch");
    EXPECT_FALSE(ui.HasVariable("bDeleteObjectBatch"));
}

TEST(DbOpUITest, QuietGivesDefaultsAndAClosedBoxIsCancel)
{
    CDbOpUI ui;
    ui.QueueAnswer(-1);
    EXPECT_EQ(ui.ShowMessage("question", IDYES, MB_YESNO), IDCANCEL);
    EXPECT_EQ(ui.ShowMessage("question", IDYES, MB_YESNO), IDYES);
    ui.SetQuiet(TRUE);
    ui.QueueAnswer(IDNO);
    EXPECT_EQ(ui.ShowMessage("question", IDYES, MB_YESNO), IDYES);
    EXPECT_EQ(ui.ShownTexts().back().type, MB_YESNO | MB_ICONINFORMATION);
}

TEST(ChangeNoticeTest, ReducesToTheCommonAncestor)
{
    CDbChangeNotice one;
    one.AddNode(NodeAt(5));
    one.Reduce();
    EXPECT_TRUE(one.IsTreeChanged());
    EXPECT_EQ(one.GetChangedNode().GetDepth(), CDbNodeID::eDepthObjType);
    EXPECT_EQ(one.GetNodes().GetSize(), 0);

    CDbChangeNotice two;
    CDbNodeID other = NodeAt(5);
    other.SetProject("Q");
    two.AddNode(NodeAt(5));
    two.AddNode(other);
    two.Reduce();
    EXPECT_EQ(two.GetChangedNode().GetDepth(), CDbNodeID::eDepthDatabase);
}

TEST_F(ServerTest, UnknownAndRefusedOperators)
{
    CDbOpServer& server = *GetDbOpServer();
    std::string reason;
    EXPECT_FALSE(server.IsOperationValid(Request(CDbOpRequest::eDbOpNone, {}), &reason));
    EXPECT_EQ(reason, "");
    CDbOpResult result;
    EXPECT_FALSE(server.Execute(Request(CDbOpRequest::eDbOpNone, {}), result, nullptr));
    EXPECT_EQ(result.GetStatus(), CDbOpResult::eStatusNone);

    const CDbOpRequest detail = Request(CDbOpRequest::eDbOpDetailProperties, {NodeAt(5)});
    EXPECT_FALSE(server.IsOperationValid(detail, &reason));
    EXPECT_EQ(reason, "Operation is not valid.");
    CDbOpUI ui;
    EXPECT_FALSE(server.Execute(detail, result, &ui));
    EXPECT_EQ(result.GetStatus(), CDbOpResult::eStatusFailed);
    EXPECT_EQ(result.GetStatusText(), "Unsupported operation.");
    ASSERT_EQ(ui.ShownTexts().size(), 1u);
    EXPECT_EQ(ui.ShownTexts()[0].text, "Unsupported operation.");
}

TEST_F(ServerTest, SuccessTextCallbacksAndNotices)
{
    RecordingHandler handler(&CDbOpServer::sm_pHandlerChain, 10000, 1);
    CDbOpServer& server = *GetDbOpServer();
    std::vector<CDbNodeID> notified;
    int owner = 0;
    server.RegisterNotifyCallback(&owner, [&](const CDbChangeNotice& notice) { notified.push_back(notice.GetChangedNode()); });
    server.RegisterNotifyCallback(&owner, [&](const CDbChangeNotice&) { notified.push_back(CDbNodeID()); });

    CDbOpResult result;
    EXPECT_TRUE(server.Execute(Request(CDbOpRequest::eDbOpGetSubnodes, {NodeAt(5)}), result, nullptr));
    EXPECT_EQ(result.GetStatus(), CDbOpResult::eStatusSucceeded);
    EXPECT_EQ(result.GetStatusText(), "Operation succeeded.");
    EXPECT_EQ(result.GetChangeNotice(TRUE), nullptr);
    ASSERT_EQ(notified.size(), 1u);
    EXPECT_EQ(notified[0].GetDepth(), CDbNodeID::eDepthObjType);

    // Nothing changed: no callback.
    CDbOpResult quiet;
    server.Execute(Request(CDbOpRequest::eDbOpGetSubnodes, {}), quiet, nullptr);
    EXPECT_EQ(notified.size(), 1u);

    // The caller's own notice gets the nodes and no callback runs.
    CDbChangeNotice own;
    CDbOpResult withNotice;
    withNotice.SetChangeNotice(&own);
    server.Execute(Request(CDbOpRequest::eDbOpGetSubnodes, {NodeAt(5)}), withNotice, nullptr);
    EXPECT_EQ(withNotice.GetChangeNotice(TRUE), &own);
    EXPECT_EQ(own.GetNodes().GetSize(), 1);
    EXPECT_EQ(notified.size(), 1u);
    server.UnregisterNotifyCallback(&owner);
}

// The validity texts of the database-level handlers for every depth of node.
TEST_F(ServerTest, DatabaseLevelValidityTexts)
{
    struct Case {
        CDbOpRequest::EDB_OPERATOR op;
        const char* verb;
    };
    const Case cases[] = {{CDbOpRequest::eDbOpBackup, "backup"},   {CDbOpRequest::eDbOpCompact, "compact"},
                          {CDbOpRequest::eDbOpRepair, "repair"},   {CDbOpRequest::eDbOpShrink, "shrink"},
                          {CDbOpRequest::eDbOpRestoreInstalled, "restore"}};
    for (const Case& c : cases) {
        const std::string verb = c.verb;
        const std::pair<int, std::string> refusals[] = {{4, "Can't " + verb + " an object type category"},
                                                        {1, "Can't " + verb + " the root"},
                                                        {3, "Can't " + verb + " a project"},
                                                        {5, "Can't " + verb + " an object"},
                                                        {0, ""}};
        for (const auto& [depth, text] : refusals) {
            std::string reason;
            EXPECT_FALSE(GetDbOpServer()->IsOperationValid(Request(c.op, {DatabaseNode("WORK"), NodeAt(depth)}), &reason));
            EXPECT_EQ(reason, text) << verb << " depth " << depth;
        }
        std::string reason;
        EXPECT_TRUE(GetDbOpServer()->IsOperationValid(Request(c.op, {DatabaseNode("WORK")}), &reason)) << verb;
    }
}

TEST_F(ServerTest, AdministratorRulesOnRemoteServerOrWithoutTheRole)
{
    for (const bool remote : {true, false}) {
        engine_->local = !remote;
        engine_->administrator = remote;
        Reinitialise();
        std::string reason;
        EXPECT_FALSE(GetDbOpServer()->IsOperationValid(Request(CDbOpRequest::eDbOpBackup, {DatabaseNode("WORK")}), &reason));
        EXPECT_EQ(reason, "Can't backup an database if login is not administrator or database server is remote server.");
        EXPECT_FALSE(GetDbOpServer()->IsOperationValid(Request(CDbOpRequest::eDbOpShrink, {DatabaseNode("WORK")}), &reason));
        EXPECT_EQ(reason, "Can't shrink an database if login is not administrator or database server is remote server.");
        reason.clear();
        EXPECT_FALSE(GetDbOpServer()->IsOperationValid(Request(CDbOpRequest::eDbOpRestore, {DatabaseNode("WORK")}), &reason));
        EXPECT_EQ(reason, "");
        EXPECT_FALSE(
            GetDbOpServer()->IsOperationValid(Request(CDbOpRequest::eDbOpConvertIIDtoSID, {DatabaseNode("WORK")}), &reason));
        EXPECT_EQ(reason, "Cannot perform conversion on an database if login is not administrator or database server "
                          "is remote server.");
        // Compact, repair and restore to installed settings need no administrator.
        EXPECT_TRUE(GetDbOpServer()->IsOperationValid(Request(CDbOpRequest::eDbOpCompact, {DatabaseNode("WORK")}), &reason));
    }
}

TEST_F(ServerTest, ConversionRefusals)
{
    std::string reason;
    EXPECT_FALSE(GetDbOpServer()->IsOperationValid(Request(CDbOpRequest::eDbOpConvertIIDtoSID, {NodeAt(3)}), &reason));
    EXPECT_EQ(reason, "Cannot perform conversion if the database node is not selected");
    otherApps_ = true;
    reason.clear();
    EXPECT_FALSE(GetDbOpServer()->IsOperationValid(Request(CDbOpRequest::eDbOpConvertIIDtoSID, {DatabaseNode("WORK")}), &reason));
    EXPECT_EQ(reason, "");
}

TEST_F(ServerTest, AConversionThatCannotOpenItsDatabaseFails)
{
    CDbOpResult result;
    EXPECT_FALSE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpConvertIIDtoSID, {DatabaseNode("OTHER")}), result, nullptr));
    EXPECT_EQ(result.GetStatusText(), "Conversion Failed");
    EXPECT_EQ(result.GetStatus(), CDbOpResult::eStatusFailed);
}

TEST_F(ServerTest, CompactReportsEveryDatabaseAndStopsAfterAFailure)
{
    otherApps_ = true; // WORK is the working database: refused while others run
    CDbOpUI ui;
    CDbOpResult result;
    EXPECT_FALSE(GetDbOpServer()->Execute(
        Request(CDbOpRequest::eDbOpCompact, {DatabaseNode("WORK"), DatabaseNode("OTHER")}), result, &ui));
    EXPECT_EQ(result.GetStatusText(), "Can't compact database 'WORK'\nIt is being used by other VAZ applications.");
    EXPECT_TRUE(engine_->calls.empty() || engine_->calls.back() == "leftovers");
    ASSERT_FALSE(ui.ShownTexts().empty());
    EXPECT_EQ(ui.ShownTexts().back().text, result.GetStatusText());

    otherApps_ = false;
    CDbOpResult done;
    EXPECT_TRUE(GetDbOpServer()->Execute(
        Request(CDbOpRequest::eDbOpCompact, {DatabaseNode("WORK"), DatabaseNode("OTHER")}), done, nullptr));
    EXPECT_EQ(done.GetStatusText(), "Database 'WORK' compacted\nDatabase 'OTHER' compacted\n");
}

TEST_F(ServerTest, CompactCancelledSucceedsWithoutSummary)
{
    CDbOpUI ui;
    ui.QueueCancelAtStep(1);
    CDbOpResult result;
    EXPECT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpCompact, {DatabaseNode("OTHER")}), result, &ui));
    EXPECT_EQ(result.GetStatusText(), "Operation succeeded.");
    EXPECT_TRUE(ui.ShownTexts().empty());
}

TEST_F(ServerTest, RepairCancelledDialogSkipsLaterDatabases)
{
    CDbOpUI ui;
    ui.QueueAnswer(IDCANCEL);
    CDbOpResult result;
    EXPECT_FALSE(GetDbOpServer()->Execute(
        Request(CDbOpRequest::eDbOpRepair, {DatabaseNode("OTHER"), DatabaseNode("DATA")}), result, &ui));
    for (const std::string& call : engine_->calls)
        EXPECT_EQ(call.rfind("repair", 0), std::string::npos);
    CDbOpResult done;
    EXPECT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpRepair, {DatabaseNode("OTHER")}), done, nullptr));
    EXPECT_EQ(done.GetStatusText(), "Database 'OTHER' repaired\n");
}

TEST_F(ServerTest, ShrinkAndRestoreInstalledTexts)
{
    CDbOpResult shrunk;
    EXPECT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpShrink, {DatabaseNode("OTHER"), NodeAt(5)}), shrunk, nullptr));
    EXPECT_EQ(shrunk.GetStatusText(), "Shrink database Complete: 'OTHER' \nthing is not a database.\n");
    CDbOpResult restored;
    EXPECT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpRestoreInstalled, {DatabaseNode("OTHER")}), restored, nullptr));
    EXPECT_EQ(restored.GetStatusText(), "Database 'OTHER' restored\nto installed settings.");
    engine_->succeed = false;
    CDbOpUI ui;
    CDbOpResult failed;
    EXPECT_FALSE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpShrink, {DatabaseNode("OTHER")}), failed, &ui));
    EXPECT_EQ(ui.ShownTexts().back().text, "Error shrink database.");
    CDbOpResult notRestored;
    EXPECT_FALSE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpRestoreInstalled, {DatabaseNode("OTHER")}), notRestored, nullptr));
    EXPECT_EQ(notRestored.GetStatusText(), "Can't restore database 'OTHER'\nIt is being used by other VAZ applications.");
}

TEST_F(ServerTest, BackupRefusalsNetworkDriveSpaceAndCancel)
{
    StorageProbe probe;
    UINT drive = DRIVE_REMOTE;
    std::uint64_t freeBytes = 10u << 20;
    probe.driveType = [&](const std::filesystem::path&) { return drive; };
    probe.availableBytes = [&](const std::filesystem::path&) -> std::optional<std::uint64_t> { return freeBytes; };
    SetStorageProbe(probe);

    CDbOpUI ui;
    ui.QueueFile("/backups/work.bak");
    CDbOpResult network;
    EXPECT_FALSE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpBackup, {DatabaseNode("WORK")}), network, &ui));
    EXPECT_EQ(ui.ShownTexts().back().text,
              "The SQL Server backup operation does not support network drive.\nPlease try again on a local drive.");
    EXPECT_EQ(network.GetStatusText(), "Operation failed or was cancelled.");

    drive = DRIVE_FIXED;
    freeBytes = (10u << 20) - 1;
    ui.QueueFile("/backups/work.bak");
    CDbOpResult space;
    EXPECT_FALSE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpBackup, {DatabaseNode("WORK")}), space, &ui));
    EXPECT_EQ(ui.ShownTexts().back().text,
              "There is not sufficient disk spaces for the backup file.\nThe database size is 10 MB");
    EXPECT_EQ(space.GetStatusText(), "Backup fail: 'WORK'");

    // Exactly the database's size is enough; a lower-case extension gets ".BAK" as well.
    freeBytes = 10u << 20;
    ui.QueueFile("/backups/work.bak");
    CDbOpResult done;
    EXPECT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpBackup, {DatabaseNode("WORK")}), done, &ui));
    EXPECT_EQ(done.GetStatusText(), "Backup Complete: 'WORK' \n");

    // The first dialog cancelled: the second database is not offered one.
    CDbOpUI cancelled;
    CDbOpResult cancel;
    EXPECT_FALSE(GetDbOpServer()->Execute(
        Request(CDbOpRequest::eDbOpBackup, {DatabaseNode("WORK"), DatabaseNode("OTHER")}), cancel, &cancelled));
    EXPECT_EQ(cancel.GetStatusText(), "Cancel");
    EXPECT_EQ(cancelled.ShownTexts().size(), 1u);
    SetStorageProbe({});
}

TEST_F(ServerTest, WorkingAndDataDatabase)
{
    std::string reason;
    EXPECT_FALSE(GetDbOpServer()->IsOperationValid(
        Request(CDbOpRequest::eDbOpSetWorkingDatabase, {DatabaseNode("USERTEMPLATE")}), &reason));
    CDbOpResult same;
    EXPECT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpSetWorkingDatabase, {DatabaseNode("WORK")}), same, nullptr));
    EXPECT_TRUE(written_.empty());
    CDbOpResult changed;
    EXPECT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpSetWorkingDatabase, {DatabaseNode("OTHER")}), changed, nullptr));
    EXPECT_EQ(changed.GetStatusText(), "Default database changed to 'OTHER'");
    EXPECT_TRUE(GetDbMap().Lookup("OTHER")->IsWorking());
    EXPECT_FALSE(GetDbMap().Lookup("WORK")->IsWorking());

    iniWritable_ = false;
    CDbOpUI ui;
    CDbOpResult locked;
    EXPECT_FALSE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpSetDataDatabase, {DatabaseNode("WORK")}), locked, &ui));
    EXPECT_EQ(ui.ShownTexts().back().text, "Set Default Database Failed:\nINI file is locked.");
    CDbOpResult templateData;
    EXPECT_FALSE(GetDbOpServer()->Execute(
        Request(CDbOpRequest::eDbOpSetDataDatabase, {DatabaseNode("USERTEMPLATE")}), templateData, &ui));
    EXPECT_EQ(ui.ShownTexts().back().text, "Not allow to set 'USERTEMPLATE' to working database.");

    otherApps_ = true;
    EXPECT_FALSE(GetDbOpServer()->IsOperationValid(Request(CDbOpRequest::eDbOpSetWorkingDatabase, {DatabaseNode("OTHER")}), &reason));
}

TEST_F(ServerTest, MapRefusesToRenameToAnExistingNameAndDeletesNoDefault)
{
    CDbOpUI ui;
    EXPECT_FALSE(GetDbMap().RenameDatabase("OTHER", "data", &ui));
    EXPECT_EQ(ui.ShownTexts().back().text, "The database name already exist");
    EXPECT_TRUE(GetDbMap().DeleteDatabase("WORK"));
    EXPECT_NE(GetDbMap().Lookup("WORK"), nullptr);
    EXPECT_TRUE(GetDbMap().RenameDatabase("OTHER", "new;name", &ui));
    EXPECT_NE(GetDbMap().Lookup("NEW_NAME"), nullptr);
    EXPECT_EQ(GetDbMap().Lookup("OTHER"), nullptr);
    EXPECT_TRUE(GetDbMap().DeleteDatabase("NEW_NAME"));
    EXPECT_EQ(GetDbMap().Lookup("NEW_NAME"), nullptr);
}

TEST_F(ServerTest, InitRemovesLeftoversFirst)
{
    EXPECT_EQ(engine_->calls.front(), "leftovers");
}

} // namespace

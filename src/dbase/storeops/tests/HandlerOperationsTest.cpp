// The backup, restore and outside-program handlers through the operation server, on SQLite files.
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/storeops/DatabaseNames.h"
#include "dbase/storeops/DbMap.h"
#include "dbase/storeops/DbOpServer.h"
#include "dbase/storeops/OpHelpers.h"
#include "dbase/storeops/tests/EngineFixture.h"
#include "dbase/storeops/tests/FakeEngine.h"
#include "platform/base/TempFile.h"
#include "platform/ipc/DriveType.h"

namespace {

namespace fs = std::filesystem;

CDbOpRequest Request(CDbOpRequest::EDB_OPERATOR op, const std::string& database = "")
{
    CDbOpRequest request;
    request.SetOperator(op);
    if (!database.empty()) {
        CDbNodeID node;
        node.SetDatabase(database, 0, 0);
        node.SetDepth(CDbNodeID::eDepthDatabase);
        request.AddSourceID(node);
    }
    return request;
}

class HandlerOperationsTest : public dbtest::EngineParamTest {
protected:
    void SetUp() override
    {
        place_ = opstest::EnginePlace::Make(OnPostgres());
        SKIP_OR_FAIL_WITHOUT(place_ != nullptr, "no PostgreSQL test cluster (run scripts/pg-test-server start)");
        work_ = UpperCaseName(place_->Name("WORK"));
        other_ = UpperCaseName(place_->Name("OTHER"));
        ASSERT_TRUE(place_->MakeDatabase(work_, 100, 1));
        ASSERT_TRUE(place_->MakeDatabase(other_, 500, 2));
        GetDbMap().SetEngine(place_->NewEngine());
        CDbMap::SystemProbe probe;
        probe.otherAppsRunning = [] { return false; };
        probe.defaultDatabase = [this](int) { return work_; };
        probe.setDefaultDatabase = [](const std::string&, int) { return true; };
        GetDbMap().SetSystemProbe(probe);
        ASSERT_TRUE(GetDbOpServer()->InitInstance());
        StorageProbe storage;
        storage.driveType = [this](const fs::path&) { return drive_; };
        storage.availableBytes = [this](const fs::path&) -> std::optional<std::uint64_t> { return freeBytes_; };
        SetStorageProbe(storage);
    }
    void TearDown() override
    {
        SetStorageProbe({});
        GetDbOpServer()->ExitInstance();
    }

    CDbOpResult Run(const CDbOpRequest& request, CDbOpUI& ui, BOOL expected)
    {
        CDbOpResult result;
        EXPECT_EQ(GetDbOpServer()->Execute(request, result, &ui), expected) << result.GetStatusText();
        return result;
    }

    std::unique_ptr<opstest::EnginePlace> place_;
    std::string work_;
    std::string other_;
    UINT drive_ = DRIVE_FIXED;
    std::uint64_t freeBytes_ = 1ull << 40;
};

TEST_P(HandlerOperationsTest, BackupThenRestoreIntoANewDatabaseOfTheMap)
{
    CDbOpUI ui;
    ui.QueueFile((place_->Folder() / "other.bak").string());
    EXPECT_EQ(Run(Request(CDbOpRequest::eDbOpBackup, other_), ui, TRUE).GetStatusText(),
              "Backup Complete: '" + other_ + "' \n");
    const fs::path file = place_->Folder() / "other.bak.BAK";
    ASSERT_TRUE(fs::exists(file));

    const std::string restored = UpperCaseName(place_->Name("restored"));
    ui.QueueRestore(CDbOpUI::RestoreChoice{file.string(), place_->Name("restored")});
    EXPECT_EQ(Run(Request(CDbOpRequest::eDbOpRestore), ui, TRUE).GetStatusText(),
              "Database Restored: '" + restored + "'\n");
    EXPECT_NE(GetDbMap().Lookup(restored), nullptr);
    EXPECT_EQ(place_->Digest(restored), place_->Digest(other_));
}

TEST_P(HandlerOperationsTest, RestoreRefusals)
{
    const fs::path file = place_->Folder() / "work.BAK";
    ASSERT_TRUE(GetDbMap().Engine()->Backup(work_, file));
    CDbOpUI ui;

    ui.QueueRestore(CDbOpUI::RestoreChoice{file.string(), place_->Name("other")});
    EXPECT_EQ(Run(Request(CDbOpRequest::eDbOpRestore), ui, FALSE).GetStatusText(),
              "Can't restore database '" + other_ + "'");
    EXPECT_EQ(ui.ShownTexts().back().text, "The database '" + other_ + "' already exists.");

    const std::string fresh = UpperCaseName(place_->Name("fresh"));
    drive_ = DRIVE_REMOTE;
    ui.QueueRestore(CDbOpUI::RestoreChoice{file.string(), fresh});
    EXPECT_EQ(Run(Request(CDbOpRequest::eDbOpRestore), ui, FALSE).GetStatusText(), "Operation failed or was cancelled.");
    EXPECT_EQ(ui.ShownTexts().back().text,
              "The SQL Server restore operation does not support network drive.\nPlease try again on a local drive.");

    drive_ = DRIVE_FIXED;
    freeBytes_ = (3u << 20) - 1; // the file is below 1 MB: 0 + 3 MB do not fit
    ui.QueueRestore(CDbOpUI::RestoreChoice{file.string(), fresh});
    EXPECT_EQ(Run(Request(CDbOpRequest::eDbOpRestore), ui, FALSE).GetStatusText(), "Can't restore database '" + fresh + "'");
    EXPECT_EQ(ui.ShownTexts().back().text, "There is not sufficient disk spaces for restore database.");

    freeBytes_ = 1ull << 40;
    EXPECT_EQ(Run(Request(CDbOpRequest::eDbOpRestore), ui, FALSE).GetStatusText(), "Cancel");
    EXPECT_FALSE(GetDbMap().Engine()->Exists(fresh));
    // A hostile name is made harmless by the name rules and stays one name.
    const std::string hostile = place_->Name("x\"; DROP t;--");
    ui.QueueRestore(CDbOpUI::RestoreChoice{file.string(), hostile});
    const std::string cleaned = UpperCaseName(place_->Name("x__ DROP t_--"));
    EXPECT_EQ(Run(Request(CDbOpRequest::eDbOpRestore), ui, TRUE).GetStatusText(), "Database Restored: '" + cleaned + "'\n");
    EXPECT_TRUE(GetDbMap().Engine()->Exists(cleaned));
    if (!OnPostgres())
        EXPECT_EQ(place_->Digest(cleaned), place_->Digest(work_));
    EXPECT_EQ(place_->Digest(work_)->at("samples").rows, 100);
}

TEST_P(HandlerOperationsTest, NewDatabasesComeFromTheTemplateUnderAFreeName)
{
    std::string installed = OnPostgres() ? place_->Name("TEMPLATE") : "Vaz-Master";
    ASSERT_TRUE(place_->MakeDatabase(installed, 10, 3));
    const auto installedDigest = place_->Digest(installed);
    if (!OnPostgres())
        fs::rename(place_->Folder() / "Vaz-Master.db", place_->Folder() / "Vaz-Master.xdb");
    CDbOpUI ui;
    ui.QueueNewDatabase(CDbOpUI::NewDatabaseChoice{place_->Name("other")});
    ui.QueueNewDatabase(CDbOpUI::NewDatabaseChoice{place_->Name("new;one")});
    std::string name;
    ASSERT_TRUE(GetDbMap().CreateDatabase(name, ui));
    EXPECT_EQ(name, UpperCaseName(place_->Name("new_one")));
    ASSERT_GE(ui.ShownTexts().size(), 3u);
    EXPECT_EQ(ui.ShownTexts()[1].text, "This Database Already Exists.\nPlease Choose Another Name");
    EXPECT_EQ(ui.ShownTexts()[3].title, "Name change notification");
    EXPECT_NE(GetDbMap().Lookup(name), nullptr);
    EXPECT_EQ(place_->Digest(name), installedDigest);

    CDbOpUI cancelled;
    std::string none;
    EXPECT_FALSE(GetDbMap().CreateDatabase(none, cancelled));
    if (OnPostgres())
        return;
    // A user template that is no default database serves every later new database.
    ASSERT_TRUE(place_->MakeDatabase("USERTEMPLATE", 20, 4));
    std::string userTemplate = "USERTEMPLATE";
    ASSERT_TRUE(GetDbMap().AddDatabase(userTemplate));
    ui.QueueNewDatabase(CDbOpUI::NewDatabaseChoice{"second"});
    ASSERT_TRUE(GetDbMap().CreateDatabase(name, ui));
    EXPECT_EQ(place_->Digest("SECOND"), place_->Digest("USERTEMPLATE"));
}

TEST_P(HandlerOperationsTest, TheSetAsWorkingBoxMakesTheNewDatabaseTheDefault)
{
    std::string installed = OnPostgres() ? place_->Name("TEMPLATE") : "Vaz-Master";
    ASSERT_TRUE(place_->MakeDatabase(installed, 10, 3));
    if (!OnPostgres())
        fs::rename(place_->Folder() / "Vaz-Master.db", place_->Folder() / "Vaz-Master.xdb");
    std::vector<std::pair<std::string, int>> written;
    bool settingWritable = true;
    CDbMap::SystemProbe probe;
    probe.otherAppsRunning = [] { return false; };
    probe.defaultDatabase = [this](int) { return work_; };
    probe.setDefaultDatabase = [&](const std::string& name, int kind) {
        written.emplace_back(name, kind);
        return settingWritable;
    };
    GetDbMap().SetSystemProbe(probe);
    GetDbMap().InitInstance();

    CDbOpUI ui;
    ui.QueueNewDatabase(CDbOpUI::NewDatabaseChoice{place_->Name("unchecked"), false});
    std::string name;
    ASSERT_TRUE(GetDbMap().CreateDatabase(name, ui));
    EXPECT_TRUE(written.empty());
    EXPECT_FALSE(GetDbMap().Lookup(name)->IsWorking());

    ui.QueueNewDatabase(CDbOpUI::NewDatabaseChoice{place_->Name("checked"), true});
    ASSERT_TRUE(GetDbMap().CreateDatabase(name, ui));
    const std::vector<std::pair<std::string, int>> both{{name, 0}, {name, 1}};
    EXPECT_EQ(written, both);
    EXPECT_TRUE(GetDbMap().Lookup(name)->IsWorking());
    EXPECT_TRUE(GetDbMap().Lookup(name)->IsData());
    EXPECT_FALSE(GetDbMap().Lookup(work_)->IsWorking());

    // The setting cannot be written: the database is still made, and the user is told.
    settingWritable = false;
    ui.QueueNewDatabase(CDbOpUI::NewDatabaseChoice{place_->Name("locked"), true});
    ASSERT_TRUE(GetDbMap().CreateDatabase(name, ui));
    EXPECT_NE(GetDbMap().Lookup(name), nullptr);
    EXPECT_FALSE(GetDbMap().Lookup(name)->IsWorking());
    EXPECT_EQ(ui.ShownTexts().back().title, "Information");
    EXPECT_EQ(ui.ShownTexts().back().text, "The new database was successfully created.\nHowever, can not change Working "
                                           "Database because\nother modules of VAZ are running.");
}

TEST_P(HandlerOperationsTest, CompactAndRestoreInstalledOnFiles)
{
    if (OnPostgres())
        GTEST_SKIP() << "the installed content of a server database is its template; the engine tests cover it";
    CDbOpUI ui;
    const auto before = place_->Digest("OTHER");
    EXPECT_EQ(Run(Request(CDbOpRequest::eDbOpCompact, other_), ui, TRUE).GetStatusText(), "Database 'OTHER' compacted\n");
    EXPECT_EQ(place_->Digest("OTHER"), before);
    // No master file: nothing changes and the failure is reported.
    EXPECT_EQ(Run(Request(CDbOpRequest::eDbOpRestoreInstalled, "OTHER"), ui, FALSE).GetStatusText(),
              "Can't restore database 'OTHER'\nIt is being used by other VAZ applications.");
    EXPECT_EQ(place_->Digest("OTHER"), before);
    fs::copy_file(place_->Folder() / "WORK.db", place_->Folder() / "Vaz-Master.xdb");
    EXPECT_EQ(Run(Request(CDbOpRequest::eDbOpRestoreInstalled, "OTHER"), ui, TRUE).GetStatusText(),
              "Database 'OTHER' restored\nto installed settings.");
    EXPECT_EQ(place_->Digest("OTHER"), place_->Digest("WORK"));
}

ON_EACH_ENGINE(HandlerOperationsTest);

// The outside genotype program's scripts in a folder of their own.
class GenotypeProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("VAZ_INSTALL_ROOT", install_.Path().c_str(), 1);
        fs::create_directories(Folder() / "datafiles");
        GetDbMap().SetEngine(std::make_unique<FakeEngine>());
        ASSERT_TRUE(GetDbOpServer()->InitInstance());
    }
    void TearDown() override
    {
        GetDbOpServer()->ExitInstance();
        unsetenv("VAZ_INSTALL_ROOT");
    }
    fs::path Folder() const { return fs::path(install_.Path()) / "glimsys"; }
    // A script that notes its folder and arguments, then exits with `status`.
    void Script(const char* name, int status)
    {
        const fs::path script = Folder() / name;
        std::ofstream(script) << "#!/bin/sh\npwd > ran.txt\necho \"$@\" >> ran.txt\nexit " << status << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    std::string Ran() const
    {
        std::ifstream in(Folder() / "ran.txt");
        std::string folder;
        std::string arguments;
        std::getline(in, folder);
        std::getline(in, arguments);
        return folder + "|" + arguments;
    }

    platform::TempFolder install_;
};

TEST_F(GenotypeProgramTest, BackupScriptOutcomes)
{
    const std::string current = fs::current_path().string();
    CDbOpUI ui;
    CDbOpResult missing;
    EXPECT_FALSE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpBackupGlimpaData), missing, &ui));
    EXPECT_EQ(missing.GetStatusText(), "Backup Glimpa data fail");

    Script("backup.cmd", 1);
    CDbOpResult failed;
    EXPECT_FALSE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpBackupGlimpaData), failed, &ui));
    EXPECT_EQ(failed.GetStatusText(), "Backup Glimpa data fail");
    EXPECT_EQ(ui.ProgressTexts().back(), "Backup process failed !");

    Script("backup.cmd", 0);
    CDbOpResult done;
    EXPECT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpBackupGlimpaData), done, &ui));
    EXPECT_EQ(done.GetStatusText(), "Backup Glimpa data complete");
    EXPECT_EQ(Ran(), Folder().string() + "|nyqdata.dmp");
    EXPECT_EQ(fs::current_path().string(), current);
}

TEST_F(GenotypeProgramTest, RestoreScriptAsksFirstAndNeedsTheDump)
{
    Script("restore.cmd", 0);
    CDbOpUI ui;
    CDbOpResult noDump;
    EXPECT_FALSE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpRestoreGlimpaData), noDump, &ui));
    EXPECT_TRUE(ui.ShownTexts().empty());
    EXPECT_FALSE(fs::exists(Folder() / "ran.txt"));

    const fs::path dump = Folder() / "datafiles" / "nyqdata.dmp";
    std::ofstream(dump) << "dump";
    CDbOpResult declined;
    EXPECT_FALSE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpRestoreGlimpaData), declined, &ui));
    EXPECT_FALSE(fs::exists(Folder() / "ran.txt"));
    ASSERT_EQ(ui.ShownTexts().size(), 1u);
    EXPECT_EQ(ui.ShownTexts()[0].text.rfind("This data restore operation will overwrite all your existing Glimpa "
                                            "data.\nRestore from [" + dump.string() + "] file, last updated on [",
                                            0),
              0u);

    ui.QueueAnswer(IDYES);
    CDbOpResult done;
    EXPECT_TRUE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpRestoreGlimpaData), done, &ui));
    EXPECT_EQ(done.GetStatusText(), "Glimpa Data Restored");
    EXPECT_EQ(Ran(), Folder().string() + "|system " + dump.string());

    Script("restore.cmd", 1);
    ui.QueueAnswer(IDYES);
    CDbOpResult failed;
    EXPECT_FALSE(GetDbOpServer()->Execute(Request(CDbOpRequest::eDbOpRestoreGlimpaData), failed, &ui));
    EXPECT_EQ(failed.GetStatusText(), "Can't restore glimpa data");
}

} // namespace

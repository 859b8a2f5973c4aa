// Backup, restore, compact, repair, shrink, rename and delete on both engines, and what a process
// killed in the middle of each leaves behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/SqliteExclusiveFile.h"
#include "dbase/rowbase/tests/DbTestServers.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storeops/tests/EngineFixture.h"
#include "platform/ipc/ChildProcess.h"

namespace {

using opstest::EnginePlace;

// The first line the sqlite3 command-line tool prints for a command on a file.
std::string SqliteTool(const std::filesystem::path& file, const char* command)
{
    const std::filesystem::path output = file.string() + ".tool-output";
    std::optional<platform::ChildProcess> child = platform::Spawn("/usr/bin/sqlite3", {"-cmd", ".output " + output.string(), file.string(), command});
    if (!child)
        return "sqlite3 not started";
    child->WaitForExit();
    std::ifstream in(output);
    std::string line;
    std::getline(in, line);
    std::filesystem::remove(output);
    return line;
}

bool PgRestoreLists(const std::filesystem::path& file)
{
    std::optional<platform::ChildProcess> child = platform::Spawn("/usr/bin/pg_restore", {"--list", "--file=/dev/null", file.string()});
    DWORD code = 1;
    return child && child->WaitForExit() == WAIT_OBJECT_0 && child->GetExitCode(code) && code == 0;
}

class DatabaseOperationsTest : public dbtest::EngineParamTest {
protected:
    void SetUp() override
    {
        place_ = EnginePlace::Make(OnPostgres());
        SKIP_OR_FAIL_WITHOUT(place_ != nullptr, "no PostgreSQL test cluster (run scripts/pg-test-server start)");
        source_ = place_->Name("SOURCE");
        ASSERT_TRUE(place_->MakeDatabase(source_, 2000, 1));
        before_ = *place_->Digest(source_);
    }

    std::unique_ptr<EnginePlace> place_;
    std::string source_;
    opstest::DatabaseDigest before_;
};

TEST_P(DatabaseOperationsTest, BackupThenRestoreUnderANewNameKeepsEveryRow)
{
    DatabaseEngine& engine = place_->Engine();
    const std::filesystem::path file = place_->Folder() / "source.BAK";
    ASSERT_TRUE(engine.Backup(source_, file)) << engine.LastError();
    const std::string copy = place_->Name("COPY");
    ASSERT_TRUE(engine.Restore(file, copy)) << engine.LastError();
    EXPECT_EQ(place_->Digest(copy), before_);
    EXPECT_EQ(before_.at("samples").rows, 2000);
    EXPECT_EQ(place_->CountLeftovers(getpid()), 0);
    if (OnPostgres()) {
        EXPECT_TRUE(PgRestoreLists(file));
    } else {
        EXPECT_EQ(SqliteTool(file, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(SqliteTool(place_->Folder() / (copy + ".db"), "PRAGMA integrity_check"), "ok");
    }
}

TEST_P(DatabaseOperationsTest, RestoreRefusesAnExistingNameAndADamagedFile)
{
    DatabaseEngine& engine = place_->Engine();
    const std::filesystem::path file = place_->Folder() / "source.BAK";
    ASSERT_TRUE(engine.Backup(source_, file));
    EXPECT_FALSE(engine.Restore(file, source_));
    EXPECT_EQ(engine.LastError(), "A database of that name exists");

    const std::filesystem::path damaged = place_->Folder() / "damaged.BAK";
    std::filesystem::copy_file(file, damaged);
    std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2);
    EXPECT_FALSE(engine.Restore(damaged, place_->Name("BROKEN")));
    EXPECT_FALSE(engine.Exists(place_->Name("BROKEN")));
    EXPECT_FALSE(engine.Restore(place_->Folder() / "missing.BAK", place_->Name("BROKEN")));
    EXPECT_EQ(place_->CountLeftovers(getpid()), 0);
    EXPECT_EQ(place_->Digest(source_), before_);
}

TEST_P(DatabaseOperationsTest, ADatabaseFilledThroughItsConnectStringTakesItsNameOnlyWhenFilled)
{
    DatabaseEngine& engine = place_->Engine();
    const std::string filled = place_->Name("FILLED");
    std::string seen;
    ASSERT_TRUE(engine.CreateFilled(filled, [&](const std::string& connectString) {
        seen = connectString;
        DbConnection connection(connectString.c_str(), 1, -1);
        return connection.IsOpen() && dbtest::RunSql(connection, "CREATE TABLE samples (id INTEGER)") &&
               dbtest::RunSql(connection, "CREATE TABLE runs (id INTEGER)") &&
               dbtest::RunSql(connection, "INSERT INTO samples (id) VALUES (7)");
    })) << engine.LastError();
    EXPECT_EQ(seen.find(filled), std::string::npos); // filled under a leftover name
    ASSERT_TRUE(engine.Exists(filled));
    const std::optional<opstest::DatabaseDigest> digest = place_->Digest(filled);
    ASSERT_TRUE(digest.has_value());
    EXPECT_EQ(digest->at("samples").rows, 1);

    const std::string failed = place_->Name("FAILED");
    EXPECT_FALSE(engine.CreateFilled(failed, [](const std::string&) { return false; }));
    EXPECT_FALSE(engine.Exists(failed));
    // An existing database is never filled over.
    bool called = false;
    EXPECT_FALSE(engine.CreateFilled(source_, [&](const std::string&) { return called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(place_->Digest(source_), before_);
    EXPECT_EQ(place_->CountLeftovers(getpid()), 0);
}

TEST_P(DatabaseOperationsTest, CompactShrinkAndRepairKeepTheContent)
{
    DatabaseEngine& engine = place_->Engine();
    EXPECT_TRUE(engine.Compact(source_)) << engine.LastError();
    EXPECT_TRUE(engine.Shrink(source_)) << engine.LastError();
    EXPECT_TRUE(engine.Repair(source_)) << engine.LastError();
    EXPECT_EQ(place_->Digest(source_), before_);
}

TEST(SqliteRepairTest, AFileFailingTheCheckIsLeftUntouchedAndReported)
{
    std::unique_ptr<EnginePlace> place = EnginePlace::Make(false);
    ASSERT_TRUE(place->MakeDatabase("DAMAGED", 5000, 1));
    const std::filesystem::path file = place->Folder() / "DAMAGED.db";
    // Garbage over the middle of the table pages, past the header and the schema page.
    {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) / 2));
        const std::string garbage(3000, '\x5A');
        bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    std::ifstream before(file, std::ios::binary);
    const std::string damaged((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    DatabaseEngine& engine = place->Engine();
    EXPECT_FALSE(engine.Repair("DAMAGED"));
    EXPECT_NE(engine.LastError().find("integrity"), std::string::npos) << engine.LastError();
    std::ifstream after(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), damaged);
}

TEST_P(DatabaseOperationsTest, HostileNamesStayNames)
{
    DatabaseEngine& engine = place_->Engine();
    const std::filesystem::path file = place_->Folder() / "source.BAK";
    ASSERT_TRUE(engine.Backup(source_, file));
    // What the name rules leave of hostile input: quotes, blanks, dashes and the like.
    for (const std::string stem : {"it's a-name", "--drop", "x' OR 'a'='a", "semi_colon_ _"}) {
        const std::string name = place_->Name(stem);
        ASSERT_TRUE(engine.Restore(file, name)) << stem << ": " << engine.LastError();
        EXPECT_TRUE(engine.Exists(name));
        const std::string renamed = name + " moved";
        EXPECT_TRUE(engine.Rename(name, renamed)) << engine.LastError();
        EXPECT_TRUE(engine.Delete(renamed)) << engine.LastError();
        EXPECT_FALSE(engine.Exists(renamed));
    }
    EXPECT_EQ(place_->Digest(source_), before_);
}

TEST_P(DatabaseOperationsTest, ADatabaseInUseIsNeitherRenamedNorDeletedNorCompacted)
{
    DatabaseEngine& engine = place_->Engine();
    {
        std::unique_ptr<DbConnection> user = place_->Hold(source_);
        ASSERT_TRUE(user);
        EXPECT_FALSE(engine.Rename(source_, place_->Name("MOVED")));
        EXPECT_FALSE(engine.LastError().empty());
        EXPECT_FALSE(engine.Delete(source_));
        if (!OnPostgres()) {
            EXPECT_EQ(engine.LastError(), SqliteExclusiveFile::InUseMessage);
            EXPECT_FALSE(engine.Compact(source_));
            EXPECT_FALSE(engine.RestoreInstalled(source_));
        }
    }
    EXPECT_TRUE(engine.Exists(source_));
    EXPECT_FALSE(engine.Exists(place_->Name("MOVED")));
    EXPECT_EQ(place_->Digest(source_), before_);
}

TEST_P(DatabaseOperationsTest, LeftoversOfARunningProcessStay)
{
    const std::string mine = std::string(DatabaseEngine::LeftoverPrefix) + std::to_string(getpid()) + "_1";
    // Beyond the largest process id the system hands out.
    const std::string ended = std::string(DatabaseEngine::LeftoverPrefix) + "99999999_1";
    ASSERT_TRUE(place_->MakeLeftover(mine));
    ASSERT_TRUE(place_->MakeLeftover(ended));
    place_->Engine().RemoveLeftovers();
    EXPECT_TRUE(place_->HasLeftover(mine));
    EXPECT_FALSE(place_->HasLeftover(ended));
    place_->Engine().Delete(mine);
    std::filesystem::remove(place_->Folder() / mine);
}

ON_EACH_ENGINE(DatabaseOperationsTest);

// The step a killed child was running, and what must hold afterwards.
enum class Step { Backup, Restore, Compact, Rename, Delete, RestoreInstalled };

class KilledOperationTest : public ::testing::TestWithParam<std::tuple<const char*, Step>> {};

TEST_P(KilledOperationTest, NothingHalfWrittenUnderAFinalNameAndLeftoversGoAtTheNextStart)
{
    const bool postgres = std::string(std::get<0>(GetParam())) == "PostgreSQL";
    const Step step = std::get<1>(GetParam());
    std::unique_ptr<EnginePlace> place = EnginePlace::Make(postgres);
    SKIP_OR_FAIL_WITHOUT(place != nullptr, "no PostgreSQL test cluster (run scripts/pg-test-server start)");
    const std::string source = place->Name("SOURCE");
    ASSERT_TRUE(place->MakeDatabase(source, 60000, 1));
    const opstest::DatabaseDigest before = *place->Digest(source);
    const std::string installedName = postgres ? place->Name("TEMPLATE") : "Vaz-Master";
    ASSERT_TRUE(place->MakeDatabase(installedName, 10, 2));
    const opstest::DatabaseDigest installed = *place->Digest(installedName);
    if (!postgres)
        std::filesystem::rename(place->Folder() / "Vaz-Master.db", place->Folder() / "Vaz-Master.xdb");
    const std::filesystem::path backup = place->Folder() / "done.BAK";
    ASSERT_TRUE(place->Engine().Backup(source, backup));
    const std::filesystem::path target = place->Folder() / "killed.BAK";
    const std::string copy = place->Name("COPY");
    if (step == Step::Delete || step == Step::RestoreInstalled)
        ASSERT_TRUE(place->Engine().Restore(backup, copy));

    for (const int delayMs : {0, 3, 15, 60}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::unique_ptr<DatabaseEngine> engine = place->NewEngine();
            switch (step) {
            case Step::Backup: engine->Backup(source, target); break;
            case Step::Restore: engine->Restore(backup, copy); break;
            case Step::Compact: engine->Compact(source); break;
            case Step::Rename: engine->Rename(source, copy) && engine->Rename(copy, source); break;
            case Step::Delete: engine->Delete(copy); break;
            case Step::RestoreInstalled: engine->RestoreInstalled(copy); break;
            }
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        std::unique_ptr<DatabaseEngine> next = place->NewEngine();
        next->RemoveLeftovers();
        // The server finishes a CREATE DATABASE whose client was killed on its own time, so on a
        // busy machine the leftover may appear just after a start looked; the next start takes it.
        for (int start = 0; postgres && start < 50 && place->CountLeftovers(child) != 0; ++start) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            next->RemoveLeftovers();
        }
        EXPECT_EQ(place->CountLeftovers(child), 0) << delayMs;
        // The source is whole under one of its names.
        std::optional<opstest::DatabaseDigest> now = place->Digest(source);
        if (!now && step == Step::Rename)
            now = place->Digest(copy);
        EXPECT_EQ(now, before) << delayMs;
        switch (step) {
        case Step::Backup:
            if (std::filesystem::exists(target))
                EXPECT_TRUE(next->CheckBackupFile(target)) << delayMs;
            std::filesystem::remove(target);
            break;
        case Step::Restore:
        case Step::Delete:
        case Step::RestoreInstalled:
            if (std::optional<opstest::DatabaseDigest> restored = place->Digest(copy))
                EXPECT_TRUE(*restored == before || (step == Step::RestoreInstalled && *restored == installed))
                    << delayMs;
            break;
        default:
            break;
        }
        if (step == Step::Rename && !place->Digest(source))
            next->Rename(copy, source);
        // The next round starts from a copy for the steps that work on one.
        if (step == Step::Delete || step == Step::RestoreInstalled) {
            next->Delete(copy);
            ASSERT_TRUE(next->Restore(backup, copy)) << next->LastError();
        } else if (step == Step::Restore) {
            next->Delete(copy);
        }
    }
}

std::string KilledName(const ::testing::TestParamInfo<std::tuple<const char*, Step>>& info)
{
    static const char* steps[] = {"Backup", "Restore", "Compact", "Rename", "Delete", "RestoreInstalled"};
    return std::string(std::get<0>(info.param)) + "_" + steps[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Engines, KilledOperationTest,
                         ::testing::Combine(::testing::Values("SQLite", "PostgreSQL"),
                                            ::testing::Values(Step::Backup, Step::Restore, Step::Compact, Step::Rename,
                                                              Step::Delete, Step::RestoreInstalled)),
                         KilledName);

} // namespace

// The built program, run as a user would: it installs into the database folder of vaz.ini of
// the test's own writable root.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "dbase/schemalift/SchemaliftDb.h"
#include "dbase/storekeeper/DatabaseList.h"
#include "dbase/tablestore/DbVersion.h"
#include "inc/MainSchemaVersion.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/ProgramArguments.h"
#include "platform/base/TempFile.h"
#include "platform/base/WindowsPath.h"
#include "platform/ipc/ChildProcess.h"
#include "system/sysmaster/SystemManager.h"

namespace {

namespace fs = std::filesystem;

const fs::path program = fs::path(VAZ_BINARY_DIR) / "bin" / "storesetup";

DWORD RunProgram(const std::vector<std::string>& arguments)
{
    std::optional<platform::ChildProcess> child = platform::Spawn(program, arguments, {});
    if (!child)
        return 0xFFFFFFFF;
    child->WaitForExit();
    DWORD code = STILL_ACTIVE;
    child->GetExitCode(code);
    return code;
}

std::string ListedConnectString(const std::string& name)
{
    DATABASELIST list(nullptr);
    list.Load(false);
    for (const DATABASELIST* entry = list.pNext.get(); entry != nullptr; entry = entry->pNext.get()) {
        if (name == entry->szDSN)
            return entry->szConnectString;
    }
    return {};
}

TEST(StoresetupProgramTest, InstallsTheMainDatabaseAndKeepsItWhenRunAgain)
{
    CSystemManager system;
    system.InitINIFile();
    // The program would use the system's database server if one were named.
    system.SetSQLServerName("");
    std::string configured;
    ASSERT_TRUE(system.GetDbaseDirectory(configured));
    const fs::path folder = platform::LocalPath(configured);
    {
        DATABASELIST locator(nullptr);
        (void)platform::ProfileFile(DATABASELIST::GetVazIniPath()).DeleteSection("DATABASE");
    }

    ASSERT_EQ(RunProgram({}), 0u);
    ASSERT_TRUE(fs::exists(folder / "VAZ.db"));
    const std::string connectString = ListedConnectString("VAZ");
    ASSERT_FALSE(connectString.empty());
    {
        DbConnection connection(connectString.c_str(), 1, -1);
        ASSERT_TRUE(connection.IsOpen());
        EXPECT_EQ(DbVersion(connection).GetRow(NewestMainSchemaVersion), DBERR_SUCCESS);
        EXPECT_TRUE(CSchemaliftDb().CheckDatabaseVersion(&connection, "VAZ"));
    }
    const std::uintmax_t firstSize = fs::file_size(folder / "VAZ.db");

    ASSERT_EQ(RunProgram({"vaz"}), 0u);
    EXPECT_TRUE(fs::exists(folder / "VAZ.db"));
    ASSERT_TRUE(fs::exists(folder / "VAZBAK0.db"));
    EXPECT_EQ(fs::file_size(folder / "VAZBAK0.db"), firstSize) << "the first database, moved aside";
    EXPECT_FALSE(ListedConnectString("VAZBAK0").empty());
}

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string error;
};

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program as a new user would, with nothing but an empty home of its own; its output is
// caught in files beside that home.
Outcome RunAsNewUser(const platform::TempFolder& place, const fs::path& home, const std::vector<std::string>& arguments)
{
    const std::string outPath = place.PathOf("out.txt");
    const std::string errorPath = place.PathOf("error.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> texts{program.string()};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::string homeSetting = "VAZ_HOME=" + home.string();
    std::string pathSetting = "PATH=/usr/bin:/bin";
    char* environment[] = {homeSetting.data(), pathSetting.data(), nullptr};
    Outcome outcome;
    pid_t child = 0;
    const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return outcome;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadText(outPath);
    outcome.error = ReadText(errorPath);
    return outcome;
}

TEST(StoresetupProgramTest, HelpShowsTheUsageAndCreatesNothing)
{
    platform::TempFolder place("storesetup-");
    const fs::path home = fs::path(place.Path()) / "home";
    fs::create_directories(home);
    const Outcome outcome = RunAsNewUser(place, home, {"--help"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.out.starts_with("Usage: storesetup [database name]\n")) << outcome.out;
    EXPECT_EQ(outcome.error, "");
    EXPECT_TRUE(fs::is_empty(home)) << "nothing is made for a question";
}

TEST(StoresetupProgramTest, AnOptionItDoesNotKnowIsRefusedAndCreatesNothing)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-h"}, std::vector<std::string>{"--frobnicate"},
          std::vector<std::string>{"VAZ", "--force"}, std::vector<std::string>{"-VAZ"}}) {
        platform::TempFolder place("storesetup-");
        const fs::path home = fs::path(place.Path()) / "home";
        fs::create_directories(home);
        const Outcome outcome = RunAsNewUser(place, home, arguments);
        EXPECT_EQ(outcome.exitCode, platform::ArgumentsRefusedExitCode) << arguments.back();
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.error, "storesetup: unknown option \"" + arguments.back() +
                                     "\"; a database name cannot start with \"-\".\nTry \"storesetup --help\" for "
                                     "its usage.\n");
        EXPECT_TRUE(fs::is_empty(home)) << arguments.back();
    }
}

} // namespace

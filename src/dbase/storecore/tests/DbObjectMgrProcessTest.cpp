// Two workstations on one main database create objects and projects of the same name at the same
// moment. Each workstation is a suite instance of its own (its own VAZ_INSTANCE and VAZ_HOME), so
// the suite's database mutex does not keep them apart: only the database does. Exactly one of
// them creates the name, the other gets the catalogue's answer for a name that exists, and the
// name is stored once.
#include "dbase/storecore/DbObjectMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "inc/ErrorReport.h"
#include "platform/base/Roots.h"
#include "platform/ipc/tests/TestChild.h"

namespace {

namespace fs = std::filesystem;

using ipctest::ChildSetting;
using ipctest::ChildWaitMs;

constexpr int Workstations = 2;
constexpr int Rounds = 12;

// What a workstation does in a round.
constexpr const char* CreateObject = "object";           // CreateHeader of "Plate <round>"
constexpr const char* CreateFreeProject = "free project"; // CreateNewProject(null)
constexpr const char* CreateNamedProject = "project";     // CreateNewProject("Lab <round>")

std::string PlateName(int round)
{
    return "Plate " + std::to_string(round);
}

std::string LabName(int round)
{
    return "Lab " + std::to_string(round);
}

// The barrier of the workstations: files in a folder they all see. A workstation tells it is
// ready for a round, waits for the round's start and leaves its answer; the parent starts a round
// once every workstation is ready, and the next one once every answer is there.
class Barrier {
public:
    explicit Barrier(fs::path folder) : folder_(std::move(folder)) {}

    fs::path Ready(int workstation, int round) const { return Name("ready", workstation, round); }
    fs::path Start(int round) const { return folder_ / ("start." + std::to_string(round)); }
    fs::path Answer(int workstation, int round) const { return Name("answer", workstation, round); }

    static void Touch(const fs::path& file, const std::string& text = {})
    {
        // Written beside and renamed, so that whoever sees the file sees all of it.
        const fs::path written = file.string() + ".part";
        std::ofstream(written, std::ios::binary) << text;
        fs::rename(written, file);
    }

    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Waits until the file is there; false after ChildWaitMs. Spinning keeps the moment a round
    // starts as close for all workstations as the file system allows.
    static bool WaitFor(const fs::path& file, bool spin)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ChildWaitMs);
        std::error_code error;
        while (!fs::exists(file, error)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (spin)
                std::this_thread::yield();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    fs::path Name(const char* what, int workstation, int round) const
    {
        return folder_ / (std::string(what) + "." + std::to_string(workstation) + "." + std::to_string(round));
    }

    fs::path folder_;
};

// One workstation's part of a round; its answer.
std::string CreateOnce(CDbObjectMgr& catalogue, const std::string& operation, int round)
{
    if (operation == CreateFreeProject)
        return catalogue.CreateNewProject(nullptr);
    if (operation == CreateNamedProject)
        return catalogue.CreateNewProject(LabName(round).c_str());
    try {
        return catalogue.CreateHeader(PlateName(round).c_str(), OBTYPE_METHOD, nullptr, nullptr, nullptr) > 0
                   ? "created"
                   : "created without a key";
    } catch (const YxeException& error) {
        YxErr.Flush();
        return error.GetErrorMessage();
    }
}

// The child: one workstation, with a connection of its own, doing its part of every round.
TEST(DISABLED_WorkstationChild, CreatesInEveryRound)
{
    if (!ipctest::IsTestChild())
        GTEST_SKIP();
    const Barrier barrier(ChildSetting("RACE_FOLDER"));
    const int workstation = std::atoi(ChildSetting("RACE_WORKSTATION").c_str());
    const std::string operation = ChildSetting("RACE_OPERATION");
    DbConnection connection(ChildSetting("RACE_CONNECT").c_str(), 1, 1);
    ASSERT_TRUE(connection.IsOpen());
    CDbObjectMgr catalogue(&connection);
    for (int round = 0; round < Rounds; ++round) {
        Barrier::Touch(barrier.Ready(workstation, round));
        ASSERT_TRUE(Barrier::WaitFor(barrier.Start(round), true)) << "round " << round;
        Barrier::Touch(barrier.Answer(workstation, round), CreateOnce(catalogue, operation, round));
    }
    ipctest::FinishChild();
}

class DbObjectMgrProcessTest : public storecoretest::MainDatabaseConnectionTest {
protected:
    using Answers = std::array<std::string, Workstations>;

    // Runs the rounds of the operation on the workstations; the answers of each round, in the
    // order of the workstations. Empty, with the test failed, when a workstation broke down.
    std::vector<Answers> Race(const std::string& operation)
    {
        const std::string stem = storecoretest::TestStem();
        const fs::path folder = platform::WritableRoot() / (stem + ".barrier");
        fs::remove_all(folder);
        fs::create_directories(folder);
        const Barrier barrier(folder);
        const std::string instance = ChildSetting("VAZ_INSTANCE");

        std::vector<ipctest::TestChild> children;
        for (int workstation = 0; workstation < Workstations; ++workstation) {
            const std::string name = "ws" + std::to_string(workstation);
            const fs::path home = platform::WritableRoot() / (stem + "." + name);
            fs::create_directories(home);
            auto child = ipctest::SpawnTestChild("DISABLED_WorkstationChild.CreatesInEveryRound",
                                                 {{"VAZ_INSTANCE", instance + "-" + name},
                                                  {"VAZ_HOME", home.string()},
                                                  {"RACE_CONNECT", database_->ConnectString()},
                                                  {"RACE_FOLDER", folder.string()},
                                                  {"RACE_WORKSTATION", std::to_string(workstation)},
                                                  {"RACE_OPERATION", operation}});
            if (!child) {
                ADD_FAILURE() << "workstation " << workstation << " did not start";
                return {};
            }
            children.push_back(std::move(*child));
        }

        std::vector<Answers> answers;
        for (int round = 0; round < Rounds; ++round) {
            for (int workstation = 0; workstation < Workstations; ++workstation) {
                if (!Barrier::WaitFor(barrier.Ready(workstation, round), false)) {
                    ADD_FAILURE() << "workstation " << workstation << " is not ready for round " << round;
                    return {};
                }
            }
            Barrier::Touch(barrier.Start(round));
            Answers answer;
            for (int workstation = 0; workstation < Workstations; ++workstation) {
                if (!Barrier::WaitFor(barrier.Answer(workstation, round), false)) {
                    ADD_FAILURE() << "workstation " << workstation << " did not answer in round " << round;
                    return {};
                }
                answer[workstation] = Barrier::Read(barrier.Answer(workstation, round));
            }
            answers.push_back(answer);
        }
        for (ipctest::TestChild& child : children)
            EXPECT_EQ(child.ExitCode(), ipctest::ChildPassed);
        return answers;
    }

    // How often each name is stored in the column of the table, for the names stored more than once.
    std::vector<std::string> StoredTwice(const std::string& table, const std::string& column)
    {
        return Rows("SELECT " + column + ", COUNT(*) FROM " + table + " GROUP BY " + column + " HAVING COUNT(*) > 1");
    }
};

TEST_P(DbObjectMgrProcessTest, ObjectNameIsCreatedByOneWorkstationOnly)
{
    const std::vector<Answers> answers = Race(CreateObject);
    ASSERT_EQ(answers.size(), std::size_t(Rounds));
    for (int round = 0; round < Rounds; ++round) {
        Answers sorted = answers[round];
        std::sort(sorted.begin(), sorted.end());
        const Answers expected = {"CreateHeader(" + PlateName(round) + ") -- object already exists", "created"};
        EXPECT_EQ(sorted, expected) << "round " << round;
    }
    EXPECT_EQ(StoredTwice("tblObHeader", "strObName"), std::vector<std::string>{});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblObHeader WHERE strObName LIKE 'Plate %'"),
              std::vector<std::string>{std::to_string(Rounds)});
}

TEST_P(DbObjectMgrProcessTest, FirstFreeProjectNameGoesToOneWorkstationOnly)
{
    const std::vector<Answers> answers = Race(CreateFreeProject);
    ASSERT_EQ(answers.size(), std::size_t(Rounds));
    std::vector<std::string> created;
    for (const Answers& answer : answers)
        created.insert(created.end(), answer.begin(), answer.end());
    // The free names in the order the series gives them, each to one workstation.
    std::vector<std::string> expected = {"New Project"};
    for (int number = 2; number <= Workstations * Rounds; ++number)
        expected.push_back("New Project " + std::to_string(number));
    EXPECT_EQ(storecoretest::Sorted(created), storecoretest::Sorted(expected));
    EXPECT_EQ(StoredTwice("tblProject", "strProjectName"), std::vector<std::string>{});
}

TEST_P(DbObjectMgrProcessTest, NamedProjectIsCreatedByOneWorkstationOnly)
{
    const std::vector<Answers> answers = Race(CreateNamedProject);
    ASSERT_EQ(answers.size(), std::size_t(Rounds));
    for (int round = 0; round < Rounds; ++round) {
        // Both are told the name: one made it, the other found it.
        EXPECT_EQ(answers[round], (Answers{LabName(round), LabName(round)})) << "round " << round;
    }
    EXPECT_EQ(StoredTwice("tblProject", "strProjectName"), std::vector<std::string>{});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblProject WHERE strProjectName LIKE 'Lab %'"),
              std::vector<std::string>{std::to_string(Rounds)});
}

ON_EACH_ENGINE(DbObjectMgrProcessTest);

} // namespace

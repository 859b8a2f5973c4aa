// The built program, run as a user would: it installs into the database folder of vaz.ini of
// the test's own writable root.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/schemalift/SchemaliftDb.h"
#include "dbase/storekeeper/DatabaseList.h"
#include "dbase/tablestore/DbVersion.h"
#include "inc/MainSchemaVersion.h"
#include "platform/base/ProfileFile.h"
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

} // namespace

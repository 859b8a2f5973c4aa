// The installer program's database, opened the way every program of the suite opens its
// databases: through the registry, whose first open runs the schema check.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "StorecoreTestDatabase.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/Storekeeper.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "platform/base/WindowsPath.h"
#include "platform/ipc/ChildProcess.h"
#include "system/sysmaster/SystemManager.h"

namespace {

namespace fs = std::filesystem;

TEST(InstalledDatabaseTest, TheRegistryOpensAndStoresInWhatTheInstallerMade)
{
    CSystemManager system;
    ASSERT_TRUE(system.InitINIFile());
    // Without a database server the installer makes a SQLite file in the database folder.
    system.SetSQLServerName("");
    std::string configured;
    ASSERT_TRUE(system.GetDbaseDirectory(configured));
    const fs::path file = platform::LocalPath(configured) / "VAZ.db";

    std::optional<platform::ChildProcess> installer =
        platform::Spawn(fs::path(VAZ_BINARY_DIR) / "bin" / "storesetup", {}, {});
    ASSERT_TRUE(installer);
    installer->WaitForExit();
    ASSERT_TRUE(fs::exists(file));

    auto registry = storecoretest::TestRegistry(storecoretest::TestBlockName(), storecoretest::TestMutexName());
    ASSERT_NE(registry, nullptr);
    CStorekeeper keeper(*registry);
    int id = 0;
    CDbBaseConnection* connection = keeper.OpenDatabase(2, file.string().c_str(), id, 0);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(id % 1000, 2);

    CDbObjectMgr catalogue(connection);
    const LONG key = catalogue.CreateHeader("Installed", OBTYPE_SEQUENCE_RESULT, "BC-1", nullptr, nullptr);
    EXPECT_NE(key, 0);
    EXPECT_EQ(catalogue.FindObject("Installed", OBTYPE_SEQUENCE_RESULT, nullptr), key);
    EXPECT_EQ(catalogue.FindObject(OBTYPE_SEQUENCE_RESULT, "BC-1"), key);
    EXPECT_EQ(keeper.CloseDatabase(id, 0, 0), 1);
}

} // namespace

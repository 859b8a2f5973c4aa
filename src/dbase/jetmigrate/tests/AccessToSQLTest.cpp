// The administration class as its callers reach it: created through the component registry,
// asked for IAccessToSQL, working on the SQLite files of a folder of the test's own.
#include "dbase/jetmigrate/AccessToSQL.h"

#include <fstream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/base/TempFile.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComponentRegistry.h"

namespace {

namespace fs = std::filesystem;

// A SQLite database file with one table of `rows` rows.
void MakeDatabase(const fs::path& file, int rows)
{
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
    std::string statements = "CREATE TABLE samples (id INTEGER);";
    for (int row = 0; row < rows; ++row)
        statements += "INSERT INTO samples VALUES (" + std::to_string(row) + ");";
    EXPECT_EQ(sqlite3_exec(handle, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
}

class AccessToSQLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CAccessToSQL::SetEngineMaker([this](const std::string& destination) -> std::unique_ptr<DatabaseEngine> {
            destinations_.push_back(destination);
            return MakeSqliteEngine(folder_.Path());
        });
        MakeDatabase(Folder() / "WORK.db", 10);
        void* raw = nullptr;
        ASSERT_EQ(platform::CoCreateInstance(CLSID_AccessToSQL, _IAccessToSQL::Iid(), &raw), S_OK);
        admin_.Attach(static_cast<_IAccessToSQL*>(raw));
        ASSERT_EQ(admin_->put_DestinationDataSource("(local)"), S_OK);
    }
    void TearDown() override { CAccessToSQL::SetEngineMaker({}); }

    fs::path Folder() const { return folder_.Path(); }
    bool Exists(const char* name)
    {
        VARIANT_BOOL exists = VARIANT_FALSE;
        EXPECT_EQ(admin_->get_IsDatabaseExist(name, &exists), S_OK);
        return exists == VARIANT_TRUE;
    }

    platform::TempFolder folder_;
    std::vector<std::string> destinations_;
    platform::ComPtr<_IAccessToSQL> admin_;
};

TEST_F(AccessToSQLTest, TheRegisteredClassAnswersForTheDestinationItIsGiven)
{
    EXPECT_TRUE(Exists("work"));
    EXPECT_FALSE(Exists("other"));
    EXPECT_EQ(destinations_, std::vector<std::string>{"(local)"});
    std::string path;
    ASSERT_EQ(admin_->get_SQLPath(&path), S_OK);
    EXPECT_EQ(fs::path(path), Folder());
    LONG megabytes = 0;
    ASSERT_EQ(admin_->get_DatabaseSizeMB("WORK", &megabytes), S_OK);
    EXPECT_EQ(megabytes, 1);
    EXPECT_TRUE(FAILED(admin_->get_DatabaseSizeMB("OTHER", &megabytes)));
    // A new destination is a new engine.
    ASSERT_EQ(admin_->put_DestinationDataSource(""), S_OK);
    EXPECT_TRUE(Exists("WORK"));
    EXPECT_EQ(destinations_.size(), 2u);
}

TEST_F(AccessToSQLTest, CreateRenameBackupRestoreShrinkAndDelete)
{
    // Without a master file and a user template there is nothing to create from.
    ASSERT_EQ(admin_->put_SQLDBName("NEW"), S_OK);
    EXPECT_TRUE(FAILED(admin_->CreateSQLDatabaseFromUserTemplate()));
    EXPECT_TRUE(FAILED(admin_->CreateSQLDatabaseFromTemplate()));
    fs::copy_file(Folder() / "WORK.db", Folder() / "Vaz-Master.xdb");
    ASSERT_EQ(admin_->CreateSQLDatabaseFromTemplate(), S_OK);
    EXPECT_TRUE(Exists("NEW"));
    EXPECT_TRUE(FAILED(admin_->CreateSQLDatabaseFromTemplate())); // never replaces a database
    ASSERT_EQ(admin_->put_DSNName("NEW"), S_OK);
    EXPECT_EQ(admin_->AddSQLDataSource(), S_OK);
    EXPECT_EQ(admin_->RemoveSQLDataSource(), S_OK);

    MakeDatabase(Folder() / "USERTEMPLATE.db", 3);
    ASSERT_EQ(admin_->put_SQLDBName("FROMUSER"), S_OK);
    EXPECT_TRUE(FAILED(admin_->CreateSQLDatabaseFromTemplate())); // the user template is the template now
    ASSERT_EQ(admin_->CreateSQLDatabaseFromUserTemplate(), S_OK);
    EXPECT_TRUE(Exists("FROMUSER"));

    ASSERT_EQ(admin_->RenameSQLDatabase("NEW", "RENAMED"), S_OK);
    EXPECT_FALSE(Exists("NEW"));
    EXPECT_TRUE(FAILED(admin_->RenameSQLDatabase("RENAMED", "WORK")));

    const fs::path backup = Folder() / "work.bak";
    ASSERT_EQ(admin_->BackupSQLDatabase("WORK", backup.string()), S_OK);
    ASSERT_EQ(admin_->RestoreSQLDatabase("COPY", backup.string()), S_OK);
    EXPECT_TRUE(Exists("COPY"));
    EXPECT_TRUE(FAILED(admin_->RestoreSQLDatabase("COPY", backup.string())));
    EXPECT_EQ(admin_->ShrinkSQLDatabase("COPY"), S_OK);
    ASSERT_EQ(admin_->DeleteSQLDatabase("COPY"), S_OK);
    EXPECT_FALSE(Exists("COPY"));
    EXPECT_TRUE(FAILED(admin_->DeleteSQLDatabase("COPY")));
}

} // namespace

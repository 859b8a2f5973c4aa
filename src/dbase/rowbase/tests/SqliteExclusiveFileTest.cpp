#include "dbase/rowbase/SqliteExclusiveFile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/base/Roots.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A plain SQLite connection, as any other program would hold one.
class Sqlite {
public:
    explicit Sqlite(const fs::path& file)
    {
        EXPECT_EQ(sqlite3_open(file.c_str(), &database_), SQLITE_OK);
        sqlite3_busy_timeout(database_, 10000);
    }
    ~Sqlite() { sqlite3_close_v2(database_); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    bool Run(const std::string& statements)
    {
        char* message = nullptr;
        const int code = sqlite3_exec(database_, statements.c_str(), nullptr, nullptr, &message);
        if (message != nullptr) {
            ADD_FAILURE() << statements << ": " << message;
            sqlite3_free(message);
        }
        return code == SQLITE_OK;
    }

    // The first column of every row, as text.
    std::vector<std::string> Rows(const std::string& query)
    {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(database_, query.c_str(), -1, &statement, nullptr), SQLITE_OK) << query;
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* database_ = nullptr;
};

// A database file in WAL mode, as the suite's connections leave it, with one table of names.
fs::path MakeDatabase(const std::string& name, const std::vector<std::string>& names, int pageSize = 4096)
{
    const fs::path file = platform::WritableRoot() / name;
    Sqlite database(file);
    database.Run("PRAGMA page_size = " + std::to_string(pageSize) + "; PRAGMA journal_mode = WAL;"
                 "CREATE TABLE tblName (strName TEXT);");
    for (const std::string& text : names)
        database.Run("INSERT INTO tblName VALUES ('" + text + "')");
    return file;
}

// Bytes 18 and 19 of a database file's header are 2 in WAL mode.
bool HeaderSaysWal(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char header[20] = {};
    in.read(header, sizeof header);
    return header[18] == 2 && header[19] == 2;
}

TEST(SqliteExclusiveFileTest, AConnectionThatReadTheFileKeepsItFromBeingTaken)
{
    const fs::path file = MakeDatabase("held.db", {"kept"});
    {
        Sqlite other(file);
        ASSERT_EQ(other.Rows("SELECT strName FROM tblName"), std::vector<std::string>{"kept"});
        SqliteExclusiveFile held(file, 100ms);
        EXPECT_FALSE(held.IsHeld());
        EXPECT_EQ(held.Error(), SqliteExclusiveFile::InUseMessage);
        EXPECT_FALSE(held.Rebuild());
        EXPECT_FALSE(held.ReplaceWith(MakeDatabase("unused.db", {})));
        EXPECT_EQ(other.Rows("SELECT strName FROM tblName"), std::vector<std::string>{"kept"});
    }
    SqliteExclusiveFile held(file, 100ms);
    EXPECT_TRUE(held.IsHeld()) << held.Error();
}

// A program that opened the file before the work and uses it after works on the result, in the
// same file, and what it writes then stays.
TEST(SqliteExclusiveFileTest, AConnectionOpenedBeforeTheWorkWritesIntoItsResult)
{
    const fs::path file = MakeDatabase("live.db", {"old"});
    const fs::path master = MakeDatabase("master.db", {"master"});
    Sqlite early(file); // open, nothing read yet
    {
        SqliteExclusiveFile held(file);
        ASSERT_TRUE(held.IsHeld()) << held.Error();
        ASSERT_TRUE(held.ReplaceWith(master)) << held.Error();
    }
    ASSERT_TRUE(early.Run("INSERT INTO tblName VALUES ('after')"));
    {
        SqliteExclusiveFile held(file, 100ms);
        EXPECT_FALSE(held.IsHeld()); // `early` holds it now
    }
    Sqlite later(file);
    EXPECT_EQ(later.Rows("SELECT strName FROM tblName ORDER BY strName"),
              (std::vector<std::string>{"after", "master"}));
    EXPECT_EQ(later.Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

TEST(SqliteExclusiveFileTest, RebuildShrinksTheSameFileAndKeepsItsContent)
{
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back(std::to_string(i) + std::string(400, 'x'));
    const fs::path file = MakeDatabase("rebuilt.db", names);
    {
        Sqlite database(file);
        database.Run("DELETE FROM tblName WHERE rowid > 3");
    }
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    {
        SqliteExclusiveFile held(file);
        ASSERT_TRUE(held.Rebuild()) << held.Error();
    }
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_LT(after.st_size, before.st_size / 4);
    EXPECT_TRUE(HeaderSaysWal(file));
    Sqlite database(file);
    EXPECT_EQ(database.Rows("SELECT COUNT(*) FROM tblName"), std::vector<std::string>{"3"});
}

TEST(SqliteExclusiveFileTest, ReplacingTakesAnyPageSizeAndKeepsWalMode)
{
    const fs::path file = MakeDatabase("paged.db", {"old"});
    const fs::path master = MakeDatabase("paged-master.db", {"one", "two"}, 8192);
    {
        SqliteExclusiveFile held(file);
        ASSERT_TRUE(held.ReplaceWith(master)) << held.Error();
    }
    EXPECT_TRUE(HeaderSaysWal(file));
    Sqlite database(file);
    EXPECT_EQ(database.Rows("SELECT strName FROM tblName ORDER BY strName"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(database.Rows("PRAGMA page_size"), std::vector<std::string>{"8192"});
}

TEST(SqliteExclusiveFileTest, FailuresLeaveTheFileAsItWas)
{
    const fs::path file = MakeDatabase("unchanged.db", {"old"});
    const fs::path notDatabase = platform::WritableRoot() / "not-a-database.xdb";
    std::ofstream(notDatabase) << std::string(8192, 'z');
    {
        SqliteExclusiveFile held(file);
        ASSERT_TRUE(held.IsHeld());
        EXPECT_FALSE(held.ReplaceWith(notDatabase));
        EXPECT_EQ(held.Error(), "file is not a database");
        EXPECT_FALSE(held.ReplaceWith(platform::WritableRoot() / "missing.xdb"));
        EXPECT_FALSE(held.Error().empty());
    }
    EXPECT_TRUE(HeaderSaysWal(file));
    Sqlite database(file);
    EXPECT_EQ(database.Rows("SELECT strName FROM tblName"), std::vector<std::string>{"old"});

    // A file that is not there is not made.
    const fs::path missing = platform::WritableRoot() / "never.db";
    SqliteExclusiveFile absent(missing);
    EXPECT_FALSE(absent.IsHeld());
    EXPECT_FALSE(absent.Error().empty());
    EXPECT_FALSE(fs::exists(missing));
}

} // namespace

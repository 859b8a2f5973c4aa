#include "dbase/rowbase/ConnectString.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectStringTest, QuotingTable)
{
    struct Case {
        const char* value;
        const char* written;
    };
    const Case cases[] = {
        {"SQLite3", "SQLite3"},
        {"/var/lib/vaz/main.db", "/var/lib/vaz/main.db"},
        {"", ""},
        {"a;b", "{a;b}"},
        {"a=b", "{a=b}"},
        {"x;UID=postgres", "{x;UID=postgres}"},
        {"PostgreSQL Unicode", "{PostgreSQL Unicode}"},
        {" lead", "{ lead}"},
        {"a}b", "{a}}b}"},
        {"{braced}", "{{braced}}}"},
        {"line\nbreak", "{line\nbreak}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConnectString::QuoteValue(c.value).value_or("<refused>"), c.written) << c.value;
        // Whatever the value, it reads back as one attribute holding exactly that value.
        ConnectString text;
        ASSERT_TRUE(text.Set("Database", c.value));
        ASSERT_TRUE(text.Set("UID", "vaz"));
        const auto parsed = ConnectString::Parse(text.Text());
        ASSERT_TRUE(parsed) << text.Text();
        ASSERT_EQ(parsed->Attributes().size(), 2u) << text.Text();
        EXPECT_EQ(parsed->Get("database"), c.value);
        EXPECT_EQ(parsed->Get("uid"), "vaz");
    }
    EXPECT_FALSE(ConnectString::QuoteValue(std::string_view("a\0b", 3)));
}

TEST(ConnectStringTest, ParsesWhatCreatorsWrite)
{
    const auto parsed = ConnectString::Parse("DRIVER={SQL Server};SERVER=lab1; Database = main ;Trusted_Connection=yes;");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Get("driver"), "SQL Server");
    EXPECT_EQ(parsed->Get("SERVER"), "lab1");
    EXPECT_EQ(parsed->Get("database"), " main ");
    EXPECT_EQ(parsed->Attributes().size(), 4u);
    for (const char* bad : {"DRIVER", "DRIVER={open", "=value", "Database={a}b", "a=1;junk;b=2"})
        EXPECT_FALSE(ConnectString::Parse(bad)) << bad;
}

TEST(ConnectStringTest, SetReplacesRegardlessOfCaseAndRefusesOddKeys)
{
    auto text = *ConnectString::Parse("dsn=labdata;stepapi=1");
    EXPECT_TRUE(text.Set("StepAPI", "0"));
    EXPECT_EQ(text.Text(), "dsn=labdata;stepapi=0");
    EXPECT_FALSE(text.Set("UID;PWD", "x"));
    EXPECT_FALSE(text.Set("a=b", "x"));
    EXPECT_FALSE(text.Set("", "x"));
    text.Remove("DSN");
    EXPECT_EQ(text.Text(), "stepapi=0");
}

// The two drivers here read braces as part of a value, so their strings carry plain values only.
TEST(ConnectStringTest, SqliteFileBecomesAPlainUri)
{
    EXPECT_EQ(ConnectString::ForSqlite("/data/main.db")->Text(), "DRIVER=SQLite3;Database=file:/data/main.db");
    EXPECT_EQ(ConnectString::ForSqlite("/data/a;Driver=x.db")->Text(),
              "DRIVER=SQLite3;Database=file:/data/a%3BDriver%3Dx.db");
    EXPECT_EQ(ConnectString::ForSqlite("/d/b c?mode=ro#x%{}.db")->Text(),
              "DRIVER=SQLite3;Database=file:/d/b%20c%3Fmode%3Dro%23x%25%7B%7D.db");
    EXPECT_FALSE(ConnectString::ForSqlite(""));
}

TEST(ConnectStringTest, PostgresqlNamesMustBePlainAndNoPasswordIsWritten)
{
    EXPECT_EQ(ConnectString::ForPostgresql("/tmp/vaz-pg.x/socket", "vaz_test", "root", 5432)->Text(),
              "DRIVER={PostgreSQL Unicode};Servername=/tmp/vaz-pg.x/socket;Port=5432;Database=vaz_test;UID=root");
    EXPECT_EQ(ConnectString::ForPostgresql("db.lab", "main", "", 0)->Text(),
              "DRIVER={PostgreSQL Unicode};Servername=db.lab;Database=main");
    struct Case {
        const char* server;
        const char* database;
        const char* user;
    };
    const Case refused[] = {
        {"host", "main;UID=postgres", "u"}, {"host", "ma in", "u"}, {"host;x=1", "main", "u"},
        {"host", "main", "u=x"},           {"", "main", "u"},      {"host", "", "u"},
        {"host", "{main}", "u"},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(ConnectString::ForPostgresql(c.server, c.database, c.user)) << c.database << " " << c.user;
    EXPECT_FALSE(ConnectString::ForPostgresql("host", "main", "u", 70000));
}

} // namespace

#include "dbase/storekeeper/DatabaseList.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dbase/rowbase/tests/DbTestServers.h"
#include "platform/base/ProfileFile.h"

namespace {

struct Entry {
    std::string dsn;
    std::string connectString;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> EntriesOf(const DATABASELIST& list)
{
    std::vector<Entry> entries;
    for (const DATABASELIST* entry = list.pNext.get(); entry != nullptr; entry = entry->pNext.get())
        entries.push_back({entry->szDSN, entry->szConnectString});
    return entries;
}

std::ostream& operator<<(std::ostream& out, const Entry& entry)
{
    return out << "{" << entry.dsn << ", " << entry.connectString << "}";
}

class DatabaseListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DATABASELIST locator(nullptr);
        path_ = DATABASELIST::GetVazIniPath();
        ASSERT_FALSE(path_.empty()) << "the system manager names no vaz.ini";
        (void)platform::ProfileFile(path_).DeleteSection("DATABASE");
    }

    // The section as it stands in the file, one "key=value" per line.
    std::vector<std::string> SectionLines() const { return platform::ProfileFile(path_).SectionEntries("DATABASE"); }

    void WriteSection(const std::vector<std::string>& entries)
    {
        ASSERT_EQ(platform::ProfileFile(path_).WriteSection("DATABASE", entries), 0u);
    }

    std::string path_;
};

TEST_F(DatabaseListTest, SavedListLoadsBackInOrderWithQuotedValues)
{
    DATABASELIST list;
    ASSERT_NE(list.Add("Main", "DSN=Main", false), nullptr);
    ASSERT_NE(list.Add("  Lab  ", " DSN=Lab;UID=me ", false), nullptr);
    ASSERT_NE(list.Add("Archive", "DSN=Archive", false), nullptr);
    ASSERT_TRUE(list.Save());

    EXPECT_EQ(SectionLines(), (std::vector<std::string>{"db_0=\"Main\"", "dbcs_0=\"DSN=Main\"", "db_1=\"  Lab  \"",
                                                        "dbcs_1=\" DSN=Lab;UID=me \"", "db_2=\"Archive\"",
                                                        "dbcs_2=\"DSN=Archive\"", "NUMDB=3"}));

    DATABASELIST loaded;
    loaded.Load(false);
    EXPECT_EQ(EntriesOf(loaded), (std::vector<Entry>{{"Main", "DSN=Main"},
                                                     {"  Lab  ", " DSN=Lab;UID=me "},
                                                     {"Archive", "DSN=Archive"}}));
}

TEST_F(DatabaseListTest, MissingPositionsReadAsOneNullEntry)
{
    struct Case {
        std::vector<std::string> section;
        std::vector<Entry> expected;
    };
    const Case cases[] = {
        {{"NUMDB=2", "db_0=\"A\"", "dbcs_0=\"DSN=A\""}, {{"A", "DSN=A"}, {"NULLDSN", "NULLDSN"}}},
        {{"NUMDB=3", "db_0=\"A\"", "dbcs_0=\"DSN=A\""}, {{"A", "DSN=A"}, {"NULLDSN", "NULLDSN"}}},
        // A count far beyond the listed keys still gives the one missing entry, and quickly.
        {{"NUMDB=2000000000", "db_0=\"A\"", "dbcs_0=\"DSN=A\""}, {{"A", "DSN=A"}, {"NULLDSN", "NULLDSN"}}},
        // A position with only its name gets the missing connect string.
        {{"NUMDB=2", "db_1=\"B\""}, {{"NULLDSN", "NULLDSN"}, {"B", "NULLDSN"}}},
        {{"NUMDB=-1", "db_0=\"A\"", "dbcs_0=\"DSN=A\""}, {}},
        {{"db_0=\"A\"", "dbcs_0=\"DSN=A\""}, {}},
    };
    for (const Case& c : cases) {
        WriteSection(c.section);
        DATABASELIST list;
        list.Load(false);
        EXPECT_EQ(EntriesOf(list), c.expected) << c.section.front();
    }
}

TEST_F(DatabaseListTest, ShorterListLeavesOldKeysThatLoadIgnores)
{
    WriteSection({"NUMDB=3", "db_0=\"A\"", "dbcs_0=\"DSN=A\"", "db_1=\"B\"", "dbcs_1=\"DSN=B\"", "db_2=\"C\"",
                  "dbcs_2=\"DSN=C\""});
    DATABASELIST list;
    ASSERT_NE(list.Add("Only", "DSN=Only", false), nullptr);
    ASSERT_TRUE(list.Save());

    const platform::ProfileFile file(path_);
    EXPECT_EQ(file.ReadString("DATABASE", "NUMDB", ""), "1");
    EXPECT_EQ(file.ReadString("DATABASE", "db_0", ""), "Only");
    EXPECT_EQ(file.ReadString("DATABASE", "db_1", ""), "B");
    EXPECT_EQ(file.ReadString("DATABASE", "dbcs_2", ""), "DSN=C");
    DATABASELIST loaded;
    loaded.Load(false);
    EXPECT_EQ(EntriesOf(loaded), (std::vector<Entry>{{"Only", "DSN=Only"}}));
}

TEST_F(DatabaseListTest, AddRefusesWhatCouldNotBeKept)
{
    DATABASELIST list;
    ASSERT_NE(list.Add("Main", "DSN=Main", false), nullptr);
    const std::string longName(DATABASELIST::MaxDsnLength + 1, 'n');
    const std::string longConnect(DATABASELIST::MaxConnectStringLength + 1, 'c');
    struct Case {
        std::string dsn;
        std::string connectString;
    };
    const Case refused[] = {
        {"MAIN", "DSN=MAIN"},          // the same name in other letter case
        {longName, "DSN=x"},           // longer than the name field
        {"Long", longConnect},         // longer than the connect-string field
        {"", "DSN=x"},                 // no name
        {"Two\nLines", "DSN=x"},       // vaz.ini could not hold it
        {"Break", "DSN=x;\r\nUID=y"},
        {"Secret", "DSN=Secret;UID=me;PWD=hidden"}, // no password is ever written
        {"Secret2", "DSN=Secret2;Password={a;b}"},
    };
    for (const Case& c : refused)
        EXPECT_EQ(list.Add(c.dsn.c_str(), c.connectString.c_str(), false), nullptr) << c.dsn;
    EXPECT_EQ(EntriesOf(list), (std::vector<Entry>{{"Main", "DSN=Main"}}));

    const std::string widest(DATABASELIST::MaxDsnLength, 'w');
    EXPECT_NE(list.Add(widest.c_str(), "DSN=w", false), nullptr);
}

TEST_F(DatabaseListTest, AddBuildsTheConnectStringFromItsParts)
{
    struct Case {
        const char* dsn;
        const char* uid;
        const char* pwd;
        const char* expected; // null: refused
    };
    const Case cases[] = {
        {"Main", "scott", nullptr, "DSN=Main;UID=scott"},
        {"Main", nullptr, nullptr, "DSN=Main"},
        {"Main", "", "", "DSN=Main;UID=;PWD="},
        {"Main", nullptr, "", "DSN=Main;PWD="},
        {"Odd;Name", "a=b", nullptr, "DSN={Odd;Name};UID={a=b}"},
        {"Main", "scott", "tiger", nullptr},
    };
    for (const Case& c : cases) {
        DATABASELIST list;
        DATABASELIST* entry = list.Add(c.dsn, c.uid, c.pwd, false);
        if (c.expected == nullptr) {
            EXPECT_EQ(entry, nullptr) << c.dsn;
            EXPECT_EQ(list.pNext, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr) << c.expected;
        EXPECT_STREQ(entry->szConnectString, c.expected);
        EXPECT_STREQ(entry->szDSN, c.dsn);
    }
}

TEST_F(DatabaseListTest, RemoveTakesOutOneEntryAndKeepsTheOrder)
{
    DATABASELIST list;
    list.Add("A", "DSN=A", false);
    list.Add("B", "DSN=B", false);
    list.Add("C", "DSN=C", false);
    EXPECT_FALSE(list.Remove("D"));
    EXPECT_TRUE(list.Remove("b"));
    EXPECT_EQ(EntriesOf(list), (std::vector<Entry>{{"A", "DSN=A"}, {"C", "DSN=C"}}));
    EXPECT_FALSE(list.Remove("B"));
    list.Clear();
    EXPECT_EQ(list.pNext, nullptr);
}

TEST_F(DatabaseListTest, EntriesKeepTheirConnectionOrStayWithout)
{
    DATABASELIST list;
    const std::string file = dbtest::SqliteConnectString("storekeeper-list.db");
    DATABASELIST* open = list.Add("Open", file.c_str(), true);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(open->pConnection, nullptr);
    EXPECT_TRUE(open->pConnection->IsOpen());
    EXPECT_EQ(list.FindConnection("OPEN"), open->pConnection.get());

    DATABASELIST* closed = list.Add("Closed", "DRIVER={No Such Driver};Database=x", true);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->pConnection, nullptr);
    EXPECT_EQ(list.FindConnection("Closed"), nullptr);
    EXPECT_EQ(list.FindConnection("Absent"), nullptr);

    ASSERT_TRUE(list.Save());
    DATABASELIST loaded;
    loaded.Load(true);
    ASSERT_NE(loaded.FindConnection("Open"), nullptr);
    EXPECT_TRUE(loaded.FindConnection("Open")->IsOpen());
    EXPECT_EQ(loaded.FindConnection("Closed"), nullptr);
}

} // namespace

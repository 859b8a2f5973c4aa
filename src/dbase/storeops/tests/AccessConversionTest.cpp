// The start-up offer to convert the Access files of the database folder into databases of the
// engine, with a stand-in importer registered in the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "dbase/rowbase/ConnectString.h"
#include "dbase/schemalift/tests/FakeComponents.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "dbase/storeops/DatabaseNames.h"
#include "dbase/storeops/DbMap.h"
#include "dbase/storeops/DbOpServer.h"
#include "dbase/storeops/tests/EngineFixture.h"
#include "platform/base/Format.h"
#include "platform/base/TempFile.h"

namespace {

namespace fs = std::filesystem;
using schemalifttest::FakeAccessImporter;

constexpr const char* convertingFailed = "Error converting database.";

std::string Question(const std::string& file)
{
    return platform::Format("Do you want to convert '%s' to SQL database now?\nThis may take several minutes.", file);
}

bool WasShown(const CDbOpUI& ui, const std::string& text)
{
    const auto& shown = ui.ShownTexts();
    return std::any_of(shown.begin(), shown.end(), [&](const CDbOpUI::Shown& item) { return item.text == text; });
}

// A database folder holding the main database WORK and Access files written by the test.
class AccessConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto connect = ConnectString::ForSqlite((Folder() / "WORK.db").string());
        ASSERT_TRUE(connect && storecoretest::CreateMainDatabase(connect->Text()));
        FakeAccessImporter::tableNames = {"tblVersion", "StudyResult", "tblObHeader"};
        FakeAccessImporter::import = [](const std::string& target) { return storecoretest::CreateMainDatabase(target); };
    }
    void TearDown() override
    {
        GetDbOpServer()->ExitInstance();
        CStorekeeper().CloseConnectionsForThisProcess();
    }

    fs::path Folder() const { return folder_.Path(); }
    fs::path AccessFile(const std::string& name)
    {
        const fs::path file = Folder() / name;
        std::ofstream(file) << "an Access file";
        return file;
    }
    BOOL Start(CDbOpUI& ui)
    {
        GetDbOpServer()->ExitInstance();
        GetDbMap().SetEngine(MakeSqliteEngine(Folder()));
        GetDbMap().SetSystemProbe(opstest::QuietSystem("WORK"));
        return GetDbOpServer()->InitInstance(&ui);
    }
    bool HasLeftovers() const
    {
        for (const auto& item : fs::directory_iterator(Folder()))
            if (item.path().filename().string().rfind(DatabaseEngine::LeftoverPrefix, 0) == 0)
                return true;
        return false;
    }

    platform::TempFolder folder_;
};

TEST_F(AccessConversionTest, WithoutAnImporterNoFileIsOffered)
{
    const fs::path file = AccessFile("legacy.mdb");
    CDbOpUI ui;
    ASSERT_TRUE(Start(ui));
    EXPECT_FALSE(WasShown(ui, Question("LEGACY.MDB")));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(GetDbMap().Lookup("LEGACY"), nullptr);
}

TEST_F(AccessConversionTest, AnAcceptedFileBecomesADatabaseAndIsArchived)
{
    schemalifttest::ScopedAccessImporter importer;
    FakeAccessImporter::tableNames = {"tblVersion", "StudyResult"};
    FakeAccessImporter::import = [](const std::string& target) { return storecoretest::CreateMainDatabase(target); };
    const fs::path file = AccessFile("legacy.MDB");
    AccessFile("notes.txt");
    CDbOpUI ui;
    ASSERT_TRUE(Start(ui));
    EXPECT_TRUE(WasShown(ui, Question("LEGACY.MDB")));
    ASSERT_NE(GetDbMap().Lookup("LEGACY"), nullptr);
    EXPECT_TRUE(fs::exists(Folder() / "LEGACY.db"));
    EXPECT_NE(GetDbMap().Open("LEGACY"), nullptr);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(Folder() / "legacy.ARCHIVE"));
    ASSERT_EQ(FakeAccessImporter::imported.size(), 1u);
    EXPECT_EQ(FakeAccessImporter::imported[0].find("LEGACY"), std::string::npos); // filled under a leftover name
    EXPECT_FALSE(HasLeftovers());

    // The archived file is not offered again.
    CDbOpUI again;
    ASSERT_TRUE(Start(again));
    EXPECT_FALSE(WasShown(again, Question("LEGACY.MDB")));
    EXPECT_NE(GetDbMap().Lookup("LEGACY"), nullptr);
}

TEST_F(AccessConversionTest, DeclinedAndForeignFilesStay)
{
    schemalifttest::ScopedAccessImporter importer;
    FakeAccessImporter::import = [](const std::string& target) { return storecoretest::CreateMainDatabase(target); };
    const fs::path file = AccessFile("legacy.mdb");

    FakeAccessImporter::tableNames = {"Customers"}; // no database of this system: not even asked
    CDbOpUI foreign;
    ASSERT_TRUE(Start(foreign));
    EXPECT_FALSE(WasShown(foreign, Question("LEGACY.MDB")));

    FakeAccessImporter::tableNames = {"tblVersion", "StudyResult"};
    CDbOpUI declined;
    declined.QueueAnswer(IDNO);
    ASSERT_TRUE(Start(declined));
    EXPECT_TRUE(WasShown(declined, Question("LEGACY.MDB")));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(GetDbMap().Lookup("LEGACY"), nullptr);
    EXPECT_TRUE(FakeAccessImporter::imported.empty());
}

TEST_F(AccessConversionTest, ATakenOrLongNameIsAskedFor)
{
    schemalifttest::ScopedAccessImporter importer;
    FakeAccessImporter::tableNames = {"tblVersion", "StudyResult"};
    FakeAccessImporter::import = [](const std::string& target) { return storecoretest::CreateMainDatabase(target); };
    AccessFile("work.mdb");
    const std::string longStem(40, 'x');
    AccessFile(longStem + ".mdb");
    CDbOpUI ui;
    ui.QueueName("work");      // taken as well: asked again
    ui.QueueName("from;work"); // the rules make it FROM_WORK, which the user accepts
    ui.QueueName(std::nullopt); // the long name: cancelled, the file is skipped
    ASSERT_TRUE(Start(ui));
    EXPECT_TRUE(WasShown(ui, "This database 'WORK' already exists.\nPlease enter a new database name."));
    EXPECT_TRUE(WasShown(ui, "Database name is longer than 32 characters\nPlease enter a new database name."));
    ASSERT_NE(GetDbMap().Lookup("FROM_WORK"), nullptr);
    EXPECT_TRUE(fs::exists(Folder() / "work.ARCHIVE"));
    EXPECT_TRUE(fs::exists(Folder() / (longStem + ".mdb")));
    EXPECT_EQ(FakeAccessImporter::imported.size(), 1u);
}

TEST_F(AccessConversionTest, AFailedImportLeavesNothingAndStopsTheStart)
{
    schemalifttest::ScopedAccessImporter importer;
    FakeAccessImporter::tableNames = {"tblVersion", "StudyResult"};
    FakeAccessImporter::import = [](const std::string&) { return false; };
    const fs::path file = AccessFile("legacy.mdb");
    CDbOpUI ui;
    EXPECT_FALSE(Start(ui));
    EXPECT_TRUE(WasShown(ui, convertingFailed));
    EXPECT_FALSE(fs::exists(Folder() / "LEGACY.db"));
    EXPECT_FALSE(HasLeftovers());
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(AccessConversionTest, AnImportTheUpgradeRefusesIsDroppedAndTheFileKept)
{
    schemalifttest::ScopedAccessImporter importer;
    FakeAccessImporter::tableNames = {"tblVersion", "StudyResult"};
    FakeAccessImporter::import = [](const std::string&) { return true; }; // an empty database: no tblVersion
    const fs::path file = AccessFile("legacy.mdb");
    CDbOpUI ui;
    EXPECT_TRUE(Start(ui));
    EXPECT_TRUE(WasShown(ui, convertingFailed));
    EXPECT_EQ(GetDbMap().Lookup("LEGACY"), nullptr);
    EXPECT_FALSE(fs::exists(Folder() / "LEGACY.db"));
    EXPECT_FALSE(HasLeftovers());
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(AccessConversionTest, AskNewSqlDatabaseNameNeedsAnImporterAndAFreeName)
{
    CDbOpUI ui;
    ASSERT_TRUE(Start(ui));
    std::string name;
    const std::size_t shownBefore = ui.ShownTexts().size();
    EXPECT_FALSE(GetDbMap().AskNewSqlDatabaseName(name, ui));
    EXPECT_EQ(ui.ShownTexts().size(), shownBefore); // not even asked

    schemalifttest::ScopedAccessImporter importer;
    ui.QueueName("work");
    ui.QueueName("a.b");
    ui.QueueAnswer(IDOK); // "already exists"
    ui.QueueAnswer(IDNO); // the replaced name is declined
    EXPECT_FALSE(GetDbMap().AskNewSqlDatabaseName(name, ui));
    EXPECT_EQ(ui.ShownTexts().back().title, "Name change notification");

    ui.QueueName("fresh one");
    ASSERT_TRUE(GetDbMap().AskNewSqlDatabaseName(name, ui));
    EXPECT_EQ(name, "FRESH ONE");
}

} // namespace

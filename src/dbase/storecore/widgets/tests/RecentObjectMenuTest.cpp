// The recent-object entries of a File menu, with a database program's application base over a
// real SQLite main database: the entries the stored lists give, and choosing one as a user would.
#include "dbase/storecore/widgets/RecentObjectMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/StorekeeperDll.h"
#include "dbase/storecore/VazApp.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/SampleResultIDs.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

namespace fs = std::filesystem;

// A program that opens what its recent-object entries name.
class TestVazApp : public CVazApp {
public:
    int OpenDocumentObject(const CObSeqID& id) override
    {
        opened.push_back(id.GetObName());
        return 1;
    }
    std::vector<std::string> opened;
};

// A started application base whose system database is a fresh main database, with empty
// recent-object lists for sequence results and sample data.
class RecentObjectMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        CSystemManager system;
        ASSERT_TRUE(system.InitINIFile());
        system.GetDbasePathname(savedPath_, 0);
        std::string ini;
        if (system.GetINIPathname(ini) && !ini.empty())
            fs::create_directories(fs::path(ini).parent_path());
        const std::string path = storecoretest::CreateMainDatabaseFile(storecoretest::TestStem());
        ASSERT_FALSE(path.empty());
        Configure(path);
        app_.SetCommandLine({});
        ASSERT_TRUE(app_.InitInstance());
        CVazRecentFileList& recent = app_.GetMRUList();
        recent.AddObjectType(OBTYPE_SEQUENCE_RESULT);
        recent.AddObjectType(OBTYPE_SAMPLE_DATA);
        recent.ReadList();
        while (recent.GetObjectID(0))
            recent.Remove(0);
    }

    void TearDown() override
    {
        app_.ExitInstance();
        CStorekeeperDLL::Instance().InitRegistry();
        Configure(savedPath_);
        EXPECT_TRUE(prompter_.Problems().empty()) << prompter_.Problems().front();
    }

    static void Configure(const std::string& path)
    {
        CSystemManager().SetDbasePathname(path.c_str(), 1);
        CSystemManager().SetDbasePathname(path.c_str(), 0);
    }

    void Store(const char* name, LONG type)
    {
        ASSERT_NE(CDbObjectMgr(app_.GetSysDBConnection()).CreateHeader(name, type, nullptr, nullptr, nullptr), 0);
    }

    // The menu's items as text; "-" for a separator, a disabled item in brackets.
    static std::vector<std::string> Items(const QMenu& menu)
    {
        std::vector<std::string> items;
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator())
                items.push_back("-");
            else if (!action->isEnabled())
                items.push_back("[" + action->text().toStdString() + "]");
            else
                items.push_back(action->text().toStdString());
        }
        return items;
    }

    static QAction* Item(const QMenu& menu, const std::string& text)
    {
        for (QAction* action : menu.actions()) {
            if (action->text().toStdString() == text)
                return action;
        }
        return nullptr;
    }

    // Opens the menu and clicks the item, as a user does.
    static void Choose(QMenu& menu, const std::string& text)
    {
        menu.popup(QPoint(20, 20));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        QAction* action = Item(menu, text);
        ASSERT_NE(action, nullptr) << text;
        QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(action).center());
    }

    std::string savedPath_;
    platform::ScriptedPrompter prompter_;
    platform::ScopedPrompter prompterScope_{prompter_};
    TestVazApp app_;
};

TEST_F(RecentObjectMenuTest, TheMenuListsTheRecentObjectsByType)
{
    QMenu file("&File");
    file.addAction("&Open...");
    file.addSeparator();
    CRecentObjectMenu recent(file, app_);
    recent.AddPlaceholder();
    file.addSeparator();
    file.addAction("E&xit");

    // Nothing recorded yet: the placeholder stays, disabled.
    recent.Update();
    EXPECT_EQ(Items(file), (std::vector<std::string>{"&Open...", "-", "[Recent Object]", "-", "E&xit"}));

    app_.AddToRecentFileList(CSequenceResultID("Run 1"));
    app_.AddToRecentFileList(CSequenceResultID("Run 2"));
    app_.AddToRecentFileList(CSampleDataID("Sample A"));
    // Opening the menu rebuilds it: one group per type, a separator after each, numbered from 0
    // in the lists' order (both types share a bucket; the type added last comes first).
    file.popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&file));
    EXPECT_EQ(Items(file), (std::vector<std::string>{"&Open...", "-", "&0  Sample A", "-", "&1  Run 2", "&2  Run 1",
                                                     "-", "E&xit"}));
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(file, "CRecentObjectMenu"));
    file.hide();

    // A recording made meanwhile (by this or another program) shows at the next opening.
    app_.AddToRecentFileList(CSequenceResultID("Run 1"));
    recent.Update();
    EXPECT_EQ(Items(file), (std::vector<std::string>{"&Open...", "-", "&0  Sample A", "-", "&1  Run 1", "&2  Run 2",
                                                     "-", "E&xit"}));
}

TEST_F(RecentObjectMenuTest, ChoosingAnEntryOpensItsObject)
{
    Store("Run 1", OBTYPE_SEQUENCE_RESULT);
    app_.AddToRecentFileList(CSequenceResultID("Run 1"));
    app_.AddToRecentFileList(CSequenceResultID("Gone"));

    QMenu file("&File");
    CRecentObjectMenu recent(file, app_);
    recent.AddPlaceholder();
    file.addSeparator();
    file.addAction("E&xit");
    std::vector<UINT> sent;
    QObject::connect(&recent, &CRecentObjectMenu::CommandSent, [&](UINT id) { sent.push_back(id); });

    Choose(file, "&1  Run 1");
    EXPECT_EQ(app_.opened, (std::vector<std::string>{"Run 1"}));
    EXPECT_EQ(sent, (std::vector<UINT>{ID_FILE_MRU_FIRST + 1}));

    // An object no longer stored is reported and leaves the menu.
    prompter_.ExpectMessageBox(
        "Object Gone was not found in the database, and will be removed from the recent files list.",
        MB_OK | MB_ICONINFORMATION, IDOK);
    Choose(file, "&0  Gone");
    EXPECT_EQ(app_.opened.size(), 1u);
    recent.Update();
    EXPECT_EQ(Items(file), (std::vector<std::string>{"&0  Run 1", "-", "E&xit"}));

    // When the last entry goes too, the placeholder stands alone again.
    app_.GetMRUList().Remove(0);
    recent.Update();
    EXPECT_EQ(Items(file), (std::vector<std::string>{"[Recent Object]", "-", "E&xit"}));
    // Other items of the menu are not the application's business.
    file.addAction("&About");
    Choose(file, "&About");
    EXPECT_EQ(sent.size(), 2u);
}

} // namespace

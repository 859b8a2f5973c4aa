#include "system/toolbelt/widgets/NewDatabaseDlg.h"

#include "FakeStorekeeper.h"
#include "WidgetScreenshot.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/NewDatabasePresenter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::testing_support::WhenModal;
using toolbelt_ui_testing::FakeStorekeeper;
using toolbelt_ui_testing::MakeLabManager;

TEST(NewDatabasePresenterTest, StartsInTheDefaultFolderOnItsDrive)
{
    FakeStorekeeper manager = MakeLabManager();
    NewDatabasePresenter presenter(&manager);
    presenter.Initialise();
    EXPECT_EQ(presenter.DatabaseNames(), (std::vector<std::string>{"Genstore", "Plates2024"}));
    EXPECT_EQ(presenter.Drives(), (std::vector<std::string>{"C:", "D:"}));
    EXPECT_EQ(presenter.SelectedDrive(), 0);
    EXPECT_EQ(presenter.CurrentDirectory(), "C:\\Vaz\\Databases\\");
    EXPECT_EQ(presenter.Directories(), (std::vector<std::string>{"Archive", "Runs"}));
    EXPECT_EQ(manager.OpenLists(), 0U);

    FakeStorekeeper bare = MakeLabManager();
    bare.defaultDirectory.reset();
    bare.drives = {4};
    NewDatabasePresenter fallback(&bare);
    fallback.Initialise();
    EXPECT_EQ(fallback.CurrentDirectory(), "C:\\");
    EXPECT_EQ(fallback.SelectedDrive(), -1); // no "C:" among the drives
}

TEST(NewDatabasePresenterTest, WalksFoldersUpAndDownButNotAboveTheDriveRoot)
{
    FakeStorekeeper manager = MakeLabManager();
    NewDatabasePresenter presenter(&manager);
    presenter.Initialise();
    presenter.OpenDirectory(1);
    EXPECT_EQ(presenter.CurrentDirectory(), "C:\\Vaz\\Databases\\Runs\\");
    EXPECT_TRUE(presenter.Directories().empty());
    presenter.UpOneDir();
    presenter.UpOneDir();
    EXPECT_EQ(presenter.CurrentDirectory(), "C:\\Vaz\\");
    EXPECT_EQ(presenter.Directories(), (std::vector<std::string>{"Databases"}));
    presenter.UpOneDir();
    EXPECT_EQ(presenter.CurrentDirectory(), "C:\\");
    presenter.UpOneDir();
    EXPECT_EQ(presenter.CurrentDirectory(), "C:\\");
    presenter.OpenDirectory(7); // no such entry
    EXPECT_EQ(presenter.CurrentDirectory(), "C:\\");
}

TEST(NewDatabasePresenterTest, CreateChecksTheNameAndCreatesTheFile)
{
    struct Case {
        const char* typed;
        bool succeeds;
        const char* message; // null: created
        const char* created; // path|name given to the manager
        const char* createdName;
    } cases[] = {
        {"Run Data 7", true, nullptr, "C:\\Vaz\\Databases\\Run_Data_7.MDB|Run_Data_7", "Run_Data_7"},
        {"old.mdb", true, nullptr, "C:\\Vaz\\Databases\\old.mdb|old.mdb", "old"},
        {"", true, "Enter Database Name", nullptr, ""},
        {"GENSTORE", true, "There is already a database by that name...\nPlease choose another name.", nullptr, ""},
        {"existing", true,
         "The file existing.MDB already exists in this directory...\nPlease choose another name.", nullptr, ""},
        {"Fresh", false, "Database Creation Failed", "C:\\Vaz\\Databases\\Fresh.MDB|Fresh", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FakeStorekeeper manager = MakeLabManager();
        manager.createSucceeds = c.succeeds;
        platform::ScriptedPrompter prompter;
        if (c.message != nullptr) {
            prompter.ExpectMessageBox(c.message, MB_OK, IDOK);
        }
        platform::ScopedPrompter scope(prompter);
        NewDatabasePresenter presenter(&manager);
        presenter.Initialise();
        EXPECT_EQ(presenter.Create(c.typed), c.message == nullptr);
        EXPECT_EQ(presenter.CreatedDatabaseName(), c.createdName);
        EXPECT_EQ(manager.created, c.created != nullptr ? std::vector<std::string>{c.created} : std::vector<std::string>{});
        EXPECT_EQ(manager.OpenLists(), 0U);
        EXPECT_TRUE(prompter.Problems().empty());
    }
}

class NewDatabaseDlgTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    template <typename W>
    static W* Control(QWidget& dialog, const char* id)
    {
        return dialog.findChild<W*>(id);
    }
};

TEST_F(NewDatabaseDlgTest, UserWalksToAFolderAndCreatesADatabase)
{
    FakeStorekeeper manager = MakeLabManager();
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Enter Database Name", MB_OK, IDOK);
    platform::ScopedPrompter scope(prompter);
    CNewDatabaseDlg dialog(&manager);
    QStringList drives;
    QString folderAfterOpen;
    QString folderAfterUp;
    WhenModal<CNewDatabaseDlg> act([&](CNewDatabaseDlg& shown) {
        auto* combo = Control<QComboBox>(shown, "12025");
        for (int i = 0; i < combo->count(); ++i) {
            drives << combo->itemText(i);
        }
        auto* folders = Control<QListWidget>(shown, "12027");
        QListWidgetItem* runs = folders->item(1);
        const QPoint at = folders->visualItemRect(runs).center();
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, at);
        folderAfterOpen = Control<QLabel>(shown, "12031")->text();
        QTest::mouseClick(Control<QPushButton>(shown, "12032"), Qt::LeftButton);
        folderAfterUp = Control<QLabel>(shown, "12031")->text();
        QTest::mouseClick(Control<QPushButton>(shown, "12029"), Qt::LeftButton); // no name yet
        QTest::keyClicks(Control<QLineEdit>(shown, "12028"), "Capillary Runs");
        toolbelt_ui_testing::SaveScreenshot(shown, "NewDatabaseDlg");
        QTest::mouseClick(Control<QPushButton>(shown, "12029"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(drives, (QStringList{"C:", "D:"}));
    EXPECT_EQ(folderAfterOpen, "C:\\Vaz\\Databases\\Runs\\");
    EXPECT_EQ(folderAfterUp, "C:\\Vaz\\Databases\\");
    EXPECT_EQ(dialog.m_strCreatedDatabaseName, "Capillary_Runs");
    EXPECT_EQ(manager.created, (std::vector<std::string>{"C:\\Vaz\\Databases\\Capillary_Runs.MDB|Capillary_Runs"}));
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(NewDatabaseDlgTest, ChoosingAnAvailableDatabaseLocksTheSecondGroup)
{
    FakeStorekeeper manager = MakeLabManager();
    CNewDatabaseDlg dialog(&manager);
    bool anyEnabled = true;
    QString status;
    WhenModal<CNewDatabaseDlg> act([&](CNewDatabaseDlg& shown) {
        auto* list = Control<QListWidget>(shown, "12026");
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(Control<QLineEdit>(shown, "12034")->echoMode(), QLineEdit::Password);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        anyEnabled = list->isEnabled() || Control<QPushButton>(shown, "12030")->isEnabled() ||
                     Control<QPushButton>(shown, "12033")->isEnabled() ||
                     Control<QLineEdit>(shown, "12036")->isEnabled() || Control<QLineEdit>(shown, "12034")->isEnabled();
        status = Control<QLabel>(shown, "12037")->text();
        QTest::mouseClick(Control<QPushButton>(shown, "2"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(anyEnabled);
    EXPECT_EQ(status, "Attempting to connect...");
    EXPECT_TRUE(manager.created.empty());
}

} // namespace

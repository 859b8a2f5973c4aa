// The sample property set editor over a real SQLite main database: the sets as the table keeps
// them, the editor's start (match, offer to save, "PCR"), creating and deleting sets, and grid
// edits stored by OK and read back.
#include "dbase/storecore/widgets/YxPropertySetEditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/widgets/PropertyGridCtrl.h"
#include "dbase/storecore/widgets/PropertySetNameDlg.h"
#include "dbase/tablestore/SamplePropertySet.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
using SaveAnswer = YxPropertySetEditorModel::SaveAnswer;

YxDictionary Dictionary(const Entries& entries)
{
    YxDictionary dictionary;
    for (const auto& [key, value] : entries)
        dictionary.SetEntry(key.c_str(), value.c_str());
    return dictionary;
}

Entries EntriesOf(const YxDictionary& dictionary)
{
    Entries entries;
    std::string value;
    for (UINT index = 0; const char* key = dictionary.GetAt(index, value); ++index)
        entries.emplace_back(key, value);
    return entries;
}

const Entries Pcr = {{"Template Source", "PCR product"}, {"Sample Prep", "Column"}};
const Entries Cloning = {{"Template Source", "No insert"}, {"Template Amount", "1 ug"}};

class YxPropertySetEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        connection_ = storecoretest::OpenDefaultMainDatabaseFile("PropertySets" + storecoretest::TestStem(), id_);
        ASSERT_NE(connection_, nullptr);
    }

    void TearDown() override { CStorekeeper().CloseConnectionsForThisProcess(); }

    // Writes the sets as the only rows of the table.
    void StoreSets(const std::vector<std::pair<std::string, Entries>>& sets)
    {
        YxPropertySetEditorModel model;
        model.Begin(nullptr);
        for (const auto& [name, entries] : sets) {
            ASSERT_TRUE(model.CreateSet(name, ""));
            model.FetchGridEdits(Dictionary(entries));
        }
        ASSERT_TRUE(model.SaveSets(connection_));
    }

    // The sets of the table, read back by a model of their own.
    std::vector<std::pair<std::string, Entries>> StoredSets()
    {
        YxPropertySetEditorModel model;
        EXPECT_TRUE(model.LoadSets(connection_));
        std::vector<std::pair<std::string, Entries>> sets;
        for (const auto& [name, set] : model.Sets()) {
            EXPECT_EQ(set->GetName(), name);
            sets.emplace_back(name, EntriesOf(*set));
        }
        return sets;
    }

    int id_ = 0;
    CDbBaseConnection* connection_ = nullptr;
};

// --- The sets in the table ---

TEST_F(YxPropertySetEditorTest, SetsSurviveTheTableAndRowsWithoutContentAreSkipped)
{
    StoreSets({{"PCR", Pcr}, {"Cloning", Cloning}, {"Empty", {}}});
    {
        CDbLock lock(connection_);
        SamplePropertySet table(*connection_);
        table.ClearRow();
        table.SetPrimaryKey("No blob");
        ASSERT_EQ(table.AddNewRow(), DBERR_SUCCESS);
        table.ClearRow();
        table.SetPrimaryKey("Damaged");
        const unsigned char garbage[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x01};
        ASSERT_EQ(table.SetblobDictionary(garbage, sizeof garbage), DBERR_SUCCESS);
        ASSERT_EQ(table.AddNewRow(), DBERR_SUCCESS);
    }
    const auto sets = StoredSets();
    const std::vector<std::pair<std::string, Entries>> expected = {{"Cloning", Cloning}, {"Empty", {}}, {"PCR", Pcr}};
    EXPECT_EQ(sets, expected);

    // Saving rewrites the table with exactly the sets of the map.
    YxPropertySetEditorModel model;
    ASSERT_TRUE(model.LoadSets(connection_));
    model.Select("Empty");
    ASSERT_TRUE(model.DeleteSelected());
    ASSERT_TRUE(model.SaveSets(connection_));
    EXPECT_EQ(StoredSets(), (std::vector<std::pair<std::string, Entries>>{{"Cloning", Cloning}, {"PCR", Pcr}}));
    EXPECT_FALSE(model.LoadSets(nullptr));
    EXPECT_FALSE(model.SaveSets(nullptr));
}

// --- The editor's start ---

TEST_F(YxPropertySetEditorTest, TheStartSelectsTheMatchingSetOrOffersToSaveTheDictionary)
{
    StoreSets({{"PCR", Pcr}, {"Cloning", Cloning}});
    const YxDictionary cloning = Dictionary(Cloning);
    const YxDictionary fresh = Dictionary({{"Dye", "BigDye"}});
    const std::string overwrite = "Property set 'Cloning' already exists.  Would you like to overwrite it?";
    struct Case {
        const char* what;
        const YxDictionary* start;
        std::vector<SaveAnswer> answers;
        std::vector<int> overwriteAnswers;
        bool opened;
        std::string selected;
        Entries working;
        bool modified;
    };
    const Case cases[] = {
        {"matching set, no question", &cloning, {}, {}, true, "Cloning", Cloning, false},
        {"nothing given selects PCR", nullptr, {}, {}, true, "PCR", {}, false},
        {"saved under a new name", &fresh, {{SaveAnswer::Save, "Mine"}}, {}, true, "Mine", {{"Dye", "BigDye"}}, true},
        {"existing name, No, then Don't Save",
         &fresh,
         {{SaveAnswer::Save, "Cloning"}, {SaveAnswer::DontSave, ""}},
         {IDNO},
         true,
         "PCR",
         {},
         false},
        {"existing name, Yes", &fresh, {{SaveAnswer::Save, "Cloning"}}, {IDYES}, true, "Cloning", {{"Dye", "BigDye"}}, true},
        {"cancel closes", &fresh, {{SaveAnswer::Cancel, ""}}, {}, false, "", {{"Dye", "BigDye"}}, false},
    };
    for (const Case& c : cases) {
        YxPropertySetEditorModel model;
        ASSERT_TRUE(model.LoadSets(connection_));
        model.Begin(c.start);
        platform::ScriptedPrompter prompter;
        for (int answer : c.overwriteAnswers)
            prompter.ExpectMessageBox(overwrite, MB_ICONQUESTION | MB_YESNO, answer);
        platform::ScopedPrompter scope(prompter);
        std::size_t asked = 0;
        const bool opened = model.Open([&] { return asked < c.answers.size() ? c.answers[asked++] : SaveAnswer{}; });
        EXPECT_EQ(opened, c.opened) << c.what;
        EXPECT_EQ(asked, c.answers.size()) << c.what;
        if (opened) {
            EXPECT_EQ(model.Selected(), c.selected) << c.what;
        }
        EXPECT_EQ(EntriesOf(model.Working()), c.working) << c.what;
        EXPECT_EQ(model.IsModified(), c.modified) << c.what;
        EXPECT_TRUE(prompter.Problems().empty()) << c.what;
    }
}

TEST_F(YxPropertySetEditorTest, CreatingCopiesAndDeletingTheLastSetLeavesNothingSelected)
{
    YxPropertySetEditorModel model;
    model.Begin(nullptr);
    ASSERT_TRUE(model.CreateSet("First", ""));
    model.FetchGridEdits(Dictionary(Pcr));
    ASSERT_TRUE(model.CreateSet("Copy", "First"));
    EXPECT_EQ(EntriesOf(*model.Sets().at("Copy")), Pcr);
    EXPECT_EQ(model.Sets().at("Copy")->GetName(), "Copy");
    EXPECT_FALSE(model.CreateSet("First", ""));
    ASSERT_TRUE(model.DeleteSelected());
    EXPECT_EQ(model.Selected(), "First");
    ASSERT_TRUE(model.DeleteSelected());
    EXPECT_EQ(model.Selected(), "");
    EXPECT_FALSE(model.LoadSelected());
    EXPECT_EQ(model.Working().GetCount(), 0u);
    EXPECT_FALSE(model.DeleteSelected());
    EXPECT_TRUE(model.IsModified());
}

// --- The naming dialog ---

TEST(PropertySetNameDlgTest, OkFollowsTheNameAndBlankNamesAreRefused)
{
    platform::testing_support::TestApplication();
    CPropertySetNameDlg dialog(CPropertySetNameDlg::IddCreate);
    dialog.m_names = {"Cloning", "PCR"};
    bool enabledWhenBlank = true;
    bool enabledWithName = false;
    bool stayedOpen = false;
    platform::testing_support::WhenModal<CPropertySetNameDlg> act([&](CPropertySetNameDlg& shown) {
        EXPECT_EQ(shown.CopyFromList()->count(), 3);
        QTest::keyClicks(shown.NameEdit(), " ");
        enabledWhenBlank = shown.OkButton()->isEnabled();
        QTest::keyClicks(shown.NameEdit(), "x ");
        enabledWithName = shown.OkButton()->isEnabled() && shown.OkButton()->isDefault();
        // A name blank at both ends only: enabled, but refused.
        shown.NameEdit()->setText("x");
        shown.NameEdit()->setText("   ");
        shown.OnOK();
        stayedOpen = shown.isVisible();
        shown.NameEdit()->setText(" New set ");
        shown.CopyFromList()->setCurrentIndex(2);
        ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(shown, "PropertySetNameDlg"));
        QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
    });
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Property set name cannot be blank.", MB_ICONINFORMATION | MB_OK, IDOK);
    platform::ScopedPrompter scope(prompter);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(enabledWhenBlank);
    EXPECT_TRUE(enabledWithName);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.m_strName, " New set ");
    EXPECT_EQ(dialog.m_strCopyFrom, "PCR");
    EXPECT_TRUE(prompter.Problems().empty());

    CPropertySetNameDlg save(CPropertySetNameDlg::IddSave);
    platform::testing_support::WhenModal<CPropertySetNameDlg> dontSave([&](CPropertySetNameDlg& shown) {
        EXPECT_TRUE(shown.CopyFromList()->isHidden());
        EXPECT_EQ(shown.OkButton()->text(), "&Save");
        ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(shown, "PropertySetNameDlgSave"));
        QTest::mouseClick(shown.DontSaveButton(), Qt::LeftButton);
    });
    EXPECT_EQ(save.DoModal(), static_cast<int>(CPropertySetNameDlg::IdDontSave));
}

// --- The editor window ---

TEST_F(YxPropertySetEditorTest, GridEditsAreStoredByOkAndReadBack)
{
    StoreSets({{"PCR", Pcr}, {"Cloning", Cloning}});
    const YxDictionary start = Dictionary(Cloning);
    YxPropertySetEditor editor;
    bool enterKeptItOpen = false;
    platform::testing_support::WhenModal<YxPropertySetEditor> act([&](YxPropertySetEditor& shown) {
        CPropertyGridCtrl* grid = shown.Grid();
        ASSERT_EQ(grid->GetRowCount(), 2);
        EXPECT_EQ(grid->GetCellValue(2, 2), "1 ug");
        EXPECT_EQ(shown.SetList()->currentItem()->text(), "Cloning");
        // Change a value through the cell editor.
        grid->SetCurrentCell(2, 2);
        grid->editItem(grid->item(1, 1));
        auto* editor = grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "2 ug");
        EXPECT_EQ(grid->GetCellValue(2, 2), "2 ug");
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits from the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->item(1, 1)->text(), "2 ug");
        // A new row through ADD.
        QTest::mouseClick(shown.Button(YxPropertySetEditor::IdAddRow), Qt::LeftButton);
        ASSERT_EQ(grid->GetRowCount(), 3);
        EXPECT_EQ(grid->GetCurrentCell(), std::make_pair(3, 1));
        grid->SetCellValue(3, 1, "Dye");
        grid->SetCellValue(3, 2, "BigDye");
        QTest::keyClick(&shown, Qt::Key_Return);
        enterKeptItOpen = shown.isVisible();
        ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(shown, "YxPropertySetEditor"));
        QTest::mouseClick(shown.Button(YxPropertySetEditor::IdOk), Qt::LeftButton);
    });
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    ASSERT_EQ(editor.DoModal(&start), IDOK);
    EXPECT_TRUE(enterKeptItOpen);
    EXPECT_TRUE(editor.IsModified());
    const Entries edited = {{"Template Source", "No insert"}, {"Template Amount", "2 ug"}, {"Dye", "BigDye"}};
    EXPECT_EQ(EntriesOf(editor.GetSelectedSet()), edited);
    EXPECT_EQ(StoredSets(), (std::vector<std::pair<std::string, Entries>>{{"Cloning", edited}, {"PCR", Pcr}}));
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(YxPropertySetEditorTest, CancelLeavesTheTableUntouched)
{
    StoreSets({{"PCR", Pcr}});
    YxPropertySetEditor editor;
    platform::testing_support::WhenModal<YxPropertySetEditor> act([&](YxPropertySetEditor& shown) {
        shown.Grid()->SetCellValue(1, 2, "changed");
        shown.OnHeditorChange(YxPropertySetEditor::IdGrid);
        QTest::mouseClick(shown.Button(IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(editor.DoModal(nullptr), IDCANCEL);
    EXPECT_EQ(StoredSets(), (std::vector<std::pair<std::string, Entries>>{{"PCR", Pcr}}));
}

TEST_F(YxPropertySetEditorTest, PendingGridEditsStayWithTheirSetWhenAnotherIsChosen)
{
    StoreSets({{"Cloning", Cloning}, {"PCR", Pcr}});
    YxPropertySetEditor editor;
    std::string shownAfterSwitch;
    platform::testing_support::WhenModal<YxPropertySetEditor> act([&](YxPropertySetEditor& shown) {
        ASSERT_EQ(shown.GetSelectedName(), "PCR");
        CPropertyGridCtrl* grid = shown.Grid();
        grid->OnStartEditing(2, 2);
        ASSERT_TRUE(grid->OnEndEditing(2, 2, "Ethanol"));
        grid->SetCellValue(2, 2, "Ethanol");
        // The arrow key chooses the set above.
        shown.SetList()->setFocus();
        QTest::keyClick(shown.SetList(), Qt::Key_Up);
        shownAfterSwitch = grid->GetCellValue(1, 2);
        QTest::keyClick(shown.SetList(), Qt::Key_Down);
        QTest::mouseClick(shown.Button(YxPropertySetEditor::IdOk), Qt::LeftButton);
    });
    ASSERT_EQ(editor.DoModal(nullptr), IDOK);
    EXPECT_EQ(shownAfterSwitch, "No insert");
    EXPECT_EQ(editor.GetSelectedName(), "PCR");
    const Entries edited = {{"Template Source", "PCR product"}, {"Sample Prep", "Ethanol"}};
    EXPECT_EQ(StoredSets(), (std::vector<std::pair<std::string, Entries>>{{"Cloning", Cloning}, {"PCR", edited}}));
}

TEST_F(YxPropertySetEditorTest, SetsAreCreatedDeletedAndEmptyNamesRefused)
{
    StoreSets({{"PCR", Pcr}});
    YxPropertySetEditor editor;
    bool deleteEnabledAtEnd = true;
    int rowsAtEnd = -1;
    platform::testing_support::WhenModal<YxPropertySetEditor> act([&](YxPropertySetEditor& shown) {
        // "&Create..." with a taken name, then a new one copying PCR.
        int naming = 0;
        platform::testing_support::WhenModal<CPropertySetNameDlg> first([&](CPropertySetNameDlg& dialog) {
            ++naming;
            dialog.NameEdit()->setText("PCR");
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        });
        QTimer second;
        QObject::connect(&second, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<CPropertySetNameDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr || naming != 1)
                return;
            second.stop();
            ++naming;
            dialog->NameEdit()->setText("PCR copy");
            dialog->CopyFromList()->setCurrentIndex(dialog->CopyFromList()->findText("PCR"));
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        });
        second.start(5);
        QTest::mouseClick(shown.Button(YxPropertySetEditor::IdCreate), Qt::LeftButton);
        EXPECT_EQ(naming, 2);
        EXPECT_EQ(shown.GetSelectedName(), "PCR copy");
        EXPECT_EQ(shown.Grid()->GetCellValue(1, 2), "PCR product");
        // An empty property name is refused by OK.
        shown.Grid()->SetCellValue(2, 1, "");
        QTest::mouseClick(shown.Button(YxPropertySetEditor::IdOk), Qt::LeftButton);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(shown.Grid()->GetCurrentCell(), std::make_pair(2, 1));
        shown.Grid()->SetCellValue(2, 1, "Sample Prep");
        // Delete both sets.
        QTest::mouseClick(shown.Button(YxPropertySetEditor::IdDelete), Qt::LeftButton);
        EXPECT_EQ(shown.GetSelectedName(), "PCR");
        QTest::mouseClick(shown.Button(YxPropertySetEditor::IdDelete), Qt::LeftButton);
        deleteEnabledAtEnd = shown.Button(YxPropertySetEditor::IdDelete)->isEnabled();
        rowsAtEnd = shown.Grid()->GetRowCount();
        QTest::mouseClick(shown.Button(YxPropertySetEditor::IdOk), Qt::LeftButton);
    });
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Property set 'PCR' already exists.\nPlease choose another name.",
                              MB_ICONINFORMATION | MB_OKCANCEL, IDOK);
    prompter.ExpectMessageBox("The property name cannot be empty.", MB_OK, IDOK);
    prompter.ExpectMessageBox("Are you sure you want to delete\nproperty set 'PCR copy'?", MB_ICONQUESTION | MB_YESNO,
                              IDYES);
    prompter.ExpectMessageBox("Are you sure you want to delete\nproperty set 'PCR'?", MB_ICONQUESTION | MB_YESNO, IDYES);
    platform::ScopedPrompter scope(prompter);
    ASSERT_EQ(editor.DoModal(nullptr), IDOK);
    EXPECT_FALSE(deleteEnabledAtEnd);
    EXPECT_EQ(rowsAtEnd, 0);
    EXPECT_EQ(editor.GetSelectedName(), "");
    EXPECT_TRUE(StoredSets().empty());
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(YxPropertySetEditorTest, RowButtonsMoveAndDeleteTheSelectedRows)
{
    const Entries three = {{"A", "1"}, {"B", "2"}, {"C", "3"}};
    StoreSets({{"Three", three}});
    YxPropertySetEditor editor;
    std::vector<std::string> names;
    auto Names = [&](CPropertyGridCtrl& grid) {
        std::string joined;
        for (int row = 1; row <= grid.GetRowCount(); ++row)
            joined += grid.GetCellValue(row, 1);
        names.push_back(joined);
    };
    platform::testing_support::WhenModal<YxPropertySetEditor> act([&](YxPropertySetEditor& shown) {
        CPropertyGridCtrl& grid = *shown.Grid();
        auto Press = [&](UINT id) { QTest::mouseClick(shown.Button(id), Qt::LeftButton); };
        QListWidget* sets = shown.SetList();
        QTest::mouseClick(sets->viewport(), Qt::LeftButton, {}, sets->visualItemRect(sets->item(0)).center());
        grid.SelectRow(1);
        Press(YxPropertySetEditor::IdRowUp); // nothing above row 1
        Names(grid);
        Press(YxPropertySetEditor::IdRowDown);
        Names(grid);
        grid.SelectRow(3);
        Press(YxPropertySetEditor::IdRowDown); // nothing below the last row
        Names(grid);
        Press(YxPropertySetEditor::IdRowUp);
        Names(grid);
        grid.SelectRow(1);
        Press(YxPropertySetEditor::IdDeleteRows); // answered No
        Names(grid);
        Press(YxPropertySetEditor::IdDeleteRows);
        Names(grid);
        QTest::mouseClick(shown.Button(YxPropertySetEditor::IdOk), Qt::LeftButton);
    });
    platform::ScriptedPrompter prompter;
    const std::string question =
        "You are about to delete the selected rows from this property set.\n Do you want to continue?";
    prompter.ExpectMessageBox(question, MB_ICONERROR | MB_YESNO, IDNO);
    prompter.ExpectMessageBox(question, MB_ICONERROR | MB_YESNO, IDYES);
    platform::ScopedPrompter scope(prompter);
    ASSERT_EQ(editor.DoModal(nullptr), IDOK);
    EXPECT_EQ(names, (std::vector<std::string>{"ABC", "BAC", "BAC", "BCA", "BCA", "CA"}));
    EXPECT_EQ(StoredSets(), (std::vector<std::pair<std::string, Entries>>{{"Three", {{"C", "3"}, {"A", "1"}}}}));
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(YxPropertySetEditorTest, AnUnknownDictionaryIsOfferedForSavingFirst)
{
    StoreSets({{"PCR", Pcr}});
    const YxDictionary start = Dictionary({{"Dye", "BigDye"}});
    YxPropertySetEditor editor;
    platform::testing_support::WhenModal<CPropertySetNameDlg> name([&](CPropertySetNameDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Save Property Set");
        dialog.NameEdit()->setText("Dyes");
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    platform::testing_support::WhenModal<YxPropertySetEditor> act([&](YxPropertySetEditor& shown) {
        EXPECT_EQ(shown.SetList()->currentItem()->text(), "Dyes");
        QTest::mouseClick(shown.Button(YxPropertySetEditor::IdOk), Qt::LeftButton);
    });
    ASSERT_EQ(editor.DoModal(&start), IDOK);
    EXPECT_EQ(StoredSets(),
              (std::vector<std::pair<std::string, Entries>>{{"Dyes", {{"Dye", "BigDye"}}}, {"PCR", Pcr}}));
}

} // namespace

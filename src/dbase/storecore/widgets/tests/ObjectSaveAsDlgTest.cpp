// The "Save As" dialog of database objects over a real SQLite main database: the name rules of
// stored objects (reserved, default, locked, existing), the databases and projects shown, and the
// dialog driven as a user would.
#include "dbase/storecore/widgets/ObjectSaveAsDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "dbase/rowbase/tests/DirectSql.h"
#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObRelHandler.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/widgets/ObjectSaveAsDlgModel.h"
#include "dbase/storecore/widgets/ProjectNameComboBox.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/objects/TypedIDs.h"
#include "dbase/storecore/widgets/ScanBarcodeDlg.h"
#include "system/toolbelt/widgets/DialogCommandEvent.h"
#include "system/toolbelt/widgets/DlgItem.h"
#include "system/toolbelt/widgets/ListEditSync.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

using Outcome = ObjectSaveAsDlgModel::OkOutcome;

// Handlers live until the process ends, as the registry requires. Methods keep the base's answer
// (ask before a default object is overwritten); size standards say not to ask.
struct QuietHandler : CDbObRelHandler {
    explicit QuietHandler(LONG type) : CDbObRelHandler(type) {}
    void GetTypeInfo(tTypeInfo& info) override { info.askBeforeOverwrite = 0; }
};

void RegisterHandlers()
{
    static CDbObRelHandler methods(OBTYPE_METHOD);
    static QuietHandler sizeStandards(OBTYPE_SIZE_STANDARD);
}

std::string DefaultText(const std::string& name, const std::string& typeName)
{
    return "Object '" + name + "' is a default system object.  If you save changes to it, all new " + typeName +
           " objects\ncreated will have these settings.  Do you want to save anyway?";
}

std::string ReservedText(const std::string& name)
{
    return "Object name '" + name + "' is reserved by the Vedirazo system.\nPlease choose a different name.";
}

std::string LockedText(const std::string& name)
{
    return "Object '" + name +
           "' has been locked to prevent accidental modification.\nWould you like to remove the lock and overwrite it "
           "anyway?";
}

std::string ReplaceText(const std::string& name, const std::string& project)
{
    return "Object '" + name + "' already exists in project '" + project + "'.\nDo you want to replace it?";
}

class ObjectSaveAsDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        RegisterHandlers();
        const std::string stem = "SaveAs" + storecoretest::TestStem();
        connection_ = storecoretest::OpenDefaultMainDatabaseFile(stem, id_);
        ASSERT_NE(connection_, nullptr);
        databaseFile_ = stem + ".db";
        defaultProject_ = CDbBaseObjectMgr().GetDefaultProject();
    }

    void TearDown() override { CStorekeeper().CloseConnectionsForThisProcess(); }

    // A stored object of the type with those attribute flags, last edited in the project
    // (default: the database's default project).
    void Store(const char* name, LONG type, int flags, const char* project = nullptr)
    {
        CDbObjectMgr catalogue(connection_);
        ASSERT_GT(catalogue.CreateHeader(name, type, nullptr, nullptr, nullptr), 0);
        CObSeqID id(name, -1, type, 0);
        id.SetDatabaseID(id_);
        ASSERT_EQ(CDbBaseObjectMgr().SetProjectName(id, project != nullptr ? project : defaultProject_.c_str(), 1), 1);
        CDbLock lock(connection_);
        ASSERT_TRUE(dbtest::RunSql(*connection_, "UPDATE tblObHeader SET ObAttrFlags = " + std::to_string(flags) +
                                                     " WHERE strObName = '" + name + "'"));
    }

    ObjectSaveAsDlgModel Model(const CObSeqID& id, const char* project = nullptr)
    {
        ObjectSaveAsDlgModel model;
        CProjectID chosen(project != nullptr ? project : defaultProject_.c_str());
        model.Prepare(id, &chosen);
        model.InitDatabases();
        return model;
    }

    std::string TypeName(LONG type)
    {
        std::string name = CDbBaseObjectMgr().GetObjTypeName(type, OTN_LONG_SINGULAR);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }

    int id_ = 0;
    CDbBaseConnection* connection_ = nullptr;
    std::string databaseFile_;
    std::string defaultProject_;
};

// --- The name rules (no window) ---

TEST_F(ObjectSaveAsDlgTest, NameRulesFollowTheStoredObjectsAttributes)
{
    Store("Reserved2", OBTYPE_METHOD, 2);
    Store("Hidden4", OBTYPE_METHOD, 4);
    Store("Default1", OBTYPE_METHOD, 1);
    Store("Locked8", OBTYPE_METHOD, 8);
    Store("DefaultAndLocked", OBTYPE_METHOD, 1 | 8);
    Store("Plain", OBTYPE_METHOD, 0);
    const std::string methods = TypeName(OBTYPE_METHOD);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> prompts; // text, answer
        Outcome outcome;
    };
    const Case cases[] = {
        {"Fresh", {}, Outcome::Accept},
        {"Reserved2", {{ReservedText("Reserved2"), IDOK}}, Outcome::Stay},
        {"Hidden4", {{ReservedText("Hidden4"), IDOK}}, Outcome::Stay},
        {"Default1", {{DefaultText("Default1", methods), IDNO}}, Outcome::Stay},
        // Yes to the default question needs no replace question.
        {"Default1", {{DefaultText("Default1", methods), IDYES}}, Outcome::Accept},
        {"Locked8", {{LockedText("Locked8"), IDNO}}, Outcome::Stay},
        {"Locked8", {{LockedText("Locked8"), IDYES}}, Outcome::Accept},
        // Default and locked: the default question alone.
        {"DefaultAndLocked", {{DefaultText("DefaultAndLocked", methods), IDYES}}, Outcome::Accept},
        {"Plain", {{ReplaceText("Plain", defaultProject_), IDNO}}, Outcome::Stay},
        {"Plain", {{ReplaceText("Plain", defaultProject_), IDYES}}, Outcome::Accept},
        // The name is trimmed before it is looked up.
        {"  Plain \t", {{ReplaceText("Plain", defaultProject_), IDYES}}, Outcome::Accept},
    };
    for (const Case& c : cases) {
        CMethodID original("Original");
        ObjectSaveAsDlgModel model = Model(original);
        platform::ScriptedPrompter prompter;
        for (const auto& [text, answer] : c.prompts)
            prompter.ExpectMessageBox(text, answer);
        platform::ScopedPrompter scope(prompter);
        EXPECT_EQ(model.OnOK(c.name), c.outcome) << c.name;
        EXPECT_TRUE(prompter.Problems().empty()) << c.name << ": " << prompter.Problems().front();
        if (c.outcome == Outcome::Accept) {
            EXPECT_EQ(model.GetSelectedID().GetObName(), ListEditText(c.name, true, -1)) << c.name;
        }
        // The caller's identifier never changes.
        EXPECT_EQ(original.GetObName(), "Original");
    }
}

TEST_F(ObjectSaveAsDlgTest, QuestionsCarryTheirIconsAndDefaultButtons)
{
    Store("Default1", OBTYPE_METHOD, 1);
    Store("Locked8", OBTYPE_METHOD, 8);
    Store("Reserved2", OBTYPE_METHOD, 2);
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(DefaultText("Default1", TypeName(OBTYPE_METHOD)), MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2,
                              IDNO);
    prompter.ExpectMessageBox(LockedText("Locked8"), MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2, IDNO);
    prompter.ExpectMessageBox(ReservedText("Reserved2"), MB_ICONINFORMATION | MB_OK, IDOK);
    platform::ScopedPrompter scope(prompter);
    ObjectSaveAsDlgModel model = Model(CMethodID("x"));
    EXPECT_EQ(model.doAttributeProtection("Default1"), ObjectSaveAsDlgModel::NameRefused);
    EXPECT_EQ(model.doAttributeProtection("Locked8"), ObjectSaveAsDlgModel::NameRefused);
    EXPECT_EQ(model.doAttributeProtection("Reserved2"), ObjectSaveAsDlgModel::NameRefused);
    EXPECT_EQ(model.GetSelectedID().GetObName(), "x");
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(ObjectSaveAsDlgTest, ADefaultObjectOfATypeThatDoesNotAskIsTakenWithoutQuestion)
{
    Store("Default standard", OBTYPE_SIZE_STANDARD, 1);
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    ObjectSaveAsDlgModel model = Model(CObSeqID("x", -1, OBTYPE_SIZE_STANDARD, 0));
    EXPECT_EQ(model.doAttributeProtection("Default standard"), ObjectSaveAsDlgModel::NameConfirmed);
    EXPECT_EQ(model.OnOK("Default standard"), Outcome::Accept);
    EXPECT_TRUE(prompter.Shown().empty());
}

TEST_F(ObjectSaveAsDlgTest, TheReplaceQuestionNamesTheExistingObjectsOwnProject)
{
    ASSERT_FALSE(CDbBaseObjectMgr().CreateNewProject("Elsewhere").empty());
    ASSERT_FALSE(CDbBaseObjectMgr().CreateNewProject("Here").empty());
    Store("Shared", OBTYPE_METHOD, 0, "Elsewhere");
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(ReplaceText("Shared", "Elsewhere"), MB_ICONQUESTION | MB_YESNO, IDYES);
    platform::ScopedPrompter scope(prompter);
    ObjectSaveAsDlgModel model = Model(CMethodID("x"), "Here");
    EXPECT_EQ(model.OnOK("Shared"), Outcome::Accept);
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(ObjectSaveAsDlgTest, LongNamesAreCutAfterTheUserAgrees)
{
    const std::string longName = "  " + std::string(130, 'n') + " ";
    const std::string question =
        "The name length exceeds 127 characters and will be truncated.\nDo you still want to proceed with the "
        "tuncated name ?";
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(question, MB_ICONINFORMATION | MB_YESNO, IDNO);
    prompter.ExpectMessageBox(question, MB_ICONINFORMATION | MB_YESNO, IDYES);
    platform::ScopedPrompter scope(prompter);
    ObjectSaveAsDlgModel model = Model(CMethodID("x"));
    EXPECT_EQ(model.OnOK(longName), Outcome::Stay);
    EXPECT_EQ(model.OnOK(longName), Outcome::Accept);
    EXPECT_EQ(model.GetSelectedID().GetObName(), std::string(127, 'n'));
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(ObjectSaveAsDlgTest, BlankNamesAndMissingProjects)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Please select a destination project name.", MB_ICONINFORMATION | MB_OKCANCEL, IDOK);
    prompter.ExpectMessageBox("Please select a destination project name.", MB_ICONINFORMATION | MB_OKCANCEL, IDCANCEL);
    platform::ScopedPrompter scope(prompter);
    ObjectSaveAsDlgModel model = Model(CMethodID("x"));
    EXPECT_EQ(model.OnOK(" \t "), Outcome::Ignore);
    model.Project().SetObName("");
    EXPECT_EQ(model.OnOK("Name"), Outcome::Stay);
    EXPECT_EQ(model.OnOK("Name"), Outcome::Cancel);
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(ObjectSaveAsDlgTest, DatabasesFollowTheObjectTypeWithOnlyTheMainDatabase)
{
    ObjectSaveAsDlgModel data = Model(CObSeqID("s", -1, 10001, 0));
    EXPECT_FALSE(data.AreMultipleDatabasesConfigured());
    EXPECT_EQ(data.GetSysDatabase(), id_);
    EXPECT_EQ(data.GetDataDatabase(), id_);
    EXPECT_EQ(data.GetDatabaseRadio(), 0);
    EXPECT_EQ(data.GetSelectedID().GetDatabaseID(), id_);
    EXPECT_EQ(data.DatabaseDisplayName(), databaseFile_);
    EXPECT_TRUE(ObjectSaveAsDlgModel::IsDataSideType(14010));
    EXPECT_FALSE(ObjectSaveAsDlgModel::IsDataSideType(OBTYPE_METHOD));
    // Without a second database type any id becomes the main default.
    data.SetSysDatabase(1);
    data.SetDataDatabase(77002);
    EXPECT_EQ(data.GetSysDatabase(), id_);
    EXPECT_EQ(data.GetDataDatabase(), id_);
    EXPECT_FALSE(data.ChooseMain());
}

// --- The dialog ---

TEST_F(ObjectSaveAsDlgTest, TheUserSavesUnderANewNameInTheChosenProject)
{
    ASSERT_FALSE(CDbBaseObjectMgr().CreateNewProject("Assays").empty());
    Store("Alpha", OBTYPE_METHOD, 0);
    Store("Beta", OBTYPE_METHOD, 0, "Assays");
    Store("Gamma", OBTYPE_METHOD, 0, "Assays");
    Store("Other type", OBTYPE_SIZE_STANDARD, 0, "Assays");

    CObjectSaveAsDlg dialog;
    std::vector<std::string> listed;
    bool okEnabledWhenEmpty = true;
    bool radiosHidden = false;
    std::string label;
    std::string database;
    platform::testing_support::WhenModal<CObjectSaveAsDlg> act([&](CObjectSaveAsDlg& shown) {
        radiosHidden = GetDlgItem(&shown, CObjectSaveAsDlg::IdMdb)->isHidden() &&
                       GetDlgItem(&shown, CObjectSaveAsDlg::IdGenstore)->isHidden() &&
                       GetDlgItem(&shown, CObjectSaveAsDlg::IdDatabaseGroup)->isHidden();
        label = shown.DatabaseLabel()->text().toStdString();
        database = shown.DatabaseName()->text().toStdString();
        // Choosing the other project lists its objects of the type.
        CProjectNameComboBox* combo = shown.ProjectCombo();
        const int assays = combo->findText("Assays");
        ASSERT_GE(assays, 0);
        combo->setCurrentIndex(assays);
        emit combo->activated(assays);
        for (int row = 0; row < shown.ObjectList()->count(); ++row)
            listed.push_back(shown.ObjectList()->item(row)->text().toStdString());
        shown.NameEdit()->clear();
        okEnabledWhenEmpty = shown.OkButton()->isEnabled();
        QTest::keyClicks(shown.NameEdit(), "Delta");
        ASSERT_TRUE(toolbelt_ui_testing::SaveScreenshot(shown, "ObjectSaveAsDlg"));
        QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
    });
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(prompter);
    CMethodID original("Alpha");
    CProjectID project(defaultProject_.c_str());
    ASSERT_EQ(dialog.DoModal(original, &project), IDOK);
    ASSERT_TRUE(act.Ran());
    EXPECT_TRUE(radiosHidden);
    EXPECT_EQ(label, "Database:");
    EXPECT_EQ(database, databaseFile_);
    EXPECT_EQ(listed, (std::vector<std::string>{"Beta", "Gamma"}));
    EXPECT_FALSE(okEnabledWhenEmpty);
    EXPECT_EQ(dialog.GetSelectedID().GetObName(), "Delta");
    EXPECT_EQ(dialog.GetSelectedID().GetObType(), OBTYPE_METHOD);
    EXPECT_EQ(dialog.GetSelectedID().GetDatabaseID(), id_);
    EXPECT_EQ(dialog.GetSelectedProjectName(), "Assays");
    EXPECT_EQ(original.GetObName(), "Alpha");
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(ObjectSaveAsDlgTest, ARefusedNameKeepsTheDialogOpenUntilAnotherIsChosen)
{
    Store("Reserved", OBTYPE_METHOD, 4);
    Store("Existing", OBTYPE_METHOD, 0);
    CObjectSaveAsDlg dialog(nullptr, "Save Method As");
    bool stayedOpen = false;
    std::vector<std::string> listed;
    platform::testing_support::WhenModal<CObjectSaveAsDlg> act([&](CObjectSaveAsDlg& shown) {
        for (int row = 0; row < shown.ObjectList()->count(); ++row)
            listed.push_back(shown.ObjectList()->item(row)->text().toStdString());
        // Choosing a listed name puts it into the field.
        QListWidget* list = shown.ObjectList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        const std::string chosen = shown.NameEdit()->text().toStdString();
        QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
        stayedOpen = shown.isVisible() && chosen == "Existing";
        shown.NameEdit()->setText("Reserved");
        QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
        stayedOpen = stayedOpen && shown.isVisible();
        shown.NameEdit()->setText("Existing");
        QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
    });
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox(ReplaceText("Existing", defaultProject_), IDNO);
    prompter.ExpectMessageBox(ReservedText("Reserved"), IDOK);
    prompter.ExpectMessageBox(ReplaceText("Existing", defaultProject_), IDYES);
    platform::ScopedPrompter scope(prompter);
    ASSERT_EQ(dialog.DoModal(CMethodID("New"), nullptr), IDOK);
    EXPECT_TRUE(stayedOpen);
    // Hidden (reserved) objects are not offered.
    EXPECT_EQ(listed, std::vector<std::string>{"Existing"});
    EXPECT_EQ(dialog.GetSelectedID().GetObName(), "Existing");
    EXPECT_EQ(dialog.GetSelectedProjectName(), defaultProject_);
    EXPECT_EQ(dialog.windowTitle(), "Save Method As");
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(ObjectSaveAsDlgTest, CancelInTheProjectQuestionClosesTheDialog)
{
    CObjectSaveAsDlg dialog;
    platform::testing_support::WhenModal<CObjectSaveAsDlg> act([&](CObjectSaveAsDlg& shown) {
        shown.ProjectCombo()->setCurrentIndex(-1);
        QTest::mouseClick(shown.OkButton(), Qt::LeftButton);
    });
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Please select a destination project name.", IDCANCEL);
    platform::ScopedPrompter scope(prompter);
    EXPECT_EQ(dialog.DoModal(CMethodID("New"), nullptr), IDCANCEL);
    EXPECT_TRUE(prompter.Problems().empty());
}

// A window that records the close notifications of the dialogs it owns.
class OwnerWindow : public QWidget {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == DialogCommandEvent::Type()) {
            const auto* command = static_cast<DialogCommandEvent*>(event);
            notified.push_back({command->Id(), command->Code()});
            return true;
        }
        return QWidget::event(event);
    }
    std::vector<std::pair<UINT, UINT>> notified;
};

TEST_F(ObjectSaveAsDlgTest, AModelessDialogDisablesItsOwnerAndReportsItsClose)
{
    // The dialog is a window of the notify window; the owner is another window of the program.
    OwnerWindow notify;
    QWidget owner;
    notify.show();
    owner.show();
    CObjectSaveAsDlg dialog;
    dialog.SetTitle("Save Plate As");
    CProjectID project(defaultProject_.c_str());
    const CObSeqID plate("Plate 1", -1, OBTYPE_SAMPLE_TABLE, 0);
    ASSERT_TRUE(dialog.Create(&notify, &owner, 77, plate, &project));
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_EQ(dialog.windowTitle(), "Save Plate As");
    EXPECT_EQ(dialog.NameEdit()->text(), "Plate 1");
    dialog.NameEdit()->setText("Plate 2");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(&notify);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(notify.notified.size(), 1u);
    EXPECT_EQ(notify.notified.front(), std::make_pair(77u, VazCloseNotifyBase + IDOK));
    EXPECT_EQ(dialog.GetSelectedID().GetObName(), "Plate 2");
    EXPECT_EQ(dialog.GetSelectedID().GetObType(), OBTYPE_SAMPLE_TABLE);
    EXPECT_EQ(dialog.GetSelectedProjectName(), defaultProject_);
    EXPECT_EQ(plate.GetObName(), "Plate 1");
}

TEST_F(ObjectSaveAsDlgTest, AScannedBarcodeBecomesTheNameAndIsSaved)
{
    CObjectSaveAsDlg dialog;
    bool scanHidden = false;
    platform::testing_support::WhenModal<CObjectSaveAsDlg> act([&](CObjectSaveAsDlg& shown) {
        QWidget* scan = GetDlgItem(&shown, CObjectSaveAsDlg::IdScanBarcode);
        scanHidden = scan->isHidden() && !scan->isEnabled();
        platform::testing_support::WhenModal<CScanBarcodeDlg> entry([&](CScanBarcodeDlg& barcode) {
            barcode.GetEdit()->setText("BC-0042");
            barcode.CloseDlg(IDOK);
        });
        shown.OnSaveAsScanBarcode();
    });
    ASSERT_EQ(dialog.DoModal(CMethodID("x"), nullptr), IDOK);
    EXPECT_TRUE(scanHidden);
    EXPECT_EQ(dialog.GetSelectedID().GetObName(), "BC-0042");
}

TEST_F(ObjectSaveAsDlgTest, ManyProjectsWidenTheDropDownByAScrollBar)
{
    CObjectSaveAsDlg few;
    CObjectSaveAsDlg many;
    CObSeqIDList projects;
    CDbBaseObjectMgr().GetProjectNameList(projects);
    for (int project = static_cast<int>(projects.GetCount()) + 1; project <= 6; ++project)
        ASSERT_FALSE(CDbBaseObjectMgr().CreateNewProject(("P" + std::to_string(project)).c_str()).empty());
    int fewWidth = 0;
    int fewCount = 0;
    {
        platform::testing_support::WhenModal<CObjectSaveAsDlg> act([&](CObjectSaveAsDlg& shown) {
            fewWidth = shown.DropListWidth(1 << 20, 0);
            fewCount = shown.ProjectCount();
            shown.OnCancel();
        });
        few.DoModal(CMethodID("x"), nullptr);
    }
    ASSERT_FALSE(CDbBaseObjectMgr().CreateNewProject("P7").empty());
    platform::testing_support::WhenModal<CObjectSaveAsDlg> act([&](CObjectSaveAsDlg& shown) {
        EXPECT_EQ(shown.ProjectCount(), fewCount + 1);
        const int scrollBar = shown.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        EXPECT_EQ(shown.DropListWidth(1 << 20, 0), fewWidth + scrollBar);
        // A drop-down beyond the screen's right edge is narrowed by what lies beyond.
        EXPECT_EQ(shown.DropListWidth(100, 90), 10);
        shown.OnCancel();
    });
    many.DoModal(CMethodID("x"), nullptr);
    EXPECT_EQ(fewCount, 6);
}

} // namespace

#include "system/toolbelt/widgets/ExportDlg.h"

#include "FileDialogTestSupport.h"
#include "WidgetScreenshot.h"
#include "platform/base/ProfileFile.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::testing_support::WhenModal;
using toolbelt_ui_testing::ScopedProfile;
using toolbelt_ui_testing::ScratchFolder;

CObSeqID Object(const char* name, LONG objectType, LONG token = 1)
{
    return CObSeqID(name, token, objectType, 0);
}

CObSeqIDList ListOf(std::initializer_list<CObSeqID> ids)
{
    CObSeqIDList list;
    for (const CObSeqID& id : ids) {
        list.AddTail(id.CloneID().release());
    }
    return list;
}

std::vector<std::string> Descriptions(const ExportDlgModel& model)
{
    std::vector<std::string> offered;
    for (std::size_t i = 0; i < model.FileTypes().size(); ++i) {
        if ((model.ShownTypes() & (1u << i)) != 0) {
            offered.push_back(model.FileTypes()[i].szDescription);
        }
    }
    return offered;
}

std::vector<std::string> Names(const std::vector<ExportDlgModel::ListItem>& items)
{
    std::vector<std::string> names;
    for (const auto& item : items) {
        names.push_back(item.name);
    }
    return names;
}

int Ini(const char* key, int fallback)
{
    return static_cast<int>(
        platform::ProfileFile(ApplicationProfile::Path()).ReadInt("ZovaVuvuvudeZov", key, fallback));
}

class ExportDlgModelTest : public testing::Test {
protected:
    ScopedProfile profile{"ExportDlgModelTest.ini"};
};

TEST_F(ExportDlgModelTest, OffersTheTypesThatCanExportTheObjects)
{
    ExportDlgModel result(Object("run_17", 10002), TRUE);
    EXPECT_EQ(result.FileTypes().size(), 9U);
    const std::string filter = result.BuildFilter();
    EXPECT_EQ(Descriptions(result), (std::vector<std::string>{"SCF (Ver 3.00)", "SCF (Ver 2.10)", "Vaz",
                                                              "Text (Tab Delimited)", "SEQ (Sequence Text only)",
                                                              "FASTA (FASTA and QUAL)", "ESD", "ABI"}));
    EXPECT_EQ(filter.substr(0, 40), "SCF (Ver 3.00) (*.scf)|*.scf|SCF (Ver 2.");

    ExportDlgModel mixed(ListOf({Object("sample_A01", 10001), Object("Plate 7", 14000)}), TRUE);
    mixed.BuildFilter();
    EXPECT_EQ(Descriptions(mixed), (std::vector<std::string>{"SCF (Ver 3.00)", "SCF (Ver 2.10)", "Vaz",
                                                             "Text (Tab Delimited)", "ESD", "ABI"}));
    EXPECT_EQ(Names(mixed.ListFor(4)), (std::vector<std::string>{"sample_A01", "Plate 7"})); // text
    EXPECT_EQ(Names(mixed.ListFor(5)), (std::vector<std::string>{"sample_A01"}));            // ESD

    ExportDlgModel tableResults(ListOf({Object("R1", 14010), Object("R2", 14010)}), TRUE);
    tableResults.BuildFilter();
    EXPECT_EQ(Descriptions(tableResults), std::vector<std::string>{"Vaz"});

    ExportDlgModel empty(CObSeqIDList(), TRUE);
    EXPECT_EQ(empty.BuildFilter(), "");
    EXPECT_EQ(empty.ShownTypes(), 0U);

    ExportDlgModel fragments(Object("frag", 10008), TRUE);
    fragments.BuildFilter();
    EXPECT_EQ(Descriptions(fragments).back(), "CRV");

    ExportDlgModel unnamed(Object("", 10002), TRUE);
    unnamed.BuildFilter();
    EXPECT_TRUE(unnamed.ListFor(1).empty()); // one id without a name shows nothing
}

TEST_F(ExportDlgModelTest, ImportOffersTheScfObjectFileAndEsdTypes)
{
    ExportDlgModel import(Object("", 0), FALSE);
    EXPECT_EQ(import.FileTypes().size(), 7U);
    import.BuildFilter();
    EXPECT_EQ(Descriptions(import), (std::vector<std::string>{"SCF Files", "Vaz", "ESD"}));
    import.AcceptImport({"/data/run1.scf"}, 1);
    EXPECT_EQ(import.GetPathName(), "/data");
    EXPECT_EQ(import.m_lstFileNames, std::vector<std::string>{"run1.scf"});
    EXPECT_EQ(import.GetExportType(), EEXPORT_SCF300);
    import.AcceptImport({"/data/plate/a.esd", "/data/plate/b.esd"}, 3);
    EXPECT_EQ(import.GetPathName(), "/data/plate");
    EXPECT_EQ(import.m_lstFileNames, (std::vector<std::string>{"a.esd", "b.esd"}));
    EXPECT_EQ(import.GetExportType(), EEXPORT_ESD);
    EXPECT_EQ(Ini("LastExportFilterSelected", -1), 5); // the table entry of ESD
}

TEST_F(ExportDlgModelTest, StartsWithTheTypeChosenLastOrTheNextOfferedOne)
{
    struct Case {
        int stored;
        int expectedIndex;
    } cases[] = {{4, 5}, {6, 5}, {-3, 1}, {42, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        (void)platform::ProfileFile(ApplicationProfile::Path())
            .WriteString("ZovaVuvuvudeZov", "LastExportFilterSelected", std::to_string(c.stored));
        ExportDlgModel mixed(ListOf({Object("sample_A01", 10001), Object("Plate 7", 14000)}), TRUE);
        mixed.BuildFilter();
        EXPECT_EQ(mixed.PreselectedFilterIndex(), c.expectedIndex);
    }
    ExportDlgModel mixed(ListOf({Object("sample_A01", 10001)}), TRUE);
    mixed.BuildFilter();
    EXPECT_EQ(mixed.EntryOfFilterIndex(5), 6);
    EXPECT_EQ(mixed.EntryOfFilterIndex(9), 0);
    EXPECT_EQ(mixed.ExtensionOf(3), "yx*");
}

TEST_F(ExportDlgModelTest, RawDataIsOfferedForTraceAndTextTypesOnly)
{
    ExportDlgModel result(Object("run_17", 10008), TRUE);
    result.BuildFilter(); // SCF3, SCF2, Vaz, Text, ESD, ABI, CRV
    const std::vector<bool> expected = {true, true, false, true, true, true, false};
    for (int index = 1; index <= 7; ++index) {
        EXPECT_EQ(result.RawDataCheckboxShown(index), expected[static_cast<std::size_t>(index - 1)]) << index;
    }
    result.DisplayRawDataCheckbox(FALSE);
    EXPECT_FALSE(result.RawDataCheckboxShown(1));
}

TEST_F(ExportDlgModelTest, AcceptCopiesTheSelectedObjectsAndAsksAboutDuplicateNames)
{
    ExportDlgModel model(ListOf({Object("A01", 10002, 1), Object("a01", 10002, 2), Object("B02", 10002, 3)}), TRUE);
    model.BuildFilter();
    const auto items = model.ListFor(4);
    EXPECT_FALSE(model.AcceptExport({}, "/out", TRUE, 4)); // nothing selected

    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("There are duplicate names selected. Continue?", MB_YESNO, IDNO)
        .ExpectMessageBox("There are duplicate names selected. Continue?", MB_YESNO, IDYES);
    platform::ScopedPrompter scope(prompter);
    EXPECT_FALSE(model.AcceptExport({items[0].id, items[1].id}, "/out", TRUE, 4));
    EXPECT_EQ(model.GetObSeqIDList()->GetCount(), 3); // unchanged: the list may still be shown
    EXPECT_EQ(Names(model.ListFor(4)).size(), 3U);

    EXPECT_TRUE(model.AcceptExport({items[0].id, items[1].id, items[2].id}, "/out", TRUE, 4));
    CObSeqIDList* chosen = model.GetObSeqIDList();
    ASSERT_EQ(chosen->GetCount(), 3);
    EXPECT_EQ(chosen->GetHead()->GetObName(), "A01");
    EXPECT_EQ(chosen->GetTail()->GetObToken(), 3);
    EXPECT_EQ(model.GetPathName(), "/out");
    EXPECT_EQ(model.GetExportType(), EEXPORT_TEXT);
    EXPECT_TRUE(model.GetSampleDataCheckBox());
    EXPECT_EQ(Ini("LastExportFilterSelected", -1), 3);
    EXPECT_EQ(Ini("LastExportSampleDataIncluded", -1), 1);
    EXPECT_TRUE(prompter.Problems().empty());
}

class ExportDlgTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    ScopedProfile profile{"ExportDlgTest.ini"};
    ScratchFolder folder{"export-dialog"};
};

TEST_F(ExportDlgTest, UserChoosesATypeAndTheObjectsToExport)
{
    (void)platform::ProfileFile(ApplicationProfile::Path()).WriteString("ZovaVuvuvudeZov", "LastExportFilterSelected", "3");
    CVazExportDlg dialog(ListOf({Object("sample_A01", 10001, 1), Object("Plate 7", 14000, 2), Object("run_B02", 10002, 3)}),
                         nullptr, TRUE);
    QStringList textRows;
    QStringList esdRows;
    bool rawShownForText = false;
    WhenModal<CVazExportDlg> act([&](CVazExportDlg& shown) {
        toolbelt_ui_testing::WaitForListing(shown);
        EXPECT_FALSE(shown.NameEdit()->isVisible());
        EXPECT_EQ(shown.NameText(), ExportPlaceholderName);
        for (int i = 0; i < shown.ObjectList()->count(); ++i) {
            textRows << shown.ObjectList()->item(i)->text();
        }
        rawShownForText = shown.RawDataCheck()->isVisible();
        toolbelt_ui_testing::SaveScreenshot(shown, "ExportDlg");
        // To ESD, past SEQ and FASTA (which the sequence result brings): the list follows the type.
        auto* types = shown.findChild<QComboBox*>("fileTypeCombo");
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(types, Qt::Key_Down);
        }
        EXPECT_EQ(types->currentText(), "ESD (*.esd)");
        for (int i = 0; i < shown.ObjectList()->count(); ++i) {
            esdRows << shown.ObjectList()->item(i)->text();
        }
        // Only the second row (the sequence result).
        shown.ObjectList()->clearSelection();
        QListWidget* list = shown.ObjectList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QTest::mouseClick(shown.RawDataCheck(), Qt::LeftButton, {}, QPoint(6, shown.RawDataCheck()->height() / 2));
        toolbelt_ui_testing::AcceptAndExpectClosed(shown);
    });
    dialog.setDirectory(QString::fromStdString(folder.Path()));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(textRows, (QStringList{"sample_A01", "Plate 7", "run_B02"}));
    EXPECT_TRUE(rawShownForText);
    EXPECT_EQ(esdRows, (QStringList{"sample_A01", "run_B02"}));
    EXPECT_EQ(dialog.GetExportType(), EEXPORT_ESD);
    EXPECT_EQ(dialog.GetPathName(), folder.Path());
    ASSERT_EQ(dialog.GetObSeqIDList()->GetCount(), 1);
    EXPECT_EQ(dialog.GetObSeqIDList()->GetHead()->GetObName(), "run_B02");
    EXPECT_TRUE(dialog.GetSampleDataCheckBox());

    // One run per instance: the second offers no file type at all.
    WhenModal<CVazExportDlg> again([&](CVazExportDlg& shown) { shown.reject(); });
    dialog.DoModal();
    EXPECT_EQ(dialog.Model().ShownTypes(), 0U);
}

TEST_F(ExportDlgTest, NothingSelectedKeepsTheExportOpen)
{
    CVazExportDlg dialog(Object("run_17", 10002), nullptr, TRUE);
    bool stayedOpen = false;
    WhenModal<CVazExportDlg> act([&](CVazExportDlg& shown) {
        shown.ObjectList()->clearSelection();
        QTest::mouseClick(shown.AcceptButton(), Qt::LeftButton);
        stayedOpen = shown.isVisible();
        shown.reject();
    });
    dialog.setDirectory(QString::fromStdString(folder.Path()));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
}

TEST_F(ExportDlgTest, ImportHandsBackTheFolderTheNamesAndTheType)
{
    folder.AddFile("run1.scf");
    folder.AddFile("run2.scf");
    CVazExportDlg dialog(Object("", 0), nullptr, FALSE);
    WhenModal<CVazExportDlg> act([&](CVazExportDlg& shown) {
        toolbelt_ui_testing::WaitForListing(shown);
        EXPECT_EQ(shown.ObjectList(), nullptr);
        // The default last type is the object file; the user goes up to the SCF files.
        auto* types = shown.findChild<QComboBox*>("fileTypeCombo");
        EXPECT_EQ(types->currentText(), "Vaz (*.yx*)");
        QTest::keyClick(types, Qt::Key_Up);
        toolbelt_ui_testing::ClickFile(shown, folder.Path() + "/run1.scf", {});
        toolbelt_ui_testing::ClickFile(shown, folder.Path() + "/run2.scf", Qt::ControlModifier);
        toolbelt_ui_testing::SaveScreenshot(shown, "ImportDlg");
        toolbelt_ui_testing::AcceptAndExpectClosed(shown);
    });
    dialog.setDirectory(QString::fromStdString(folder.Path()));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.windowTitle(), "Import");
    EXPECT_EQ(dialog.GetPathName(), folder.Path());
    EXPECT_EQ(dialog.GetFileNames(), (std::vector<std::string>{"run1.scf", "run2.scf"}));
    EXPECT_EQ(dialog.GetExportType(), EEXPORT_SCF300);
}

} // namespace

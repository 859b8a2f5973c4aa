#include "system/toolbelt/widgets/ExportObjectDialog.h"

#include "FileDialogTestSupport.h"
#include "WidgetScreenshot.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::testing_support::WhenModal;
using toolbelt_ui_testing::ScopedProfile;
using toolbelt_ui_testing::ScratchFolder;

class ExportObjectDialogTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    static void ChooseType(CExportObjectDialog& dialog, const QString& text)
    {
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        const int target = types->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        while (types->currentIndex() != target) {
            QTest::keyClick(types, types->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        }
    }

    static void TypeName(CExportObjectDialog& dialog, const char* name)
    {
        dialog.NameEdit()->clear();
        QTest::keyClicks(dialog.NameEdit(), name);
    }

    ScopedProfile profile{"ExportObjectDialogTest.ini"};
    ScratchFolder folder{"export-options"};
};

TEST_F(ExportObjectDialogTest, FastaFileGetsItsExtensionAndTheFastaElements)
{
    CExportObjectDialog dialog(nullptr, 10002, FALSE, (folder.Folder() + "run_17").c_str());
    dialog.m_bShowAlignment = TRUE;
    bool resultOutputTicked = false;
    bool headerEnabled = true;
    QString okText;
    WhenModal<CExportObjectDialog> act([&](CExportObjectDialog& shown) {
        toolbelt_ui_testing::WaitForListing(shown);
        EXPECT_TRUE(shown.NameEdit()->isVisible());
        okText = shown.AcceptButton()->text();
        ChooseType(shown, "FASTA (FASTA and QUAL) (*.fasta)");
        resultOutputTicked = shown.CheckBox(ExportBox::ResultOutput)->isChecked() &&
                             shown.CheckBox(ExportBox::QualityParameters)->isChecked();
        headerEnabled = shown.CheckBox(ExportBox::Header)->isEnabled();
        TypeName(shown, "abc");
        toolbelt_ui_testing::SaveScreenshot(shown, "ExportObjectDialog");
        toolbelt_ui_testing::AcceptAndExpectClosed(shown);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(okText, "Export");
    EXPECT_TRUE(resultOutputTicked);
    EXPECT_FALSE(headerEnabled);
    EXPECT_EQ(dialog.GetPathName(), folder.Folder() + "abc.fasta");
    EXPECT_EQ(dialog.GetFileName(), "abc.fasta");
    EXPECT_EQ(dialog.GetFileTitle(), "abc");
    EXPECT_EQ(dialog.GetFileExt(), ".fasta");
    EXPECT_FALSE(dialog.m_bDirectoryChosen);
    EXPECT_EQ(dialog.m_eExportType, EEXPORT_FASTA);
    EXPECT_TRUE(dialog.m_bResultOutput);
    EXPECT_TRUE(dialog.m_bQualityParameters);
    EXPECT_FALSE(dialog.m_bRawData);
}

TEST_F(ExportObjectDialogTest, ScfWithoutRawOrResultDataIsRefusedForAFileButNotForAFolder)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Please select raw data or result data to export", MB_OK, IDOK);
    platform::ScopedPrompter scope(prompter);
    CExportObjectDialog dialog(nullptr, 10002, FALSE, (folder.Folder() + "run_17").c_str());
    bool stayedOpen = false;
    WhenModal<CExportObjectDialog> act([&](CExportObjectDialog& shown) {
        toolbelt_ui_testing::WaitForListing(shown);
        ChooseType(shown, "SCF (Ver 3.00) (*.scf)");
        for (ExportBox box : {ExportBox::RawData, ExportBox::ResultData}) {
            if (shown.CheckBox(box)->isChecked()) {
                QTest::mouseClick(shown.CheckBox(box), Qt::LeftButton, {}, QPoint(6, shown.CheckBox(box)->height() / 2));
            }
        }
        EXPECT_FALSE(shown.CheckBox(ExportBox::ResultOutput)->isChecked()); // follows Result Data
        TypeName(shown, "trace");
        QTest::mouseClick(shown.AcceptButton(), Qt::LeftButton);
        stayedOpen = shown.isVisible();
        shown.reject();
    });
    dialog.DoModal();
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(prompter.Problems().empty());

    CExportObjectDialog folderOnly(nullptr, 10002, TRUE, folder.Folder().c_str());
    WhenModal<CExportObjectDialog> accept([&](CExportObjectDialog& shown) {
        toolbelt_ui_testing::WaitForListing(shown);
        ChooseType(shown, "SCF (Ver 3.00) (*.scf)");
        for (ExportBox box : {ExportBox::RawData, ExportBox::ResultData}) {
            shown.CheckBox(box)->setChecked(false);
            shown.CheckBox(box)->clicked(false);
        }
        toolbelt_ui_testing::AcceptAndExpectClosed(shown);
    });
    EXPECT_EQ(folderOnly.DoModal(), IDOK);
    EXPECT_TRUE(folderOnly.m_bDirectoryChosen);
    EXPECT_EQ(folderOnly.GetPathName(), folder.Folder());
}

TEST_F(ExportObjectDialogTest, CrvRefusesTheNameDefaultAndAsksBeforeReplacingAFile)
{
    folder.AddFile("default.CRV");
    platform::ScriptedPrompter prompter;
    prompter
        .ExpectMessageBox("\"DEFAULT\" is not a valid file name for CRV export.\n Please provide a specific file name "
                          "for exporting CRV format",
                          MB_OK, IDOK)
        .ExpectMessageBox("default.CRV already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONWARNING, IDYES);
    platform::ScopedPrompter scope(prompter);
    CExportObjectDialog dialog(nullptr, 10008, FALSE, folder.Folder().c_str(), nullptr, FALSE, FALSE, FALSE, TRUE, 0,
                               TRUE);
    bool headerShown = true;
    WhenModal<CExportObjectDialog> act([&](CExportObjectDialog& shown) {
        toolbelt_ui_testing::WaitForListing(shown);
        ChooseType(shown, "CRV (*.CRV)");
        headerShown = shown.CheckBox(ExportBox::Header)->isVisible();
        EXPECT_FALSE(shown.CheckBox(ExportBox::ResultData)->isEnabled());
        TypeName(shown, "default");
        QTest::mouseClick(shown.AcceptButton(), Qt::LeftButton);
        EXPECT_TRUE(shown.isVisible());
        // Pasted: typing would open the name completion over the dialog.
        shown.NameEdit()->setText("default.CRV");
        toolbelt_ui_testing::AcceptAndExpectClosed(shown);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(headerShown);
    EXPECT_EQ(dialog.GetFileName(), "default.CRV");
    EXPECT_EQ(dialog.GetFileTitle(), "default");
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(ExportObjectDialogTest, BatchFormatShowsTheMinimumLengthAndKeepsIt)
{
    CExportObjectDialog dialog(nullptr, 10002, TRUE, folder.Folder().c_str(), "OK");
    dialog.SetBatchExportFormat(TRUE);
    dialog.m_nMinSeqLength = 40;
    WhenModal<CExportObjectDialog> act([&](CExportObjectDialog& shown) {
        EXPECT_TRUE(shown.MinLength()->isVisible());
        EXPECT_EQ(shown.MinLength()->value(), 40);
        EXPECT_EQ(shown.MinLength()->minimum(), -1);
        EXPECT_EQ(shown.MinLength()->maximum(), 1000);
        shown.MinLength()->clear();
        QTest::keyClicks(shown.MinLength(), "120");
        toolbelt_ui_testing::AcceptAndExpectClosed(shown);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nMinSeqLength, 120);

    CExportObjectDialog plain(nullptr, 10002, TRUE, folder.Folder().c_str());
    WhenModal<CExportObjectDialog> look([&](CExportObjectDialog& shown) {
        EXPECT_FALSE(shown.MinLength()->isVisible());
        EXPECT_FALSE(shown.CheckBox(ExportBox::AlignmentResults)->isVisible()); // alignment not enabled
        EXPECT_FALSE(shown.CheckBox(ExportBox::MigrateGenstore)->isVisible());
        shown.reject();
    });
    EXPECT_EQ(plain.DoModal(), IDCANCEL);
}

} // namespace

#include "system/toolbelt/widgets/DirectoryDialog.h"

#include "FileDialogTestSupport.h"
#include "WidgetScreenshot.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/tests/QtTestApplication.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::testing_support::WhenModal;
using toolbelt_ui_testing::ScopedProfile;
using toolbelt_ui_testing::ScratchFolder;

class DirectoryDialogTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    ScopedProfile profile{"DirectoryDialogTest.ini"};
    ScratchFolder folder{"directory-dialog"};
};

TEST(SplitPathTest, SplitsAtTheLastSeparatorAndTheLastDot)
{
    struct Case {
        const char* path;
        SplitPathParts parts;
    } cases[] = {
        {"/data/runs/sample.scf.phd.1", {"/data/runs/", "sample.scf.phd.1", "sample.scf.phd", ".1"}},
        {"/data/runs/", {"/data/runs/", "", "", ""}},
        {"C:\\data\\run1.scf", {"C:\\data\\", "run1.scf", "run1", ".scf"}},
        {"plain", {"", "plain", "plain", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const SplitPathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.directory, c.parts.directory);
        EXPECT_EQ(parts.fileName, c.parts.fileName);
        EXPECT_EQ(parts.title, c.parts.title);
        EXPECT_EQ(parts.extension, c.parts.extension);
    }
}

TEST_F(DirectoryDialogTest, OkWithoutTouchingAnythingChoosesTheFolderShownAndRemembersIt)
{
    folder.AddFile("run1.scf");
    folder.AddFolder("plates");
    CVazDirectoryDialog dialog(nullptr, folder.Folder().c_str(), "Choose", TRUE);
    bool nameHidden = false;
    bool typeHidden = false;
    QString okText;
    WhenModal<CVazDirectoryDialog> act([&](CVazDirectoryDialog& shown) {
        toolbelt_ui_testing::WaitForListing(shown);
        nameHidden = !shown.NameEdit()->isVisible();
        typeHidden = !shown.findChild<QWidget*>("fileTypeCombo")->isVisible();
        okText = shown.AcceptButton()->text();
        EXPECT_EQ(shown.NameText(), DirectoryPlaceholderName);
        toolbelt_ui_testing::SaveScreenshot(shown, "DirectoryDialog");
        toolbelt_ui_testing::AcceptAndExpectClosed(shown);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(nameHidden);
    EXPECT_TRUE(typeHidden);
    EXPECT_EQ(okText, "Choose");
    EXPECT_EQ(dialog.windowTitle(), "Select Directory");
    EXPECT_EQ(dialog.GetPathName(), folder.Folder());
    EXPECT_EQ(dialog.GetDirectory(), folder.Folder());
    EXPECT_EQ(dialog.GetFileTitle(), "");
    EXPECT_TRUE(dialog.m_bDirectoryChosen);

    // The next dialog starts in the folder confirmed last.
    CVazDirectoryDialog next;
    EXPECT_EQ(next.GetPathName(), folder.Folder());
    CVazDirectoryDialog forgetful(nullptr, nullptr, nullptr, FALSE);
    EXPECT_EQ(forgetful.GetPathName(), "");
    EXPECT_EQ(forgetful.m_strOKText, "OK");
}

TEST_F(DirectoryDialogTest, EnteringASubFolderThenOkChoosesIt)
{
    folder.AddFolder("plates");
    CVazDirectoryDialog dialog(nullptr, folder.Folder().c_str(), nullptr, FALSE);
    WhenModal<CVazDirectoryDialog> act([&](CVazDirectoryDialog& shown) {
        toolbelt_ui_testing::WaitForListing(shown);
        // Typing a folder's name and pressing OK opens it; the placeholder comes back.
        shown.NameEdit()->setText("plates");
        QTest::mouseClick(shown.AcceptButton(), Qt::LeftButton);
        EXPECT_TRUE(shown.isVisible());
        EXPECT_EQ(shown.NameText(), DirectoryPlaceholderName);
        toolbelt_ui_testing::AcceptAndExpectClosed(shown);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), folder.Folder() + "plates/");
}

// A derived dialog that shows the name and type controls again: an ordinary save dialog.
class SaveAsDialog : public CVazDirectoryDialog {
public:
    explicit SaveAsDialog(const char* initialPath) : CVazDirectoryDialog(nullptr, initialPath, "Save", FALSE)
    {
        m_bHideFileName = FALSE;
        m_bHideFileType = FALSE;
    }
};

TEST_F(DirectoryDialogTest, VisibleNameFieldGivesTheTypedFilesPath)
{
    SaveAsDialog dialog(folder.Folder().c_str());
    WhenModal<CVazDirectoryDialog> act([&](CVazDirectoryDialog& shown) {
        toolbelt_ui_testing::WaitForListing(shown);
        EXPECT_TRUE(shown.NameEdit()->isVisible());
        shown.NameEdit()->clear();
        QTest::keyClicks(shown.NameEdit(), "trace.scf");
        toolbelt_ui_testing::AcceptAndExpectClosed(shown);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), folder.Folder() + "trace.scf");
    EXPECT_EQ(dialog.GetFileName(), "trace.scf");
    EXPECT_EQ(dialog.GetFileTitle(), "trace");
    EXPECT_EQ(dialog.GetFileExt(), ".scf");
    EXPECT_FALSE(dialog.m_bDirectoryChosen);
}

TEST_F(DirectoryDialogTest, CancelLeavesTheResultsAsTheyWere)
{
    CVazDirectoryDialog dialog(nullptr, (folder.Folder() + "old.txt").c_str(), nullptr, FALSE);
    WhenModal<CVazDirectoryDialog> act([&](CVazDirectoryDialog& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), folder.Folder() + "old.txt");
    EXPECT_EQ(dialog.GetFileTitle(), "old");
}

} // namespace

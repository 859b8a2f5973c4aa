#include "system/toolbelt/widgets/QtObjectDialogs.h"

#include "FileDialogTestSupport.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/ExportObjectDialog.h"
#include "system/toolbelt/widgets/ObjectPropertiesDlg.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::testing_support::WhenModal;

class QtObjectDialogsTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    toolbelt_ui_testing::ScopedProfile profile{"QtObjectDialogsTest.ini"};
    toolbelt_ui_testing::ScratchFolder folder{"object-dialogs"};
    QtObjectDialogs dialogs;
};

TEST_F(QtObjectDialogsTest, PropertiesShowTheGivenPagesThroughTheSeam)
{
    ScopedObjectDialogs installed(dialogs);
    GeneralPage general;
    general.m_strObjectName = "Run 36cm";
    general.m_strTypeName = "Run Method";
    PropPages pages;
    pages.pGeneral = &general;
    std::vector<std::string> captions;
    QString name;
    WhenModal<CComObjectPropertiesDlg> act([&](CComObjectPropertiesDlg& shown) {
        captions = shown.PageCaptions();
        name = shown.findChild<QPlainTextEdit*>("12008")->toPlainText();
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    CurrentObjectDialogs()->ShowProperties(pages, FALSE, FALSE, FALSE);
    EXPECT_EQ(captions, std::vector<std::string>{"General"});
    EXPECT_EQ(name, "Run 36cm");
}

TEST_F(QtObjectDialogsTest, TheExportDialogAnswersWithTheChosenTypeAndPath)
{
    ObjectDialogs::ExportChoice choice;
    WhenModal<CExportObjectDialog> accept([&](CExportObjectDialog& shown) {
        toolbelt_ui_testing::WaitForListing(shown);
        toolbelt_ui_testing::AcceptAndExpectClosed(shown);
    });
    ASSERT_TRUE(dialogs.ChooseExportFile(3001, folder.Folder() + "Run 36cm", choice));
    EXPECT_EQ(choice.type, EEXPORT_TEXT);
    EXPECT_EQ(choice.path, folder.Folder() + "Run 36cm.txt");

    WhenModal<CExportObjectDialog> cancel([&](CExportObjectDialog& shown) {
        toolbelt_ui_testing::WaitForListing(shown);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialogs.ChooseExportFile(3001, folder.Folder() + "other", choice));
}

} // namespace

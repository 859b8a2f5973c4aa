#include "system/toolbelt/widgets/VazMsgBox.h"

#include "CommandSink.h"
#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using toolbelt_ui_testing::CommandSink;
using toolbelt_ui_testing::ReceivedCommand;

class VazMsgBoxTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    // Runs the deferred deletions the box asked for.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(VazMsgBoxTest, OkPostsTheOkMessageToTheParentAndTheBoxDeletesItself)
{
    CommandSink parent;
    parent.setWindowTitle("Run Pilot");
    QPointer<CVazMsgBox> box = new CVazMsgBox(1, 3550);
    box->DisplayMessage("Plate 2 is loaded.", 64, &parent);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), "Run Pilot"); // no title of its own: the parent's
    ASSERT_NE(box->findChild<QLabel*>("12402"), nullptr);
    EXPECT_EQ(box->findChild<QLabel*>("12402")->text(), "Plate 2 is loaded.");
    EXPECT_FALSE(box->findChild<QLabel*>("12401")->pixmap().isNull());
    toolbelt_ui_testing::SaveScreenshot(*box, "VazMsgBox");

    QTest::keyClick(box, Qt::Key_Escape); // Escape leaves it up
    EXPECT_TRUE(box->isVisible());
    QPushButton* ok = box->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(parent.Deliver(), (std::vector<ReceivedCommand>{{3550, 0, 0}}));
    FlushDeletes();
    EXPECT_TRUE(box.isNull());
}

TEST_F(VazMsgBoxTest, BoxWithoutOkStaysUntilItsCreatorClosesIt)
{
    QWidget parent;
    QPointer<CVazMsgBox> box = new CVazMsgBox(0);
    EXPECT_EQ(box->m_nTemplateID, VazMsgBoxWithoutOkTemplate);
    box->SetTitle("Run Control");
    box->DisplayMessage("Waiting for the instrument...", 48, &parent);
    EXPECT_EQ(box->windowTitle(), "Run Control");
    EXPECT_EQ(box->findChild<QPushButton*>(), nullptr);
    QTest::keyClick(box, Qt::Key_Escape);
    FlushDeletes();
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->isVisible());
    box->close();
    FlushDeletes();
    EXPECT_TRUE(box.isNull());
}

TEST_F(VazMsgBoxTest, TemplateConstructorFallsBackToTheBoxWithOk)
{
    QPointer<CVazMsgBox> box = new CVazMsgBox(UINT{0});
    EXPECT_EQ(box->m_nTemplateID, VazMsgBoxWithOkTemplate);
    EXPECT_EQ(box->m_nOKMessage, 0U);
    box->DisplayMessage("Done.", 16, nullptr);
    QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton); // no parent: nothing posted
    FlushDeletes();
    EXPECT_TRUE(box.isNull());
}

} // namespace

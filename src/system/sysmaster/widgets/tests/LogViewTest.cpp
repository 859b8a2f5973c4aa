#include "system/sysmaster/widgets/LogView.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/ClassRegistry.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

class LogViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        view_ = std::make_unique<CLogView>();
        view_->SetLogFile(&log_);
        view_->resize(520, 260);
        view_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        view_->OnInitialUpdate();
    }

    // Logs a message the way a program's document does, and tells the view.
    void Log(LOGLEVEL level, const std::string& text)
    {
        ASSERT_TRUE(log_.AppendLogMsg(1, level, text.c_str()));
        const CLogHint hint(level);
        view_->OnUpdate(nullptr, log_.GetNumLogMsgs() - 1, &hint);
    }

    void LogMany(int count, LOGLEVEL level = LOGLEVEL_DETAIL)
    {
        for (int n = 0; n < count; ++n) {
            Log(level, "Capillary " + std::to_string(n % 16 + 1) + ": current within limits");
        }
    }

    // The rows the window shows whole.
    int Rows() const { return view_->viewport()->height() / view_->GetLineHeight(); }

    CLogFile log_;
    std::unique_ptr<CLogView> view_;
};

TEST_F(LogViewTest, AnEmptyLogShowsNothingAndKeepsLineZero)
{
    EXPECT_EQ(view_->GetLineCount(), 0);
    EXPECT_EQ(view_->verticalScrollBar()->maximum(), 0);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Up}) {
        QTest::keyClick(view_.get(), key);
        EXPECT_EQ(view_->GetSelectedLine(), 0);
    }
    EXPECT_GT(view_->GetLineHeight(), 0);
    EXPECT_GT(view_->GetCharWidth(), 0);
}

TEST_F(LogViewTest, FollowsTheNewestMessage)
{
    LogMany(60);
    EXPECT_EQ(view_->GetLineCount(), 60);
    EXPECT_EQ(view_->GetSelectedLine(), 59);
    // The last line is the window's last whole row.
    EXPECT_EQ(view_->GetTopLine(), 60 - Rows());
    EXPECT_EQ(view_->verticalScrollBar()->maximum(), 10000);
    EXPECT_EQ(view_->verticalScrollBar()->value(), 10000);
}

TEST_F(LogViewTest, KeysMoveTheSelection)
{
    LogMany(100);
    QTest::keyClick(view_.get(), Qt::Key_Home);
    EXPECT_EQ(view_->GetSelectedLine(), 0);
    EXPECT_EQ(view_->GetTopLine(), 0);
    QTest::keyClick(view_.get(), Qt::Key_Down);
    EXPECT_EQ(view_->GetSelectedLine(), 1);
    QTest::keyClick(view_.get(), Qt::Key_PageDown);
    EXPECT_EQ(view_->GetSelectedLine(), Rows());
    QTest::keyClick(view_.get(), Qt::Key_Up);
    EXPECT_EQ(view_->GetSelectedLine(), Rows() - 1);
    QTest::keyClick(view_.get(), Qt::Key_End);
    EXPECT_EQ(view_->GetSelectedLine(), 99);
    QTest::keyClick(view_.get(), Qt::Key_PageDown); // near the end: the last line
    EXPECT_EQ(view_->GetSelectedLine(), 99);
    QTest::keyClick(view_.get(), Qt::Key_PageUp);
    EXPECT_EQ(view_->GetSelectedLine(), 99 - Rows() + 1);
}

TEST_F(LogViewTest, AClickSelectsTheLineUnderIt)
{
    LogMany(30);
    QTest::keyClick(view_.get(), Qt::Key_Home);
    const int height = view_->GetLineHeight();
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, QPoint(40, 3 * height + height / 2));
    EXPECT_EQ(view_->GetSelectedLine(), 3);
}

TEST_F(LogViewTest, TheScrollBarsMoveTheLines)
{
    LogMany(100);
    QTest::keyClick(view_.get(), Qt::Key_Home);
    QScrollBar* bar = view_->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view_->GetTopLine(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int partialRows = (view_->viewport()->height() + view_->GetLineHeight() - 1) / view_->GetLineHeight();
    EXPECT_EQ(view_->GetTopLine(), 1 + partialRows - 1);
    bar->triggerAction(QAbstractSlider::SliderToMinimum); // left to the default handling
    EXPECT_EQ(view_->GetTopLine(), partialRows);
    bar->setSliderPosition(10000); // dragging the thumb to the end
    EXPECT_EQ(view_->GetTopLine(), 100 - partialRows + 1);
    EXPECT_EQ(view_->GetSelectedLine(), 0); // scrolling leaves the selection alone
}

TEST_F(LogViewTest, LongLinesScrollSideways)
{
    Log(LOGLEVEL_DETAIL, std::string(150, 'x'));
    view_->viewport()->repaint(); // drawing measures the lines
    ASSERT_GT(view_->GetWidestLine(), view_->viewport()->width());
    QTest::keyClick(view_.get(), Qt::Key_Right);
    EXPECT_EQ(view_->GetHorizontalScroll(), view_->GetCharWidth());
    QTest::keyClick(view_.get(), Qt::Key_Left);
    QTest::keyClick(view_.get(), Qt::Key_Left);
    EXPECT_EQ(view_->GetHorizontalScroll(), 0);
    view_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(view_->GetHorizontalScroll(), view_->GetWidestLine() - view_->viewport()->width());
}

TEST_F(LogViewTest, TheLevelDecidesWhichMessagesMoveTheView)
{
    Log(LOGLEVEL_PLATE, "Plate Demo loaded");
    view_->SetLogLevel(LOGLEVEL_PLATE);
    EXPECT_EQ(view_->GetLogLevel(), LOGLEVEL_PLATE);
    Log(LOGLEVEL_DETAIL, "Oven at 60 C");
    EXPECT_EQ(view_->GetLineCount(), 1);
    EXPECT_EQ(view_->GetSelectedLine(), 0);
    Log(LOGLEVEL_ERROR, "Laser power low");
    EXPECT_EQ(view_->GetLineCount(), 2);
    EXPECT_EQ(view_->GetSelectedLine(), 1);
}

TEST_F(LogViewTest, ChangingTheLevelKeepsTheMessageInView)
{
    LogMany(20);
    Log(LOGLEVEL_ERROR, "Array not filled");
    LogMany(20);
    // Select a detail message below the error, then show errors only.
    view_->SelectLine(30);
    view_->SetLogLevel(LOGLEVEL_ERROR);
    EXPECT_EQ(view_->GetLineCount(), 1);
    EXPECT_EQ(view_->GetSelectedLine(), 0);
    view_->SetLogLevel(LOGLEVEL_SERVICE);
    EXPECT_EQ(view_->GetSelectedLine(), 20); // back on the error's record
    EXPECT_EQ(log_.GetCurrentViewLevel(), LOGLEVEL_SERVICE);
}

TEST_F(LogViewTest, AFrozenViewKeepsItsLinesUntilReleased)
{
    LogMany(50);
    view_->SetViewFreeze(TRUE);
    LogMany(10);
    EXPECT_EQ(view_->GetLineCount(), 50);
    EXPECT_EQ(view_->GetSelectedLine(), 49);
    view_->SetViewFreeze(FALSE);
    EXPECT_EQ(view_->GetLineCount(), 60);
    EXPECT_EQ(view_->GetSelectedLine(), 59);
}

TEST_F(LogViewTest, AHintNumberBelowOneClearsTheView)
{
    LogMany(40);
    log_.ClearLog();
    const CLogHint hint;
    view_->OnUpdate(nullptr, 0, &hint);
    EXPECT_EQ(view_->GetSelectedLine(), 0);
    EXPECT_EQ(view_->GetTopLine(), 0);
    EXPECT_EQ(view_->GetLineCount(), 0);
    EXPECT_EQ(view_->verticalScrollBar()->maximum(), 0);
}

TEST_F(LogViewTest, ShowsTimeAndMessageInTwoColumns)
{
    Log(LOGLEVEL_PLATE, "Plate Demo_96 linked to instrument 1");
    Log(LOGLEVEL_DETAIL, "Oven temperature reached 60 C");
    Log(LOGLEVEL_ERROR, "Laser power below 9 mW");
    Log(LOGLEVEL_DETAIL, "Run module: StdSeq50_POP7");
    view_->SelectLine(2);
    view_->viewport()->repaint();
    // The widest line is measured from the message column on.
    EXPECT_GT(view_->GetWidestLine(), CLogView::MessageColumn * view_->GetCharWidth());
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*view_, "LogView"));
}

TEST(LogViewClassTest, IsCreatedByName)
{
    platform::testing_support::TestApplication();
    const auto logView = platform::ClassRegistry::Process().FromName("CLogView");
    ASSERT_NE(logView, nullptr);
    std::unique_ptr<platform::Object> made = logView->CreateObject();
    auto* view = dynamic_cast<CLogView*>(made.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetLogFilePtr(), nullptr);
    EXPECT_EQ(view->GetLineCount(), 0);

    const auto textView = platform::ClassRegistry::Process().FromName("CTextView");
    ASSERT_NE(textView, nullptr);
    EXPECT_EQ(textView->CreateObject(), nullptr);
    ASSERT_NE(platform::ClassRegistry::Process().FromName("CLogHint"), nullptr);
    EXPECT_EQ(CLogHint().GetLevel(), LOGLEVEL_DETAIL);
}

} // namespace

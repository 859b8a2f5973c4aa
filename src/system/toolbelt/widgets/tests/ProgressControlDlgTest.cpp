#include "system/toolbelt/widgets/ProgressControlDlg.h"

#include "WidgetScreenshot.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/tests/QtTestApplication.h"

#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ProgressControlDlgTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    static QProgressBar* Bar(QDialog& d) { return d.findChild<QProgressBar*>("12020"); }
    static QLineEdit* Status(QDialog& d) { return d.findChild<QLineEdit*>("12019"); }
    static QPushButton* Cancel(QDialog& d) { return d.findChild<QPushButton*>("2"); }
};

TEST(ProgressCounterTest, StepsShowTheirShareOfTheTotalAndNeverMoreThanAll)
{
    struct Case {
        int total;
        std::vector<int> percents;
    } cases[] = {{4, {25, 50, 75, 100, 100}}, {0, {100, 100}}, {3, {33, 66, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        ProgressCounter counter;
        counter.SetTotalCount(c.total);
        std::vector<int> shown;
        for (std::size_t i = 0; i < c.percents.size(); ++i) {
            shown.push_back(counter.Step());
        }
        EXPECT_EQ(shown, c.percents);
        counter.Reset();
        EXPECT_EQ(counter.GetPosition(), 0);
    }
}

TEST(ShortenStatusLineTest, TextLosesTenCharactersAtATimeUntilTheLineFits)
{
    // One pixel per character; a field of 20 pixels takes lines of up to 30.
    std::vector<std::string> tried;
    const auto width = [&](const std::string& line) {
        tried.push_back(line);
        return static_cast<int>(line.size());
    };
    const std::string name = "C:\\data\\plate_0001\\capillary_0042_run_17.scf";
    const std::string line = ShortenStatusLine("Exporting %s", name.c_str(), 20, width);
    EXPECT_EQ(line, "Exporting C:\\data\\plate_...");
    ASSERT_EQ(tried.size(), 4U);
    EXPECT_EQ(tried[1], "Exporting C:\\data\\plate_0001\\capillary_0042_...");
    EXPECT_EQ(tried[2], "Exporting C:\\data\\plate_0001\\capil...");
    EXPECT_EQ(ShortenStatusLine("%s", "short", 20, width), "short");
}

TEST(ShortenStatusLineTest, FormatTooWideOnItsOwnEndsWithDotsAsItsText)
{
    const auto width = [](const std::string& line) { return static_cast<int>(line.size()); };
    EXPECT_EQ(ShortenStatusLine("A very long format that never fits: %s", "sample.scf", 10, width),
              "A very long format that never fits: ...");
    const std::string huge(2000, 'x');
    EXPECT_EQ(ShortenStatusLine("%s", huge.c_str(), 100000, width).size(), 511U);
}

TEST_F(ProgressControlDlgTest, StepsMoveTheBarAndShowTheirText)
{
    CProgressControlDlg dialog("Exporting...", nullptr, FALSE);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Exporting...");
    dialog.SetTotalCount(4);
    std::vector<int> values;
    for (const char* step : {"Sample 1", "Sample 2", "Sample 3", "Sample 4", "Sample 5"}) {
        dialog.DisplayNext(step);
        values.push_back(Bar(dialog)->value());
    }
    EXPECT_EQ(values, (std::vector<int>{25, 50, 75, 100, 100}));
    EXPECT_EQ(Status(dialog)->text(), "Sample 5");
    dialog.Reset();
    dialog.DisplayNext("again");
    EXPECT_EQ(Bar(dialog)->value(), 25);
}

TEST_F(ProgressControlDlgTest, WithoutCancelTheBarFillsTheRowToTheButtonsEdge)
{
    CProgressControlDlg withCancel("Importing...", nullptr, FALSE);
    CProgressControlDlg withoutCancel;
    ASSERT_TRUE(withoutCancel.CreateProgressDialog("Importing...", nullptr, TRUE));
    EXPECT_TRUE(Cancel(withCancel)->isVisible());
    EXPECT_FALSE(Cancel(withoutCancel)->isVisible());
    EXPECT_EQ(Bar(withoutCancel)->geometry().right(), Cancel(withoutCancel)->geometry().right());
    EXPECT_LT(Bar(withCancel)->geometry().right(), Cancel(withCancel)->geometry().left());
    EXPECT_EQ(withoutCancel.GetTotalCount(), 0);
    withoutCancel.DisplayNext("one");
    EXPECT_EQ(Bar(withoutCancel)->value(), 100);
}

TEST_F(ProgressControlDlgTest, CancelAsksAtTheNextContinueAndNoResumes)
{
    platform::ScriptedPrompter prompter;
    prompter.ExpectMessageBox("Are you sure you want to cancel?", MB_YESNO | MB_ICONQUESTION, IDNO)
        .ExpectMessageBox("Are you sure you want to cancel?", MB_YESNO | MB_ICONQUESTION, IDYES)
        .ExpectMessageBox("Are you sure you want to cancel?", MB_YESNO | MB_ICONQUESTION, IDYES);
    platform::ScopedPrompter scope(prompter);
    QWidget owner;
    CProgressControlDlg dialog("Exporting...", &owner, FALSE);
    dialog.SetTotalCount(10);
    dialog.DisplayNext("Exporting run_17.scf");
    EXPECT_TRUE(dialog.Continue());

    QTest::mouseClick(Cancel(dialog), Qt::LeftButton);
    EXPECT_EQ(Status(dialog)->text(), "Cancelling...Please Wait...");
    EXPECT_TRUE(dialog.isVisible());
    toolbelt_ui_testing::SaveScreenshot(dialog, "ProgressControlDlg");
    EXPECT_TRUE(dialog.Continue()); // No

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.Continue()); // Yes
    EXPECT_FALSE(dialog.Continue()); // asked again, Yes again
    const auto shown = prompter.Shown();
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(shown[0].caption, "Cancel operation");
    EXPECT_TRUE(prompter.Problems().empty());
}

TEST_F(ProgressControlDlgTest, ContinueAnswersFalseOnceTheOwnerHasGone)
{
    auto owner = std::make_unique<QWidget>();
    CProgressControlDlg dialog("Printing...", owner.get(), TRUE);
    EXPECT_TRUE(dialog.Continue());
    owner.reset();
    EXPECT_FALSE(dialog.HasWindow());
    EXPECT_FALSE(dialog.Continue());
}

TEST_F(ProgressControlDlgTest, DestroyWindowEndsAHeapDialog)
{
    QPointer<CProgressControlDlg> dialog = new CProgressControlDlg("Saving...", nullptr, FALSE);
    dialog->DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(ProgressControlDlgTest, LongNamesAreShortenedToFitTheStatusField)
{
    CProgressControlDlg dialog("Exporting...", nullptr, FALSE);
    const std::string name(300, 'w');
    dialog.FormatNDisplayNext("Exporting %s", name.c_str());
    const QString shown = Status(dialog)->text();
    EXPECT_TRUE(shown.startsWith("Exporting www"));
    EXPECT_TRUE(shown.endsWith("..."));
    EXPECT_LE(QFontMetrics(Status(dialog)->font()).horizontalAdvance(shown),
              Status(dialog)->contentsRect().width() * 3 / 2);
}

} // namespace

// The date field driven by the keyboard: what typing lets in, how the arrow keys step the part
// under the caret, and what the field reads as a date.
#include "dbase/rowbase/Odbc.h" // first: it orders the ODBC and Windows type names
#include "dbase/storecore/widgets/TimeEdit.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

// A field whose "today" is 15 March 2005.
class TimeEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::testing_support::TestApplication();
        edit_.resize(160, edit_.sizeHint().height());
    }

    std::string Text() const { return edit_.text().toStdString(); }

    void SetTextAndCaret(const char* text, int caret)
    {
        edit_.setText(text);
        edit_.setCursorPosition(caret);
    }

    static platform::Time32 Today() { return platform::Time32(2005, 3, 15, 14, 30, 0); }

    CTimeEdit edit_{nullptr, &TimeEditTest::Today};
};

TEST_F(TimeEditTest, TypingTakesDigitsAndSeparatorsOnly)
{
    QTest::keyClicks(&edit_, "7-4/2003");
    EXPECT_EQ(Text(), "7-4/2003");

    // Letters, blanks and other signs are dropped; the text stays as it was.
    QTest::keyClicks(&edit_, "a .x:");
    EXPECT_EQ(Text(), "7-4/2003");

    QTest::keyClick(&edit_, Qt::Key_Backspace);
    EXPECT_EQ(Text(), "7-4/200");
    // Editing keys without a character keep their use.
    QTest::keyClick(&edit_, Qt::Key_Home);
    QTest::keyClick(&edit_, Qt::Key_Delete);
    EXPECT_EQ(Text(), "-4/200");
}

TEST_F(TimeEditTest, TheArrowKeysStepThePartUnderTheCaret)
{
    const struct {
        const char* text;
        int caret;
        Qt::Key key;
        const char* expected;
        int expectedCaret;
    } cases[] = {
        {"12/31/2003", 3, Qt::Key_Down, "1/1/2004", 2},   // day: Down adds a day into the next year
        {"12/31/2003", 0, Qt::Key_Down, "1/31/2004", 0},  // month carries into the year
        {"1/1/2004", 1, Qt::Key_Up, "12/1/2003", 0},      // month back across the year
        {"1/31/2004", 0, Qt::Key_Down, "3/2/2004", 0},    // 31 February runs into March
        {"1/1/1972", 4, Qt::Key_Up, "1/1/1972", 4},       // the year stays within 1972..
        {"6/15/2036", 6, Qt::Key_Down, "6/15/2036", 5},   // ..2036
        {"7-4-2003", 4, Qt::Key_Down, "7/4/2004", 4},     // dashes are rewritten
        {"3/1/2004", 2, Qt::Key_Up, "2/29/2004", 2},      // leap day
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.text) + " caret " + std::to_string(item.caret));
        SetTextAndCaret(item.text, item.caret);
        QTest::keyClick(&edit_, item.key);
        EXPECT_EQ(Text(), item.expected);
        EXPECT_EQ(edit_.cursorPosition(), item.expectedCaret);
        EXPECT_FALSE(edit_.hasSelectedText());
    }
}

TEST_F(TimeEditTest, AnInvalidTextBecomesToday)
{
    for (const char* text : {"", "13/1/2004", "2/29/2001", "1/1/1971", "abc"}) {
        SCOPED_TRACE(text);
        SetTextAndCaret(text, 0);
        QTest::keyClick(&edit_, Qt::Key_Down);
        // The field shows today, with the caret at the day.
        EXPECT_EQ(Text(), "3/15/2005");
        EXPECT_EQ(edit_.cursorPosition(), 2);
    }
}

TEST_F(TimeEditTest, TheTextReadsAsLocalMidnight)
{
    platform::Time32 time(1);
    edit_.setText("7/4/2003");
    ASSERT_EQ(edit_.GetEditTime(time), 1);
    EXPECT_EQ(time.GetTime(), platform::Time32(2003, 7, 4, 0, 0, 0).GetTime());

    tagTIMESTAMP_STRUCT stamp{1, 1, 1, 1, 1, 1, 1};
    edit_.setText("2/29/2004");
    ASSERT_EQ(edit_.GetEditTime(stamp), 1);
    EXPECT_EQ(stamp.year, 2004);
    EXPECT_EQ(stamp.month, 2);
    EXPECT_EQ(stamp.day, 29);
    EXPECT_EQ(stamp.hour, 0);
    EXPECT_EQ(stamp.minute, 0);
    EXPECT_EQ(stamp.second, 0);
    EXPECT_EQ(stamp.fraction, 0u);

    // Invalid texts leave the values alone.
    edit_.setText("2/29/2001");
    EXPECT_EQ(edit_.GetEditTime(time), 0);
    EXPECT_EQ(time.GetTime(), platform::Time32(2003, 7, 4, 0, 0, 0).GetTime());
    EXPECT_EQ(edit_.GetEditTime(stamp), 0);
    EXPECT_EQ(stamp.year, 2004);
}

TEST_F(TimeEditTest, TodayComesFromTheFieldsClock)
{
    EXPECT_EQ(edit_.GetCurrentDate(), "3/15/2005");
    edit_.SetCurrentDate();
    EXPECT_EQ(Text(), "3/15/2005");
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(edit_, "CTimeEdit"));
}

} // namespace

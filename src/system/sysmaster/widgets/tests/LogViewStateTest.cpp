#include "system/sysmaster/widgets/LogViewState.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Messages of these levels, in order, each numbered in its text.
void Fill(CLogFile& log, std::initializer_list<LOGLEVEL> levels)
{
    int number = static_cast<int>(log.GetNumLogMsgs());
    for (const LOGLEVEL level : levels) {
        ASSERT_TRUE(log.AppendLogMsg(1, level, ("message " + std::to_string(number++)).c_str()));
    }
}

class LogViewStateTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Records 0 to 7; level 4 shows all but record 5, level 0 records 1 and 6.
        Fill(log_, {LOGLEVEL_DETAIL, LOGLEVEL_ERROR, LOGLEVEL_DETAIL, LOGLEVEL_PLATE, LOGLEVEL_DETAIL,
                    LOGLEVEL_SERVICE, LOGLEVEL_ERROR, LOGLEVEL_DETAIL});
        state_.SetLogFile(&log_);
        state_.Reset();
    }

    CLogFile log_;
    LogViewState state_;
};

TEST_F(LogViewStateTest, TheLinesAreTheMessagesOfTheShownLevel)
{
    EXPECT_EQ(state_.GetLogLevel(), LOGLEVEL_DETAIL);
    EXPECT_EQ(state_.GetLineCount(), 7);
    ASSERT_TRUE(state_.LineText(5).has_value());
    EXPECT_NE(state_.LineText(5)->find("message 6"), std::string::npos);
    EXPECT_FALSE(state_.LineText(7).has_value());

    LogViewState empty;
    EXPECT_EQ(empty.GetLineCount(), 0);
    EXPECT_FALSE(empty.LineText(0).has_value());
}

TEST_F(LogViewStateTest, FollowingTheNewestMessageDependsOnTheShownLevel)
{
    struct Case {
        LOGLEVEL shown;
        LOGLEVEL level;
        BOOL follows;
    } const cases[] = {
        {LOGLEVEL_ERROR, LOGLEVEL_ERROR, TRUE},       {LOGLEVEL_ERROR, LOGLEVEL_PLATE, FALSE},
        {LOGLEVEL_PLATE, LOGLEVEL_SERVICE, TRUE},     {LOGLEVEL_PLATE, LOGLEVEL_DETAIL, FALSE},
        {LOGLEVEL_DETAIL, LOGLEVEL_DETAIL, TRUE},     {LOGLEVEL_DETAIL, LOGLEVEL_SERVICE, FALSE},
        {LOGLEVEL_SERVICE, LOGLEVEL_SERVICE, TRUE},   {LOGLEVEL_SERVICE, LOGLEVEL_DETAIL, TRUE},
        {LOGLEVEL_CATEGORY2, LOGLEVEL_ERROR, FALSE},  {LOGLEVEL_CATEGORY3, LOGLEVEL_CATEGORY3, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogViewState::CheckLogMsgLevel(c.shown, c.level), c.follows) << c.shown << " " << c.level;
    }
}

TEST_F(LogViewStateTest, ChangingTheLevelStaysOnTheMessageOrTheNearestEarlierOne)
{
    state_.SetSelectedLine(4); // record 4
    const auto toErrors = state_.SetLogLevel(LOGLEVEL_ERROR, 2);
    ASSERT_TRUE(toErrors.has_value());
    EXPECT_EQ(toErrors->selection, 0); // record 1, the error above it
    EXPECT_EQ(toErrors->topLine, 0);
    EXPECT_EQ(state_.GetLogLevel(), LOGLEVEL_ERROR);
    EXPECT_EQ(log_.GetCurrentViewLevel(), LOGLEVEL_ERROR);
    EXPECT_EQ(state_.GetLineCount(), 2);

    state_.SetSelectedLine(1); // record 6
    const auto toAll = state_.SetLogLevel(LOGLEVEL_SERVICE, 0);
    ASSERT_TRUE(toAll.has_value());
    EXPECT_EQ(toAll->selection, 6);
    EXPECT_EQ(toAll->topLine, 1);

    EXPECT_FALSE(state_.SetLogLevel(LOGLEVEL_SERVICE, 0).has_value());
}

TEST_F(LogViewStateTest, WithoutAnErrorAtOrBeforeTheSelectionTheViewGoesToLineZero)
{
    state_.SetSelectedLine(0); // record 0
    const auto change = state_.SetLogLevel(LOGLEVEL_ERROR, 0);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->selection, 0);
}

TEST_F(LogViewStateTest, NoLogMeansNoLevelChange)
{
    LogViewState empty;
    EXPECT_FALSE(empty.SetLogLevel(LOGLEVEL_ERROR, 0).has_value());
    EXPECT_EQ(empty.GetLogLevel(), LOGLEVEL_DETAIL);
}

TEST_F(LogViewStateTest, AFrozenViewKeepsItsLineCounts)
{
    state_.SetViewFreeze(TRUE);
    Fill(log_, {LOGLEVEL_DETAIL, LOGLEVEL_ERROR, LOGLEVEL_DETAIL});
    EXPECT_EQ(state_.GetLineCount(), 7);
    state_.SetLogLevel(LOGLEVEL_ERROR, 0);
    EXPECT_EQ(state_.GetLineCount(), 2);
    EXPECT_EQ(state_.OnHint(10, LOGLEVEL_ERROR), LogViewState::HintAction::None);
    state_.SetViewFreeze(FALSE);
    EXPECT_EQ(state_.GetLineCount(), 3);
}

TEST_F(LogViewStateTest, HintsClearOrFollow)
{
    EXPECT_EQ(state_.OnHint(0, LOGLEVEL_DETAIL), LogViewState::HintAction::Clear);
    EXPECT_EQ(state_.OnHint(-1, LOGLEVEL_DETAIL), LogViewState::HintAction::Clear);
    EXPECT_EQ(state_.OnHint(7, LOGLEVEL_DETAIL), LogViewState::HintAction::Follow);
    EXPECT_EQ(state_.OnHint(7, LOGLEVEL_SERVICE), LogViewState::HintAction::None);
}

TEST_F(LogViewStateTest, LinesAreClampedToTheView)
{
    EXPECT_EQ(state_.ClampLine(-4), 0);
    EXPECT_EQ(state_.ClampLine(3), 3);
    EXPECT_EQ(state_.ClampLine(40), 6);
    LogViewState empty;
    EXPECT_EQ(empty.ClampLine(5), 0);
}

TEST(LogViewStateSplitTest, TheBracketPartGoesAndTheColumnsAreSplitAtTheTabs)
{
    LogViewState::Columns columns = LogViewState::SplitLine("06/09/24 10:15:00\tError: disk full [20003,0] ");
    EXPECT_EQ(columns.dateTime, "06/09/24 10:15:00");
    EXPECT_EQ(columns.message, "Error: disk full ");

    // A message holding a tab shows only what follows its last tab.
    columns = LogViewState::SplitLine("06/09/24 10:15:00\tPlate\tA01 loaded [20001,1] ");
    EXPECT_EQ(columns.dateTime, "06/09/24 10:15:00");
    EXPECT_EQ(columns.message, "A01 loaded ");

    // The last "[" counts, even one inside the message.
    columns = LogViewState::SplitLine("*** \tWell [A1] read [20001,4] ");
    EXPECT_EQ(columns.message, "Well [A1] read ");

    columns = LogViewState::SplitLine("no tab here");
    EXPECT_EQ(columns.dateTime, "");
    EXPECT_EQ(columns.message, "no tab here");
}

} // namespace

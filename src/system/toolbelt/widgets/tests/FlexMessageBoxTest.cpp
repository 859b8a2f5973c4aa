#include "system/toolbelt/widgets/FlexMessageBox.h"

#include "WidgetScreenshot.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/FlexMessageLayout.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::testing_support::WhenModal;

// Text of a fixed area in square pixels, in lines of 10 pixels: unwrapped one line, wrapped at
// wrapWidth as many lines as the area needs.
FlexTextMeasure FixedAreaText(int area)
{
    return [area](int wrapWidth, int /*wrapHeight*/) {
        if (wrapWidth <= 0) {
            return FlexExtent{area / 10, 10};
        }
        const int lines = (area + wrapWidth * 10 - 1) / (wrapWidth * 10);
        return FlexExtent{lines > 1 ? wrapWidth : area / 10, lines * 10};
    };
}

TEST(FlexMessageLayoutTest, RowIsCentredUnderTheTextWithThreeUnitMargins)
{
    FlexLayoutInput input;
    input.baseUnitX = 6;
    input.buttonWidth = 57;
    input.buttonHeight = 21;
    input.buttonGap = 15;
    input.buttonWidths = {57, 80, 57};
    const FlexLayout layout = ComputeFlexLayout(input, FixedAreaText(1200));
    EXPECT_EQ(layout.buttonsWidth, 57 + 80 + 57 + 2 * 15);
    EXPECT_EQ(layout.clientWidth, 224 + 36);
    EXPECT_EQ(layout.clientHeight, 10 + 24 + 21);
    ASSERT_EQ(layout.buttons.size(), 3U);
    EXPECT_EQ(layout.buttons[0], (FlexRect{130 - 112, 55 - 21 - 6, 57, 21}));
    EXPECT_EQ(layout.buttons[1].left, 18 + 57 + 15);
    EXPECT_EQ(layout.buttons[2].left, 18 + 57 + 15 + 80 + 15);
    EXPECT_EQ(layout.text, (FlexRect{130 - 60, 6, 120, 10}));
}

TEST(FlexMessageLayoutTest, WithoutButtonsTheRowWidthIsMinusOneGap)
{
    FlexLayoutInput input;
    input.baseUnitX = 6;
    input.buttonHeight = 21;
    input.buttonGap = 15;
    const FlexLayout layout = ComputeFlexLayout(input, FixedAreaText(1200));
    EXPECT_EQ(layout.buttonsWidth, -15);
    EXPECT_TRUE(layout.buttons.empty());
    EXPECT_EQ(layout.clientWidth, 120 + 36);
}

TEST(FlexMessageLayoutTest, AutoWidthWrapsInABoxThreeTimesAsWideAsHighGrowingByFifths)
{
    FlexLayoutInput input;
    input.baseUnitX = 6;
    input.buttonHeight = 20;
    input.autoWidth = true;
    input.widthRatio = 0;
    std::vector<std::pair<int, int>> boxes;
    const FlexLayout layout = ComputeFlexLayout(input, [&](int w, int h) {
        boxes.emplace_back(w, h);
        return FixedAreaText(3000)(w, h);
    });
    // 20 -> 24 -> 28 -> 33 -> 39: at 39 high and 117 wide the text takes 3 lines (30 pixels).
    const std::vector<std::pair<int, int>> expected = {{60, 20}, {72, 24}, {84, 28}, {99, 33}, {117, 39}};
    EXPECT_EQ(boxes, expected);
    EXPECT_EQ(layout.wrapHeight, 39);
    EXPECT_EQ(layout.text.width, 117);
    EXPECT_EQ(layout.text.height, 30);
}

class FlexMessageBoxTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    static QPushButton* Button(QDialog& box, int id) { return box.findChild<QPushButton*>(QString::number(id)); }
};

TEST_F(FlexMessageBoxTest, ButtonsStandInTheOrderAddedWithAutomaticIdsAndTheChosenIdIsReturned)
{
    CFlexMessageBox box;
    box.SetTitle("Sample Table")
        .SetPrompt("The sample table was changed.\nSave the changes before the run starts?")
        .AddButton("&Save")
        .AddButton("Do&n't Save", 7)
        .AddButton("Cancel", 2)
        .AddButton("&Review")
        .AddButton("Duplicate", 7)
        .SetDefaultButton(10001)
        .SetDefaultButton(99);
    EXPECT_EQ(box.m_Buttons.size(), 4U);
    EXPECT_EQ(box.m_Buttons.at(7).strCaption, "Do&n't Save");
    EXPECT_EQ(box.m_Buttons.at(10002).strCaption, "&Review");
    std::vector<int> lefts;
    bool defaultHasFocus = false;
    WhenModal<CFlexMessageBox> act([&](CFlexMessageBox& shown) {
        for (int id : {10001, 7, 2, 10002}) {
            lefts.push_back(Button(shown, id)->geometry().left());
        }
        // The window need not be the active one on the offscreen platform; the focus it gives
        // away when it is activated is what counts.
        defaultHasFocus = shown.focusWidget() == Button(shown, 10001);
        toolbelt_ui_testing::SaveScreenshot(shown, "FlexMessageBox");
        QTest::mouseClick(Button(shown, 10002), Qt::LeftButton);
    });
    EXPECT_EQ(box.DoModal(), 10002);
    EXPECT_TRUE(act.Ran());
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()));
    EXPECT_EQ(std::adjacent_find(lefts.begin(), lefts.end()), lefts.end());
    EXPECT_TRUE(defaultHasFocus);
    EXPECT_EQ(box.windowTitle(), "Sample Table");
    EXPECT_EQ(Button(box, 10001), nullptr); // the button windows go with the run
}

TEST_F(FlexMessageBoxTest, EscapeGivesTheCancelResultOrNothingWhenCancelIsDisabled)
{
    struct Case {
        int cancelId;
        int expected;
    } cases[] = {{2, 2}, {55, 55}, {-1, 10001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelId);
        CFlexMessageBox box;
        box.AddButton("Retry").AddButton("Give Up", 55).SetCancelID(c.cancelId);
        bool stillOpen = false;
        WhenModal<CFlexMessageBox> act([&](CFlexMessageBox& shown) {
            QTest::keyClick(&shown, Qt::Key_Escape);
            stillOpen = shown.isVisible();
            if (stillOpen) {
                QTest::mouseClick(Button(shown, 10001), Qt::LeftButton);
            }
        });
        EXPECT_EQ(box.DoModal(), c.expected);
        EXPECT_EQ(stillOpen, c.cancelId == -1);
    }
}

TEST_F(FlexMessageBoxTest, HookThatAnswersNonZeroKeepsTheBoxOpen)
{
    CFlexMessageBox box;
    std::vector<std::pair<LONG, int>> calls;
    box.AddButton("Check", 300).AddButton("Close", 301).HookButton(300, [&](LONG parameter, int id) {
        calls.emplace_back(parameter, id);
        return calls.size() < 2 ? 1 : 0;
    }, 42);
    box.HookButton(999, [](LONG, int) { return 1; }, 0); // no such button: ignored
    int openAfterFirst = -1;
    WhenModal<CFlexMessageBox> act([&](CFlexMessageBox& shown) {
        QTest::mouseClick(Button(shown, 300), Qt::LeftButton);
        openAfterFirst = shown.isVisible() ? 1 : 0;
        QTest::mouseClick(Button(shown, 300), Qt::LeftButton);
    });
    EXPECT_EQ(box.DoModal(), 300);
    EXPECT_EQ(openAfterFirst, 1);
    EXPECT_EQ(calls, (std::vector<std::pair<LONG, int>>{{42, 300}, {42, 300}}));
}

TEST_F(FlexMessageBoxTest, AutoWidthWrapsALongPromptIntoAWideBox)
{
    CFlexMessageBox box;
    std::string words;
    for (int i = 0; i < 30; ++i) {
        words += "capillary ";
    }
    box.SetPrompt(words.c_str()).SetAutoWidth(TRUE, 0).AddButton("OK", 1);
    int labelWidth = 0;
    int labelHeight = 0;
    WhenModal<CFlexMessageBox> act([&](CFlexMessageBox& shown) {
        const QLabel* text = shown.findChild<QLabel*>("12001");
        labelWidth = text->width();
        labelHeight = text->height();
        QTest::keyClick(&shown, Qt::Key_Return);
    });
    EXPECT_EQ(box.DoModal(), 1);
    EXPECT_GT(labelHeight, QFontMetrics(box.font()).height()); // wrapped onto several lines
    EXPECT_GT(labelWidth, labelHeight);                       // in a box wider than high
}

} // namespace

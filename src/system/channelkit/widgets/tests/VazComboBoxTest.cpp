#include "system/channelkit/widgets/VazComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/tests/QtTestApplication.h"
#include "system/channelkit/widgets/DropListWidth.h"
#include "system/toolbelt/widgets/tests/WidgetScreenshot.h"

namespace {

TEST(DropListWidthTest, NarrowsTheListByTheLongestEntrysShare)
{
    const DropListMetrics metrics{1, 16};
    struct Case {
        std::uint32_t measured;
        int entries;
        int longest;
        std::uint32_t dropped;
    } const cases[] = {
        {200, 4, 4, 0},     // shorter than 5 characters: the box keeps its own width
        {200, 4, 5, 99},    // (202 - 3) / 2
        {200, 4, 25, 149},  // 3 * (202 - 3) / 4
        {200, 6, 25, 161},  // more than 5 entries: a scroll bar more, 3 * (218 - 3) / 4
        {300, 4, 44, 239},  // 4 * (302 - 3) / 5
        {300, 4, 50, 236},  // one share beyond 4 takes 3 pixels
        {300, 4, 65, 230},  // three shares beyond take 9
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DroppedListWidth(c.measured, c.entries, c.longest, metrics), c.dropped)
            << c.measured << " " << c.entries << " " << c.longest;
    }
}

TEST(DropListWidthTest, KeepsTheListOnTheScreen)
{
    EXPECT_EQ(FitDroppedWidthToScreen(300, 1000, 1024), 300u);
    EXPECT_EQ(FitDroppedWidthToScreen(300, 1024, 1024), 300u);
    EXPECT_EQ(FitDroppedWidthToScreen(300, 1100, 1024), 224u);
    EXPECT_EQ(FitDroppedWidthToScreen(50, 1200, 1024), 0u);
}

class VazComboBoxTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }
};

TEST_F(VazComboBoxTest, MeasuresEachEntryInTheDefaultFont)
{
    VazComboBox box;
    const QFontMetrics metrics(QApplication::font());
    const int shortWidth = metrics.horizontalAdvance("D1");
    const int longWidth = metrics.horizontalAdvance("Matrix standard of the long array");

    EXPECT_EQ(box.AddString("D1"), 0);
    EXPECT_EQ(box.GetDropListWidth(), static_cast<std::uint32_t>(shortWidth + 4));
    EXPECT_EQ(box.GetLongestEntry(), 2);
    EXPECT_EQ(box.AddString("Matrix standard of the long array"), 1);
    EXPECT_EQ(box.GetDropListWidth(), static_cast<std::uint32_t>(longWidth + 4));
    EXPECT_EQ(box.GetLongestEntry(), 33);
    // A narrower entry still adds its 4 pixels; the longest entry stays.
    EXPECT_EQ(box.AddString("D2"), 2);
    EXPECT_EQ(box.GetDropListWidth(), static_cast<std::uint32_t>(longWidth + 8));
    EXPECT_EQ(box.GetLongestEntry(), 33);
    // A null text is added without measuring.
    EXPECT_EQ(box.AddString(nullptr), 3);
    EXPECT_EQ(box.GetDropListWidth(), static_cast<std::uint32_t>(longWidth + 8));
    EXPECT_EQ(box.count(), 4);
    EXPECT_EQ(box.itemText(1), "Matrix standard of the long array");

    box.SetDropListWidth(17);
    EXPECT_EQ(box.GetDropListWidth(), 17u);
}

TEST_F(VazComboBoxTest, DropsItsListWideEnoughForTheLongestEntry)
{
    QWidget page;
    auto* box = new VazComboBox(&page);
    box->setGeometry(10, 10, 90, box->sizeHint().height());
    for (const char* name : {"GS500", "GS500 with the long fragments of the sizing ladder", "LIZ120", "ROX1000"}) {
        box->AddString(name);
    }
    page.resize(400, 300);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    box->showPopup();
    DropListMetrics metrics;
    metrics.scrollBarWidth = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box);
    const std::uint32_t expected = DroppedListWidth(box->GetDropListWidth(), 4, box->GetLongestEntry(), metrics);
    ASSERT_GT(expected, 90u);
    EXPECT_EQ(box->GetDroppedWidth(), expected);
    QWidget* popup = box->view()->window();
    ASSERT_NE(popup, &page);
    EXPECT_EQ(popup->width(), static_cast<int>(expected));
    EXPECT_TRUE(toolbelt_ui_testing::SaveScreenshot(*popup, "VazComboBoxDropped"));
    box->hidePopup();
}

TEST_F(VazComboBoxTest, ShortEntriesKeepTheBoxsOwnWidth)
{
    QWidget page;
    auto* box = new VazComboBox(&page);
    box->setGeometry(10, 10, 120, box->sizeHint().height());
    box->AddString("D1");
    box->AddString("D2");
    page.resize(300, 200);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    box->showPopup();
    EXPECT_EQ(box->GetDroppedWidth(), 0u);
    EXPECT_GE(box->view()->window()->width(), 120);
    box->hidePopup();
}

} // namespace

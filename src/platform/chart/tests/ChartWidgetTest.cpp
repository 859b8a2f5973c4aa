#include "platform/chart/ChartWidget.h"

#include "ChartTestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

namespace platform {
namespace {

using namespace chartprop;
using namespace charttest;

class ChartWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::vector<float> ys;
        for (int i = 0; i < 50; ++i) {
            ys.push_back(static_cast<float>(20 + i));
        }
        model_ = LineModel(1, 50, ys, {0x2020FF});
        widget_ = std::make_unique<ChartWidget>(model_);
        widget_->resize(800, 500);
        widget_->show();
        QObject::connect(widget_.get(), &ChartWidget::notification, [this](int code) { codes_.push_back(code); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget_.get()));
        widget_->repaint();
        ASSERT_TRUE(model_.HasLayout());
        plot_ = model_.LastLayout().plot;
    }

    HotSpotRecord HotSpot() const
    {
        HotSpotRecord record;
        EXPECT_EQ(model_.GetArray(HotSpotData, reinterpret_cast<std::uint8_t*>(&record)), 28);
        return record;
    }

    bool Signalled(int code) const { return std::find(codes_.begin(), codes_.end(), code) != codes_.end(); }

    ChartModel model_;
    std::unique_ptr<ChartWidget> widget_;
    std::vector<int> codes_;
    PixelRect plot_;
};

TEST_F(ChartWidgetTest, DraggedZoomBoxZoomsTheChartAndCommandEndsIt)
{
    model_.SetInt(ZoomStyle, 3);
    const QPoint from(plot_.left + 100, plot_.top + 50), to(plot_.left + 300, plot_.top + 200);
    QTest::mousePress(widget_.get(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(widget_.get(), to);
    QTest::mouseRelease(widget_.get(), Qt::LeftButton, Qt::NoModifier, to);

    EXPECT_EQ(model_.GetInt(Zoomed), 1);
    const ChartLayout& layout = model_.LastLayout();
    EXPECT_DOUBLE_EQ(model_.GetDouble(ZoomMinX), layout.GraphX(from.x()));
    EXPECT_DOUBLE_EQ(model_.GetDouble(ZoomMaxX), layout.GraphX(to.x()));
    EXPECT_DOUBLE_EQ(model_.GetDouble(ZoomMinY), layout.GraphY(to.y()));
    EXPECT_DOUBLE_EQ(model_.GetDouble(ZoomMaxY), layout.GraphY(from.y()));
    EXPECT_TRUE(Signalled(ZoomFinished));

    // The next paint shows the zoom range edge to edge.
    widget_->repaint();
    std::int32_t axis = 0, px = 0, py = 0;
    double gx = model_.GetDouble(ZoomMinX), gy = model_.GetDouble(ZoomMaxY);
    ASSERT_TRUE(widget_->Convert(&axis, &px, &py, &gx, &gy, false, false, 1));
    EXPECT_EQ(px, plot_.left);
    EXPECT_EQ(py, plot_.top);

    model_.SendCommand(EndZoom);
    EXPECT_EQ(model_.GetInt(Zoomed), 0);
}

TEST_F(ChartWidgetTest, ClickWithoutDragDoesNotZoom)
{
    model_.SetInt(ZoomStyle, 3);
    QTest::mouseClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, QPoint(plot_.left + 100, plot_.top + 50));
    EXPECT_EQ(model_.GetInt(Zoomed), 0);
    EXPECT_FALSE(Signalled(ZoomFinished));
}

TEST_F(ChartWidgetTest, PanReportsCursorAndGraphPoint)
{
    model_.SetInt(ZoomStyle, 0);
    const QPoint from(plot_.left + 100, plot_.top + 100), to(plot_.left + 160, plot_.top + 130);
    QTest::mousePress(widget_.get(), Qt::LeftButton, Qt::NoModifier, from);
    ASSERT_TRUE(Signalled(MouseNotice));
    QTest::mouseMove(widget_.get(), to);
    QTest::mouseRelease(widget_.get(), Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_TRUE(Signalled(ButtonReleased));
    EXPECT_EQ(codes_.back(), ButtonReleased);

    std::int32_t cursor[2] = {};
    ASSERT_EQ(model_.GetArray(CursorPosition, cursor), 2);
    EXPECT_EQ(cursor[0], to.x());
    EXPECT_EQ(cursor[1], to.y());
    double graph[2] = {};
    ASSERT_EQ(model_.GetArray(GraphPoint, graph), 2);
    // The graph point is where convert puts the cursor.
    std::int32_t axis = 0, px = cursor[0], py = cursor[1];
    double gx = 0, gy = 0;
    widget_->Convert(&axis, &px, &py, &gx, &gy, false, false, 0);
    EXPECT_DOUBLE_EQ(graph[0], gx);
    EXPECT_DOUBLE_EQ(graph[1], gy);
    EXPECT_EQ(model_.GetInt(Zoomed), 0) << "a pan never zooms";
}

TEST_F(ChartWidgetTest, HoveringASubsetFillsTheHotSpotRecord)
{
    const QPoint point = PixelOf(model_, 25.0, 45.0);
    QTest::mouseMove(widget_.get(), point);
    ASSERT_TRUE(Signalled(MouseNotice));
    HotSpotRecord spot = HotSpot();
    EXPECT_EQ(spot.kind, HotSpotSubset);
    EXPECT_EQ(spot.data1, 0);
    EXPECT_EQ(spot.data2, 25);

    // Away from the line, in the graph: the graph area; leaving the subset says so.
    codes_.clear();
    QTest::mouseMove(widget_.get(), QPoint(point.x(), plot_.bottom - 5));
    spot = HotSpot();
    EXPECT_EQ(spot.kind, HotSpotGraph);
    EXPECT_TRUE(Signalled(HotSpotLeft));
}

TEST_F(ChartWidgetTest, RightClickAndDoubleClickAreSignalled)
{
    const QPoint inside(plot_.left + 50, plot_.top + 50);
    QTest::mouseClick(widget_.get(), Qt::RightButton, Qt::NoModifier, inside);
    EXPECT_TRUE(Signalled(RightClick));
    QTest::mouseDClick(widget_.get(), Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_TRUE(Signalled(DoubleClick));
}

} // namespace
} // namespace platform

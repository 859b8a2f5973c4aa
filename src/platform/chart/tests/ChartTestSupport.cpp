#include "ChartTestSupport.h"

#include <QApplication>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

namespace platform::charttest {

namespace {

// Widgets and fonts need an application; it is destroyed after the last test, while Qt's
// globals exist.
class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[24] = "platform_chart_qt_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

std::string ImagePath(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(VAZ_BINARY_DIR) / "chart-images";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

ChartModel LineModel(int subsets, int points, const std::vector<float>& ys, const std::vector<std::uint32_t>& colors)
{
    using namespace chartprop;
    ChartModel model;
    std::vector<float> xs;
    for (int s = 0; s < subsets; ++s) {
        for (int i = 0; i < points; ++i) {
            xs.push_back(static_cast<float>(i));
        }
    }
    model.SetInt(Subsets, subsets);
    model.SetInt(Points, points);
    model.SetInt(ArraysBySubset, 1);
    model.SetArray(XData, xs.data(), static_cast<std::int32_t>(xs.size()));
    model.SetArray(YData, ys.data(), static_cast<std::int32_t>(ys.size()));
    model.SetArray(SubsetColors, colors.data(), static_cast<std::int32_t>(colors.size()));
    model.SetInt(ManualScaleX, 3);
    model.SetDouble(ManualMinX, 0.0);
    model.SetDouble(ManualMaxX, points - 1.0);
    model.SetInt(ManualScaleY, 3);
    model.SetDouble(ManualMinY, 0.0);
    model.SetDouble(ManualMaxY, 100.0);
    model.SetInt(GridLines, 0);
    model.SetText(MainTitle, "Analyzed Data");
    model.SetText(XAxisLabel, "Time (Minutes)");
    model.SetText(YAxisLabel, "Activity (cnts)");
    model.SetWindowSize(800, 500);
    model.ResetImage(0, 0);
    return model;
}

QPoint PixelOf(const ChartModel& model, double x, double y)
{
    std::int32_t axis = 0, px = 0, py = 0;
    model.Convert(&axis, &px, &py, &x, &y, false, false, 1);
    return {px, py};
}

bool SameColor(QRgb pixel, std::uint32_t color)
{
    return qRed(pixel) == static_cast<int>(color & 0xFF) && qGreen(pixel) == static_cast<int>((color >> 8) & 0xFF) &&
           qBlue(pixel) == static_cast<int>((color >> 16) & 0xFF);
}

int CountColor(const QImage& image, const QRect& rect, std::uint32_t color)
{
    int count = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            count += SameColor(image.pixel(x, y), color);
        }
    }
    return count;
}

} // namespace platform::charttest

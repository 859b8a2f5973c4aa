// Chart repaints per second: a 1600 x 900 chart with 16 subsets of 1,200 points and with 8 of
// 43,320 (the full-graph length of a trace), drawn by our renderer with titles, axes and grid,
// beside QPainter's plain drawPolyline of the same points (no axes, no text) in the same run.
// The ratio of the two rates is printed after the run.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/QtChartCanvas.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

// Electropherogram-like subsets: a baseline with a peak every 40 points, offset per subset.
platform::ChartModel MakeModel(int subsets, int points)
{
    using namespace platform::chartprop;
    platform::ChartModel model;
    std::vector<float> xs, ys;
    xs.reserve(static_cast<std::size_t>(subsets) * points);
    ys.reserve(xs.capacity());
    for (int s = 0; s < subsets; ++s) {
        for (int i = 0; i < points; ++i) {
            const double phase = std::fmod(i + s * 5.0, 40.0) - 20.0;
            xs.push_back(static_cast<float>(i / 120.0));
            ys.push_back(static_cast<float>(100.0 + s * 20.0 + 800.0 * std::exp(-phase * phase / 8.0)));
        }
    }
    model.SetInt(Subsets, subsets);
    model.SetInt(Points, points);
    model.SetInt(ArraysBySubset, 1);
    model.SetArray(XData, xs.data(), static_cast<std::int32_t>(xs.size()));
    model.SetArray(YData, ys.data(), static_cast<std::int32_t>(ys.size()));
    model.SetText(MainTitle, "Analyzed Data");
    model.SetText(XAxisLabel, "Time (Minutes)");
    model.SetText(YAxisLabel, "Activity (cnts)");
    model.SetInt(GridLines, 1);
    return model;
}

void Chart(benchmark::State& state)
{
    const platform::ChartModel model = MakeModel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        platform::QtChartCanvas canvas(painter);
        platform::ChartRenderer::Draw(model, canvas, kWidth, kHeight);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["repaints_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}

// The peer: every subset as one QPainter polyline over the same pixel mapping, on a cleared image.
void PlainPolyline(benchmark::State& state)
{
    const int subsets = static_cast<int>(state.range(0)), points = static_cast<int>(state.range(1));
    platform::ChartModel model = MakeModel(subsets, points);
    const platform::ChartLayout layout = platform::ComputeChartLayout(model, kWidth, kHeight);
    const auto& xs = *model.FloatArray(platform::chartprop::XData);
    const auto& ys = *model.FloatArray(platform::chartprop::YData);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QVector<QPointF> line(points);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        for (int s = 0; s < subsets; ++s) {
            painter.setPen(platform::ToQColor(platform::DefaultSubsetColor(s)));
            for (int i = 0; i < points; ++i) {
                const std::size_t at = static_cast<std::size_t>(s) * points + i;
                line[i] = QPointF(layout.PixelX(xs[at]), layout.PixelY(ys[at]));
            }
            painter.drawPolyline(line.constData(), points);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["repaints_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}

BENCHMARK(Chart)->Args({16, 1200})->Args({8, 43320})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainPolyline)->Args({16, 1200})->Args({8, 43320})->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each run's rate so the ratios can be printed after the run.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            const auto found = run.counters.find("repaints_per_s");
            if (found != run.counters.end() && run.run_type == Run::RT_Iteration) {
                rates_[run.benchmark_name()] = found->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        for (const char* args : {"16/1200", "8/43320"}) {
            const auto ours = rates_.find(std::string("Chart/") + args + "/real_time");
            const auto peer = rates_.find(std::string("PlainPolyline/") + args + "/real_time");
            if (ours != rates_.end() && peer != rates_.end() && peer->second > 0) {
                std::printf("chart %s: %.1f repaints/s, plain drawPolyline %.1f/s, ratio %.2f\n", args, ours->second,
                            peer->second, ours->second / peer->second);
            }
        }
    }

private:
    std::map<std::string, double> rates_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

// Zoom and scroll steps per second of a sequencing pane: four dyes of 15,000 points with 800
// called bases, shown at 1600 x 400 offscreen. A step changes what the view shows (a zoom box of
// 100 bases or its unzoom, or one scroll-bar move of the zoom window), moves or rebuilds the
// base marks, and paints the pane. The goal is at least 30 steps a second; the rates are
// printed against it after the run. There is no outside peer for a whole trace pane.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/chart/ChartProperty.h"
#include "sequencing/graphics/DuderView.h"
#include "sequencing/graphics/tests/TestChannelData.h"
#include "sequencing/graphics/ui/OgramPane.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 400;
constexpr int kBases = 800;
constexpr int kPoints = 15000;
constexpr double kStepsGoal = 30.0;

// A sequencing pane showing the made-up run whole.
struct SequencingPane {
    SequencingPane() : trace(plottest::MadeUpLetters(kBases), 18, kPoints)
    {
        auto owned = std::make_unique<CDuderView>();
        view = owned.get();
        pane = std::make_unique<COgramPane>(nullptr, std::move(owned));
        pane->resize(kWidth, kHeight);
        pane->SetViewType(4);
        view->DisplaySetChannels(trace.Channels());
        pane->InitialUpdate();
        view->DisplaySetOgramArray(&trace.data);
        view->DisplayData(0, 0);
        view->SetPlotBaseSequence(trace.sequence);
        view->DisplayBaseSequence();
        pane->SetGraphMode(GRAPH_MODE_ZOOM);
        pane->show();
        QApplication::processEvents();
    }

    void Paint() { benchmark::DoNotOptimize(pane->grab().toImage().constBits()); }

    // Zooms on 100 bases from base first, the way the chart's zoom box does.
    void ZoomOnBases(int first)
    {
        ChartHandle chart = view->GetPlotHWnd();
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        view->GetAxisValues(x1, x2, y1, y2);
        chart->StartZoom(view->Access_XBaseSeqLoc(first), view->Access_XBaseSeqLoc(first + 100), y1, y2);
        view->OnChartNotification(platform::chartprop::ZoomFinished);
    }

    plottest::MadeUpSequencing trace;
    CDuderView* view = nullptr;
    std::unique_ptr<COgramPane> pane;
};

void ZoomSteps(benchmark::State& state)
{
    SequencingPane shown;
    int step = 0;
    for (auto _ : state) {
        if (step % 2 == 0) {
            shown.ZoomOnBases((step * 37) % (kBases - 120));
        } else {
            shown.pane->Unzoom(true);
        }
        shown.Paint();
        ++step;
    }
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

void ScrollSteps(benchmark::State& state)
{
    SequencingPane shown;
    shown.ZoomOnBases(0);
    int position = 0;
    for (auto _ : state) {
        position = (position + 600) % (COgramView::kScrollRange + 1);
        shown.pane->ScrollBar()->setValue(position);
        shown.view->RescaleBaseSequenceLoc();
        shown.Paint();
    }
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

BENCHMARK(ZoomSteps)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScrollSteps)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each run's rate so it can be set against the goal after the run.
class StepReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            const auto found = run.counters.find("steps_per_s");
            if (found != run.counters.end() && run.run_type == Run::RT_Iteration) {
                rates_[run.benchmark_name()] = found->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintAgainstGoal() const
    {
        for (const auto& [name, rate] : rates_) {
            std::printf("%s: %.1f steps/s, goal %.0f, ratio %.2f\n", name.c_str(), rate, kStepsGoal,
                        rate / kStepsGoal);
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
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    StepReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintAgainstGoal();
    benchmark::Shutdown();
    return 0;
}

// The trend chart with a table of 100,000 rows: a refresh (one pass over the
// table), a scroll step (the 30-row window only), and the chart painted.

#include "mainwindow/ChartView.h"
#include "mainwindow/TrendChart.h"
#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>

#include <cstdio>
#include <functional>
#include <memory>

#ifdef TAVRIN_GOOGLE_BENCHMARK
#include <benchmark/benchmark.h>
#endif

namespace {
// The number of table rows the chart works over in every timing.
constexpr int Rows = 100000;

// The window owns the view and scroll bar as child widgets. The chart is built last, after the
// table is filled and the view sized, and being declared last it is destroyed first, before the
// table and widgets it refers to.
struct Bench {
    MeasureTable table;
    QWidget window;
    ChartView* view = new ChartView(&window);
    QScrollBar* scroll = new QScrollBar(Qt::Horizontal, &window);
    std::unique_ptr<TrendChart> chart;

    Bench() {
        using namespace MeasureColumns;
        InitTable(table);
        std::vector<MeasureRowTexts> body;
        body.reserve(Rows);
        // Every eleventh row has no 60° value ("-"). The % binds tighter than /, so r % 17 / 2.0
        // is (r % 17) / 2.0, for example 8.5 for r = 17 × n + 17 - 0… i.e. r % 17 = 16 gives 8.
        for (int r = 1; r <= Rows; ++r) {
            MeasureRowTexts t;
            t[No] = QString::number(r);
            t[Name] = SampleName(r);
            t[Value20] = QString::number(40 + (r % 23) / 2.0);
            t[Value60] = r % 11 == 0 ? QStringLiteral("-") : QString::number(90 + r % 17 / 2.0);
            t[Value85] = QString::number(95 + r % 7 / 2.0);
            t[Sort] = QStringLiteral("Sample");
            for (int c = Diff20; c <= Result; ++c)
                t[size_t(c)] = QStringLiteral("-");
            body.push_back(t);
        }
        table.replaceBody(body);
        // The view is twice a base size, matching the scale of 2 passed to OnWindowScaled below.
        view->resize(1145 * 2, 269 * 2);
        chart = std::make_unique<TrendChart>(table, *scroll, *view);
        chart->PrepareChart();
        chart->RecordLayout();
        chart->OnWindowScaled(2, 2);
        chart->RefreshChart();
    }

    void scrollStep() {
        // Wraps back to 0 past the maximum, so repeated steps keep moving the 30-row window
        // instead of stopping at the end.
        const int next = scroll->value() + 1;
        scroll->setValue(next > scroll->maximum() ? 0 : next);
    }
    void paint() {
        // Paints the view into an off-screen pixmap of its own size, so the timing covers painting
        // only.
        QPixmap pixmap(view->size());
        view->render(&pixmap);
    }
};

Bench& bench() {
    // Built on the first call, after QApplication exists, which the widgets need. Every benchmark
    // then shares the one filled table.
    static Bench b;
    return b;
}
} // namespace

#ifdef TAVRIN_GOOGLE_BENCHMARK

static void BM_RefreshChart(benchmark::State& state) {
    for (auto _ : state)
        bench().chart->RefreshChart();
}
static void BM_ScrollStep(benchmark::State& state) {
    for (auto _ : state)
        bench().scrollStep();
}
static void BM_ScrollToNewest(benchmark::State& state) {
    for (auto _ : state) {
        // Resets to the start each time, so ScrollToNewest always has the whole range to jump
        // across.
        bench().scroll->setValue(0);
        bench().chart->ScrollToNewest();
    }
}
static void BM_PaintChart(benchmark::State& state) {
    for (auto _ : state)
        bench().paint();
}
BENCHMARK(BM_RefreshChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollToNewest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintChart)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench(); // the table is filled once, outside the timings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#else

namespace {
// The best of `repeats` runs, in milliseconds.
double bestOf(int repeats, const std::function<void()>& run) {
    // best starts at -1, meaning no run yet. The fastest run's nanoseconds are kept and returned
    // as milliseconds.
    qint64 best = -1;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        const qint64 ns = timer.nsecsElapsed();
        if (best < 0 || ns < best)
            best = ns;
    }
    return double(best) / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Bench& b = bench();
    std::printf("%d rows\n", Rows);
    std::printf("RefreshChart     %8.3f ms\n", bestOf(10, [&] { b.chart->RefreshChart(); }));
    std::printf("scroll step      %8.3f ms\n", bestOf(100, [&] { b.scrollStep(); }));
    std::printf("ScrollToNewest   %8.3f ms\n", bestOf(100, [&] {
                    b.scroll->setValue(0);
                    b.chart->ScrollToNewest();
                }));
    std::printf("paint            %8.3f ms\n", bestOf(10, [&] { b.paint(); }));
    return 0;
}

#endif

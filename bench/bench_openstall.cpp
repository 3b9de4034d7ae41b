// Opening a large data file into a shown grid and trend chart, as the main
// window's Open does: how long the event loop went without turning (the
// window frozen), and how long the whole open took. The file is read, checked
// and turned into evaluated rows on a worker; what is left on the window's
// thread is taking the rows, the views' reset and the chart's refresh.
//
//   bench_openstall [ROWS [REPEATS]]   100,000 rows, 5 opens by default

#include "QuietFileCommands.h"
#include "documents/DataFileFormat.h"
#include "mainwindow/ChartView.h"
#include "mainwindow/TrendChart.h"
#include "platform/TextCodePage.h"
#include "table/MeasureColumns.h"
#include "table/MeasureGridView.h"
#include "table/MeasureTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QByteArray fileOfRows(int rows) {
    return DataFileFormat::serialize(sampleContents(rows), TextCodePage(QStringLiteral("GBK")));
}

struct Open {
    double wholeMs = 0;
    double longestStallMs = 0;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.vk"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(fileOfRows(rows)) <= 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();

    // The chart is made once the table is there; the open refreshes it.
    std::unique_ptr<TrendChart> chart;
    DataFileCommands::Hooks hooks;
    hooks.refreshChart = [&] { chart->RefreshChart(); };
    QuietDataFiles files(hooks);
    MeasureTable& table = files.table;
    QWidget window;
    auto* grid = new MeasureGridView(table, &window);
    grid->setGeometry(0, 0, 1100, 400);
    auto* chartView = new ChartView(&window);
    chartView->setGeometry(0, 400, 1100, 270);
    auto* scroll = new QScrollBar(Qt::Horizontal, &window);
    scroll->setGeometry(0, 670, 1100, 20);
    chart = std::make_unique<TrendChart>(table, *scroll, *chartView);
    chart->PrepareChart();
    chart->RecordLayout();
    chart->RefreshChart();
    window.resize(1100, 690);
    window.show();
    app.processEvents();

    std::printf("opening %d rows into a shown grid and chart (%s)\n\n", rows,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%4s | %12s | %22s\n", "open", "whole open", "longest event-loop stall");
    std::vector<Open> opens;
    for (int i = 1; i <= repeats; ++i) {
        // A timer due at once stands for the window's repaints: the longest
        // gap between its turns is the longest the window stood frozen.
        QElapsedTimer clock;
        qint64 lastTurnNs = 0;
        qint64 longestNs = 0;
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestNs = std::max(longestNs, now - lastTurnNs);
            lastTurnNs = now;
        });
        clock.start();
        turns.start();
        if (!files.commands.OpenDataFileAt(path)) {
            std::fprintf(stderr, "open failed\n");
            return 1;
        }
        const double wholeMs = double(clock.nsecsElapsed()) / 1e6;
        // The paint of the opened table is part of the stall.
        app.processEvents();
        turns.stop();
        const qint64 now = clock.nsecsElapsed();
        longestNs = std::max(longestNs, now - lastTurnNs);
        opens.push_back({wholeMs, double(longestNs) / 1e6});
        std::printf("%4d | %9.0f ms | %19.0f ms\n", i, opens.back().wholeMs,
                    opens.back().longestStallMs);
        std::fflush(stdout);
    }
    std::sort(opens.begin(), opens.end(),
              [](const Open& a, const Open& b) { return a.longestStallMs < b.longestStallMs; });
    std::printf("\nmedian longest stall %.0f ms\n", opens[opens.size() / 2].longestStallMs);
    return 0;
}

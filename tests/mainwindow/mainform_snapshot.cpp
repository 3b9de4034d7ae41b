// Draws the main window with a table of N rows and saves it as a PNG, to
// look at the layout and the chart at a given screen size:
//
//   mainform_snapshot [--restored] ROWS OUTPUT.png [HOLD_MS]
//
// The window fills the screen's available area as a maximised window does,
// or keeps its design size with --restored. HOLD_MS keeps it on the screen
// that much longer after saving.

#include "ChartTables.h"

#include "mainwindow/ChartView.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TrendChart.h"
#include "table/MeasureGridView.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const bool restored = args.removeAll(QStringLiteral("--restored")) > 0;
    if (args.size() != 2 && args.size() != 3) {
        std::fprintf(stderr, "usage: %s [--restored] ROWS OUTPUT.png [HOLD_MS]\n", argv[0]);
        return 2;
    }
    const int rows = args[0].toInt();
    const QString output = args[1];
    const int holdMs = args.size() == 3 ? args[2].toInt() : 0;

    MeasureTable table;
    QStringList readings;
    for (int r = 1; r <= rows; ++r) {
        // A VK300 run with a drifting sample and the odd missing angle.
        const double v20 = 40 + (r * 37 % 23) / 2.0;
        const double v60 = 88 + (r * 13 % 17) / 2.0;
        const QString v85 = r % 9 == 0 ? QStringLiteral("-") : QString::number(95 + r % 7 / 2.0);
        readings << QStringLiteral("%1|%2|%3").arg(v20).arg(v60).arg(v85);
    }
    ChartTables::fill(table, readings);

    MainForm form(new MeasureGridView(table));
    TrendChart chart(table, *form.HScroll1, *form.Picture4);
    form.attachChart(&chart);
    chart.PrepareChart();
    form.Label1->setText(QStringLiteral("Tolerance: 1.5"));
    form.ShowPrintInfo({QStringLiteral("QC-2024-0117"), QStringLiteral("Tavrin Coatings Ltd."),
                        QStringLiteral("Quality Control"), QStringLiteral("Operator 3"),
                        QStringLiteral("PN-4471"), QStringLiteral("Gloss panel, black")});
    form.setStatusText(
        QStringLiteral(" The current communication port is /dev/pts/3，the communication port "
                       "was opened! Instrument Model: VK300"));
    form.RecordLayout();
    if (restored) {
        form.show();
    } else {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            form.setGeometry(screen->availableGeometry());
        form.showMaximized();
    }
    form.Timer2->start();
    chart.RefreshChart();
    chart.ScrollToNewest();

    QTimer::singleShot(600, &app, [&] {
        const bool saved = form.grab().save(output);
        std::printf("%s %dx%d rows=%d\n", qPrintable(output), form.width(), form.height(), rows);
        QTimer::singleShot(holdMs, &app, [&app, saved] { app.exit(saved ? 0 : 1); });
    });
    return app.exec();
}

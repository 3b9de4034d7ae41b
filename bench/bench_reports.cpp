// The spreadsheet export through the real helper and LibreOffice, timed from
// the click (file already chosen) to the end of the export (file saved and
// read back): the first export including the office's start, then exports of
// 10, 1,000 and 10,000 rows with the office running, and a printed report of
// 1,000 rows into a PDF. The reference: the same running office converting
// the same 10,000 rows from a CSV file to .xls with its own import and
// export filters; the bench prints both and their ratio. A plain timing
// program: the work happens in another process, driven from the event loop.

#include "documents/PrintInfo.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "reports/PrintedReport.h"
#include "reports/SpreadsheetExport.h"
#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"
#include "table/Tolerance.h"
#include "windows/MainWindowControls.h"
#include "workbook/WorkbookClient.h"
#include "workbook/WorkbookRequests.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

class FixedFileDialogs : public FileDialogs {
public:
    QString path;
    PrinterChoice printer;
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return path; }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return {}; }
    std::optional<PrinterChoice> choosePrinter(const QString&) override { return printer; }
};

// Only the end messages come here; anything but success is reported.
class ReportingPrompter : public Prompter {
public:
    PromptAnswer ask(const QString&, const QString& text, PromptButtons, PromptIcon) override {
        if (!text.startsWith(QLatin1String("Data export is completed")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
        return PromptAnswer::Ok;
    }
};

class HeadlessWindow : public MainWindowControls {
public:
    QWidget owner;
    QWidget* window() override { return &owner; }
    void setWindowEnabled(bool) override {}
    void setOperationRunning(bool) override {}
    void setInfoFrameEnabled(bool) override {}
    void setPanelsEnabled(bool) override {}
    void setCommandTimerRunning(bool) override {}
};

void fill(MeasureTable& table, int rows) {
    std::vector<MeasureRowTexts> body(static_cast<size_t>(rows));
    for (int r = 1; r <= rows; ++r) {
        MeasureRowTexts& t = body[size_t(r - 1)];
        t[MeasureColumns::No] = QString::number(r);
        t[MeasureColumns::Name] = QStringLiteral("S%1").arg(r, 3, 10, QLatin1Char('0'));
        t[MeasureColumns::Value20] = QString::number(90 + (r % 100) / 10.0);
        t[MeasureColumns::Value60] = QStringLiteral("100");
        t[MeasureColumns::Value85] =
            r % 7 == 0 ? QStringLiteral("-") : QString::number(80 + r % 13);
        t[MeasureColumns::Sort] = QStringLiteral("Sample");
        t[MeasureColumns::Diff20] = QStringLiteral("-");
        t[MeasureColumns::Diff60] = QStringLiteral("-");
        t[MeasureColumns::Diff85] = QStringLiteral("-");
        t[MeasureColumns::Result] = QStringLiteral("-");
    }
    table.replaceBody(body);
    table.setCheck(1, MeasureColumns::Sel, rows, MeasureColumns::Sel, CellCheck::Ticked);
}

// CPU time (user + system) a process has used so far, in milliseconds.
double cpuMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // Fields after the command name in parentheses; utime and stime are the
    // 14th and 15th of the whole line.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

qint64 parentOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// The CPU time of the three processes at work: this one, the helper and
// its office. On a loaded machine wall time mostly measures the waits for
// the processor; CPU time does not.
struct CpuClock {
    qint64 office = 0, helper = 0;
    double total() const {
        return cpuMs(QCoreApplication::applicationPid()) + cpuMs(helper) + cpuMs(office);
    }
};

// Returns when the helper has answered a request sent now, that is, has
// done what it does after its previous answers.
void awaitHelper(WorkbookClient& client) {
    QEventLoop loop;
    client.send(WorkbookRequests::start(), [&](const WorkbookReply&) { loop.quit(); });
    loop.exec();
}

// Milliseconds for one export of `rows` rows; negative when it failed.
double timeExport(WorkbookClient& client, int rows, const QString& file,
                  const CpuClock* cpu = nullptr, double* cpuUsed = nullptr) {
    MeasureTable table;
    fill(table, rows);
    ReportingPrompter prompter;
    FixedFileDialogs dialogs;
    dialogs.path = file;
    HeadlessWindow window;
    SpreadsheetExport exporter(table, client, prompter, dialogs, window, TAVRIN_TEMPLATE_DIR);
    QEventLoop loop;
    bool written = false;
    QObject::connect(&exporter, &SpreadsheetExport::finished, &loop, [&](bool ok) {
        written = ok;
        loop.quit();
    });
    QElapsedTimer clock;
    const double cpuBefore = cpu ? cpu->total() : 0;
    clock.start();
    exporter.ExportSelectedRows();
    if (exporter.isRunning())
        loop.exec();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    // After its answer the helper loads the template for the next export;
    // that is no part of the time from the click to the saved file, but it
    // is work the export causes: its CPU time counts, and the next step
    // starts when it is done (as a user's next click comes much later).
    awaitHelper(client);
    if (cpu && cpuUsed)
        *cpuUsed = cpu->total() - cpuBefore;
    return written ? ms : -1;
}

double timeReport(WorkbookClient& client, int rows, const QString& pdf) {
    MeasureTable table;
    fill(table, rows);
    PrintInfo info;
    info.texts = {"D-01", "Plant A", "Quality", "Operator 1", "P-7", "Panel"};
    Tolerance tolerance;
    tolerance.setText(QStringLiteral("1.5"), Tolerance::Source::Settings);
    ReportingPrompter prompter;
    FixedFileDialogs dialogs;
    dialogs.printer = PrinterChoice{{}, pdf};
    HeadlessWindow window;
    PrintedReport report(table, info, tolerance, client, prompter, dialogs, window,
                         TAVRIN_TEMPLATE_DIR);
    QEventLoop loop;
    bool printed = false;
    QObject::connect(&report, &PrintedReport::finished, &loop, [&](bool ok) {
        printed = ok;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    report.PrintAllRows();
    if (report.isRunning())
        loop.exec();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    awaitHelper(client);
    return printed ? ms : -1;
}

// The rows of fill() as the export writes them (A..E), as a CSV file.
bool writeCsv(int rows, const QString& path) {
    MeasureTable table;
    fill(table, rows);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (int r = 1; r <= rows; ++r) {
        bytes += QByteArray::number(r) + ',' + table.text(r, MeasureColumns::Name).toUtf8();
        for (int c = MeasureColumns::Value20; c <= MeasureColumns::Value85; ++c) {
            const QString& text = table.text(r, c);
            bytes += ',' + (text == QLatin1String("-") ? QByteArray("\\") : text.toUtf8());
        }
        bytes += '\n';
    }
    return file.write(bytes) == bytes.size();
}

// Milliseconds for the office's own conversion of `csv` to `xls`.
double timeConversion(WorkbookClient& client, const QString& csv, const QString& xls) {
    QEventLoop loop;
    bool converted = false;
    QElapsedTimer clock;
    clock.start();
    client.send(WorkbookRequests::convert(csv, xls), [&](const WorkbookReply& reply) {
        converted = reply.ok;
        if (!reply.ok)
            std::fprintf(stderr, "%s\n", qPrintable(reply.error));
        loop.quit();
    });
    loop.exec();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return converted ? ms : -1;
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs.empty() ? -1 : runs[runs.size() / 2];
}

void line(const char* what, std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    if (runs.empty() || runs.front() < 0) {
        std::printf("%-44s failed\n", what);
        return;
    }
    std::printf("%-44s median %8.0f ms   min %8.0f ms   (%zu runs)\n", what, runs[runs.size() / 2],
                runs.front(), runs.size());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const WorkbookClient::Settings settings{TAVRIN_SHEET, {}, 120, 300, 30};

    {
        // A new helper: private profile, office start (with its restart
        // for the new profile), connection, then the export.
        WorkbookClient cold(settings);
        line("first export of 10 rows (office start)",
             {timeExport(cold, 10, dir.filePath(QStringLiteral("cold.xls")))});
    }

    WorkbookClient client(settings);
    timeExport(client, 10, dir.filePath(QStringLiteral("warmup.xls")));
    std::vector<double> exports;
    for (const int rows : {10, 1000, 10000}) {
        std::vector<double> runs;
        for (int i = 0; i < 5; ++i)
            runs.push_back(
                timeExport(client, rows, dir.filePath(QStringLiteral("w%1.xls").arg(i))));
        line(qPrintable(QStringLiteral("export of %1 rows, office running").arg(rows)), runs);
        std::printf("%-44s %lld bytes\n", "  (file written)",
                    QFileInfo(dir.filePath(QStringLiteral("w2.xls"))).size());
        exports = runs;
    }

    // The reference, run alternately with exports so that both meet the
    // same load.
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    if (!writeCsv(10000, csv)) {
        std::printf("reference: the CSV file cannot be written\n");
        return 1;
    }
    timeConversion(client, csv, dir.filePath(QStringLiteral("warmup-csv.xls")));
    CpuClock cpu;
    {
        QEventLoop loop;
        client.send(WorkbookRequests::start(), [&](const WorkbookReply& reply) {
            cpu.office = reply.fields.value(0).toLongLong();
            loop.quit();
        });
        loop.exec();
        cpu.helper = parentOf(cpu.office);
    }
    std::vector<double> conversions;
    double conversionCpu = 0, exportCpu = 0;
    for (int i = 0; i < 5; ++i) {
        const double before = cpu.total();
        conversions.push_back(
            timeConversion(client, csv, dir.filePath(QStringLiteral("c%1.xls").arg(i))));
        conversionCpu += cpu.total() - before;
        double used = 0;
        exports.push_back(
            timeExport(client, 10000, dir.filePath(QStringLiteral("x%1.xls").arg(i)), &cpu, &used));
        exportCpu += used;
    }
    line("reference: office converts 10000 rows CSV->xls", conversions);
    line("export of 10000 rows, all runs", exports);
    const double reference = median(conversions);
    const double measured = median(exports);
    if (reference > 0 && measured > 0)
        std::printf("%-44s %.2f (median export / median reference)\n", "ratio, wall time",
                    measured / reference);
    if (cpu.office > 0 && conversionCpu > 0)
        std::printf("%-44s %.0f / %.0f ms = %.2f (export / reference, 5 runs each)\n",
                    "CPU time of the three processes", exportCpu / 5, conversionCpu / 5,
                    exportCpu / conversionCpu);
    std::vector<double> reports;
    for (int i = 0; i < 3; ++i)
        reports.push_back(timeReport(client, 1000, dir.filePath(QStringLiteral("r%1.pdf").arg(i))));
    line("report of 1000 rows to PDF, office running", reports);
    return 0;
}

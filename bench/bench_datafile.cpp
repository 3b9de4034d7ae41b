// A data file opened, evaluated and saved through the same commands the main
// window uses, beside a plain CSV round trip of the same rows in the system's
// python3 (read, write, fsync), at 1,000, 10,000 and 100,000 rows.
//
// Each side runs as a process of its own, so that its time and peak memory
// are its own: the whole process is timed, start-up included, for both. The
// two sides take turns, run by run, so that a change in the machine's load
// falls on both; each pair gives a ratio, and the median of those is the
// figure. Prints the medians of wall and CPU time, the peak resident memory
// (VmHWM), the median ratios and the growth from one size to the next.
//
//   bench_datafile [--repeats N] [--python PATH]   the comparison (N pairs,
//                                   default 5; PATH default /usr/bin/python3,
//                                   not whatever python3 the PATH finds: a
//                                   shim in front of it would slow the
//                                   reference and flatter the ratios)
//   bench_datafile --round-trip FILE  one open + evaluate + save of FILE

#include "QuietFileCommands.h"
#include "documents/DataFileFormat.h"
#include "documents/DocumentState.h"
#include "documents/PrintInfo.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "platform/TextCodePage.h"
#include "table/DataFileCommands.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The same records as a plain CSV file: the data file without its signature
// record (the print information, then nine fields a row).
QByteArray csvOf(const QByteArray& dataFile) {
    const qsizetype firstLineEnd = dataFile.indexOf('\n');
    return dataFile.mid(firstLineEnd + 1);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---- the child: one whole open + evaluate + save ----------------------------

int roundTrip(const QString& path) {
    QuietDataFiles files;
    DataFileCommands& commands = files.commands;
    // Opening evaluates the tolerance, as the main window's Open does.
    if (!commands.OpenDataFileAt(path)) {
        std::fprintf(stderr, "open failed\n");
        return 1;
    }
    if (!commands.SaveDataFile(false)) {
        std::fprintf(stderr, "save failed\n");
        return 1;
    }
    return 0;
}

// ---- the parent: both sides, timed as processes ------------------------------

struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
};

double cpuMsOfChildren() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Runs a program to its end; its peak memory is what it prints on its last
// line of standard output (in KiB), the time is measured here.
std::optional<Run> runProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double cpuBefore = cpuMsOfChildren();
    QElapsedTimer wall;
    wall.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        return std::nullopt;
    }
    Run run;
    run.wallMs = double(wall.nsecsElapsed()) / 1e6;
    run.cpuMs = cpuMsOfChildren() - cpuBefore;
    const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
    run.peakMiB = lines.back().trimmed().toDouble() / 1024.0;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The two sides' runs taken in turns; medians of each and of the ratios.
struct Pairs {
    Run reference; // medians of wall and CPU time, the largest peak
    Run tavrin;
    double wallRatio = 0;
    double cpuRatio = 0;
};

std::optional<Pairs> inTurns(int repeats, const std::function<std::optional<Run>()>& reference,
                             const std::function<std::optional<Run>()>& tavrin) {
    std::vector<double> refWall, refCpu, ownWall, ownCpu, wallRatios, cpuRatios;
    Pairs p;
    for (int i = 0; i < repeats; ++i) {
        const std::optional<Run> r = reference();
        const std::optional<Run> t = tavrin();
        if (!r || !t)
            return std::nullopt;
        refWall.push_back(r->wallMs);
        refCpu.push_back(r->cpuMs);
        ownWall.push_back(t->wallMs);
        ownCpu.push_back(t->cpuMs);
        wallRatios.push_back(t->wallMs / r->wallMs);
        cpuRatios.push_back(t->cpuMs / std::max(r->cpuMs, 0.001));
        p.reference.peakMiB = std::max(p.reference.peakMiB, r->peakMiB);
        p.tavrin.peakMiB = std::max(p.tavrin.peakMiB, t->peakMiB);
    }
    p.reference.wallMs = median(refWall);
    p.reference.cpuMs = median(refCpu);
    p.tavrin.wallMs = median(ownWall);
    p.tavrin.cpuMs = median(ownCpu);
    p.wallRatio = median(wallRatios);
    p.cpuRatio = median(cpuRatios);
    return p;
}

// Reads every row of the CSV, writes them to a new file and forces that to
// the disk; prints the peak resident memory in KiB.
const char* const PythonRoundTrip = R"(
import csv, os, resource, sys
with open(sys.argv[1], newline='', encoding='gbk') as f:
    rows = list(csv.reader(f))
with open(sys.argv[2], 'w', newline='', encoding='gbk') as f:
    csv.writer(f, quoting=csv.QUOTE_ALL, lineterminator='\r\n').writerows(rows)
    f.flush()
    os.fsync(f.fileno())
print(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss)
)";

struct Size {
    int rows = 0;
    Run reference;
    Run tavrin;
};

void printGrowth(const Size& from, const Size& to) {
    std::printf("%7d -> %7d rows (x%d): python wall x%.1f cpu x%.1f, Tavrin wall x%.1f "
                "cpu x%.1f\n",
                from.rows, to.rows, to.rows / from.rows,
                to.reference.wallMs / from.reference.wallMs,
                to.reference.cpuMs / from.reference.cpuMs, to.tavrin.wallMs / from.tavrin.wallMs,
                to.tavrin.cpuMs / from.tavrin.cpuMs);
}

int compare(int repeats, const QString& python) {
    const QTemporaryDir dir;
    const TextCodePage codePage(QStringLiteral("GBK"));
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<Size> sizes;
    std::printf("whole process, %d runs a side taken in turns: medians of the times and of the "
                "pairs' ratios, peak memory the largest of the runs; reference %s\n\n",
                repeats, qPrintable(python));
    std::printf("%7s %8s | %-30s | %-30s | %s\n", "rows", "bytes", "python csv read+write+fsync",
                "Tavrin open+evaluate+save", "ratio wall / cpu");
    for (const int rows : {1000, 10000, 100000}) {
        const QString vk = dir.filePath(QStringLiteral("rows%1.vk").arg(rows));
        const QString csv = dir.filePath(QStringLiteral("rows%1.csv").arg(rows));
        const QString csvOut = dir.filePath(QStringLiteral("out%1.csv").arg(rows));
        // One untimed round trip first writes the evaluated table: from then
        // on every save must give the bytes it opened.
        if (!writeFile(vk, DataFileFormat::serialize(sampleContents(rows), codePage)) ||
            !runProcess(self, {QStringLiteral("--round-trip"), vk}))
            return 1;
        const QByteArray bytes = readFile(vk);
        if (!writeFile(csv, csvOf(bytes)))
            return 1;
        const auto pairs = inTurns(
            repeats,
            [&] {
                return runProcess(python, {QStringLiteral("-c"),
                                           QString::fromLatin1(PythonRoundTrip), csv, csvOut});
            },
            [&] {
                return runProcess(self, {QStringLiteral("--round-trip"), vk});
            });
        if (!pairs)
            return 1;
        if (readFile(vk) != bytes) {
            std::fprintf(stderr, "the saved file differs from the opened one\n");
            return 1;
        }
        const Run& reference = pairs->reference;
        const Run& tavrin = pairs->tavrin;
        sizes.push_back({rows, reference, tavrin});
        std::printf("%7d %8lld | %7.0f ms wall %7.0f ms cpu %4.0f MiB | %7.0f ms wall %7.0f ms "
                    "cpu %4.0f MiB | %.2f / %.2f\n",
                    rows, static_cast<long long>(bytes.size()), reference.wallMs, reference.cpuMs,
                    reference.peakMiB, tavrin.wallMs, tavrin.cpuMs, tavrin.peakMiB,
                    pairs->wallRatio, pairs->cpuRatio);
        std::fflush(stdout);
    }
    std::printf("\ngrowth\n");
    for (size_t i = 1; i < sizes.size(); ++i)
        printGrowth(sizes[i - 1], sizes[i]);
    return 0;
}

// VmHWM of this process in KiB.
long peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--round-trip") == 0) {
        const int status = roundTrip(QString::fromLocal8Bit(argv[2]));
        std::printf("%ld\n", peakKiB());
        return status;
    }
    int repeats = 5;
    QString python = QStringLiteral("/usr/bin/python3");
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--repeats") == 0) {
            repeats = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--python") == 0) {
            python = QString::fromLocal8Bit(argv[i + 1]);
        } else {
            std::fprintf(stderr, "usage: bench_datafile [--repeats N] [--python PATH]\n");
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "usage: bench_datafile [--repeats N] [--python PATH]\n");
        return 2;
    }
    return compare(repeats, python);
}

// Opening, evaluating and saving a data file of 100,000 rows, through the
// same commands the main window uses.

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
#include "table/ToleranceEvaluation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#ifdef TAVRIN_GOOGLE_BENCHMARK
#include <benchmark/benchmark.h>
#endif

namespace {
constexpr int Rows = 100000;

// Always chooses the same file; never asks anything.
class FixedFileDialogs : public FileDialogs {
public:
    explicit FixedFileDialogs(QString path) : path_(std::move(path)) {}
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return path_; }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return path_; }
    std::optional<PrinterChoice> choosePrinter() override { return std::nullopt; }

private:
    QString path_;
};

class SilentPrompter : public Prompter {
public:
    PromptAnswer ask(const QString& title, const QString& text, PromptButtons,
                     PromptIcon) override {
        std::fprintf(stderr, "unexpected prompt: %s: %s\n", qPrintable(title), qPrintable(text));
        return PromptAnswer::Cancel;
    }
};

DataFileContents sampleContents() {
    DataFileContents c;
    c.info.texts = {"D-01", "Plant A", "Quality", "Operator 1", "P-7", "Panel"};
    c.tolerance = QStringLiteral("1.5");
    c.rows.reserve(Rows);
    for (int r = 1; r <= Rows; ++r) {
        const QString v20 = QString::number(90 + (r % 100) / 10.0);
        const QString v85 = r % 7 == 0 ? QStringLiteral("-") : QString::number(80 + r % 13);
        c.rows.push_back({SampleName(r), v20, QStringLiteral("100"), v85,
                          r == 3 ? QStringLiteral("TYPE") : QStringLiteral("Sample"),
                          QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                          QStringLiteral("-")});
    }
    return c;
}

struct Bench {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("large.vk"));
    TextCodePage codePage{QStringLiteral("GBK")};
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    PrintInfo printInfo;
    SilentPrompter prompter;
    FixedFileDialogs dialogs{path};
    DataFileCommands commands{table, document, tolerance, printInfo, prompter, dialogs, codePage};
    QByteArray bytes;

    Bench() {
        InitTable(table);
        bytes = DataFileFormat::serialize(sampleContents(), codePage);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }

    void open() {
        document.setModified(false);
        commands.OpenDataFile();
        if (table.rows() != Rows + 1)
            std::fprintf(stderr, "open failed: %d rows\n", table.rows());
    }
    void save() {
        if (!commands.SaveDataFile(false))
            std::fprintf(stderr, "save failed\n");
    }
};

Bench& bench() {
    static Bench b;
    return b;
}
} // namespace

#ifdef TAVRIN_GOOGLE_BENCHMARK

static void BM_ParseFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DataFileFormat::parse(bench().bytes, bench().codePage));
}
static void BM_SerializeFile(benchmark::State& state) {
    const DataFileContents contents = sampleContents();
    for (auto _ : state)
        benchmark::DoNotOptimize(DataFileFormat::serialize(contents, bench().codePage));
}
static void BM_OpenDataFile(benchmark::State& state) {
    for (auto _ : state)
        bench().open();
}
static void BM_EvaluateTolerance(benchmark::State& state) {
    bench().open();
    for (auto _ : state)
        EvaluateTolerance(bench().table, bench().tolerance.text());
}
static void BM_SaveDataFile(benchmark::State& state) {
    bench().open();
    for (auto _ : state)
        bench().save();
}
BENCHMARK(BM_ParseFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateTolerance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#else

namespace {
// The best of `repeats` runs, in milliseconds.
double bestOf(int repeats, const std::function<void()>& run) {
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
    QCoreApplication app(argc, argv);
    Bench& b = bench();
    const DataFileContents contents = sampleContents();
    std::printf("%d rows, %lld bytes\n", Rows, static_cast<long long>(b.bytes.size()));
    std::printf("parse              %8.1f ms\n",
                bestOf(5, [&] { (void)DataFileFormat::parse(b.bytes, b.codePage); }));
    std::printf("serialize          %8.1f ms\n",
                bestOf(5, [&] { (void)DataFileFormat::serialize(contents, b.codePage); }));
    std::printf("OpenDataFile       %8.1f ms\n", bestOf(5, [&] { b.open(); }));
    std::printf("EvaluateTolerance  %8.1f ms\n",
                bestOf(5, [&] { EvaluateTolerance(b.table, b.tolerance.text()); }));
    std::printf("SaveDataFile       %8.1f ms\n", bestOf(5, [&] { b.save(); }));
    return 0;
}

#endif

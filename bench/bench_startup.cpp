// Start-up to a painted main window, whole processes under the display in
// DISPLAY (Xvfb): from the start of the process to its "first paint" line,
// Tavrin (against the simulator on a pseudo-terminal, as scripts/run.sh
// starts it) beside a trivial Qt Widgets window (bench/trivial_window), run
// alternately so that both meet the same load. Prints the medians and their
// ratio. A plain timing program.
//
//     bench_startup [runs]   (default 15)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double childrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Milliseconds from the start of `program` to its "first paint"; negative
// when it never came. `cpu` gets the CPU time of the whole run (start, first
// paint, end), which a loaded machine does not stretch.
double timeFirstPaint(const QString& program, double* cpu = nullptr) {
    const double cpuBefore = childrenCpuMs();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVRIN_FIRST_PAINT_EXIT"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    double ms = -1;
    while (process.waitForReadyRead(30000)) {
        if (process.canReadLine() && process.readLine().startsWith("first paint")) {
            ms = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
    }
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (cpu)
        *cpu = childrenCpuMs() - cpuBefore;
    return ms;
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs.empty() ? -1 : runs[runs.size() / 2];
}

void line(const char* what, std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    if (runs.empty() || runs.front() < 0) {
        std::printf("%-40s failed\n", what);
        return;
    }
    std::printf("%-40s median %6.0f ms   min %6.0f ms   max %6.0f ms   (%zu runs)\n", what,
                median(runs), runs.front(), runs.back(), runs.size());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("bench_startup: needs an X display (for example xvfb-run)\n", stderr);
        return 2;
    }
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    // The simulator on a pseudo-terminal, stored as Tavrin's port.
    QProcess simulator;
    simulator.start(QStringLiteral(TAVRIN_VKSIM),
                    {QStringLiteral("--model"), QStringLiteral("VK300")});
    if (!simulator.waitForReadyRead(10000)) {
        std::fputs("bench_startup: the simulator did not start\n", stderr);
        return 1;
    }
    const QString port = QString::fromUtf8(simulator.readLine()).trimmed();
    if (QProcess::execute(QStringLiteral(TAVRIN_SETPORT), {port}) != 0) {
        std::fputs("bench_startup: the port could not be stored\n", stderr);
        return 1;
    }

    // The first start of each reads everything from disk: not counted.
    timeFirstPaint(QStringLiteral(TAVRIN_TRIVIAL));
    timeFirstPaint(QStringLiteral(TAVRIN_PROGRAM));
    std::vector<double> trivial, tavrin, trivialCpu, tavrinCpu;
    for (int i = 0; i < runs; ++i) {
        double cpu = 0;
        trivial.push_back(timeFirstPaint(QStringLiteral(TAVRIN_TRIVIAL), &cpu));
        trivialCpu.push_back(cpu);
        tavrin.push_back(timeFirstPaint(QStringLiteral(TAVRIN_PROGRAM), &cpu));
        tavrinCpu.push_back(cpu);
    }
    simulator.terminate();
    simulator.waitForFinished(5000);

    line("trivial window: start to first paint", trivial);
    line("Tavrin: start to first paint", tavrin);
    if (median(trivial) > 0 && median(tavrin) > 0)
        std::printf("%-40s %.2f (median Tavrin / median trivial window)\n", "ratio, wall time",
                    median(tavrin) / median(trivial));
    if (median(trivialCpu) > 0)
        std::printf("%-40s %.0f / %.0f ms = %.2f (medians, whole runs)\n",
                    "CPU time, Tavrin / trivial", median(tavrinCpu), median(trivialCpu),
                    median(tavrinCpu) / median(trivialCpu));
    return 0;
}

// Automatic measurement at 0.5 s against the instrument simulator (byte by
// byte at 19200 baud) for a long run, as the measurement dialog does it, with the
// table shown in a grid. Reports the process's memory at the start and the
// end, the rows taken against the replies the instrument sent, and the
// longest time the event loop could not react.
//
//   bench_soak [--minutes M] [--seconds S] [--interval SECONDS]
//
// The default run takes 30 minutes; --minutes 1 is a quick look.
#include "operations/OperationRig.h"
#include "reliability/EventLoopProbe.h"

#include "link/UartFrame.h"
#include "operations/MeasureCommand.h"
#include "operations/MeasureForm.h"
#include "table/MeasureGridView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// The resident memory of this process in KiB (VmRSS), 0 when unknown.
qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Reads the VmRSS line, laid out as the label, spaces, the number and its unit; mid(6) drops
    // the label, so the first space-separated field is the count in KiB. If the file cannot be
    // opened or the line is absent, the result is 0.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The interval stays text because it is typed into the measurement form's box unchanged; the
// duration defaults to 30 minutes in milliseconds.
struct Options {
    qint64 durationMs = 30 * 60 * 1000;
    QString interval = QStringLiteral("0.5");
};

Options parse(const QStringList& args) {
    Options o;
    // Arguments are taken in flag/value pairs after the program name, so a trailing flag with no
    // value is ignored and an unknown flag also skips the word after it. --minutes and --seconds
    // both set the duration, so the later one wins: "--minutes 1.5" gives 90000 ms. A value that
    // is not a number reads as 0, and then the minute loop never runs.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--minutes"))
            o.durationMs = qint64(args[i + 1].toDouble() * 60 * 1000);
        else if (args[i] == QLatin1String("--seconds"))
            o.durationMs = qint64(args[i + 1].toDouble() * 1000);
        else if (args[i] == QLatin1String("--interval"))
            o.interval = args[i + 1];
    }
    return o;
}

// Runs the event loop for `ms`.
void runFor(qint64 ms) {
    QEventLoop loop;
    // A precise timer keeps each wait close to the asked length, so the minute reports and the
    // run's end do not drift.
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TAVRIN_VKSIM
    if (qEnvironmentVariableIsEmpty("VKSIM"))
        qputenv("VKSIM", TAVRIN_VKSIM);
#endif
    QApplication app(argc, argv);
    const Options options = parse(app.arguments());

    OperationRig rig;
    rig.sim.preferRealTime();
    if (!rig.connect({"--pace-bytes"})) {
        std::fprintf(stderr, "the simulator did not start (set VKSIM)\n");
        return 1;
    }
    MeasureGridView grid(rig.table);
    grid.resize(1000, 600);
    grid.show();
    MeasureCommand command(
        {rig.tools, rig.table, rig.document, rig.dataFiles, rig.prompter, rig.controls});
    command.Menu_Measure();
    MeasureForm* form = command.measureForm();
    // The interval must be in the box before the start button is clicked; the short run lets the
    // form's queued events settle first.
    form->Text1->setText(options.interval);
    runFor(200);

    EventLoopProbe probe;
    probe.start();
    // The probe and the starting memory are taken just before the start click, so both cover only
    // the measurement.
    const qint64 startKiB = residentKiB();
    // Command2 is a toggle: this click starts automatic measurement, and the click after the loop
    // stops it.
    form->Command2->click();
    if (!form->AutoMeasuring()) {
        std::fprintf(stderr, "automatic measurement did not start: %s\n",
                     qPrintable(rig.prompter.texts().join(QLatin1Char(' '))));
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    std::printf("%8s %8s %10s %12s\n", "minute", "rows", "RSS KiB", "stall ms");
    qint64 minuteKiB = 0;
    // `next` marks each minute boundary, and each wait ends there or at the duration, whichever
    // comes first. With 90000 ms the waits end near 60000 and 90000, so there are two reports. The
    // first report's memory is kept as the one-minute figure.
    for (qint64 next = 60000; clock.elapsed() < options.durationMs; next += 60000) {
        runFor(std::min(next, options.durationMs) - clock.elapsed());
        const qint64 kib = residentKiB();
        if (next == 60000)
            minuteKiB = kib;
        std::printf("%8.1f %8d %10lld %12lld\n", clock.elapsed() / 60000.0, rig.dataRows(), kib,
                    probe.longestStallMs());
        std::fflush(stdout);
    }
    form->Command2->click(); // Stop
    // The wait lets the reply to the last command arrive, so the rows can match the replies.
    runFor(500);             // the reply to the last command
    probe.stop();
    const qint64 endKiB = residentKiB();

    int commands = 0;
    int replies = 0;
    // Logged frames that are shorter than three bytes or do not start with 0x55 are skipped. The
    // code is the third byte. RX frames are the commands the simulator received, and TX frames are
    // the replies it sent.
    for (const auto& f : rig.sim.log()) {
        if (f.bytes.size() < 3 || quint8(f.bytes[0]) != 0x55)
            continue;
        const quint8 code = quint8(f.bytes[2]);
        if (f.direction == QLatin1String("RX") && code == UartFrame::Code::Measure)
            ++commands;
        else if (f.direction == QLatin1String("TX") && code == UartFrame::Code::MeasureReply)
            ++replies;
    }
    const int rows = rig.dataRows();
    std::printf("\nduration                %.1f min at %s s\n", clock.elapsed() / 60000.0,
                qPrintable(options.interval));
    std::printf("instrument              %s\n",
                rig.sim.runsRealTime() ? "vksim at a real-time priority"
                                       : "vksim at the PC's priority (no real-time allowed)");
    std::printf("commands sent           %d\n", commands);
    std::printf("replies sent            %d\n", replies);
    std::printf("rows taken              %d%s\n", rows,
                rows == replies ? " (all)" : " (LOST SOME)");
    std::printf("memory at start         %lld KiB\n", startKiB);
    if (minuteKiB > 0)
        std::printf("memory after 1 min      %lld KiB\n", minuteKiB);
    // The growth per row uses 0.0 when no rows were taken, which avoids a division by zero.
    std::printf("memory at end           %lld KiB (%+lld KiB, %.2f KiB a row)\n", endKiB,
                endKiB - startKiB, rows > 0 ? double(endKiB - startKiB) / rows : 0.0);
    std::printf("longest event-loop stall %lld ms (%lld ms of it the program's own, the rest "
                "waiting for a processor)\n",
                probe.longestStallMs(), probe.longestOwnStallMs());
    std::printf("messages                %s\n", rig.prompter.texts().isEmpty()
                                                    ? "none"
                                                    : qPrintable(rig.prompter.texts().join(" | ")));
    // The run passes only when every reply became a row and no message was shown.
    return rows == replies && rig.prompter.texts().isEmpty() ? 0 : 1;
}

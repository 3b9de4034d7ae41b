// What the whole program costs while nothing happens: started against the
// simulator, the port open and the handshake asking the model every second,
// the main window shown. Prints the process's CPU time per second over the
// run (60 s unless a number of seconds is given) and fails above 2 ms.

#include "documents/SettingsStore.h"
#include "link/UartFrame.h"
#include "mainwindow/MainForm.h"
#include "platform/ProgramPaths.h"
#include "shell/TavrinApplication.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "support/VkSimProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {
double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Sleeps in the event loop, as the program's own idle does.
void runEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
    if (qEnvironmentVariableIsEmpty("VKSIM"))
        qputenv("VKSIM", TAVRIN_VKSIM);
    VkSimProcess sim;
    if (!sim.start({"--model", "VK300"})) {
        std::fprintf(stderr, "the simulator did not start\n");
        return 1;
    }
    QTemporaryDir dir;
    {
        QString error;
        auto store = SettingsStore::open(ProgramPaths(dir.path()).settingsDatabase(), &error);
        if (!store || !store->writeText(SettingsStore::ComSet, 1, sim.portPath())) {
            std::fprintf(stderr, "settings: %s\n", qPrintable(error));
            return 1;
        }
    }
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    TavrinApplication tavrin(ProgramPaths(dir.path()), prompter, dialogs,
                             [] { return MachineIdentity{}; });
    if (!tavrin.startUp())
        return 1;
    tavrin.mainForm().show();
    // Settled: the model named, the window painted.
    runEventsFor(3000);
    if (tavrin.link().InstrumentModel() != QStringLiteral("VK300")) {
        std::fprintf(stderr, "no handshake with the simulator\n");
        return 1;
    }
    const int handshakesBefore = int(sim.received(UartFrame::Code::Handshake).size());
    const double cpuBefore = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    runEventsFor(seconds * 1000);
    const double cpuMs = processCpuMs() - cpuBefore;
    const double wallS = double(wall.elapsed()) / 1e3;
    const int handshakes = int(sim.received(UartFrame::Code::Handshake).size()) - handshakesBefore;
    const double perSecond = cpuMs / wallS;
    std::printf("idle for %.1f s, %d handshakes, port %s\n", wallS, handshakes,
                tavrin.tools().isPortOpen() ? "open" : "closed");
    std::printf("CPU per second             %8.3f ms (limit 2)\n", perSecond);
    return perSecond <= 2.0 && handshakes >= seconds / 2 ? 0 : 1;
}

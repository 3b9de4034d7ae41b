// tavrin-setport PORT
//
// Writes PORT (a device name or path such as /dev/ttyUSB0 or /dev/pts/3, or
// "NULL" for none) into the settings store beside this tool
// (data/data.mdb, ComSet row 1; for an installed program the one in the
// user's data folder), creating the store with its defaults when it
// is missing. This is how scripts/run.sh points Tavrin at the simulator's
// pseudo-terminal. Exit status: 0 done, 1 the store is unusable or the write
// failed, 2 wrong arguments.

#include "documents/SettingsStore.h"
#include "platform/ProgramPaths.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {
void printLine(FILE* stream, const QString& text) {
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The program's name decides the user folders of an installed program.
    QCoreApplication::setApplicationName(QStringLiteral("Tavrin"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 || args[1].isEmpty() || args[1] == QLatin1String("--help") ||
        args[1] == QLatin1String("-h")) {
        printLine(stderr, QStringLiteral("Usage: tavrin-setport PORT\n"
                                         "Stores PORT (for example /dev/ttyUSB0, or NULL for "
                                         "none) as Tavrin's serial port."));
        return 2;
    }
    const QString port = args[1];
    const QString path = ProgramPaths::ofRunningProgram().settingsDatabase();

    QString error;
    const std::unique_ptr<SettingsStore> store = SettingsStore::open(path, &error);
    if (!store) {
        printLine(stderr, QStringLiteral("tavrin-setport: ") + error);
        return 1;
    }
    if (!store->writeText(SettingsStore::ComSet, 1, port) || !store->commit()) {
        printLine(stderr,
                  QStringLiteral("tavrin-setport: the port could not be written to %1.").arg(path));
        return 1;
    }
    printLine(stdout, QStringLiteral("Serial port set to %1 in %2").arg(port, path));
    return 0;
}

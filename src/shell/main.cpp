#include "mainwindow/MainForm.h"
#include "mainwindow/StandardPictures.h"
#include "platform/ProgramPaths.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtPrompter.h"
#include "platform/SerialLockFiles.h"
#include "shell/CommandLine.h"
#include "shell/DriveIdentity.h"
#include "shell/FirstPaint.h"
#include "shell/SignalEnding.h"
#include "shell/TavrinApplication.h"
#include "shell/VerifyArchiveCommand.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    // Before the application object: --version and --help need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = CommandLine::parse(arguments, QStringLiteral(TAVRIN_VERSION));
    if (command.action == CommandLine::Action::VerifyArchive)
        return VerifyArchiveCommand(argc, argv);
    if (command.action != CommandLine::Action::Run) {
        std::fputs(command.output.toLocal8Bit().constData(),
                   command.action == CommandLine::Action::Refuse ? stderr : stdout);
        return command.action == CommandLine::Action::Refuse ? 2 : 0;
    }

    // Whatever way the process ends through exit() (the display lost: Qt's
    // xcb plugin calls exit() at once), no port stays locked by it.
    std::atexit(SerialLockFiles::releaseOwnLocks);
    QApplication app(argc, argv);
    // SIGTERM, SIGHUP and SIGINT end the program by its own shut-down.
    SignalEnding ending;
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavrin.Tavrin"));
    // The style chosen for the application, with the standard pictures that
    // the main window shows at once read without the image plugins.
    QApplication::setStyle(new StandardPictureStyle(QApplication::style()->name()));

    const ProgramPaths paths = ProgramPaths::ofRunningProgram();
    QtPrompter prompter;
    QtFileDialogs fileDialogs;
    TavrinApplication tavrin(paths, prompter, fileDialogs, [] {
        return MachineIdentity{ReadDriveSerial(), ComputerName()};
    });
    QObject::connect(&tavrin, &TavrinApplication::quitRequested, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    QObject::connect(&ending, &SignalEnding::endRequested, &tavrin,
                     &TavrinApplication::endWithoutQuestions);
    if (!tavrin.startUp(TavrinApplication::LinkStart::AfterFirstPaint))
        return 1;
    // Ended by a signal while start-up waited for an answer: the event
    // loop, not yet running, would not see the request to quit.
    if (tavrin.hasShutDown())
        return 0;
    prompter.setParent(&tavrin.mainForm());
    fileDialogs.setParent(&tavrin.mainForm());
    if (tavrin.delayPromptState() != TavrinApplication::DelayPromptState::AlreadyRunning) {
        // Without a window manager "maximised" means nothing; fill the screen anyway.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            tavrin.mainForm().setGeometry(screen->availableGeometry());
        ReportFirstPaint(tavrin.mainForm());
        tavrin.mainForm().showMaximized();
        // A file named on the command line (a double click in the file
        // manager) opens once the window is up, so its messages have an owner.
        if (!command.file.isEmpty())
            QTimer::singleShot(0, &tavrin, [&tavrin, file = command.file] {
                tavrin.dataFiles().OpenDataFileAt(file);
            });
    }
    return app.exec();
}

#include "mainwindow/MainForm.h"
#include "platform/ProgramPaths.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtPrompter.h"
#include "shell/DriveIdentity.h"
#include "shell/TavrinApplication.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));

    QtPrompter prompter;
    QtFileDialogs fileDialogs;
    TavrinApplication tavrin(ProgramPaths::ofRunningProgram(), prompter, fileDialogs, [] {
        return MachineIdentity{ReadDriveSerial(), ComputerName()};
    });
    QObject::connect(&tavrin, &TavrinApplication::quitRequested, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    if (!tavrin.StartUp())
        return 1;
    prompter.setParent(&tavrin.mainForm());
    fileDialogs.setParent(&tavrin.mainForm());
    if (tavrin.delayPromptState() != TavrinApplication::DelayPromptState::AlreadyRunning) {
        // Without a window manager "maximised" means nothing; fill the screen anyway.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            tavrin.mainForm().setGeometry(screen->availableGeometry());
        tavrin.mainForm().showMaximized();
    }
    return app.exec();
}

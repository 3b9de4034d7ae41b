#include "mainwindow/MainForm.h"
#include "platform/ProgramPaths.h"
#include "platform/QtPrompter.h"
#include "shell/DriveIdentity.h"
#include "shell/TavrinApplication.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRIN_VERSION));

    QtPrompter prompter;
    TavrinApplication tavrin(ProgramPaths::ofRunningProgram(), prompter, [] {
        return MachineIdentity{ReadDriveSerial(), ComputerName()};
    });
    QObject::connect(&tavrin, &TavrinApplication::quitRequested, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    if (!tavrin.StartUp())
        return 1;
    prompter.setParent(&tavrin.mainForm());
    if (tavrin.delayPromptState() != TavrinApplication::DelayPromptState::AlreadyRunning)
        tavrin.mainForm().showMaximized();
    return app.exec();
}

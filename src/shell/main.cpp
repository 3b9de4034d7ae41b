#include "shell/MainForm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    MainForm window;
    window.showMaximized();
    return app.exec();
}

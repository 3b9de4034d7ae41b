#pragma once

#include <QString>
#include <QTextBrowser>
#include <QWidget>

class Prompter;

// The program's help window: the user manual (data/UserManual.html in the
// program's folder) in a text browser, opened by F1 and "User Manual(F1)".
// It is a window of its own, so the manual can stay open beside the main
// window.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(QString manualPath, Prompter& prompter, QWidget* parent = nullptr);

    QTextBrowser* const Browser;

    // Shows the manual at its start. When the file is missing the user is
    // told where it was expected, and false is returned.
    bool openManual();

    static QString missingManualMessage(const QString& path);

private:
    QString manualPath_;
    Prompter& prompter_;
};

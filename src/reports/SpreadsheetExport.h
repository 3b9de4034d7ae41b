#pragma once

#include "workbook/WorkbookHandles.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class FileDialogs;
class MainWindowControls;
class MeasureTable;
class ProcessForm;
class Prompter;
class WorkbookClient;
class WorkbookJob;
struct WorkbookOutcome;

// "Export Selected Information" (Command1): the ticked rows of the table
// into a workbook file that the user names, made from the template
// Template/Output.xls through LibreOffice.
//
// The export runs asynchronously once the file is chosen: the main window
// is disabled and the progress window shows the rows written; at the end the
// user hears either that the file was written (it was saved and read back
// complete) or what failed, and the main window is enabled again.
class SpreadsheetExport : public QObject {
    Q_OBJECT
public:
    SpreadsheetExport(const MeasureTable& table, WorkbookClient& application, Prompter& prompter,
                      FileDialogs& dialogs, MainWindowControls& mainWindow, QString templateFolder,
                      QObject* parent = nullptr);
    ~SpreadsheetExport() override;

    // The click handler of Command1.
    void ExportSelectedRows();
    bool isRunning() const;

Q_SIGNALS:
    // The export has ended; `written` when the file is complete.
    void finished(bool written);
    // The file `path` was written whole (before finished()).
    void produced(const QString& path);

private:
    void onProgress(int done, int total);
    void onFinished(const WorkbookOutcome& outcome);

    const MeasureTable& table_;
    WorkbookClient& application_;
    Prompter& prompter_;
    FileDialogs& dialogs_;
    MainWindowControls& mainWindow_;
    QString templateFolder_;

    WorkbookHandles handles_;
    std::unique_ptr<WorkbookJob> job_;
    QPointer<ProcessForm> progressWindow_;
    QString target_;
    int progressStep_ = 0;
    int rowCount_ = 0;
};

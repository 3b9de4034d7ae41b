#pragma once

#include "platform/FileDialogs.h"
#include "reports/ReportSheet.h"
#include "workbook/WorkbookHandles.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class MainWindowControls;
class MeasureTable;
class Prompter;
class Tolerance;
class WaitForm;
class WorkbookClient;
class WorkbookJob;
struct PrintInfo;
struct WorkbookOutcome;

// The printed report: the print information, today's date, the tolerance and
// the chosen rows on the report template Template/BOM.xls, with a line chart
// of the three angles, printed by LibreOffice on the printer picked in the
// print dialog ("Print to file" there gives a PDF of the same page), then
// discarded.
//
// It runs asynchronously once the printer is chosen: the main window is
// disabled and the wait window shown until the office has printed. A report
// that cannot be built or printed is reported with the reason; a chart that
// cannot be made leaves the report without it, and the user is told so
// after printing. The main window is enabled again in every case.
class PrintedReport : public QObject {
    Q_OBJECT
public:
    PrintedReport(const MeasureTable& table, const PrintInfo& printInfo, const Tolerance& tolerance,
                  WorkbookClient& application, Prompter& prompter, FileDialogs& dialogs,
                  MainWindowControls& mainWindow, QString templateFolder,
                  QObject* parent = nullptr);
    ~PrintedReport() override;

    // "Print Report" (Command3): the ticked rows.
    void PrintSelectedRows();
    // "Print All(P)" (Menu_Print) and the tool bar's "Print": every numbered row.
    void PrintAllRows();
    // The whole report on the chosen printer; mode "VbAll" prints every
    // numbered row, any other token the ticked rows.
    void PrintReport(const QString& folder, const QString& name, const QString& mode,
                     const PrinterChoice& printer);
    bool isRunning() const;

    // Today, for the date cell (tests fix it).
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }
    // Saves copies of the finished report workbook (each in the format of
    // its extension) just before it is printed; for checking the report.
    void setCopiesBeforePrinting(const QStringList& paths) { copyPaths_ = paths; }

Q_SIGNALS:
    // The report has ended; `printed` when it reached the printer (or file).
    void finished(bool printed);
    // The report reached `printer`, or the file `path` when printed to one
    // (before finished()).
    void produced(const QString& printer, const QString& path);

private:
    // The guards both print commands share, then the printer dialog and the report.
    void printRows(ReportMode mode);
    void onFinished(const WorkbookOutcome& outcome);

    const MeasureTable& table_;
    const PrintInfo& printInfo_;
    const Tolerance& tolerance_;
    WorkbookClient& application_;
    Prompter& prompter_;
    FileDialogs& dialogs_;
    MainWindowControls& mainWindow_;
    QString templateFolder_;
    // Where the report in progress goes.
    QString printerName_;
    QString outputFile_;
    std::function<QDate()> today_;
    QStringList copyPaths_;

    WorkbookHandles handles_;
    std::unique_ptr<WorkbookJob> job_;
    QPointer<WaitForm> waitWindow_;
    ReportSheet sheet_;
    ReportChartPlacement chartPlace_{};
};

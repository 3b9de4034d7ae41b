/*
 * Drives the printed report. Both print commands pass the same guards and the printer dialog
 * before PrintReport, which disables the main window, shows the wait window, fills a ReportSheet
 * and queues every workbook step on one WorkbookJob. Steps queued with then must succeed, while
 * steps queued with optional are left out when they fail. The job's finished signal reaches
 * onFinished, which closes the wait window, reports a failure or a missing chart, enables the main
 * window and emits the signals. The steps read sheet_, handles_ and chartPlace_ when they run, so
 * these are members.
 */
#include "reports/PrintedReport.h"

#include "documents/PrintInfo.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"
#include "reports/ReportMessages.h"
#include "reports/ReportPages.h"
#include "table/Tolerance.h"
#include "windows/MainWindowControls.h"
#include "windows/WaitForm.h"
#include "workbook/WorkbookClient.h"
#include "workbook/WorkbookJob.h"
#include "workbook/WorkbookRequests.h"

#include <QDir>

PrintedReport::PrintedReport(const MeasureTable& table, const PrintInfo& printInfo,
                             const Tolerance& tolerance, WorkbookClient& application,
                             Prompter& prompter, FileDialogs& dialogs,
                             MainWindowControls& mainWindow, QString templateFolder,
                             QObject* parent)
    : QObject(parent), table_(table), printInfo_(printInfo), tolerance_(tolerance),
      application_(application), prompter_(prompter), dialogs_(dialogs), mainWindow_(mainWindow),
      templateFolder_(std::move(templateFolder)), today_([] { return QDate::currentDate(); }) {}

PrintedReport::~PrintedReport() {
    // The wait window deletes itself on close and the QPointer then reads null, so only a window
    // still open is deleted here.
    if (waitWindow_)
        delete waitWindow_.data();
}

bool PrintedReport::isRunning() const {
    return job_ && job_->isRunning();
}

void PrintedReport::PrintSelectedRows() {
    printRows(ReportMode::SelectedRows);
}

void PrintedReport::PrintAllRows() {
    printRows(ReportMode::AllRows);
}

void PrintedReport::printRows(ReportMode mode) {
    // A print command given while a report runs is ignored.
    if (isRunning())
        return;
    // Only the selected mode needs rows; the all-rows mode goes on even when no row is numbered.
    if (mode == ReportMode::SelectedRows && ReportTableRows(table_, mode).isEmpty()) {
        prompter_.tell(PromptTitle(), Translated(ReportMessages::NoSelection));
        return;
    }
    if (!ReportMessages::TellIfOfficeUnavailable(application_, prompter_))
        return;
    const std::optional<PrinterChoice> printer = dialogs_.choosePrinter(QString());
    if (!printer)
        return;
    // The mode travels as a token: AllRows as "VbAll", SelectedRows as "NULL", and ReportModeOf
    // turns it back.
    PrintReport(templateFolder_, QStringLiteral("BOM"),
                mode == ReportMode::AllRows ? QStringLiteral("VbAll") : QStringLiteral("NULL"),
                *printer);
}

void PrintedReport::PrintReport(const QString& folder, const QString& name, const QString& mode,
                                const PrinterChoice& printer) {
    // PrintReport is public, so it repeats the running check.
    if (isRunning())
        return;
    // Kept for produced(), which is emitted after the job has ended.
    printerName_ = printer.printerName;
    outputFile_ = printer.outputFile;
    mainWindow_.setWindowEnabled(false);
    waitWindow_ = new WaitForm(mainWindow_.window());
    waitWindow_->setAttribute(Qt::WA_DeleteOnClose);
    waitWindow_->setText(ReportMessages::PreparingToPrint);
    waitWindow_->show();

    // The sheet is filled once here, before any step runs.
    sheet_ = ReportSheet::fill(table_, ReportModeOf(mode), printInfo_, tolerance_.text(), today_());
    handles_ = WorkbookHandles{&application_, 0, {}, {}};
    job_ = std::make_unique<WorkbookJob>(application_);
    WorkbookJob& job = *job_;
    // handles_.workbook is 0 at this point; each step reads it through wb() when it runs, after
    // the template step has had its turn.
    const auto wb = [this] { return handles_.workbook; };

    OpenTemplateWorkbook(job, handles_, folder, name);

    // FillReportSheet: the heading cells, the rows, the placeholders, the borders.
    const QString fillStep = tr("Filling in the report");
    job.then(fillStep, [this, wb] {
        return WorkbookRequests::write(wb(), QStringLiteral("J4"), sheet_.columnJ);
    });
    job.then(fillStep, [this, wb] {
        return WorkbookRequests::write(wb(), QStringLiteral("C4"), sheet_.columnC);
    });
    job.then(fillStep, [this, wb] {
        if (sheet_.rows.isEmpty())
            return WorkbookRequest{};
        return WorkbookRequests::write(wb(), WorkbookRequests::cell(0, ReportSheet::FirstDataRow),
                                       sheet_.rows);
    });
    // The rows put PlaceholderValue in cells without an angle; this step shows those cells in
    // PlaceholderFormat.
    job.then(fillStep, [this, wb] {
        if (sheet_.placeholders.isEmpty())
            return WorkbookRequest{};
        return WorkbookRequests::numberFormat(wb(), ReportSheet::PlaceholderFormat,
                                              sheet_.placeholders);
    });
    job.then(fillStep, [this, wb] {
        if (sheet_.borderRange().isEmpty())
            return WorkbookRequest{};
        return WorkbookRequests::borders(wb(), sheet_.borderRange());
    });
    for (const ReportRowHeight& height : ReportRowHeights()) {
        job.then(tr("Setting the row heights"), [wb, height] {
            return WorkbookRequests::rowHeight(wb(), height.rows, height.points);
        });
    }
    // Fields 0 and 1 of the reply are taken as the left and right margins; with 50 pt each the
    // chart is about 597.5 - 100 - 14 = 483.5 pt wide. This step comes before the chart, which
    // uses chartPlace_.
    job.then(
        tr("Reading the page margins"), [wb] { return WorkbookRequests::margins(wb()); },
        [this](const QStringList& fields) {
            chartPlace_ = ReportChartPlace(fields.value(0).toDouble(), fields.value(1).toDouble());
        });

    // From here on a step that fails is left out and the report goes on.
    const QString chartStep = tr("Drawing the chart");
    job.optional(chartStep, [this, wb] {
        if (sheet_.rows.isEmpty())
            return WorkbookRequest{}; // nothing to draw
        return WorkbookRequests::chart(wb(), ReportChart(sheet_, chartPlace_));
    });
    // After the chart, C..E from row 12 are rewritten from anglesAfterChart, turning each
    // placeholder into "-"; without placeholders there is nothing to rewrite.
    job.optional(tr("Writing \"-\" for the missing values"), [this, wb] {
        if (sheet_.placeholders.isEmpty())
            return WorkbookRequest{};
        return WorkbookRequests::write(wb(), WorkbookRequests::cell(2, ReportSheet::FirstDataRow),
                                       sheet_.anglesAfterChart);
    });
    // The pages: no page beyond the report, the column headings on every
    // page, the heading texts whole. A step that fails leaves the page as
    // the template has it.
    const QString pageStep = tr("Fitting the report to its pages");
    for (const QString& range : ReportPages::headerTextRanges()) {
        job.optional(pageStep, [wb, range] { return WorkbookRequests::shrinkToFit(wb(), range); });
    }
    job.optional(pageStep, [this, wb] {
        return WorkbookRequests::printArea(wb(), ReportPages::printArea(sheet_));
    });
    job.optional(pageStep,
                 [wb] { return WorkbookRequests::titleRows(wb(), ReportPages::titleRows()); });
    // Copies come after the page settings and before printing, so each holds the report as
    // printed; a failed copy does not stop the print.
    for (const QString& copy : std::as_const(copyPaths_)) {
        job.optional(tr("Saving a copy of the report"),
                     [wb, copy] { return WorkbookRequests::saveAs(wb(), copy); });
    }
    // No output file means the named printer; with one, the workbook is exported as a PDF to that
    // path.
    if (printer.outputFile.isEmpty()) {
        job.then(tr("Printing on %1").arg(printer.printerName),
                 [wb, name = printer.printerName] { return WorkbookRequests::print(wb(), name); });
    } else {
        job.then(
            tr("Printing to %1").arg(QDir::toNativeSeparators(printer.outputFile)),
            [wb, path = printer.outputFile] { return WorkbookRequests::exportPdf(wb(), path); });
    }
    CloseWorkbook(job, handles_);

    // Connected before start() so that the finished signal cannot be missed.
    connect(job_.get(), &WorkbookJob::finished, this, &PrintedReport::onFinished);
    job.start();
}

void PrintedReport::onFinished(const WorkbookOutcome& outcome) {
    if (waitWindow_)
        waitWindow_->close();
    const QString chartStep = tr("Drawing the chart");
    QString chartProblem;
    // Skipped steps are matched by the chart step's text at their start; the last match is the one
    // reported.
    for (const QString& skipped : outcome.skipped) {
        if (skipped.startsWith(chartStep))
            chartProblem = skipped;
    }
    // A failure is reported alone; the chart message only follows a report that was printed.
    if (!outcome.ok)
        prompter_.tell(PromptTitle(), ReportMessages::reportFailed(outcome.message()),
                       PromptIcon::Warning);
    else if (!chartProblem.isEmpty())
        prompter_.tell(PromptTitle(), ReportMessages::reportWithoutChart(chartProblem),
                       PromptIcon::Warning);
    mainWindow_.setWindowEnabled(true);
    if (outcome.ok)
        Q_EMIT produced(printerName_, outputFile_);
    Q_EMIT finished(outcome.ok);
}

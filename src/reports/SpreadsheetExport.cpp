/*
 * Runs the spreadsheet export. With ticked rows and a usable office it asks for a target file,
 * then queues a workbook job that opens the Output template, writes the block from A2, borders it,
 * saves it to the target with the range from row 1, and closes it. The main window stays disabled
 * and the progress window open until the job's finished signal; onFinished reports the outcome,
 * enables the window and emits the signals. Client progress moves the bar only while it counts
 * this export's rows.
 */
#include "reports/SpreadsheetExport.h"

#include "platform/AppTitle.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"
#include "reports/ExportBlock.h"
#include "reports/ExportFileName.h"
#include "reports/ReportMessages.h"
#include "windows/MainWindowControls.h"
#include "windows/ProcessForm.h"
#include "windows/ProgressStep.h"
#include "workbook/WorkbookClient.h"
#include "workbook/WorkbookJob.h"
#include "workbook/WorkbookRequests.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

SpreadsheetExport::SpreadsheetExport(const MeasureTable& table, WorkbookClient& application,
                                     Prompter& prompter, FileDialogs& dialogs,
                                     MainWindowControls& mainWindow, QString templateFolder,
                                     QObject* parent)
    : QObject(parent), table_(table), application_(application), prompter_(prompter),
      dialogs_(dialogs), mainWindow_(mainWindow), templateFolder_(std::move(templateFolder)) {}

SpreadsheetExport::~SpreadsheetExport() {
    // The progress window deletes itself on close and the QPointer then reads null, so only a
    // window still open is deleted here.
    if (progressWindow_)
        delete progressWindow_.data();
}

bool SpreadsheetExport::isRunning() const {
    return job_ && job_->isRunning();
}

void SpreadsheetExport::ExportSelectedRows() {
    // An export requested while one runs is ignored.
    if (isRunning())
        return;
    const ExportBlock block = ExportBlock::ofSelectedRows(table_);
    if (block.rowCount() == 0) {
        prompter_.tell(PromptTitle(), Translated(ReportMessages::NoSelection));
        return;
    }
    if (!ReportMessages::TellIfOfficeUnavailable(application_, prompter_))
        return;

    FileDialogRequest request;
    request.title = Translated(ReportMessages::SaveDialogTitle);
    request.filter = ReportMessages::SaveDialogFilter;
    // The dialog then asks before replacing "name.xls" when "name" is typed.
    request.defaultSuffix = QStringLiteral("xls");
    request.kind = FileKind::Exports;
    const std::optional<QString> chosen = dialogs_.saveFileName(request);
    // A cancelled dialog or an empty name ends here, before the main window is disabled.
    if (!chosen || chosen->isEmpty())
        return;
    // A folder chosen as the target stays what it is and is refused as
    // such, rather than quietly becoming a file beside it.
    target_ =
        QFileInfo(QFileInfo(*chosen).isDir() ? *chosen : ExportFileName::withXlsExtension(*chosen))
            .absoluteFilePath();
    // rowCount_ is what onProgress checks a reported total against.
    rowCount_ = block.rowCount();
    progressStep_ = UploadProgress::ProgressStep(rowCount_);

    mainWindow_.setWindowEnabled(false);
    progressWindow_ = new ProcessForm(mainWindow_.window());
    progressWindow_->setAttribute(Qt::WA_DeleteOnClose);
    progressWindow_->ProgressBar1->setAccessibleName(tr("Export progress"));
    progressWindow_->ProgressBar1->setValue(0);
    progressWindow_->show();

    handles_ = WorkbookHandles{&application_, 0, {}, {}};
    job_ = std::make_unique<WorkbookJob>(application_);
    OpenTemplateWorkbook(*job_, handles_, templateFolder_, QStringLiteral("Output"));
    // The cells are copied into the step, and handles_.workbook is read only when the step runs,
    // after the template has opened.
    job_->then(tr("Writing the rows"), [this, cells = block.cells] {
        return WorkbookRequests::values(handles_.workbook,
                                        WorkbookRequests::cell(0, ExportBlock::FirstRow), cells);
    });
    job_->then(tr("Drawing the borders"), [this, range = block.blockRange()] {
        return WorkbookRequests::borders(handles_.workbook, range);
    });
    // Read back from row 1: the template's heading row must survive as well.
    const QString written =
        WorkbookRequests::range(0, 1, ExportBlock::Columns - 1, block.lastRow());
    job_->then(tr("Saving %1").arg(QDir::toNativeSeparators(target_)), [this, written] {
        return WorkbookRequests::saveAs(handles_.workbook, target_, written);
    });
    CloseWorkbook(*job_, handles_);

    // Connected for each export and disconnected in onFinished, so the client's progress reaches
    // the bar only while this job runs.
    connect(&application_, &WorkbookClient::progress, this, &SpreadsheetExport::onProgress);
    connect(job_.get(), &WorkbookJob::finished, this, &SpreadsheetExport::onFinished);
    job_->start();
}

void SpreadsheetExport::onProgress(int done, int total) {
    // A total other than this export's row count belongs to another request. With a step of 40 and
    // 3 rows done the bar reads 120, and it never goes beyond Maximum.
    if (!progressWindow_ || total != rowCount_)
        return;
    // Where a row-by-row bar would stand after `done` rows.
    const qint64 value = qint64(done) * progressStep_;
    progressWindow_->ProgressBar1->setValue(int(std::min<qint64>(value, UploadProgress::Maximum)));
}

void SpreadsheetExport::onFinished(const WorkbookOutcome& outcome) {
    disconnect(&application_, &WorkbookClient::progress, this, &SpreadsheetExport::onProgress);
    if (progressWindow_)
        progressWindow_->finish();
    if (outcome.ok)
        prompter_.tell(PromptTitle(), Translated(ReportMessages::ExportCompleted));
    else
        prompter_.tell(PromptTitle(), ReportMessages::exportFailed(outcome.message(), target_),
                       PromptIcon::Warning);
    mainWindow_.setWindowEnabled(true);
    // Focus returns to the main window after the outcome has been told.
    if (QWidget* window = mainWindow_.window()) {
        window->activateWindow();
        window->setFocus();
    }
    if (outcome.ok)
        Q_EMIT produced(target_);
    Q_EMIT finished(outcome.ok);
}

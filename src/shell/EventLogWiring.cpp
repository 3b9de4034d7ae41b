// What the event log hears beside the readings: the instrument's operations,
// the standard sample and the tolerance, the files produced and the
// settings changed. Rows deleted and renamed come through the table's own
// hooks (ApplicationParts.cpp).

#include "shell/TavrinApplication.h"

#include "checks/InstrumentCheck.h"
#include "platform/AppTitle.h"
#include "checks/InstrumentChecks.h"
#include "mainwindow/MainForm.h"
#include "reports/PrintedReport.h"
#include "reports/SpreadsheetExport.h"
#include "shell/ReadingArchiving.h"
#include "table/MeasureColumns.h"
#include "table/MeasureTable.h"
#include "table/Tolerance.h"

#include <QInputDialog>

// Every lambda uses archiving_ as its context object, so Qt drops these connections when
// archiving_ is destroyed.
void TavrinApplication::wireEventLog() {
    connect(checks_, &InstrumentChecks::instrumentEventRecorded, archiving_,
            [this](const InstrumentEvent& event) {
                archiving_->instrumentOperation(event.kind, event.succeeded,
                                                event.instrumentModel, event.detail);
            });
    connect(&tolerance_, &Tolerance::changed, archiving_,
            [this](const QString& text) { archiving_->toleranceChanged(text); });
    connect(spreadsheetExport_.get(), &SpreadsheetExport::produced, archiving_,
            [this](const QString& path) {
                archiving_->fileProduced(EventKind::ExportProduced, QStringLiteral("spreadsheet"),
                                         path);
            });
    connect(printedReport_.get(), &PrintedReport::produced, archiving_,
            [this](const QString& printer, const QString& path) {
                // An empty path means the report went to a printer, and the printer is named in
                // the description; when a file was written, the path itself identifies it.
                archiving_->fileProduced(EventKind::ReportProduced,
                                         path.isEmpty() ? QStringLiteral("report on %1").arg(printer)
                                                        : QStringLiteral("report"),
                                         path);
            });
}

// Scans rows from 1 while isDataRow holds. The first row whose Sort column is "TYPE" supplies the
// name and readings 0 to 2, and the scan stops there; when no row matches, the standard sample is
// logged as absent with no readings.
void TavrinApplication::logStandardSample() {
    if (!archiving_)
        return;
    using namespace MeasureColumns;
    for (int r = 1; table_.isDataRow(r); ++r) {
        if (table_.text(r, Sort) == QLatin1String("TYPE")) {
            archiving_->standardSampleChanged(
                table_.text(r, Name), {table_.reading(r, 0), table_.reading(r, 1),
                                       table_.reading(r, 2)});
            return;
        }
    }
    archiving_->standardSampleChanged(std::nullopt, {});
}

std::optional<QString> TavrinApplication::askDeletionReason(const QStringList& names) {
    // An empty string, not nullopt, means the deletion goes ahead without a reason; nullopt is
    // kept for a cancelled or blank answer.
    if (!install_.reasonsRequired())
        return QString();
    bool ok = false;
    const QString reason = QInputDialog::getText(
        mainForm_, PromptTitle(),
        tr("Why are these rows deleted (%1)? The reason is recorded.")
            .arg(names.join(QStringLiteral(", "))),
        QLineEdit::Normal, QString(), &ok);
    // A reason made only of blanks counts as a refusal, the same as Cancel.
    if (!ok || reason.trimmed().isEmpty())
        return std::nullopt;
    return reason.trimmed();
}

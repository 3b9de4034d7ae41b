/*
 * Adds to a WorkbookJob the steps that open and close a workbook, and stores the helper's answers
 * in the caller's WorkbookHandles, which must outlive the job's run.
 */
#include "workbook/WorkbookHandles.h"

#include "workbook/WorkbookJob.h"
#include "workbook/WorkbookRequests.h"

#include <QCoreApplication>
#include <QDir>

void OpenTemplateWorkbook(WorkbookJob& job, WorkbookHandles& handles, const QString& folder,
                          const QString& name) {
    const QString path = QDir(folder).filePath(name + QStringLiteral(".xls"));
    job.then(QCoreApplication::translate("Workbook", "Starting LibreOffice"),
             [] { return WorkbookRequests::start(); });
    job.then(
        QCoreApplication::translate("Workbook", "Opening the template %1").arg(path),
        [path] { return WorkbookRequests::openTemplate(path); },
        [&handles](const QStringList& fields) {
            // The answer is the workbook number, how the template came, and a note. Missing fields
            // give 0 or empty text.
            handles.workbook = fields.value(0).toInt();
            handles.templateHow = fields.value(1);
            handles.templateNote = fields.value(2);
        });
}

void CloseWorkbook(WorkbookJob& job, WorkbookHandles& handles) {
    job.finally(QCoreApplication::translate("Workbook", "Closing the workbook"), [&handles] {
        const int workbook = handles.workbook;
        // The number is cleared first, so a second close step finds nothing to close. The empty
        // request makes WorkbookJob skip the step.
        handles.workbook = 0;
        // Nothing was opened: nothing to close.
        return workbook > 0 ? WorkbookRequests::close(workbook) : WorkbookRequest{};
    });
}

#pragma once

#include <QString>

class Prompter;
class WorkbookClient;

// Texts of the export and the printed report.
namespace ReportMessages {
inline const QString NoSelection =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "    No selected content!    "));
inline const QString ExportCompleted =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Data export is completed！"));
inline const QString SaveDialogTitle = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Save the file"));
inline const QString SaveDialogFilter = QStringLiteral("*.xls (*.xls)");
inline const QString PreparingToPrint =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Are preparing to print, please wait..."));

// A failed export: what failed and that the chosen file was not written
// (an existing file of that name is left as it was).
QString exportFailed(const QString& reason, const QString& path);
// Tells the user when LibreOffice (or the helper) cannot be used on this
// computer; true when it can.
bool TellIfOfficeUnavailable(const WorkbookClient& office, Prompter& prompter);
// A report that could not be built or printed.
QString reportFailed(const QString& reason);
// A report that was printed, but without its chart.
QString reportWithoutChart(const QString& reason);
} // namespace ReportMessages

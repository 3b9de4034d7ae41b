/*
 * Builds the translated texts of a failed export or report, and checks before either starts
 * whether the office can be used.
 */
#include "reports/ReportMessages.h"

#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "workbook/WorkbookClient.h"

#include <QCoreApplication>
#include <QDir>

namespace ReportMessages {

QString exportFailed(const QString& reason, const QString& path) {
    return QCoreApplication::translate("Reports",
                                       "Data export failed!\n\n%1\n\n%2 was not written.")
        .arg(reason, QDir::toNativeSeparators(path));
}

bool TellIfOfficeUnavailable(const WorkbookClient& office, Prompter& prompter) {
    const QString reason = office.unavailableReason();
    // An empty reason is the only sign the office can be used; any other reason is shown as a
    // warning, and false tells the caller to stop.
    if (reason.isEmpty())
        return true;
    prompter.tell(PromptTitle(), reason, PromptIcon::Warning);
    return false;
}

QString reportFailed(const QString& reason) {
    return QCoreApplication::translate("Reports", "The report was not printed!\n\n%1").arg(reason);
}

QString reportWithoutChart(const QString& reason) {
    return QCoreApplication::translate("Reports", "The report was printed without its chart.\n\n%1")
        .arg(reason);
}

} // namespace ReportMessages

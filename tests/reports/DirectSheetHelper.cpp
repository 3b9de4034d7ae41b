/*
 * Wraps a WorkbookClient that runs the sheet helper named by TAVRIN_SHEET, and turns its reply
 * callbacks into blocking calls so tests can send a request and check the answer on the next line.
 */
#include "DirectSheetHelper.h"

#include "ReportTestSupport.h"

#include <QEventLoop>
#include <QProcessEnvironment>

namespace {
QString helperProgram() {
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("TAVRIN_SHEET"));
}
} // namespace

// The helper is checked first, so when both it and the reader are absent, the reason given is the
// helper's.
QString DirectSheetHelper::missing() {
    if (helperProgram().isEmpty())
        return QStringLiteral(
            "tavrin-sheet was not built (the LibreOffice SDK, libreoffice-dev, is missing)");
    return ReportTest::readerMissing();
}

// The program path comes from TAVRIN_SHEET; when that is unset, it is empty and missing() already
// reports why.
DirectSheetHelper::DirectSheetHelper()
    : client_(std::make_unique<WorkbookClient>(
          WorkbookClient::Settings{helperProgram(), {}, 180, 120, 30})) {}

// Shuts the helper down while client_ is still alive; the unique_ptr frees the client afterwards.
DirectSheetHelper::~DirectSheetHelper() {
    client_->shutDown();
}

// Blocks in a local event loop until the client calls back once; there is no timeout here.
WorkbookReply DirectSheetHelper::ask(const WorkbookRequest& request) {
    QEventLoop loop;
    WorkbookReply reply;
    client_->send(request, [&](const WorkbookReply& r) {
        reply = r;
        loop.quit();
    });
    loop.exec();
    return reply;
}

QString DirectSheetHelper::exportTemplate() {
    return qEnvironmentVariable("TAVRIN_SOURCE_DIR") + QStringLiteral("/Template/Output.xls");
}

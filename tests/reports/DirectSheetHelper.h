#pragma once

#include "workbook/WorkbookClient.h"

#include <QString>

#include <memory>

// The sheet helper for tests that send it requests themselves and read what
// it saved with the independent reader.
class DirectSheetHelper {
public:
    // Why such a test cannot run here (the helper was not built, or the
    // independent reader is missing); empty when it can.
    static QString missing();

    DirectSheetHelper();
    ~DirectSheetHelper();
    DirectSheetHelper(const DirectSheetHelper&) = delete;
    DirectSheetHelper& operator=(const DirectSheetHelper&) = delete;

    // Sends `request` and waits for its reply.
    WorkbookReply ask(const WorkbookRequest& request);
    // The export template of the source tree.
    static QString exportTemplate();

private:
    std::unique_ptr<WorkbookClient> client_;
};

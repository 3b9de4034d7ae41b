#pragma once

// What the data file benches share: file commands that never ask anything,
// and the sample records they open and save.

#include "documents/DataFileFormat.h"
#include "documents/DocumentState.h"
#include "documents/PrintInfo.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "platform/TextCodePage.h"
#include "table/DataFileCommands.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"

#include <cstdio>
#include <optional>
#include <utility>

// Never asks anything: the benches open and save without dialogs.
class NoFileDialogs : public FileDialogs {
public:
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return {}; }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return {}; }
    std::optional<PrinterChoice> choosePrinter(const QString&) override { return std::nullopt; }
};

// A question means the bench went wrong: it is printed and cancelled.
class ComplainingPrompter : public Prompter {
public:
    PromptAnswer ask(const QString& title, const QString& text, PromptButtons,
                     PromptIcon) override {
        std::fprintf(stderr, "unexpected prompt: %s: %s\n", qPrintable(title), qPrintable(text));
        return PromptAnswer::Cancel;
    }
};

// `rows` records of a run with a standard sample at row 3, some 85° values
// missing, differences and results not yet evaluated.
inline DataFileContents sampleContents(int rows) {
    DataFileContents c;
    c.info.texts = {"D-01", "Plant A", "Quality", "Operator 1", "P-7", "Panel"};
    c.tolerance = QStringLiteral("1.5");
    c.rows.reserve(size_t(rows));
    for (int r = 1; r <= rows; ++r) {
        const QString v20 = QString::number(90 + (r % 100) / 10.0);
        const QString v85 = r % 7 == 0 ? QStringLiteral("-") : QString::number(80 + r % 13);
        c.rows.push_back({SampleName(r), v20, QStringLiteral("100"), v85,
                          r == 3 ? QStringLiteral("TYPE") : QStringLiteral("Sample"),
                          QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                          QStringLiteral("-")});
    }
    return c;
}

// The measurement table with what its data file commands work on, as the
// main window holds them, in the data files' code page.
struct QuietDataFiles {
    explicit QuietDataFiles(DataFileCommands::Hooks hooks = {})
        : commands(table, document, tolerance, printInfo, prompter, dialogs, codePage,
                   std::move(hooks)) {
        InitTable(table);
    }

    const TextCodePage codePage{QStringLiteral("GBK")};
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    PrintInfo printInfo;
    ComplainingPrompter prompter;
    NoFileDialogs dialogs;
    DataFileCommands commands;
};

// Saves a table of 100,000 rows into one data file again and again, as the
// "Save" command does, alternating between two versions of the table, until
// it is killed (or after --saves N). Writes "ready" once both tables are
// built, then "saving N" before and "saved N" after each save.
//
//   tavrin_save_loop FILE [--saves N]
#include "reliability/SaveLoopTable.h"

#include "documents/DocumentState.h"
#include "platform/TextCodePage.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "table/DataFileCommands.h"
#include "table/MeasureTable.h"
#include "table/Tolerance.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {

// One version of the table, as a document that belongs to FILE.
struct SavedTable {
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    PrintInfo printInfo;
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<DataFileCommands> files;

    SavedTable(int version, const QString& path, const TextCodePage& codePage) {
        const DataFileContents c = SaveLoopTable::contents(version);
        std::vector<MeasureRowTexts> body;
        body.reserve(c.rows.size());
        for (size_t r = 0; r < c.rows.size(); ++r) {
            MeasureRowTexts& texts = body.emplace_back();
            texts[MeasureColumns::No] = QString::number(r + 1);
            for (int f = 0; f < DataFileContents::RowFieldCount; ++f)
                texts[size_t(MeasureColumns::Name + f)] = c.rows[r][size_t(f)];
        }
        table.replaceBody(body);
        printInfo = c.info;
        tolerance.setText(c.tolerance, Tolerance::Source::Settings);
        files = std::make_unique<DataFileCommands>(table, document, tolerance, printInfo, prompter,
                                                   dialogs, codePage);
        document.setFile(path);
    }
};

void say(const char* what, int n = -1) {
    if (n < 0)
        std::printf("%s\n", what);
    else
        std::printf("%s %d\n", what, n);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tavrin_save_loop FILE [--saves N]\n");
        return 2;
    }
    const QString path = args[1];
    const int saves = args.size() > 3 && args[2] == QLatin1String("--saves") ? args[3].toInt() : -1;

    const TextCodePage codePage;
    // Version 0 is what the file holds before; the first save writes version 1.
    SavedTable versions[2] = {{0, path, codePage}, {1, path, codePage}};
    say("ready");
    for (int n = 1; saves < 0 || n <= saves; ++n) {
        say("saving", n);
        if (!versions[n % 2].files->SaveDataFile(false)) {
            std::fprintf(stderr, "save %d failed: %s\n", n,
                         qPrintable(versions[n % 2].prompter.texts().join(QLatin1Char('\n'))));
            return 1;
        }
        say("saved", n);
    }
    return 0;
}

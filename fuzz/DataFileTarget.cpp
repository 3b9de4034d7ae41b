// The ".vk" reader on any bytes, in each code page an installation may
// use, and the opening of such a file into the table.
#include "FuzzTargets.h"

#include "documents/DataFileFormat.h"
#include "documents/DocumentState.h"
#include "documents/PrintInfo.h"
#include "platform/TextCodePage.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "table/DataFileCommands.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace MeasureColumns;

namespace {

// Three parts decide sameness: the print-info texts, the tolerance text and the rows, compared
// field by field, so a round trip that loses or reorders a cell counts as a change.
bool sameContents(const DataFileContents& a, const DataFileContents& b) {
    return a.info.texts == b.info.texts && a.tolerance == b.tolerance && a.rows == b.rows;
}

// What a file that opens must allow: saving it again and reopening that
// gives the same contents.
QString checkRoundTrip(const QByteArray& bytes, const TextCodePage& codePage) {
    // A refusal is allowed here, but only with a message: a parse that yields no contents and an
    // empty message returns a failure sentence, while one with a message ends the check with the
    // empty text.
    const DataFileFormat::ParseResult parsed = DataFileFormat::parse(bytes, codePage);
    if (!parsed.contents)
        return parsed.error.message.isEmpty()
                   ? QStringLiteral("%1: refused without a message").arg(codePage.name())
                   : QString();
    QString refusal;
    // The serializer shows a refusal by returning no bytes and filling `refusal`; any file that
    // parsed must serialize to something non-empty.
    const QByteArray again = DataFileFormat::serialize(*parsed.contents, codePage, &refusal);
    if (again.isEmpty())
        return QStringLiteral("%1: a file that opens cannot be saved again: %2")
            .arg(codePage.name(), refusal);
    // The saved bytes are parsed again in the same code page, so a text the code page cannot carry
    // shows up here as a mismatch.
    const DataFileFormat::ParseResult reparsed = DataFileFormat::parse(again, codePage);
    if (!reparsed.contents || !sameContents(*reparsed.contents, *parsed.contents))
        return QStringLiteral("%1: saving and reopening changes the contents").arg(codePage.name());
    return {};
}

// Opens the bytes as a file through the "Open File" command.
QString checkOpening(const QByteArray& bytes) {
    // The input goes to a real file because the command reads from a path; the folder and the file
    // vanish when the function returns.
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("input.vk"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QStringLiteral("cannot write the input file");
    file.close();

    // Only the default code page is tried for opening, whereas the round trip covers three.
    const TextCodePage codePage;
    MeasureTable table;
    InitTable(table);
    DocumentState document;
    Tolerance tolerance;
    PrintInfo printInfo;
    ScriptedPrompter prompter;
    ScriptedFileDialogs fileDialogs;
    // The scripted dialog answers the command's file question with this path, so OpenDataFile
    // reads exactly these bytes.
    fileDialogs.choose(path);
    DataFileCommands files(table, document, tolerance, printInfo, prompter, fileDialogs, codePage);
    files.OpenDataFile();

    // A second, independent parse decides which outcome the command should have reached, refused
    // or opened.
    const DataFileFormat::ParseResult parsed = DataFileFormat::parse(bytes, codePage);
    if (!parsed.contents) {
        // Refused: one message, and the table and document as they were.
        if (prompter.shown().size() != 1 || document.kind() != DocumentState::Kind::None ||
            table.rows() != InitialRows || FirstBlankRow(table) != 1)
            return QStringLiteral("a refused file changed the table or the document");
        return {};
    }
    const auto& rows = parsed.contents->rows;
    // A file that opened shows no prompt, becomes the document at this path unmodified, and
    // carries its tolerance and print texts over unchanged.
    if (!prompter.shown().isEmpty() || document.path() != path || document.isModified() ||
        tolerance.text() != parsed.contents->tolerance ||
        printInfo.texts != parsed.contents->info.texts)
        return QStringLiteral("the opened file is not the document");
    // Data rows fill from row 1 without a gap, and the table keeps at least its initial size plus
    // one blank row after the data; for example, 40 file rows need at least max(InitialRows, 41)
    // table rows.
    if (FirstBlankRow(table) - 1 != int(rows.size()) ||
        table.rows() < std::max(InitialRows, int(rows.size()) + 1))
        return QStringLiteral("%1 rows in the file, %2 data rows in the table")
            .arg(rows.size())
            .arg(FirstBlankRow(table) - 1);
    bool standard = false;
    for (int r = 1; r <= int(rows.size()); ++r) {
        const auto& fields = rows[size_t(r - 1)];
        if (table.text(r, No) != QString::number(r))
            return QStringLiteral("row %1 is not numbered").arg(r);
        // The file's fields map in order onto the columns from Name through Sort, so field f lands
        // in column Name + f.
        for (int f = 0; f <= Sort - Name; ++f)
            if (table.text(r, Name + f) != fields[size_t(f)])
                return QStringLiteral("row %1 does not show the file's texts").arg(r);
        // A single row marked "TYPE" makes the whole table standard-based, and then every row is
        // evaluated against it.
        standard = standard || fields[size_t(Sort - Name)] == QLatin1String("TYPE");
    }
    // The results are worked out anew, never taken from the file.
    for (int r = 1; r <= int(rows.size()); ++r) {
        const QString& result = table.text(r, Result);
        // With a standard row each result must be "OK" or "NG"; without one each must be "-".
        if (standard ? result != QLatin1String("OK") && result != QLatin1String("NG")
                     : result != QLatin1String("-"))
            return QStringLiteral("row %1 has the result \"%2\"").arg(r).arg(result);
    }
    return {};
}

} // namespace

namespace FuzzTargets {

QString dataFile(QByteArrayView input) {
    const QByteArray bytes = input.toByteArray();
    // The first code page whose round trip fails ends the target with its sentence; the opening is
    // checked only once all three have passed.
    for (const char* name : {"GBK", "windows-1252", "UTF-8"}) {
        if (QString why = checkRoundTrip(bytes, TextCodePage(QString::fromLatin1(name)));
            !why.isEmpty())
            return why;
    }
    return checkOpening(bytes);
}

} // namespace FuzzTargets

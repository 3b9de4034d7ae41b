/*
 * Saves the measurement table to a ".vk" file and opens one into it. A save picks its target,
 * serializes the data rows through DataFileFormat and writes the bytes in one replacement. An open
 * checks the name, holds the intake and reads and parses the file on a worker that also builds the
 * rows; only a complete result is loaded. The document state is changed only after success, and
 * every hook is optional and skipped when empty.
 */
#include "table/DataFileCommands.h"
#include "table/ToleranceEvaluation.h"

#include "documents/DataFileFormat.h"
#include "documents/DocumentState.h"
#include "platform/AppTitle.h"
#include "platform/AtomicFileWrite.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"
#include "table/DataFileReading.h"
#include "table/MeasureTable.h"
#include "table/OpenedRows.h"
#include "table/Tolerance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
using namespace MeasureColumns;

// The texts are kept untranslated and passed through Translated when they are shown.
const QString InvalidFileType = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Invalid file type."));
const QString InvalidFilePath = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Invalid file path!"));
const QString InvalidFile = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Invalid file!"));

// Turns a hook to `during` for a scope and back however the scope ends: the
// main window disabled around a save, the intake held around an open.
class HookSwitch {
public:
    // Example: setMainWindowEnabled with false is called with false on entry and with true on
    // leaving, on an early return as well.
    HookSwitch(const std::function<void(bool)>& hook, bool during) : hook_(hook), during_(during) {
        if (hook_)
            hook_(during_);
    }
    ~HookSwitch() {
        if (hook_)
            hook_(!during_);
    }
    HookSwitch(const HookSwitch&) = delete;
    HookSwitch& operator=(const HookSwitch&) = delete;

private:
    // A reference, not a copy: the std::function must outlive the switch, which holds for the
    // hooks_ member.
    const std::function<void(bool)>& hook_;
    const bool during_;
};

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

DataFileCommands::DataFileCommands(MeasureTable& table, DocumentState& document,
                                   Tolerance& tolerance, PrintInfo& printInfo, Prompter& prompter,
                                   FileDialogs& fileDialogs, const TextCodePage& codePage,
                                   Hooks hooks)
    : table_(table), document_(document), tolerance_(tolerance), printInfo_(printInfo),
      prompter_(prompter), fileDialogs_(fileDialogs), codePage_(codePage),
      hooks_(std::move(hooks)) {}

bool DataFileCommands::hasDataFileExtension(const QString& name) {
    return name.endsWith(Extension, Qt::CaseSensitive);
}

QString DataFileCommands::withDataFileExtension(const QString& name) {
    return hasDataFileExtension(name) ? name : name + Extension;
}

bool DataFileCommands::SaveDataFile(bool saveAs) {
    QString target;
    // Only a document of kind File reuses its path; any other kind goes to the dialog, which
    // starts at the document's path.
    if (!saveAs && document_.kind() == DocumentState::Kind::File) {
        target = document_.path();
    } else {
        FileDialogRequest request;
        request.title = saveAs ? QCoreApplication::translate("Tavrin", "Save As")
                               : QCoreApplication::translate("Tavrin", "Save");
        request.initialPath = document_.path();
        request.filter = QCoreApplication::translate("Tavrin", ".vk (*.vk)");
        request.defaultSuffix = QStringLiteral("vk");
        request.kind = FileKind::DataFiles;
        const std::optional<QString> chosen = fileDialogs_.saveFileName(request);
        if (!chosen)
            return false;
        target = withDataFileExtension(*chosen);
    }

    {
        // The window is enabled again when this scope ends, before the document state changes and
        // fileSaved runs, and also when the write fails.
        const HookSwitch disabled(hooks_.setMainWindowEnabled, false);
        CloseDataChannels();
        if (!writeFile(target))
            return false;
    }
    // Reached only after a successful write, so a failed save keeps the old file name and the
    // modified flag.
    document_.setFile(target);
    document_.setModified(false);
    if (hooks_.fileSaved)
        hooks_.fileSaved(target);
    return true;
}

bool DataFileCommands::writeFile(const QString& path) {
    QString refusal;
    // The rows are read from the table itself: a large table is not copied.
    int dataRows = 0;
    // Table row 0 is not counted; data rows run from row 1 up to the first row that is not a data
    // row, so rows after a gap are not written. Example: rows 1 to 3 data and row 4 not gives
    // dataRows 3.
    while (dataRows + 1 < table_.rows() && table_.isDataRow(dataRows + 1))
        ++dataRows;
    const DataFileSource source{printInfo_, tolerance_.text(), dataRows,
                                [this](int row, int field) -> const QString& {
                                    // Source row r is table row r + 1, and field f is the column f
                                    // places past Name.
                                    return table_.text(row + 1, Name + field);
                                }};
    const QByteArray bytes = DataFileFormat::serialize(source, codePage_, &refusal);
    // Empty bytes mean the serializer refused the table; its reason is put after the message.
    if (bytes.isEmpty()) {
        tellFailure(QCoreApplication::translate("Tavrin", "The data file %1 was not saved. %2")
                        .arg(shownPath(path), refusal));
        return false;
    }
    // The old file is replaced only when the new one is completely written.
    const QString reason = WriteFileAtomically(path, bytes);
    // An empty reason means the file was written.
    if (reason.isEmpty())
        return true;
    tellFailure(QCoreApplication::translate("Tavrin", "The data file %1 was not saved: %2.")
                    .arg(shownPath(path), reason));
    return false;
}

bool DataFileCommands::AskToSaveChanges(const QString& message) {
    // A document of kind None is never asked about, even when it is modified.
    if (!document_.isModified() || document_.kind() == DocumentState::Kind::None)
        return true;
    switch (prompter_.ask(PromptTitle(), Translated(message), PromptButtons::YesNoCancel,
                          PromptIcon::Question)) {
    case PromptAnswer::Yes:
        // Yes always saves through the dialog; cancelling it returns false, so the caller stops as
        // on Cancel.
        return SaveDataFile(true);
    case PromptAnswer::No:
        return true;
    // Cancel and any other answer stop the caller.
    default:
        return false;
    }
}

void DataFileCommands::OpenDataFile() {
    if (!AskToSaveChanges(SaveQuestion::BeforeOpening))
        return;

    // A refused name or a missing file brings the dialog back; a file that fails after it is found
    // ends the command.
    for (;;) {
        FileDialogRequest request;
        request.title = QCoreApplication::translate("Tavrin", "Open");
        request.initialPath = document_.path();
        request.filter = QCoreApplication::translate("Tavrin", ".vk file (*.vk)");
        request.kind = FileKind::DataFiles;
        const std::optional<QString> chosen = fileDialogs_.openFileName(request);
        if (!chosen)
            return;
        if (openChosenFile(*chosen) != OpenOutcome::ChooseAgain)
            return;
    }
}

bool DataFileCommands::OpenDataFileAt(const QString& path) {
    // ChooseAgain also counts as not opened here, since there is no dialog to return to.
    return openChosenFile(path) == OpenOutcome::Opened;
}

DataFileCommands::OpenOutcome DataFileCommands::openChosenFile(const QString& chosen) {
    const QFileInfo info(chosen);
    // Only the name is checked, with letter case, so "run.VK" is refused before the file is
    // touched.
    if (!hasDataFileExtension(info.fileName())) {
        prompter_.tell(PromptTitle(), Translated(InvalidFileType));
        return OpenOutcome::ChooseAgain;
    }
    // False both for a missing path and for a directory.
    if (!info.isFile()) {
        prompter_.tell(PromptTitle(), Translated(InvalidFilePath));
        return OpenOutcome::ChooseAgain;
    }

    CloseDataChannels();
    // The window keeps running while the file is read, and so does the
    // link: a reading that arrives meanwhile waits for the table the open
    // leaves, the file's or, when it fails, the one that was there.
    const HookSwitch held(hooks_.holdIntake, true);
    // The table's first rows keep their layout; the rest of the work on the
    // file's rows is done by the worker that reads it.
    std::vector<MeasureRow> keptRows;
    // Copies the first InitialRows rows, or fewer in a shorter table, before the read; they are
    // moved into the worker's OpenedRows.
    for (int r = 0; r < std::min(table_.rows(), InitialRows); ++r)
        keptRows.push_back(table_.row(r));
    DataFileReading reading =
        ReadDataFileKeepingEventsFlowing(chosen, codePage_, [&](const DataFileContents& contents) {
            return OpenedRows(contents, std::move(keptRows));
        });
    // The failures are checked in this order: the file not opened, the file not read, then the
    // contents not parsed.
    if (reading.failure == DataFileReading::Failure::CannotOpen) {
        tellFailure(
            QCoreApplication::translate("Tavrin", "The data file %1 could not be opened: %2.")
                .arg(shownPath(chosen), reading.reason));
        return OpenOutcome::Failed;
    }
    if (reading.failure == DataFileReading::Failure::CannotRead) {
        tellFailure(QCoreApplication::translate("Tavrin", "The data file %1 could not be read: %2.")
                        .arg(shownPath(chosen), reading.reason));
        return OpenOutcome::Failed;
    }
    const DataFileFormat::ParseResult& parsed = reading.parsed;
    if (!parsed.contents) {
        // A wrong signature gets the short text without the path; every other parse error names
        // the file and the parser's message.
        if (parsed.error.kind == DataFileError::Kind::InvalidSignature)
            prompter_.tell(PromptTitle(), Translated(InvalidFile));
        else
            tellFailure(
                QCoreApplication::translate("Tavrin", "The data file %1 could not be opened. %2")
                    .arg(shownPath(chosen), parsed.error.message));
        return OpenOutcome::Failed;
    }
    load(chosen, *parsed.contents, std::move(reading.rows));
    return OpenOutcome::Opened;
}

void DataFileCommands::load(const QString& path, const DataFileContents& contents,
                            std::vector<MeasureRow> rows) {
    // The rows are adopted and noted as evaluated against the file's tolerance before that
    // tolerance is set, which does not store it in the settings.
    table_.adoptRows(std::move(rows));
    NoteEvaluated(table_, contents.tolerance);
    printInfo_ = contents.info;
    if (hooks_.showPrintInfo)
        hooks_.showPrintInfo(printInfo_);
    // The file's tolerance is used, not stored in the settings.
    // The rows were evaluated against it already.
    tolerance_.setText(contents.tolerance, Tolerance::Source::DataFile);
    // The document is updated before refreshChart and fileOpened run, so both see the new path and
    // an unmodified document.
    document_.setFile(path);
    document_.setModified(false);
    if (hooks_.refreshChart)
        hooks_.refreshChart();
    if (hooks_.fileOpened)
        hooks_.fileOpened(path);
}

void DataFileCommands::tellFailure(const QString& text) {
    // Failures show a warning icon; the refused names at the start of an open are told without
    // one.
    prompter_.tell(PromptTitle(), text, PromptIcon::Warning);
}

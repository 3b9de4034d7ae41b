#pragma once

#include <QString>

#include <functional>
#include <vector>

class DocumentState;
class FileDialogs;
class MeasureTable;
class Prompter;
class TextCodePage;
class Tolerance;
struct DataFileContents;
struct MeasureRow;
struct PrintInfo;

// The questions asked before the table is thrown away, exactly as shown.
namespace SaveQuestion {
inline const QString BeforeOpening =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Whether to save the changes?"));
inline const QString BeforeNewMeasureFile =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Whether to save the changes?"));
inline const QString BeforeUpload = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Save changes?"));
inline const QString BeforeClosing =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "  Save changes?  "));
} // namespace SaveQuestion

// Saving the measurement table to a data file (".vk") and opening one into
// it, and the "save the changes?" question other commands ask first.
//
// A save replaces the file only once every byte is written; an open reads
// and checks the whole file before it touches the table. Either way a
// failure leaves the table, the document state and the file as they were.
class DataFileCommands {
public:
    struct Hooks {
        // ShowPrintInfo: the information panel shows the texts.
        std::function<void(const PrintInfo&)> showPrintInfo;
        // Rebuilds the trend chart from the table.
        std::function<void()> refreshChart;
        // Disables and enables the main window around a save.
        std::function<void(bool enabled)> setMainWindowEnabled;
        // A file's contents have replaced the table.
        std::function<void(const QString& path)> fileOpened;
        // The table was written to this file.
        std::function<void(const QString& path)> fileSaved;
        // Holds the readings that arrive while a file is read (true) and
        // files them into whatever table the open leaves (false).
        std::function<void(bool held)> holdIntake;
    };

    static inline const QString Extension = QStringLiteral(".vk");

    // The tolerance label follows `tolerance` (its owner tells the window).
    DataFileCommands(MeasureTable& table, DocumentState& document, Tolerance& tolerance,
                     PrintInfo& printInfo, Prompter& prompter, FileDialogs& fileDialogs,
                     const TextCodePage& codePage, Hooks hooks = {});

    // Saves to the document's file, or asks for a name first when `saveAs`
    // is set or the table has no file yet. False when the dialog was
    // cancelled or the file could not be written.
    bool SaveDataFile(bool saveAs);
    // Asks whether to save the changes, then for a file, and loads it.
    void OpenDataFile();
    // Opens the file at `path` without asking (a file named when the program
    // starts). False when it was not opened; the user has been told why.
    bool OpenDataFileAt(const QString& path);
    // With unsaved changes in a document, asks `message` with Yes, No and
    // Cancel. True when the caller may go on: after a successful save (Yes),
    // without saving (No), or when there was nothing to ask.
    bool AskToSaveChanges(const QString& message);
    // Every data file is opened and closed within the one command that uses
    // it, whatever way the command ends, so no file can stay open behind an
    // error; there is nothing left for this to close. Kept as the one call
    // that the commands reading or writing a file make first.
    void CloseDataChannels() {}

    // Whether a name ends in ".vk" (letter case counts).
    static bool hasDataFileExtension(const QString& name);
    // The name with ".vk" appended unless it already ends in ".vk":
    // run1 -> run1.vk, run1.VK -> run1.VK.vk, run1.vk -> run1.vk.
    static QString withDataFileExtension(const QString& name);

private:
    enum class OpenOutcome { Opened, Failed, ChooseAgain };
    // A chosen file: refused names send the user back to the dialog.
    OpenOutcome openChosenFile(const QString& path);
    bool writeFile(const QString& path);
    void load(const QString& path, const DataFileContents& contents, std::vector<MeasureRow> rows);
    void tellFailure(const QString& text);

    MeasureTable& table_;
    DocumentState& document_;
    Tolerance& tolerance_;
    PrintInfo& printInfo_;
    Prompter& prompter_;
    FileDialogs& fileDialogs_;
    const TextCodePage& codePage_;
    Hooks hooks_;
};

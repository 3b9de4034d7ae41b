#pragma once

#include "archive/ArchiveServerSettings.h"
#include "archive/HistoryFilter.h"
#include "controlchart/ChartInput.h"
#include "history/HistoryReader.h"

#include <QDialog>

#include <functional>
#include <memory>

class FileDialogs;
class ControlChartForm;
class HistoryFiguresPanel;
class HistoryFilterBox;
class HistoryReadingsModel;
class SharedArchive;
class Prompter;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// The History window (Analysis > History): the readings of the history
// archive that the filter picks, oldest first, with their figures; they can
// be written into a CSV file or opened as a new table.
//
// Not modal. It reads this PC's archive, or the plant's server when
// install.ini names one and the user picks it, through a reader of its own
// on another thread: the program goes on taking readings while it searches.
// What it shows, exports and opens is what the last search found; changing
// a filter takes effect with "Search".
class HistoryForm : public QDialog {
    Q_OBJECT
public:
    // Makes the readings a new table; true when it did.
    using TableOpener = std::function<bool(const QList<ArchivedReading>& readings)>;

    // "Open as Table" opens at most this many readings.
    static constexpr int MaxTableReadings = 100000;
    // "Control Chart" charts at most this many readings, the newest found.
    static constexpr int MaxChartReadings = 100000;

    HistoryForm(QString archiveFile, ArchiveServerSettings server, Prompter& prompter,
                FileDialogs& dialogs, TableOpener openAsTable, QWidget* parent = nullptr);
    ~HistoryForm() override;

    HistoryFilterBox* FilterBox;
    QComboBox* SourceCombo; // shown only when install.ini names a server
    QPushButton* SearchCommand;
    QLabel* CountLabel;
    QTableView* ReadingsView;
    HistoryFiguresPanel* FiguresPanel;
    QPushButton* ExportCsvCommand;
    QPushButton* OpenAsTableCommand;
    QPushButton* CheckIntegrityCommand;
    QPushButton* ExportEventLogCommand;
    QPushButton* ControlChartCommand;
    QPushButton* CloseCommand;

    HistoryReadingsModel& model() { return *model_; }
    HistorySource source() const;
    // A search, export or Open as Table is running.
    bool isBusy() const { return !busyWith_.isEmpty(); }

    // Each starts its work and returns; the window shows the outcome, or
    // tells the user why there is none. "Search" runs the filter as the
    // controls set it; "Export CSV..." writes every reading found; "Open as
    // Table" replaces the table with them.
    void search();
    void exportCsv();
    // The event log within the filter's dates, as CSV.
    void exportEventLog();
    void openAsTable();
    // Checks that the archives' event log is as it was written and says
    // what was found.
    void checkIntegrity();
    // Reads what the last search found (on the reader's thread) and charts
    // it in a Control Chart window of its own, limits worked out afresh.
    void chartReadings();
    // That window; null until first charted.
    ControlChartForm* chartForm() const { return chartForm_; }

    // Messages, exactly as shown.
    static QString countText(qint64 shown, qint64 total);
    static QString unreadableMessage(const QString& reason);
    static QString noReadingsMessage();
    static QString tooManyForTableQuestion(qint64 total);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The CSV file to write, asked of the user; nothing when cancelled.
    std::optional<QString> askCsvPath(const QString& title);
    void tellExported(const QString& path, const HistoryReader::Exported& exported);
    void setBusy(const QString& doing);
    void showCount();
    void readNextPage(qint64 offset, int limit);
    void tellUnreadable(const QString& reason);

    Prompter& prompter_;
    FileDialogs& dialogs_;
    TableOpener openAsTable_;
    HistoryReadingsModel* model_;
    // Where the chart window keeps limits saved under a name.
    std::shared_ptr<SharedArchive> sharedArchive_;
    HistoryFilter searched_;
    HistorySource searchedSource_ = HistorySource::ThisPc;
    int generation_ = 0; // of the search whose readings are shown
    bool searchedOnce_ = false;
    QString busyWith_;
    QString lastCsvPath_;
    ControlChartForm* chartForm_ = nullptr; // a child of this window
    ChartInput chartInput_;
    // Last: it is stopped before the window's parts go.
    HistoryReader reader_;
};

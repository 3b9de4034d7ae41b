#pragma once

#include "archive/HistoryFilter.h"
#include "archive/HistoryQuery.h"
#include "archive/LocalArchive.h"

#include <QDialog>

#include <functional>
#include <memory>

class FileDialogs;
class HistoryFiguresPanel;
class HistoryFilterBox;
class HistoryReadingsModel;
class Prompter;
class QLabel;
class QPushButton;
class QTableView;

// The History window (Analysis > History): the readings of the history
// archive that the filter picks, oldest first, with their figures; they can
// be written into a CSV file or opened as a new table.
//
// Not modal. It reads the PC's archive through a connection of its own,
// opened when it first searches. What it shows, exports and opens is what
// the last search found; changing a filter takes effect with "Search".
class HistoryForm : public QDialog {
    Q_OBJECT
public:
    // Makes the readings a new table; true when it did.
    using TableOpener = std::function<bool(const QList<ArchivedReading>& readings)>;

    // "Open as Table" opens at most this many readings.
    static constexpr int MaxTableReadings = 100000;

    HistoryForm(QString archiveFile, Prompter& prompter, FileDialogs& dialogs,
                TableOpener openAsTable, QWidget* parent = nullptr);
    ~HistoryForm() override;

    HistoryFilterBox* FilterBox;
    QPushButton* SearchCommand;
    QLabel* CountLabel;
    QTableView* ReadingsView;
    HistoryFiguresPanel* FiguresPanel;
    QPushButton* ExportCsvCommand;
    QPushButton* OpenAsTableCommand;
    QPushButton* CloseCommand;

    HistoryReadingsModel& model() { return *model_; }
    const HistoryFilter& searchedFilter() const { return searched_; }

    // Runs the filter as the controls set it. False when the archive could
    // not be read (the user has been told).
    bool Search();
    // "Export CSV...": every reading found. True when a file was written.
    bool ExportCsv();
    // "Open as Table". True when the table was replaced.
    bool OpenAsTable();

    // Messages, exactly as shown.
    static QString countText(qint64 shown, qint64 total);
    static QString unreadableMessage(const QString& reason);
    static QString noReadingsMessage();
    static QString tooManyForTableQuestion(qint64 total);

protected:
    void showEvent(QShowEvent* event) override;

private:
    HistoryQuery* query();
    bool readPage(qint64 offset, int limit, QList<ArchivedReading>* page);
    void showCount();

    QString archiveFile_;
    Prompter& prompter_;
    FileDialogs& dialogs_;
    TableOpener openAsTable_;
    std::unique_ptr<LocalArchive> archive_;
    std::unique_ptr<HistoryQuery> query_;
    HistoryReadingsModel* model_;
    HistoryFilter searched_;
    bool searchedOnce_ = false;
    QString lastCsvPath_;
};

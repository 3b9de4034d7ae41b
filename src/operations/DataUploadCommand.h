#pragma once

#include "operations/TableOperationContext.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class ProcessForm;
class WaitForm;

// "Data Upload To PC": replaces the table with the readings stored in the
// instrument. It asks for the count, then for record 1, 2, ... until the
// instrument acknowledges a request without data. Each record reaches the
// table through the tools form's recordReceived signal (the record intake);
// this command only requests, counts and reports.
class DataUploadCommand : public QObject {
    Q_OBJECT
public:
    static constexpr int ReplyTimeoutMs = 1000;
    static constexpr int Attempts = 4;

    struct Hooks {
        // Rebuilds the trend chart from the table, once at the end.
        std::function<void()> refreshChart;
    };

    explicit DataUploadCommand(const TableOperationContext& context, Hooks hooks = {},
                               QObject* parent = nullptr);
    ~DataUploadCommand() override;

    // The handler of DataToPCCommand, Menu_DataToPc and the tool bar key
    // "UpDataToPC". Returns when the upload has ended and the user was told.
    void Upload();

    bool isRunning() const { return running_; }
    // The number of the record requested next (from 1).
    int ReadRecordNumber() const { return readRecordNumber_; }
    // The windows while they are shown (null otherwise).
    WaitForm* waitForm() const;
    ProcessForm* processForm() const;

Q_SIGNALS:
    // The progress window has just been shown (for observers such as tests).
    void recordPhaseStarted();
    // The table was emptied for the records about to come.
    void tableCleared();

private:
    // Done: a record arrived; End: the instrument said no further one exists.
    enum class RecordResult { Done, End, NoAnswer, Cancelled };

    void setMainWindowBusy(bool busy);
    // Asks for the count: the stored count, or none when the user has been
    // told why not to go on.
    std::optional<int> ReadCount();
    void ReadRecords(int storedCount);
    RecordResult ReadRecord(int number);
    void OnProcessFormClosed();

    TableOperationContext context_;
    Hooks hooks_;

    bool running_ = false;
    bool UploadCancelled = false;
    int readRecordNumber_ = 0;
    QPointer<WaitForm> waitForm_;
    QPointer<ProcessForm> processForm_;
};

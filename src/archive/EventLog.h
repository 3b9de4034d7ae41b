#pragma once

#include "archive/ArchiveEvent.h"

#include <QObject>
#include <QString>

#include <memory>

class LocalArchive;

// Lives on the archive's worker thread: adds each event the program reports
// to this station's chain in the PC's archive, in the order reported, so
// that the window's thread never waits for a hash or a commit. Its
// connection is opened there at the first event.
class EventLog : public QObject {
    Q_OBJECT
public:
    EventLog(QString localFile, QString station, QString loginName);
    ~EventLog() override;

    void append(const ArchiveEvent& event);

Q_SIGNALS:
    void appended(const StoredEvent& event);
    // The event could not be kept; the sentence for the status bar.
    void failed(const QString& message);

private:
    QString localFile_;
    QString station_;
    QString loginName_;
    std::unique_ptr<LocalArchive> local_;
};

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class LocalArchive;

// Lives on the archive's worker thread: copies the PC's archive's
// write-ahead log back into the file every so often, so that the intake's
// appends never do it themselves (see LocalArchive::Checkpoints). Its
// connection is opened on that thread at start().
class WalCheckpointer : public QObject {
    Q_OBJECT
public:
    WalCheckpointer(QString file, int intervalMs);
    ~WalCheckpointer() override;

public Q_SLOTS:
    void start();

private:
    QString file_;
    QTimer timer_;
    std::unique_ptr<LocalArchive> archive_;
};

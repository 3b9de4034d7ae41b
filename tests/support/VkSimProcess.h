#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the instrument simulator on a pseudo-terminal for one test and
// reads back its frame log.
class VkSimProcess {
public:
    ~VkSimProcess();

    // Starts vksim with the options (plus a frame log) and waits for the
    // pseudo-terminal path it prints. False when it does not come up.
    bool start(const QStringList& options = {});
    void stop();
    // Runs the simulator at a real-time priority (chrt) where the system
    // allows it: an instrument is a device of its own that the PC's load
    // never holds up inside a reply. For long runs beside a loaded machine.
    void preferRealTime() { preferRealTime_ = true; }
    bool runsRealTime() const { return runsRealTime_; }

    const QString& portPath() const { return portPath_; }
    QProcess& process() { return process_; }

    struct LoggedFrame {
        double timeMs;
        QString direction; // "RX" = received by the simulator, "TX" = sent by it
        QByteArray bytes;
        // "LATE": the simulator paused inside a paced reply (it was held up
        // between two bytes) for at most this long.
        double pauseMs = 0;
    };
    QList<LoggedFrame> log() const;
    // Frames the simulator received whose command code is `code`.
    QList<LoggedFrame> received(quint8 code) const;
    // The longest pause the simulator made inside a reply while held up by
    // the machine's load (0 if none): an instrument never pauses that long,
    // so a reply split by it is not one the program should take.
    double longestLatePauseMs() const;
    // Writes a control line when started with --stdin-control.
    void control(const QByteArray& line);

private:
    QProcess process_;
    QString portPath_;
    QString logPath_;
    bool preferRealTime_ = false;
    bool runsRealTime_ = false;
};

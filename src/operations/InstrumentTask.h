#pragma once

#include <QByteArray>
#include <QString>

// An operation the instrument carries out by itself on one command frame,
// answering ReplyDone when it has finished: calibration and zero correction.
struct InstrumentTask {
    // Asked with OK and Cancel before anything is sent; empty: no question.
    QString confirmation;
    QString waitText;
    QByteArray (*frame)();
    int replyTimeoutMs;
    int attempts;
    QString doneMessage;
    QString notDoneMessage;

    static const InstrumentTask& Calibration();
    static const InstrumentTask& ZeroCorrection();
};

#include "operations/InstrumentTask.h"

#include "link/UartFrame.h"

const InstrumentTask& InstrumentTask::Calibration() {
    static const InstrumentTask task{
        QStringLiteral("Make sure you want to do the operation of correction?"),
        QStringLiteral("Correction, please wait..."),
        &UartFrame::CmdCalibrate,
        1500,
        4,
        QStringLiteral("    Calibration is complete!    "),
        QStringLiteral("    Calibration unfinished!    "),
    };
    return task;
}

const InstrumentTask& InstrumentTask::ZeroCorrection() {
    static const InstrumentTask task{
        QString(),
        QStringLiteral("Zero correction, please wait..."),
        &UartFrame::CmdZeroCorrect,
        1000,
        4,
        QStringLiteral("    Zero calibration has been completed!    "),
        QStringLiteral("    Zero calibration is not finished!    "),
    };
    return task;
}

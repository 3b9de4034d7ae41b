/*
 * Defines the two instrument tasks as function-local statics, built once on first use and returned
 * by reference, so a command may keep the reference for its whole life. The texts are only marked
 * for translation in the "Tavrin" context; they are translated when shown.
 */
#include "operations/InstrumentTask.h"

#include "link/UartFrame.h"

const InstrumentTask& InstrumentTask::Calibration() {
    static const InstrumentTask task{
        QStringLiteral(
            QT_TRANSLATE_NOOP("Tavrin", "Make sure you want to do the operation of correction?")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Correction, please wait...")),
        &UartFrame::CmdCalibrate,
        1500,
        4,
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "    Calibration is complete!    ")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "    Calibration unfinished!    ")),
    };
    return task;
}

const InstrumentTask& InstrumentTask::ZeroCorrection() {
    static const InstrumentTask task{
        QString(),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Zero correction, please wait...")),
        &UartFrame::CmdZeroCorrect,
        1000,
        4,
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "    Zero calibration has been completed!    ")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "    Zero calibration is not finished!    ")),
    };
    return task;
}

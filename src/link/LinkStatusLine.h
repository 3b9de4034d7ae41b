#pragma once

#include <QString>

// Every way the status bar describes the link. The wording differs from one
// moment to the next (the start-up lines lack the "T", the supervision's model
// label has three leading spaces, the dialog's own lines say "setting"), and
// the texts are matched from outside the program, so each line is spelled out
// here once and nowhere else.
enum class LinkStatusLine {
    StartUpOpened,
    StartUpNotOpened,
    StartUpSettingsUnreadable,
    TickPortClosed,
    InstrumentSilent,
    ModelReceived,
    DialogPortOpen,
    DialogPortClosed,
    DialogPortRefused,
};

// The status text of `line` for the port, the phrase after it and the model.
QString composeLinkStatus(LinkStatusLine line, const QString& portName, const QString& linkMessage,
                          const QString& model);

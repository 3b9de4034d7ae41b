#pragma once

// A running link against the simulator for the instrument setup dialogs:
// the port open, the model set as the handshake would, the supervision
// running as it does in the program.
#include "SendTimes.h"
#include "link/LinkSupervision.h"
#include "link/ToolsForm.h"
#include "support/ScriptedPrompter.h"
#include "support/VkSimProcess.h"

#include <QTest>

struct InstrumentSetupLink {
    ScriptedPrompter prompter;
    ToolsForm tools{prompter};
    SendTimes sends{tools};
    LinkSupervision link{tools, TextCodePage()};
    VkSimProcess sim;

    // Starts the simulator with the options and opens its port.
    bool start(const QStringList& options, const QString& model) {
        if (!sim.start(options))
            return false;
        if (!tools.OpenPort(sim.portPath(), QStringLiteral("19200")))
            return false;
        link.portOpened(sim.portPath(), QStringLiteral("19200"));
        link.setInstrumentModel(model);
        link.startSupervision();
        return true;
    }

    QList<QByteArray> framesReceived(quint8 code) const {
        QList<QByteArray> frames;
        for (const auto& f : sim.received(code))
            frames.append(f.bytes);
        return frames;
    }

    // Milliseconds between consecutive sends of frames of `code`, taken where
    // the program sends them.
    QList<double> gaps(quint8 code) const { return sends.gaps(code); }
};

inline QByteArray hexBytes(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

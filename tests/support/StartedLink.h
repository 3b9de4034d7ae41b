/*
 * Members are built in declaration order, each handed the one before it, so the order of the
 * fields must stay.
 */
#pragma once

#include "link/LinkSupervision.h"
#include "link/ToolsForm.h"
#include "link/UartFrame.h"
#include "platform/TextCodePage.h"
#include "support/ScriptedPrompter.h"

#include <QString>

// One running link as start-up leaves it when the stored port opens.
struct StartedLink {
    ScriptedPrompter prompter;
    ToolsForm tools{prompter};
    LinkSupervision link{tools, TextCodePage()};

    // Only after the port opens at 19200 is the handshake sent and the link told to supervise;
    // otherwise nothing is sent.
    bool open(const QString& port) {
        if (!tools.OpenPort(port, QStringLiteral("19200")))
            return false;
        tools.SendFrame(UartFrame::CmdHandshake());
        link.portOpened(port, QStringLiteral("19200"));
        link.startSupervision();
        return true;
    }
};

#pragma once

#include "RecordingMainWindowControls.h"
#include "SendTimes.h"
#include "documents/DocumentState.h"
#include "documents/PrintInfo.h"
#include "link/LinkSupervision.h"
#include "link/ToolsForm.h"
#include "platform/TextCodePage.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "support/VkSimProcess.h"
#include "table/DataFileCommands.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"

#include <QDeadlineTimer>

// Everything an instrument operation works with, wired as the program wires
// it: the intake takes each reading from the tools form, the supervision
// runs, and the port is the simulator's when connect() is called.
struct OperationRig {
    ScriptedPrompter prompter;
    ScriptedFileDialogs fileDialogs;
    ToolsForm tools{prompter};
    SendTimes sends{tools};
    LinkSupervision link{tools, TextCodePage()};
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    PrintInfo printInfo;
    TextCodePage codePage;
    DataFileCommands dataFiles{table,    document,    tolerance, printInfo,
                               prompter, fileDialogs, codePage};
    RecordIntake intake{table, document, tolerance};
    RecordingMainWindowControls controls;
    VkSimProcess sim;

    OperationRig() {
        InitTable(table);
        QObject::connect(&tools, &ToolsForm::recordReceived, &tools,
                         [this](const TakenReading& reading) { intake.TakeRecord(reading); });
    }

    // Starts the simulator, opens its port and the supervision.
    bool connect(const QStringList& options = {}) {
        if (!sim.start(options) || !tools.OpenPort(sim.portPath(), QStringLiteral("19200")))
            return false;
        tools.ResumeSupervision();
        return true;
    }

    bool supervising() const {
        return tools.handEachTimer().isActive() && tools.handOtherOverTimerTimer().isActive();
    }

    int dataRows() const { return FirstBlankRow(table) - 1; }

    // Sends a control line to a simulator started with --stdin-control and
    // waits until it has been carried out.
    bool simControl(const QByteArray& line) {
        sim.control(line);
        const QDeadlineTimer deadline(3000);
        while (!sim.process().canReadLine()) {
            if (deadline.hasExpired() ||
                !sim.process().waitForReadyRead(int(deadline.remainingTime())))
                return false;
        }
        return sim.process().readLine().trimmed() == "ok";
    }

    // A table that belongs to a document and has unsaved changes.
    void makeUnsavedTable(int rows) {
        for (int i = 0; i < rows; ++i)
            intake.TakeRecord({100, 200, 300}, true);
        document.setKind(DocumentState::Kind::Untitled);
        document.setModified(true);
    }
};

// Uploads 1,000 stored records from the instrument simulator, sending byte by
// byte at the real 19200 baud like a UART and taking each request's own line
// time before answering, through the same command the main window uses, and
// sets the rate against what the serial line allows.
//
// The line's bound per record: the 7-byte request and the 11-byte reply at
// 10 bits a byte and 19200 baud, the 10 ms quiet gap that ends a received
// burst, and the 5 ms pause before each send.
//
// Then the same upload with the history archive on (each record archived as
// the program does, into a fresh archive file) against it off, in turns,
// and the ratio of the two.

#include "archive/ArchiveWriter.h"
#include "documents/DocumentState.h"
#include "documents/PrintInfo.h"
#include "link/LinkSupervision.h"
#include "link/ToolsForm.h"
#include "link/UartFrame.h"
#include "operations/DataUploadCommand.h"
#include "platform/FileDialogs.h"
#include "platform/Prompter.h"
#include "platform/TextCodePage.h"
#include "shell/ReadingArchiving.h"
#include "support/VkSimProcess.h"
#include "table/DataFileCommands.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"
#include "windows/MainWindowControls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Records = 1000;
constexpr double Baud = 19200.0;
constexpr double BitsPerByte = 10.0;
constexpr int RequestBytes = 7;
constexpr int ReplyBytes = 11;
constexpr double QuietGapMs = 10.0;
constexpr double PauseBeforeSendMs = 5.0;

double lineMs(int bytes) {
    return bytes * BitsPerByte / Baud * 1000.0;
}

class AnsweringPrompter : public Prompter {
public:
    QString lastText;
    PromptAnswer ask(const QString&, const QString& text, PromptButtons, PromptIcon) override {
        lastText = text;
        return PromptAnswer::Ok;
    }
};

class NoFileDialogs : public FileDialogs {
public:
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return {}; }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return {}; }
    std::optional<PrinterChoice> choosePrinter(const QString&) override { return {}; }
};

class HeadlessControls : public MainWindowControls {
public:
    QWidget owner;
    QWidget* window() override { return &owner; }
    void setWindowEnabled(bool) override {}
    void setOperationRunning(bool) override {}
    void setInfoFrameEnabled(bool) override {}
    void setPanelsEnabled(bool) override {}
    void setCommandTimerRunning(bool) override {}
};

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TAVRIN_VKSIM
    if (qEnvironmentVariableIsEmpty("VKSIM"))
        qputenv("VKSIM", TAVRIN_VKSIM);
#endif
    QApplication app(argc, argv);

    VkSimProcess sim;
    if (!sim.start({"--pace-bytes", "--records", QString::number(Records)})) {
        std::fprintf(stderr, "the simulator did not start (set VKSIM)\n");
        return 1;
    }
    AnsweringPrompter prompter;
    ToolsForm tools(prompter);
    if (!tools.OpenPort(sim.portPath(), QStringLiteral("19200"))) {
        std::fprintf(stderr, "could not open %s\n", qPrintable(sim.portPath()));
        return 1;
    }
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    PrintInfo printInfo;
    NoFileDialogs fileDialogs;
    TextCodePage codePage;
    DataFileCommands dataFiles(table, document, tolerance, printInfo, prompter, fileDialogs,
                               codePage);
    RecordIntake intake(table, document, tolerance);
    InitTable(table);
    QObject::connect(&tools, &ToolsForm::recordReceived, &tools,
                     [&](const TakenReading& reading) { intake.TakeRecord(reading); });
    HeadlessControls controls;
    DataUploadCommand upload({tools, table, document, dataFiles, prompter, controls});

    QElapsedTimer clock;
    clock.start();
    upload.Upload();
    const double elapsedMs = double(clock.nsecsElapsed()) / 1e6;
    const int rows = FirstBlankRow(table) - 1;

    // Where the time goes, from the simulator's frame log: a record's cycle
    // runs from one request to the next; the line's share is the reply's
    // transmission, the rest is the simulator's turnaround and ours.
    std::vector<double> cycles;
    std::vector<double> afterReply;
    const auto log = sim.log();
    double lastRequest = -1;
    double lastReplyEnd = -1;
    for (const auto& f : log) {
        if (f.direction == QLatin1String("RX") && f.bytes.size() > 2 &&
            quint8(f.bytes[2]) == UartFrame::Code::ReadRecord) {
            if (lastRequest >= 0)
                cycles.push_back(f.timeMs - lastRequest);
            if (lastReplyEnd >= 0)
                afterReply.push_back(f.timeMs - lastReplyEnd);
            lastRequest = f.timeMs;
        } else if (f.direction == QLatin1String("TX") && f.bytes.size() == ReplyBytes) {
            lastReplyEnd = f.timeMs + lineMs(ReplyBytes);
        }
    }

    const double boundMs =
        lineMs(RequestBytes) + lineMs(ReplyBytes) + QuietGapMs + PauseBeforeSendMs;
    const double perRecordMs = elapsedMs / (rows + 1); // the acknowledged request included
    std::printf("records uploaded        %d (%s)\n", rows, qPrintable(prompter.lastText.trimmed()));
    std::printf("elapsed                 %.0f ms\n", elapsedMs);
    std::printf("rate                    %.2f records/s (%.2f ms a record)\n", 1000.0 / perRecordMs,
                perRecordMs);
    std::printf("line bound              %.2f records/s (%.2f ms a record: %.2f request + "
                "%.2f reply + %.0f gap + %.0f pause)\n",
                1000.0 / boundMs, boundMs, lineMs(RequestBytes), lineMs(ReplyBytes), QuietGapMs,
                PauseBeforeSendMs);
    std::printf("overhead beyond bound   %.2f ms a record (%.1f %%)\n", perRecordMs - boundMs,
                100.0 * (perRecordMs - boundMs) / boundMs);
    std::printf("measured / bound        %.3f\n", perRecordMs / boundMs);
    std::printf("median cycle (log)      %.2f ms\n", median(cycles));
    std::printf("median reply end to next request (log) %.2f ms (bound: %.0f gap + %.0f pause "
                "+ %.2f request)\n",
                median(afterReply), QuietGapMs, PauseBeforeSendMs, lineMs(RequestBytes));
    if (rows != Records)
        return 1;

    // Archive off and on in turns, so that a change in the machine's load
    // falls on both alike.
    QTemporaryDir archiveFolder;
    LinkSupervision link(tools, codePage);
    constexpr int Pairs = 2;
    double offMs = 0;
    double onMs = 0;
    for (int pair = 0; pair < Pairs; ++pair) {
        for (const bool archiveOn : {true, false}) {
            std::unique_ptr<ArchiveWriter> writer;
            std::unique_ptr<ReadingArchiving> archiving;
            if (archiveOn) {
                writer = std::make_unique<ArchiveWriter>(ArchiveWriter::Options{
                    archiveFolder.filePath(QStringLiteral("history%1.sqlite").arg(pair)), {}, {}});
                archiving = std::make_unique<ReadingArchiving>(*writer, table, printInfo, link,
                                                               ReadingContext::ofThisPc());
                intake.setRowTakenHook([&](int row, const TakenReading& reading) {
                    archiving->rowTaken(row, reading);
                });
            } else {
                intake.setRowTakenHook({});
            }
            // Nothing to save from the run before: the upload starts at once.
            document.setModified(false);
            document.setKind(DocumentState::Kind::None);
            clock.restart();
            upload.Upload();
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            const int taken = FirstBlankRow(table) - 1;
            if (taken != Records || (writer && !writer->isOpen())) {
                std::fprintf(stderr, "upload with the archive %s took %d records\n",
                             archiveOn ? "on" : "off", taken);
                return 1;
            }
            (archiveOn ? onMs : offMs) += ms;
            std::printf("archive %-3s             %.0f ms\n", archiveOn ? "on" : "off", ms);
            intake.setRowTakenHook({});
        }
    }
    std::printf("archive on / off        %.4f (limit 1.02)\n", onMs / offMs);
    return 0;
}

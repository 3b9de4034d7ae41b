// The receive path as the program wires it: each burst goes through the
// reply dispatcher into the reply flags and the instrument configuration,
// readings into the table through the record intake, model names into the
// link supervision.
#include "FuzzChunks.h"
#include "FuzzTargets.h"
#include "TableChecks.h"

#include "documents/DocumentState.h"
#include "link/LinkSupervision.h"
#include "link/ReplyDispatcher.h"
#include "link/ToolsForm.h"
#include "platform/Prompter.h"
#include "platform/TextCodePage.h"
#include "table/CellNumbers.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/Tolerance.h"
#include "table/ToleranceEvaluation.h"

#include <QList>

#include <cmath>
#include <optional>

using namespace MeasureColumns;

namespace {

// Every question is answered Ok and nothing is shown, so a reply that prompts cannot block the
// run.
class SilentPrompter : public Prompter {
public:
    PromptAnswer ask(const QString&, const QString&, PromptButtons, PromptIcon) override {
        return PromptAnswer::Ok;
    }
};

quint8 byteAt(QByteArrayView b, qsizetype i) {
    return quint8(b[i]);
}
// Two bytes read high byte first: 0x01 then 0x2C gives 1 × 256 + 44 = 300.
quint16 wordAt(QByteArrayView b, qsizetype i) {
    return quint16(byteAt(b, i) * 256 + byteAt(b, i + 1));
}

// The reply code the program has to act on, worked out from the frame
// layout alone: one whole frame (checksum, length byte, header) whose code
// is a known reply with room for its payload.
std::optional<quint8> expectedReply(QByteArrayView b) {
    const qsizetype n = b.size();
    // The length travels in a single byte, so a frame shorter than 4 bytes or longer than 255 can
    // never be whole.
    if (n < 4 || n > 255)
        return std::nullopt;
    // The checksum covers every byte but the last; e.g. for 55 AA E0 05 the sum is 484, 484 % 256
    // = 228, so the last byte must be 255 − 228 = 27.
    unsigned sum = 0;
    for (qsizetype i = 0; i + 1 < n; ++i)
        sum += byteAt(b, i);
    // Byte 3 must equal the frame's own size, which ties the frame to exactly one length.
    if (byteAt(b, n - 1) != 255 - sum % 256 || byteAt(b, 3) != n || byteAt(b, 0) != 0x55 ||
        byteAt(b, 1) != 0xAA)
        return std::nullopt;
    const quint8 code = byteAt(b, 2);
    // These codes carry nothing but completion; checkReply's default branch expects them to set
    // OperationDone.
    const bool done =
        code == 0xA3 || code == 0xA4 || code == 0xA5 || (code >= 0xC1 && code <= 0xCD);
    // Each code needs a minimum size for the payload checkReply reads: 5 for the model name, 7 for
    // the count word, 11 for three reading words, 21 for the configuration up to byte 19 plus the
    // checksum.
    const bool fits = (code == 0xE0 || code == 0xA6 || done) || (code == 0xA0 && n >= 5) ||
                      (code == 0xA2 && n >= 7) || ((code == 0xA1 || code == 0xB3) && n >= 11) ||
                      (code == 0xA7 && n >= 21);
    return fits ? std::optional<quint8>(code) : std::nullopt;
}

// The frames of a burst that is exactly a run of such frames, each with
// the code expected of it; empty for anything else, and beyond 255 bytes.
std::optional<QList<std::pair<quint8, QByteArrayView>>> expectedRun(QByteArrayView b) {
    const qsizetype n = b.size();
    if (n < 4 || n > 255)
        return std::nullopt;
    QList<std::pair<quint8, QByteArrayView>> frames;
    // Frames are walked by their own length bytes; a tail too short for a header, a length under
    // 4, or one running past the end rejects the whole burst, not just the tail.
    for (qsizetype at = 0; at < n;) {
        if (n - at < 4)
            return std::nullopt;
        const qsizetype length = byteAt(b, at + 3);
        // A length below 4 would never advance `at` past the header, and one past `n` would slice
        // outside the burst.
        if (length < 4 || at + length > n)
            return std::nullopt;
        const QByteArrayView frame = b.sliced(at, length);
        const std::optional<quint8> code = expectedReply(frame);
        if (!code)
            return std::nullopt;
        frames.append({*code, frame});
        at += length;
    }
    return frames;
}

// Every flag, including StoredCount, is compared, so an unexpected side effect on any one of them
// shows up.
bool sameFlags(const ReplyFlags& a, const ReplyFlags& b) {
    return a.ReplyTimedOut == b.ReplyTimedOut && a.AckReceived == b.AckReceived &&
           a.RecordArrived == b.RecordArrived && a.CountArrived == b.CountArrived &&
           a.StoredCount == b.StoredCount && a.OperationDone == b.OperationDone &&
           a.ConfigArrived == b.ConfigArrived && a.ConfigWritten == b.ConfigWritten &&
           a.MeasureArrived == b.MeasureArrived;
}

// Only these four fields are compared, and they are the ones a configuration reply fills.
bool sameConfig(const InstrumentConfig& a, const InstrumentConfig& b) {
    return a.standardValue == b.standardValue && a.toleranceSign == b.toleranceSign &&
           a.tolerance == b.tolerance && a.standardSampleOn == b.standardSampleOn;
}

// Everything the dispatcher reaches, wired as the program wires it.
struct ReceiveRig {
    SilentPrompter prompter;
    ToolsForm tools{prompter};
    TextCodePage codePage;
    // The link supervision shares the tools form, so a model reply reaches the same objects as in
    // the program.
    LinkSupervision link{tools, codePage};
    MeasureTable table;
    DocumentState document;
    Tolerance tolerance;
    RecordIntake intake{table, document, tolerance};
    ReplyFlags flags;
    InstrumentConfig config;
    // These counters replace the program's reply timer and reading handler, letting the checks see
    // how often each was called.
    int replyTimerStops = 0;
    int readings = 0;
    // The three callbacks stop the reply timer, file a reading into the table, and take a model
    // name, in the order the dispatcher's handler set lists them.
    ReplyDispatcher dispatcher{flags,
                               config,
                               {[this] { ++replyTimerStops; },
                                [this](const UartFrame::Readings& tenths, bool fresh) {
                                    ++readings;
                                    intake.TakeRecord(tenths, fresh);
                                },
                                [this](const QByteArray& rawName) {
                                    // A model reply first clears the handshake misses, then hands
                                    // the raw name to the link supervision.
                                    tools.forgetHandshakeMisses();
                                    link.OnModelReply(rawName);
                                }}};

    // The table starts initialised like the program's, so row 1 is the first blank row.
    ReceiveRig() { InitTable(table); }
};

// Only the first 120 characters of the hex dump are kept, so a long burst cannot flood the report.
QString describe(QByteArrayView burst, const QString& what) {
    return QStringLiteral("burst %1: %2")
        .arg(QString::fromLatin1(burst.toByteArray().toHex(' ').left(120)), what);
}

// The row a reading was filed into: numbered, named, its values as tenths.
QString checkReadingRow(const MeasureTable& table, int row, QByteArrayView burst) {
    // The row must carry the row number and the sample name the table gives that row.
    if (table.text(row, No) != QString::number(row) || table.text(row, Name) != SampleName(row))
        return QStringLiteral("row %1 is not numbered and named as the next row").arg(row);
    for (int k = 0; k < 3; ++k) {
        // The three readings sit at offsets 4, 6 and 8, one word each, counted in tenths.
        const quint16 tenths = wordAt(burst, 4 + 2 * k);
        const QString& text = table.text(row, Value20 + k);
        // 0xFFFF must show as "-"; any other value must parse back to the same tenths, e.g. 123 is
        // expected as a text reading 12.3, and lround(12.3 × 10) gives 123.
        if (tenths == 0xFFFF ? text != QLatin1String("-")
                             : !CellNumbers::reading(text) ||
                                   std::lround(*CellNumbers::reading(text) * 10) != tenths)
            return QStringLiteral("row %1 shows \"%2\" for the reading %3")
                .arg(row)
                .arg(text)
                .arg(tenths);
    }
    return {};
}

QString checkReply(ReceiveRig& rig, quint8 code, QByteArrayView burst, const ReplyFlags& before,
                   int rowBefore, int stopsBefore) {
    const ReplyFlags& f = rig.flags;
    // A reply counts as taken when the reply timer was stopped exactly once and the time-out set
    // before the burst was cleared.
    const bool stopped = rig.replyTimerStops == stopsBefore + 1 && !f.ReplyTimedOut;
    switch (code) {
    case 0xA0: {
        // The model name lies between the 4-byte header and the checksum byte, decoded leniently
        // in the rig's code page.
        const QString name =
            rig.codePage.decodeLenient(burst.sliced(4, burst.size() - 5).toByteArray());
        // A model reply must leave the flags and the reply timer untouched: only the model
        // changes.
        if (rig.link.InstrumentModel() != name || !sameFlags(f, before) ||
            rig.replyTimerStops != stopsBefore)
            return QStringLiteral("the model reply did not name the model \"%1\" alone").arg(name);
        return {};
    }
    case 0xE0:
        return stopped && f.AckReceived && f.RecordArrived
                   ? QString()
                   : QStringLiteral("acknowledgement not taken");
    case 0xA2:
        return stopped && f.CountArrived && f.StoredCount == wordAt(burst, 4)
                   ? QString()
                   : QStringLiteral("count not taken");
    case 0xA6:
        return stopped && f.ConfigWritten ? QString()
                                          : QStringLiteral("configuration write not confirmed");
    case 0xA7: {
        const InstrumentConfig& c = rig.config;
        // Byte 19 equal to 2 turns the standard sample on; any other value must leave it off.
        bool same = stopped && f.ConfigArrived && c.standardSampleOn == (byteAt(burst, 19) == 2);
        // For reading k the standard value is the word at 4 + 2k, the sign the byte at 10 + 3k,
        // and the tolerance the word at 11 + 3k, the two words divided by 10; for k = 2 that means
        // bytes 8–9, 16 and 17–18.
        for (int k = 0; k < 3; ++k)
            same = same && c.standardValue[size_t(k)] == wordAt(burst, 4 + 2 * k) / 10.0 &&
                   c.toleranceSign[size_t(k)] == byteAt(burst, 10 + 3 * k) &&
                   c.tolerance[size_t(k)] == wordAt(burst, 11 + 3 * k) / 10.0;
        return same ? QString() : QStringLiteral("configuration not filled from the reply");
    }
    case 0xA1:
    case 0xB3: {
        const bool fresh = code == 0xB3;
        // Only code 0xB3 is fresh, and a fresh reading must also set MeasureArrived and mark the
        // document modified.
        if (!stopped || !f.RecordArrived ||
            (fresh && (!f.MeasureArrived || !rig.document.isModified())))
            return QStringLiteral("reading not taken");
        // The reading fills exactly the row that was first blank before the burst, and no other.
        if (FirstBlankRow(rig.table) != rowBefore + 1)
            return QStringLiteral("the reading did not fill row %1 alone").arg(rowBefore);
        if (QString why = checkReadingRow(rig.table, rowBefore, burst); !why.isEmpty())
            return why;
        // Only a fresh reading is evaluated against the tolerance; a stored reading is checked
        // just for its row.
        return fresh ? TableChecks::checkEvaluation(rig.table, rig.tolerance.text()) : QString();
    }
    default:
        return stopped && f.OperationDone ? QString() : QStringLiteral("done reply not taken");
    }
}

} // namespace

namespace FuzzTargets {

QString receivePath(QByteArrayView input) {
    FuzzChunks chunks(input);
    // The first chunk, whatever its bytes, becomes the tolerance text, so evaluation meets
    // malformed tolerances too.
    ReceiveRig rig;
    // Any text may stand in the tolerance setting.
    rig.tolerance.setText(QString::fromLatin1(chunks.next().toByteArray()),
                          Tolerance::Source::Settings);

    while (!chunks.atEnd()) {
        const QByteArrayView burst = chunks.next();
        // Each burst meets a wait that has just timed out, so a reply that
        // ends the wait shows by clearing the time-out.
        rig.flags = ReplyFlags{};
        rig.flags.ReplyTimedOut = true;
        // These snapshots, taken before dispatch, are what a dropped burst must leave unchanged
        // and what a taken reply is measured against.
        const ReplyFlags flagsBefore = rig.flags;
        const InstrumentConfig configBefore = rig.config;
        const QString modelBefore = rig.link.InstrumentModel();
        const int rowBefore = FirstBlankRow(rig.table);
        const int stopsBefore = rig.replyTimerStops;

        const int readingsBefore = rig.readings;
        const bool acted = rig.dispatcher.dispatch(burst);
        const auto expected = expectedRun(burst);
        // The dispatcher's verdict must match the frame layout check exactly, in both directions.
        if (acted != expected.has_value())
            return describe(burst, acted ? QStringLiteral("taken although it is no reply")
                                         : QStringLiteral("dropped although it is a reply"));
        if (!acted) {
            if (!sameFlags(rig.flags, flagsBefore) || !sameConfig(rig.config, configBefore) ||
                rig.link.InstrumentModel() != modelBefore ||
                FirstBlankRow(rig.table) != rowBefore || rig.replyTimerStops != stopsBefore)
                return describe(burst, QStringLiteral("a dropped burst changed something"));
            continue;
        }
        // For a burst of several frames the flags and timer stops are not checked per frame; only
        // the number of readings filed and the rows they filled are counted.
        if (expected->size() > 1) {
            // Frames that shared a burst: each reading among them filed once.
            int readingFrames = 0;
            for (const auto& [code, frame] : *expected)
                readingFrames += code == 0xA1 || code == 0xB3;
            // Each reading frame must file exactly once and fill exactly one new row.
            if (rig.readings - readingsBefore != readingFrames ||
                FirstBlankRow(rig.table) != rowBefore + readingFrames)
                return describe(burst, QStringLiteral("%1 readings among %2 frames, %3 filed")
                                           .arg(readingFrames)
                                           .arg(expected->size())
                                           .arg(rig.readings - readingsBefore));
            continue;
        }
        if (QString why = checkReply(rig, expected->first().first, burst, flagsBefore, rowBefore,
                                     stopsBefore);
            !why.isEmpty())
            return describe(burst, why);
        // The user marks the first reading as the standard sample, so that
        // later measurements are evaluated against it.
        if (rig.readings == 1 && rig.table.text(1, Sort) != QLatin1String("TYPE"))
            SetStandardSample(rig.table, 1, rig.tolerance.text());
    }
    // At the end the table holds exactly one row per reading that arrived, whichever path each
    // came through.
    if (FirstBlankRow(rig.table) - 1 != rig.readings)
        return QStringLiteral("%1 readings arrived, but the table holds %2 rows")
            .arg(rig.readings)
            .arg(FirstBlankRow(rig.table) - 1);
    return {};
}

} // namespace FuzzTargets

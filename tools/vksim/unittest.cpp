// Checks of the simulator's pieces in isolation. Expected frames are written
// out byte by byte, not computed with the code under test.
#include "control.hpp"
#include "fault_plan.hpp"
#include "frame.hpp"
#include "frame_splitter.hpp"
#include "hold.hpp"
#include "instrument.hpp"
#include "line_writer.hpp"
#include "options.hpp"
#include "records.hpp"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vksim;

namespace {

// Counts failed checks over the whole run; main reads it to choose between exit code 1 and 0.
int failures = 0;

// A failed check is recorded and printed but never stops the test, so every check in every group
// runs and each failure gets its own line. The message is built even when the check passes.
void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// Test literals go through the same parseHex that is under test. A literal it refuses is a mistake
// in the test itself, so the run stops at once with exit code 2, kept apart from the 1 that means
// failed checks.
Bytes hex(const char* text) {
    const auto b = parseHex(text);
    if (!b) {
        std::printf("bad hex literal in test: %s\n", text);
        std::exit(2);
    }
    return *b;
}

// Prints "none" for an absent value, so a missing reply is told apart from a present but empty one
// in failure messages.
std::string show(const std::optional<Bytes>& b) {
    return b ? "[" + toHex(*b) + "]" : "none";
}

// Each built frame is compared with a frame written out by hand; after the table, a payload that
// cannot fit must make buildFrame throw std::length_error.
void testChecksumAndBuild() {
    struct Case {
        const char* name;
        Bytes built;
        const char* expected;
    };
    // Every expected frame starts with the two sync bytes 55 AA, then the code, then a length byte
    // that counts the whole frame (05 with no payload, 07 with two payload bytes, 0B with six),
    // and ends in a check byte.
    const Case cases[] = {
        {"handshake", buildFrame(0xC0), "55 AA C0 05 3B"},
        {"measure", buildFrame(0xD3), "55 AA D3 05 28"},
        {"read record 1", buildFrame(0xC1, {0x00, 0x01}), "55 AA C1 07 00 01 37"},
        {"count 12", buildFrame(0xA2, {0x00, 0x0C}), "55 AA A2 07 00 0C 4B"},
        {"record 32.0 - 100.0", buildFrame(0xA1, {0x01, 0x40, 0xFF, 0xFF, 0x03, 0xE8}),
         "55 AA A1 0B 01 40 FF FF 03 E8 2A"},
        {"write standard", buildFrame(0xC5, {0x03, 0xE8, 0x03, 0xBB, 0x04, 0x1C}),
         "55 AA C5 0B 03 E8 03 BB 04 1C 67"},
        {"ack", buildFrame(0xE0), "55 AA E0 05 1B"},
        {"factor 7", buildFrame(0xE8, {0xA3, 0x19}), "55 AA E8 07 A3 19 55"},
    };
    for (const auto& c : cases)
        check(toHex(c.built) == c.expected,
              std::string("build ") + c.name + ": " + toHex(c.built) + " != " + c.expected);

    // The payload is one byte longer than the difference between the longest and the shortest
    // frame, so the frame built from it would be one byte past the longest allowed.
    Bytes longPayload(kMaxFrameLength - kMinFrameLength + 1, 0);
    bool threw = false;
    try {
        buildFrame(0xA0, longPayload);
    } catch (const std::length_error&) {
        threw = true;
    }
    check(threw, "a frame over 255 bytes is refused");
}

// Each invalid case changes a single thing in a valid frame (sync byte, length byte, check byte,
// size), so a failure points at the one test isValidFrame got wrong.
void testValidity() {
    struct Case {
        const char* bytes;
        bool valid;
    };
    const Case cases[] = {
        {"55 AA C0 05 3B", true},
        {"55 AA C0 05 3C", false},         // checksum off by one
        {"55 AA C0 05 3A", false},         // the other way
        {"55 AA C0 06 3A", false},         // length byte says 6, 5 bytes present
        {"55 AB C0 05 3A", false},         // second sync byte wrong
        {"54 AA C0 05 3C", false},         // first sync byte wrong
        {"55 AA 05 01", false},            // too short
        {"55 AA C1 07 00 01 37", true},    // with payload
        {"55 AA C1 07 00 01 37 00", false} // one byte too many
    };
    for (const auto& c : cases)
        check(isValidFrame(hex(c.bytes)) == c.valid, std::string("validity of ") + c.bytes);
}

// Spaces, commas, colons, a 0x prefix and either letter case are accepted between bytes. An empty
// text, an odd digit count, non-hex digits and a byte whose two digits are split by a space ("5
// 5") give no value.
void testHexParsing() {
    struct Case {
        const char* text;
        std::optional<Bytes> expected;
    };
    const Case cases[] = {
        {"55AAC0053B", Bytes{0x55, 0xAA, 0xC0, 0x05, 0x3B}},
        {"55 aa c0", Bytes{0x55, 0xAA, 0xC0}},
        {"0x55,0xAA", Bytes{0x55, 0xAA}},
        {"55:AA", Bytes{0x55, 0xAA}},
        {"", std::nullopt},
        {"5", std::nullopt},
        {"55A", std::nullopt},
        {"5 5", std::nullopt},
        {"GG", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = parseHex(c.text);
        check(got == c.expected, std::string("parseHex(\"") + c.text + "\") = " + show(got) +
                                     ", want " + show(c.expected));
    }
}

// Feeds timed arrivals into a FrameSplitter, then lets the idle gap pass and checks the exact
// sequence of Frame and Dropped pieces.
void testSplitter() {
    using Kind = FrameSplitter::Piece::Kind;
    struct Arrival {
        int atMs;
        const char* bytes;
    };
    struct Expected {
        Kind kind;
        const char* bytes;
    };
    struct Case {
        const char* name;
        std::vector<Arrival> arrivals;
        std::vector<Expected> expected;
    };
    // The gap is 5 ms. Arrivals at 0, 1 and 3 ms are one burst and join into one frame; arrivals
    // at 0 and 10 ms are two bursts, and since neither half is a valid frame on its own, both are
    // dropped.
    const Case cases[] = {
        {"whole frame", {{0, "55 AA C0 05 3B"}}, {{Kind::Frame, "55 AA C0 05 3B"}}},
        {"frame in three reads within the gap",
         {{0, "55"}, {1, "AA C1 07"}, {3, "00 01 37"}},
         {{Kind::Frame, "55 AA C1 07 00 01 37"}}},
        {"pieces further apart than the gap are separate bursts",
         {{0, "55 AA C1"}, {10, "07 00 01 37"}},
         {{Kind::Dropped, "55 AA C1"}, {Kind::Dropped, "07 00 01 37"}}},
        {"junk in front of a frame",
         {{0, "00 55 13 55 AA C2 05 39"}},
         {{Kind::Dropped, "00 55 13"}, {Kind::Frame, "55 AA C2 05 39"}}},
        {"bad checksum", {{0, "55 AA C0 05 3C"}}, {{Kind::Dropped, "55 AA C0 05 3C"}}},
        {"two frames in one read",
         {{0, "55 AA C0 05 3B 55 AA C2 05 39"}},
         {{Kind::Frame, "55 AA C0 05 3B"}, {Kind::Frame, "55 AA C2 05 39"}}},
        {"a bad frame, then a good one in the same burst",
         {{0, "55 AA C0 05 00"}, {2, "55 AA C2 05 39"}},
         {{Kind::Dropped, "55 AA C0 05 00"}, {Kind::Frame, "55 AA C2 05 39"}}},
        {"a length byte below 5 is skipped",
         {{0, "55 AA C0 03 55 AA C0 05 3B"}},
         {{Kind::Dropped, "55 AA C0 03"}, {Kind::Frame, "55 AA C0 05 3B"}}},
        {"an unfinished frame is dropped after the gap, the next one is taken",
         {{0, "55 AA C1 07 00"}, {20, "55 AA C0 05 3B"}},
         {{Kind::Dropped, "55 AA C1 07 00"}, {Kind::Frame, "55 AA C0 05 3B"}}},
        {"a frame hidden behind a false start",
         {{0, "55 AA C1 07 55 AA C0 05 3B"}},
         {{Kind::Dropped, "55 AA C1 07"}, {Kind::Frame, "55 AA C0 05 3B"}}},
    };
    // A fresh splitter for each case, with the same 5 ms as kIdleGap, so no bytes carry over from
    // the case before.
    for (const auto& c : cases) {
        FrameSplitter splitter(std::chrono::milliseconds(5));
        // A default TimePoint is the clock's epoch; only the differences between arrival times
        // matter to the splitter.
        const TimePoint t0{};
        std::vector<FrameSplitter::Piece> got;
        for (const auto& a : c.arrivals) {
            const Bytes b = hex(a.bytes);
            const TimePoint t = t0 + std::chrono::milliseconds(a.atMs);
            auto pieces = splitter.feed(b.data(), b.size(), t);
            got.insert(got.end(), pieces.begin(), pieces.end());
        }
        // the gap passes
        const auto deadline = splitter.deadline();
        // deadline() has a value only while bytes are still buffered. Asking one microsecond
        // before it must give nothing, which pins expiry to the deadline itself and not earlier.
        if (deadline) {
            check(splitter.expire(*deadline - std::chrono::microseconds(1)).empty(),
                  std::string(c.name) + ": nothing expires before the gap");
            auto pieces = splitter.expire(*deadline);
            got.insert(got.end(), pieces.begin(), pieces.end());
        }
        // Every byte fed must leave either as a Frame or as a Dropped piece; an empty deadline
        // shows nothing is left behind.
        check(!splitter.deadline(), std::string(c.name) + ": buffer empty at the end");
        std::vector<FrameSplitter::Piece> want;
        for (const auto& e : c.expected)
            want.push_back({e.kind, hex(e.bytes)});
        // Builds a compact "F[..]" or "D[..]" listing of what came out, so a failing case shows
        // its actual pieces.
        std::string gotText;
        for (const auto& p : got)
            gotText += (p.kind == Kind::Frame ? " F[" : " D[") + toHex(p.bytes) + "]";
        // Pieces are compared in order, by kind and by bytes.
        check(got == want, std::string("splitter, ") + c.name + ":" + gotText);
    }
}

// Each case either must parse or must fail with an error that contains the given text. Afterwards,
// a few parses are checked field by field, and the help text is checked for every option.
void testOptions() {
    struct Case {
        std::vector<std::string> args;
        // Matched as a substring of the error, so a case can name only the part of the message
        // that matters.
        const char* errorContains; // nullptr: must parse
    };
    // Both "--name value" and "--name=value" are accepted; options without a value, such as --pace
    // and --pace-bytes, refuse "=value". Command codes are hex in either case, with or without 0x.
    // Some options need another one (--hold-at needs --hold-pid, --unplug-on needs --link), and
    // --records and --records-file refuse each other in either order.
    const Case cases[] = {
        {{}, nullptr},
        {{"--model", "VK100S", "--records", "0", "--pace"}, nullptr},
        {{"--model=silent", "--delay=250"}, nullptr},
        {{"--ignore", "C2:3", "--corrupt", "0xC0:1", "--double", "c1:2", "--split", "C7:0"},
         nullptr},
        {{"--send-on", "C0:55AAA0084142433F", "--send-on", "C0:00"}, nullptr},
        {{"--garbage", "16@200", "--close-after", "3", "--close-mid", "C7"}, nullptr},
        {{"--unsolicited-measure", "3:100", "--log", "/tmp/x", "--link", "/tmp/y"}, nullptr},
        {{"--records-file", "/tmp/r", "--stdin-control", "--help"}, nullptr},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option"},
        {{"--model", "VK200"}, "unknown model 'VK200'"},
        {{"--model"}, "needs a value"},
        {{"--records", "abc"}, "--records: bad count"},
        {{"--records", "65536"}, "--records: bad count"},
        {{"--records", "-1"}, "--records: bad count"},
        {{"--records", "3", "--records-file", "f"}, "exclude each other"},
        {{"--records-file", "f", "--records", "3"}, "exclude each other"},
        {{"--delay", "1.5"}, "--delay: bad delay"},
        {{"--delay-for", "C4"}, "expected CODE:VALUE"},
        {{"--delay-for", "ZZ:10"}, "bad command code 'ZZ'"},
        {{"--delay-for", "C40:10"}, "bad command code"},
        {{"--ignore", "C2:x"}, "--ignore: bad count 'x'"},
        {{"--send-on", "C0:5"}, "bad hex bytes"},
        {{"--garbage", "0"}, "--garbage: bad byte count"},
        {{"--garbage", "5@-3"}, "--garbage: bad time"},
        {{"--close-after", "0"}, "--close-after: bad frame count"},
        {{"--close-mid", "X"}, "--close-mid: bad command code"},
        {{"--unsolicited-measure", "3"}, "expected COUNT:GAPMS"},
        {{"--pace=1"}, "takes no value"},
        {{"--pace-bytes=1"}, "takes no value"},
        {{"--pace-bytes", "--hold-pid", "77", "--hold-at", "A1:2:5:30"}, nullptr},
        {{"--hold-at", "A1:1:0:30"}, "--hold-at needs --hold-pid"},
        {{"--hold-pid", "0"}, "--hold-pid: bad pid"},
        {{"--hold-pid", "9", "--hold-at", "A1:1:0"}, "expected CODE:NTH:BYTE:MS"},
        {{"--hold-pid", "9", "--hold-at", "A1:0:0:30"}, "bad reply number"},
        {{"--hold-pid", "9", "--hold-at", "A1:1:255:30"}, "bad byte"},
        {{"--hold-pid", "9", "--hold-at", "A1:1:3:-1"}, "bad hold time"},
        {{"--log", ""}, "empty path"},
        {{"--unplug-on", "C1:3:1500", "--link", "/tmp/y"}, nullptr},
        {{"--unplug-on", "C1:3:1500"}, "--unplug-on needs --link"},
        {{"--link", "/tmp/y", "--unplug-on", "C1:1500"}, "expected CODE:NTH:MS"},
        {{"--link", "/tmp/y", "--unplug-on", "C1:0:1500"}, "bad request number"},
        {{"--link", "/tmp/y", "--unplug-on", "C1:1:-5"}, "--unplug-on: bad time"},
    };
    // The arguments are joined only so a failure message shows what was passed.
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += " " + a;
        const ParseResult r = parseOptions(c.args);
        if (!c.errorContains)
            check(r.options.has_value(), "options should parse:" + joined + " (" + r.error + ")");
        else
            check(!r.options && r.error.find(c.errorContains) != std::string::npos,
                  "options should fail with '" + std::string(c.errorContains) + "':" + joined +
                      " (got '" + r.error + "')");
    }

    // One parse with many options, to check where each value lands. --ignore is given twice for
    // C2, so its stored count must be 4. --garbage without "@time" must default to time 0.
    const ParseResult r =
        parseOptions({"--model", "VK100", "--records", "7", "--delay-for", "C4:1200", "--ignore",
                      "C2:1", "--ignore", "C2:4", "--send-on", "D3:0102", "--garbage", "9",
                      "--split", "c1:15", "--unsolicited-measure", "2:50"});
    check(r.options.has_value(), "combined options parse");
    if (r.options) {
        const Options& o = *r.options;
        check(o.model == Model::VK100, "model taken");
        check(o.recordCount == 7, "record count taken");
        check(o.delayForMs.at(0xC4) == 1200, "delay-for taken");
        check(o.ignore.at(0xC2) == 4, "the last --ignore for a code wins");
        check(o.sendOn.size() == 1 && o.sendOn[0].first == 0xD3 &&
                  o.sendOn[0].second == Bytes{0x01, 0x02},
              "send-on taken");
        check(o.garbage && o.garbage->count == 9 && o.garbage->atMs == 0, "garbage default time");
        check(o.splitMs.at(0xC1) == 15, "split taken (lower-case code)");
        check(o.unsolicited && o.unsolicited->count == 2 && o.unsolicited->gapMs == 50,
              "unsolicited taken");
        check(o.pace == Pace::None, "no pacing unless asked");
    }
    // --pace followed by --pace-bytes leaves Pace::Bytes. Hold points stay in the order given, and
    // the lower-case "b3" is stored as code 0xB3.
    const ParseResult held = parseOptions({"--pace", "--pace-bytes", "--hold-pid", "4321",
                                           "--hold-at", "b3:3:10:100", "--hold-at", "A1:1:0:30"});
    check(held.options.has_value(), "hold options parse");
    if (held.options) {
        check(held.options->pace == Pace::Bytes, "the last pacing option wins");
        check(held.options->holdPid == 4321, "hold pid taken");
        check(held.options->holdAt == std::vector<HoldAt>{{0xB3, 3, 10, 100}, {0xA1, 1, 0, 30}},
              "hold points taken in order");
    }

    // Unplug points are kept in a map keyed by command code, so the expected value lists them by
    // code, with "c1" read as 0xC1.
    const ParseResult unplugs =
        parseOptions({"--link", "/tmp/y", "--unplug-on", "c1:3:1500", "--unplug-on", "D3:1:0"});
    check(unplugs.options.has_value(), "unplug options parse");
    if (unplugs.options)
        check(unplugs.options->unplugOn ==
                  std::map<std::uint8_t, UnplugAt>{{0xC1, {3, 1500}}, {0xD3, {1, 0}}},
              "unplug points taken by code");

    // An option counts as documented only if it starts an indented help line, followed by a space
    // or a line end, or appears in the "-h, --help" form; a mere mention inside another line's
    // text does not count.
    const std::string help = helpText();
    for (const char* name :
         {"--model",     "--records", "--records-file",  "--pace",      "--delay",
          "--delay-for", "--ignore",  "--corrupt",       "--double",    "--split",
          "--send-on",   "--garbage", "--close-after",   "--close-mid", "--unsolicited-measure",
          "--log",       "--link",    "--stdin-control", "--help",      "--pace-bytes",
          "--hold-pid",  "--hold-at", "--unplug-on"})
        check(help.find(std::string("\n  ") + name + " ") != std::string::npos ||
                  help.find(std::string("\n  ") + name + "\n") != std::string::npos ||
                  help.find(std::string("\n  -h, ") + name + " ") != std::string::npos,
              std::string("help documents ") + name);
}

// Covers how single values are parsed, whole record files, and the generated records and
// measurements.
void testRecords() {
    struct ValueCase {
        const char* text;
        std::optional<std::uint16_t> expected;
    };
    // Values are tenths: "32.0" gives 320 and "100" gives 1000. "-" gives 0xFFFF. 6553.4 (65534)
    // is the largest accepted value; 6553.5 would scale to 65535, the same as "-", and is refused.
    // Halves do not all round up: 0.05 gives 0, while 0.15 and 0.25 both give 2. Signs, exponents
    // and extra dots are refused.
    const ValueCase values[] = {
        {"32.0", 320}, {"-", 0xFFFF}, {"0", 0},      {"6553.4", 65534}, {"6553.5", {}},
        {"0.05", 0},   {"0.15", 2},   {"0.25", 2},   {"100", 1000},     {"", {}},
        {"abc", {}},   {"-1", {}},    {"1.2.3", {}}, {".", {}},         {"1e3", {}},
    };
    for (const auto& v : values) {
        const auto got = parseGlossValue(v.text);
        check(got == v.expected, std::string("gloss value '") + v.text + "'");
    }

    // Lines starting with '#', blank lines, surrounding spaces and a trailing CR are skipped. Bare
    // integers are tenths too, so "1 2 3" gives 10, 20 and 30.
    const auto ok = parseRecordsText("# stored records\n32.0 - 100.0\n\n  1 2 3  \r\n- - -\n");
    check(ok.error.empty(), "records text parses: " + ok.error);
    check(ok.records ==
              std::vector<Reading>{{320, 0xFFFF, 1000}, {10, 20, 30}, {0xFFFF, 0xFFFF, 0xFFFF}},
          "records text values");

    struct BadCase {
        const char* text;
        const char* errorContains;
    };
    // Errors name their line counting from 1. A text with any bad line gives no records at all,
    // not the good lines that came before it.
    const BadCase bad[] = {
        {"1 2\n", "line 1: expected three values"},
        {"1 2 3\n1 2 3 4\n", "line 2: expected three values"},
        {"1 x 3\n", "line 1: bad value 'x'"},
    };
    for (const auto& b : bad) {
        const auto r = parseRecordsText(b.text);
        check(r.records.empty() && r.error.find(b.errorContains) != std::string::npos,
              std::string("records text error '") + b.errorContains + "' (got '" + r.error + "')");
    }

    // generated values are stable, vary, and measurements never repeat back to back
    check(generatedRecord(1) == Reading{473, 981, 1007}, "generated record 1");
    // Element [2] of generateRecords(3) must equal generatedRecord(3), so generated records are
    // numbered from 1.
    check(generateRecords(3).size() == 3 && generateRecords(3)[2] == generatedRecord(3),
          "generateRecords");
    // For measurements 1 to 500, no angle may keep the same value from one measurement to the
    // next. The loop stops after the first such repeat so a single fault prints one line.
    for (unsigned k = 1; k < 500; ++k) {
        const Reading a = measurementReading(k), b = measurementReading(k + 1);
        if (a.g20 == b.g20 || a.g60 == b.g60 || a.g85 == b.g85) {
            check(false, "measurement " + std::to_string(k) + " repeats in the next one");
            break;
        }
    }
}

// Requests are fed one after another to a single Instrument per case, so the state left by earlier
// steps (measurement count, written configuration) shapes later replies.
void testInstrument() {
    struct Step {
        const char* request;
        const char* reply; // nullptr: no reply
    };
    // A null reply in a step means the instrument must give no reply at all, not an empty one.
    struct Case {
        const char* name;
        Model model;
        std::vector<Reading> records;
        std::vector<Step> steps;
    };
    const std::vector<Reading> file{{320, 0xFFFF, 1000}};
    // Records are numbered from 1: record 0 and a number past the count both get the E0 frame. In
    // the VK100 record, the first and third values are FF FF, the same value "-" parses to. The
    // configuration case reads C7 before and after each write, showing that a write lasts.
    // Malformed, badly checked and unknown requests get no reply.
    const Case cases[] = {
        {"VK300 basics",
         Model::VK300,
         generateRecords(5),
         {
             {"55 AA C0 05 3B", "55 AA A0 0A 56 4B 33 30 30 22"},
             {"55 AA C2 05 39", "55 AA A2 07 00 05 52"},
             {"55 AA C1 07 00 01 37", "55 AA A1 0B 01 D9 03 D5 03 EF B0"},
             {"55 AA C1 07 00 06 32", "55 AA E0 05 1B"}, // past the count
             {"55 AA C1 07 00 00 38", "55 AA E0 05 1B"}, // record 0 does not exist
             {"55 AA C3 05 38", "55 AA A3 05 58"},
             {"55 AA C4 05 37", "55 AA A4 05 57"},
             {"55 AA D3 05 28", "55 AA B3 0B 01 3D 02 D9 04 D9 4C"},
             {"55 AA D3 05 28", "55 AA B3 0B 01 4E 02 F6 05 02 F4"},
             {"55 AA E8 07 A3 19 55", "55 AA A3 05 58"},
             {"55 AA C0 06 3A", nullptr},       // length byte disagrees with the size
             {"55 AA C0 07 00 00 39", nullptr}, // a valid frame too long for a handshake
             {"55 AA C1 05 3A", nullptr},       // a read record without its number
             {"55 AA C0 05 3C", nullptr},       // bad checksum
             {"55 AA CE 05 2D", nullptr},       // unknown code
         }},
        {"VK100 reads 60 degrees only",
         Model::VK100,
         generateRecords(5),
         {
             {"55 AA C0 05 3B", "55 AA A0 0A 56 4B 31 30 30 24"},
             {"55 AA C1 07 00 01 37", "55 AA A1 0B FF FF 03 D5 FF FF 80"},
         }},
        {"VK100S name",
         Model::VK100S,
         {},
         {{"55 AA C0 05 3B", "55 AA A0 0B 56 4B 31 30 30 53 D0"}}},
        {"silent", Model::Silent, generateRecords(5), {{"55 AA C0 05 3B", nullptr}}},
        {"records from a file",
         Model::VK300,
         file,
         {{"55 AA C1 07 00 01 37", "55 AA A1 0B 01 40 FF FF 03 E8 2A"},
          {"55 AA C2 05 39", "55 AA A2 07 00 01 56"}}},
        {"configuration: defaults, standard write, full write",
         Model::VK300,
         {},
         {
             {"55 AA C7 05 34", "55 AA A7 15 01 C8 03 9B 03 DB A3 00 14 A3 00 14 A3 00 14 01 D9"},
             {"55 AA C5 0B 03 E8 03 BB 04 1C 67", "55 AA A5 05 56"},
             {"55 AA C7 05 34", "55 AA A7 15 03 BB 03 E8 04 1C A3 00 14 A3 00 14 A3 00 14 01 55"},
             {"55 AA C6 15 30 39 FF FF FF FF A2 00 14 A3 FF FF A3 FF FF 02 C6", "55 AA A6 05 55"},
             {"55 AA C7 05 34", "55 AA A7 15 30 39 FF FF FF FF A2 00 14 A3 FF FF A3 FF FF 02 E5"},
         }},
    };
    // A new Instrument for each case, built from the case's model and records.
    for (const auto& c : cases) {
        Instrument instrument(c.model, c.records);
        int n = 0;
        for (const auto& s : c.steps) {
            ++n;
            const auto got = instrument.handle(hex(s.request));
            // A null reply in the table becomes nullopt, so "no reply" is compared like any other
            // result.
            const std::optional<Bytes> want =
                s.reply ? std::optional<Bytes>(hex(s.reply)) : std::nullopt;
            check(got == want, std::string(c.name) + " step " + std::to_string(n) + " (" +
                                   s.request + "): got " + show(got) + ", want " + show(want));
        }
    }

    // factors land where their code and angle say
    Instrument instrument(Model::VK300, {});
    instrument.handle(hex("55 AA E8 07 A3 19 55"));
    check(instrument.factor(7, 2) == FactorSetting{0xA3, 0x19, true}, "factor 7 at 85 degrees");
    check(!instrument.factor(7, 1).written && !instrument.factor(6, 2).written,
          "other factors untouched");
    // a model change resets the configuration to that model's defaults
    instrument.handle(hex("55 AA C5 0B 03 E8 03 BB 04 1C 67"));
    instrument.setModel(Model::VK100S);
    check(instrument.config() == InstrumentConfig::defaultsFor(Model::VK100S),
          "model change resets the configuration");
    check(instrument.config().standard[0] == 0xFFFF && instrument.config().standard[2] == 0xFFFF,
          "single-angle configuration has no 20/85 standard");
    check(!instrument.factor(7, 2).written, "model change resets the factors");
}

// One FaultPlan is built from a set of fault options. Its counters and per-code rules are checked,
// then replies are shaped in order.
void testFaultPlan() {
    const ParseResult parsed =
        parseOptions({"--ignore", "C2:2", "--corrupt", "C0:1", "--double", "C1:1", "--split",
                      "C7:40", "--close-mid", "D3", "--delay", "5", "--delay-for", "C4:300",
                      "--send-on", "C0:0102", "--send-on", "C0:03"});
    check(parsed.options.has_value(), "fault options parse");
    if (!parsed.options)
        return;
    FaultPlan plan(*parsed.options);

    // takeIgnore uses up the count: with C2:2 it gives true twice, then false.
    check(plan.takeIgnore(0xC2) && plan.takeIgnore(0xC2) && !plan.takeIgnore(0xC2),
          "two C2 ignored, then answered");
    check(!plan.takeIgnore(0xC0), "C0 never ignored");
    check(plan.replyDelay(0xC4) == std::chrono::milliseconds(300), "delay-for");
    // A --delay-for entry for a code wins over the global --delay; other codes get the global one.
    check(plan.replyDelay(0xC0) == std::chrono::milliseconds(5), "global delay");
    // Both --send-on entries for C0 come back, in the order they were given.
    check(plan.sendOnFor(0xC0) == std::vector<Bytes>{{0x01, 0x02}, {0x03}}, "send-on in order");
    check(plan.sendOnFor(0xC1).empty(), "send-on only for its code");

    struct Case {
        const char* name;
        std::uint8_t code;
        const char* reply;
        std::vector<Chunk> chunks;
        bool closeAfter;
    };
    using std::chrono::milliseconds;
    // The cases run in order against the same plan. Corrupt and double act on the first reply
    // only, the next C0 and C1 replies go out untouched, while the split repeats each time. The
    // corrupted reply differs only in its last byte. The split sends the two sync bytes at once
    // and the rest 40 ms later. close-mid sends the first five bytes and asks for the close.
    const Case cases[] = {
        {"corrupt once", 0xC0, "55 AA A0 05 5B", {{{}, hex("55 AA A0 05 5C")}}, false},
        {"then clean", 0xC0, "55 AA A0 05 5B", {{{}, hex("55 AA A0 05 5B")}}, false},
        {"double once",
         0xC1,
         "55 AA E0 05 1B",
         {{{}, hex("55 AA E0 05 1B 55 AA E0 05 1B")}},
         false},
        {"then single", 0xC1, "55 AA E0 05 1B", {{{}, hex("55 AA E0 05 1B")}}, false},
        {"split every time",
         0xC7,
         "55 AA A6 05 55",
         {{{}, hex("55 AA")}, {milliseconds(40), hex("A6 05 55")}},
         false},
        {"split again",
         0xC7,
         "55 AA A6 05 55",
         {{{}, hex("55 AA")}, {milliseconds(40), hex("A6 05 55")}},
         false},
        {"close mid",
         0xD3,
         "55 AA B3 0B 01 3D 02 D9 04 D9 4C",
         {{{}, hex("55 AA B3 0B 01")}},
         true},
        {"untouched", 0xC3, "55 AA A3 05 58", {{{}, hex("55 AA A3 05 58")}}, false},
    };
    // With no --unplug-on given, no code asks for the cable to be pulled.
    check(!plan.takeUnplug(0xC1), "no unplug unless asked");
    for (const auto& c : cases) {
        const ShapedReply got = plan.shape(c.code, hex(c.reply));
        check(got.chunks == c.chunks && got.closeAfter == c.closeAfter,
              std::string("fault plan: ") + c.name);
    }
}

// C2 calls come between the C1 calls and must not move the C1 count; -1 stands for "no unplug" in
// the recorded list.
void testUnplugPlan() {
    const ParseResult parsed = parseOptions({"--link", "/tmp/y", "--unplug-on", "C1:3:1500"});
    check(parsed.options.has_value(), "unplug plan options parse");
    if (!parsed.options)
        return;
    FaultPlan plan(*parsed.options);
    std::vector<long long> outMs;
    for (int request = 1; request <= 5; ++request) {
        check(!plan.takeUnplug(0xC2), "other codes never pull the cable");
        const auto out = plan.takeUnplug(0xC1);
        outMs.push_back(out ? std::chrono::duration_cast<std::chrono::milliseconds>(*out).count()
                            : -1);
    }
    check(outMs == std::vector<long long>{-1, -1, 1500, -1, -1},
          "only the third C1 pulls the cable, for 1500 ms");
}

// Leading and trailing spaces are dropped. Each command takes a fixed kind of argument: "close"
// takes none, "unplug" takes a whole number of milliseconds that is not negative. Each error names
// the command.
void testControl() {
    using K = ControlCommand::Kind;
    struct Case {
        const char* line;
        std::optional<K> kind;
        const char* errorContains;
    };
    const Case cases[] = {
        {"send 55AA", K::Send, nullptr},
        {"  send 55 AA C0  ", K::Send, nullptr},
        {"model VK100S", K::SetModel, nullptr},
        {"model silent", K::SetModel, nullptr},
        {"records 12", K::SetRecords, nullptr},
        {"close", K::Close, nullptr},
        {"unplug 1500", K::Unplug, nullptr},
        {"unplug", std::nullopt, "unplug: expected a time"},
        {"unplug -1", std::nullopt, "unplug: expected a time"},
        {"unplug 2s", std::nullopt, "unplug: expected a time"},
        {"", std::nullopt, ""},
        {"send", std::nullopt, "send: expected hex"},
        {"send 5", std::nullopt, "send: expected hex"},
        {"model X", std::nullopt, "unknown model 'X'"},
        {"records", std::nullopt, "records: expected a count"},
        {"records 70000", std::nullopt, "records: expected a count"},
        {"close now", std::nullopt, "no argument"},
        {"reboot", std::nullopt, "unknown command 'reboot'"},
    };
    for (const auto& c : cases) {
        const ControlParse p = parseControlLine(c.line);
        // A case with a kind needs a command of that kind; a case without one needs no command.
        const bool kindOk = c.kind ? (p.command && p.command->kind == *c.kind) : !p.command;
        // An errorContains of "" matches any error, since every string contains the empty string.
        // The blank-line case therefore checks only that no command comes back.
        const bool errorOk =
            c.errorContains ? p.error.find(c.errorContains) != std::string::npos : p.error.empty();
        check(kindOk && errorOk, std::string("control line '") + c.line + "' (" + p.error + ")");
    }
    const ControlParse send = parseControlLine("send 55 AA C0");
    check(send.command && send.command->bytes == Bytes{0x55, 0xAA, 0xC0}, "send bytes");
    const ControlParse model = parseControlLine("model VK100S");
    check(model.command && model.command->model == Model::VK100S, "model name");
    const ControlParse unplug = parseControlLine("unplug 1500");
    check(unplug.command && unplug.command->unplugMs == 1500, "unplug time");
    const ControlParse records = parseControlLine("records 12");
    check(records.command && records.command->records == 12, "records count");
}

// What reached the other end of the line so far.
Bytes drain(int fd) {
    // Reads until read returns 0 or -1. On the nonblocking pipes these tests use, an empty pipe
    // gives -1 at once, so the call returns what has arrived without waiting.
    Bytes got;
    std::uint8_t buffer[256];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        got.insert(got.end(), buffer, buffer + n);
    return got;
}

// Checks how many bytes of an 11-byte reply are on the line after a given number of byte times,
// for each pace.
void testLineWriterPacing() {
    const Bytes reply = hex("55 AA A1 0B 01 40 FF FF 03 E8 2A");
    const TimePoint t0{};
    // Turns a fractional count of byte times after t0 into a TimePoint, for points such as 5.5 or
    // 10.9 byte times.
    const auto at = [&](double byteTimesAfter) {
        return t0 + std::chrono::duration_cast<Duration>(kByteTime * byteTimesAfter);
    };
    struct Case {
        const char* name;
        Pace pace;
        double at;         // byte times after the write was due
        std::size_t outBy; // bytes on the line by then
    };
    // Pace::None writes everything at once. Pace::Frames keeps the whole reply back until its last
    // byte is due, at 11 byte times for 11 bytes. Pace::Bytes lets byte k out at k byte times: 5.5
    // gives 5 bytes, and a late service at 30 sends every due byte together.
    const Case cases[] = {
        {"unpaced: at once", Pace::None, 0, 11},
        {"frames: nothing before the last byte is due", Pace::Frames, 10.9, 0},
        {"frames: whole when the last byte is due", Pace::Frames, 11, 11},
        {"bytes: nothing at the start", Pace::Bytes, 0, 0},
        {"bytes: the first after one byte time", Pace::Bytes, 1, 1},
        {"bytes: five and a half byte times", Pace::Bytes, 5.5, 5},
        {"bytes: late, the due ones together", Pace::Bytes, 30, 11},
    };
    for (const auto& c : cases) {
        int fds[2];
        // Each case gets its own nonblocking pipe: writes never block the writer, and drain never
        // blocks the test.
        if (::pipe2(fds, O_NONBLOCK) != 0) {
            check(false, "pipe");
            return;
        }
        FrameLog log;
        LineWriter writer(fds[1], c.pace, log);
        writer.write(reply, t0);
        // The first service is at the due time; a second one at c.at follows only for cases that
        // look later.
        writer.service(t0);
        if (c.at > 0)
            writer.service(at(c.at));
        const Bytes got = drain(fds[0]);
        check(got == Bytes(reply.begin(), reply.begin() + c.outBy),
              std::string("line writer, ") + c.name + ": " + toHex(got));
        ::close(fds[0]);
        ::close(fds[1]);
    }

    // Byte by byte, the next service is asked for when the next byte is due,
    // and a second reply starts only once the first has left.
    int fds[2];
    // Two replies are queued at t0 on one byte-paced writer, to see the next deadline and how the
    // second reply follows the first.
    if (::pipe2(fds, O_NONBLOCK) != 0)
        return;
    FrameLog log;
    LineWriter writer(fds[1], Pace::Bytes, log);
    writer.write(reply, t0);
    writer.write(hex("55 AA E0 05 1B"), t0);
    writer.service(t0);
    writer.service(at(3));
    // Three bytes are out after three byte times, so the fourth is due at four.
    check(writer.deadline() == at(4), "bytes: the fourth byte is due next");
    writer.service(at(11));
    check(drain(fds[0]) == reply, "bytes: the first reply whole");
    // The first reply ends at 11 byte times, so at 12 only the first byte of the second reply is
    // out.
    writer.service(at(12));
    check(drain(fds[0]) == hex("55"), "bytes: the second reply starts after the first");
    ::close(fds[0]);
    ::close(fds[1]);
}

// The hook must run once, just before the byte at hookAt. At that moment exactly the bytes before
// it are on the line, for every pace and for the first, middle and last byte.
void testLineWriterHook() {
    const Bytes reply = hex("55 AA B3 0B 01 3D 02 D9 04 D9 4C");
    struct Case {
        const char* name;
        Pace pace;
        std::size_t hookAt;
    };
    const Case cases[] = {
        {"first byte, byte by byte", Pace::Bytes, 0},
        {"middle byte, byte by byte", Pace::Bytes, 5},
        {"last byte, byte by byte", Pace::Bytes, 10},
        {"middle byte, whole frames", Pace::Frames, 5},
        {"middle byte, unpaced", Pace::None, 5},
    };
    for (const auto& c : cases) {
        int fds[2];
        if (::pipe2(fds, O_NONBLOCK) != 0)
            return;
        FrameLog log;
        LineWriter writer(fds[1], c.pace, log);
        std::optional<Bytes> outAtHook;
        int hooks = 0;
        // Draining inside the hook captures what was already written when the hook ran; the rest
        // is drained after the services.
        writer.write(reply, TimePoint{}, c.hookAt, [&](TimePoint) {
            ++hooks;
            outAtHook = drain(fds[0]);
            return Clock::now();
        });
        // Services at 0 to 12 byte times cover all 11 bytes of the reply, with one to spare.
        for (int i = 0; i <= 12; ++i)
            writer.service(TimePoint{} + byteTimes(static_cast<std::size_t>(i)));
        const Bytes after = drain(fds[0]);
        check(hooks == 1, std::string("hook, ") + c.name + ": called once");
        check(outAtHook == Bytes(reply.begin(), reply.begin() + c.hookAt),
              std::string("hook, ") + c.name + ": the bytes before it are out, no more");
        check(after == Bytes(reply.begin() + c.hookAt, reply.end()),
              std::string("hook, ") + c.name + ": the rest follows");
        ::close(fds[0]);
        ::close(fds[1]);
    }
}

// A pause this process makes inside a byte-paced reply (held up between two
// of its bytes) is written to the log with how long it can have been; the
// hold it makes on purpose is not.
void testLineWriterNotesLatePause() {
    // The hold is at byte 5. The expectations show that the time the hook returns decides what is
    // logged: AtOnce returns the moment before its 20 ms sleep and is not logged, while Slowly
    // returns after it and is. A 20 ms sleep with no hook at all is logged as late.
    const Bytes reply = hex("55 AA B3 0B 01 3D 02 D9 04 D9 4C");
    enum class Stop { None, AtOnce, Slowly };
    struct Case {
        const char* name;
        Stop stop; // a hold at byte 5
        bool late;
    };
    const Case cases[] = {
        {"held up between two bytes", Stop::None, true},
        {"a hold on purpose", Stop::AtOnce, false},
        {"a client slow to stop", Stop::Slowly, true},
    };
    for (const auto& c : cases) {
        // mkstemp only makes a unique file; its descriptor is closed at once, and the log opens
        // the file by its path.
        char path[] = "/tmp/vksim-late-XXXXXX";
        const int logFd = ::mkstemp(path);
        int fds[2];
        if (logFd < 0 || ::pipe2(fds, O_NONBLOCK) != 0) {
            check(false, "late pause: set-up");
            return;
        }
        ::close(logFd);
        // The real clock is used because the pauses under test are real sleeps.
        const TimePoint start = Clock::now();
        {
            FrameLog log;
            std::string error;
            check(log.open(path, start, error), "late pause: log opens");
            LineWriter writer(fds[1], Pace::Bytes, log);
            LineWriter::Hook hold;
            if (c.stop == Stop::AtOnce)
                hold = [](TimePoint) {
                    const TimePoint stopped = Clock::now();
                    std::this_thread::sleep_for(milliseconds(20));
                    return stopped;
                };
            if (c.stop == Stop::Slowly)
                hold = [](TimePoint) {
                    std::this_thread::sleep_for(milliseconds(20));
                    return Clock::now();
                };
            writer.write(reply, start, 5, hold);
            writer.service(start);
            writer.service(start + byteTimes(3)); // three bytes out
            if (c.stop == Stop::None)
                std::this_thread::sleep_for(milliseconds(20));
            writer.service(start + byteTimes(11)); // the rest, late
            check(drain(fds[0]) == reply, std::string("late pause, ") + c.name + ": all out");
        }
        // A busy machine may add short pauses of its own; only one as long as
        // the 20 ms stop tells.
        std::FILE* f = std::fopen(path, "r");
        char line[256];
        int longPauses = 0;
        // Each log line is read as a time, a word of at most 15 characters and a millisecond
        // count. Only LATE lines of at least 20 ms count, so short pauses from a busy machine do
        // not change the result.
        while (f && std::fgets(line, sizeof line, f)) {
            double at = 0;
            char dir[16] = {};
            double ms = 0;
            if (std::sscanf(line, "%lf %15s %lf", &at, dir, &ms) == 3 &&
                std::string(dir) == "LATE" && ms >= 20)
                ++longPauses;
        }
        if (f)
            std::fclose(f);
        ::unlink(path);
        // A case passes when the presence of a long LATE line matches c.late; the number of such
        // lines does not matter.
        check((longPauses > 0) == c.late, std::string("late pause, ") + c.name + ": logged");
        ::close(fds[0]);
        ::close(fds[1]);
    }
}

// A pulled cable takes a half-written reply with it; only what is written
// after the re-plug reaches the new line, and nothing while the cable is out.
void testLineWriterReconnect() {
    // Two replies are queued and four bytes go out before reconnect(-1) pulls the cable. Both the
    // rest of the first reply and the whole second reply must be lost.
    const Bytes reply = hex("55 AA A1 0B 01 40 FF FF 03 E8 2A");
    const Bytes handshakeReply = hex("55 AA A0 0A 56 4B 33 30 30 4A");
    int before[2], after[2];
    if (::pipe2(before, O_NONBLOCK) != 0 || ::pipe2(after, O_NONBLOCK) != 0)
        return;
    FrameLog log;
    LineWriter writer(before[1], Pace::Bytes, log);
    writer.write(reply, TimePoint{});
    writer.write(reply, TimePoint{});
    writer.service(TimePoint{});
    writer.service(TimePoint{} + byteTimes(4));
    check(drain(before[0]) == Bytes(reply.begin(), reply.begin() + 4),
          "reconnect: four bytes out before the cable is pulled");

    // -1 is the descriptor for "cable out"; the write that follows must leave nothing waiting,
    // neither a deadline nor a wait for the line to become writable.
    writer.reconnect(-1);
    writer.write(handshakeReply, TimePoint{} + byteTimes(5));
    writer.service(TimePoint{} + byteTimes(40));
    check(!writer.deadline() && !writer.waitingForWritable(),
          "reconnect: nothing waits to go out while the cable is out");

    // Only the write made after the new descriptor is in place may reach it; the 11 handshake
    // bytes are due from 50 to 61 byte times, inside the services up to 70.
    writer.reconnect(after[1]);
    writer.write(handshakeReply, TimePoint{} + byteTimes(50));
    for (int i = 50; i <= 70; ++i)
        writer.service(TimePoint{} + byteTimes(static_cast<std::size_t>(i)));
    check(drain(before[0]).empty(), "reconnect: no more bytes on the old line");
    check(drain(after[0]) == handshakeReply, "reconnect: the new line gets only the new write");
    for (int fd : {before[0], before[1], after[0], after[1]})
        ::close(fd);
}

// Hold points are code, reply number, byte and milliseconds. Only whole replies with the code
// count toward the reply number, not pieces of one. A hold byte past the end of the reply (20 in a
// 7-byte A2 reply) gives no hold.
void testHoldPlan() {
    HoldPlan plan({{0xA1, 2, 5, 30}, {0xB3, 1, 10, 100}, {0xA2, 1, 20, 30}});
    const Bytes record = hex("55 AA A1 0B 01 40 FF FF 03 E8 2A");
    const Bytes measure = hex("55 AA B3 0B 01 3D 02 D9 04 D9 4C");
    check(!plan.forReply(record), "hold: the first record is not held");
    check(!plan.forReply(hex("55 AA")), "hold: a piece of a reply does not count");
    check(!plan.forReply(hex("A1 0B 01 40 FF FF 03 E8 2A")), "hold: nor its second piece");
    check(plan.forReply(record) == HoldPoint{5, milliseconds(30)}, "hold: the second record");
    check(!plan.forReply(record), "hold: the third record is not held");
    check(plan.forReply(measure) == HoldPoint{10, milliseconds(100)}, "hold: the measurement");
    check(!plan.forReply(hex("55 AA A2 07 00 0C 4B")), "hold: past the end of the reply");
}

} // namespace

// Each group builds its own objects, so they share only the failure count. The exit code is 1 if
// any check failed and 0 otherwise; a bad hex literal has already left with 2.
int main() {
    testChecksumAndBuild();
    testValidity();
    testHexParsing();
    testSplitter();
    testOptions();
    testRecords();
    testInstrument();
    testFaultPlan();
    testControl();
    testUnplugPlan();
    testLineWriterReconnect();
    testLineWriterPacing();
    testLineWriterHook();
    testLineWriterNotesLatePause();
    testHoldPlan();
    if (failures) {
        std::printf("%d check(s) failed\n", failures);
        return 1;
    }
    std::printf("all checks passed\n");
    return 0;
}

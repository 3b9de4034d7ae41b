/*
 * Turns vksim's argument list into one Options value or one error message. parseOptions reads the
 * arguments once, splits "--name=value" forms and dispatches on the name. The helpers parse
 * integers in a closed range, one- or two-digit hex command codes and colon-separated fields, and
 * report bad input by throwing Failure, which only parseOptions catches and turns into a
 * ParseResult without options. Options keyed by a command code go into maps, so a later option for
 * the same code replaces the earlier one, while --send-on and --hold-at append to vectors. Rules
 * that tie options together are checked only after the whole list is read.
 */
#include "options.hpp"

#include <charconv>
#include <limits>

namespace vksim {

namespace {

// Upper bounds for counts and for millisecond values; 3'600'000 ms is one hour.
constexpr int kMaxCount = 1'000'000;
constexpr int kMaxMs = 3'600'000;

// Succeeds only when the whole text is a decimal integer within [min, max]. For example, "12" with
// 1..100 gives 12, while "12x" fails because from_chars stops before the 'x', and "+5" fails
// because from_chars does not accept a leading plus. A leading minus is parsed, and the range
// check then decides.
std::optional<int> parseInt(std::string_view text, int min, int max) {
    int value = 0;
    if (text.empty())
        return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking `end` against the end of the text rejects trailing characters; checking `ec`
    // rejects an empty number and values too large for int.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

// Accepts one or two hex digits in either case, with an optional 0x or 0X prefix. For example,
// "0xC4" and "c4" both give 0xC4, and "C" gives 0x0C. Two digits always fit in a byte, so the cast
// at the end cannot truncate.
std::optional<std::uint8_t> parseCode(std::string_view text) {
    // The prefix is stripped only when something follows it, so "0x" alone stays as it is, parses
    // as "0" with 'x' left over, and fails.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// Carries a finished error message out of any helper or branch; only parseOptions catches it.
struct Failure {
    std::string message;
};

// "CODE:REST" -> code and the text after the colon
std::pair<std::uint8_t, std::string_view> splitCode(const std::string& option,
                                                    std::string_view value) {
    // Splits at the first colon only, so the rest may hold more colons: "C4:2:10:500" gives 0xC4
    // and "2:10:500".
    const auto colon = value.find(':');
    if (colon == std::string_view::npos)
        throw Failure{option + ": expected CODE:VALUE, got '" + std::string(value) + "'"};
    const auto c = parseCode(value.substr(0, colon));
    if (!c)
        throw Failure{option + ": bad command code '" + std::string(value.substr(0, colon)) +
                      "' (two hex digits, like C4)"};
    return {*c, value.substr(colon + 1)};
}

// Returns colons+1 fields, empty ones included. For example, "1:2:" gives "1", "2" and "", and ""
// gives a single empty field, which the integer parser then rejects.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const auto colon = text.find(':');
        // substr with npos as the length takes the remaining text, so the last field needs no
        // special case.
        fields.push_back(text.substr(0, colon));
        if (colon == std::string_view::npos)
            return fields;
        text.remove_prefix(colon + 1);
    }
}

// Like parseInt, but a failure becomes a message that names the option, what was expected and the
// allowed range.
int needInt(const std::string& option, std::string_view text, int min, int max, const char* what) {
    const auto v = parseInt(text, min, max);
    if (!v)
        throw Failure{option + ": bad " + what + " '" + std::string(text) + "' (an integer " +
                      std::to_string(min) + ".." + std::to_string(max) + ")"};
    return *v;
}

// Stores one CODE:N option into its map. Assigning by key makes the last option given for a code
// win.
void codeCount(std::map<std::uint8_t, int>& into, const std::string& option, std::string_view value,
               int min, int max, const char* what) {
    const auto [c, rest] = splitCode(option, value);
    into[c] = needInt(option, rest, min, max, what);
}

} // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
    Options o;
    bool recordsGiven = false;
    try {
        // `i` may be advanced inside the loop by the value lambda when an option takes its value
        // from the next argument.
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string name = args[i];
            std::optional<std::string> inlineValue;
            // Only arguments starting with "--" are split at the first '='. "-h=x" is not split,
            // so it does not match "-h" and ends up as an unknown option.
            if (const auto eq = name.find('=');
                name.rfind("--", 0) == 0 && eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
            // Rejects "--flag=value". A flag never consumes the next argument.
            auto flag = [&](bool& target) {
                if (inlineValue)
                    throw Failure{name + " takes no value"};
                target = true;
            };
            // Uses the inline value if there is one; otherwise it consumes the next argument
            // whatever it looks like. For example, "--log --help" makes "--help" the log path.
            auto value = [&]() -> std::string {
                if (inlineValue)
                    return *inlineValue;
                if (i + 1 >= args.size())
                    throw Failure{name + " needs a value"};
                return args[++i];
            };

            if (name == "--help" || name == "-h") {
                flag(o.help);
            } else if (name == "--model") {
                const std::string v = value();
                const auto m = parseModel(v);
                if (!m)
                    throw Failure{"--model: unknown model '" + v +
                                  "' (VK300, VK100, VK100S, silent)"};
                o.model = *m;
            } else if (name == "--records") {
                // --records has a default count, so a separate recordsGiven flag records whether
                // it was actually given. This lets the exclusion be checked in either order of the
                // two options.
                if (o.recordsFile)
                    throw Failure{"--records and --records-file exclude each other"};
                o.recordCount = needInt(name, value(), 0, static_cast<int>(kMaxRecords), "count");
                recordsGiven = true;
            } else if (name == "--records-file") {
                if (recordsGiven)
                    throw Failure{"--records and --records-file exclude each other"};
                o.recordsFile = value();
                if (o.recordsFile->empty())
                    throw Failure{"--records-file: empty path"};
            } else if (name == "--pace") {
                // `on` is only used to reject an inline value. The last of --pace and --pace-bytes
                // decides the pacing.
                bool on = false;
                flag(on);
                o.pace = Pace::Frames;
            } else if (name == "--pace-bytes") {
                bool on = false;
                flag(on);
                o.pace = Pace::Bytes;
            } else if (name == "--hold-pid") {
                // A pid must be at least 1, so values such as 0 and negative numbers are refused
                // here.
                o.holdPid = needInt(name, value(), 1, std::numeric_limits<int>::max(), "pid");
            } else if (name == "--hold-at") {
                // CODE:NTH:BYTE:MS
                const std::string v = value();
                // After the code there must be exactly three fields, NTH:BYTE:MS. NTH counts from
                // 1 and BYTE from 0.
                const auto [c, rest] = splitCode(name, v);
                HoldAt h;
                h.replyCode = c;
                const auto fields = splitFields(rest);
                if (fields.size() != 3)
                    throw Failure{name + ": expected CODE:NTH:BYTE:MS, got '" + v + "'"};
                h.nth = needInt(name, fields[0], 1, kMaxCount, "reply number");
                h.byte = static_cast<std::size_t>(needInt(name, fields[1], 0, 254, "byte"));
                h.ms = needInt(name, fields[2], 0, kMaxMs, "hold time");
                o.holdAt.push_back(h);
            } else if (name == "--delay") {
                o.delayMs = needInt(name, value(), 0, kMaxMs, "delay");
            } else if (name == "--delay-for") {
                codeCount(o.delayForMs, name, value(), 0, kMaxMs, "delay");
            } else if (name == "--ignore") {
                codeCount(o.ignore, name, value(), 0, kMaxCount, "count");
            } else if (name == "--corrupt") {
                codeCount(o.corrupt, name, value(), 0, kMaxCount, "count");
            } else if (name == "--double") {
                codeCount(o.doubled, name, value(), 0, kMaxCount, "count");
            } else if (name == "--split") {
                codeCount(o.splitMs, name, value(), 0, kMaxMs, "gap");
            } else if (name == "--send-on") {
                const std::string v = value();
                // The whole text after the first colon is parsed as hex bytes. Entries are
                // appended in the order given, so repeated codes are all kept.
                const auto [c, hex] = splitCode(name, v);
                const auto bytes = parseHex(hex);
                if (!bytes)
                    throw Failure{name + ": bad hex bytes '" + std::string(hex) + "'"};
                o.sendOn.emplace_back(c, *bytes);
            } else if (name == "--garbage") {
                const std::string v = value();
                // Without '@', substr(0, npos) takes the whole value as the count and atMs stays
                // 0. "10@" leaves an empty time, which fails.
                const auto at = v.find('@');
                GarbageBurst g;
                g.count = needInt(name, std::string_view(v).substr(0, at), 1, 65536, "byte count");
                if (at != std::string::npos)
                    g.atMs = needInt(name, std::string_view(v).substr(at + 1), 0, kMaxMs, "time");
                o.garbage = g;
            } else if (name == "--close-after") {
                o.closeAfter = needInt(name, value(), 1, kMaxCount, "frame count");
            } else if (name == "--close-mid") {
                const std::string v = value();
                // A bare code with no colon. A later --close-mid replaces an earlier one.
                const auto c = parseCode(v);
                if (!c)
                    throw Failure{name + ": bad command code '" + v +
                                  "' (two hex digits, like C7)"};
                o.closeMid = *c;
            } else if (name == "--unplug-on") {
                // CODE:NTH:MS
                const std::string v = value();
                // Exactly two fields must follow the code. Keyed by code, so a later --unplug-on
                // for the same code replaces the earlier one.
                const auto [c, rest] = splitCode(name, v);
                const auto fields = splitFields(rest);
                if (fields.size() != 2)
                    throw Failure{name + ": expected CODE:NTH:MS, got '" + v + "'"};
                UnplugAt u;
                u.nth = needInt(name, fields[0], 1, kMaxCount, "request number");
                u.ms = needInt(name, fields[1], 0, kMaxMs, "time");
                o.unplugOn[c] = u;
            } else if (name == "--unsolicited-measure") {
                const std::string v = value();
                // Splits at the first colon, so "3:1:2" leaves "1:2" as the gap, which fails the
                // integer parse.
                const auto colon = v.find(':');
                if (colon == std::string::npos)
                    throw Failure{name + ": expected COUNT:GAPMS, got '" + v + "'"};
                UnsolicitedMeasurements u;
                u.count =
                    needInt(name, std::string_view(v).substr(0, colon), 1, kMaxCount, "count");
                u.gapMs = needInt(name, std::string_view(v).substr(colon + 1), 0, kMaxMs, "gap");
                o.unsolicited = u;
            } else if (name == "--log") {
                o.logPath = value();
                if (o.logPath->empty())
                    throw Failure{"--log: empty path"};
            } else if (name == "--link") {
                o.linkPath = value();
                if (o.linkPath->empty())
                    throw Failure{"--link: empty path"};
            } else if (name == "--stdin-control") {
                flag(o.stdinControl);
            } else {
                throw Failure{"unknown option '" + args[i] + "'"};
            }
        }
        // These checks run after the loop, so the options they pair may appear in either order.
        if (!o.holdAt.empty() && !o.holdPid)
            throw Failure{"--hold-at needs --hold-pid"};
        // Only the link's name survives a re-plug: the new slave has another.
        if (!o.unplugOn.empty() && !o.linkPath)
            throw Failure{"--unplug-on needs --link"};
    } catch (const Failure& f) {
        // Any Failure abandons the whole parse: no options are returned, only the message.
        return {std::nullopt, f.message};
    }
    return {o, {}};
}

// The usage text printed for --help. The behaviour it describes is carried out outside this
// parser.
std::string helpText() {
    return R"(Usage: vksim [OPTION]...
Plays a VK gloss meter (VK300, VK100, VK100S) on a pseudo-terminal.

The first line on stdout is the path of the pseudo-terminal's slave side
(for example /dev/pts/7); open it as a serial port (19200 8N1). The line stays
usable when the client closes it, so the client can open it again.
CODE below is a command code in hex (C0, C1, ..., D3, E1..ED, optionally 0x...).

Instrument:
  --model NAME            VK300 (default; 20, 60 and 85 degrees), VK100 or
                          VK100S (60 degrees only: 20 and 85 read FFFF), or
                          silent (never answers anything)
  --records N             N generated stored records, deterministic (default 5)
  --records-file PATH     stored records from a file, one a line: three values
                          for 20 60 85 like "32.0 - 100.0", "-" for no value;
                          blank lines and lines starting with # are skipped

Timing:
  --pace                  take the time of a real 19200 baud 8N1 line (about
                          521 us a byte): each frame reaches the client whole
                          when its last byte is due, the next one after it;
                          a frame is never split in the middle, as a UART
                          never pauses inside one
  --pace-bytes            like --pace, but byte by byte as a UART sends: each
                          byte reaches the client when it is due, 521 us after
                          the one before (a simulator held up by its machine
                          sends the bytes already due together, never early)
                          With either pacing, a request takes its own line time
                          (521 us a byte) before the instrument can answer it.
  --delay MS              wait MS ms before every reply (default 0)
  --delay-for CODE:MS     wait MS ms before replies to CODE (overrides --delay
                          for that code); repeatable

Faults (each counts requests or replies of its own CODE; repeatable; the last
option given for a code wins):
  --ignore CODE:N         do not answer the first N requests with CODE
  --corrupt CODE:N        the first N replies to CODE carry a checksum off by one
  --double CODE:N         the first N replies to CODE are written twice in one
                          write (two frames in one burst)
  --split CODE:MS         replies to CODE are written in two chunks MS ms apart
                          (the first chunk is the first half, rounded down)
  --send-on CODE:HEX      when a request with CODE arrives, first write the bytes
                          HEX (e.g. 55AAA0084142433F) as a burst of their own,
                          wait 30 ms, then handle the request as usual (also when
                          it is ignored or the model is silent)
  --garbage N[@MS]        write N pseudo-random bytes once, MS ms after start
                          (default 0)
  --close-after N         after answering N frames, close the pseudo-terminal
                          and exit
  --close-mid CODE        when a request with CODE is answered, write only the
                          first half of the reply, then close the
                          pseudo-terminal and exit
  --unplug-on CODE:NTH:MS pull the cable when the NTH request (from 1) with
                          CODE arrives, leaving it unanswered: the --link is
                          removed and the pseudo-terminal closed (the client
                          sees a hang-up); MS ms later a new pseudo-terminal
                          is opened behind the same --link, as an adapter
                          plugged in again. Needs --link. Logged as UNPLUG
                          and REPLUG lines.
  --unsolicited-measure COUNT:GAPMS
                          send COUNT measurement replies unasked, the first
                          GAPMS ms after start and each GAPMS ms after the one
                          before

Before closing, vksim waits until the client has read what was written (at most
one second), so the last bytes are not lost in the hang-up.

Holding up the client:
  --hold-pid PID          the process that --hold-at stops and continues
  --hold-at CODE:NTH:BYTE:MS
                          stop PID (SIGSTOP) just before byte BYTE (from 0) of
                          the NTH reply (from 1) with reply code CODE goes out,
                          and continue it (SIGCONT) MS ms later; repeatable.
                          Unasked measurements count as replies with code B3.
                          Logged as STOP and CONT lines.

Output and control:
  --log PATH              frame log, one line per frame or burst, flushed per
                          line: "<ms since start, 3 decimals> <DIR> <hex bytes>"
                          with DIR = RX (a command received), RX? (input dropped:
                          bad checksum or length, unknown code, leftover bytes)
                          or TX (one write to the line); STOP and CONT lines
                          (no bytes) mark where --hold-at held the client up,
                          UNPLUG and REPLUG lines where the cable was pulled
                          and plugged in again
  --link PATH             make PATH a symbolic link to the slave path (an
                          existing symbolic link is replaced); removed at exit
  --stdin-control         read commands from stdin, one a line; each is
                          answered on stdout by "ok" or "error: <why>":
                            send HEX       write the bytes HEX to the line
                            model NAME     switch to model NAME (or silent);
                                           configuration and factors reset
                            records N      N generated stored records
                            close          close the pseudo-terminal and exit
                            unplug MS      pull the cable now and plug it in
                                           again MS ms later, as --unplug-on
                                           does (needs --link)
                          end of input on stdin also closes and exits
  -h, --help              show this help and exit

Replies: handshake C0 -> A0 + model name; read count C2 -> A2; read record C1
-> A1, or E0 past the last record; measure D3 -> B3; calibrate C3 -> A3; zero
correction C4 -> A4; write standard C5 -> A5; write configuration C6 -> A6;
read configuration C7 -> A7; adjustment factors E1..ED -> A3. Frames with a
bad checksum or length and unknown codes get no answer.

vksim exits with 0 on SIGTERM, SIGINT, a close as above, or end of stdin under
--stdin-control; with 2 on a bad command line; with 1 when the pseudo-terminal
cannot be set up.
)";
}

} // namespace vksim

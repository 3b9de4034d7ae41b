/*
 * Derives the readings a simulated instrument stores and measures, and reads records files into
 * them. Generated records and measurements both come from one modular stepping helper, so each
 * depends only on its number. A records file is read whole and parsed line by line, each field
 * going through parseGlossValue. A bad line empties the records and names the line, and
 * loadRecordsFile puts the path in front of that message.
 */
#include "records.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vksim {

namespace {
// The result lies in base..base+span-1. For example, tenths(400, 1, 73, 200) is 400 + 73 = 473,
// which is 47.3.
std::uint16_t tenths(unsigned base, unsigned n, unsigned step, unsigned span) {
    return static_cast<std::uint16_t>(base + (n * step) % span);
}
} // namespace

// Record 1 is 473, 981, 1007; record 2 is 546, 1112, 1064.
Reading generatedRecord(unsigned n) {
    // 20°: 40.0..59.9, 60°: 85.0..114.9, 85°: 95.0..109.9
    return {tenths(400, n, 73, 200), tenths(850, n, 131, 300), tenths(950, n, 57, 150)};
}

std::vector<Reading> generateRecords(std::size_t count) {
    std::vector<Reading> records;
    records.reserve(count);
    for (std::size_t n = 1; n <= count; ++n)
        records.push_back(generatedRecord(static_cast<unsigned>(n)));
    return records;
}

Reading measurementReading(unsigned k) {
    // 20°: 30.0..39.6, 60°: 70.0..79.6, 85°: 120.0..129.6; consecutive values
    // always differ because the steps are not multiples of the spans.
    return {tenths(300, k, 17, 97), tenths(700, k, 29, 97), tenths(1200, k, 41, 97)};
}

std::optional<std::uint16_t> parseGlossValue(std::string_view text) {
    if (text == "-")
        return 0xFFFF;
    if (text.empty() || text.size() > 32)
        return std::nullopt;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.'))
            return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // The end check refuses text that strtod stops short in, such as "1.2.3" or a lone ".".
    if (errno != 0 || end != copy.c_str() + copy.size())
        return std::nullopt;
    const double scaled = std::nearbyint(value * 10.0); // rounds halves to even
    // The cap keeps parsed numbers below 0xFFFF, the value that "-" yields; "6553.5" scales to
    // 65535 and is refused.
    if (scaled < 0 || scaled > 65534)
        return std::nullopt;
    return static_cast<std::uint16_t>(scaled);
}

RecordsFileResult parseRecordsText(std::string_view text) {
    RecordsFileResult result;
    std::istringstream lines{std::string(text)};
    std::string line;
    // lineNo also counts skipped lines, so an error names the line as it stands in the file.
    for (unsigned lineNo = 1; std::getline(lines, line); ++lineNo) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;)
            fields.push_back(w);
        if (fields.empty() || fields[0][0] == '#')
            continue;
        auto fail = [&](const std::string& why) {
            // Clearing makes a failed parse return no records at all, not the ones before the bad
            // line.
            result.records.clear();
            result.error = "line " + std::to_string(lineNo) + ": " + why;
            return result;
        };
        if (fields.size() != 3)
            return fail("expected three values (20 60 85), found " + std::to_string(fields.size()));
        std::uint16_t values[3];
        for (int i = 0; i < 3; ++i) {
            const auto v = parseGlossValue(fields[i]);
            if (!v)
                return fail("bad value '" + fields[i] + "' (a number 0..6553.4 or '-')");
            values[i] = *v;
        }
        // The check comes before the push, so exactly kMaxRecords records load and one more fails.
        if (result.records.size() == kMaxRecords)
            return fail("more than " + std::to_string(kMaxRecords) + " records");
        result.records.push_back({values[0], values[1], values[2]});
    }
    return result;
}

RecordsFileResult loadRecordsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {{}, "cannot read records file '" + path + "'"};
    std::ostringstream text;
    text << in.rdbuf();
    RecordsFileResult result = parseRecordsText(text.str());
    if (!result.error.empty())
        result.error = path + ": " + result.error;
    return result;
}

} // namespace vksim

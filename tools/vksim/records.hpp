// Readings: the records stored in the instrument and the values of fresh
// measurements. Every value is in tenths, kNoValue when the angle has none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vksim {

struct Reading {
    std::uint16_t g20 = 0;
    std::uint16_t g60 = 0;
    std::uint16_t g85 = 0;
    bool operator==(const Reading&) const = default;
};

inline constexpr std::size_t kMaxRecords = 65535;

// Stored record n (counted from 1) of the generated set: deterministic and
// varying from record to record.
Reading generatedRecord(unsigned n);
std::vector<Reading> generateRecords(std::size_t count);

// Fresh measurement k (counted from 1): deterministic, different from the one
// before it and from the stored records.
Reading measurementReading(unsigned k);

// One gloss value as written in a records file: "-" for no value, else a
// decimal number from 0 to 6553.4, rounded to tenths (halves to even).
std::optional<std::uint16_t> parseGlossValue(std::string_view text);

struct RecordsFileResult {
    std::vector<Reading> records;
    std::string error; // empty on success
};

// Parses a records file's text: one record a line, three values in the order
// 20 60 85 separated by blanks. Empty lines and lines starting with '#' are
// skipped.
RecordsFileResult parseRecordsText(std::string_view text);
RecordsFileResult loadRecordsFile(const std::string& path);

} // namespace vksim

/*
 * Reads a rectangular block of cell values from the first worksheet of a BIFF8 workbook stored in
 * a compound file. BiffSheet::read takes the Workbook stream and has readGlobals walk the globals
 * records to find the first sheet's BOF position and decode the shared texts. Those texts go
 * through Spread, which follows them across CONTINUE records. Records then steps through the
 * worksheet, and readCell stores each value that lies inside the block into Cells. A truncated or
 * malformed record, a FilePass record, or a first sheet whose type byte is nonzero yields nullopt
 * instead of a partial grid.
 */
#include "BiffSheet.h"

#include "CompoundFile.h"
#include "LittleEndian.h"

#include <bit>
#include <cstdint>

namespace {

// Type codes as they appear in the first two bytes of each record.
enum Record : uint16_t {
    Bof = 0x0809,
    Eof = 0x000A,
    FilePass = 0x002F,
    BoundSheet = 0x0085,
    Sst = 0x00FC,
    Continue = 0x003C,
    Number = 0x0203,
    Rk = 0x027E,
    MulRk = 0x00BD,
    LabelSst = 0x00FD,
    Label = 0x0204,
    RString = 0x00D6,
    Blank = 0x0201,
    BoolErr = 0x0205,
    Formula = 0x0006,
    String = 0x0207,
    SharedFormula = 0x04BC,
    ArrayFormula = 0x0221,
    Table = 0x0236,
};
// Version and part words a BOF record carries in its first four bytes; read requires the globals
// BOF and then the worksheet BOF to match them.
constexpr uint16_t Biff8 = 0x0600;
constexpr uint16_t GlobalsPart = 0x0005;
constexpr uint16_t WorksheetPart = 0x0010;

using LittleEndian::f64;
using LittleEndian::u16;
using LittleEndian::u32;

// A number in the compact RK form: 30 bits of an integer or of a double's
// upper half, perhaps to be divided by 100.
double rk(uint32_t value) {
    // Bit 1 selects an integer rather than a double, and bit 0 asks for a division by 100. For
    // example, 403 (0x193) has both bits set: 403 >> 2 = 100, and dividing by 100 gives 1.
    double number = 0;
    // The cast to int32_t makes the shift arithmetic, so negative integers keep their sign.
    if (value & 2)
        number = static_cast<double>(static_cast<int32_t>(value) >> 2);
    else
        number = std::bit_cast<double>(static_cast<uint64_t>(value & 0xFFFFFFFCu) << 32);
    // The division applies to both forms, so a double can carry two decimal places as well.
    return (value & 1) ? number / 100.0 : number;
}

struct RecordView {
    uint16_t type = 0;
    std::string_view data;
};

// The records of a stream from a position on; stops (with `broken`) at a
// record that runs past the stream's end.
class Records {
public:
    Records(std::string_view stream, size_t at) : stream_(stream), at_(at) {}
    // Each record is a two-byte type and a two-byte length, followed by that many data bytes.
    // Running out of stream also sets broken, even at the exact end, so only a caller that stops
    // on EOF can tell a clean finish from a stream cut short.
    bool next(RecordView& record) {
        if (at_ + 4 > stream_.size()) {
            broken_ = true;
            return false;
        }
        const size_t length = u16(stream_, at_ + 2);
        if (at_ + 4 + length > stream_.size()) {
            broken_ = true;
            return false;
        }
        record = {u16(stream_, at_), stream_.substr(at_ + 4, length)};
        at_ += 4 + length;
        return true;
    }
    // Works on a copy, so the position and broken flag stay unchanged; when no record follows, the
    // result has type 0, which matches no code in Record.
    RecordView peek() const {
        Records copy = *this;
        RecordView record;
        copy.next(record);
        return record;
    }
    bool broken() const { return broken_; }

private:
    std::string_view stream_;
    size_t at_ = 0;
    bool broken_ = false;
};

// Bytes spread over a record and its CONTINUE records. Characters of a
// text that runs into the next record start it with a new width flag;
// other bytes just go on.
class Spread {
public:
    explicit Spread(std::vector<std::string_view> parts) : parts_(std::move(parts)) {}

    // Moves past finished parts first, so single bytes such as a text header can span a part
    // boundary without a width flag.
    bool byte(unsigned char& out) {
        if (!toData())
            return false;
        out = static_cast<unsigned char>(parts_[part_][at_++]);
        return true;
    }
    // Byte i goes to bits 8*i, so the bytes 0x34 0x12 read with count 2 give 0x1234; more than 4
    // would shift beyond 32 bits.
    bool bytes(size_t count, uint32_t& value) { // little-endian, up to 4
        value = 0;
        for (size_t i = 0; i < count; ++i) {
            unsigned char b = 0;
            if (!byte(b))
                return false;
            value |= static_cast<uint32_t>(b) << (8 * i);
        }
        return true;
    }
    // Crosses parts as plain bytes; only characters inside text() get a new width flag.
    bool skip(size_t count) {
        while (count > 0) {
            if (!toData())
                return false;
            const size_t step = std::min(count, parts_[part_].size() - at_);
            at_ += step;
            count -= step;
        }
        return true;
    }
    // An XLUnicodeRichExtendedString.
    bool text(std::u16string& out) {
        uint32_t count = 0, flags = 0, runs = 0, extra = 0;
        if (!bytes(2, count) || !bytes(1, flags))
            return false;
        if ((flags & 0x08) && !bytes(2, runs))
            return false;
        if ((flags & 0x04) && !bytes(4, extra))
            return false;
        out.clear();
        out.reserve(count);
        bool wide = flags & 0x01;
        while (out.size() < count) {
            // When the characters reach the end of a part, the next part opens with its own width
            // byte, so narrow and wide characters can mix within one text.
            if (at_ == parts_[part_].size()) {
                unsigned char width = 0;
                if (part_ + 1 >= parts_.size())
                    return false;
                ++part_;
                at_ = 0;
                if (!byte(width))
                    return false;
                wide = width & 0x01;
            }
            const std::string_view here = parts_[part_];
            if (wide) {
                // A wide character split between two parts is treated as malformed.
                if (at_ + 2 > here.size())
                    return false;
                out.push_back(static_cast<char16_t>(u16(here, at_)));
                at_ += 2;
            } else {
                out.push_back(static_cast<char16_t>(static_cast<unsigned char>(here[at_])));
                at_ += 1;
            }
        }
        // For example, runs = 2 and extra = 5 skip 8 and then 5 bytes, leaving the position at the
        // next text.
        return skip(size_t{runs} * 4) && skip(extra);
    }

private:
    // Also steps over empty parts; it returns false only when no later part has data.
    bool toData() {
        while (at_ == parts_[part_].size()) {
            if (part_ + 1 >= parts_.size())
                return false;
            ++part_;
            at_ = 0;
        }
        return true;
    }
    std::vector<std::string_view> parts_;
    size_t part_ = 0;
    size_t at_ = 0;
};

// An XLUnicodeString that lies within one record.
bool shortText(std::string_view data, size_t at, std::u16string& out) {
    if (at + 3 > data.size())
        return false;
    const size_t count = u16(data, at);
    const bool wide = static_cast<unsigned char>(data[at + 2]) & 0x01;
    at += 3;
    if (at + count * (wide ? 2 : 1) > data.size())
        return false;
    out.clear();
    out.reserve(count);
    for (size_t i = 0; i < count; ++i)
        out.push_back(wide ? static_cast<char16_t>(u16(data, at + 2 * i))
                           : static_cast<char16_t>(static_cast<unsigned char>(data[at + i])));
    return true;
}

struct Globals {
    std::vector<std::u16string> texts; // the shared texts
    size_t firstSheet = 0;             // stream position of its BOF
};

// The first record must be a BIFF8 globals BOF. Records are read up to EOF, and the stream running
// out before it, or a missing BoundSheet, gives nullopt.
std::optional<Globals> readGlobals(std::string_view stream) {
    Records records(stream, 0);
    RecordView record;
    if (!records.next(record) || record.type != Bof || record.data.size() < 4 ||
        u16(record.data, 0) != Biff8 || u16(record.data, 2) != GlobalsPart)
        return std::nullopt;
    Globals globals;
    bool sheetFound = false;
    while (records.next(record) && record.type != Eof) {
        if (record.type == FilePass)
            return std::nullopt;
        // Only the first BoundSheet counts; its first four bytes give the stream position of that
        // sheet's BOF.
        if (record.type == BoundSheet && !sheetFound) {
            if (record.data.size() < 6 || record.data[5] != 0) // not a worksheet
                return std::nullopt;
            globals.firstSheet = u32(record.data, 0);
            sheetFound = true;
        } else if (record.type == Sst) {
            if (record.data.size() < 8)
                return std::nullopt;
            const uint32_t unique = u32(record.data, 4);
            // Each text needs at least three header bytes, so a 300-byte stream allows at most
            // 100. This keeps the resize below from allocating for a count the stream cannot hold.
            if (unique > stream.size() / 3) // a text takes at least three bytes
                return std::nullopt;
            std::vector<std::string_view> parts{record.data.substr(8)};
            // peek checks the next type before consuming it, so the first record after the
            // CONTINUE chain is still read by the outer loop.
            while (records.peek().type == Continue && records.next(record))
                parts.push_back(record.data);
            Spread spread(std::move(parts));
            globals.texts.resize(unique);
            for (std::u16string& text : globals.texts) {
                if (!spread.text(text))
                    return std::nullopt;
            }
        }
    }
    if (records.broken() || !sheetFound)
        return std::nullopt;
    return globals;
}

// A dense block.rows by block.columns grid addressed by sheet coordinates. at() returns nullptr
// outside the block, so the setters drop those cells: with firstRow 2 and rows 3, only sheet rows
// 2 to 4 are kept. A later record for the same cell overwrites the earlier one.
class Cells {
public:
    explicit Cells(const BiffSheet::Block& block)
        : block_(block),
          rows_(static_cast<size_t>(block.rows), std::vector<BiffCell>(size_t(block.columns))) {}
    BiffCell* at(int row, int column) {
        const int r = row - block_.firstRow, c = column - block_.firstColumn;
        if (r < 0 || c < 0 || r >= block_.rows || c >= block_.columns)
            return nullptr;
        return &rows_[size_t(r)][size_t(c)];
    }
    void number(int row, int column, double value) {
        if (BiffCell* cell = at(row, column))
            *cell = BiffCell{BiffCell::Kind::Number, value, {}};
    }
    void text(int row, int column, std::u16string value) {
        if (BiffCell* cell = at(row, column))
            *cell = BiffCell{BiffCell::Kind::Text, 0, std::move(value)};
    }
    void other(int row, int column) {
        if (BiffCell* cell = at(row, column))
            *cell = BiffCell{BiffCell::Kind::Other, 0, {}};
    }
    // Moves the grid out, so call it once, at the end.
    std::vector<std::vector<BiffCell>> take() { return std::move(rows_); }

private:
    BiffSheet::Block block_;
    std::vector<std::vector<BiffCell>> rows_;
};

// Record types whose first four bytes are the cell's row and column; BLANK is absent, so blank
// cells are left as the grid built them.
bool isCellRecord(uint16_t type) {
    switch (type) {
    case Number:
    case Rk:
    case MulRk:
    case LabelSst:
    case Label:
    case RString:
    case BoolErr:
    case Formula:
        return true;
    default:
        return false;
    }
}

// A formula's cell holds its last result; false when the record is malformed.
bool readFormula(std::string_view d, int row, int column, Cells& cells,
                 std::optional<std::pair<int, int>>& pendingText) {
    // The result occupies bytes 6 to 13. When its last two bytes are 0xFFFF it is not a double,
    // and byte 6 picks how the cell is stored instead.
    if (d.size() < 20)
        return false;
    if (u16(d, 12) != 0xFFFF) {
        cells.number(row, column, f64(d, 6));
        return true;
    }
    switch (d[6]) {
    case 0: // the text follows in a STRING record
        cells.other(row, column);
        // The cell stays Other until read sees the STRING record and fills it with the text.
        pendingText = std::pair{row, column};
        return true;
    case 1:
        cells.number(row, column, static_cast<unsigned char>(d[8]) ? 1 : 0);
        return true;
    case 3:
        cells.text(row, column, {});
        return true;
    default:
        cells.other(row, column);
        return true;
    }
}

// row, first column, (format, RK) per cell, last column
bool readMulRk(std::string_view d, int row, int column, Cells& cells) {
    // Layout: row and first column (4 bytes), 6 bytes per cell, last column (2 bytes). Three cells
    // make 24 bytes, so count is 3 and the last column must equal column + 2. readCell has already
    // ensured at least 6 bytes.
    const size_t count = (d.size() - 6) / 6;
    if (d.size() != 6 + 6 * count || u16(d, d.size() - 2) != column + count - 1)
        return false;
    for (size_t i = 0; i < count; ++i)
        cells.number(row, column + int(i), rk(u32(d, 4 + 6 * i + 2)));
    return true;
}

// One record of the worksheet; false when it is malformed.
bool readCell(const RecordView& record, const Globals& globals, Cells& cells,
              std::optional<std::pair<int, int>>& pendingText) {
    // Records that carry no cell value pass, so only malformed cell records stop the read.
    if (!isCellRecord(record.type))
        return true; // not a cell's value
    const std::string_view d = record.data;
    if (d.size() < 6)
        return false;
    const int row = u16(d, 0), column = u16(d, 2);
    switch (record.type) {
    case Number:
        if (d.size() < 14)
            return false;
        cells.number(row, column, f64(d, 6));
        return true;
    case Rk:
        if (d.size() < 10)
            return false;
        cells.number(row, column, rk(u32(d, 6)));
        return true;
    case MulRk:
        return readMulRk(d, row, column, cells);
    case LabelSst: {
        if (d.size() < 10)
            return false;
        const uint32_t index = u32(d, 6);
        // An index beyond the shared texts makes the record malformed instead of leaving the cell
        // empty.
        if (index >= globals.texts.size())
            return false;
        cells.text(row, column, globals.texts[index]);
        return true;
    }
    case Label:
    case RString: {
        std::u16string text;
        if (!shortText(d, 6, text))
            return false;
        cells.text(row, column, std::move(text));
        return true;
    }
    case BoolErr:
        if (d.size() < 8)
            return false;
        // A nonzero byte 7 marks an error, which becomes Other; otherwise byte 6 is stored as 1 or
        // 0.
        if (d[7] != 0)
            cells.other(row, column); // an error
        else
            cells.number(row, column, static_cast<unsigned char>(d[6]) ? 1 : 0);
        return true;
    case Formula:
        return readFormula(d, row, column, cells, pendingText);
    default:
        return true;
    }
}

} // namespace

std::optional<std::vector<std::vector<BiffCell>>> BiffSheet::read(std::string_view file,
                                                                  const Block& block) {
    // Anything failing here, from the missing stream to a wrong BOF, gives nullopt.
    const std::optional<std::string> stream = CompoundFile::stream(file, "Workbook");
    if (!stream)
        return std::nullopt;
    const std::optional<Globals> globals = readGlobals(*stream);
    // The sheet position comes from the file, so it must lie inside the stream before Records
    // starts there.
    if (!globals || globals->firstSheet >= stream->size())
        return std::nullopt;

    Records records(*stream, globals->firstSheet);
    RecordView record;
    if (!records.next(record) || record.type != Bof || record.data.size() < 4 ||
        u16(record.data, 0) != Biff8 || u16(record.data, 2) != WorksheetPart)
        return std::nullopt;
    Cells cells(block);
    std::optional<std::pair<int, int>> pendingText;
    int depth = 1; // an embedded chart brings its own BOF ... EOF
    // depth counts nested BOF...EOF pairs; records inside an embedded chart (depth > 1) are
    // skipped, and the outer EOF ends the loop.
    while (depth > 0 && records.next(record)) {
        if (record.type == Bof) {
            ++depth;
            continue;
        }
        if (record.type == Eof) {
            --depth;
            continue;
        }
        if (depth > 1)
            continue;
        // A STRING record with no formula waiting goes on to readCell, which passes it as a
        // non-cell record.
        if (record.type == String && pendingText) {
            std::u16string text;
            if (!shortText(record.data, 0, text))
                return std::nullopt;
            cells.text(pendingText->first, pendingText->second, std::move(text));
            pendingText.reset();
            continue;
        }
        // Any other record cancels a waiting formula text, so a later STRING is never attached to
        // an older formula cell; these three types may come between a formula and its STRING.
        if (record.type != SharedFormula && record.type != ArrayFormula && record.type != Table)
            pendingText.reset();
        if (!readCell(record, *globals, cells, pendingText))
            return std::nullopt;
    }
    // The stream ran out before the worksheet's EOF, so the grid may be incomplete and is dropped.
    if (depth > 0)
        return std::nullopt;
    return cells.take();
}

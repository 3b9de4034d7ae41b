// The helper's pieces that need no office: the line codec, cell ranges, row
// spans and the cells of a `values` block.

#include "CellRef.h"
#include "CellValue.h"
#include "LineCodec.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Raised by check and never reset, so every check still runs after one fails; main turns any
// non-zero count into exit status 1.
int failures = 0;

void check(bool ok, const char* what, int line) {
    if (!ok) {
        std::fprintf(stderr, "line %d: %s\n", line, what);
        ++failures;
    }
}
// The macro passes the expression's own text and its line, so a failure report shows which check
// failed.
#define CHECK(x) check((x), #x, __LINE__)

void lineCodec() {
    const std::vector<std::vector<std::string>> cases = {
        {"write", "1", "A2", "3"}, {"a\tb", "c\nd", "e\rf"}, {"\\", "\\t", "C:\\x"}, {"", "", ""},
        {"20°", "中文"},
    };
    // Each case must survive join and then split unchanged. The joined line must hold no line
    // feed, since a raw one would end the protocol line early. The all-empty case checks that
    // three empty fields come back as three.
    for (const auto& fields : cases) {
        const std::string line = LineCodec::join(fields);
        CHECK(line.find('\n') == std::string::npos);
        CHECK(LineCodec::split(line) == fields);
    }
    // A lone backslash at the end and unknown escapes are kept.
    CHECK(LineCodec::split("a\\") == std::vector<std::string>{"a\\"});
    // The literal is backslash then q, an escape split does not know, so only the q is kept.
    CHECK(LineCodec::split("\\q") == std::vector<std::string>{"q"});
}

void cellRefs() {
    CHECK(CellRef::columnName(0) == "A");
    CHECK(CellRef::columnName(25) == "Z");
    CHECK(CellRef::columnName(26) == "AA");
    // Column names count like base 26 with no zero digit: 25 is Z and 26 is AA. 16383 gives XFD,
    // the last column parse accepts, as "XFE1" below shows.
    CHECK(CellRef::columnName(16383) == "XFD");

    const auto one = CellRef::parse("B12");
    // Results are zero-based: B12 gives column 1 and row 11, a block of one row.
    CHECK(one && one->firstColumn == 1 && one->firstRow == 11 && one->rows() == 1);
    const auto block = CellRef::parse("e9:a2"); // either corner order, any case
    CHECK(block && block->firstColumn == 0 && block->lastColumn == 4 && block->firstRow == 1 &&
          block->lastRow == 8);
    CHECK(CellRef::format(*block) == "A2:E9");
    CHECK(CellRef::format(*one) == "B12");
    // The largest block parse accepts; one row more ("A1048577") or one column more ("XFE1") is
    // rejected below.
    CHECK(CellRef::parse("A1:XFD1048576").has_value());

    for (const char* bad : {"", "A", "12", "A0", "1A", "A1:", "A1:B", "XFE1", "A1048577", "A-1"})
        CHECK(!CellRef::parse(bad).has_value());
}

void rowSpans() {
    // parseRows takes one-based "N" or "N-M" and gives zero-based first and last, so "4-7" becomes
    // 3..6. Zero, reversed or open ends, blanks and rows past 1048576 fail.
    const auto nine = CellRef::parseRows("9");
    CHECK(nine && nine->first == 8 && nine->last == 8);
    const auto four = CellRef::parseRows("4-7");
    CHECK(four && four->first == 3 && four->last == 6);
    const auto last = CellRef::parseRows("1048576");
    CHECK(last && last->first == 1048575);
    for (const char* bad :
         {"", "0", "-", "4-", "-7", "7-4", "A", "4-7-9", "1048577", "1-1048577", " 4", "4 "})
        CHECK(!CellRef::parseRows(bad).has_value());
}

void cellValues() {
    using Kind = CellValue::Kind;
    // kindOf dereferences the parse result, so it is used only on fields that parse.
    const auto kindOf = [](std::string_view field) { return CellValue::parse(field)->kind; };
    CHECK(kindOf("") == Kind::Empty);
    // The first letter picks the kind: n a number, t a text, e an entry taken as typed. An empty
    // field is an empty cell.
    CHECK(kindOf("n95.3") == Kind::Number);
    CHECK(CellValue::parse("n95.3")->number == 95.3);
    CHECK(CellValue::parse("n-0.1")->number == -0.1);
    CHECK(CellValue::parse("n100")->number == 100);
    CHECK(kindOf("t12") == Kind::Text);
    CHECK(CellValue::parse("t12")->text == "12");
    CHECK(CellValue::parse("t")->text.empty()); // an empty text is still a text
    CHECK(kindOf("e=1+1") == Kind::Entry);
    CHECK(CellValue::parse("e=1+1")->text == "=1+1");
    CHECK(CellValue::parse("t中文")->text == "中文");
    // Rejected: a missing or unknown kind letter, a decimal comma, trailing letters, a blank,
    // infinity, NaN, and a number too large for a double.
    for (const char* bad : {"x", "12", "n", "n1,5", "n12a", "n 1", "ninf", "nnan", "n1e999"})
        CHECK(!CellValue::parse(bad).has_value());
}

} // namespace

int main() {
    lineCodec();
    cellRefs();
    rowSpans();
    cellValues();
    if (failures == 0)
        std::puts("tavrin-sheet pieces: all checks passed");
    return failures == 0 ? 0 : 1;
}

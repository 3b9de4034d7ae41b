/*
 * Maps each request name to a RequestHandler row that holds its payload kind, what it needs and a
 * handler function. The handlers parse their string fields, call Workbooks or addLineChart, and
 * push answer fields onto the reply. takePayload reads the lines that follow a request, with the
 * count taken from field 3 or field 9, and workbookOf parses field 1. Every parse helper throws
 * RequestError with a message for the user on bad input.
 */
#include "RequestTable.h"

#include "CellRef.h"
#include "LineChart.h"
#include "OfficeConnection.h"
#include "Workbooks.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>

namespace {

constexpr const char* ProtocolVersion = "1";

// Field 0 is the request name, so a missing field names the request in the error.
const std::string& field(const std::vector<std::string>& request, size_t i) {
    if (i >= request.size())
        throw RequestError("\"" + request[0] + "\" needs more fields.");
    return request[i];
}

// Decimal from 0 to 100000000 only: "12" passes, while "-1", "12a" and "" throw.
int number(const std::string& text, const char* what) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 100000000)
        throw RequestError(std::string("Bad ") + what + ": \"" + text + "\".");
    return static_cast<int>(value);
}

double real(const std::string& text, const char* what) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // !(value >= 0) also rejects NaN, which strtod reads from "nan"; "1e3" passes as 1000, and
    // "inf" fails the upper bound.
    if (text.empty() || *end != '\0' || !(value >= 0) || value > 1e7)
        throw RequestError(std::string("Bad ") + what + ": \"" + text + "\".");
    return value;
}

uint32_t colour(const std::string& text) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    // Needs exactly six characters, read to the end in base 16, e.g. "FF8000" gives 0xFF8000.
    if (text.size() != 6 || *end != '\0')
        throw RequestError("Bad colour \"" + text + "\" (RRGGBB).");
    return static_cast<uint32_t>(value);
}

CellBlock block(const std::string& text) {
    const auto b = CellRef::parse(text);
    if (!b)
        throw RequestError("Bad cell range \"" + text + "\".");
    return *b;
}

// Rows "4" or "4-7", counted from 1.
RowSpan rowSpan(const std::string& text) {
    const auto rows = CellRef::parseRows(text);
    if (!rows)
        throw RequestError("Bad rows \"" + text + "\".");
    return *rows;
}

// Columns "B" or "B-J", into zero-based first and last.
std::pair<int, int> columnSpan(const std::string& text) {
    // Each column letter gets row "1" appended so CellRef::parse can read it. "B-J" gives (1, 9),
    // "B" alone gives (1, 1), and "J-B" throws.
    const size_t dash = text.find('-');
    auto one = [&](const std::string& part) {
        const auto b = CellRef::parse(part + "1");
        if (!b)
            throw RequestError("Bad column \"" + part + "\".");
        return b->firstColumn;
    };
    const int first = one(text.substr(0, dash));
    const int last = dash == std::string::npos ? first : one(text.substr(dash + 1));
    if (last < first)
        throw RequestError("Bad span \"" + text + "\".");
    return {first, last};
}

std::string points(double value) {
    char buffer[32];
    // Two decimals, e.g. 56.6929 gives "56.69".
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

bool flag(const std::string& value) {
    // Any other value, including "TRUE", is false rather than an error.
    return value == "1" || value == "yes" || value == "true";
}

CellStyle styleFrom(const std::vector<std::string>& request, size_t from) {
    CellStyle style;
    for (size_t i = from; i < request.size(); ++i) {
        const std::string& item = request[i];
        // Split at the first '=', so a value may hold '='. A repeated key overrides the earlier
        // one, and an unknown key throws.
        const size_t eq = item.find('=');
        if (eq == std::string::npos)
            throw RequestError("Bad style item \"" + item + "\".");
        const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        if (key == "font")
            style.font = value;
        else if (key == "size")
            style.size = real(value, "font size");
        else if (key == "bold")
            style.bold = flag(value);
        else if (key == "italic")
            style.italic = flag(value);
        else if (key == "align")
            style.horizontal = value;
        else if (key == "valign")
            style.vertical = value;
        else if (key == "wrap")
            style.wrap = flag(value);
        else if (key == "shrink")
            style.shrink = flag(value);
        else if (key == "merge")
            style.merge = flag(value);
        else if (key == "color")
            style.color = colour(value);
        else if (key == "background")
            style.background = colour(value);
        else if (key == "bottomline")
            style.bottomLine = value;
        else
            throw RequestError("Unknown style item \"" + key + "\".");
    }
    return style;
}

PageSetup pageFrom(const std::vector<std::string>& request, size_t from) {
    PageSetup page;
    for (size_t i = from; i < request.size(); ++i) {
        const std::string& item = request[i];
        const size_t eq = item.find('=');
        if (eq == std::string::npos)
            throw RequestError("Bad page item \"" + item + "\".");
        const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        // Any value other than "landscape" gives portrait.
        if (key == "orientation")
            page.landscape = value == "landscape";
        else if (key == "left")
            page.leftMm = real(value, "margin");
        else if (key == "right")
            page.rightMm = real(value, "margin");
        else if (key == "top")
            page.topMm = real(value, "margin");
        else if (key == "bottom")
            page.bottomMm = real(value, "margin");
        else if (key == "center")
            page.centerHorizontally = flag(value);
        else if (key == "titlerows")
            page.titleRows = number(value, "title rows");
        else if (key == "fitwidth")
            page.fitToWidth = flag(value);
        else if (key == "footerleft")
            page.footerLeft = value;
        else if (key == "footercenter")
            page.footerCenter = value;
        else if (key == "footerright")
            page.footerRight = value;
        else
            throw RequestError("Unknown page item \"" + key + "\".");
    }
    return page;
}

std::vector<std::vector<CellValue>> cellValues(const std::vector<std::vector<std::string>>& lines) {
    std::vector<std::vector<CellValue>> rows;
    rows.reserve(lines.size());
    for (const auto& line : lines) {
        std::vector<CellValue>& row = rows.emplace_back();
        row.reserve(line.size());
        for (const std::string& f : line) {
            // One bad cell fails the whole request before any cell is written.
            std::optional<CellValue> value = CellValue::parse(f);
            if (!value)
                throw RequestError("Bad cell \"" + f + "\" (n<number>, t<text> or e<entry>).");
            row.push_back(std::move(*value));
        }
    }
    return rows;
}

using Payload = RequestHandler::Payload;
using Needs = RequestHandler::Needs;

// The name and protocol version let the client check that it talks to this helper.
void hello(RequestContext&, Request&, Reply& reply) {
    reply.push_back("tavrin-sheet");
    reply.push_back(ProtocolVersion);
}

void start(RequestContext& c, Request&, Reply& reply) {
    // -1 when no office process runs.
    reply.push_back(std::to_string(c.office.processId()));
}

void open(RequestContext& c, Request& r, Reply& reply) {
    reply.push_back(std::to_string(c.workbooks.open(field(r.fields, 1))));
}

void create(RequestContext& c, Request&, Reply& reply) {
    reply.push_back(std::to_string(c.workbooks.create()));
}

void openTemplate(RequestContext& c, Request& r, Reply& reply) {
    const Workbooks::TemplateOpened t = c.workbooks.openTemplate(field(r.fields, 1));
    reply.push_back(std::to_string(t.workbook));
    // The reply has a third field only when there is a note.
    reply.push_back(t.how);
    if (!t.note.empty())
        reply.push_back(t.note);
}

void close(RequestContext& c, Request& r, Reply&) {
    // Needs::Office, not Workbook, so the workbook number is parsed here from field 1.
    c.workbooks.close(number(field(r.fields, 1), "workbook"));
}

void convert(RequestContext& c, Request& r, Reply&) {
    c.workbooks.convert(field(r.fields, 1), field(r.fields, 2));
}

void write(RequestContext& c, Request& r, Reply& reply) {
    c.workbooks.write(r.workbook, block(field(r.fields, 2)), r.lines, c.progress);
    // Answers with the number of rows received.
    reply.push_back(std::to_string(r.lines.size()));
}

void values(RequestContext& c, Request& r, Reply& reply) {
    c.workbooks.writeValues(r.workbook, block(field(r.fields, 2)), r.cells, c.progress);
    reply.push_back(std::to_string(r.lines.size()));
}

void numberFormat(RequestContext& c, Request& r, Reply&) {
    const std::string& format = field(r.fields, 2);
    std::vector<CellBlock> blocks;
    // Every field from 3 on is a block; with none, an empty list is passed on.
    for (size_t i = 3; i < r.fields.size(); ++i)
        blocks.push_back(block(r.fields[i]));
    c.workbooks.setNumberFormat(r.workbook, blocks, format);
}

void borders(RequestContext& c, Request& r, Reply&) {
    c.workbooks.setBorders(r.workbook, block(field(r.fields, 2)));
}

void rowHeight(RequestContext& c, Request& r, Reply&) {
    const std::string& rows = field(r.fields, 2);
    const double height = real(field(r.fields, 3), "height");
    // "all" passes rows 0 to 0 with the all-rows flag set; otherwise a row span is parsed.
    if (rows == "all") {
        c.workbooks.setRowHeight(r.workbook, 0, 0, true, height);
    } else {
        const RowSpan span = rowSpan(rows);
        c.workbooks.setRowHeight(r.workbook, span.first, span.last, false, height);
    }
}

void columnWidth(RequestContext& c, Request& r, Reply&) {
    const auto [first, last] = columnSpan(field(r.fields, 2));
    c.workbooks.setColumnWidth(r.workbook, first, last, real(field(r.fields, 3), "width"));
}

void style(RequestContext& c, Request& r, Reply&) {
    c.workbooks.setStyle(r.workbook, block(field(r.fields, 2)), styleFrom(r.fields, 3));
}

void page(RequestContext& c, Request& r, Reply&) {
    c.workbooks.setPage(r.workbook, pageFrom(r.fields, 2));
}

void printArea(RequestContext& c, Request& r, Reply&) {
    c.workbooks.setPrintArea(r.workbook, block(field(r.fields, 2)));
}

void titleRows(RequestContext& c, Request& r, Reply&) {
    const std::string& rows = field(r.fields, 2);
    // "none" clears the title rows.
    if (rows == "none")
        c.workbooks.setTitleRows(r.workbook, std::nullopt);
    else
        c.workbooks.setTitleRows(r.workbook, rowSpan(rows));
}

void sheetName(RequestContext& c, Request& r, Reply&) {
    c.workbooks.setSheetName(r.workbook, field(r.fields, 2));
}

void properties(RequestContext& c, Request& r, Reply&) {
    c.workbooks.setProperties(r.workbook, field(r.fields, 2), field(r.fields, 3));
}

void margins(RequestContext& c, Request& r, Reply& reply) {
    const PageMargins m = c.workbooks.margins(r.workbook);
    // Left, right, top, bottom, each with two decimals.
    for (const double v : {m.left, m.right, m.top, m.bottom})
        reply.push_back(points(v));
}

void read(RequestContext& c, Request& r, Reply& reply) {
    const CellBlock b = block(field(r.fields, 2));
    // Row and column counts come first, so the reader can split the flat list of cells that
    // follows.
    reply.push_back(std::to_string(b.rows()));
    reply.push_back(std::to_string(b.columns()));
    for (const auto& row : c.workbooks.read(r.workbook, b))
        reply.insert(reply.end(), row.begin(), row.end());
}

void chart(RequestContext& c, Request& r, Reply&) {
    LineChartDescription chart;
    // Fields 2 to 8; field 9 holds the series count that takePayload used to read the series
    // lines.
    chart.objectName = field(r.fields, 2);
    chart.left = real(field(r.fields, 3), "left");
    chart.top = real(field(r.fields, 4), "top");
    chart.width = real(field(r.fields, 5), "width");
    chart.height = real(field(r.fields, 6), "height");
    chart.title = field(r.fields, 7);
    chart.categories = block(field(r.fields, 8));
    for (const auto& line : r.lines) {
        if (line.size() < 5)
            throw RequestError("A chart series needs range, name and three colours.");
        // A marker fill of "-": a plain line without markers.
        const bool markers = line[3] != "-";
        chart.series.push_back(LineSeries{block(line[0]), line[1], colour(line[2]), markers,
                                          markers ? colour(line[3]) : 0,
                                          markers ? colour(line[4]) : 0});
    }
    addLineChart(c.office.context(), c.workbooks.firstSheet(r.workbook), chart);
}

void saveAs(RequestContext& c, Request& r, Reply& reply) {
    std::optional<CellBlock> verify;
    // An absent or empty field 3 means there is no block to verify.
    if (r.fields.size() > 3 && !r.fields[3].empty())
        verify = block(r.fields[3]);
    reply.push_back(c.workbooks.saveAs(r.workbook, field(r.fields, 2), verify));
}

void pdf(RequestContext& c, Request& r, Reply&) {
    c.workbooks.exportPdf(r.workbook, field(r.fields, 2));
}

void print(RequestContext& c, Request& r, Reply& reply) {
    reply.push_back(c.workbooks.print(r.workbook, field(r.fields, 2)));
}

// Every request the helper answers, one row each.
const std::map<std::string_view, RequestHandler>& handlers() {
    // Built once on first use; its keys point to string literals. "quit" has no handler function,
    // and only its row sets the last value to true.
    static const std::map<std::string_view, RequestHandler> table = {
        {"quit", {Payload::None, Needs::Nothing, nullptr, true}},
        {"hello", {Payload::None, Needs::Nothing, hello}},
        {"start", {Payload::None, Needs::Office, start}},
        {"open", {Payload::None, Needs::Office, open}},
        {"create", {Payload::None, Needs::Office, create}},
        {"template", {Payload::None, Needs::Office, openTemplate}},
        {"close", {Payload::None, Needs::Office, close}},
        {"convert", {Payload::None, Needs::Office, convert}},
        {"write", {Payload::TextRows, Needs::Workbook, write}},
        {"values", {Payload::CellRows, Needs::Workbook, values}},
        {"numberformat", {Payload::None, Needs::Workbook, numberFormat}},
        {"borders", {Payload::None, Needs::Workbook, borders}},
        {"rowheight", {Payload::None, Needs::Workbook, rowHeight}},
        {"columnwidth", {Payload::None, Needs::Workbook, columnWidth}},
        {"style", {Payload::None, Needs::Workbook, style}},
        {"page", {Payload::None, Needs::Workbook, page}},
        {"printarea", {Payload::None, Needs::Workbook, printArea}},
        {"titlerows", {Payload::None, Needs::Workbook, titleRows}},
        {"sheetname", {Payload::None, Needs::Workbook, sheetName}},
        {"properties", {Payload::None, Needs::Workbook, properties}},
        {"margins", {Payload::None, Needs::Workbook, margins}},
        {"read", {Payload::None, Needs::Workbook, read}},
        {"chart", {Payload::ChartSeries, Needs::Workbook, chart}},
        {"saveas", {Payload::None, Needs::Workbook, saveAs}},
        {"pdf", {Payload::None, Needs::Workbook, pdf}},
        {"print", {Payload::None, Needs::Workbook, print}},
    };
    return table;
}

} // namespace

const RequestHandler& RequestTable::find(const std::string& name) {
    const auto& table = handlers();
    // Exact, case-sensitive lookup.
    const auto it = table.find(name);
    if (it == table.end())
        throw RequestError("Unknown request \"" + name + "\".");
    return it->second;
}

void RequestTable::takePayload(
    const RequestHandler& handler, Request& request,
    const std::function<std::vector<std::vector<std::string>>(int lines)>& readLines) {
    switch (handler.payload) {
    case Payload::None:
        return;
    case Payload::TextRows:
        // Text and cell rows take their count from field 3.
        request.lines = readLines(number(field(request.fields, 3), "row count"));
        return;
    case Payload::CellRows:
        request.lines = readLines(number(field(request.fields, 3), "row count"));
        // Cells are parsed here, so a bad cell fails before the handler runs.
        request.cells = cellValues(request.lines);
        return;
    case Payload::ChartSeries:
        // The chart's series count sits in field 9, after its seven description fields.
        request.lines = readLines(number(field(request.fields, 9), "series count"));
        return;
    }
}

int RequestTable::workbookOf(const std::vector<std::string>& fields) {
    // Field 1 holds the workbook number, parsed with the same limits as any other number.
    return number(field(fields, 1), "workbook");
}

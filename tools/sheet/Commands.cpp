#include "Commands.h"

#include "CellValue.h"
#include "LineChart.h"
#include "LineCodec.h"
#include "OfficeConnection.h"
#include "Uno.h"
#include "Watchdog.h"

#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace css;

namespace {

constexpr const char* ProtocolVersion = "1";

// A malformed request: the client's fault, not the office's.
struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const std::string& field(const std::vector<std::string>& request, size_t i) {
    if (i >= request.size())
        throw RequestError("\"" + request[0] + "\" needs more fields.");
    return request[i];
}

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
    if (text.empty() || *end != '\0' || !(value >= 0) || value > 1e7)
        throw RequestError(std::string("Bad ") + what + ": \"" + text + "\".");
    return value;
}

uint32_t colour(const std::string& text) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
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
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

bool flag(const std::string& value) {
    return value == "1" || value == "yes" || value == "true";
}

CellStyle styleFrom(const std::vector<std::string>& request, size_t from) {
    CellStyle style;
    for (size_t i = from; i < request.size(); ++i) {
        const std::string& item = request[i];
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
            std::optional<CellValue> value = CellValue::parse(f);
            if (!value)
                throw RequestError("Bad cell \"" + f + "\" (n<number>, t<text> or e<entry>).");
            row.push_back(std::move(*value));
        }
    }
    return rows;
}

} // namespace

Commands::Commands(OfficeConnection& office, Watchdog& watchdog,
                   std::chrono::milliseconds callTimeout, Io io)
    : office_(office), watchdog_(watchdog), callTimeout_(callTimeout), io_(std::move(io)),
      workbooks_(office) {}

std::vector<std::vector<std::string>> Commands::payload(int lines) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(static_cast<size_t>(lines));
    std::string line;
    for (int i = 0; i < lines; ++i) {
        if (!io_.readLine(line))
            throw RequestError("The input ended inside a request.");
        rows.push_back(LineCodec::split(line));
    }
    return rows;
}

void Commands::needOffice() {
    std::string error;
    if (!office_.ensureRunning(error))
        throw SheetError(error);
}

bool Commands::handle(const std::vector<std::string>& request) {
    if (request.empty() || request[0].empty()) {
        io_.writeLine({"error", "Empty request."});
        return true;
    }
    if (request[0] == "quit") {
        io_.writeLine({"ok"});
        return false;
    }
    std::vector<std::string> reply{"ok"};
    try {
        dispatch(request, reply);
    } catch (const RequestError& e) {
        reply = {"error", e.what()};
    } catch (const SheetError& e) {
        reply = {"error", e.what()};
    } catch (const lang::DisposedException&) {
        const bool hung = watchdog_.fired();
        office_.discard();
        reply = {"error", hung ? "LibreOffice stopped responding within " +
                                     std::to_string(callTimeout_.count() / 1000) +
                                     " s and was ended."
                               : "LibreOffice ended unexpectedly."};
    } catch (const uno::Exception& e) {
        const bool alive = office_.checkAlive() && !watchdog_.fired();
        if (!alive)
            office_.discard();
        std::string message = toUtf8(e.Message);
        if (!alive)
            message = "LibreOffice ended unexpectedly.";
        else if (message.empty())
            message = "LibreOffice refused the operation \"" + request[0] + "\".";
        reply = {"error", message};
    } catch (const std::exception& e) {
        reply = {"error", e.what()};
    }
    io_.writeLine(reply);
    afterAnswer();
    return true;
}

// Work for the next request, done after the answer, while the program has
// what it asked for: a failure here is no request's failure, and an office
// that dies or hangs meanwhile is found as after a request.
void Commands::afterAnswer() {
    if (!workbooks_.hasWorkAfterAnswer())
        return;
    try {
        WatchdogScope guard(watchdog_, callTimeout_);
        workbooks_.afterAnswer();
    } catch (const lang::DisposedException&) {
        office_.discard();
    } catch (const uno::Exception&) {
        if (!office_.checkAlive() || watchdog_.fired())
            office_.discard();
    } catch (const std::exception&) {
        // the next request that needs the template meets the reason itself
    }
}

void Commands::dispatch(const std::vector<std::string>& request, std::vector<std::string>& reply) {
    const std::string& command = request[0];
    if (command == "hello") {
        reply.push_back("tavrin-sheet");
        reply.push_back(ProtocolVersion);
        return;
    }
    static const std::vector<std::string> known = {
        "start",     "open",       "create",       "template",    "close",     "write",
        "values",    "borders",    "rowheight",    "columnwidth", "style",     "page",
        "sheetname", "properties", "margins",      "read",        "chart",     "saveas",
        "pdf",       "print",      "numberformat", "convert",     "printarea", "titlerows"};
    if (std::find(known.begin(), known.end(), command) == known.end())
        throw RequestError("Unknown request \"" + command + "\".");
    // Payload lines are read before anything can fail, so that a failed
    // request never leaves its lines to be taken for requests.
    std::vector<std::vector<std::string>> lines;
    if (command == "write" || command == "values")
        lines = payload(number(field(request, 3), "row count"));
    else if (command == "chart")
        lines = payload(number(field(request, 9), "series count"));
    std::vector<std::vector<CellValue>> values;
    if (command == "values")
        values = cellValues(lines);

    needOffice();
    WatchdogScope guard(watchdog_, callTimeout_);
    if (command == "start") {
        reply.push_back(std::to_string(office_.processId()));
        return;
    }
    if (command == "open") {
        reply.push_back(std::to_string(workbooks_.open(field(request, 1))));
        return;
    }
    if (command == "create") {
        reply.push_back(std::to_string(workbooks_.create()));
        return;
    }
    if (command == "template") {
        const Workbooks::TemplateOpened t = workbooks_.openTemplate(field(request, 1));
        reply.push_back(std::to_string(t.workbook));
        reply.push_back(t.how);
        if (!t.note.empty())
            reply.push_back(t.note);
        return;
    }
    if (command == "close") {
        workbooks_.close(number(field(request, 1), "workbook"));
        return;
    }
    if (command == "convert") {
        workbooks_.convert(field(request, 1), field(request, 2));
        return;
    }

    const int wb = number(field(request, 1), "workbook");
    if (command == "write") {
        const CellBlock at = block(field(request, 2));
        workbooks_.write(wb, at, lines, [this](int done, int total) {
            io_.writeLine({"progress", std::to_string(done), std::to_string(total)});
        });
        reply.push_back(std::to_string(lines.size()));
    } else if (command == "values") {
        const CellBlock at = block(field(request, 2));
        workbooks_.writeValues(wb, at, values, [this](int done, int total) {
            io_.writeLine({"progress", std::to_string(done), std::to_string(total)});
        });
        reply.push_back(std::to_string(lines.size()));
    } else if (command == "numberformat") {
        const std::string& format = field(request, 2);
        std::vector<CellBlock> blocks;
        for (size_t i = 3; i < request.size(); ++i)
            blocks.push_back(block(request[i]));
        workbooks_.setNumberFormat(wb, blocks, format);
    } else if (command == "borders") {
        workbooks_.setBorders(wb, block(field(request, 2)));
    } else if (command == "rowheight") {
        const std::string& rows = field(request, 2);
        const double height = real(field(request, 3), "height");
        if (rows == "all") {
            workbooks_.setRowHeight(wb, 0, 0, true, height);
        } else {
            const RowSpan span = rowSpan(rows);
            workbooks_.setRowHeight(wb, span.first, span.last, false, height);
        }
    } else if (command == "columnwidth") {
        const auto [first, last] = columnSpan(field(request, 2));
        workbooks_.setColumnWidth(wb, first, last, real(field(request, 3), "width"));
    } else if (command == "style") {
        workbooks_.setStyle(wb, block(field(request, 2)), styleFrom(request, 3));
    } else if (command == "page") {
        workbooks_.setPage(wb, pageFrom(request, 2));
    } else if (command == "printarea") {
        workbooks_.setPrintArea(wb, block(field(request, 2)));
    } else if (command == "titlerows") {
        const std::string& rows = field(request, 2);
        if (rows == "none")
            workbooks_.setTitleRows(wb, std::nullopt);
        else
            workbooks_.setTitleRows(wb, rowSpan(rows));
    } else if (command == "sheetname") {
        workbooks_.setSheetName(wb, field(request, 2));
    } else if (command == "properties") {
        workbooks_.setProperties(wb, field(request, 2), field(request, 3));
    } else if (command == "margins") {
        const PageMargins m = workbooks_.margins(wb);
        for (const double v : {m.left, m.right, m.top, m.bottom})
            reply.push_back(points(v));
    } else if (command == "read") {
        const CellBlock b = block(field(request, 2));
        reply.push_back(std::to_string(b.rows()));
        reply.push_back(std::to_string(b.columns()));
        for (const auto& row : workbooks_.read(wb, b))
            reply.insert(reply.end(), row.begin(), row.end());
    } else if (command == "chart") {
        LineChartDescription chart;
        chart.objectName = field(request, 2);
        chart.left = real(field(request, 3), "left");
        chart.top = real(field(request, 4), "top");
        chart.width = real(field(request, 5), "width");
        chart.height = real(field(request, 6), "height");
        chart.title = field(request, 7);
        chart.categories = block(field(request, 8));
        for (const auto& line : lines) {
            if (line.size() < 5)
                throw RequestError("A chart series needs range, name and three colours.");
            // A marker fill of "-": a plain line without markers.
            const bool markers = line[3] != "-";
            chart.series.push_back(LineSeries{block(line[0]), line[1], colour(line[2]), markers,
                                              markers ? colour(line[3]) : 0,
                                              markers ? colour(line[4]) : 0});
        }
        addLineChart(office_.context(), workbooks_.firstSheet(wb), chart);
    } else if (command == "saveas") {
        std::optional<CellBlock> verify;
        if (request.size() > 3 && !request[3].empty())
            verify = block(request[3]);
        reply.push_back(workbooks_.saveAs(wb, field(request, 2), verify));
    } else if (command == "pdf") {
        workbooks_.exportPdf(wb, field(request, 2));
    } else if (command == "print") {
        reply.push_back(workbooks_.print(wb, field(request, 2)));
    }
}

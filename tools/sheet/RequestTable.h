#pragma once

#include "CellValue.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class OfficeConnection;
class Workbooks;

// A malformed request: the client's fault, not the office's.
struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a request's handler works on.
struct RequestContext {
    OfficeConnection& office;
    Workbooks& workbooks;
    std::function<void(int done, int total)> progress;
};

// One request as the handler gets it: its fields, the workbook it names
// (when it names one) and the lines that followed it.
struct Request {
    const std::vector<std::string>& fields;
    int workbook = 0;
    std::vector<std::vector<std::string>> lines;
    std::vector<std::vector<CellValue>> cells; // the lines of a "values" block
};

using Reply = std::vector<std::string>;

// How the helper answers one request name (PROTOCOL.md).
struct RequestHandler {
    // Lines that follow the request, counted by one of its fields; read
    // before anything can fail, so that a failed request never leaves its
    // lines to be taken for requests.
    enum class Payload { None, TextRows, CellRows, ChartSeries };
    // What must be there before the handler runs: nothing, the office, or
    // the office and the workbook named by the first field.
    enum class Needs { Nothing, Office, Workbook };

    Payload payload = Payload::None;
    Needs needs = Needs::Workbook;
    void (*run)(RequestContext& context, Request& request, Reply& reply) = nullptr;
    bool endsHelper = false; // "quit"
};

namespace RequestTable {
// The handler of a request name; RequestError "Unknown request" for any other name.
const RequestHandler& find(const std::string& name);
// Reads the lines that follow the request, as the handler asks for them.
void takePayload(const RequestHandler& handler, Request& request,
                 const std::function<std::vector<std::vector<std::string>>(int lines)>& readLines);
// The workbook number of the request's first field.
int workbookOf(const std::vector<std::string>& fields);
} // namespace RequestTable

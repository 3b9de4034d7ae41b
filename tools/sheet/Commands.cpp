/*
 * Serves requests one at a time. handle rejects an empty line, then dispatch finds the handler in
 * RequestTable, reads its payload lines, starts the office when needed and runs the handler under
 * the watchdog. handle turns every failure into a single "error" reply. Progress lines go out
 * through the same Io while a handler runs. Deferred work in Workbooks runs only after the reply,
 * and an office found dead or hung is discarded.
 */
#include "Commands.h"

#include "LineCodec.h"
#include "OfficeConnection.h"
#include "Uno.h"
#include "Watchdog.h"

#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>

using namespace css;

Commands::Commands(OfficeConnection& office, Watchdog& watchdog,
                   std::chrono::milliseconds callTimeout, Io io)
    : office_(office), watchdog_(watchdog), callTimeout_(callTimeout), io_(std::move(io)),
      workbooks_(office),
      context_{office_, workbooks_, [this](int done, int total) {
                   io_.writeLine({"progress", std::to_string(done), std::to_string(total)});
               }} {}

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
    std::vector<std::string> reply{"ok"};
    try {
        if (!dispatch(request, reply)) {
            io_.writeLine(reply);
            // The reply to the ending request is sent, but afterAnswer is skipped.
            return false;
        }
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
        // If the office is gone or the watchdog fired, the connection is dropped and the office's
        // own message is replaced. When a live office gives an empty message, the request's name
        // is used instead.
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

bool Commands::dispatch(const std::vector<std::string>& fields, Reply& reply) {
    const RequestHandler& handler = RequestTable::find(fields[0]);
    if (handler.endsHelper)
        return false;
    Request request{fields, 0, {}, {}};
    // Payload lines are consumed before the office is checked, so a failure to start it cannot
    // leave them to be read as the next requests.
    RequestTable::takePayload(handler, request, [this](int lines) { return payload(lines); });
    if (handler.needs == RequestHandler::Needs::Nothing) {
        handler.run(context_, request, reply);
        return true;
    }
    needOffice();
    // Only office work runs under the watchdog.
    WatchdogScope guard(watchdog_, callTimeout_);
    if (handler.needs == RequestHandler::Needs::Workbook)
        request.workbook = RequestTable::workbookOf(fields);
    handler.run(context_, request, reply);
    return true;
}

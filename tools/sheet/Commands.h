#pragma once

#include "RequestTable.h"
#include "Workbooks.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class OfficeConnection;
class Watchdog;

// The protocol's requests (PROTOCOL.md), one at a time: each request gets
// progress lines and then exactly one "ok" or "error" line.
class Commands {
public:
    struct Io {
        std::function<bool(std::string& line)> readLine; // false at the end of input
        std::function<void(const std::vector<std::string>& fields)> writeLine;
    };

    Commands(OfficeConnection& office, Watchdog& watchdog, std::chrono::milliseconds callTimeout,
             Io io);

    // Handles one request line; false when the helper should end ("quit").
    bool handle(const std::vector<std::string>& request);
    // Closes what is open; called before the office is shut down.
    void closeAll() { workbooks_.closeAll(); }

private:
    // Runs the request's handler from the request table; false for the
    // request that ends the helper.
    bool dispatch(const std::vector<std::string>& fields, Reply& reply);
    void needOffice();
    void afterAnswer();
    std::vector<std::vector<std::string>> payload(int lines);

    OfficeConnection& office_;
    Watchdog& watchdog_;
    std::chrono::milliseconds callTimeout_;
    Io io_;
    Workbooks workbooks_;
    RequestContext context_;
};

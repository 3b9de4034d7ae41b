#pragma once

#include <stdexcept>

// A failure of one spreadsheet operation, worded for the user: the request
// that met it answers "error" with this text and the helper goes on.
struct SheetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

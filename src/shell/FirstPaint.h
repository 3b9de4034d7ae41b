#pragma once

#include <functional>

class QWidget;

// Runs `action` once, from the event loop, right after `window` has been
// painted for the first time (its paint delivered), so that what the first
// picture does not need waits until the picture is there.
void AfterFirstPaint(QWidget& window, std::function<void()> action);

// For the start-up bench (bench/bench_startup): when the environment variable
// TAVRIN_FIRST_PAINT_EXIT is set, the line "first paint" goes to standard
// output once `window` has been painted for the first time, and the event
// loop ends. Without the variable nothing happens.
void ReportFirstPaint(QWidget& window);

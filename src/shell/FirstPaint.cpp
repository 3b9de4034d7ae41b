/*
 * Runs a callback once the window's first paint has been delivered. It works by installing a
 * one-shot event filter that the window owns. On the first paint event the filter removes itself
 * and queues the action with a zero timer, then deletes itself before the action runs.
 * ReportFirstPaint uses this to print a marker and end the event loop, but only when an
 * environment variable asks for it.
 */
#include "shell/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class FirstPaintWatcher : public QObject {
public:
    // Parented to the window, so the watcher is destroyed with the window if no paint ever
    // arrives.
    FirstPaintWatcher(QWidget& window, std::function<void()> action)
        : QObject(&window), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // action_ is empty once it has been moved out, so a paint arriving before the queued call
        // runs cannot queue the action a second time.
        if (event->type() == QEvent::Paint && action_) {
            watched->removeEventFilter(this);
            // Queued: after this paint has been delivered.
            QTimer::singleShot(0, this, [this] {
                // The action is moved into a local copy before deleteLater, because the watcher
                // may be destroyed once control returns to the event loop.
                const std::function<void()> action = std::move(action_);
                deleteLater();
                action();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> action) {
    window.installEventFilter(new FirstPaintWatcher(window, std::move(action)));
}

void ReportFirstPaint(QWidget& window) {
    // Both an unset and an empty variable leave the window untouched.
    if (qEnvironmentVariableIsEmpty("TAVRIN_FIRST_PAINT_EXIT"))
        return;
    AfterFirstPaint(window, [] {
        std::fputs("first paint\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

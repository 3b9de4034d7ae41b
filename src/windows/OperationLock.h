#pragma once

#include <QObject>

// Whether an instrument operation runs: a measurement window is open, an
// upload reads records, an instrument dialog or a calibration is under
// way. While one runs the main window's menus and tool bar are off and
// none of its commands starts, so that nothing can replace the table the
// operation's readings go into. Operations may overlap (a calibration
// cannot start from an open measurement window, but nothing breaks if
// one did); the lock holds until the last of them has ended.
class OperationLock : public QObject {
    Q_OBJECT
public:
    explicit OperationLock(QObject* parent = nullptr) : QObject(parent) {}

    bool isBusy() const { return holders_ > 0; }
    void acquire();
    void release();

    // Holds the lock for one scope.
    class Hold {
    public:
        explicit Hold(OperationLock& lock) : lock_(lock) { lock_.acquire(); }
        ~Hold() { lock_.release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        OperationLock& lock_;
    };

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    int holders_ = 0;
};

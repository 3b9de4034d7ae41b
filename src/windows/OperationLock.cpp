#include "windows/OperationLock.h"

void OperationLock::acquire() {
    if (++holders_ == 1)
        Q_EMIT busyChanged(true);
}

void OperationLock::release() {
    // A release without its acquire would unlock another operation's hold.
    Q_ASSERT(holders_ > 0);
    if (holders_ > 0 && --holders_ == 0)
        Q_EMIT busyChanged(false);
}

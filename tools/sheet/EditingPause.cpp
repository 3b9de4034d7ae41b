/*
 * The constructor takes an action lock on the document and, for Undo::Off, saves the undo setting
 * and turns undo off. The destructor restores undo first, then removes the lock. Each step is
 * skipped when the document lacks the interface. The destructor swallows office errors, because an
 * exception leaving a destructor during unwinding would end the program.
 */
#include "EditingPause.h"

#include "Uno.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/document/XActionLockable.hpp>

using namespace css;

namespace {
const OUString UndoEnabled = "IsUndoEnabled";
} // namespace

EditingPause::EditingPause(const uno::Reference<sheet::XSpreadsheetDocument>& document, Undo undo) {
    uno::Reference<document::XActionLockable> lock(document, uno::UNO_QUERY);
    if (lock.is()) {
        lock->addActionLock();
        locked_ = lock;
    }
    if (undo == Undo::Off) {
        uno::Reference<beans::XPropertySet> settings(document, uno::UNO_QUERY);
        // Undo is changed only when its current value reads as a bool, so there is a value to
        // restore.
        if (settings.is() && (settings->getPropertyValue(UndoEnabled) >>= undoWasEnabled_)) {
            settings->setPropertyValue(UndoEnabled, uno::Any(false));
            undoSettings_ = settings;
        }
    }
}

EditingPause::~EditingPause() {
    try {
        if (undoSettings_.is())
            uno::Reference<beans::XPropertySet>(undoSettings_, uno::UNO_QUERY_THROW)
                ->setPropertyValue(UndoEnabled, uno::Any(undoWasEnabled_));
    } catch (const uno::Exception&) {
    }
    try {
        if (locked_.is())
            uno::Reference<document::XActionLockable>(locked_, uno::UNO_QUERY_THROW)
                ->removeActionLock();
    } catch (const uno::Exception&) {
    }
}

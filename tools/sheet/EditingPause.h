#pragma once

#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/uno/Reference.hxx>

// While a block of cells is written: row heights and the like are worked out
// once at the end rather than after every part of the block, and, when asked,
// no undo steps are kept (nobody undoes in a workbook that the helper fills).
// Both come back as they were when the pause ends, also when a call failed.
class EditingPause {
public:
    enum class Undo { Keep, Off };
    EditingPause(const css::uno::Reference<css::sheet::XSpreadsheetDocument>& document, Undo undo);
    ~EditingPause();
    EditingPause(const EditingPause&) = delete;
    EditingPause& operator=(const EditingPause&) = delete;

private:
    css::uno::Reference<css::uno::XInterface> locked_;
    css::uno::Reference<css::uno::XInterface> undoSettings_;
    bool undoWasEnabled_ = true;
};

/*
 * Builds the window caption from the document's kind and path; None falls out of the switch to the
 * bare program title.
 */
#include "documents/DocumentState.h"

#include "platform/AppTitle.h"

#include <QCoreApplication>

QString DocumentState::caption() const {
    switch (kind_) {
    case Kind::None:
        break;
    case Kind::Untitled:
        return AppTitle + QCoreApplication::translate("Tavrin", " - Untitled");
    case Kind::File:
        return AppTitle + QStringLiteral(" - ") + path_;
    }
    return AppTitle;
}

#include "documents/DocumentState.h"

#include "platform/AppTitle.h"

QString DocumentState::caption() const {
    switch (kind_) {
    case Kind::None:
        break;
    case Kind::Untitled:
        return AppTitle + QStringLiteral(" - Untitled");
    case Kind::File:
        return AppTitle + QStringLiteral(" - ") + path_;
    }
    return AppTitle;
}

#include "archive/ArchivedReading.h"

#include <QUuid>

QString originText(ReadingOrigin origin) {
    switch (origin) {
    case ReadingOrigin::Measured:
        return QStringLiteral("measured");
    case ReadingOrigin::Automatic:
        // Asked for by the PC as a single measurement is: the archive's
        // words (and every archive's CHECK on them) predate the split.
        return QStringLiteral("measured");
    case ReadingOrigin::Unasked:
        return QStringLiteral("unasked");
    case ReadingOrigin::Uploaded:
        return QStringLiteral("uploaded");
    }
    return {};
}

std::optional<ReadingOrigin> originFromText(const QString& text) {
    for (ReadingOrigin origin :
         {ReadingOrigin::Measured, ReadingOrigin::Unasked, ReadingOrigin::Uploaded}) {
        if (originText(origin) == text)
            return origin;
    }
    return std::nullopt;
}

QString newArchiveUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

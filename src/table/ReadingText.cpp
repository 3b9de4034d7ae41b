/*
 * Formats a reading held in tenths as text: 953 gives "95.3" and 1000 gives "100".
 */
#include "table/ReadingText.h"

#include "link/GlossValue.h"

QString ReadingText(quint16 tenths) {
    if (tenths == GlossValue::NoValue)
        return QStringLiteral("-");
    const QString whole = QString::number(tenths / 10);
    const int tenth = tenths % 10;
    return tenth == 0 ? whole : whole + QLatin1Char('.') + QString::number(tenth);
}

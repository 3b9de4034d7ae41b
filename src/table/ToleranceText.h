#pragma once

#include <QString>
#include <QStringView>

// A difference as the table shows it: at most 15 significant digits, no
// trailing zeros, a minus sign when negative, never an exponent (an exponent
// would not survive the leading-number reading). Only finite differences
// are written; anything else gives "0".
QString DifferenceText(double difference);

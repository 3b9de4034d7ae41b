#pragma once

#include <QString>

// A reading in tenths as the table shows it and a data file holds it:
// "95.3", "100", "0.5", "0", or "-" for the instrument's no-value mark.
QString ReadingText(quint16 tenths);

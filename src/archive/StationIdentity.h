#pragma once

#include <QString>

// Where a reading is taken: the PC's host name and the login name of the
// user running the program.
QString stationName();
QString operatorLoginName();

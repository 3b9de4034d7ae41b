#pragma once

#include "link/InstrumentConfig.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <variant>

// The contents of the "Instrument Configuration Download" dialog as plain
// data: what a received configuration shows, which controls its timer
// enables, and the write frame built from what the user entered.
// Index 0 = 20°, 1 = 60°, 2 = 85°.
namespace ConfigEntries {

inline const QString Unknown = QStringLiteral("Unknown");
// Sign list entries "+", "-", "±" at positions 0, 1, 2 = code - 0xA1.
constexpr int SignCount = 3;
constexpr int NoSign = -1;
// The largest value a field can carry: 0xFFFF (6553.5) means "no value".
constexpr double MaxTenths = 0xFFFE;

struct Texts {
    std::array<QString, 3> standard;  // Text1(i)
    std::array<int, 3> signIndex{};   // Combo1(i) position, NoSign for none
    std::array<QString, 3> tolerance; // Text2(i)
    bool standardSampleOpen = false;  // Option1 chosen (else Option2)
};

// The texts as one line for the instrument's record: "20°: 85.5 +1.5, ...,
// standard sample on".
QString describe(const Texts& texts);

// A box without a value to send: empty or "Unknown".
bool isBlank(const QString& text);

// A received configuration: the no-value marker shows as an empty box, a
// sign code outside 0xA1-0xA3 as no sign.
Texts fromConfig(const InstrumentConfig& config);
// Nothing could be read: "Unknown" everywhere, "±", switch closed.
Texts unknown();

// What the dialog's timer enables.
struct Enabling {
    std::array<bool, 3> angle{}; // the sign list and tolerance box of the angle
    bool download = false;       // Option1, Option2 and "Downloaded "
};
Enabling enablingFor(const Texts& texts);

// Which control a refusal points at.
enum class Field { Standard, Sign, Tolerance };
struct Refusal {
    QString message;
    Field field;
    int angle;
};

// The write frame, or why the entries cannot be sent: a box that is not a
// number, a value the 16-bit field cannot carry, an angle in use without
// a tolerance sign. An angle without a standard value and without a sign
// goes out with "±".
std::variant<QByteArray, Refusal> buildWrite(const Texts& texts);

} // namespace ConfigEntries

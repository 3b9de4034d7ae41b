/*
 * Converts between an `InstrumentConfig` and the dialog's texts. `fromConfig` shows the no-value
 * marker as an empty box and an unknown sign code as `NoSign`. `buildWrite` checks all standard
 * boxes, then all tolerance boxes, then the signs, stopping at the first refusal; it then fills a
 * config in which blank boxes carry the no-value marker and builds the frame from it.
 * `enablingFor` and `describe` read the same `Texts`.
 */
#include "operations/ConfigEntries.h"

#include <QStringList>

#include "link/GlossValue.h"
#include "link/UartFrame.h"
#include "operations/NumericText.h"
#include "table/CellNumbers.h"

#include <QCoreApplication>
#include <optional>

namespace ConfigEntries {

namespace {

// The degrees used in messages and in `describe`, in the same index order as the `Texts` arrays.
constexpr std::array<int, 3> Degrees = {20, 60, 85};

// The comparison is exact, so only the marker itself shows as an empty box; a real 0 shows as a
// number.
QString valueText(double value) {
    return value == GlossValue::NoValueReal ? QString() : NumericText::plainText(value);
}

// For example, `SignPlus` gives 0 and `SignPlus` + 2 gives 2; a code below `SignPlus` or above
// `SignPlus` + 2 gives `NoSign`.
int signIndexOf(quint8 code) {
    const int index = code - InstrumentConfig::SignPlus;
    return index >= 0 && index < SignCount ? index : NoSign;
}

// Blank boxes go out as the no-value marker; `value_or` is reached only for texts that `checkBox`
// has already passed.
double wireValue(const QString& text) {
    return isBlank(text) ? GlossValue::NoValueReal : CellNumbers::entryNumber(text).value_or(0.0);
}

// The checks of one box, in the order a user reads them.
std::optional<Refusal> checkBox(const QString& text, Field field, int angle) {
    // A blank box is never refused; it is simply sent as "no value".
    if (isBlank(text))
        return std::nullopt;
    // The not-a-number check comes first, so "abc" gets this message rather than the range
    // message.
    if (!CellNumbers::isEntryNumber(text))
        return Refusal{QCoreApplication::translate("Tavrin", "Invalid value, please re-enter!"),
                       field, angle};
    // The limit stops below the no-value code, so 6553.4 (65534 tenths) fits, but a value that
    // would take 0xFFFF tenths cannot be sent.
    if (!GlossValue::fitsTenths(CellNumbers::entryNumber(text).value_or(0.0), MaxTenths))
        return Refusal{QCoreApplication::translate(
                           "Tavrin", "Value out of range (0 - 6553.4), please re-enter!"),
                       field, angle};
    return std::nullopt;
}

} // namespace

bool isBlank(const QString& text) {
    // The comparison with "Unknown" is exact; "unknown" counts as text and then fails the number
    // check.
    return text.isEmpty() || text == Unknown;
}

Texts fromConfig(const InstrumentConfig& config) {
    Texts t;
    for (int i = 0; i < 3; ++i) {
        t.standard[i] = valueText(config.standardValue[i]);
        t.signIndex[i] = signIndexOf(config.toleranceSign[i]);
        t.tolerance[i] = valueText(config.tolerance[i]);
    }
    t.standardSampleOpen = config.standardSampleOn;
    return t;
}

QString describe(const Texts& texts) {
    static const std::array<QString, SignCount> Signs{QStringLiteral("+"), QStringLiteral("-"),
                                                      QStringLiteral("±")};
    QStringList angles;
    for (int i = 0; i < 3; ++i) {
        const int sign = texts.signIndex[size_t(i)];
        // For example, standard "85.5", sign 0 and tolerance "1.5" give "20°: 85.5 +1.5". A blank
        // box shows "-", and an unknown sign shows nothing.
        angles << QStringLiteral("%1°: %2 %3%4")
                      .arg(Degrees[size_t(i)])
                      .arg(isBlank(texts.standard[size_t(i)]) ? QStringLiteral("-")
                                                              : texts.standard[size_t(i)])
                      .arg(sign >= 0 && sign < SignCount ? Signs[size_t(sign)] : QString())
                      .arg(isBlank(texts.tolerance[size_t(i)]) ? QStringLiteral("-")
                                                               : texts.tolerance[size_t(i)]);
    }
    angles << (texts.standardSampleOpen ? QStringLiteral("standard sample on")
                                        : QStringLiteral("standard sample off"));
    return angles.join(QStringLiteral(", "));
}

Texts unknown() {
    Texts t;
    t.standard.fill(Unknown);
    t.tolerance.fill(Unknown);
    // The position of "±" in the sign list, which is 2.
    t.signIndex.fill(InstrumentConfig::SignPlusMinus - InstrumentConfig::SignPlus);
    t.standardSampleOpen = false;
    return t;
}

Enabling enablingFor(const Texts& texts) {
    Enabling e;
    for (int i = 0; i < 3; ++i) {
        // An angle's controls depend only on its standard box; the download controls need at least
        // one angle with both a standard and a tolerance.
        e.angle[i] = !isBlank(texts.standard[i]);
        if (e.angle[i] && !isBlank(texts.tolerance[i]))
            e.download = true;
    }
    return e;
}

std::variant<QByteArray, Refusal> buildWrite(const Texts& texts) {
    for (int i = 0; i < 3; ++i) {
        // All standard boxes are checked before any tolerance box, so a bad 85° standard is
        // reported before a bad 20° tolerance.
        if (auto refusal = checkBox(texts.standard[i], Field::Standard, i))
            return *refusal;
    }
    for (int i = 0; i < 3; ++i) {
        if (auto refusal = checkBox(texts.tolerance[i], Field::Tolerance, i))
            return *refusal;
    }
    InstrumentConfig config;
    for (int i = 0; i < 3; ++i) {
        const int sign = texts.signIndex[i];
        if (sign < 0 || sign >= SignCount) {
            // The instrument sent a sign we do not know. Where the angle is
            // in use the user must choose one; an angle without a standard
            // value (its sign list disabled) gets the neutral "±".
            if (!isBlank(texts.standard[i]))
                return Refusal{QCoreApplication::translate(
                                   "Tavrin", "Please choose the tolerance sign of %1°!")
                                   .arg(Degrees[i]),
                               Field::Sign, i};
            // This is safe to send because the angle carries no standard value.
            config.toleranceSign[i] = InstrumentConfig::SignPlusMinus;
        } else {
            config.toleranceSign[i] = static_cast<quint8>(InstrumentConfig::SignPlus + sign);
        }
        config.standardValue[i] = wireValue(texts.standard[i]);
        config.tolerance[i] = wireValue(texts.tolerance[i]);
    }
    // The switch is stored in the config and also passed as the frame's switch code.
    config.standardSampleOn = texts.standardSampleOpen;
    return UartFrame::CmdWriteConfig(config, texts.standardSampleOpen
                                                 ? InstrumentConfig::SwitchOn
                                                 : InstrumentConfig::SwitchOff);
}

} // namespace ConfigEntries

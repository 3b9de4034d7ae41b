/*
 * Turns the dialog's choices into the bytes of the write-factor frame. `angleCode` maps a list
 * position to the angle byte, `commandCode` offsets the factor from UartFrame's first factor code,
 * and `coefficientByte` converts the text to tenths. `writeFrame` passes these three to
 * `UartFrame::CmdWriteFactor`. `angleNames` and `caption` hold untranslated texts built once on
 * first call; the dialog translates them when showing them.
 */
#include "operations/AdjustmentFactors.h"

#include "link/GlossValue.h"
#include "link/UartFrame.h"
#include "table/CellNumbers.h"

namespace AdjustmentFactors {

const std::array<QString, AngleCount>& angleNames() {
    static const std::array<QString, AngleCount> names = {
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "20度角")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "60度角")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "85度角"))};
    return names;
}

// Only `Angle20` and `Angle85` have their own codes; `Angle60`, `NoAngle` and any other value, for
// example a stored position of 7, all send the 60° code.
quint8 angleCode(int listPosition) {
    switch (listPosition) {
    case Angle20:
        return 0xA1;
    case Angle85:
        return 0xA3;
    default:
        return 0xA2;
    }
}

// There is no range check here; callers keep `factor` within 0 to `Count` - 1.
quint8 commandCode(int factor) {
    return static_cast<quint8>(UartFrame::Code::FirstFactor + factor);
}

const QString& caption(int factor) {
    static const std::array<QString, Count> captions = {
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子0 （参考值：18--21）")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子1 （参考值：21--77）")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子2 （参考值：77--81）")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子3 （参考值：81--84）")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子4 （参考值：85--95）")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子5 （参考值：95--103）")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子6 （参考值：103--142）")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子07（参考值：142--146）")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子8 （参考值：146--147）")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子9 （参考值：147--149）")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子10 （参考值：>149）")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子11 （参考值：>149）")),
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "因子12 （参考值：>149）"))};
    // `at` throws `std::out_of_range` for a factor outside 0 to 12, rather than reading past the
    // array.
    return captions.at(factor);
}

bool isValidCoefficient(const QString& text) {
    // A text that is no number (pasted, or from an edited file) is refused
    // rather than read as 0.
    if (text.isEmpty() || !CellNumbers::isEntryNumber(text))
        return false;
    // The bounds are inclusive: "0" and "20" pass, "20.1" fails.
    const double value = CellNumbers::entryNumber(text).value_or(0.0);
    return value >= LowestCoefficient && value <= HighestCoefficient;
}

quint8 coefficientByte(const QString& text) {
    // Meant to be called only after `isValidCoefficient`, so the tenths stay within 0 to 200 and
    // fit the byte; for example, "12.5" gives 125.
    return static_cast<quint8>(GlossValue::toTenths(CellNumbers::entryNumber(text).value_or(0.0)));
}

QByteArray writeFrame(int factor, int anglePosition, const QString& coefficient) {
    return UartFrame::CmdWriteFactor(commandCode(factor), angleCode(anglePosition),
                                     coefficientByte(coefficient));
}

} // namespace AdjustmentFactors

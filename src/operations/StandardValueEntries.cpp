/*
 * Checks the three standard-value texts against the rules of the chosen instrument model and
 * builds the write frame. The model's angle set selects the test. The first failing box yields a
 * Refusal naming the box to focus, or -1 when no box can take the focus.
 */
#include "operations/StandardValueEntries.h"

#include "link/GlossValue.h"
#include "link/UartFrame.h"
#include "operations/InstrumentModels.h"
#include "table/CellNumbers.h"

#include <QCoreApplication>

namespace StandardValueEntries {

namespace {

constexpr std::array<int, 3> Degrees = {20, 60, 85};
// The largest value of an unsigned 16-bit field, the limit for a value counted in tenths.
constexpr double MaxTenths = 0xFFFF;

bool inRange(const QString& text) {
    const double value = CellNumbers::entryNumber(text).value_or(0.0);
    // Non-numeric text reads as 0 through value_or but is still refused by isEntryNumber.
    return CellNumbers::isEntryNumber(text) && value >= Lowest && value <= Highest;
}

// An empty box reads as 0, which fits.
bool fitsFrame(const QString& text) {
    return (text.isEmpty() || CellNumbers::isEntryNumber(text)) &&
           GlossValue::fitsTenths(CellNumbers::entryNumber(text).value_or(0.0), MaxTenths);
}

} // namespace

Values valuesOf(const Texts& texts) {
    Values values{};
    for (int i = 0; i < 3; ++i)
        values[i] = CellNumbers::entryNumber(texts[i]).value_or(0.0);
    return values;
}

std::optional<Refusal> check(const QString& model, const Texts& texts) {
    switch (InstrumentModels::anglesOf(model)) {
    case InstrumentModels::Angles::All:
        // Boxes are tested in the order 20°, 60°, 85°; for example, 94 in the 20° box is refused
        // with focus index 0 before the others are looked at.
        for (int i = 0; i < 3; ++i) {
            if (!inRange(texts[i]))
                return Refusal{QCoreApplication::translate("Tavrin", "  Invalid %1 Angle values!  ")
                                   .arg(Degrees[i]),
                               i};
        }
        return std::nullopt;
    case InstrumentModels::Angles::SixtyOnly:
        if (!inRange(texts[1]))
            return Refusal{QCoreApplication::translate("Tavrin", "  Invalid standard values.  "),
                           1};
        // The 20° and 85° boxes are disabled for these models: a stored value
        // that would wrap in its field is refused rather than sent wrong.
        for (int i : {0, 2}) {
            if (!fitsFrame(texts[i]))
                return Refusal{
                    QCoreApplication::translate("Tavrin", "  Invalid stored %1 Angle value!  ")
                        .arg(Degrees[i]),
                    -1};
        }
        return std::nullopt;
    case InstrumentModels::Angles::None:
        break;
    }
    return Refusal{QCoreApplication::translate("Tavrin", "  Invalid instrument model!  "), -1};
}

QByteArray frame(const Values& values) {
    return UartFrame::CmdWriteStandard(values[0], values[1], values[2]);
}

} // namespace StandardValueEntries

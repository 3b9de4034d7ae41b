// The settings cells the program reads text from: the stored port name
// (ComSet row 1) and the tolerance (Tolerance row 1).
#include "FuzzTargets.h"
#include "TableChecks.h"

#include "platform/SerialPortNames.h"
#include "shell/StartUp.h"
#include "table/CellNumbers.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"
#include "table/ToleranceEvaluation.h"
#include "table/ToleranceText.h"

#include <cmath>

using namespace MeasureColumns;

namespace {

QString checkPortName(const QString& name) {
    const QString location = SerialPortNames::systemLocation(name);
    const StoredPortKind kind = classifyStoredPort(name);
    if (SerialPortNames::isNoPort(name) && (!location.isEmpty() || kind != StoredPortKind::NoPort))
        return QStringLiteral("\"%1\" is no port, yet it names one").arg(name);
    // Start-up probes exactly the names that stand for a device.
    if ((kind == StoredPortKind::Probe) != !location.isEmpty())
        return QStringLiteral("\"%1\" is probed, but stands for the device \"%2\"")
            .arg(name, location);
    if (!location.isEmpty() && !location.startsWith(QLatin1Char('/')))
        return QStringLiteral("\"%1\" stands for \"%2\", which is no path").arg(name, location);
    return {};
}

QString checkDifferenceText(double difference) {
    const QString text = DifferenceText(difference);
    if (text.contains(QLatin1Char('e')) || text.contains(QLatin1Char('E')) ||
        text.contains(QLatin1String("inf")) || text.contains(QLatin1String("nan")))
        return QStringLiteral("the difference %1 is written \"%2\"").arg(difference).arg(text);
    const double back = std::isfinite(difference) ? difference : 0.0;
    if (!TableChecks::nearlyEqual(CellNumbers::signedLeadingNumber(text).value_or(0.0), back))
        return QStringLiteral("the difference %1 is written \"%2\", which reads back as %3")
            .arg(difference, 0, 'g', 17)
            .arg(text)
            .arg(CellNumbers::signedLeadingNumber(text).value_or(0.0), 0, 'g', 17);
    return {};
}

// A small table with a standard sample, evaluated against the tolerance.
QString checkEvaluationAgainst(const QString& tolerance) {
    MeasureTable table;
    InitTable(table);
    const MeasureRowTexts standard = {"1", "", "S001", "50.5", "-", "99.9", "TYPE", "", "", "", ""};
    const MeasureRowTexts near = {"2", "", "S002", "50.6", "3", "99.8", "Sample", "", "", "", ""};
    const MeasureRowTexts far = {"3", "", "S003", "0", "100", "-", "Sample", "", "", "", ""};
    table.replaceBody({standard, near, far});
    EvaluateTolerance(table, tolerance);
    return TableChecks::checkEvaluation(table, tolerance);
}

QString checkTolerance(const QString& text) {
    const double value = CellNumbers::leadingNumber(text).value_or(0.0);
    if (std::isnan(value) || value < 0)
        return QStringLiteral("\"%1\" reads as %2").arg(text).arg(value);
    // A minus sign right after the blanks makes the number negative; the
    // digits must follow it at once ("- 4" reads as 0). Nothing else does.
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    const bool minus = start < text.size() && text[start] == QLatin1Char('-');
    const QStringView afterSign = QStringView(text).sliced(std::min(start + 1, text.size()));
    const double expected = !minus ? value
                            : afterSign.isEmpty() || isBlank(afterSign[0])
                                ? 0.0
                                : -CellNumbers::leadingNumber(afterSign).value_or(0.0);
    if (CellNumbers::signedLeadingNumber(text).value_or(0.0) != expected)
        return QStringLiteral("\"%1\" reads as %2 with its sign")
            .arg(text)
            .arg(CellNumbers::signedLeadingNumber(text).value_or(0.0));
    for (double difference : {value, -value, expected, value / 3, value * 1e-20})
        if (QString why = checkDifferenceText(difference); !why.isEmpty())
            return why;
    return checkEvaluationAgainst(text);
}

} // namespace

namespace FuzzTargets {

QString settingsCells(QByteArrayView input) {
    if (input.isEmpty())
        return {};
    const quint8 selector = quint8(input[0]);
    const QByteArrayView rest = input.sliced(1);
    // The store hands texts over as UTF-16; besides UTF-8 the raw code
    // units are taken as they come, lone surrogates and all.
    QString text;
    if (selector & 2) {
        for (qsizetype i = 0; i + 1 < rest.size(); i += 2)
            text.append(QChar(char16_t(quint8(rest[i]) | quint8(rest[i + 1]) << 8)));
    } else {
        text = QString::fromUtf8(rest);
    }
    return (selector & 1) ? checkTolerance(text) : checkPortName(text);
}

} // namespace FuzzTargets

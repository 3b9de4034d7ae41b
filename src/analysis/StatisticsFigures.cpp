/*
 * Turns table statistics into the texts the figures windows show. StatisticsFigures::of builds, in
 * a fixed order, the per-angle lines, the summary lines as caption and text, and an advice
 * sentence from the 60° mean. That advice uses three-angle wording when otherAngles is set.
 * FigureText formats each optional number. toTabSeparated writes a header, then the angle lines,
 * summary lines and advice, one per line. Cells 0 to 2 always stand for 20°, 60° and 85°.
 */
#include "analysis/StatisticsFigures.h"

#include "analysis/AngleAdvice.h"
#include "analysis/TableStatistics.h"

#include <QCoreApplication>

namespace {
// The text of every figure that cannot be computed.
const QString NoFigure = QStringLiteral("-");
const std::array<QString, 3> AngleHeaders = {QStringLiteral("20°"), QStringLiteral("60°"),
                                             QStringLiteral("85°")};

// get(k) gives the optional figure for angle index k, and each one is written with the same number
// of decimals.
template <typename Get>
StatisticsFigures::AngleLine line(const QString& caption, int decimals, Get get) {
    StatisticsFigures::AngleLine l{caption, {}};
    for (size_t k = 0; k < 3; ++k)
        l.cells[k] = FigureText(get(k), decimals);
    return l;
}

QString rowsText(const TableStatistics& s) {
    // The count in brackets follows the scope's name, such as "Ticked rows (12)".
    const QString which = s.scope == RowScope::TickedRows
                              ? QCoreApplication::translate("Tavrin", "Ticked rows")
                              : QCoreApplication::translate("Tavrin", "All data rows");
    return QStringLiteral("%1 (%2)").arg(which).arg(s.rowCount);
}

QString standardText(const TableStatistics& s) {
    // Without a standard sample, the text names the figures that need one.
    if (!s.hasStandard)
        return QCoreApplication::translate("Tavrin",
                                           "none (Pp, Ppk, Cp, Cpk and NG rows need one)");
    QStringList values;
    for (const auto& v : s.standardValues)
        values << FigureText(v, 1);
    const QString standard =
        QStringLiteral("%1 (%2)").arg(s.standardName, values.join(QStringLiteral(" / ")));
    // A standard left out of the figures keeps its values but gets a note added.
    if (!s.standardLeftOut)
        return standard;
    return QCoreApplication::translate("Tavrin", "%1, not counted in the figures").arg(standard);
}
} // namespace

QString FigureText(std::optional<double> value, int decimals) {
    if (!value)
        return NoFigure;
    // Fixed notation always has the given number of decimals. For example, -0.004 with 2 decimals
    // gives "-0.00", which reads back as 0 and so loses its sign.
    QString text = QString::number(*value, 'f', decimals);
    // A tiny negative figure rounds to zero and must not keep its sign.
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).toDouble() == 0)
        text.remove(0, 1);
    return text;
}

StatisticsFigures StatisticsFigures::of(const TableStatistics& s) {
    StatisticsFigures f;
    const auto& a = s.angles;
    const auto& c = s.capability;
    // The counts are plain integers: an angle with no readings shows 0, not "-".
    f.angleLines.push_back(
        {QStringLiteral("n"),
         {QString::number(a[0].n), QString::number(a[1].n), QString::number(a[2].n)}});
    // The mean, minimum, maximum and range show one decimal; the SD and the capability figures
    // show two.
    f.angleLines.push_back(line(QCoreApplication::translate("Tavrin", "Mean"), 1,
                                [&](size_t k) { return a[k].mean; }));
    f.angleLines.push_back(
        line(QCoreApplication::translate("Tavrin", "SD"), 2, [&](size_t k) { return a[k].sd; }));
    f.angleLines.push_back(
        line(QCoreApplication::translate("Tavrin", "Min"), 1, [&](size_t k) { return a[k].min; }));
    f.angleLines.push_back(
        line(QCoreApplication::translate("Tavrin", "Max"), 1, [&](size_t k) { return a[k].max; }));
    f.angleLines.push_back(line(QCoreApplication::translate("Tavrin", "Range"), 1,
                                [&](size_t k) { return a[k].range; }));
    f.angleLines.push_back(
        line(QCoreApplication::translate("Tavrin", "Pp"), 2, [&](size_t k) { return c[k].pp; }));
    f.angleLines.push_back(
        line(QCoreApplication::translate("Tavrin", "Ppk"), 2, [&](size_t k) { return c[k].ppk; }));
    f.angleLines.push_back(line(QCoreApplication::translate("Tavrin", "σ within (MR̄/1.128)"), 2,
                                [&](size_t k) { return c[k].sigmaWithin; }));
    f.angleLines.push_back(
        line(QCoreApplication::translate("Tavrin", "Cp"), 2, [&](size_t k) { return c[k].cp; }));
    f.angleLines.push_back(
        line(QCoreApplication::translate("Tavrin", "Cpk"), 2, [&](size_t k) { return c[k].cpk; }));

    f.summaryLines.push_back({QCoreApplication::translate("Tavrin", "Rows"), rowsText(s)});
    f.summaryLines.push_back(
        {QCoreApplication::translate("Tavrin", "Standard sample"), standardText(s)});
    f.summaryLines.push_back(
        {QCoreApplication::translate("Tavrin", "Tolerance"), FigureText(s.tolerance, 1)});
    // An empty NG count shows "-" rather than 0.
    f.summaryLines.push_back({QCoreApplication::translate("Tavrin", "NG rows"),
                              s.ngRows ? QString::number(*s.ngRows) : NoFigure});
    // The share is stored as a fraction, so 0.125 shows as "12.5 %".
    f.summaryLines.push_back(
        {QCoreApplication::translate("Tavrin", "NG share"),
         s.ngShare ? FigureText(*s.ngShare * 100.0, 1) + QStringLiteral(" %") : NoFigure});

    // The 60° mean shown above, of every counted row with a 60° reading.
    if (const auto mean60 = a[1].mean)
        f.advice << QCoreApplication::translate("Tavrin", "60° mean of %1 rows: %2")
                        .arg(a[1].n)
                        .arg(s.otherAngles ? ThreeAngleAdvice(*mean60).reason
                                           : SixtyOnlyAdvice(*mean60).reason);
    return f;
}

QString StatisticsFigures::toTabSeparated() const {
    const QChar tab = QLatin1Char('\t');
    QStringList lines;
    // A leading tab leaves the caption column empty, so the angle headers sit above their cells.
    lines << QString(tab) + AngleHeaders[0] + tab + AngleHeaders[1] + tab + AngleHeaders[2];
    for (const AngleLine& l : angleLines)
        lines << l.caption + tab + l.cells[0] + tab + l.cells[1] + tab + l.cells[2];
    for (const SummaryLine& l : summaryLines)
        lines << l.caption + tab + l.text;
    // Each advice sentence gets its own line under the same caption.
    for (const QString& a : advice)
        lines << QCoreApplication::translate("Tavrin", "Angle advice") + tab + a;
    // The last line also ends with a newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

/*
 * Turns a chart's result into exports. ChartFigureLines lists the captioned figures (chart kind,
 * limits, sigmas, capability, flagged count). ChartFiguresText writes those figures and then the
 * flagged points as lines of separated fields. SaveChartPng and SaveChartPdf paint the chart view
 * and the histogram side by side through their paintChart and paintHistogram methods. The PDF also
 * carries the title, the figures and the flagged points. Figures that are missing show as "-".
 */
#include "controlchart/ControlChartExport.h"

#include "controlchart/CapabilityHistogram.h"
#include "controlchart/ControlChartResult.h"
#include "controlchart/ControlChartView.h"

#include <QCoreApplication>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {
// An empty figure shows as "-"; otherwise it is written with fixed decimals, so 1.3333 with 2
// decimals becomes "1.33".
QString figure(std::optional<double> v, int decimals = 2) {
    return v ? QString::number(*v, 'f', decimals) : QStringLiteral("-");
}

// MeanDeviation, and any value outside the listed cases, falls through to the X̄–S name.
QString kindName(ChartKind kind) {
    switch (kind) {
    case ChartKind::IndividualsMovingRange:
        return QCoreApplication::translate("ControlChartExport", "Individuals + Moving Range");
    case ChartKind::MeanRange:
        return QCoreApplication::translate("ControlChartExport", "X̄–R");
    case ChartKind::MeanDeviation:
        break;
    }
    return QCoreApplication::translate("ControlChartExport", "X̄–S");
}

// Quotes a field only when it holds a comma, a quote or a newline, doubling any quotes inside:
// a"b,c becomes "a""b,c".
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString joined(const QStringList& fields, QChar separator) {
    // Only a comma separator needs quoting; with a tab or any other separator the fields are
    // joined as they are.
    if (separator != QLatin1Char(','))
        return fields.join(separator);
    QStringList quoted;
    for (const QString& f : fields)
        quoted << csvField(f);
    return quoted.join(separator);
}

// The chart takes 72% of this width, and the histogram takes the rest at half the height.
constexpr QSize PictureSize(1400, 640);
} // namespace

std::vector<std::pair<QString, QString>> ChartFigureLines(const ControlChartResult& r) {
    std::vector<std::pair<QString, QString>> lines;
    const ProcessCapability& c = r.capability;
    lines.push_back(
        {QCoreApplication::translate("ControlChartExport", "Chart"), kindName(r.points.kind)});
    // Individuals have no subgroup size, so that line is left out for them.
    if (r.points.kind != ChartKind::IndividualsMovingRange)
        lines.push_back({QCoreApplication::translate("ControlChartExport", "Subgroup size"),
                         QString::number(r.points.subgroupSize)});
    // A saved baseline is named; otherwise the baseline points are shown counted from 1, so
    // baselineFrom 0 and baselineTo 20 give "points 1 to 20".
    lines.push_back(
        {QCoreApplication::translate("ControlChartExport", "Limits"),
         !r.limitsName.isEmpty()
             ? QCoreApplication::translate("ControlChartExport", "saved baseline \u201c%1\u201d")
                   .arg(r.limitsName)
             : QCoreApplication::translate("ControlChartExport", "points %1 to %2")
                   .arg(r.baselineFrom + 1)
                   .arg(r.baselineTo)});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "n"), QString::number(c.n)});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "Points"),
                     QString::number(r.points.x.size())});
    // CL, UCL and LCL are the upper chart's lines; without limits all three show "-".
    const auto limits = r.limits;
    lines.push_back({QCoreApplication::translate("ControlChartExport", "CL"),
                     limits ? figure(limits->x().centre) : QStringLiteral("-")});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "UCL"),
                     limits ? figure(limits->x().upper) : QStringLiteral("-")});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "LCL"),
                     limits ? figure(limits->x().lower) : QStringLiteral("-")});
    // Without limits, the estimator and the within sigma are left out together.
    lines.push_back({QCoreApplication::translate("ControlChartExport", "σ within"),
                     limits ? QStringLiteral("%1 = %2").arg(c.estimator, figure(c.sigmaWithin, 3))
                            : QStringLiteral("-")});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "σ overall"),
                     figure(c.sigmaOverall, 3)});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "Mean"), figure(c.mean)});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "LSL"),
                     r.toleranceLimits ? figure(r.toleranceLimits->lower) : QStringLiteral("-")});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "USL"),
                     r.toleranceLimits ? figure(r.toleranceLimits->upper) : QStringLiteral("-")});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "Cp"), figure(c.cp)});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "Cpk"), figure(c.cpk)});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "Pp"), figure(c.pp)});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "Ppk"), figure(c.ppk)});
    lines.push_back({QCoreApplication::translate("ControlChartExport", "Flagged points"),
                     QString::number(r.flagged.size())});
    return lines;
}

QString ChartFiguresText(const ControlChartResult& r, QChar separator) {
    QStringList lines;
    for (const auto& [caption, text] : ChartFigureLines(r))
        lines << joined({caption, text}, separator);
    // A blank line separates the figures from the table of flagged points.
    lines << QString();
    lines << joined({QCoreApplication::translate("ControlChartExport", "Point"),
                     QCoreApplication::translate("ControlChartExport", "Row"),
                     QCoreApplication::translate("ControlChartExport", "Time"),
                     QCoreApplication::translate("ControlChartExport", "Value"),
                     QCoreApplication::translate("ControlChartExport", "Rules")},
                    separator);
    // Points are numbered from 1, and the time is written in ISO form, left empty when it is not
    // known.
    for (const FlaggedPoint& f : r.flagged)
        lines << joined({QString::number(f.point + 1), f.where,
                         f.when.isValid() ? f.when.toString(Qt::ISODate) : QString(),
                         QString::number(f.value, 'f', 2), f.flags.text()},
                        separator);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool SaveChartPng(const ControlChartView& chart, const CapabilityHistogram& histogram,
                  const QString& path) {
    QImage image(PictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // 0.72 of 1400 gives 1008 pixels for the chart, leaving the histogram 392 by 320 pixels in the
    // top right corner.
    const double chartWidth = PictureSize.width() * 0.72;
    chart.paintChart(p, QRectF(0, 0, chartWidth, PictureSize.height()));
    histogram.paintHistogram(
        p, QRectF(chartWidth, 0, PictureSize.width() - chartWidth, PictureSize.height() * 0.5));
    // The painter is ended before saving, so all the painting is on the image when it is written.
    p.end();
    return image.save(path, "PNG");
}

bool SaveChartPdf(const ControlChartView& chart, const CapabilityHistogram& histogram,
                  const ControlChartResult& result, const QString& title, const QString& path) {
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    // At 96 dots per inch, the fixed offsets below (24, 28, 8) are in units of 1/96 inch on the
    // page.
    pdf.setResolution(96);
    pdf.setTitle(title);
    pdf.setCreator(QCoreApplication::applicationName());
    QPainter p;
    // When painting on the writer cannot begin, nothing is drawn and false is returned.
    if (!p.begin(&pdf))
        return false;
    const QRectF page(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
    p.drawText(QRectF(page.left(), page.top(), page.width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
               title);
    // A title band 24 high plus a 4-unit gap sits above the chart, which takes 72% of the page
    // width and 70% of its height.
    const QRectF chartArea(page.left(), page.top() + 28, page.width() * 0.72, page.height() * 0.7);
    chart.paintChart(p, chartArea);
    histogram.paintHistogram(p,
                             QRectF(chartArea.right() + 8, chartArea.top(),
                                    page.width() - chartArea.width() - 8, chartArea.height() / 2));
    // The figures in two columns beside and below the histogram.
    QStringList figures;
    for (const auto& [caption, text] : ChartFigureLines(result))
        figures << caption + QStringLiteral(": ") + text;
    p.setPen(Qt::black);
    // The figures fill the lower half of the column beside the chart, wrapped to its width.
    p.drawText(QRectF(chartArea.right() + 8, chartArea.top() + chartArea.height() / 2 + 8,
                      page.width() - chartArea.width() - 8, chartArea.height() / 2),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, figures.join(QLatin1Char('\n')));
    // Each flagged point is listed as its number, row, value and rules; unlike in the text export,
    // no time is written.
    QStringList flagged;
    for (const FlaggedPoint& f : result.flagged)
        flagged << QStringLiteral("%1  %2  %3  %4")
                       .arg(f.point + 1)
                       .arg(f.where, QString::number(f.value, 'f', 2), f.flags.text());
    // This part is drawn only when some point is flagged: under the chart, with the points
    // separated by semicolons.
    if (!flagged.isEmpty())
        p.drawText(QRectF(page.left(), chartArea.bottom() + 8, page.width(),
                          page.bottom() - chartArea.bottom() - 8),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QCoreApplication::translate("ControlChartExport", "Flagged points") +
                       QStringLiteral(": ") + flagged.join(QStringLiteral(";  ")));
    // Returns whether the painter finished the PDF.
    return p.end();
}

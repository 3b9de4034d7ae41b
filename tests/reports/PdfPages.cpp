/*
 * Runs poppler's pdfinfo and pdftotext as child processes and parses their standard output into a
 * page count, per-page texts and word boxes. Every query starts a fresh process. A failed run
 * yields empty bytes, which pageCount turns into -1 and pageTexts and words turn into empty lists.
 */
#include "PdfPages.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// Output of a poppler tool; empty when it fails.
QByteArray run(const QString& tool, const QStringList& arguments) {
    QProcess p;
    p.start(tool, arguments);
    // A run that exceeds 60 s, crashes or exits non-zero gives empty bytes, so callers need not
    // tell these cases apart.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// "&amp;" is replaced last, so an escaped "&amp;lt;" ends as the literal "&lt;" rather than "<".
QString unescaped(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
}
} // namespace

namespace PdfPages {

QString toolsMissing() {
    for (const char* tool : {"pdfinfo", "pdftotext"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("%1 is not installed (poppler-utils)").arg(QLatin1String(tool));
    }
    return QString();
}

int pageCount(const QString& path) {
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}));
    // MultilineOption lets ^ and $ match at each line of pdfinfo's output; the line "Pages:
    // 3" gives 3.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                         QRegularExpression::MultilineOption)
                                          .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList pageTexts(const QString& path) {
    const QString text = QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
    // pdftotext ends every page with a form feed, so "a\fb\f" splits into "a", "b" and a blank
    // tail that is dropped; empty output also ends as an empty list.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // after the last page's form feed
    return pages;
}

QList<Word> words(const QString& path, int page) {
    const QString html = QString::fromUtf8(
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")}));
    // Compiled once; it only matches when the attributes appear in the order xMin, yMin, xMax,
    // yMax.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> found;
    for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
        // The box runs from (xMin, yMin) to (xMax, yMax), and the text is unescaped because the
        // -bbox output is HTML.
        found.append({unescaped(m.captured(5)), QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
    return found;
}

} // namespace PdfPages

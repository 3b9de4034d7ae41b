#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// A PDF file as the poppler tools read it, for tests of printed pages.
namespace PdfPages {
// Why the tools are missing here; empty when pdfinfo and pdftotext run.
QString toolsMissing();
// The number of pages (pdfinfo); -1 when the file cannot be read.
int pageCount(const QString& path);
// The text of every page in its layout (pdftotext -layout), one entry a page.
QStringList pageTexts(const QString& path);

struct Word {
    QString text;
    QRectF box; // points, from the page's top left corner
};
// The words of page `page` (from 1) with their boxes (pdftotext -bbox).
QList<Word> words(const QString& path, int page);
} // namespace PdfPages

/*
 * Reads and writes the coefficient file as lines of text in a given code page. `read` decodes at
 * most `MaxFileSize` bytes and splits them on LF, dropping a trailing CR. It needs `LineCount`
 * lines free of control characters, keeps the first `Count` lines as coefficient texts as they
 * are, and parses the next line as a whole number. `encode` ends every text with CR LF and refuses
 * any text holding a control character, because a CR or LF inside a text would shift every later
 * line on reading. `write` goes through `encode` and a `QSaveFile`, so the old file stays until
 * commit.
 */
#include "operations/AdjDataFile.h"

#include "platform/TextCodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace AdjDataFile {

namespace {

// One line per coefficient plus the angle position line; `read` ignores any lines after these.
constexpr int LineCount = AdjustmentFactors::Count + 1;

// Covers the C0 range and DEL, so a tab inside a coefficient also makes the file unreadable and
// the data unwritable.
bool isControlCharacter(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

bool holdsControlCharacters(const QString& text) {
    for (QChar c : text) {
        if (isControlCharacter(c))
            return true;
    }
    return false;
}

// A whole number, blanks around it allowed ("2", "-1", " 3 ").
std::optional<int> wholeNumber(const QString& text) {
    // A lone "+" or "-" passes the character scan but fails `toInt`, giving empty, as does a
    // number beyond int's range such as "99999999999".
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool sign = i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'));
        if (!sign && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return std::nullopt;
    }
    bool ok = false;
    const int value = t.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<AdjData> read(const QString& path, const TextCodePage& codePage) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asking for one byte more than the limit separates a file of exactly `MaxFileSize` bytes,
    // which is accepted, from a larger one, without reading all of it.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize || file.error() != QFileDevice::NoError)
        return std::nullopt;
    const std::optional<QString> text = codePage.decode(bytes);
    if (!text)
        return std::nullopt;

    // Lines end in CR LF; a bare LF is taken as well.
    QStringList lines = text->split(QLatin1Char('\n'));
    // For example, "a\r\nb\r\n" splits into "a\r", "b\r" and "", and chopping leaves "a", "b" and
    // "".
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Only the single empty item after the final line end is dropped, so the file's last line
    // needs no terminator.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the last line's end
    if (lines.size() < LineCount)
        return std::nullopt;

    AdjData data;
    // Only the lines that are used are checked; anything after them may hold any characters.
    for (int i = 0; i < LineCount; ++i) {
        // A control character means a binary file, not one we wrote.
        if (holdsControlCharacters(lines[i]))
            return std::nullopt;
    }
    // The texts are kept unchecked as numbers; they are validated only when a factor is sent.
    for (int i = 0; i < AdjustmentFactors::Count; ++i)
        data.coefficients[i] = lines[i];
    const std::optional<int> position = wholeNumber(lines[AdjustmentFactors::Count]);
    if (!position)
        return std::nullopt;
    data.anglePosition = *position;
    return data;
}

// The angle position goes out as stored, so -1 is written as "-1" and `read` accepts it back.
std::optional<QByteArray> encode(const AdjData& data, const TextCodePage& codePage) {
    QString text;
    for (const QString& coefficient : data.coefficients) {
        if (holdsControlCharacters(coefficient))
            return std::nullopt;
        text += coefficient + QStringLiteral("\r\n");
    }
    text += QString::number(data.anglePosition) + QStringLiteral("\r\n");
    return codePage.encode(text);
}

bool write(const QString& path, const AdjData& data, const TextCodePage& codePage, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const std::optional<QByteArray> bytes = encode(data, codePage);
    if (!bytes)
        return fail(QCoreApplication::translate(
                        "Tavrin", "a coefficient text cannot be written in the code page %1")
                        .arg(codePage.name()));
    // If the folder cannot be made, the open below fails and its error string is returned.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // The error text is read before `cancelWriting`, which discards the unfinished copy and leaves
    // the existing file untouched.
    if (file.write(*bytes) != bytes->size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    // Commit is the step that replaces the old file; if it fails, the old file is left as it was.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace AdjDataFile

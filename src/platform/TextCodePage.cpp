/*
 * Converts between text and a named 8-bit code page through Qt's converters: strictly in both
 * directions, plus a lenient decode. The constructor checks once whether the code page writes
 * ASCII as its own bytes. When it does, encode and decode skip the converter for pure ASCII.
 * encode verifies its output by passing it back through decode.
 */
#include "platform/TextCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
bool isAscii(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

bool isAscii(const QByteArray& bytes) {
    for (const char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80)
            return false;
    return true;
}

std::optional<QString> decodeWith(const QString& name, const QByteArray& bytes) {
    // Stateless conversion treats each call's bytes on their own, so no partial sequence carries
    // over between calls.
    QStringDecoder decoder(name.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
} // namespace

TextCodePage::TextCodePage(QString name) : name_(std::move(name)) {
    // All 128 bytes from 0x00 to 0x7F are tried, and the shortcut is allowed only when both
    // decoding and encoding give them back unchanged.
    QByteArray ascii(0x80, Qt::Uninitialized);
    for (int b = 0; b < 0x80; ++b)
        ascii[b] = char(b);
    asciiAsItself_ =
        decodeWith(name_, ascii) == QString::fromLatin1(ascii) &&
        QStringEncoder(name_.toLatin1().constData()).encode(QLatin1String(ascii)) == ascii;
}

bool TextCodePage::isValid() const {
    return QStringEncoder(name_.toLatin1().constData()).isValid();
}

std::optional<QByteArray> TextCodePage::encode(const QString& text) const {
    // For pure ASCII, toLatin1 yields the same bytes the code page would, as the constructor
    // checked.
    if (asciiAsItself_ && isAscii(text))
        return text.toLatin1();
    QStringEncoder encoder(name_.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    // ICU substitutes unmappable characters instead of flagging them; a round
    // trip tells us whether every character survived.
    if (decode(bytes) != text)
        return std::nullopt;
    return bytes;
}

std::optional<QString> TextCodePage::decode(const QByteArray& bytes) const {
    if (asciiAsItself_ && isAscii(bytes))
        return QString::fromLatin1(bytes);
    return decodeWith(name_, bytes);
}

QString TextCodePage::decodeLenient(const QByteArray& bytes) const {
    QStringDecoder decoder(name_.toLatin1().constData(), QStringConverter::Flag::Stateless);
    // An unknown code-page name falls back to Latin-1, which maps every byte to some character, so
    // this never fails.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    // No error is checked here, so undecodable bytes come back as the converter's replacement
    // characters.
    return decoder.decode(bytes);
}

#include "platform/TextCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

TextCodePage::TextCodePage(QString name) : name_(std::move(name)) {}

bool TextCodePage::isValid() const {
    return QStringEncoder(name_.toLatin1().constData()).isValid();
}

std::optional<QByteArray> TextCodePage::encode(const QString& text) const {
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
    QStringDecoder decoder(name_.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString TextCodePage::decodeLenient(const QByteArray& bytes) const {
    QStringDecoder decoder(name_.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

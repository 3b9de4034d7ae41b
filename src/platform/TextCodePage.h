#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The 8-bit code page of data files, names and the instrument's model text
// (an installation setting, "GBK" unless configured otherwise).
class TextCodePage {
public:
    explicit TextCodePage(QString name = QStringLiteral("GBK"));

    const QString& name() const { return name_; }
    bool isValid() const;

    // Empty when the text holds a character the code page cannot represent.
    std::optional<QByteArray> encode(const QString& text) const;
    // Empty when the bytes are not valid in the code page.
    std::optional<QString> decode(const QByteArray& bytes) const;
    // Decodes as far as possible, replacing what cannot be decoded.
    QString decodeLenient(const QByteArray& bytes) const;

private:
    QString name_;
    // Whether the code page writes the 128 ASCII characters as their own
    // bytes (GBK and windows-1252 do). Then pure ASCII, the usual content
    // of a data file, needs no converter at all.
    bool asciiAsItself_ = false;
};

#pragma once

#include <QObject>
#include <QString>

// The current tolerance, held as text exactly as entered (ToleranceText),
// and what the main window's tolerance label shows for it.
class Tolerance : public QObject {
    Q_OBJECT
public:
    // Where the text came from; the label is written a little differently
    // after a data file was opened.
    enum class Source { Settings, Dialog, DataFile };

    explicit Tolerance(QObject* parent = nullptr) : QObject(parent) {}

    const QString& text() const { return text_; }
    Source source() const { return source_; }
    // The leading number of the text; 0 when it has none.
    double value() const { return value_; }
    void setText(const QString& text, Source source);

    // "Tolerance: 1.5" after start-up and after the dialog's Save.
    static QString labelText(const QString& toleranceText);
    // "Tolerance:1.5" after a data file was opened.
    static QString labelTextAfterOpening(const QString& toleranceText);
    // The label for the current text and its source.
    QString labelText() const;

Q_SIGNALS:
    void changed(const QString& text);

private:
    QString text_;
    double value_ = 0; // read once, as the text is set
    Source source_ = Source::Settings;
};

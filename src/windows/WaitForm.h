#pragma once

#include <QWidget>

class QLabel;

// The borderless "please wait" window shown while the instrument works
// (calibration, zero correction, the start of an upload, a printed report).
// It has no controls; the caller sets its text, shows it and closes it.
class WaitForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int WidthTwips = 6240;
    static constexpr int HeightTwips = 1680;
    static constexpr int LabelTopTwips = 600;
    static inline const QString DesignText =
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Correction, please wait..."));

    // `owner` is the main window; the form is centred on it when shown.
    explicit WaitForm(QWidget* owner);

    QLabel* Label1;

    // Sets the label's text; the label fits itself to it and stays centred.
    void setText(const QString& text);
    QString text() const;

    // The left edge that centres a part `innerWidth` wide in `outerWidth`.
    static int centredLeft(int outerWidth, int innerWidth) { return (outerWidth - innerWidth) / 2; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitLabel();
};

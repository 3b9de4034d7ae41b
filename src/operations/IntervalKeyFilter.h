#pragma once

#include <QObject>

class QLineEdit;

// Keeps the automatic-measurement interval box to what AutoMeasureInterval
// accepts: each typed character is let through or refused, and focus
// selects the whole text. Navigation and deletion keys pass; pasting by
// key, by the context menu or by dropping is not offered, since it would
// bypass the character rule.
class IntervalKeyFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on `box` and is owned by it.
    static IntervalKeyFilter* install(QLineEdit& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit IntervalKeyFilter(QLineEdit& box);
    QLineEdit& box_;
};

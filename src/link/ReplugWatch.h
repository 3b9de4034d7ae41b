#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class LinkSupervision;
class ToolsForm;

// Brings the link back after the stored port's device vanished (a USB
// adapter pulled out): while that port is closed, looks every half second
// whether its name is there again and, once it opens, carries on as start-up
// does after opening it. A port the user closed or changed in the port dialog
// is left alone, and so is a numbered pseudo-terminal.
class ReplugWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int LookPeriodMs = 500;

    ReplugWatch(ToolsForm& tools, LinkSupervision& link, QObject* parent = nullptr);

    // Whether a vanished port is being looked for.
    bool isWatching() const { return look_.isActive(); }

Q_SIGNALS:
    // The vanished port has been opened again and the handshake sent.
    void reopened(const QString& portName);

private:
    void OnPortVanished();
    void OnLook();

    ToolsForm& tools_;
    LinkSupervision& link_;
    QTimer look_;
    QString portName_;
};

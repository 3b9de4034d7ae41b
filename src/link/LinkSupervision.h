#pragma once

#include "link/ReplugWatch.h"
#include "platform/TextCodePage.h"

#include <QObject>
#include <QString>

class ToolsForm;

// Keeps asking the instrument who it is (a handshake every 1.8 s), counts
// the ticks without any answer, and keeps the status-bar text and the
// instrument model up to date. Owns the port settings of the running link.
class LinkSupervision : public QObject {
    Q_OBJECT
public:
    static constexpr int HandshakePeriodMs = 1800;
    static constexpr int HandshakeAfterDialogMs = 100;
    static constexpr int MissTickMs = 210;
    static constexpr int MissesBeforeUnknown = 20; // the 21st tick turns the model unknown

    LinkSupervision(ToolsForm& tools, TextCodePage codePage, QObject* parent = nullptr);

    const QString& InstrumentModel() const { return instrumentModel_; }
    void setInstrumentModel(const QString& model);

    QString PortName;
    QString BaudRate = QStringLiteral("19200");
    QString LinkMessage;
    // Whether, and which, port was open when the port dialog was called up.
    bool PortWasOpen = false;
    QString SavedPortName;

    const QString& statusText() const { return statusText_; }
    void showStatus(const QString& text);
    void setLinkControlsEnabled(bool enabled);
    bool linkControlsEnabled() const { return linkControlsEnabled_; }

    // "Communication Port Setting(C)": closes an open port and remembers it,
    // so that closing the dialog can reopen it.
    void rememberAndClosePort();

    void OnHandEachTimer();
    void OnHandOtherOverTimer();
    void OnModelReply(const QByteArray& rawName);

    const ReplugWatch& replugWatch() const { return replugWatch_; }

Q_SIGNALS:
    void statusTextChanged(const QString& text);
    void instrumentModelChanged(const QString& model);
    void linkControlsEnabledChanged(bool enabled);

private:
    ToolsForm& tools_;
    TextCodePage codePage_;
    QString instrumentModel_ = QStringLiteral("Unknown");
    QString statusText_;
    bool linkControlsEnabled_ = false;
    // Reopens the stored port when its vanished device comes back.
    ReplugWatch replugWatch_{tools_, *this};
};

#pragma once

#include "link/LinkStatusLine.h"
#include "link/ReplugWatch.h"
#include "platform/TextCodePage.h"

#include <QObject>
#include <QString>

class ToolsForm;

// Keeps asking the instrument who it is (a handshake every 1.8 s), counts
// the ticks without any answer, and keeps the status-bar text and the
// instrument model up to date. Owns the port settings of the running link:
// whoever opens, loses or changes the port tells it what happened, and it
// alone writes the status text, so the texts cannot drift apart.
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

    // The port of the running link (also while it is closed) and its baud rate.
    const QString& portName() const { return portName_; }
    const QString& baudRate() const { return baudRate_; }
    // Whether a port was open when the port dialog was called up.
    bool portWasOpen() const { return portWasOpen_; }

    const QString& statusText() const { return statusText_; }
    bool linkControlsEnabled() const { return linkControlsEnabled_; }

    // Start-up: the stored port opened, did not open, or could not be read.
    void portOpened(const QString& portName, const QString& baudRate);
    // Starts the handshake every HandshakePeriodMs and the miss count, as
    // start-up does once the port question is settled.
    void startSupervision();
    void portRefused(const QString& portName, const QString& baudRate);
    void portSettingsUnreadable(const QString& portName);
    // The vanished stored port has been opened again.
    void portReplugged();

    // "Communication Port Setting(C)": closes an open port and remembers it,
    // so that closing the dialog can reopen it.
    void rememberAndClosePort();
    // The dialog's Save: the picked port ("NULL" for none) and the baud rate
    // become the link's, then the dialog reports whether the port opened.
    void portPickedInDialog(const QString& portName, const QString& baudRate);
    void pickedPortOpened();
    void pickedPortRefused();
    // The dialog closes: reopens the port it found open, reports the port
    // and resumes the handshake after a short pause.
    void reopenAfterPortDialog();

    void OnHandEachTimer();
    void OnHandOtherOverTimer();
    void OnModelReply(const QByteArray& rawName);

    const ReplugWatch& replugWatch() const { return replugWatch_; }

Q_SIGNALS:
    void statusTextChanged(const QString& text);
    void instrumentModelChanged(const QString& model);
    void linkControlsEnabledChanged(bool enabled);

private:
    void show(LinkStatusLine line);
    void setLinkControlsEnabled(bool enabled);

    ToolsForm& tools_;
    TextCodePage codePage_;
    QString instrumentModel_ = QStringLiteral("Unknown");
    QString portName_;
    QString baudRate_ = QStringLiteral("19200");
    // The phrase after the port name, kept from whoever last changed the
    // port state, because the supervision's own lines repeat it.
    QString linkMessage_;
    bool portWasOpen_ = false;
    QString savedPortName_;
    QString statusText_;
    bool linkControlsEnabled_ = false;
    // Reopens the stored port when its vanished device comes back.
    ReplugWatch replugWatch_{tools_, *this};
};

#include "link/ReplugWatch.h"

#include "link/LinkSupervision.h"
#include "link/ToolsForm.h"
#include "link/UartFrame.h"
#include "platform/SerialPortNames.h"

#include <QFileInfo>

ReplugWatch::ReplugWatch(ToolsForm& tools, LinkSupervision& link, QObject* parent)
    : QObject(parent), tools_(tools), link_(link) {
    setObjectName(QStringLiteral("ReplugWatch"));
    look_.setInterval(LookPeriodMs);
    connect(&look_, &QTimer::timeout, this, &ReplugWatch::OnLook);
    connect(&tools_, &ToolsForm::portClosedUnexpectedly, this, &ReplugWatch::OnPortVanished);
}

void ReplugWatch::OnPortVanished() {
    portName_ = link_.portName();
    // A pseudo-terminal's number goes to whichever program asks for the next
    // one, a terminal window as likely as a simulator: the same name never
    // means the same device again. A stable name pointing at one (a symbolic
    // link) is watched like any other.
    const QString location = SerialPortNames::systemLocation(portName_);
    if (location.isEmpty() || location.startsWith(QLatin1String("/dev/pts/")))
        return;
    look_.start();
}

void ReplugWatch::OnLook() {
    // Someone opened a port meanwhile, or the user picked another one in the
    // port dialog: the vanished port is no longer wanted.
    if (tools_.isPortOpen() || link_.portName() != portName_) {
        look_.stop();
        return;
    }
    // A paused supervision means an operation or the port dialog is running.
    // An operation cut off by the unplug must end as it would without a
    // re-plug, so nothing of it may reach the returned device; the dialog
    // opens ports itself.
    if (!tools_.isSupervising())
        return;
    // Opening only what is there keeps the looks cheap. A device that has
    // just appeared may refuse to open for a moment (udev still setting its
    // group): the next look tries again, and nobody is told.
    if (!QFileInfo::exists(SerialPortNames::systemLocation(portName_)) ||
        !tools_.ReopenPort(portName_, link_.baudRate()))
        return;
    look_.stop();
    tools_.SendFrame(UartFrame::CmdHandshake());
    link_.portReplugged();
    Q_EMIT reopened(portName_);
}

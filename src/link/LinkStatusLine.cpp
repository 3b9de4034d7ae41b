/*
 * Builds each status text by joining a fixed prefix, the port name, the stored phrase and, for
 * most lines, a model label with the model; only DialogPortRefused ignores all three arguments.
 */
#include "link/LinkStatusLine.h"

#include "link/LinkStatusTexts.h"

using namespace LinkStatusTexts;

QString composeLinkStatus(LinkStatusLine line, const QString& portName, const QString& linkMessage,
                          const QString& model) {
    // Each case fixes the prefix and the model label. For example, DialogPortOpen with port "COM3"
    // gives CurrentSetting, then "COM3", then the phrase, with no model.
    switch (line) {
    case LinkStatusLine::StartUpOpened:
        return CurrentPortStartUp + portName + linkMessage;
    case LinkStatusLine::StartUpNotOpened:
        return CurrentPort + portName + linkMessage + ModelLabelStartUp + model;
    case LinkStatusLine::StartUpSettingsUnreadable:
        return CurrentPortStartUp + portName + linkMessage + ModelLabelStartUp + model;
    case LinkStatusLine::TickPortClosed:
    case LinkStatusLine::InstrumentSilent:
        return CurrentPort + portName + linkMessage + ModelLabelSupervision + model;
    case LinkStatusLine::ModelReceived:
        return CurrentPort + portName + linkMessage + ModelLabelReply + model;
    case LinkStatusLine::DialogPortOpen:
        return CurrentSetting + portName + linkMessage;
    case LinkStatusLine::DialogPortClosed:
        return CurrentSetting + portName + linkMessage + ModelLabelReply + model;
    case LinkStatusLine::DialogPortRefused:
        return PortRefused;
    }
    // Reached only for a value outside the enumerators, such as one made by a cast. It yields an
    // empty string.
    return {};
}

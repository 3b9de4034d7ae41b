#pragma once

#include <QString>

// What start-up makes of the stored port name: a port to probe, no port
// (probing fails, the user is offered the dialog), or a name that cannot
// stand for any port number at all.
enum class StoredPortKind { Probe, NoPort, Invalid };
StoredPortKind classifyStoredPort(const QString& portName);

// The question offered 500 ms after start-up when the port did not open.
QString reopenPortQuestion();
inline const QString AlreadyRunningMessage =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Software has been running"));

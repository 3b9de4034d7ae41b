#pragma once

#include <QMetaType>
#include <QString>

// How the forwarding of readings to the plant's server stands, with the
// sentence the status bar shows for it.
struct ArchiveServerState {
    enum class Kind {
        Off,        // no server set up: the PC's archive only
        Connecting, // the first attempt has not ended yet
        Connected,  // the server has every reading, or is receiving them
        Waiting,    // readings are kept on this PC until the server takes them
    };
    Kind kind = Kind::Off;
    // For the status bar, e.g. "History archive: waiting for the server
    // (connection refused); readings are kept on this PC." Empty when Off
    // with nothing to say.
    QString message;

    friend bool operator==(const ArchiveServerState&, const ArchiveServerState&) = default;
};

Q_DECLARE_METATYPE(ArchiveServerState)

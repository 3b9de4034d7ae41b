#pragma once

#include "archive/ArchiveServerSettings.h"
#include "archive/SharedArchive.h"
#include "checks/CheckRegister.h"

#include <QString>

#include <memory>

// Where the register and the checks are kept: on the plant server when
// install.ini names one, so that every station sees one register and every
// check; otherwise in the PC's archive. The server is reached at the moment
// a window needs it (a check is never held back for later: one that cannot
// be recorded is said so and does not count).
//
// Use it on the thread that made it.
class CheckStore {
public:
    CheckStore(QString localFile, ArchiveServerSettings server);
    ~CheckStore();

    // Opens the database when not open; nothing (and error()) when it
    // cannot be reached or used.
    CheckRegister* open();
    // Forgets the connection, so that the next open() tries again.
    void close();
    const QString& error() const { return archive_.error(); }
    bool isShared() const { return archive_.isShared(); }

private:
    SharedArchive archive_;
    std::unique_ptr<CheckRegister> register_;
};

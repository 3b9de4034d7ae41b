/*
 * Opens the plant's shared archive only when asked and keeps whichever connection succeeded. That
 * is the plant server when its settings are configured, otherwise the PC's archive file. Later
 * calls to open() hand back the held database, and close() drops both so that the next open()
 * chooses and connects again. A failure keeps nothing and leaves the reason in error_.
 */
#include "archive/SharedArchive.h"

#include "archive/LocalArchive.h"
#include "archive/ServerArchive.h"

#include <QCoreApplication>

SharedArchive::SharedArchive(QString localFile, ArchiveServerSettings server)
    : localFile_(std::move(localFile)), server_(std::move(server)) {}

SharedArchive::~SharedArchive() = default;

QSqlDatabase* SharedArchive::open() {
    // Whichever archive an earlier open() kept is reused; open() only ever stores one of the two.
    if (serverArchive_)
        return &serverArchive_->database();
    if (local_)
        return &local_->database();
    error_.clear();
    if (server_.isConfigured()) {
        // A server that is configured but unusable is reported, and the local file is not used in
        // its place.
        if (!server_.isUsable()) {
            error_ = server_.problem;
            return nullptr;
        }
        auto server = std::make_unique<ServerArchive>(server_);
        const ServerOutcome outcome = server->open();
        if (!outcome.ok()) {
            error_ = QCoreApplication::translate("Tavrin", "The plant server %1 cannot be used: %2")
                         .arg(server_.identity(), outcome.detail);
            return nullptr;
        }
        serverArchive_ = std::move(server);
        return &serverArchive_->database();
    }
    auto local = std::make_unique<LocalArchive>(localFile_);
    if (!local->isOpen()) {
        error_ = local->error();
        return nullptr;
    }
    local_ = std::move(local);
    return &local_->database();
}

void SharedArchive::close() {
    serverArchive_.reset();
    local_.reset();
}

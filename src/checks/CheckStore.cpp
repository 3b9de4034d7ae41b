#include "checks/CheckStore.h"

#include "archive/LocalArchive.h"
#include "archive/ServerArchive.h"

#include <QCoreApplication>

CheckStore::CheckStore(QString localFile, ArchiveServerSettings server)
    : localFile_(std::move(localFile)), server_(std::move(server)) {}

CheckStore::~CheckStore() = default;

CheckRegister* CheckStore::open() {
    if (register_)
        return register_.get();
    error_.clear();
    if (server_.isConfigured()) {
        if (!server_.isUsable()) {
            error_ = server_.problem;
            return nullptr;
        }
        serverArchive_ = std::make_unique<ServerArchive>(server_);
        const ServerOutcome outcome = serverArchive_->open();
        if (!outcome.ok()) {
            error_ = QCoreApplication::translate("Tavrin", "The plant server %1 cannot be used: %2")
                         .arg(server_.identity(), outcome.detail);
            serverArchive_.reset();
            return nullptr;
        }
        register_ =
            std::make_unique<CheckRegister>(serverArchive_->database(), SqlDialect::Postgres);
        return register_.get();
    }
    local_ = std::make_unique<LocalArchive>(localFile_);
    if (!local_->isOpen()) {
        error_ = local_->error();
        local_.reset();
        return nullptr;
    }
    register_ = std::make_unique<CheckRegister>(local_->database(), SqlDialect::Sqlite);
    return register_.get();
}

void CheckStore::close() {
    register_.reset();
    serverArchive_.reset();
    local_.reset();
}

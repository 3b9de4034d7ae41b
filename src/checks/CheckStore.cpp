/*
 * Builds one CheckRegister on the archive's connection at the first open() and reuses it until
 * close() drops both.
 */
#include "checks/CheckStore.h"

CheckStore::CheckStore(QString localFile, ArchiveServerSettings server)
    : archive_(std::move(localFile), std::move(server)) {}

CheckStore::~CheckStore() = default;

CheckRegister* CheckStore::open() {
    if (register_)
        return register_.get();
    QSqlDatabase* db = archive_.open();
    if (!db)
        return nullptr;
    register_ = std::make_unique<CheckRegister>(*db, archive_.dialect());
    return register_.get();
}

void CheckStore::close() {
    // The register is dropped before the connection it was built on.
    register_.reset();
    archive_.close();
}

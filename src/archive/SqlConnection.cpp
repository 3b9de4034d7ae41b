#include "archive/SqlConnection.h"

#include <QUuid>

SqlConnection::SqlConnection(const QString& driver, const QString& purpose)
    : name_(QStringLiteral("tavrin-%1-%2")
                .arg(purpose, QUuid::createUuid().toString(QUuid::WithoutBraces))),
      db_(QSqlDatabase::addDatabase(driver, name_)) {}

SqlConnection::~SqlConnection() {
    db_.close();
    db_ = QSqlDatabase(); // the registry refuses to drop a connection still referred to
    QSqlDatabase::removeDatabase(name_);
}

#pragma once

#include <QSqlDatabase>
#include <QString>

// One Qt SQL connection owned by one object and used on the thread that made
// it. Qt keeps connections in a process-wide registry by name; each instance
// takes a name of its own, so two archives, or the same file opened on two
// threads, never share a connection.
class SqlConnection {
public:
    // `driver` is "QSQLITE" or "QPSQL"; `purpose` only makes the name readable.
    SqlConnection(const QString& driver, const QString& purpose);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    QSqlDatabase& db() { return db_; }
    const QSqlDatabase& db() const { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
};

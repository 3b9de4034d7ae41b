#include "documents/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <QUuid>
#include <QVariant>

#include <array>

// Layout of the SQLite file:
//
//   CREATE TABLE "表1" (
//       "ID"                 INTEGER PRIMARY KEY,  -- row order, 1 … 7
//       "Tolerance"          TEXT,
//       "PrintInfomation"    TEXT,
//       "ComSet"             TEXT,
//       "StandardValueWrite" REAL)
//
// Row k of a column is the k-th row in ascending order of the INTEGER PRIMARY
// KEY column (whatever its name is in an existing file). Every statement binds
// its values; the only names put into SQL text are the table name, the four
// column constants and the key column's name taken from the file's own schema,
// each quoted as an SQL identifier.

namespace {

const QString TableName = QStringLiteral("表1");
const QString DriverName = QStringLiteral("QSQLITE");
const QString CreatedKeyColumn = QStringLiteral("ID");

const std::array<QString, 4>& settingColumns() {
    static const std::array<QString, 4> columns = {
        SettingsStore::Tolerance, SettingsStore::PrintInfomation, SettingsStore::ComSet,
        SettingsStore::StandardValueWrite};
    return columns;
}

bool isSettingColumn(const QString& column) {
    for (const QString& c : settingColumns()) {
        if (c == column)
            return true;
    }
    return false;
}

QString quoted(const QString& identifier) {
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString uniqueConnectionName(const char* purpose) {
    return QStringLiteral("tavrin-settings-%1-%2")
        .arg(QLatin1String(purpose), QUuid::createUuid().toString(QUuid::Id128));
}

QString sqlText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("unknown error");
    return text;
}

QString notUsable(const QString& path, const QString& reason) {
    return QStringLiteral("The settings database %1 is not usable: %2.")
        .arg(QFileInfo(path).absoluteFilePath(), reason);
}

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Checks that the open database holds a usable settings table. Reads only.
// On success `keyColumn` names the INTEGER PRIMARY KEY column; otherwise
// `reason` says what is wrong (without the file name).
bool checkStore(QSqlDatabase& db, QString* keyColumn, QString* reason) {
    QSqlQuery query(db);
    query.setForwardOnly(true);

    // The table (reading the schema also tells whether the file is SQLite).
    if (!query.prepare(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"))) {
        *reason = QStringLiteral("it is not an SQLite database or it is damaged (%1)")
                      .arg(sqlText(query.lastError()));
        return false;
    }
    query.addBindValue(TableName);
    if (!query.exec()) {
        *reason = QStringLiteral("it is not an SQLite database or it is damaged (%1)")
                      .arg(sqlText(query.lastError()));
        return false;
    }
    if (!query.next()) {
        *reason = QStringLiteral("it has no table %1").arg(TableName);
        return false;
    }
    query.finish();

    // The columns and the key column.
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(TableName)))) {
        *reason = QStringLiteral("the columns of the table %1 cannot be read (%2)")
                      .arg(TableName, sqlText(query.lastError()));
        return false;
    }
    QStringList columns;
    QStringList keyColumns;
    QString integerKey;
    while (query.next()) {
        const QString name = query.value(1).toString();
        const QString type = query.value(2).toString().trimmed();
        const int pk = query.value(5).toInt();
        columns << name;
        if (pk > 0) {
            keyColumns << name;
            if (type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                integerKey = name;
        }
    }
    query.finish();
    for (const QString& wanted : settingColumns()) {
        // SQLite's column names are case-insensitive, as the queries are.
        if (!columns.contains(wanted, Qt::CaseInsensitive)) {
            *reason = QStringLiteral("the table %1 has no column %2").arg(TableName, wanted);
            return false;
        }
    }
    if (keyColumns.size() != 1 || integerKey.isEmpty()) {
        *reason = QStringLiteral("the table %1 has no INTEGER PRIMARY KEY column to order its rows")
                      .arg(TableName);
        return false;
    }

    // Every row readable, and enough of them.
    QString select = QStringLiteral("SELECT %1").arg(quoted(integerKey));
    for (const QString& c : settingColumns())
        select += QStringLiteral(", ") + quoted(c);
    select += QStringLiteral(" FROM %1 ORDER BY %2").arg(quoted(TableName), quoted(integerKey));
    if (!query.exec(select)) {
        *reason = QStringLiteral("the table %1 cannot be read (%2)")
                      .arg(TableName, sqlText(query.lastError()));
        return false;
    }
    int rows = 0;
    while (query.next())
        ++rows;
    if (query.lastError().isValid()) {
        *reason = QStringLiteral("the table %1 cannot be read (%2)")
                      .arg(TableName, sqlText(query.lastError()));
        return false;
    }
    if (rows < SettingsStore::MinimumRows) {
        *reason = QStringLiteral("the table %1 has %2 rows; at least %3 are needed")
                      .arg(TableName)
                      .arg(rows)
                      .arg(SettingsStore::MinimumRows);
        return false;
    }
    *keyColumn = integerKey;
    return true;
}

// Opens `path` read-only (nothing is created or changed, not even a journal)
// and checks it. Empty `keyColumn` result on failure.
bool checkExistingFile(const QString& path, QString* keyColumn, QString* reason) {
    const QString name = uniqueConnectionName("check");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(DriverName, name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            *reason = QStringLiteral("it cannot be opened (%1)").arg(sqlText(db.lastError()));
        } else {
            ok = checkStore(db, keyColumn, reason);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Builds a new store with the default contents in the (empty) file `path`.
bool buildNewStore(const QString& path, QString* reason) {
    const QString name = uniqueConnectionName("create");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(DriverName, name);
        db.setDatabaseName(path);
        if (!db.open()) {
            *reason = sqlText(db.lastError());
        } else {
            ok = db.transaction();
            QSqlQuery query(db);
            if (ok) {
                ok = query.exec(QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY, "
                                               "%3 TEXT, %4 TEXT, %5 TEXT, %6 REAL)")
                                    .arg(quoted(TableName), quoted(CreatedKeyColumn),
                                         quoted(SettingsStore::Tolerance),
                                         quoted(SettingsStore::PrintInfomation),
                                         quoted(SettingsStore::ComSet),
                                         quoted(SettingsStore::StandardValueWrite)));
            }
            if (ok) {
                ok = query.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) "
                                                  "VALUES (?, ?, ?, ?, ?)")
                                       .arg(quoted(TableName), quoted(CreatedKeyColumn),
                                            quoted(SettingsStore::Tolerance),
                                            quoted(SettingsStore::PrintInfomation),
                                            quoted(SettingsStore::ComSet),
                                            quoted(SettingsStore::StandardValueWrite)));
            }
            for (int row = 1; ok && row <= SettingsStore::MinimumRows; ++row) {
                const QString tolerance = row == 1 ? QStringLiteral("1") : QStringLiteral("");
                const QString comSet = row == 1   ? QStringLiteral("NULL")
                                       : row == 2 ? QStringLiteral("19200")
                                                  : QStringLiteral("");
                const double standardValue = row <= 3 ? 100.0 : 0.0;
                query.addBindValue(row);
                query.addBindValue(tolerance);
                query.addBindValue(QStringLiteral("")); // PrintInfomation
                query.addBindValue(comSet);
                query.addBindValue(standardValue);
                ok = query.exec();
            }
            if (ok)
                ok = db.commit();
            if (!ok) {
                *reason = query.lastError().isValid() ? sqlText(query.lastError())
                                                      : sqlText(db.lastError());
                db.rollback();
            }
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Creates the store at `path`, which did not exist: the database is built in
// a temporary file beside it and then renamed into place, so that a failure
// leaves no half-built store behind and an existing file is never replaced.
// False with `reason` when it could not be created; true also when another
// process created the file meanwhile (the caller checks what is there).
bool createStore(const QString& path, QString* reason) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        *reason = QStringLiteral("the folder %1 cannot be created").arg(folder);
        return false;
    }
    QTemporaryFile temporary(QDir(folder).filePath(info.fileName() + QStringLiteral(".XXXXXX")));
    temporary.setAutoRemove(true);
    if (!temporary.open()) {
        *reason = QStringLiteral("no file can be created in %1 (%2)")
                      .arg(folder, temporary.errorString());
        return false;
    }
    const QString temporaryPath = temporary.fileName();
    temporary.close();
    if (!buildNewStore(temporaryPath, reason))
        return false;
    QFile::remove(temporaryPath + QStringLiteral("-journal"));
    // As SQLite itself would create it (QTemporaryFile makes it owner-only).
    QFile::setPermissions(temporaryPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!QFile::rename(temporaryPath, path)) {
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            return true; // someone else was quicker; the file there is checked
        *reason = QStringLiteral("the new database cannot be moved into place");
        return false;
    }
    temporary.setAutoRemove(false);
    return true;
}

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const QString& path, QString* error) {
    if (path.isEmpty()) {
        setError(error, QStringLiteral("The settings database has no file name."));
        return nullptr;
    }
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        QString reason;
        if (!createStore(path, &reason)) {
            setError(error, QStringLiteral("The settings database %1 cannot be created: %2.")
                                .arg(info.absoluteFilePath(), reason));
            return nullptr;
        }
    }

    QString keyColumn;
    QString reason;
    const QFileInfo existing(path);
    if (existing.isDir()) {
        setError(error, notUsable(path, QStringLiteral("it is a folder, not a file")));
        return nullptr;
    }
    if (existing.isFile() && existing.size() == 0) {
        setError(error, notUsable(path, QStringLiteral("the file is empty")));
        return nullptr;
    }
    if (!checkExistingFile(path, &keyColumn, &reason)) {
        setError(error, notUsable(path, reason));
        return nullptr;
    }

    const QString name = uniqueConnectionName("store");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(DriverName, name);
        db.setDatabaseName(path);
        if (!db.open()) {
            reason =
                QStringLiteral("it cannot be opened for writing (%1)").arg(sqlText(db.lastError()));
        } else {
            // The file could have been swapped since the read-only check.
            QString keyAgain;
            ok = checkStore(db, &keyAgain, &reason) && keyAgain == keyColumn;
            if (!ok && reason.isEmpty())
                reason = QStringLiteral("it changed while it was opened");
            if (!ok)
                db.close();
        }
    }
    if (!ok) {
        QSqlDatabase::removeDatabase(name);
        setError(error, notUsable(path, reason));
        return nullptr;
    }

    std::unique_ptr<SettingsStore> store(new SettingsStore(path, name));
    store->keyColumn_ = keyColumn;
    if (error)
        error->clear();
    return store;
}

SettingsStore::SettingsStore(QString path, QString connectionName)
    : path_(std::move(path)), connectionName_(std::move(connectionName)) {}

SettingsStore::~SettingsStore() {
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase SettingsStore::database() const {
    return QSqlDatabase::database(connectionName_, false);
}

QString SettingsStore::rowKeySelect() const {
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?")
        .arg(quoted(keyColumn_), quoted(TableName));
}

std::optional<QVariant> SettingsStore::readValue(const QString& column, int row) const {
    if (!isSettingColumn(column) || row < 1)
        return std::nullopt;
    QSqlDatabase db = database();
    if (!db.isOpen())
        return std::nullopt;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1 OFFSET ?")
                           .arg(quoted(column), quoted(TableName), quoted(keyColumn_))))
        return std::nullopt;
    query.addBindValue(row - 1);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0);
}

std::optional<QString> SettingsStore::readText(const QString& column, int row) const {
    const std::optional<QVariant> value = readValue(column, row);
    if (!value)
        return std::nullopt;
    if (value->isNull())
        return QStringLiteral("");
    return value->toString();
}

std::optional<double> SettingsStore::readNumber(const QString& column, int row) const {
    const std::optional<QVariant> value = readValue(column, row);
    if (!value || value->isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value->toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

bool SettingsStore::writeValue(const QString& column, int row, const QVariant& value) {
    if (!isSettingColumn(column) || row < 1)
        return false;
    QSqlDatabase db = database();
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    if (!query.prepare(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = (%4)")
                .arg(quoted(TableName), quoted(column), quoted(keyColumn_), rowKeySelect())))
        return false;
    query.addBindValue(value);
    query.addBindValue(row - 1);
    // Autocommit: the row is lasting when exec() returns.
    return query.exec() && query.numRowsAffected() == 1;
}

bool SettingsStore::writeText(const QString& column, int row, const QString& text) {
    // A null QString would be stored as NULL; texts are stored unchanged.
    return writeValue(column, row, text.isNull() ? QStringLiteral("") : text);
}

bool SettingsStore::writeNumber(const QString& column, int row, double value) {
    return writeValue(column, row, value);
}

bool SettingsStore::commit() {
    // Every write is already lasting (autocommit); commit() confirms that the
    // database is still there and its table can be read.
    QSqlDatabase db = database();
    if (!db.isOpen())
        return false;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(TableName))) &&
           query.next();
}

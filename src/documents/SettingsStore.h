#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// The program's lasting settings: table 表1 of the SQLite database
// data/data.mdb beside the program. Rows are addressed by position 1, 2, 3,
// ... in the order of an INTEGER PRIMARY KEY column. Each column holds one
// setting's elements in rows 1, 2, ...:
//   Tolerance          row 1      tolerance text as typed
//   PrintInfomation    rows 1-6   the six print-information texts
//   ComSet             rows 1-2   port name ("NULL" for none), baud text
//   StandardValueWrite rows 1-3   last standard values written (20°, 60°, 85°)
class SettingsStore {
public:
    static inline const QString Tolerance = QStringLiteral("Tolerance");
    static inline const QString PrintInfomation = QStringLiteral("PrintInfomation");
    static inline const QString ComSet = QStringLiteral("ComSet");
    static inline const QString StandardValueWrite = QStringLiteral("StandardValueWrite");
    static constexpr int MinimumRows = 7;

    // Opens the store at `path`; creates it with default values when no file
    // exists. An existing file that is not a usable store is never changed:
    // the result is empty and `error` says what is wrong, naming the file.
    static std::unique_ptr<SettingsStore> open(const QString& path, QString* error);
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const QString& path() const { return path_; }

    // Empty when the row or the cell cannot be read.
    std::optional<QString> readText(const QString& column, int row) const;
    std::optional<double> readNumber(const QString& column, int row) const;

    // Each write is lasting on its own (as stepping off a written row is);
    // commit() ends one dialog's Save. False when the write failed.
    bool writeText(const QString& column, int row, const QString& text);
    bool writeNumber(const QString& column, int row, double value);
    bool commit();

private:
    SettingsStore(QString path, QString connectionName);

    QSqlDatabase database() const;
    // SQL selecting the key of the row at position ? (bound: row - 1).
    QString rowKeySelect() const;
    std::optional<QVariant> readValue(const QString& column, int row) const;
    bool writeValue(const QString& column, int row, const QVariant& value);

    QString path_;
    QString connectionName_;
    QString keyColumn_; // the INTEGER PRIMARY KEY column that orders the rows
};

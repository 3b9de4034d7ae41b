/*
 * Checks SettingsStore, which keeps settings in an SQLite file in a table 表1 with the text columns
 * Tolerance, PrintInfomation and ComSet and the number column StandardValueWrite. Cells are
 * addressed by column name and a row number counted from 1. Opening a missing file creates it with
 * seven rows of defaults. An existing file is accepted only with that table, those columns, an
 * INTEGER PRIMARY KEY and at least seven rows, and row n is the n-th row in key order. Fixtures
 * are built through separate QSQLITE connections (makeDatabase, createTable). Refused files are
 * compared byte for byte, by folder listing and by modification time before and after, to show
 * that open() writes nothing.
 */
#include "documents/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace QTest {
// Lets QCOMPARE print an optional value, or "std::nullopt", when a comparison fails. qstrdup
// allocates with new[], which is how QTest frees what toString returns.
template <> inline char* toString(const std::optional<QString>& value) {
    return value ? QTest::toString(*value) : qstrdup("std::nullopt");
}
template <> inline char* toString(const std::optional<double>& value) {
    return value ? QTest::toString(*value) : qstrdup("std::nullopt");
}
} // namespace QTest

namespace {

// An unreadable path (a folder, or a dangling link) gives an empty array, just like an empty file.
// The before/after comparisons still hold because both sides are read the same way.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A short write counts as a failure, so a fixture is never silently cut short.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Hidden entries are listed so that a journal or temporary file left beside the store would show.
// QDir::System is what makes a dangling symbolic link appear in the list.
QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Builds an SQLite file with the given statements through a connection of
// its own (not the store's code).
bool makeDatabase(const QString& path, const QStringList& statements) {
    // Each call gets its own connection name, because addDatabase with a name already in use
    // replaces that connection.
    static int counter = 0;
    const QString name = QStringLiteral("fixture-%1").arg(++counter);
    bool ok = true;
    {
        // The database and query objects live only inside this scope, so nothing still uses the
        // connection when removeDatabase is called below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        for (const QString& statement : statements) {
            // After the first failure the remaining statements are skipped, so only the failing
            // statement is warned about.
            if (!ok)
                break;
            ok = query.exec(statement);
            if (!ok)
                qWarning() << statement << query.lastError().text();
        }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Returns a CREATE statement followed by `rows` INSERTs, each with the key i before `values`.
// Example: rows 2 with "'1', '', 'NULL', 100" gives "INSERT INTO "表1" VALUES (1, '1', '', 'NULL',
// 100)" and then the same with key 2. With 0 rows only the CREATE is returned and `values` is
// unused.
QStringList createTable(const QString& columns, int rows, const QString& values) {
    QStringList statements{QStringLiteral("CREATE TABLE \"表1\" (%1)").arg(columns)};
    for (int i = 1; i <= rows; ++i)
        statements << QStringLiteral("INSERT INTO \"表1\" VALUES (%1, %2)").arg(i).arg(values);
    return statements;
}

// The column set a store accepts: an INTEGER PRIMARY KEY and the four served columns.
const QString FullColumns =
    QStringLiteral("ID INTEGER PRIMARY KEY, Tolerance TEXT, PrintInfomation TEXT, ComSet TEXT, "
                   "StandardValueWrite REAL");

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newStoreHasDefaults();
    void settingsSurviveReopening();
    void textsAreStoredUnchanged_data();
    void textsAreStoredUnchanged();
    void rowsFollowTheKeyOrder();
    void nullCellsAndMissingRows();
    void onlyTheFourColumnsAreServed();
    void connectionsAreRemoved();
    void unusableFilesAreRefusedAndLeftAlone_data();
    void unusableFilesAreRefusedAndLeftAlone();
    void folderThatCannotBeCreated();
};

void TestSettingsStore::newStoreHasDefaults() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The data folder does not exist yet, so open() must create it as well as the file.
    const QString path = dir.filePath(QStringLiteral("data/data.mdb"));
    // A leftover message must be cleared by a successful open.
    QString error = QStringLiteral("stale");
    auto store = SettingsStore::open(path, &error);
    QVERIFY2(store, qPrintable(error));
    QVERIFY(error.isEmpty());
    QCOMPARE(store->path(), path);
    QVERIFY(QFileInfo(path).isFile());
    // Nothing else is left in the folder (no temporary file, no journal).
    QCOMPARE(folderEntries(dir.filePath(QStringLiteral("data"))),
             QStringList{QStringLiteral("data.mdb")});

    // The defaults: Tolerance "1" in row 1 and ComSet "NULL" (a text, not an SQL null) and "19200"
    // in rows 1 and 2. StandardValueWrite is 100 in rows 1 to 3 and 0 in rows 4 to 7; every other
    // cell is empty.
    QCOMPARE(store->readText(SettingsStore::Tolerance, 1), QStringLiteral("1"));
    for (int row = 1; row <= 6; ++row)
        QCOMPARE(store->readText(SettingsStore::PrintInfomation, row), QString());
    QCOMPARE(store->readText(SettingsStore::ComSet, 1), QStringLiteral("NULL"));
    QCOMPARE(store->readText(SettingsStore::ComSet, 2), QStringLiteral("19200"));
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(store->readNumber(SettingsStore::StandardValueWrite, row), 100.0);
    for (int row = 4; row <= 7; ++row)
        QCOMPARE(store->readNumber(SettingsStore::StandardValueWrite, row), 0.0);
    for (int row = 2; row <= 7; ++row)
        QCOMPARE(store->readText(SettingsStore::Tolerance, row), QString());
    for (int row = 3; row <= 7; ++row)
        QCOMPARE(store->readText(SettingsStore::ComSet, row), QString());
    QCOMPARE(store->readText(SettingsStore::PrintInfomation, 7), QString());
    // Row 8 is past the seven rows created, so the read fails rather than giving an empty text.
    QCOMPARE(store->readText(SettingsStore::Tolerance, 8), std::nullopt);
    QVERIFY(store->commit());

    // The file is a plain SQLite database with the documented layout.
    store.reset();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "inspect");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT ID, Tolerance, ComSet FROM \"表1\" ORDER BY ID"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        QCOMPARE(query.value(1).toString(), QStringLiteral("1"));
        QCOMPARE(query.value(2).toString(), QStringLiteral("NULL"));
        int rows = 1;
        while (query.next())
            ++rows;
        QCOMPARE(rows, 7);
        query.finish();
        db.close();
    }
    // Called only after db and query have left their scope, so the connection is no longer in use.
    QSqlDatabase::removeDatabase("inspect");
}

void TestSettingsStore::settingsSurviveReopening() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.mdb"));
    const QStringList printTexts{QStringLiteral("DOC-2024-001"), QStringLiteral("某某涂料有限公司"),
                                 QStringLiteral("QC Lab"),       QStringLiteral("Zhang San"),
                                 QStringLiteral("P-77"),         QStringLiteral("高光白漆")};
    {
        QString error;
        auto store = SettingsStore::open(path, &error);
        QVERIFY2(store, qPrintable(error));
        QVERIFY(store->writeText(SettingsStore::Tolerance, 1, QStringLiteral("2.5")));
        QVERIFY(store->commit());
        // Writes come in groups with a commit after each, and all of them must be read back after
        // reopening.
        for (int i = 0; i < 6; ++i)
            QVERIFY(store->writeText(SettingsStore::PrintInfomation, i + 1, printTexts[i]));
        QVERIFY(store->commit());
        QVERIFY(store->writeText(SettingsStore::ComSet, 1, QStringLiteral("/dev/pts/3")));
        QVERIFY(store->writeText(SettingsStore::ComSet, 2, QStringLiteral("9600")));
        QVERIFY(store->commit());
        QVERIFY(store->writeNumber(SettingsStore::StandardValueWrite, 1, 93.7));
        QVERIFY(store->writeNumber(SettingsStore::StandardValueWrite, 2, 88.125));
        QVERIFY(store->writeNumber(SettingsStore::StandardValueWrite, 3, 1999.9));
        QVERIFY(store->commit());
        // Read back at once through the same store.
        QCOMPARE(store->readText(SettingsStore::Tolerance, 1), QStringLiteral("2.5"));
    }
    QString error;
    auto store = SettingsStore::open(path, &error);
    QVERIFY2(store, qPrintable(error));
    QCOMPARE(store->readText(SettingsStore::Tolerance, 1), QStringLiteral("2.5"));
    QCOMPARE(store->readText(SettingsStore::Tolerance, 2), QString()); // untouched
    for (int i = 0; i < 6; ++i)
        QCOMPARE(store->readText(SettingsStore::PrintInfomation, i + 1), printTexts[i]);
    QCOMPARE(store->readText(SettingsStore::ComSet, 1), QStringLiteral("/dev/pts/3"));
    QCOMPARE(store->readText(SettingsStore::ComSet, 2), QStringLiteral("9600"));
    QCOMPARE(store->readNumber(SettingsStore::StandardValueWrite, 1), 93.7);
    QCOMPARE(store->readNumber(SettingsStore::StandardValueWrite, 2), 88.125);
    QCOMPARE(store->readNumber(SettingsStore::StandardValueWrite, 3), 1999.9);
    // Row 4 was never written and keeps its default 0.
    QCOMPARE(store->readNumber(SettingsStore::StandardValueWrite, 4), 0.0);
}

void TestSettingsStore::textsAreStoredUnchanged_data() {
    // Texts that would change a statement if pasted into SQL text, texts with blanks, line breaks
    // or LIKE wildcards, the word NULL, and an empty text. Each must read back exactly as written:
    // not trimmed, not converted, and not altering the table.
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes and semicolons") << QStringLiteral("x'); DROP TABLE \"表1\"; --");
    QTest::newRow("double quotes") << QStringLiteral("\"Tolerance\" = 'a'; DELETE FROM 表1;");
    QTest::newRow("leading zeros") << QStringLiteral("007");
    QTest::newRow("blanks kept") << QStringLiteral("  2.50  ");
    QTest::newRow("empty") << QString();
    QTest::newRow("the word NULL") << QStringLiteral("NULL");
    QTest::newRow("line breaks") << QStringLiteral("a\r\nb\tc");
    QTest::newRow("percent and underscore") << QStringLiteral("%_%\\");
}

void TestSettingsStore::textsAreStoredUnchanged() {
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.mdb"));
    {
        QString error;
        auto store = SettingsStore::open(path, &error);
        QVERIFY2(store, qPrintable(error));
        QVERIFY(store->writeText(SettingsStore::PrintInfomation, 3, text));
        QVERIFY(store->writeText(SettingsStore::Tolerance, 1, text));
        QVERIFY(store->commit());
    }
    QString error;
    auto store = SettingsStore::open(path, &error);
    QVERIFY2(store, qPrintable(error)); // the table is still there, whole
    QCOMPARE(store->readText(SettingsStore::PrintInfomation, 3), text);
    QCOMPARE(store->readText(SettingsStore::Tolerance, 1), text);
    // The neighbouring row, another column's default and the last row are checked to show the
    // write reached only its own cells.
    QCOMPARE(store->readText(SettingsStore::PrintInfomation, 2), QString());
    QCOMPARE(store->readText(SettingsStore::ComSet, 1), QStringLiteral("NULL"));
    QCOMPARE(store->readText(SettingsStore::Tolerance, 7), QString());
}

void TestSettingsStore::rowsFollowTheKeyOrder() {
    // A store made elsewhere: other column order, an extra column, a key
    // with another name, gaps and rows inserted out of order.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.mdb"));
    QStringList statements{QStringLiteral(
        "CREATE TABLE \"表1\" (ComSet TEXT, Extra TEXT, Tolerance TEXT, "
        "StandardValueWrite REAL, PrintInfomation TEXT, RowKey INTEGER PRIMARY KEY)")};
    // Keys are spaced by 10 and inserted out of order, so row n must map to the n-th smallest key.
    // Example: row 3 is key 30, which reads "c30", "t30", "p30" and 30.5.
    const int keys[] = {70, 10, 40, 20, 60, 30, 50};
    for (int key : keys) {
        statements << QStringLiteral("INSERT INTO \"表1\" VALUES ('c%1', 'x', 't%1', %1.5, "
                                     "'p%1', %1)")
                          .arg(key);
    }
    // The key column is named RowKey and comes last, and there is an extra column, so the store
    // must find its columns by name.
    QVERIFY(makeDatabase(path, statements));

    QString error;
    auto store = SettingsStore::open(path, &error);
    QVERIFY2(store, qPrintable(error));
    for (int row = 1; row <= 7; ++row) {
        const int key = row * 10;
        QCOMPARE(store->readText(SettingsStore::ComSet, row), QStringLiteral("c%1").arg(key));
        QCOMPARE(store->readText(SettingsStore::Tolerance, row), QStringLiteral("t%1").arg(key));
        QCOMPARE(store->readText(SettingsStore::PrintInfomation, row),
                 QStringLiteral("p%1").arg(key));
        QCOMPARE(store->readNumber(SettingsStore::StandardValueWrite, row), key + 0.5);
    }
    // The write to row 3 lands on key 30 only; rows 2 and 4 keep their values.
    QVERIFY(store->writeText(SettingsStore::ComSet, 3, QStringLiteral("ttyUSB0")));
    QCOMPARE(store->readText(SettingsStore::ComSet, 3), QStringLiteral("ttyUSB0"));
    QCOMPARE(store->readText(SettingsStore::ComSet, 2), QStringLiteral("c20"));
    QCOMPARE(store->readText(SettingsStore::ComSet, 4), QStringLiteral("c40"));
    // Seven rows means row 8 does not exist, so the write is refused.
    QVERIFY(!store->writeText(SettingsStore::ComSet, 8, QStringLiteral("no such row")));
}

void TestSettingsStore::nullCellsAndMissingRows() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.mdb"));
    // Eight rows with every served cell NULL, so row 8 exists here and row 9 does not.
    QVERIFY(
        makeDatabase(path, createTable(FullColumns, 8, QStringLiteral("NULL, NULL, NULL, NULL"))));
    QString error;
    auto store = SettingsStore::open(path, &error);
    QVERIFY2(store, qPrintable(error));
    // An SQL NULL reads as an empty text for text columns, but readNumber below gives nullopt for
    // a NULL number.
    const std::optional<QString> text = store->readText(SettingsStore::Tolerance, 1);
    QVERIFY(text.has_value()); // an empty cell is the empty text, not a failure
    QCOMPARE(*text, QString());
    QCOMPARE(store->readText(SettingsStore::ComSet, 8), QString());
    QCOMPARE(store->readNumber(SettingsStore::StandardValueWrite, 1), std::nullopt);
    QCOMPARE(store->readText(SettingsStore::ComSet, 9), std::nullopt);
    // Rows are counted from 1, so 0 and negative rows never match.
    QCOMPARE(store->readText(SettingsStore::ComSet, 0), std::nullopt);
    QCOMPARE(store->readText(SettingsStore::ComSet, -1), std::nullopt);
    QVERIFY(!store->writeText(SettingsStore::ComSet, 9, QStringLiteral("x")));
    QVERIFY(!store->writeText(SettingsStore::ComSet, 0, QStringLiteral("x")));
    QVERIFY(!store->writeNumber(SettingsStore::StandardValueWrite, 9, 1.0));
    // A text that is not a number does not read as one.
    QVERIFY(store->writeText(SettingsStore::ComSet, 1, QStringLiteral("COM3")));
    // readNumber also accepts a text column, but a text that does not parse as a number reads as
    // nullopt.
    QCOMPARE(store->readNumber(SettingsStore::ComSet, 1), std::nullopt);
    QVERIFY(store->commit());
}

void TestSettingsStore::onlyTheFourColumnsAreServed() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.mdb"));
    QString error;
    auto store = SettingsStore::open(path, &error);
    QVERIFY2(store, qPrintable(error));
    // Anything but the four exact names is refused: the key ID, SQLite's rowid, a name carrying
    // SQL text, a different letter case, and the empty name.
    const QStringList others{QStringLiteral("ID"), QStringLiteral("rowid"),
                             QStringLiteral("Tolerance\" = 'x'; --"), QStringLiteral("tolerance"),
                             QString()};
    for (const QString& column : others) {
        QCOMPARE(store->readText(column, 1), std::nullopt);
        QCOMPARE(store->readNumber(column, 1), std::nullopt);
        QVERIFY(!store->writeText(column, 1, QStringLiteral("5")));
        QVERIFY(!store->writeNumber(column, 1, 5.0));
    }
    // The refused writes changed nothing: row 1 still holds its default.
    QCOMPARE(store->readText(SettingsStore::Tolerance, 1), QStringLiteral("1"));
}

void TestSettingsStore::connectionsAreRemoved() {
    QTemporaryDir dir;
    const QStringList before = QSqlDatabase::connectionNames();
    {
        QString error;
        auto first = SettingsStore::open(dir.filePath(QStringLiteral("a/data.mdb")), &error);
        auto second = SettingsStore::open(dir.filePath(QStringLiteral("b/data.mdb")), &error);
        // Opening the same file twice still gives a separate store and its own connection.
        auto sameFile = SettingsStore::open(dir.filePath(QStringLiteral("a/data.mdb")), &error);
        QVERIFY(first && second && sameFile);
        QVERIFY(first->writeText(SettingsStore::Tolerance, 1, QStringLiteral("3")));
        QVERIFY(second->writeText(SettingsStore::Tolerance, 1, QStringLiteral("4")));
        QCOMPARE(first->readText(SettingsStore::Tolerance, 1), QStringLiteral("3"));
        // sameFile sees the value written through `first`, with no commit() in between.
        QCOMPARE(sameFile->readText(SettingsStore::Tolerance, 1), QStringLiteral("3"));
        QCOMPARE(second->readText(SettingsStore::Tolerance, 1), QStringLiteral("4"));
        // One connection for each live store, three in all.
        QCOMPARE(QSqlDatabase::connectionNames().size(), before.size() + 3);
        // A refused file leaves no connection behind either.
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("junk.mdb")), "junk"));
        QVERIFY(!SettingsStore::open(dir.filePath(QStringLiteral("junk.mdb")), &error));
        // The refused open left no connection behind.
        QCOMPARE(QSqlDatabase::connectionNames().size(), before.size() + 3);
    }
    // Destroying the stores removes their connections; the list is back to exactly what it was
    // before.
    QCOMPARE(QSqlDatabase::connectionNames(), before);
}

void TestSettingsStore::unusableFilesAreRefusedAndLeftAlone_data() {
    // `reason` is a fragment that the error message must contain, not the whole message.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("foreign file") << "foreign"
                                  << "not an SQLite database or it is damaged";
    QTest::newRow("empty file") << "empty"
                                << "the file is empty";
    QTest::newRow("truncated SQLite header") << "truncated-header"
                                             << "not an SQLite database or it is damaged";
    QTest::newRow("truncated SQLite file") << "truncated"
                                           << "damaged";
    QTest::newRow("no table 表1") << "no-table"
                                  << "it has no table 表1";
    QTest::newRow("no column ComSet") << "no-column"
                                      << "the table 表1 has no column ComSet";
    QTest::newRow("no column PrintInfomation") << "misspelt-column"
                                               << "the table 表1 has no column PrintInfomation";
    QTest::newRow("six rows") << "six-rows"
                              << "the table 表1 has 6 rows; at least 7 are needed";
    QTest::newRow("no rows") << "no-rows"
                             << "the table 表1 has 0 rows; at least 7 are needed";
    QTest::newRow("no integer key") << "no-key"
                                    << "no INTEGER PRIMARY KEY column";
    QTest::newRow("a folder") << "folder"
                              << "it is a folder, not a file";
    QTest::newRow("unreadable") << "unreadable"
                                << "cannot be opened";
}

void TestSettingsStore::unusableFilesAreRefusedAndLeftAlone() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("data.mdb"));

    if (kind == "foreign") {
        QVERIFY(writeBytes(path, "[Settings]\nTolerance=1\n; an INI file, not SQLite\n"));
    } else if (kind == "empty") {
        QVERIFY(writeBytes(path, QByteArray()));
    } else if (kind == "truncated-header" || kind == "truncated") {
        // A good store made by the store itself, cut short.
        QTemporaryDir other;
        const QString good = other.filePath(QStringLiteral("data.mdb"));
        {
            QString error;
            auto store = SettingsStore::open(good, &error);
            QVERIFY2(store, qPrintable(error));
            for (int row = 1; row <= 7; ++row)
                QVERIFY(store->writeText(SettingsStore::PrintInfomation, row,
                                         QString(3000, QLatin1Char('x'))));
        }
        const QByteArray bytes = fileBytes(good);
        QVERIFY(bytes.size() >= 3 * 4096);
        QVERIFY(writeBytes(path, kind == "truncated" ? bytes.left(4096) : bytes.left(60)));
    } else if (kind == "no-table") {
        // The table is named Table1, not 表1.
        QVERIFY(makeDatabase(path, {QStringLiteral("CREATE TABLE Table1 (ID INTEGER PRIMARY KEY, "
                                                   "Tolerance TEXT)"),
                                    QStringLiteral("INSERT INTO Table1 VALUES (1, '1')")}));
    } else if (kind == "no-column") {
        // ComSet is missing. The values fill the three columns after ID.
        QVERIFY(makeDatabase(path, createTable(QStringLiteral("ID INTEGER PRIMARY KEY, "
                                                              "Tolerance TEXT, PrintInfomation "
                                                              "TEXT, StandardValueWrite REAL"),
                                               7, QStringLiteral("'1', '', 100"))));
    } else if (kind == "misspelt-column") {
        // This table names the column PrintInformation, so the PrintInfomation the store looks for
        // is absent.
        QVERIFY(makeDatabase(path, createTable(QStringLiteral("ID INTEGER PRIMARY KEY, "
                                                              "Tolerance TEXT, PrintInformation "
                                                              "TEXT, ComSet TEXT, "
                                                              "StandardValueWrite REAL"),
                                               7, QStringLiteral("'1', '', 'NULL', 100"))));
    } else if (kind == "six-rows") {
        QVERIFY(makeDatabase(path,
                             createTable(FullColumns, 6, QStringLiteral("'1', '', 'NULL', 100"))));
    } else if (kind == "no-rows") {
        // The table exists but has no rows; `values` is not used.
        QVERIFY(makeDatabase(path, createTable(FullColumns, 0, QString())));
    } else if (kind == "no-key") {
        // ID is an INTEGER but not a PRIMARY KEY, so there is no key to order rows by.
        QVERIFY(makeDatabase(path, createTable(QStringLiteral("ID INTEGER, Tolerance TEXT, "
                                                              "PrintInfomation TEXT, ComSet "
                                                              "TEXT, StandardValueWrite REAL"),
                                               7, QStringLiteral("'1', '', 'NULL', 100"))));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "unreadable") {
        // A dangling symbolic link: there is an entry, but no file to read.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.mdb")), path));
    } else {
        QFAIL("unknown kind");
    }

    // A snapshot taken before open(), so any change it makes can be seen.
    const QByteArray before = fileBytes(path);
    const QStringList entriesBefore = folderEntries(folder);
    const QDateTime modifiedBefore = QFileInfo(path).lastModified();

    QString error;
    auto store = SettingsStore::open(path, &error);
    QVERIFY(!store);
    // The message names the absolute path and must be a single sentence: one line ending with a
    // period.
    const QString expectedStart = QStringLiteral("The settings database %1 is not usable: ")
                                      .arg(QFileInfo(path).absoluteFilePath());
    // Prints each message into the test log so its wording can be read.
    qInfo().noquote() << error;
    QVERIFY2(error.startsWith(expectedStart), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.endsWith(QLatin1Char('.')), qPrintable(error));
    QVERIFY2(!error.contains(QLatin1Char('\n')), qPrintable(error));

    // Byte for byte unchanged, and nothing created beside it (no journal).
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(folderEntries(folder), entriesBefore);
    QCOMPARE(QFileInfo(path).lastModified(), modifiedBefore);
    // Opening through the dangling link must not create its target.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("gone.mdb"))));

    // A second attempt says the same and still changes nothing.
    QString again;
    // A second open must give the same message, so the refusal does not depend on the first
    // attempt.
    QVERIFY(!SettingsStore::open(path, &again));
    QCOMPARE(again, error);
    QCOMPARE(fileBytes(path), before);
}

void TestSettingsStore::folderThatCannotBeCreated() {
    QTemporaryDir dir;
    // A file stands where the data folder would be.
    const QString blocker = dir.filePath(QStringLiteral("data"));
    // A file named data stands where the data folder would be, so the folder cannot be created.
    QVERIFY(writeBytes(blocker, "not a folder"));
    QString error;
    auto store = SettingsStore::open(dir.filePath(QStringLiteral("data/data.mdb")), &error);
    QVERIFY(!store);
    QVERIFY2(error.contains(dir.filePath(QStringLiteral("data/data.mdb"))), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("cannot be created")), qPrintable(error));
    // The blocking file must be left as it was.
    QCOMPARE(fileBytes(blocker), QByteArray("not a folder"));
}

// Only a QCoreApplication is needed; the QSQLITE driver works without a GUI.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"

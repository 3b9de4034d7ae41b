// The server of the history archive as install.ini [Archive] sets it.
#include "archive/ArchiveServerSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Loads settings from install.ini files written to a temporary folder and checks how the pass file
// is quoted into the driver's connect options.
class TestArchiveSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void load_data();
    void load();
    void repositoryExampleNamesNoServer();
    void passFileQuotedForTheDriver();
};

// Each row is an install.ini body and what load() must make of it. Port, database, user and ssl
// mode are compared only when a host is set.
void TestArchiveSettings::load_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("sslMode");
    QTest::addColumn<QString>("problem"); // a part of it; empty: none

    // Without an [Archive] section there is no host, so nothing past the host is compared.
    QTest::newRow("no section") << QByteArray("[Files]\nCodePage=GBK\n") << QString() << 5432
                                << "tavrin" << QString() << "prefer" << QString();
    // An empty host means no server, so the bad Port value is never reached by the checks.
    QTest::newRow("empty host: no server")
        << QByteArray("[Archive]\nHost=\nPort=notaport\n") << QString() << 5432 << "tavrin"
        << QString() << "prefer" << QString();
    QTest::newRow("every key") << QByteArray("[Archive]\nHost=qc-server.plant.local\nPort=6543\n"
                                             "Database=plant_qc\nUser=station3\n"
                                             "SslMode=verify-full\n")
                               << "qc-server.plant.local" << 6543 << "plant_qc"
                               << "station3"
                               << "verify-full" << QString();
    QTest::newRow("host only: defaults") << QByteArray("[Archive]\nHost=10.0.0.5\n") << "10.0.0.5"
                                         << 5432 << "tavrin" << QString() << "prefer" << QString();
    // Blanks around keys and values are trimmed.
    QTest::newRow("blanks around values")
        << QByteArray("[Archive]\nHost =  qc  \nSslMode = require \n") << "qc" << 5432 << "tavrin"
        << QString() << "require" << QString();
    // An unknown mode falls back to prefer and leaves a problem, so isUsable() is false.
    QTest::newRow("unknown ssl mode") << QByteArray("[Archive]\nHost=qc\nSslMode=sometimes\n")
                                      << "qc" << 5432 << "tavrin" << QString() << "prefer"
                                      << "SslMode=sometimes is not one of";
    // The out-of-range port is kept as written and reported as a problem.
    QTest::newRow("port out of range") << QByteArray("[Archive]\nHost=qc\nPort=70000\n") << "qc"
                                       << 70000 << "tavrin" << QString() << "prefer"
                                       << "Port=70000 is not a port number";
    QTest::newRow("a password key is refused, not read")
        << QByteArray("[Archive]\nHost=qc\nPassword=secret\n") << "qc" << 5432 << "tavrin"
        << QString() << "prefer"
        << "a Password key is not read";
    // A quoted pass file path holding ';' is refused, because ';' separates the driver's options.
    QTest::newRow("pass file with a semicolon")
        << QByteArray("[Archive]\nHost=qc\nPassFile=\"/a;b\"\n") << "qc" << 5432 << "tavrin"
        << QString() << "prefer"
        << "holds a ';'";
}

void TestArchiveSettings::load() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    QFETCH(QString, user);
    QFETCH(QString, sslMode);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("install.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();

    const ArchiveServerSettings settings = ArchiveServerSettings::load(path);
    QCOMPARE(settings.host, host);
    // isConfigured() follows the host alone.
    QCOMPARE(settings.isConfigured(), !host.isEmpty());
    if (!settings.isConfigured())
        return;
    QCOMPARE(settings.port, port);
    QCOMPARE(settings.database, database);
    QCOMPARE(settings.user, user);
    QCOMPARE(settings.sslMode, sslMode);
    // isUsable() is false exactly when a problem is expected, and the problem text must contain
    // the row's fragment.
    QCOMPARE(settings.isUsable(), problem.isEmpty());
    QVERIFY2(problem.isEmpty() ? settings.problem.isEmpty() : settings.problem.contains(problem),
             qPrintable(settings.problem));
    // Checked for every row: the Password value never reaches the connect options.
    QVERIFY(!settings.connectOptions().contains(QStringLiteral("secret")));
}

void TestArchiveSettings::repositoryExampleNamesNoServer() {
    // Checks the repository's example install.ini, found through this variable; the test is
    // skipped when the variable is unset.
    const QString source = qEnvironmentVariable("TAVRIN_SOURCE_DIR");
    if (source.isEmpty())
        QSKIP("TAVRIN_SOURCE_DIR is not set");
    const QString path = QDir(source).filePath(QStringLiteral("data/install.ini"));
    QVERIFY(QFile::exists(path));
    QVERIFY(!ArchiveServerSettings::load(path).isConfigured());
}

void TestArchiveSettings::passFileQuotedForTheDriver() {
    ArchiveServerSettings settings;
    settings.host = QStringLiteral("qc");
    settings.sslMode = QStringLiteral("require");
    // The path holds a quote, a blank and a backslash. The quote and the backslash must each be
    // escaped with a backslash, and the whole value put in single quotes.
    settings.passFile = QStringLiteral(R"(/home/o'neil/my pass\file)");
    const QString options = settings.connectOptions();
    QVERIFY2(options.contains(QStringLiteral(R"(passfile='/home/o\'neil/my pass\\file')")),
             qPrintable(options));
    // sslmode comes first, and options are separated by ';'.
    QVERIFY(options.startsWith(QStringLiteral("sslmode=require;")));
    // No option without a value the driver could take apart differently.
    for (const QString& option : options.split(QLatin1Char(';')))
        QVERIFY2(option.contains(QLatin1Char('=')), qPrintable(option));
}

QTEST_GUILESS_MAIN(TestArchiveSettings)
#include "tst_archivesettings.moc"

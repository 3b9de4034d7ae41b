/*
 * Checks how InstallSettings reads an INI file holding factory machines (each a drive serial and a
 * computer name), a file code page, an office program folder and whether reasons are required. A
 * missing, unreadable or malformed file yields the defaults: no machines, GBK, an empty folder and
 * reasons not required. The defaults apply to the whole file even when its earlier sections are
 * well formed. Each test writes the INI into a temporary folder through writeIni, loads it, and
 * queries the accessors and isFactoryMachine, which matches both parts of an identity exactly and
 * with case. Loading neither creates nor rewrites the file.
 */
#include "documents/InstallSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the path of install.ini in dir, or an empty string when the file cannot be opened or
// fully written; Truncate replaces any earlier contents.
QString writeIni(const QTemporaryDir& dir, const QByteArray& contents) {
    const QString path = dir.filePath(QStringLiteral("install.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(contents) != contents.size())
        return {};
    return path;
}

// The QVERIFY and QCOMPARE failures here return only from this helper, but they are still recorded
// against the calling test.
void verifyDefaults(const InstallSettings& settings) {
    QVERIFY(settings.factoryMachines().isEmpty());
    QCOMPARE(settings.codePage(), QStringLiteral("GBK"));
    QCOMPARE(settings.officeProgramFolder(), QString());
    QVERIFY(!settings.reasonsRequired());
}

const QByteArray TwoMachines = "[FactoryMachines]\n"
                               "size=2\n"
                               "1\\DriveSerial=S3Z9NB0K123456A\n"
                               "1\\ComputerName=factory-pc1\n"
                               "2\\DriveSerial=WD-WCC4N1234567\n"
                               "2\\ComputerName=\"LAB, Room 2\"\n"
                               "\n"
                               "[Files]\n"
                               "CodePage=windows-1252\n"
                               "\n"
                               "[Office]\n"
                               "ProgramFolder=/opt/libreoffice7.6/program\n";

} // namespace

class TestInstallSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsWithoutFile();
    void corruptFileGivesDefaults_data();
    void corruptFileGivesDefaults();
    void wellFormedVariants();
    void identitiesAndValues();
    void identitiesMatchExactly_data();
    void identitiesMatchExactly();
    void emptySerialNeverMatches();
    void codePage_data();
    void codePage();
    void reasonsRequired_data();
    void reasonsRequired();
    void repositoryExample();
};

// Defaults must come from a default-constructed object, a missing path, an empty path and a path
// that is a folder.
void TestInstallSettings::defaultsWithoutFile() {
    verifyDefaults(InstallSettings());
    QTemporaryDir dir;
    const InstallSettings settings =
        InstallSettings::load(dir.filePath(QStringLiteral("no/such/install.ini")));
    verifyDefaults(settings);
    QVERIFY(!settings.isFactoryMachine(QStringLiteral("S3Z9NB0K123456A"),
                                       QStringLiteral("factory-pc1")));
    verifyDefaults(InstallSettings::load(QString()));
    // A folder where the file should be.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("install.ini"))));
    // A folder standing where the file should be is treated like a missing file.
    verifyDefaults(InstallSettings::load(dir.filePath(QStringLiteral("install.ini"))));
    // Loading creates nothing.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no/such/install.ini"))));
}

void TestInstallSettings::corruptFileGivesDefaults_data() {
    QTest::addColumn<QByteArray>("contents");
    // Every case keeps the valid TwoMachines text and adds one fault before or after it, so a pass
    // shows that the whole file is rejected and not only the bad line.
    QTest::newRow("unterminated section") << TwoMachines + "[Office\nProgramFolder=/x\n";
    QTest::newRow("line without =") << QByteArray("this is not an ini file\n") + TwoMachines;
    QTest::newRow("key without name") << TwoMachines + "=value\n";
    QTest::newRow("unterminated quote") << TwoMachines + "[Extra]\nName=\"open\n";
    QByteArray binary = TwoMachines;
    // The explicit length of 8 keeps the zero bytes in the appended data.
    binary.append("\x00\x01\x02\xff\xfe[\x00\n", 8);
    QTest::newRow("binary bytes") << binary;
    // Bytes that are not valid UTF-8 make the file count as corrupt.
    QTest::newRow("not UTF-8") << TwoMachines + "[Extra]\nName=\xb8\xdf\xb9\xe2\xff\n";
    QTest::newRow("control character") << TwoMachines + "[Extra]\nName=a\x1b[0m\n";
    QTest::newRow("empty section name") << TwoMachines + "[]\n";
}

void TestInstallSettings::corruptFileGivesDefaults() {
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString path = writeIni(dir, contents);
    // writeIni returns an empty path when it fails to write, which would otherwise test a missing
    // file instead.
    QVERIFY(!path.isEmpty());
    // Loaded twice: QSettings reports a format error only on the first read
    // of a file in a process, the result must not depend on that.
    for (int i = 0; i < 2; ++i) {
        const InstallSettings settings = InstallSettings::load(path);
        verifyDefaults(settings);
        QVERIFY(!settings.isFactoryMachine(QStringLiteral("S3Z9NB0K123456A"),
                                           QStringLiteral("factory-pc1")));
    }
}

// A tolerant but well-formed file: every variation here must still load.
void TestInstallSettings::wellFormedVariants() {
    // Comments of both kinds, Windows line ends, a byte order mark, blanks.
    QTemporaryDir dir;
    const QByteArray contents = "\xef\xbb\xbf; Tavrin\r\n"
                                "# installation settings\r\n"
                                "  [FactoryMachines]  \r\n"
                                "size = 1\r\n"
                                "1\\DriveSerial = \"ABC,123\"\r\n"
                                "1\\ComputerName=\xe5\xb7\xa5\xe5\x8e\x82-PC\r\n"
                                "\r\n"
                                "[Office]\r\n"
                                "ProgramFolder=/usr/lib/libreoffice/program\r\n";
    // The quoted serial keeps its comma, and the UTF-8 computer name is decoded into the Unicode
    // name compared below.
    const InstallSettings settings = InstallSettings::load(writeIni(dir, contents));
    QCOMPARE(settings.factoryMachines().size(), 1);
    QVERIFY(settings.isFactoryMachine(QStringLiteral("ABC,123"), QStringLiteral("工厂-PC")));
    QCOMPARE(settings.officeProgramFolder(), QStringLiteral("/usr/lib/libreoffice/program"));
    // Without a [Files] section, the code page stays at the default.
    QCOMPARE(settings.codePage(), QStringLiteral("GBK"));
}

void TestInstallSettings::identitiesAndValues() {
    QTemporaryDir dir;
    const QString path = writeIni(dir, TwoMachines);
    // A snapshot of the written bytes, compared after loading to show the file was not rewritten.
    const QByteArray before = TwoMachines;
    const InstallSettings settings = InstallSettings::load(path);
    const QList<FactoryMachineIdentity> expected{
        {QStringLiteral("S3Z9NB0K123456A"), QStringLiteral("factory-pc1")},
        {QStringLiteral("WD-WCC4N1234567"), QStringLiteral("LAB, Room 2")}};
    // Entries keep the order of the file, and the quotes around the second name are removed.
    QCOMPARE(settings.factoryMachines(), expected);
    QCOMPARE(settings.codePage(), QStringLiteral("windows-1252"));
    QCOMPARE(settings.officeProgramFolder(), QStringLiteral("/opt/libreoffice7.6/program"));
    // Reading never writes the file.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// A match needs both the serial and the name of the same entry, exactly; a change of case, a
// trailing blank, a prefix or a crossed pair each fail.
void TestInstallSettings::identitiesMatchExactly_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("computer");
    QTest::addColumn<bool>("factory");
    QTest::newRow("first") << "S3Z9NB0K123456A"
                           << "factory-pc1" << true;
    QTest::newRow("second") << "WD-WCC4N1234567"
                            << "LAB, Room 2" << true;
    QTest::newRow("computer name in other case") << "S3Z9NB0K123456A"
                                                 << "FACTORY-PC1" << false;
    QTest::newRow("serial in other case") << "s3z9nb0k123456a"
                                          << "factory-pc1" << false;
    QTest::newRow("pairs crossed") << "S3Z9NB0K123456A"
                                   << "LAB, Room 2" << false;
    QTest::newRow("serial with a blank") << "S3Z9NB0K123456A "
                                         << "factory-pc1" << false;
    QTest::newRow("part of the serial") << "S3Z9NB0K"
                                        << "factory-pc1" << false;
    QTest::newRow("empty computer name") << "S3Z9NB0K123456A"
                                         << "" << false;
    QTest::newRow("unknown") << "XYZ"
                             << "office-pc" << false;
}

void TestInstallSettings::identitiesMatchExactly() {
    QFETCH(QString, serial);
    QFETCH(QString, computer);
    QFETCH(bool, factory);
    QTemporaryDir dir;
    const InstallSettings settings = InstallSettings::load(writeIni(dir, TwoMachines));
    QCOMPARE(settings.isFactoryMachine(serial, computer), factory);
}

// Entries with an empty or a missing serial are dropped, so an empty serial from a machine cannot
// match them.
void TestInstallSettings::emptySerialNeverMatches() {
    QTemporaryDir dir;
    const InstallSettings settings =
        InstallSettings::load(writeIni(dir, "[FactoryMachines]\n"
                                            "size=3\n"
                                            "1\\DriveSerial=\n"
                                            "1\\ComputerName=blank-serial-pc\n"
                                            "2\\ComputerName=no-serial-pc\n"
                                            "3\\DriveSerial=\"  \"\n"
                                            "3\\ComputerName=blanks-pc\n"));
    // A null QString and an empty literal are both tried, and neither matches.
    QVERIFY(!settings.isFactoryMachine(QString(), QStringLiteral("blank-serial-pc")));
    QVERIFY(!settings.isFactoryMachine(QStringLiteral(""), QStringLiteral("no-serial-pc")));
    QVERIFY(!settings.isFactoryMachine(QString(), QString()));
    // The empty ones are dropped; the all-blank serial is kept as written
    // and matches only itself (a drive serial is trimmed, so never in practice).
    QCOMPARE(settings.factoryMachines().size(), 1);
    // The kept entry's serial is two blanks, so an empty serial does not match it.
    QVERIFY(!settings.isFactoryMachine(QString(), QStringLiteral("blanks-pc")));
}

// An empty or unknown name falls back to GBK; a known name is kept as written after its
// surrounding blanks are trimmed.
void TestInstallSettings::codePage_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("codePage");
    QTest::newRow("absent") << QByteArray("[Office]\nProgramFolder=\n") << "GBK";
    QTest::newRow("empty") << QByteArray("[Files]\nCodePage=\n") << "GBK";
    QTest::newRow("unknown name") << QByteArray("[Files]\nCodePage=NoSuchCodePage\n") << "GBK";
    QTest::newRow("GBK") << QByteArray("[Files]\nCodePage=GBK\n") << "GBK";
    QTest::newRow("Big5") << QByteArray("[Files]\nCodePage=Big5\n") << "Big5";
    QTest::newRow("UTF-8") << QByteArray("[Files]\nCodePage=UTF-8\n") << "UTF-8";
    QTest::newRow("surrounding blanks")
        << QByteArray("[Files]\nCodePage=  windows-1252  \n") << "windows-1252";
}

void TestInstallSettings::codePage() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, codePage);
    QTemporaryDir dir;
    const InstallSettings settings = InstallSettings::load(writeIni(dir, contents));
    QCOMPARE(settings.codePage(), codePage);
    // None of these files lists machines, so the list must stay empty.
    QVERIFY(settings.factoryMachines().isEmpty());
}

// Only the [Records] section counts; "true" in any case after trimming, or "1", means required,
// while "yes" does not.
void TestInstallSettings::reasonsRequired_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("required");
    QTest::newRow("absent") << QByteArray("[Office]\nProgramFolder=\n") << false;
    QTest::newRow("false") << QByteArray("[Records]\nReasonsRequired=false\n") << false;
    QTest::newRow("true") << QByteArray("[Records]\nReasonsRequired=true\n") << true;
    QTest::newRow("True, with blanks") << QByteArray("[Records]\nReasonsRequired= True \n") << true;
    QTest::newRow("1") << QByteArray("[Records]\nReasonsRequired=1\n") << true;
    QTest::newRow("yes is not a yes") << QByteArray("[Records]\nReasonsRequired=yes\n") << false;
    QTest::newRow("in another section") << QByteArray("[Checks]\nReasonsRequired=true\n") << false;
}

void TestInstallSettings::reasonsRequired() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, required);
    QTemporaryDir dir;
    QCOMPARE(InstallSettings::load(writeIni(dir, contents)).reasonsRequired(), required);
}

// Runs only when the source-folder environment variable is set, and then checks the example INI in
// the source tree.
void TestInstallSettings::repositoryExample() {
    const QString source = qEnvironmentVariable("TAVRIN_SOURCE_DIR");
    if (source.isEmpty())
        QSKIP("TAVRIN_SOURCE_DIR is not set");
    const QString path = QDir(source).filePath(QStringLiteral("data/install.ini"));
    QVERIFY(QFile::exists(path));
    // Well formed, with no identities and the defaults.
    QCOMPARE(QSettings(path, QSettings::IniFormat).status(), QSettings::NoError);
    verifyDefaults(InstallSettings::load(path));
}

QTEST_GUILESS_MAIN(TestInstallSettings)
#include "tst_installsettings.moc"

// Where a portable and an installed program find and keep their files.
#include "platform/ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs each private slot as one test case; each builds a ProgramPaths for one layout and
// compares the paths it answers with fixed strings.
class TestProgramPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void portableKeepsEverythingBesideTheProgram();
    void installedReadsThePrefixAndWritesTheUserFolders();
    void aUserCopyOfTheInstallSettingsWins();
};

void TestProgramPaths::portableKeepsEverythingBesideTheProgram() {
    // Built from a single folder, the object counts as portable: data files go under its "data"
    // subfolder, and the template folder, translations and helper sit directly beside them.
    const ProgramPaths paths(QStringLiteral("/opt/tavrin"));
    QVERIFY(paths.isPortable());
    QCOMPARE(paths.settingsDatabase(), QStringLiteral("/opt/tavrin/data/data.mdb"));
    QCOMPARE(paths.installSettings(), QStringLiteral("/opt/tavrin/data/install.ini"));
    QCOMPARE(paths.adjustmentFactors(), QStringLiteral("/opt/tavrin/data/AdjData.ini"));
    QCOMPARE(paths.userManual(), QStringLiteral("/opt/tavrin/data/UserManual.html"));
    QCOMPARE(paths.templateFolder(), QStringLiteral("/opt/tavrin/Template"));
    QCOMPARE(paths.sheetHelper(), QStringLiteral("/opt/tavrin/tavrin-sheet"));
    QCOMPARE(paths.translationsFolder(), QStringLiteral("/opt/tavrin/translations"));
}

void TestProgramPaths::installedReadsThePrefixAndWritesTheUserFolders() {
    // installed() takes, in this order, the prefix, the system configuration folder, the user's
    // configuration folder and the user's data folder.
    const ProgramPaths paths =
        ProgramPaths::installed(QStringLiteral("/usr"), QStringLiteral("/etc/tavrin"),
                                QStringLiteral("/home/ann/.config/Tavrin"),
                                QStringLiteral("/home/ann/.local/share/Tavrin"));
    QVERIFY(!paths.isPortable());
    // What the program writes is the user's.
    QCOMPARE(paths.dataFolder(), QStringLiteral("/home/ann/.local/share/Tavrin"));
    QCOMPARE(paths.settingsDatabase(), QStringLiteral("/home/ann/.local/share/Tavrin/data.mdb"));
    QCOMPARE(paths.adjustmentFactors(),
             QStringLiteral("/home/ann/.local/share/Tavrin/AdjData.ini"));
    // The user's choices of the program's look are configuration.
    QCOMPARE(paths.userPreferences(), QStringLiteral("/home/ann/.config/Tavrin/tavrin.ini"));
    // What it only reads comes with the installation.
    QCOMPARE(paths.installSettings(), QStringLiteral("/etc/tavrin/install.ini"));
    // Read-only parts derive from the prefix through share, share/doc and libexec subfolders:
    // "/usr" gives "/usr/share/tavrin/Template" and "/usr/libexec/tavrin/tavrin-sheet".
    QCOMPARE(paths.templateFolder(), QStringLiteral("/usr/share/tavrin/Template"));
    QCOMPARE(paths.userManual(), QStringLiteral("/usr/share/doc/tavrin/UserManual.html"));
    QCOMPARE(paths.sheetHelper(), QStringLiteral("/usr/libexec/tavrin/tavrin-sheet"));
    QCOMPARE(paths.translationsFolder(), QStringLiteral("/usr/share/tavrin/translations"));
}

void TestProgramPaths::aUserCopyOfTheInstallSettingsWins() {
    // QTemporaryDir deletes its folder on destruction, so the user copy written below does not
    // outlive the test.
    QTemporaryDir home;
    const QString userConfig = home.filePath(QStringLiteral("config"));
    const ProgramPaths paths = ProgramPaths::installed(
        QStringLiteral("/usr"), QStringLiteral("/etc/tavrin"), userConfig, home.path());
    // No user copy exists yet, so the file in the system configuration folder is answered.
    QCOMPARE(paths.installSettings(), QStringLiteral("/etc/tavrin/install.ini"));
    QVERIFY(QDir().mkpath(userConfig));
    QFile copy(userConfig + QStringLiteral("/install.ini"));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.close();
    // The same const object now answers the user copy, so installSettings() looks at the disk when
    // called, not only when the object was built.
    QCOMPARE(paths.installSettings(), userConfig + QStringLiteral("/install.ini"));
}

QTEST_GUILESS_MAIN(TestProgramPaths)
#include "tst_programpaths.moc"

// The chosen language, kept in the user's preferences file beside other
// choices of theirs.
#include "documents/LanguagePreference.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestLanguagePreference : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aChoiceIsReadBackAfterARestart_data();
    void aChoiceIsReadBackAfterARestart();
    void anythingElseIsOriginal_data();
    void anythingElseIsOriginal();
    void otherChoicesInTheFileAreKept();
    void anUnwritableFileIsReported();
};

// The stored text differs from the row name: Original is stored as "Original", and the languages
// as the locale names en and zh_CN.
void TestLanguagePreference::aChoiceIsReadBackAfterARestart_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Original") << int(Language::Original) << QStringLiteral("Original");
    QTest::newRow("English") << int(Language::English) << QStringLiteral("en");
    QTest::newRow("Simplified Chinese")
        << int(Language::SimplifiedChinese) << QStringLiteral("zh_CN");
}

void TestLanguagePreference::aChoiceIsReadBackAfterARestart() {
    QFETCH(int, language);
    QFETCH(QString, stored);
    QTemporaryDir dir;
    // The user's configuration folder need not exist yet.
    const QString file = dir.filePath(QStringLiteral("config/Tavrin/tavrin.ini"));
    // From another choice, so that writing this one is what changes the file.
    const Language other =
        Language(language) == Language::English ? Language::SimplifiedChinese : Language::English;
    // Writing another language first means the second write must replace an existing value and not
    // just fill an empty file.
    QVERIFY(LanguagePreference::write(file, other));
    QVERIFY(LanguagePreference::write(file, Language(language)));
    QCOMPARE(int(LanguagePreference::read(file)), language);
    // The raw value under Language/Choice pins the exact stored text, beyond the round trip
    // through read.
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("Language/Choice")),
             QVariant(stored));
}

// Anything other than a known choice reads as Original: no file, no key, an unknown code, the
// wrong letter case, or bytes that are not INI.
void TestLanguagePreference::anythingElseIsOriginal_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("no choice") << QByteArray("[Chart]\nScaleToReadings=true\n");
    QTest::newRow("unknown language") << QByteArray("[Language]\nChoice=fr\n");
    QTest::newRow("wrong case") << QByteArray("[Language]\nChoice=ZH_cn\n");
    QTest::newRow("not INI") << QByteArray("\x00\x01\xff garbage", 12);
}

void TestLanguagePreference::anythingElseIsOriginal() {
    QFETCH(QByteArray, contents);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tavrin.ini"));
    // Only the "no file" row has null contents, so only that row leaves the file unwritten.
    if (!contents.isNull()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    QCOMPARE(LanguagePreference::read(file), Language::Original);
}

void TestLanguagePreference::otherChoicesInTheFileAreKept() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tavrin.ini"));
    {
        // The scope ends so that QSettings is destroyed and writes the file before
        // LanguagePreference::write opens it.
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Chart/ScaleToReadings"), true);
    }
    QVERIFY(LanguagePreference::write(file, Language::SimplifiedChinese));
    // The value is read back as the text "true", since the INI file stores text.
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("Chart/ScaleToReadings")),
             QVariant(QStringLiteral("true")));
}

void TestLanguagePreference::anUnwritableFileIsReported() {
    QTemporaryDir dir;
    // A folder where the file should be cannot be written as a file.
    const QString file = dir.filePath(QStringLiteral("tavrin.ini"));
    // mkpath creates a folder at the very path that write has to use as a file.
    QVERIFY(QDir().mkpath(file));
    QVERIFY(!LanguagePreference::write(file, Language::English));
    // After a failed write, reading the same path still gives Original.
    QCOMPARE(LanguagePreference::read(file), Language::Original);
}

QTEST_GUILESS_MAIN(TestLanguagePreference)
#include "tst_languagepreference.moc"

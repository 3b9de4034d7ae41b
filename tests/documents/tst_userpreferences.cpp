// The user's preferences file: what it reads, what it keeps for the next
// start, and where it cannot be written.
#include "documents/UserPreferences.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestUserPreferences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the bytes of the preferences file and the choice expected from them.
    void readsTheChoice_data() {
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QTest::addColumn<bool>("scaleToReadings");
        QTest::newRow("no file: off") << QByteArray() << false;
        // An empty but non-null array, so a file of zero bytes is written, unlike in the row
        // above.
        QTest::newRow("empty file: off") << QByteArray("") << false;
        QTest::newRow("true") << QByteArray("[Chart]\nScaleToReadings=true\n") << true;
        // The value still counts with blanks around it and in capitals.
        QTest::newRow("TRUE, blanks around")
            << QByteArray("[Chart]\nScaleToReadings = TRUE \n") << true;
        QTest::newRow("1") << QByteArray("[Chart]\nScaleToReadings=1\n") << true;
        QTest::newRow("false") << QByteArray("[Chart]\nScaleToReadings=false\n") << false;
        QTest::newRow("0") << QByteArray("[Chart]\nScaleToReadings=0\n") << false;
        QTest::newRow("a word that is no yes")
            << QByteArray("[Chart]\nScaleToReadings=no\n") << false;
        // The key is read only under its own section.
        QTest::newRow("another section") << QByteArray("[View]\nScaleToReadings=true\n") << false;
        // The length 9 keeps the zero byte and every byte after it; without it the array would end
        // at the first zero byte.
        QTest::newRow("not text") << QByteArray("\x00\x01\xff[Chart\n=", 9) << false;
    }
    void readsTheChoice() {
        QFETCH(QByteArray, content);
        QFETCH(bool, scaleToReadings);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tavrin.ini"));
        // isNull holds only for the default-constructed array of the first row, so every other row
        // writes a file, even an empty one.
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QCOMPARE(UserPreferences(path).scaleToReadings(), scaleToReadings);
    }

    // The choice outlives the program: a later start reads it back. The
    // user's configuration folder need not exist yet.
    void keepsTheChoiceForTheNextStart() {
        QTemporaryDir dir;
        // None of the folders between the temporary folder and the file exist yet, so writing must
        // create them.
        const QString path = dir.filePath(QStringLiteral("config/Tavrin/tavrin.ini"));
        // Each read and write uses a new UserPreferences, so what is read back comes from the file
        // and not from an object that set it.
        QVERIFY(UserPreferences(path).setScaleToReadings(true));
        QCOMPARE(UserPreferences(path).scaleToReadings(), true);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // On failure the message shows the file as it was written.
        QVERIFY2(written.contains("[Chart]") && written.contains("ScaleToReadings=true"),
                 written.constData());
        file.close();

        // Writing again over the existing file turns the choice back off.
        QVERIFY(UserPreferences(path).setScaleToReadings(false));
        QCOMPARE(UserPreferences(path).scaleToReadings(), false);
    }

    void aPlaceNobodyMayWriteSaysSo() {
        // On Linux no new folder can be made under /proc, so the setter must report the failure by
        // returning false.
        UserPreferences preferences(QStringLiteral("/proc/tavrin-test/tavrin.ini"));
        QVERIFY(!preferences.setScaleToReadings(true));
    }
};

QTEST_GUILESS_MAIN(TestUserPreferences)
#include "tst_userpreferences.moc"

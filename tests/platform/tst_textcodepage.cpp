/*
 * Checks TextCodePage, which turns text into the bytes of a named code page and back, each way
 * giving a std::optional. encodesAndDecodes builds one page per row from its name and requires
 * encode(text) to give exactly the row's bytes and decode(bytes) to give exactly its text.
 * refusesWhatTheCodePageCannotCarry requires an empty optional where the page cannot represent the
 * input or does not know the name.
 */
#include "platform/TextCodePage.h"

#include <QTest>

// Pure ASCII skips the converter where the code page writes ASCII as its
// own bytes; everywhere else the converter has the last word.
class TestTextCodePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encodesAndDecodes_data();
    void encodesAndDecodes();
    void refusesWhatTheCodePageCannotCarry_data();
    void refusesWhatTheCodePageCannotCarry();
};

void TestTextCodePage::encodesAndDecodes_data() {
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The row includes quotes and CR LF, which must come out unchanged byte for byte.
    QTest::newRow("GBK, ASCII") << "GBK"
                                << "\"S001\",\"95.3\"\r\n"
                                << QByteArray("\"S001\",\"95.3\"\r\n");
    QTest::newRow("GBK, Chinese") << "GBK" << QString::fromUtf8("样品 1")
                                  << QByteArray("\xd1\xf9\xc6\xb7 1");
    QTest::newRow("windows-1252, ASCII and a euro sign")
        << "windows-1252" << QString::fromUtf8("5 €") << QByteArray("5 \x80");
    // ASCII that is not written as itself: no shortcut may apply.
    QTest::newRow("UTF-16LE, ASCII") << "UTF-16LE"
                                     << "AB" << QByteArray("A\0B\0", 4);
    // Empty text and empty bytes must give present-but-empty values, not an empty optional.
    QTest::newRow("empty") << "GBK" << QString() << QByteArray();
}

void TestTextCodePage::encodesAndDecodes() {
    QFETCH(QString, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const TextCodePage page(codePage);
    // The name must be recognised before the conversions are worth checking.
    QVERIFY(page.isValid());
    // Comparing with an optional makes a refusal fail the check instead of passing as empty bytes.
    QCOMPARE(page.encode(text), std::optional<QByteArray>(bytes));
    QCOMPARE(page.decode(bytes), std::optional<QString>(text));
}

void TestTextCodePage::refusesWhatTheCodePageCannotCarry_data() {
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("text");     // refused by encode, when not empty
    QTest::addColumn<QByteArray>("bytes"); // refused by decode, when not empty
    QTest::newRow("GBK: a lone lead byte") << "GBK" << QString() << QByteArray("ab\x81");
    QTest::newRow("GBK: a Thai letter") << "GBK" << QString::fromUtf8("ab\u0E01") << QByteArray();
    // An unknown code page refuses even plain ASCII, so the ASCII shortcut never stands in for a
    // missing converter.
    QTest::newRow("unknown code page, ASCII") << "no-such-code-page"
                                              << "ab" << QByteArray("ab");
}

void TestTextCodePage::refusesWhatTheCodePageCannotCarry() {
    QFETCH(QString, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const TextCodePage page(codePage);
    // An empty column leaves that direction untested for the row.
    if (!text.isEmpty())
        QVERIFY(!page.encode(text));
    if (!bytes.isEmpty())
        QVERIFY(!page.decode(bytes));
}

QTEST_GUILESS_MAIN(TestTextCodePage)
#include "tst_textcodepage.moc"

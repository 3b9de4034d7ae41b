// The status line is read from outside the program, so each wording is
// compared here character for character with what the user has always seen.

#include "link/LinkStatusLine.h"

#include <QTest>

// Registering the enum lets each data row carry the kind of line as a column.
Q_DECLARE_METATYPE(LinkStatusLine)

class TestLinkStatusLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachLineReadsAsAlways_data();
    void eachLineReadsAsAlways();
};

// Each row gives the kind of line, the link message, the model and the exact text expected; the
// port is always COM4.
void TestLinkStatusLine::eachLineReadsAsAlways_data() {
    QTest::addColumn<LinkStatusLine>("line");
    QTest::addColumn<QString>("linkMessage");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("expected");

    // The opened message starts with a full-width comma, the others with an ASCII one; each is
    // passed through unchanged.
    const QString opened = QStringLiteral("，the communication port was opened!");
    const QString failed = QStringLiteral(",open communication port failed!");
    const QString isOpen = QStringLiteral(",communication port is open!");
    // The model is given but left out of this wording.
    QTest::newRow("start-up, opened")
        << LinkStatusLine::StartUpOpened << opened << QStringLiteral("VK300")
        << QStringLiteral(" he current communication port is COM4，the communication port was "
                          "opened!");
    QTest::newRow("start-up, not opened")
        << LinkStatusLine::StartUpNotOpened << failed << QStringLiteral("Unknown")
        << QStringLiteral(" The current communication port is COM4,open communication port "
                          "failed! Instrument Model: Unknown");
    // This kind has no fixed text of its own and passes on whatever link message it is given.
    QTest::newRow("start-up, settings unreadable")
        << LinkStatusLine::StartUpSettingsUnreadable
        << QStringLiteral(",open the communication port failed!") << QStringLiteral("Unknown")
        << QStringLiteral(" he current communication port is COM4,open the communication port "
                          "failed! Instrument Model: Unknown");
    // This differs from the start-up wording only by the three spaces before the model.
    QTest::newRow("tick, port closed")
        << LinkStatusLine::TickPortClosed << failed << QStringLiteral("Unknown")
        << QStringLiteral(" The current communication port is COM4,open communication port "
                          "failed!   Instrument Model: Unknown");
    QTest::newRow("instrument silent")
        << LinkStatusLine::InstrumentSilent << isOpen << QStringLiteral("Unknown")
        << QStringLiteral(" The current communication port is COM4,communication port is open!"
                          "   Instrument Model: Unknown");
    // Here "model" is written in lower case, unlike in the start-up and tick wordings.
    QTest::newRow("model received")
        << LinkStatusLine::ModelReceived << opened << QStringLiteral("VK100S")
        << QStringLiteral(" The current communication port is COM4，the communication port was "
                          "opened! Instrument model: VK100S");
    // Dialog lines say "current setting of" and, when the port is open, leave the model out.
    QTest::newRow("dialog, port open")
        << LinkStatusLine::DialogPortOpen << isOpen << QStringLiteral("VK300")
        << QStringLiteral(" The current setting of the communication port is COM4,communication "
                          "port is open!");
    // The model is copied exactly as given, even when it is not ASCII.
    QTest::newRow("dialog, port closed")
        << LinkStatusLine::DialogPortClosed << QStringLiteral(",open communication port failure!")
        << QStringLiteral("未知")
        << QStringLiteral(" The current setting of the communication port is COM4,open "
                          "communication port failure! Instrument model: 未知");
    // A refused port ignores the port name, the message and the model, and gives one fixed
    // sentence.
    QTest::newRow("dialog, port refused")
        << LinkStatusLine::DialogPortRefused << isOpen << QStringLiteral("VK300")
        << QStringLiteral(" Ineffective communication port or communication port is occupied!");
}

void TestLinkStatusLine::eachLineReadsAsAlways() {
    QFETCH(LinkStatusLine, line);
    QFETCH(QString, linkMessage);
    QFETCH(QString, model);
    QFETCH(QString, expected);
    // The whole line is compared, so any change in spacing or punctuation fails.
    QCOMPARE(composeLinkStatus(line, QStringLiteral("COM4"), linkMessage, model), expected);
}

// No widget is built, so the test needs no display.
QTEST_GUILESS_MAIN(TestLinkStatusLine)
#include "tst_linkstatusline.moc"

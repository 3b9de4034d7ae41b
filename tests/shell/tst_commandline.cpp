// The program's command line.
#include "shell/CommandLine.h"

#include <QDir>
#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
};

// Each row passes the arguments without the program name. The expected action is compared as an
// int. An expected file of QString() means no file was taken. outputHas only has to occur
// somewhere in the output, and an empty QString() occurs in any text.
void TestCommandLine::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("outputHas");
    const int run = int(CommandLine::Action::Run);
    const int print = int(CommandLine::Action::Print);
    const int refuse = int(CommandLine::Action::Refuse);
    const QString cwd = QDir::currentPath();
    QTest::newRow("nothing") << QStringList{} << run << QString() << QString();
    // A relative name is expected to be joined to the directory the test runs in: run from
    // /home/x, run1.vk must come back as /home/x/run1.vk.
    QTest::newRow("a file, made absolute")
        << QStringList{"run1.vk"} << run << cwd + "/run1.vk" << QString();
    // An absolute path, blank included, is expected back unchanged.
    QTest::newRow("an absolute file")
        << QStringList{"/data/a b.vk"} << run << "/data/a b.vk" << QString();
    QTest::newRow("--version") << QStringList{"--version"} << print << QString() << "Tavrin 9.8.7";
    QTest::newRow("--help") << QStringList{"--help"} << print << QString() << "FILE.vk";
    QTest::newRow("-h") << QStringList{"-h"} << print << QString() << "Usage: tavrin";
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate"} << refuse << QString() << "frobnicate";
    // Two file names are refused as a whole, not read as one file.
    QTest::newRow("two files") << QStringList{"a.vk", "b.vk"} << refuse << QString()
                               << "Only one data file";
}

void TestCommandLine::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, file);
    QFETCH(QString, outputHas);
    // "tavrin" stands in the first position as the program name, and 9.8.7 is the version that the
    // --version row expects to find in "Tavrin 9.8.7".
    const CommandLine line =
        CommandLine::parse(QStringList{"tavrin"} + arguments, QStringLiteral("9.8.7"));
    QCOMPARE(int(line.action), action);
    QCOMPARE(line.file, file);
    // On failure the whole output is printed, so a missing text can be seen against what was
    // written.
    QVERIFY2(line.output.contains(outputHas), qPrintable(line.output));
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"

/*
 * Checks HelpWindow, which shows an HTML manual from a given path and reports a missing file
 * through the prompter. openManual returns false and shows one prompt when the file is absent. It
 * returns true and shows the window when the file is present, and it scrolls back to the top each
 * time it opens. The data-driven case loads the manual under TAVRIN_SOURCE_DIR and checks that it
 * mentions each menu label, message and file name that the list gives.
 */
#include "shell/HelpWindow.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

class TestHelpWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingManualIsExplained() {
        QTemporaryDir dir;
        // The data subfolder is never created, so the manual file cannot exist.
        const QString path = dir.filePath(QStringLiteral("data/UserManual.html"));
        ScriptedPrompter prompter;
        HelpWindow help(path, prompter);
        QVERIFY(!help.openManual());
        QVERIFY(!help.isVisible());
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().title, QStringLiteral("Tavrin - Prompt"));
        QCOMPARE(prompter.shown().first().text, HelpWindow::missingManualMessage(path));
        // The message shows the path with the platform's native separators, for example
        // backslashes on Windows.
        QVERIFY(prompter.shown().first().text.contains(QDir::toNativeSeparators(path)));
    }

    void opensTheManualAtItsStart() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("UserManual.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray html = "<html><body><h1>Start</h1>";
        // Three hundred paragraphs make the page taller than the window, so there is something to
        // scroll.
        for (int i = 0; i < 300; ++i)
            html += "<p>Line " + QByteArray::number(i) + "</p>";
        html += "<p id=\"end\">The end</p></body></html>";
        file.write(html);
        file.close();

        ScriptedPrompter prompter;
        HelpWindow help(path, prompter);
        QVERIFY(help.openManual());
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QVERIFY(prompter.shown().isEmpty());
        QCOMPARE(help.windowTitle(), QStringLiteral("Tavrin - User Manual"));
        QVERIFY(help.Browser->toPlainText().startsWith(QStringLiteral("Start")));

        // Opened again after reading further down, it starts at the top.
        help.Browser->scrollToAnchor(QStringLiteral("end"));
        // A value above zero proves that the scroll took place; otherwise the check for zero after
        // reopening would prove nothing.
        QVERIFY(help.Browser->verticalScrollBar()->value() > 0);
        // The window is closed and opened again through openManual, which must reset the scroll
        // position.
        help.close();
        QVERIFY(help.openManual());
        QCOMPARE(help.Browser->verticalScrollBar()->value(), 0);
        QVERIFY(help.isVisible());
    }

    // The installed manual covers what an inspector meets in the program.
    void theManualDescribesTheProgram_data() {
        QTest::addColumn<QString>("text");
        // Each text serves both as the row's name and as the expected content, decoded as UTF-8.
        for (const char* text :
             {"Communication Port Setting(C)",
              "Measure(M)",
              "Data Upload To Computer(U)",
              "Set As Standard Sample",
              "Tolerance Setting(T)",
              "Delete Selected Information",
              "Export Selected Information",
              "Print Report",
              "Print Information Setting(I)",
              "Open File(O)",
              "Save As(E)",
              "Calibration(C)",
              "Standard Value Write In(W)",
              "Instrument Configuration Download(D)",
              "Zero Correction(Z)",
              "Data Adjustment Factor(D)",
              "Communication port is not open!",
              "Ineffective communication port or communication port is occupied!",
              "Unknown",
              "vksim",
              "Ctrl+F",
              "Troubleshooting",
              "Analysis(A)",
              "Statistics",
              "Cpk",
              "ASTM D523",
              "Export CSV...",
              "Arrival time",
              "Scale to Readings",
              "tavrin.ini",
              "history.sqlite",
              "[Archive]",
              "~/.pgpass",
              "GRANT SELECT, INSERT ON readings, row_renames, schema_version TO station"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }

    void theManualDescribesTheProgram() {
        QFETCH(QString, text);
        // If TAVRIN_SOURCE_DIR is not set, the path becomes /data/UserManual.html. The failure
        // message prints the path so a wrong variable can be seen.
        const QString path =
            qEnvironmentVariable("TAVRIN_SOURCE_DIR") + QStringLiteral("/data/UserManual.html");
        ScriptedPrompter prompter;
        HelpWindow help(path, prompter);
        QVERIFY2(help.openManual(), qPrintable(path));
        QVERIFY2(help.Browser->toPlainText().contains(text), qPrintable(text));
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"

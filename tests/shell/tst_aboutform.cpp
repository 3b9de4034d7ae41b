/*
 * Checks the about dialog: once shown it must carry the expected title, labels, notice and
 * buttons, be modal and of fixed size, and close by either the OK button or Escape. versionText is
 * checked on its own, turning any version string into exactly three dotted parts. Each data-driven
 * test has a _data function that adds one row per case, and its namesake reads a row's values with
 * QFETCH.
 */
#include "shell/AboutForm.h"

#include <QTest>

class TestAboutForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTitleVersionAndNotice() {
        frmAbout box(QStringLiteral("1.4.2"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About Tavrin"));
        QVERIFY(box.isModal());
        QCOMPARE(box.lblTitle->text(), QStringLiteral("Tavrin"));
        QCOMPARE(box.lblVersion->text(), QStringLiteral("Version: 1.4.2"));
        QCOMPARE(box.lblDescription->text(),
                 QStringLiteral("Description: For VK series gloss meter"));
        QCOMPARE(box.lblDisclaimer->text(), frmAbout::OwnerNotice);
        QVERIFY(!frmAbout::OwnerNotice.isEmpty());
        QCOMPARE(box.cmdOK->text(), QStringLiteral("OK"));
        QVERIFY(box.cmdOK->isDefault());
        // No system-information tool on this platform.
        QVERIFY(box.cmdSysInfo->isHidden());
        // A box of fixed size.
        QCOMPARE(box.minimumSize(), box.maximumSize());
    }

    // Rows for versionText: a fourth part is dropped, missing parts become 0, and an empty string
    // gives "Version: 0.0.0".
    void versionText_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("major.minor.revision") << "1.0.0"
                                              << "Version: 1.0.0";
        QTest::newRow("two-digit parts") << "2.13.107"
                                         << "Version: 2.13.107";
        QTest::newRow("a fourth part is dropped") << "1.2.3.4"
                                                  << "Version: 1.2.3";
        QTest::newRow("missing revision") << "3.1"
                                          << "Version: 3.1.0";
        QTest::newRow("no version at all") << ""
                                           << "Version: 0.0.0";
    }

    void versionText() {
        QFETCH(QString, version);
        QFETCH(QString, text);
        QCOMPARE(frmAbout::versionText(version), text);
    }

    void okAndEscapeClose_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("OK") << false;
        QTest::newRow("Escape") << true;
    }

    // Runs once per row, closing the box either with Escape or by clicking OK; either way the box
    // must be hidden afterward.
    void okAndEscapeClose() {
        QFETCH(bool, byEscape);
        frmAbout box(QStringLiteral("1.0.0"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        if (byEscape)
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            QTest::mouseClick(box.cmdOK, Qt::LeftButton);
        QVERIFY(!box.isVisible());
    }
};

// QTEST_MAIN provides the full application object that showing the widget-based dialog needs.
QTEST_MAIN(TestAboutForm)
#include "tst_aboutform.moc"

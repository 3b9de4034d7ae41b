// The borderless wait window: its size and a label that stays centred for
// whatever text it is given.
#include "platform/Twips.h"
#include "windows/WaitForm.h"

#include <QLabel>
#include <QTest>

class TestWaitForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void designGeometry();
    void labelStaysCentred_data();
    void labelStaysCentred();
};

void TestWaitForm::designGeometry() {
    QWidget owner;
    WaitForm form(&owner);
    const double dpi = Twips::screenDpi();
    QCOMPARE(form.size(), QSize(Twips::toPixels(6240, dpi), Twips::toPixels(1680, dpi)));
    QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form.Label1->y(), Twips::toPixels(600, dpi));
    QCOMPARE(form.text(), WaitForm::DesignText);
    QCOMPARE(form.Label1->palette().color(QPalette::WindowText), QColor(128, 128, 255));
}

void TestWaitForm::labelStaysCentred_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("design text") << "Correction, please wait...";
    QTest::newRow("longer than the design text") << "Zero correction, please wait...";
    QTest::newRow("short") << "Wait";
    QTest::newRow("wider than the window")
        << "Uploading, please wait... Uploading, please wait... Uploading, please wait...";
}

void TestWaitForm::labelStaysCentred() {
    QFETCH(QString, text);
    QWidget owner;
    owner.resize(900, 700);
    owner.show();
    WaitForm form(&owner);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Callers set the text before showing the window or while it is shown.
    form.setText(text);

    const QLabel* label = form.Label1;
    // The label fits its text ...
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    // ... and has as much room on its left as on its right.
    const int leftMargin = label->x();
    const int rightMargin = form.width() - (label->x() + label->width());
    QVERIFY2(qAbs(leftMargin - rightMargin) <= 1,
             qPrintable(QStringLiteral("%1 left, %2 right").arg(leftMargin).arg(rightMargin)));
}

QTEST_MAIN(TestWaitForm)
#include "tst_waitform.moc"

// Which angle to judge by, from the 60° figure: above 70 GU 20°, below
// 10 GU 85°, from 10 to 70 GU (both included) 60°.
#include "analysis/AngleAdvice.h"

#include <QTest>

// Checks the angle advice in two ways. The first takes single 60° figures through the threshold
// functions. The second takes table cell texts through the row function, which may return no
// advice.
class TestAngleAdvice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a 60° figure with the angle the advice must name. The figures sit on both
    // sides of each boundary: 10.0 and 70.0 expect 60°, while 9.9 and 70.1 fall outside.
    void boundaries_data() {
        QTest::addColumn<double>("gloss60");
        QTest::addColumn<QString>("angle");
        QTest::newRow("0 GU") << 0.0 << "85°";
        QTest::newRow("9.9 GU") << 9.9 << "85°";
        QTest::newRow("10 GU itself") << 10.0 << "60°";
        QTest::newRow("10.1 GU") << 10.1 << "60°";
        QTest::newRow("50 GU") << 50.0 << "60°";
        QTest::newRow("69.9 GU") << 69.9 << "60°";
        QTest::newRow("70 GU itself") << 70.0 << "60°";
        QTest::newRow("70.1 GU") << 70.1 << "20°";
        QTest::newRow("100 GU") << 100.0 << "20°";
        // A mean is judged as it is shown, with one decimal.
        QTest::newRow("mean 70.04 shows 70.0") << 70.04 << "60°";
        // 70.06 shows as 70.1, which is above 70. So 20° is expected although the raw figure is
        // only 0.06 past the boundary.
        QTest::newRow("mean 70.06 shows 70.1") << 70.06 << "20°";
        // Rounding lifts 9.96 onto the lower boundary as 10.0. That counts as within, so 60° is
        // expected, not 85°.
        QTest::newRow("mean 9.96 shows 10.0") << 9.96 << "60°";
        QTest::newRow("mean 9.94 shows 9.9") << 9.94 << "85°";
    }
    // One figure goes through three entry points, and all three must agree on the angle. Of the
    // reason texts, only the parts a reader relies on are checked.
    void boundaries() {
        QFETCH(double, gloss60);
        QFETCH(QString, angle);
        QCOMPARE(AngleName(AdvisedAngleFor(gloss60)), angle);

        const AngleAdvice three = ThreeAngleAdvice(gloss60);
        QCOMPARE(AngleName(three.angle), angle);
        QVERIFY2(three.reason.startsWith(QStringLiteral("Judge at ") + angle),
                 qPrintable(three.reason));
        // The expected quote uses the same one-decimal formatting as the display. For example,
        // 70.06 gives "70.1", so the reason must quote the rounded figure, not the raw one.
        const QString shown = QString::number(gloss60, 'f', 1);
        QVERIFY2(three.reason.contains(shown + QStringLiteral(" GU")), qPrintable(three.reason));

        // The 60°-only advice must choose the same angle as the three-angle advice. Its wording
        // either confirms 60° or points to a measurement at another angle.
        const AngleAdvice single = SixtyOnlyAdvice(gloss60);
        QCOMPARE(single.angle, three.angle);
        QVERIFY2(single.reason.contains(shown + QStringLiteral(" GU")), qPrintable(single.reason));
        if (angle == QStringLiteral("60°")) {
            QVERIFY2(single.reason.contains(QStringLiteral("60° is the right angle")),
                     qPrintable(single.reason));
        } else {
            // Another angle would tell these samples apart better.
            QVERIFY2(single.reason.contains(QStringLiteral("differentiate better")),
                     qPrintable(single.reason));
            // For 70.1 the text must contain "20° measurement", naming the angle to measure at
            // instead.
            QVERIFY2(single.reason.contains(angle + QStringLiteral(" measurement")),
                     qPrintable(single.reason));
        }
    }

    // Rows are cell texts as the table holds them, with "-" for an angle that has no reading.
    void rows_data() {
        QTest::addColumn<QString>("text20");
        QTest::addColumn<QString>("text60");
        QTest::addColumn<QString>("text85");
        QTest::addColumn<QString>("advice"); // the reason's start; empty: none
        QTest::newRow("three angles, high gloss") << "92"
                                                  << "85.3"
                                                  << "97"
                                                  << "Judge at 20°";
        QTest::newRow("three angles, at 70") << "40"
                                             << "70"
                                             << "80"
                                             << "Judge at 60°";
        QTest::newRow("three angles, at 10") << "2"
                                             << "10"
                                             << "30"
                                             << "Judge at 60°";
        QTest::newRow("three angles, matt") << "0.5"
                                            << "3.2"
                                            << "12"
                                            << "Judge at 85°";
        // With 20° and 85° both "-", the reason opens by quoting the 60° figure with one decimal
        // and where it lies. For example, "70" is quoted as "70.0".
        QTest::newRow("60° only, high") << "-"
                                        << "70.1"
                                        << "-"
                                        << "60° gives 70.1 GU, above";
        QTest::newRow("60° only, at 70") << "-"
                                         << "70"
                                         << "-"
                                         << "60° gives 70.0 GU, within";
        QTest::newRow("60° only, at 10") << "-"
                                         << "10"
                                         << "-"
                                         << "60° gives 10.0 GU, within";
        QTest::newRow("60° only, low") << "-"
                                       << "9.9"
                                       << "-"
                                       << "60° gives 9.9 GU, below";
        // These last four rows all expect no advice: 60° missing, no reading at all, 85° missing,
        // or a 60° text that is not a number.
        QTest::newRow("no 60° reading") << "50"
                                        << "-"
                                        << "60"
                                        << "";
        QTest::newRow("nothing at all") << "-"
                                        << "-"
                                        << "-"
                                        << "";
        QTest::newRow("two of three angles") << "50"
                                             << "60"
                                             << "-"
                                             << "";
        QTest::newRow("60° text no number") << "50"
                                            << "abc"
                                            << "60"
                                            << "";
    }
    void rows() {
        QFETCH(QString, text20);
        QFETCH(QString, text60);
        QFETCH(QString, text85);
        QFETCH(QString, advice);
        // The result tests as a boolean and is read through ->. An empty expected advice string
        // stands for an empty result.
        const auto got = RowAngleAdvice(text20, text60, text85);
        // The early return means got is never dereferenced when it holds no advice.
        if (advice.isEmpty()) {
            QVERIFY(!got);
            return;
        }
        QVERIFY(got);
        QVERIFY2(got->reason.startsWith(advice), qPrintable(got->reason));
    }
};

QTEST_MAIN(TestAngleAdvice)
#include "tst_angleadvice.moc"

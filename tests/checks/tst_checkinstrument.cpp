// Checking the instrument against a standard with the simulator answering:
// the readings come through the measure request and belong to the check,
// each angle's mean is judged against the certificate, and the check is
// recorded; an expired certificate is refused before anything is sent; the
// strict mode lets Measure go on without a valid check only with a reason,
// which is recorded.
#include "OperationRig.h"
#include "archive/ArchivedReading.h"
#include "checks/CheckInstrumentForm.h"
#include "checks/CheckStore.h"
#include "checks/InstrumentChecks.h"
#include "link/UartFrame.h"
#include "operations/MeasureForm.h"
#include "platform/Translated.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Values = std::array<std::optional<double>, 3>;
using Results = QStringList; // the Result column, 20°, 60°, 85°

// A fresh simulator's first three measurements are (31.7, 72.9, 124.1),
// (33.4, 75.8, 128.2) and (35.1, 78.7, 122.6); a single-angle model sends
// only the 60° values. Their means: 33.4, 75.8, 125.0.
const Values SimulatorMeans = {33.4, 75.8, 125.0};

// Bundles a connected simulator rig with a check store whose archive file lives in a temporary
// directory. Default server settings make the store work on that local file. Each test builds its
// own, so no register or record carries over between tests or data rows.
struct CheckRig {
    OperationRig rig;
    QTemporaryDir dir;
    // The directory is declared before the store, and members are built in declaration order, so
    // the directory exists when the store is given a path inside it; swapping the two would hand
    // the store a path from an unbuilt member.
    CheckStore store{dir.filePath(QStringLiteral("history.sqlite")), ArchiveServerSettings{}};

    // Opens the register and saves the standard at the current UTC time; returns false if either
    // the open or the save fails. The standard is taken by reference because the save writes its
    // uuid back, and saving that same object again renews the entry instead of adding one, which
    // certificateWithdrawnAfterTheCheck relies on.
    bool registerStandard(CheckStandard& standard) {
        CheckRegister* reg = store.open();
        return reg &&
               reg->save(standard, QStringLiteral("Li Wei"), QDateTime::currentDateTimeUtc());
    }
};

// Every standard made here has the same serial number and was issued a year ago; only the
// certified values, the allowance and the expiry vary. A serial number is registered once, so each
// test registers at most one new standard made by this.
CheckStandard standardWith(const Values& certified, double allowed, const QDate& expires) {
    CheckStandard s;
    s.serialNo = QStringLiteral("TILE-1");
    s.certified = certified;
    s.allowedDeviation = allowed;
    s.issuedOn = QDate::currentDate().addYears(-1);
    s.expiresOn = expires;
    return s;
}

} // namespace

// Lets Values serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Values)

class TestCheckInstrument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each _data slot supplies the rows for the slot of the same name, which QTest runs once per
    // row.
    void checkAgainstTheSimulator_data();
    void checkAgainstTheSimulator();
    void expiredCertificateIsRefusedBeforeMeasuring();
    void unansweredMeasurementRecordsNothing();
    void strictMode_data();
    void strictMode();
    void certificateWithdrawnAfterTheCheck();
};

// Rows vary one certified angle at a time against the simulator's means, and give the Result text
// expected per angle and the overall outcome.
void TestCheckInstrument::checkAgainstTheSimulator_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<Values>("certified");
    QTest::addColumn<double>("allowed");
    QTest::addColumn<Results>("results");
    QTest::addColumn<bool>("passed");

    const auto m = SimulatorMeans;
    QTest::newRow("VK300 on the certificate")
        << "VK300" << m << 1.0 << Results{"Pass", "Pass", "Pass"} << true;
    // The 60° mean of 75.8 against a certified 76.8 is 1.0 off, exactly the allowance, so the edge
    // counts as a pass.
    QTest::newRow("VK300 60° reads exactly the allowed 1.0 low")
        << "VK300" << Values{m[0], 76.8, m[2]} << 1.0 << Results{"Pass", "Pass", "Pass"} << true;
    // 75.8 against 76.9 is 1.1 off, one tenth over, so 60° fails and so does the whole check.
    QTest::newRow("VK300 60° a tenth further out")
        << "VK300" << Values{m[0], 76.9, m[2]} << 1.0 << Results{"Pass", "Fail", "Pass"} << false;
    // The 85° mean of 125.0 against 123.5 is 1.5 off, within the wider 1.5 allowance.
    QTest::newRow("VK300 85° 1.5 high within a wider allowance")
        << "VK300" << Values{m[0], m[1], 123.5} << 1.5 << Results{"Pass", "Pass", "Pass"} << true;
    // The three-angle model measures 85°, and with no certified value there that angle is marked
    // not certified and the check fails.
    QTest::newRow("VK300 against a certificate without 85°")
        << "VK300" << Values{m[0], m[1], std::nullopt} << 1.0
        << Results{"Pass", "Pass", "Fail: not certified"} << false;
    // The single-angle model sends only 60° readings, so 20° and 85° show not checked and do not
    // count against the outcome.
    QTest::newRow("VK100 checks 60° only")
        << "VK100" << Values{std::nullopt, 75.8, std::nullopt} << 1.0
        << Results{"not checked", "Pass", "not checked"} << true;
    // The certified 20° and 85° values are ignored for this model; at 60° the mean of 75.8 against
    // 73.0 is 2.8 off.
    QTest::newRow("VK100S outside at 60°")
        << "VK100S" << Values{90.0, 73.0, 90.0} << 1.0
        << Results{"not checked", "Fail", "not checked"} << false;
}

// Runs a whole check against the simulator and follows its result through the form, the signal and
// the archive.
void TestCheckInstrument::checkAgainstTheSimulator() {
    QFETCH(QString, model);
    QFETCH(Values, certified);
    QFETCH(double, allowed);
    QFETCH(Results, results);
    QFETCH(bool, passed);

    CheckRig c;
    // The simulator starts as the given model, so it answers the measure request with that model's
    // angles.
    QVERIFY(c.rig.connect({QStringLiteral("--model"), model}));
    // An expiry a year ahead keeps the certificate valid for the check.
    CheckStandard standard = standardWith(certified, allowed, QDate::currentDate().addYears(1));
    QVERIFY(c.registerStandard(standard));
    CheckInstrumentForm form(c.rig.tools, c.store, c.rig.prompter, c.rig.controls,
                             {QStringLiteral("qc-1"), QStringLiteral("Li Wei"), model},
                             &c.rig.controls.owner);
    // The combo lists the single registered standard. The default of three readings matches the
    // three measurements whose means are SimulatorMeans.
    QCOMPARE(form.StandardCombo->count(), 1);
    QCOMPARE(form.ReadingCountBox->value(), 3);
    // Every reading arriving while the check runs is the check's: the
    // program's intake leaves those alone.
    QList<bool> belongedToTheCheck;
    // At each reading the tools form reports, logs whether the form counts itself as taking
    // readings; all three must log true.
    QObject::connect(&c.rig.tools, &ToolsForm::recordReceived, &form,
                     [&] { belongedToTheCheck << form.isTakingReadings(); });
    QSignalSpy recorded(&form, &CheckInstrumentForm::checkRecorded);

    // The assertions that follow expect every reading to have arrived and the verdict to be
    // recorded by the time this call returns.
    form.CheckCommandClick();

    // A completed check shows no prompt, even when the verdict fails: the outcome appears in the
    // grid, not as a message.
    QCOMPARE(c.rig.prompter.texts(), QStringList());
    QCOMPARE(belongedToTheCheck, (QList<bool>{true, true, true}));
    // One Measure request goes out per reading, three in all.
    QCOMPARE(c.rig.sim.received(UartFrame::Code::Measure).size(), 3);
    QVERIFY(!form.isTakingReadings());
    // Once done, the form stops taking readings and the operation flag is cleared.
    QVERIFY(!c.rig.controls.operationRunning);
    QStringList shown;
    // Column 4 of the grid is the Result column, with one row per angle from 20° to 85°.
    for (int angle = 0; angle < 3; ++angle)
        shown << form.ResultGrid->item(angle, 4)->text();
    QCOMPARE(shown, results);
    // checkRecorded fires exactly once, for a failed check as well as a passed one.
    QCOMPARE(recorded.size(), 1);
    QVERIFY(form.recorded());
    QCOMPARE(form.recorded()->passed, passed);
    QCOMPARE(form.recorded()->readings.size(), 3);
    QCOMPARE(form.recorded()->operatorName, QStringLiteral("Li Wei"));

    // The record in the archive, as the Checks window lists it.
    const auto checks = c.store.open()->checks({});
    QVERIFY(checks);
    QCOMPARE(checks->size(), 1);
    // The record keeps of the standard what the check was judged by.
    InstrumentCheck expected = *form.recorded();
    expected.standard.description.clear();
    expected.standard.uncertainty = 0.0;
    expected.standard.issuedOn = QDate();
    QCOMPARE(checks->first(), expected);
    QCOMPARE(checks->first().instrumentModel, model);
    // Only a passed check vouches: lastPassingCheck finds the new record just when the verdict
    // passed.
    const auto last =
        c.store.open()->lastPassingCheck(QStringLiteral("qc-1"), QDateTime::currentDateTimeUtc());
    QCOMPARE(last.has_value(), passed);
}

// A certificate that expired yesterday is refused when the check starts. The test expects one
// prompt mentioning the expiry, no Measure request and nothing recorded.
void TestCheckInstrument::expiredCertificateIsRefusedBeforeMeasuring() {
    CheckRig c;
    QVERIFY(c.rig.connect());
    CheckStandard standard = standardWith(SimulatorMeans, 1.0, QDate::currentDate().addDays(-1));
    QVERIFY(c.registerStandard(standard));
    CheckInstrumentForm form(c.rig.tools, c.store, c.rig.prompter, c.rig.controls,
                             {QStringLiteral("qc-1"), QString(), QStringLiteral("VK300")},
                             &c.rig.controls.owner);
    form.CheckCommandClick();
    QCOMPARE(c.rig.prompter.texts().size(), 1);
    QVERIFY(c.rig.prompter.texts().first().contains(QLatin1String("expired")));
    QCOMPARE(c.rig.sim.received(UartFrame::Code::Measure).size(), 0);
    QVERIFY(!form.recorded());
    QCOMPARE(c.store.open()->checks({})->size(), 0);
}

// A measurement that is never answered ends the check with the measure-failure message. Nothing is
// recorded and the operation flag is cleared again.
void TestCheckInstrument::unansweredMeasurementRecordsNothing() {
    CheckRig c;
    // The first reading goes unanswered at every attempt.
    QVERIFY(c.rig.connect({QStringLiteral("--ignore"), QStringLiteral("D3:4")}));
    CheckStandard standard = standardWith(SimulatorMeans, 1.0, QDate::currentDate().addYears(1));
    QVERIFY(c.registerStandard(standard));
    CheckInstrumentForm form(c.rig.tools, c.store, c.rig.prompter, c.rig.controls,
                             {QStringLiteral("qc-1"), QString(), QStringLiteral("VK300")},
                             &c.rig.controls.owner);
    form.CheckCommandClick();
    // This is the only prompt, and it is the same translated text MeasureForm shows for a failed
    // measurement.
    QCOMPARE(c.rig.prompter.texts(), QStringList{Translated(MeasureForm::MeasureFailed)});
    QVERIFY(!form.recorded());
    QCOMPARE(c.store.open()->checks({})->size(), 0);
    QVERIFY(!c.rig.controls.operationRunning);
}

// Rows combine the installation's strict setting with whether a valid check exists, and give the
// answer typed to the question. The asked and goesOn columns say what mayUseInstrument must do.
void TestCheckInstrument::strictMode_data() {
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("passedCheck");
    QTest::addColumn<QString>("reason"); // "<cancel>": the question is cancelled
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("not strict: no question") << false << false << "<cancel>" << false << true;
    QTest::newRow("strict with a valid check: no question")
        << true << true << "<cancel>" << false << true;
    QTest::newRow("strict, no check, cancelled") << true << false << "<cancel>" << true << false;
    // A reason made only of blanks counts as none, so Measure stays refused even though an answer
    // was given.
    QTest::newRow("strict, no check, only blanks typed") << true << false << "   " << true << false;
    QTest::newRow("strict, no check, a reason")
        << true << false << "tile at the lab" << true << true;
}

// Builds InstrumentChecks from a freshly written install file and a question callback. It then
// asks whether Measure may go on and looks at what was recorded.
void TestCheckInstrument::strictMode() {
    QFETCH(bool, strict);
    QFETCH(bool, passedCheck);
    QFETCH(QString, reason);
    QFETCH(bool, asked);
    QFETCH(bool, goesOn);

    CheckRig c;
    const QString ini = c.dir.filePath(QStringLiteral("install.ini"));
    {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Strict is written only in the strict rows; the other rows write the section without it.
        // The QFile lives in its own block so it is closed and written out before InstrumentChecks
        // reads the file.
        file.write(strict ? "[Checks]\nStrict=true\n" : "[Checks]\n");
    }
    QStringList questions;
    // The setup gives the archive file, no server, a preferences file, the install file, the
    // station, callbacks returning an operator name and a model, and the question. The question
    // callback receives the due-state text and returns nullopt to stand for a cancelled question.
    InstrumentChecks::Setup setup{c.dir.filePath(QStringLiteral("history.sqlite")),
                                  ArchiveServerSettings{},
                                  c.dir.filePath(QStringLiteral("preferences.ini")),
                                  ini,
                                  QStringLiteral("qc-1"),
                                  [] { return QStringLiteral("Li Wei"); },
                                  [] { return QStringLiteral("VK300"); },
                                  [&](QWidget*, const QString& due) -> std::optional<QString> {
                                      // Keeps the text each question showed, so the test can tell
                                      // whether it was asked and with what.
                                      questions << due;
                                      if (reason == QLatin1String("<cancel>"))
                                          return std::nullopt;
                                      return reason;
                                  }};
    InstrumentChecks checks(setup, c.rig.tools, c.rig.prompter, c.rig.controls);
    QCOMPARE(checks.isStrict(), strict);
    // A passed check recorded a minute ago makes the due state valid; without one, the station has
    // never passed a check.
    if (passedCheck) {
        CheckStandard s = standardWith(SimulatorMeans, 1.0, QDate::currentDate().addYears(1));
        QVERIFY(c.registerStandard(s));
        InstrumentCheck check;
        check.uuid = newArchiveUuid();
        check.checkedAtUtc = QDateTime::currentDateTimeUtc().addSecs(-60);
        check.station = QStringLiteral("qc-1");
        check.standard = s;
        check.passed = true;
        QVERIFY(c.store.open()->record(check));
    }
    // The check is recorded after InstrumentChecks was built, so refresh is called to read the due
    // state with the check in place.
    checks.refresh();
    QCOMPARE(checks.due().isValid(), passedCheck);

    // No parent widget is given for the question.
    QCOMPARE(checks.mayUseInstrument(QStringLiteral("Measure"), nullptr), goesOn);
    QCOMPARE(!questions.isEmpty(), asked);
    if (asked)
        QCOMPARE(questions.first(), checks.due().text());
    const auto events = c.store.open()->events(QStringLiteral("qc-1"));
    QVERIFY(events);
    // Going on without a valid check leaves exactly one UsedWithoutCheck event, naming the
    // operation and the reason, with the operator from the setup. A refusal, or a use that needed
    // no question, leaves none.
    if (asked && goesOn) {
        QCOMPARE(events->size(), 1);
        QCOMPARE(events->first().kind, InstrumentEventKinds::UsedWithoutCheck);
        QCOMPARE(events->first().detail, QStringLiteral("Measure: ") + reason);
        QCOMPARE(events->first().operatorName, QStringLiteral("Li Wei"));
    } else {
        QCOMPARE(events->size(), 0);
    }
}

// The due state follows the register: a certificate set to have expired
// after the check was made ends the check's vouching, and renewing it again
// brings it back.
void TestCheckInstrument::certificateWithdrawnAfterTheCheck() {
    // The setup has only the archive, the preferences file and the station: no install file and no
    // callbacks, since nothing here asks a question.
    CheckRig c;
    InstrumentChecks::Setup setup{c.dir.filePath(QStringLiteral("history.sqlite")),
                                  ArchiveServerSettings{},
                                  c.dir.filePath(QStringLiteral("preferences.ini")),
                                  QString(),
                                  QStringLiteral("qc-1"),
                                  {},
                                  {},
                                  {}};
    InstrumentChecks checks(setup, c.rig.tools, c.rig.prompter, c.rig.controls);
    // Counts due-state changes over the refreshes that follow.
    QSignalSpy dueChanged(&checks, &InstrumentChecks::dueChanged);
    CheckStandard s = standardWith(SimulatorMeans, 1.0, QDate::currentDate().addYears(1));
    QVERIFY(c.registerStandard(s));
    InstrumentCheck check;
    check.uuid = newArchiveUuid();
    check.checkedAtUtc = QDateTime::currentDateTimeUtc().addSecs(-60);
    check.station = QStringLiteral("qc-1");
    check.standard = s;
    check.passed = true;
    // Recorded a minute in the past, so the check lies before the current time when refresh runs.
    QVERIFY(c.store.open()->record(check));
    checks.refresh();
    QVERIFY(checks.due().isValid());
    QCOMPARE(checks.due().validCheckUuid(), check.uuid);

    // s still carries the uuid its first save wrote back, so this save replaces the register entry
    // rather than adding a second standard with the same serial.
    s.expiresOn = QDate::currentDate().addDays(-1);
    QVERIFY(c.registerStandard(s));
    checks.refresh();
    // The recorded check is unchanged, yet the due state now says the certificate expired and
    // names no vouching check.
    QCOMPARE(checks.due().kind, CheckDueState::Kind::CertificateExpired);
    QCOMPARE(checks.due().validCheckUuid(), QString());
    // There are two changes so far: to valid on the first refresh and to expired on the second.
    QCOMPARE(dueChanged.size(), 2);
    QCOMPARE(dueChanged.last().first().value<CheckDueState>().kind,
             CheckDueState::Kind::CertificateExpired);

    // With the register's expiry moved two years ahead, the same recorded check vouches again.
    s.expiresOn = QDate::currentDate().addYears(2);
    QVERIFY(c.registerStandard(s));
    checks.refresh();
    QVERIFY(checks.due().isValid());
}

// QTEST_MAIN, not the guiless variant, because the form needs a widget application.
QTEST_MAIN(TestCheckInstrument)
#include "tst_checkinstrument.moc"

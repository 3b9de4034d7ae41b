// The workbook client and the request sequence against a scripted stand-in
// for the helper (a shell script speaking the line protocol), so that
// failures of the helper itself can be provoked quickly.

#include "workbook/WorkbookClient.h"
#include "workbook/WorkbookHandles.h"
#include "workbook/WorkbookJob.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers by the first word of a request.
const char* const FakeHelper = R"(#!/bin/sh
while IFS= read -r line; do
  case "$line" in
    fail*) printf 'error\tasked to fail\n' ;;
    die*) echo "the last words" >&2; exit 3 ;;
    hang*) exec sleep 30 ;;
    template*) printf 'ok\t7\topened\n' ;;
    rows*) printf 'progress\t1000\t2000\nprogress\t2000\t2000\nok\t2000\n' ;;
    echo*) printf 'ok\t%s\n' "${line#echo	}" ;;
    write*) read -r data; printf 'ok\t%s\n' "$data" ;;
    *) printf 'ok\n' ;;
  esac
done
)";

// Builds a request whose only word is the given one, with an empty second part. The fake helper
// picks its answer by that first word, so "rows" yields two progress lines and then ok, while an
// unknown word gets a bare ok.
WorkbookRequest request(const QString& word) {
    return {{word}, {}};
}

} // namespace

class TestWorkbookClient : public QObject {
    Q_OBJECT

private:
    // Holds the fake helper script for the whole run; QTemporaryDir removes it when the test
    // object is destroyed.
    QTemporaryDir dir_;
    QString helper_;
    // Points every client at the fake helper with the three numbers at 5; silentHelperIsEnded
    // lowers them to 1 so that a helper that never answers is given up on quickly.
    WorkbookClient::Settings settings() const { return {helper_, {}, 5, 5, 5}; }
    // Starts the job and waits up to 20 seconds for finished. On timeout it returns a failed
    // outcome from step "test", so the checks that follow fail instead of the test hanging.
    WorkbookOutcome runJob(WorkbookJob& job);

private Q_SLOTS:
    void initTestCase();
    void answersArriveInOrder();
    void escapedFieldsSurvive();
    void progressIsSignalled();
    void missingHelperFailsEveryRequest();
    void helperThatDiesFailsWithItsLastWords();
    void helperIsRestartedAfterItDied();
    void silentHelperIsEnded();
    void jobStopsAtFirstRequiredFailureButCloses();
    void jobSkipsFailedOptionalSteps();
    void jobPassesAnswersOn();
    void closingNothingSendsNothing();
};

void TestWorkbookClient::initTestCase() {
    QVERIFY(dir_.isValid());
    helper_ = dir_.filePath(QStringLiteral("fake-sheet"));
    QFile f(helper_);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(FakeHelper);
    f.close();
    // Without the owner execute bit the client could not start the script as a program, and every
    // test would fail at startup.
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

WorkbookOutcome TestWorkbookClient::runJob(WorkbookJob& job) {
    QSignalSpy done(&job, &WorkbookJob::finished);
    job.start();
    if (!done.wait(20000))
        return WorkbookOutcome{false, QStringLiteral("test"), QStringLiteral("no end"), {}};
    // The outcome is the first argument of the first finished emission.
    return done.first().first().value<WorkbookOutcome>();
}

// A failing request in the middle must not stop or reorder the others: the callbacks must run in
// send order, a failure showing as "E:" followed by its error text.
void TestWorkbookClient::answersArriveInOrder() {
    WorkbookClient client(settings());
    QStringList seen;
    for (const QString& word :
         {QStringLiteral("echo\tone"), QStringLiteral("fail"), QStringLiteral("echo\tthree")}) {
        client.send({word.split(QLatin1Char('\t')), {}}, [&seen](const WorkbookReply& r) {
            seen.append(r.ok ? r.fields.join(QLatin1Char(',')) : QStringLiteral("E:") + r.error);
        });
    }
    QVERIFY(seen.isEmpty()); // never answered from inside send()
    // QTRY keeps the event loop running while it polls, which lets the client read the helper's
    // answers and call back.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 3, 10000);
    QCOMPARE(seen, (QStringList{"one", "E:asked to fail", "three"}));
    QVERIFY(!client.isBusy());
}

// The data fields hold a tab, a backslash and a newline. The helper reads the data line and echoes
// it back unchanged, so the round trip passes only if the client escapes these characters on the
// way out and unescapes them when it reads the reply. Sent raw, a tab or newline would split the
// line.
void TestWorkbookClient::escapedFieldsSurvive() {
    WorkbookClient client(settings());
    QStringList answer;
    bool done = false;
    // The fake helper echoes the data line of a write as it received it.
    client.send(
        {{QStringLiteral("write"), QStringLiteral("1"), QStringLiteral("A1"), QStringLiteral("1")},
         {{QStringLiteral("a\tb"), QStringLiteral("back\\slash"), QStringLiteral("l\nf")}}},
        [&](const WorkbookReply& r) {
            answer = r.fields;
            done = true;
        });
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    // The fake helper answers with the data line as it arrived.
    QCOMPARE(answer, (QStringList{"a\tb", "back\\slash", "l\nf"}));
}

void TestWorkbookClient::progressIsSignalled() {
    WorkbookClient client(settings());
    QSignalSpy progress(&client, &WorkbookClient::progress);
    bool done = false;
    client.send(request(QStringLiteral("rows")), [&](const WorkbookReply&) { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    // The "rows" answer has two progress lines before its ok, so two signals arrive, the second
    // carrying 2000 and 2000.
    QCOMPARE(progress.size(), 2);
    QCOMPARE(progress.at(1), (QList<QVariant>{2000, 2000}));
}

// The helper path does not exist, so the request must fail with an error naming the path, and the
// client must not be left running.
void TestWorkbookClient::missingHelperFailsEveryRequest() {
    WorkbookClient client({dir_.filePath(QStringLiteral("no-such-helper")), {}, 5, 5, 5});
    QString error;
    client.send(request(QStringLiteral("start")), [&](const WorkbookReply& r) {
        QVERIFY(!r.ok);
        error = r.error;
    });
    QTRY_VERIFY_WITH_TIMEOUT(!error.isEmpty(), 5000);
    QVERIFY2(error.contains(QLatin1String("no-such-helper is missing")), qPrintable(error));
    QVERIFY(!client.isRunning());
}

// "die" writes to stderr and exits with status 3 without answering. The echo queued behind it must
// also be failed, not left waiting, so both callbacks run. Only the first error has to carry the
// helper's stderr text.
void TestWorkbookClient::helperThatDiesFailsWithItsLastWords() {
    WorkbookClient client(settings());
    QStringList errors;
    client.send(request(QStringLiteral("die")),
                [&](const WorkbookReply& r) { errors.append(r.error); });
    client.send(request(QStringLiteral("echo")),
                [&](const WorkbookReply& r) { errors.append(r.error); });
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 2, 10000);
    QVERIFY2(errors[0].contains(QLatin1String("ended unexpectedly")), qPrintable(errors[0]));
    QVERIFY2(errors[0].contains(QLatin1String("the last words")), qPrintable(errors[0]));
    QVERIFY(!errors[1].isEmpty());
}

// Once the helper has died and the client has stopped, the next send must start a fresh helper,
// which answers the echo with ok.
void TestWorkbookClient::helperIsRestartedAfterItDied() {
    WorkbookClient client(settings());
    bool died = false, answered = false;
    client.send(request(QStringLiteral("die")), [&](const WorkbookReply&) { died = true; });
    QTRY_VERIFY_WITH_TIMEOUT(died, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!client.isRunning(), 5000);
    client.send(request(QStringLiteral("echo")), [&](const WorkbookReply& r) { answered = r.ok; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
}

// "hang" replaces the shell with a 30-second sleep, so no answer ever comes. With the numbers at 1
// the client must give up with "stopped answering" and end the process, long before the 60-second
// wait runs out.
void TestWorkbookClient::silentHelperIsEnded() {
    WorkbookClient client({helper_, {}, 1, 1, 1});
    QString error;
    client.send(request(QStringLiteral("hang")), [&](const WorkbookReply& r) { error = r.error; });
    QTRY_VERIFY_WITH_TIMEOUT(!error.isEmpty(), 60000);
    QVERIFY2(error.contains(QLatin1String("stopped answering")), qPrintable(error));
    QVERIFY(!client.isRunning());
}

// Once a required step fails, the remaining then steps are skipped ("third" never runs), but the
// finally step still runs. Its own failure does not replace the outcome: failedStep stays
// "Second", and message() joins the step name and the error as "Second: asked to fail".
void TestWorkbookClient::jobStopsAtFirstRequiredFailureButCloses() {
    WorkbookClient client(settings());
    WorkbookJob job(client);
    QStringList ran;
    job.then(QStringLiteral("First"), [&] {
        ran << QStringLiteral("first");
        return request(QStringLiteral("ok"));
    });
    job.then(QStringLiteral("Second"), [&] {
        ran << QStringLiteral("second");
        return request(QStringLiteral("fail"));
    });
    job.then(QStringLiteral("Third"), [&] {
        ran << QStringLiteral("third");
        return request(QStringLiteral("ok"));
    });
    job.finally(QStringLiteral("Closing"), [&] {
        ran << QStringLiteral("close");
        return request(QStringLiteral("fail")); // absorbed
    });
    const WorkbookOutcome outcome = runJob(job);
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.failedStep, QStringLiteral("Second"));
    QCOMPARE(outcome.message(), QStringLiteral("Second: asked to fail"));
    QCOMPARE(ran, (QStringList{"first", "second", "close"}));
    QVERIFY(outcome.skipped.isEmpty());
}

// A failing optional step does not end the job. It is recorded in skipped as "name: error", the
// next step runs, and the outcome is still ok.
void TestWorkbookClient::jobSkipsFailedOptionalSteps() {
    WorkbookClient client(settings());
    WorkbookJob job(client);
    QStringList ran;
    job.optional(QStringLiteral("Chart"), [] { return request(QStringLiteral("fail")); });
    job.then(QStringLiteral("Print"), [&] {
        ran << QStringLiteral("print");
        return request(QStringLiteral("ok"));
    });
    const WorkbookOutcome outcome = runJob(job);
    QVERIFY(outcome.ok);
    QCOMPARE(ran, QStringList{"print"});
    QCOMPARE(outcome.skipped, QStringList{"Chart: asked to fail"});
}

// The fake helper answers a template request with 7 and "opened", which OpenTemplateWorkbook
// stores in handles. The "Use" lambda sees 7 only because a step's request is built when that step
// runs, not when it is added. CloseWorkbook then sets the handle back to 0.
void TestWorkbookClient::jobPassesAnswersOn() {
    WorkbookClient client(settings());
    WorkbookJob job(client);
    WorkbookHandles handles{&client, 0, {}, {}};
    OpenTemplateWorkbook(job, handles, dir_.path(), QStringLiteral("Output"));
    QString seenWorkbook;
    job.then(QStringLiteral("Use"), [&] {
        seenWorkbook = QString::number(handles.workbook);
        return request(QStringLiteral("ok"));
    });
    CloseWorkbook(job, handles);
    QVERIFY(runJob(job).ok);
    QCOMPARE(seenWorkbook, QStringLiteral("7"));
    QCOMPARE(handles.templateHow, QStringLiteral("opened"));
    QCOMPARE(handles.workbook, 0); // dropped by closing
}

void TestWorkbookClient::closingNothingSendsNothing() {
    // The template never opened: CloseWorkbook has nothing to close, and the
    // job still ends (a fake helper that is missing answers nothing).
    WorkbookClient client({dir_.filePath(QStringLiteral("missing")), {}, 5, 5, 5});
    WorkbookJob job(client);
    WorkbookHandles handles{&client, 0, {}, {}};
    OpenTemplateWorkbook(job, handles, dir_.path(), QStringLiteral("Output"));
    CloseWorkbook(job, handles);
    const WorkbookOutcome outcome = runJob(job);
    QVERIFY(!outcome.ok);
    // With the helper missing, the job fails at its first step, the one whose name begins
    // "Starting", before anything opens.
    QVERIFY(outcome.failedStep.startsWith(QLatin1String("Starting LibreOffice")));
}

// Runs with no GUI application; the event loop of a core application is enough to drive the client
// and its helper process.
QTEST_GUILESS_MAIN(TestWorkbookClient)
#include "tst_workbookclient.moc"

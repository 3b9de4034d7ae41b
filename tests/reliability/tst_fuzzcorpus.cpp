// Every input stored for the fuzz targets, replayed in the normal build:
// the seed corpora and each input a fuzzer once found a fault with (kept in
// fuzz/regressions/<target>/ once the fault is fixed).
#include "FuzzTargets.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Pairs the folder name of a fuzz target with the function that replays one input through it; the
// name picks both its corpus and regressions folders.
struct Target {
    const char* name;
    FuzzTargets::Target run;
};

// Order matters: storedInputs_data stores an index into this array as the "target" column, and
// storedInputs looks the function up by it.
const Target Targets[] = {
    {"receive", FuzzTargets::receivePath},
    {"datafile", FuzzTargets::dataFile},
    {"adjdata", FuzzTargets::adjData},
    {"settings", FuzzTargets::settingsCells},
};

// Regular files only, sorted by name, so rows come out in a stable order; a missing folder gives
// an empty list.
QStringList inputsIn(const QString& folder) {
    QStringList paths;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return paths;
}

} // namespace

class TestFuzzCorpus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTargetHasSeeds_data();
    void everyTargetHasSeeds();
    void storedInputs_data();
    void storedInputs();
};

void TestFuzzCorpus::everyTargetHasSeeds_data() {
    QTest::addColumn<QString>("folder");
    for (const Target& t : Targets)
        QTest::newRow(t.name) << QStringLiteral(TAVRIN_FUZZ_DIR "/corpus/") + t.name;
}

void TestFuzzCorpus::everyTargetHasSeeds() {
    QFETCH(QString, folder);
    // Each seed corpus must hold at least five inputs; the folder is the failure message.
    QVERIFY2(inputsIn(folder).size() >= 5, qPrintable(folder));
}

void TestFuzzCorpus::storedInputs_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("path");
    for (int t = 0; t < int(std::size(Targets)); ++t) {
        for (const char* kind : {"corpus", "regressions"}) {
            const QString folder =
                QStringLiteral(TAVRIN_FUZZ_DIR "/%1/%2").arg(kind, Targets[t].name);
            for (const QString& path : inputsIn(folder))
                QTest::newRow(
                    qPrintable(QStringLiteral("%1/%2/%3")
                                   .arg(kind, Targets[t].name, QFileInfo(path).fileName())))
                    << t << path;
        }
    }
}

void TestFuzzCorpus::storedInputs() {
    QFETCH(int, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();
    // A target reports a fault as text; empty text means the input ran through cleanly.
    const QString broken = Targets[target].run(input);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

QTEST_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"

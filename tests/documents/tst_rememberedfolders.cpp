// Where the file dialogs start: each kind of file in the folder where a file
// of that kind was last chosen, kept for the next start; a folder that has
// gone gives the documents folder or the home folder.
#include "documents/RememberedFolders.h"
#include "documents/UserPreferences.h"
#include "support/ScriptedFileDialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Lets FileKind travel in QTest data columns and QFETCH; the data-driven slots below depend on it.
Q_DECLARE_METATYPE(FileKind)

namespace {
// The kinds checked after a restart. A kind missing from this list is never compared there.
const QList<FileKind> AllKinds = {FileKind::DataFiles, FileKind::Exports, FileKind::Csv,
                                  FileKind::PrintToFile};

// The way a dialog is answered. It is stored in data rows as int(...) and cast back with Use(use).
enum class Use { Open, Save, PrintToFile };

// One use of a dialog of `kind` through `dialogs`, answered with `path`.
void useDialog(RememberedFolders& dialogs, ScriptedFileDialogs& answers, FileKind kind, Use use,
               const QString& path) {
    FileDialogRequest request;
    request.kind = kind;
    // The answer is queued before the call that shows the dialog, so the dialog finds it waiting.
    // Open and Save both carry `kind` in a FileDialogRequest. The printer dialog takes none, so
    // `kind` plays no part in that branch; every caller pairs Use::PrintToFile with
    // FileKind::PrintToFile.
    switch (use) {
    case Use::Open:
        answers.choose(path);
        dialogs.openFileName(request);
        break;
    case Use::Save:
        answers.choose(path);
        dialogs.saveFileName(request);
        break;
    case Use::PrintToFile:
        answers.choosePrintToFile(path);
        dialogs.choosePrinter(QString());
        break;
    }
}

// The folder the next dialog of `kind` was shown in.
QString shownStartFolder(RememberedFolders& dialogs, ScriptedFileDialogs& answers, FileKind kind) {
    // The print-to-file folder is offered by the printer dialog, not by a FileDialogRequest. So
    // the printer dialog is shown and cancelled, and the last folder it recorded is the one just
    // offered.
    if (kind == FileKind::PrintToFile) {
        answers.cancelPrinter();
        dialogs.choosePrinter(QString());
        return answers.printToFileFolders().last();
    }
    // A cancelled save dialog still shows its start folder but chooses nothing, so probing leaves
    // the remembered folder as it was; anUnchosenDialogKeepsTheFolder relies on exactly that. Save
    // is used even for kinds that were opened: the "data file opened" row expects the folder set
    // by an open to show up in a save.
    FileDialogRequest request;
    request.kind = kind;
    answers.cancel();
    dialogs.saveFileName(request);
    return answers.shown().last().request.startFolder;
}

// Each test gets a fresh temporary folder that holds the preferences file, so no earlier run or
// real user preferences are read. `dir` is declared first because the two initialisers after it
// call dir.filePath() and folder(), and members are built in declaration order. The fallback
// folder is created at once, so it exists whenever it is offered as a start folder.
struct Fixture {
    QTemporaryDir dir;
    QString preferencesFile = dir.filePath(QStringLiteral("config/tavrin.ini"));
    QString fallback = folder(QStringLiteral("fallback"));
    ScriptedFileDialogs answers;

    // Creates the folder and any missing parents, as "work/<name>" needs, so that a remembered
    // path points at a real folder. The mkpath result is not checked.
    QString folder(const QString& name) const {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }
};
} // namespace

class TestRememberedFolders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachKindStartsWhereItWasLastUsed_data() {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<int>("use");
        QTest::addColumn<QString>("folderName");
        QTest::newRow("data file opened")
            << FileKind::DataFiles << int(Use::Open) << QStringLiteral("gloss data");
        QTest::newRow("data file saved")
            << FileKind::DataFiles << int(Use::Save) << QStringLiteral("saved.vk files");
        // A comma would split the value into a list in a careless INI file.
        QTest::newRow("spreadsheet export")
            << FileKind::Exports << int(Use::Save) << QString::fromUtf8("Prüfberichte, 2026");
        // A semicolon can start a comment in INI files; like the comma above, it must come back as
        // part of the folder name.
        QTest::newRow("CSV export") << FileKind::Csv << int(Use::Save) << QStringLiteral("csv;out");
        QTest::newRow("print to file")
            << FileKind::PrintToFile << int(Use::PrintToFile) << QString::fromUtf8("报告 pdf");
    }
    void eachKindStartsWhereItWasLastUsed() {
        QFETCH(FileKind, kind);
        QFETCH(int, use);
        QFETCH(QString, folderName);
        Fixture f;
        // The folder is created first, because a remembered folder that is not there falls back
        // (see aFolderThatIsNoLongerThereFallsBack).
        const QString used = f.folder(QStringLiteral("work/") + folderName);
        {
            // This scope ends the first preferences object and RememberedFolders, so the second
            // pair below can only know what reached the preferences file.
            UserPreferences preferences(f.preferencesFile);
            RememberedFolders dialogs(f.answers, preferences, f.fallback);
            // Never used yet: the fallback, not the current folder.
            QCOMPARE(shownStartFolder(dialogs, f.answers, kind), f.fallback);
            // A file inside `used` is chosen, and the next line expects the folder, not the file
            // path, to be remembered.
            useDialog(dialogs, f.answers, kind, Use(use), QDir(used).filePath("file.any"));
            QCOMPARE(shownStartFolder(dialogs, f.answers, kind), used);
        }
        // The next start reads it back; the other kinds kept their own.
        UserPreferences preferences(f.preferencesFile);
        RememberedFolders dialogs(f.answers, preferences, f.fallback);
        // Every other kind must still show the fallback, so one kind's choice never leaks into
        // another.
        for (const FileKind other : AllKinds)
            QCOMPARE(shownStartFolder(dialogs, f.answers, other),
                     other == kind ? used : f.fallback);
    }

    // Four kinds used in four folders: each keeps its own, whatever the order.
    void kindsKeepTheirFoldersApart() {
        Fixture f;
        UserPreferences preferences(f.preferencesFile);
        RememberedFolders dialogs(f.answers, preferences, f.fallback);
        const QString data = f.folder(QStringLiteral("data"));
        const QString exports = f.folder(QStringLiteral("exports"));
        const QString csv = f.folder(QStringLiteral("csv"));
        const QString pdf = f.folder(QStringLiteral("pdf"));
        useDialog(dialogs, f.answers, FileKind::DataFiles, Use::Open, data + "/a.vk");
        useDialog(dialogs, f.answers, FileKind::Exports, Use::Save, exports + "/b.xls");
        useDialog(dialogs, f.answers, FileKind::Csv, Use::Save, csv + "/c.csv");
        useDialog(dialogs, f.answers, FileKind::PrintToFile, Use::PrintToFile, pdf + "/d.pdf");
        // DataFiles is used a second time, now by saving into the same folder. This must leave the
        // three other kinds as they were.
        useDialog(dialogs, f.answers, FileKind::DataFiles, Use::Save, data + "/e.vk");
        // A second reader is opened while `preferences` is still alive, so these checks hold only
        // if each folder reaches the file as soon as it is chosen.
        const UserPreferences reread(f.preferencesFile);
        QCOMPARE(reread.lastFolder(FileKind::DataFiles), data);
        QCOMPARE(reread.lastFolder(FileKind::Exports), exports);
        QCOMPARE(reread.lastFolder(FileKind::Csv), csv);
        QCOMPARE(reread.lastFolder(FileKind::PrintToFile), pdf);
    }

    // Nothing chosen, nothing remembered.
    void anUnchosenDialogKeepsTheFolder_data() {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<int>("answer"); // 0: cancel; 1: a printer, not a file
        QTest::newRow("open cancelled") << FileKind::DataFiles << 0;
        QTest::newRow("save cancelled") << FileKind::Csv << 0;
        QTest::newRow("printer dialog cancelled") << FileKind::PrintToFile << 0;
        QTest::newRow("a printer chosen") << FileKind::PrintToFile << 1;
    }
    void anUnchosenDialogKeepsTheFolder() {
        QFETCH(FileKind, kind);
        QFETCH(int, answer);
        Fixture f;
        UserPreferences preferences(f.preferencesFile);
        const QString before = f.folder(QStringLiteral("before"));
        // The folder is stored before RememberedFolders is built, so the dialogs start from it.
        QVERIFY(preferences.setLastFolder(kind, before));
        RememberedFolders dialogs(f.answers, preferences, f.fallback);
        if (kind == FileKind::PrintToFile) {
            // Choosing a real printer is not a print to file, so it must not touch the
            // print-to-file folder.
            if (answer == 1)
                f.answers.choosePrinterNamed(QStringLiteral("Lab printer"));
            else
                f.answers.cancelPrinter();
            dialogs.choosePrinter(QString());
        } else {
            f.answers.cancel();
            FileDialogRequest request;
            request.kind = kind;
            if (kind == FileKind::DataFiles)
                dialogs.openFileName(request);
            else
                dialogs.saveFileName(request);
        }
        // Both the file (through a fresh reader) and the live dialogs must still hold `before`.
        QCOMPARE(UserPreferences(f.preferencesFile).lastFolder(kind), before);
        QCOMPARE(shownStartFolder(dialogs, f.answers, kind), before);
    }

    void aFolderThatIsNoLongerThereFallsBack_data() {
        QTest::addColumn<QString>("stored"); // "<gone>": a folder removed since
        QTest::newRow("removed since") << QStringLiteral("<gone>");
        QTest::newRow("a file now") << QStringLiteral("<file>");
        QTest::newRow("relative") << QStringLiteral("exports");
        QTest::newRow("never existed") << QStringLiteral("/nonexistent/tavrin/exports");
        QTest::newRow("empty") << QString();
    }
    void aFolderThatIsNoLongerThereFallsBack() {
        QFETCH(QString, stored);
        Fixture f;
        QString remembered = stored;
        if (stored == QLatin1String("<gone>")) {
            remembered = f.folder(QStringLiteral("gone"));
            QVERIFY(QDir(remembered).removeRecursively());
        } else if (stored == QLatin1String("<file>")) {
            remembered = f.dir.filePath(QStringLiteral("plain"));
            // Opening for writing creates an empty file, so the remembered path exists but is not
            // a folder. QFile closes the file when it leaves scope.
            QFile file(remembered);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        UserPreferences preferences(f.preferencesFile);
        // setLastFolder accepts each of these values. The check for a usable folder happens when
        // the start folder is read.
        QVERIFY(preferences.setLastFolder(FileKind::Exports, remembered));
        RememberedFolders dialogs(f.answers, preferences, f.fallback);
        // startFolder() and the folder the dialog actually shows must agree.
        QCOMPARE(dialogs.startFolder(FileKind::Exports), f.fallback);
        QCOMPARE(shownStartFolder(dialogs, f.answers, FileKind::Exports), f.fallback);
    }

    // A proposed file in a folder that has gone is proposed by its name in
    // the start folder; one in a folder that is there stays as it is.
    void aProposedFileInAGoneFolderKeepsOnlyItsName_data() {
        QTest::addColumn<bool>("folderThere");
        QTest::newRow("folder there") << true;
        QTest::newRow("folder gone") << false;
    }
    void aProposedFileInAGoneFolderKeepsOnlyItsName() {
        QFETCH(bool, folderThere);
        Fixture f;
        const QString folder = f.folder(QStringLiteral("line2"));
        const QString proposed = QDir(folder).filePath(QStringLiteral("line2.vk"));
        if (!folderThere)
            QVERIFY(QDir(folder).removeRecursively());
        UserPreferences preferences(f.preferencesFile);
        RememberedFolders dialogs(f.answers, preferences, f.fallback);
        f.answers.cancel();
        // request.kind is left at its default. No folder is remembered for it, so the start folder
        // is the fallback in both rows.
        FileDialogRequest request;
        request.initialPath = proposed;
        dialogs.saveFileName(request);
        const FileDialogRequest& shown = f.answers.shown().last().request;
        // Example: with line2 removed, "<tmp>/line2/line2.vk" is proposed as just "line2.vk" in
        // the fallback folder.
        QCOMPARE(shown.initialPath, folderThere ? proposed : QStringLiteral("line2.vk"));
        // The proposed path does not become the start folder, even when its folder exists.
        QCOMPARE(shown.startFolder, f.fallback);
    }

    // Without a fallback of its own: the documents folder when there is one,
    // else the home folder; never the current (the program's) folder.
    void defaultFolderIsDocumentsOrHome_data() {
        QTest::addColumn<bool>("documentsThere");
        QTest::newRow("documents folder there") << true;
        QTest::newRow("no documents folder") << false;
    }
    void defaultFolderIsDocumentsOrHome() {
        QFETCH(bool, documentsThere);
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        // HOME and XDG_CONFIG_HOME are pointed into a temporary folder, so QStandardPaths resolves
        // the documents folder there and not in the real home.
        qputenv("HOME", QFile::encodeName(home.path()));
        // No user-dirs.dirs: the documents folder is ~/Documents.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        const QString documents = home.filePath(QStringLiteral("Documents"));
        if (documentsThere)
            QVERIFY(QDir().mkpath(documents));
        // defaultFolder() is static and is read while the environment is redirected.
        const QString folder = RememberedFolders::defaultFolder();

        Fixture f;
        UserPreferences preferences(f.preferencesFile);
        // A folder under the fixture that was never created, so startFolder must fall back.
        QVERIFY(preferences.setLastFolder(FileKind::Csv, f.dir.filePath(QStringLiteral("gone"))));
        // No fallback is passed, so the fallback is the default folder read under the same
        // environment.
        RememberedFolders dialogs(f.answers, preferences);
        const QString start = dialogs.startFolder(FileKind::Csv);
        // The environment is restored before any QCOMPARE. A failing QCOMPARE returns from the
        // function, which would leave HOME pointing at a deleted temporary folder for the slots
        // that follow.
        qputenv("HOME", oldHome);
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);

        QCOMPARE(folder, documentsThere ? documents : home.path());
        QCOMPARE(start, folder);
    }
};

// Builds only a QCoreApplication, so no window system is needed; every dialog is answered through
// ScriptedFileDialogs.
QTEST_GUILESS_MAIN(TestRememberedFolders)
#include "tst_rememberedfolders.moc"

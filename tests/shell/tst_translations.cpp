// The translation files: every marked text has a finished translation in
// each of them, they hold every text marked in the sources, and loading one
// changes the program's texts (Qt's standard dialogs included) while
// Original leaves them as they always were. A language that cannot be
// loaded is told once and leaves the program in Original.
#include "documents/LanguagePreference.h"
#include "link/LinkStatusTexts.h"
#include "mainwindow/MainForm.h"
#include "operations/DataAdjustWriteForm.h"
#include "operations/OperationPrompts.h"
#include "platform/AppTitle.h"
#include "platform/Translated.h"
#include "shell/LanguageLoader.h"
#include "shell/TavrinApplication.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"
#include "table/MeasureColumns.h"
#include "table/MeasureGridView.h"
#include "table/MeasureTable.h"
#include "table/RecordIntake.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One translation entry as readTs flattens it: the name of the context it sits under, its source
// text, its translation text and the translation element's type attribute.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "obsolete", "vanished" or empty
};

// Streams a Qt Linguist .ts file and returns one Message per translation element. If the file
// cannot be opened it sets *error and returns an empty list; on an XML error it sets *error but
// still returns the messages read before it. It never clears *error, so callers pass an empty
// string and test it afterwards, and error must not be null.
QList<Message> readTs(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    // Any start element called name sets the context, and every message after it inherits that
    // name until the next name element.
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // A new message resets source, translation and type, so nothing leaks from the
            // previous message.
            current = Message{context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            current.type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural entry holds its forms as child elements.
            current.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // A message is appended only when its translation element is reached, so elements
            // after it are ignored and a message without a translation is never returned.
            messages << current;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// Path of the checked-in .ts file for a suffix: "zh_CN" gives the source folder from
// TAVRIN_SOURCE_DIR followed by /translations/tavrin_zh_CN.ts. If the variable is unset, the path
// starts at /translations.
QString tsFile(const QString& suffix) {
    return qEnvironmentVariable("TAVRIN_SOURCE_DIR") + QStringLiteral("/translations/tavrin_") +
           suffix + QStringLiteral(".ts");
}

// The program's own translations as the build leaves them.
const QStringList BuiltFolders = {QStringLiteral(TAVRIN_TRANSLATIONS_DIR)};

// Qt's own translations folder for the Qt library the test runs against. Loaders look in it for
// the qtbase catalogue.
QString qtFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// Drops the folders so that installedFiles can be compared with bare names such as "tavrin_en.qm",
// wherever they were loaded from.
QStringList fileNames(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

// The texts a screen reader hears for the column headings of `view`, in order.
QStringList headingNames(QWidget* view) {
    QStringList names;
    // With no accessible interface the list stays empty, which then fails any comparison with the
    // expected headings.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    if (!table)
        return names;
    // Only children with the ColumnHeader role are kept, so cells are skipped. The names come in
    // the accessible child order.
    for (int i = 0; i < table->childCount(); ++i)
        if (QAccessibleInterface* child = table->child(i);
            child && child->role() == QAccessible::ColumnHeader)
            names << child->text(QAccessible::Name);
    return names;
}

// Identifies a message by its context and source joined with '|', whatever its translation.
// Duplicate entries collapse to one key.
QSet<QString> keys(const QList<Message>& messages) {
    QSet<QString> result;
    for (const Message& m : messages)
        result.insert(m.context + QLatin1Char('|') + m.source);
    return result;
}

} // namespace

// Each test slot with a _data companion is run by QtTest once per row that the companion adds.
class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyMarkedTextIsTranslated_data();
    void everyMarkedTextIsTranslated();
    void theFilesHoldEveryMarkedText_data();
    void theFilesHoldEveryMarkedText();
    void aLanguageChangesTheShownTexts_data();
    void aLanguageChangesTheShownTexts();
    void statusTextIsTranslatedPieceByPiece_data();
    void statusTextIsTranslatedPieceByPiece();
    void languageInstallsOursAndQts_data();
    void languageInstallsOursAndQts();
    void aTranslationThatCannotBeLoadedIsToldOnce_data();
    void aTranslationThatCannotBeLoadedIsToldOnce();
    void messageTitlesFollowTheLanguage_data();
    void messageTitlesFollowTheLanguage();
    void titleEntriesNameTheProgram_data();
    void titleEntriesNameTheProgram();
    void englishHasNoChineseLeft();
    void tableHeadingsAreReadOutAsShown_data();
    void tableHeadingsAreReadOutAsShown();
};

// Only these two languages have .ts files; Original has none.
void TestTranslations::everyMarkedTextIsTranslated_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Simplified Chinese") << QStringLiteral("zh_CN");
}

// A text without a finished translation would show in its original words
// in the middle of a translated window.
void TestTranslations::everyMarkedTextIsTranslated() {
    QFETCH(QString, suffix);
    QString error;
    const QList<Message> messages = readTs(tsFile(suffix), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // More than 100 entries keeps a file that parses but is nearly empty from passing the loop
    // vacuously.
    QVERIFY(messages.size() > 100);
    QStringList untranslated;
    // Any type at all counts as untranslated, so obsolete and vanished entries fail the test as
    // well as unfinished ones. So does a translation that is blank after trimming.
    for (const Message& m : messages)
        if (!m.type.isEmpty() || m.translation.trimmed().isEmpty())
            untranslated << m.context + QStringLiteral(": \"") + m.source + QLatin1Char('"');
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

void TestTranslations::theFilesHoldEveryMarkedText_data() {
    // The same two languages, reused.
    everyMarkedTextIsTranslated_data();
}

// lupdate reads the sources as they are now; a text marked since the files
// were last brought up to date has no translation in them.
void TestTranslations::theFilesHoldEveryMarkedText() {
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The fresh file goes in a temporary folder, so the checked-in files are never touched.
    const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(qEnvironmentVariable("TAVRIN_SOURCE_DIR"));
    // lupdate runs from the source folder so that "src" resolves there. It scans only .cpp and .h
    // files, drops obsolete entries and writes no locations, which leaves context and source as
    // the only things compared.
    lupdate.start(QStringLiteral(TAVRIN_LUPDATE),
                  {QStringLiteral("-recursive"), QStringLiteral("-no-obsolete"),
                   QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-extensions"), QStringLiteral("cpp,h"), QStringLiteral("src"),
                   QStringLiteral("-ts"), fresh});
    // lupdate of the whole source tree; generous for a loaded machine.
    QVERIFY(lupdate.waitForFinished(120000));
    // A failed run fails here instead of yielding an empty or partial file.
    QCOMPARE(lupdate.exitCode(), 0);

    QString error;
    const QSet<QString> marked = keys(readTs(fresh, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // An empty fresh file would make every kept entry look stale, so it is rejected first.
    QVERIFY(!marked.isEmpty());
    const QSet<QString> kept = keys(readTs(tsFile(suffix), &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // These texts are in the sources but not in the file.
    QStringList missing = (marked - kept).values();
    missing.sort();
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("Marked but not in the file (build the target "
                                       "update_tavrin_translations and translate):\n") +
                        missing.join(QLatin1Char('\n'))));
    // These texts are in the file but no longer in the sources. Both differences must be empty, so
    // the file's keys match the sources' exactly.
    QStringList stale = (kept - marked).values();
    stale.sort();
    QVERIFY2(stale.isEmpty(),
             qPrintable(QStringLiteral("No longer marked:\n") + stale.join(QLatin1Char('\n'))));
}

// Expected texts for a toolbar tooltip, a menu title, a button and the first info caption. The
// Original row expects the sources exactly as they stand, and English keeps "DOCUMENT NO."
// unchanged.
void TestTranslations::aLanguageChangesTheShownTexts_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("openTip");
    QTest::addColumn<QString>("setMenu");
    QTest::addColumn<QString>("uploadButton");
    QTest::addColumn<QString>("toleranceCaption");
    QTest::newRow("Original") << int(Language::Original) << QStringLiteral("打开")
                              << QStringLiteral("Seting(S)") << QStringLiteral("Data Upload To PC")
                              << QStringLiteral("DOCUMENT NO.");
    QTest::newRow("English") << int(Language::English) << QStringLiteral("Open")
                             << QStringLiteral("Setting(S)") << QStringLiteral("Upload Data To PC")
                             << QStringLiteral("DOCUMENT NO.");
    QTest::newRow("Simplified Chinese")
        << int(Language::SimplifiedChinese) << QStringLiteral("打开") << QStringLiteral("设置(S)")
        << QStringLiteral("数据上传电脑") << QStringLiteral("文件编号");
}

// The main window as a user sees it with each language loaded; its controls
// keep their fixed names.
void TestTranslations::aLanguageChangesTheShownTexts() {
    QFETCH(int, language);
    QFETCH(QString, openTip);
    QFETCH(QString, setMenu);
    QFETCH(QString, uploadButton);
    QFETCH(QString, toleranceCaption);

    // The first folder holds nothing: the next one is looked in.
    const LanguageLoader loader(
        Language(language),
        {QStringLiteral("/nonexistent"), QStringLiteral(TAVRIN_TRANSLATIONS_DIR)}, qtFolder());
    // An empty failure message means every file the language needs was found and loaded.
    QVERIFY2(loader.failureMessage().isEmpty(), qPrintable(loader.failureMessage()));

    // The form is built after the loader, so its texts come out through the installed translators.
    MainForm form(new QWidget);
    auto* open = form.findChild<QAction*>(QStringLiteral("Toolbar1_Open"));
    QVERIFY(open);
    QCOMPARE(open->toolTip(), openTip);
    QCOMPARE(form.Menu_Set->title(), setMenu);
    // The object names stay the same in every row: a language changes only the shown texts.
    QCOMPARE(form.Menu_Set->objectName(), QStringLiteral("Menu_Set"));
    QCOMPARE(form.DataToPCCommand->text(), uploadButton);
    QCOMPARE(form.DataToPCCommand->objectName(), QStringLiteral("DataToPCCommand"));
    QCOMPARE(form.InfoLabel1[0]->text(), toleranceCaption);
}

// A status line is built from fixed pieces with runtime values in between. The rows check that
// each piece is translated on its own while the port path and model pass through unchanged.
void TestTranslations::statusTextIsTranslatedPieceByPiece_data() {
    using namespace LinkStatusTexts;
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shown");
    // For example, " 当前通信端口为 /dev/pts/3，通信端口已打开！ 仪器型号：VK300" in Chinese, built from three pieces
    // plus the port path and the model.
    const QString opened = CurrentPortStartUp + QStringLiteral("/dev/pts/3") +
                           MessageOpenedAtStartUp + ModelLabelReply + QStringLiteral("VK300");
    // Original leaves the concatenation exactly as it was built.
    QTest::newRow("Original") << int(Language::Original) << opened << opened;
    QTest::newRow("English")
        << int(Language::English) << opened
        << QStringLiteral(" The current communication port is /dev/pts/3, the communication port "
                          "was opened! Instrument model: VK300");
    QTest::newRow("Simplified Chinese")
        << int(Language::SimplifiedChinese) << opened
        << QStringLiteral(" 当前通信端口为 /dev/pts/3，通信端口已打开！ 仪器型号：VK300");
    // The port dialog's texts end in the Chinese "unknown" of the original.
    const QString refused = CurrentSetting + QStringLiteral("/dev/ttyUSB0") + MessageOpenFailure +
                            ModelLabelReply + UnknownChinese;
    // UnknownChinese is one of the pieces, so in English it becomes "Unknown" like the rest.
    QTest::newRow("English, after the port dialog")
        << int(Language::English) << refused
        << QStringLiteral(" The current setting of the communication port is /dev/ttyUSB0, opening "
                          "the communication port failed! Instrument model: Unknown");
}

void TestTranslations::statusTextIsTranslatedPieceByPiece() {
    QFETCH(int, language);
    QFETCH(QString, status);
    QFETCH(QString, shown);
    const LanguageLoader loader(Language(language), BuiltFolders, qtFolder());
    // AllPieces is the list of known pieces that TranslatedPieces looks for in the text.
    QCOMPARE(TranslatedPieces(status, LinkStatusTexts::AllPieces), shown);
}

// ownFile picks the program's translation file, withQt says whether Qt's folder is offered,
// installed lists the expected files in install order, cancelButton is Qt's standard button text,
// and failureNames is a language name the failure message must contain.
void TestTranslations::languageInstallsOursAndQts_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("ownFile"); // "built", "missing" or "garbage"
    QTest::addColumn<bool>("withQt");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("cancelButton");
    QTest::addColumn<QString>("failureNames"); // empty: no failure
    const int original = int(Language::Original);
    const int english = int(Language::English);
    const int chinese = int(Language::SimplifiedChinese);
    // Original installs nothing, even though the built files exist.
    QTest::newRow("Original: none")
        << original << "built" << true << QStringList{} << "Cancel" << QString();
    // Qt's texts are English already: its English file holds none.
    QTest::newRow("English: ours")
        << english << "built" << true << QStringList{"tavrin_en.qm"} << "Cancel" << QString();
    // Ours is installed first, then Qt's, and then Qt's Cancel button reads in Chinese.
    QTest::newRow("Simplified Chinese: ours and Qt's")
        << chinese << "built" << true << QStringList{"tavrin_zh_CN.qm", "qtbase_zh_CN.qm"}
        << QString::fromUtf8("取消") << QString();
    QTest::newRow("Simplified Chinese without Qt's: ours alone")
        << chinese << "built" << false << QStringList{"tavrin_zh_CN.qm"} << "Cancel" << QString();
    // When ours is missing, Qt's catalogue is not installed either, so Cancel stays English even
    // though Qt's Chinese file exists.
    QTest::newRow("Simplified Chinese, ours missing: nothing, not even Qt's")
        << chinese << "missing" << true << QStringList{} << "Cancel"
        << QString::fromUtf8("简体中文");
    QTest::newRow("Simplified Chinese, ours unreadable")
        << chinese << "garbage" << true << QStringList{} << "Cancel"
        << QString::fromUtf8("简体中文");
    // The failure names the language as "English".
    QTest::newRow("English, ours missing")
        << english << "missing" << true << QStringList{} << "Cancel" << QStringLiteral("English");
}

// Which translators a language installs, and what they do to Qt's standard
// buttons; all of them go with the loader.
void TestTranslations::languageInstallsOursAndQts() {
    QFETCH(int, language);
    QFETCH(QString, ownFile);
    QFETCH(bool, withQt);
    QFETCH(QStringList, installed);
    QFETCH(QString, cancelButton);
    QFETCH(QString, failureNames);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString suffix = LanguagePreference::translationSuffix(Language(language));
    const QString ownName = QStringLiteral("tavrin_%1.qm").arg(suffix);
    QString ownFolder = QStringLiteral(TAVRIN_TRANSLATIONS_DIR);
    // Any mode except "built" points the own folder at the empty temporary folder. "missing"
    // leaves it empty, and "garbage" writes 4096 'x' bytes under the expected name, so the file
    // exists but cannot be loaded.
    if (ownFile != QLatin1String("built")) {
        ownFolder = dir.path();
        if (ownFile == QLatin1String("garbage")) {
            QFile garbage(dir.filePath(ownName));
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray(4096, 'x'));
        }
    }
    // Qt's own translations come with a Debian package (qt6-translations-l10n).
    if (withQt && !suffix.isEmpty())
        QVERIFY2(QFileInfo::exists(
                     QDir(qtFolder()).filePath(LanguageLoader::qtCatalogue(Language(language)))),
                 "Qt's translations are missing: scripts/install-deps.sh installs them");

    {
        // Without Qt, the Qt folder is a path in the temporary folder that holds nothing, so Qt's
        // catalogue cannot be found there.
        const LanguageLoader loader(Language(language), {ownFolder},
                                    withQt ? qtFolder() : dir.filePath(QStringLiteral("none")));
        QCOMPARE(fileNames(loader.installedFiles()), installed);
        // A box made while the loader lives gets its standard buttons through the installed
        // translators.
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancelButton);
        if (failureNames.isEmpty()) {
            QCOMPARE(loader.failureMessage(), QString());
        } else {
            QVERIFY2(loader.failureMessage().contains(failureNames),
                     qPrintable(loader.failureMessage()));
            // The message must name the full path it looked at, in native separators, for example
            // the temporary folder followed by tavrin_zh_CN.qm.
            const QString looked = QDir::toNativeSeparators(QDir(ownFolder).filePath(ownName));
            QVERIFY2(loader.failureMessage().contains(looked), qPrintable(loader.failureMessage()));
        }
    }
    // Gone with the loader.
    QCOMPARE(PromptTitle(), QStringLiteral("Tavrin - Prompt"));
    // In every row, even the Chinese one, a box made after the loader's scope shows Qt's
    // untranslated Cancel. The prompt title is the original one too.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
}

// told says whether one message about the language is expected, and setMenu is the settings menu
// title after start-up.
void TestTranslations::aTranslationThatCannotBeLoadedIsToldOnce_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("ownFile"); // "built", "missing" or "garbage"
    QTest::addColumn<bool>("told");
    QTest::addColumn<QString>("setMenu");
    // Original needs no file, so a missing one is never told.
    QTest::newRow("Original") << int(Language::Original) << "missing" << false
                              << QStringLiteral("Seting(S)");
    QTest::newRow("Simplified Chinese")
        << int(Language::SimplifiedChinese) << "built" << false << QString::fromUtf8("设置(S)");
    QTest::newRow("Simplified Chinese, file missing")
        << int(Language::SimplifiedChinese) << "missing" << true << QStringLiteral("Seting(S)");
    // The file exists but is not a translation, so the load fails.
    QTest::newRow("English, file unreadable")
        << int(Language::English) << "garbage" << true << QStringLiteral("Seting(S)");
}

// The whole program in a scratch folder with the language in its
// preferences: a translation it cannot load is told once, and the program
// goes on in its original texts.
void TestTranslations::aTranslationThatCannotBeLoadedIsToldOnce() {
    QFETCH(int, language);
    QFETCH(QString, ownFile);
    QFETCH(bool, told);
    QFETCH(QString, setMenu);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Every path the program uses lies under the temporary folder. The data and translations
    // folders are made first so that start-up finds them.
    const ProgramPaths paths(dir.path());
    QVERIFY(QDir().mkpath(paths.dataFolder()));
    QVERIFY(QDir().mkpath(paths.translationsFolder()));
    // The preference is written before start-up, which reads it to choose the language.
    QVERIFY(LanguagePreference::write(paths.userPreferences(), Language(language)));
    const QString suffix = LanguagePreference::translationSuffix(Language(language));
    // The file name follows the build's pattern, in the folder the program looks in.
    const QString file =
        QDir(paths.translationsFolder()).filePath(QStringLiteral("tavrin_%1.qm").arg(suffix));
    // "built" copies the real file, "missing" leaves none and "garbage" writes a short text that
    // is no translation.
    if (ownFile == QLatin1String("built")) {
        QVERIFY(QFile::copy(QDir(QStringLiteral(TAVRIN_TRANSLATIONS_DIR))
                                .filePath(QStringLiteral("tavrin_%1.qm").arg(suffix)),
                            file));
    } else if (ownFile == QLatin1String("garbage")) {
        QFile garbage(file);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a translation");
    }

    // The scripted prompter records every prompt shown, so the test can count them afterwards.
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    TavrinApplication tavrin(paths, prompter, dialogs, [] { return MachineIdentity{}; });
    QVERIFY(tavrin.startUp());
    // "Seting(S)" after a failed load shows that the program kept its original texts.
    QCOMPARE(tavrin.mainForm().Menu_Set->title(), setMenu);
    // The port prompt that start-up offers later (no port is set) shows that
    // start-up is over; nothing tells the language a second time by then.
    QTRY_VERIFY_WITH_TIMEOUT(prompter.shown().size() >= 1 + int(told), 30000);
    QList<ScriptedPrompter::Shown> aboutLanguage;
    // The language message names the .qm file, so this picks it out from the other prompts.
    for (const ScriptedPrompter::Shown& shown : prompter.shown())
        if (shown.text.contains(QLatin1String(".qm")))
            aboutLanguage << shown;
    // Either no message about the language or exactly one, never two.
    QCOMPARE(aboutLanguage.size(), int(told));
    if (told) {
        QCOMPARE(aboutLanguage[0].title, QStringLiteral("Tavrin - Prompt"));
        QCOMPARE(aboutLanguage[0].buttons, PromptButtons::Ok);
        QVERIFY2(aboutLanguage[0].text.contains(QDir::toNativeSeparators(file)),
                 qPrintable(aboutLanguage[0].text));
        // The message names the language, in English or in Chinese.
        QVERIFY2(aboutLanguage[0].text.contains(Language(language) == Language::English
                                                    ? QStringLiteral("English")
                                                    : QString::fromUtf8("简体中文")),
                 qPrintable(aboutLanguage[0].text));
        // Told before anything else.
        QCOMPARE(prompter.shown().first().text, aboutLanguage[0].text);
    }
}

// The three titles: the usual prompt title, the gloss title and the data adjustment form's title.
void TestTranslations::messageTitlesFollowTheLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("usual");
    QTest::addColumn<QString>("gloss");
    QTest::addColumn<QString>("adjustment");
    // Under Original the adjustment title is Chinese, while the other two are English.
    QTest::newRow("Original: as they always were")
        << int(Language::Original) << QStringLiteral("Tavrin - Prompt")
        << QStringLiteral("Gloss - Prompt") << QString::fromUtf8("Tavrin - 提示");
    // English changes only what was Chinese: the instrument's own title stays.
    QTest::newRow("English") << int(Language::English) << QStringLiteral("Tavrin - Prompt")
                             << QStringLiteral("Gloss - Prompt")
                             << QStringLiteral("Tavrin - Prompt");
    // In Chinese all three titles are the same text.
    QTest::newRow("Simplified Chinese")
        << int(Language::SimplifiedChinese) << QString::fromUtf8("Tavrin - 提示")
        << QString::fromUtf8("Tavrin - 提示") << QString::fromUtf8("Tavrin - 提示");
}

// The three kinds of message title, as the program makes them.
void TestTranslations::messageTitlesFollowTheLanguage() {
    QFETCH(int, language);
    QFETCH(QString, usual);
    QFETCH(QString, gloss);
    QFETCH(QString, adjustment);
    // The titles are read while the loader is installed.
    const LanguageLoader loader(Language(language), BuiltFolders, qtFolder());
    QCOMPARE(PromptTitle(), usual);
    // The gloss title is a fixed text run through Translated.
    QCOMPARE(Translated(OperationPrompts::GlossPromptTitle), gloss);
    QCOMPARE(DataAdjustWriteForm::MessageTitle(), adjustment);
}

// promptWord is the word every title translation must end in.
void TestTranslations::titleEntriesNameTheProgram_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("promptWord");
    QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("Prompt");
    QTest::newRow("Simplified Chinese") << QStringLiteral("zh_CN") << QString::fromUtf8("提示");
}

// Every entry of a message title (its original ends in "Prompt" or "提示")
// ends in the language's word and names no program but Tavrin.
void TestTranslations::titleEntriesNameTheProgram() {
    QFETCH(QString, suffix);
    QFETCH(QString, promptWord);
    QString error;
    const QList<Message> messages = readTs(tsFile(suffix), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    int titles = 0;
    for (const Message& m : messages) {
        // A title is recognised by its trimmed source ending in "Prompt" or "提示".
        const QString source = m.source.trimmed();
        if (!source.endsWith(QLatin1String("Prompt")) &&
            !source.endsWith(QString::fromUtf8("提示")))
            continue;
        ++titles;
        const QString entry = m.context + QStringLiteral(": \"") + m.source +
                              QStringLiteral("\" -> \"") + m.translation + QLatin1Char('"');
        // The trimmed translation must end in this language's word.
        QVERIFY2(m.translation.trimmed().endsWith(promptWord), qPrintable(entry));
        // No title translation may contain this text.
        QVERIFY2(!m.translation.contains(QString::fromUtf8("光泽度")), qPrintable(entry));
        // In English the instrument's own title "Gloss - Prompt" stays as it is.
        const QString named = m.translation.section(QStringLiteral(" - "), 0, 0).trimmed();
        // The exception holds only in English, and only for a title left identical to its source
        // that names Gloss.
        const bool glossKept = suffix == QLatin1String("en") && m.translation == m.source &&
                               named == QLatin1String("Gloss");
        // So the name is empty, the program's title, or the kept Gloss title.
        QVERIFY2(named.isEmpty() || named == AppTitle || glossKept, qPrintable(entry));
    }
    // Exactly three title entries, so a title added or removed in either file fails the count.
    QCOMPARE(titles, 3);
}

// English is the Chinese texts in English: not a Chinese character is left.
void TestTranslations::englishHasNoChineseLeft() {
    QString error;
    const QList<Message> messages = readTs(tsFile(QStringLiteral("en")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Matches any character from the CJK Unified Ideographs, CJK Symbols and Punctuation, or
    // Halfwidth and Fullwidth Forms blocks. Only translations are searched; sources may stay
    // Chinese.
    const QRegularExpression chinese(
        QStringLiteral("[\\x{4e00}-\\x{9fff}\\x{3000}-\\x{303f}\\x{ff00}-\\x{ffef}]"));
    QStringList left;
    for (const Message& m : messages)
        if (m.translation.contains(chinese))
            left << m.context + QStringLiteral(": \"") + m.translation + QLatin1Char('"');
    // The failure lists each offending translation with its context, one per line.
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
}

// headings holds the eleven column titles, sample is how the stored text "Sample" reads, and
// tableName is the table's accessible name.
void TestTranslations::tableHeadingsAreReadOutAsShown_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("tableName");
    QTest::newRow("Original: as they always were")
        << int(Language::Original)
        << QStringList{"NO.",  " SEL",     "Name",     "20°",      "60°",   "85°",
                       "Sort", "20°diff.", "60°diff.", "85°diff.", "Result"}
        << QStringLiteral("Sample") << QStringLiteral("Measurement table");
    QTest::newRow("English") << int(Language::English)
                             << QStringList{"NO.",      " SEL",     "Name",  "20°",
                                            "60°",      "85°",      "Sort",  "20°diff.",
                                            "60°diff.", "85°diff.", "Result"}
                             << QStringLiteral("Sample") << QStringLiteral("Measurement table");
    // The headings are split on '|'. " 选择", like " SEL", keeps its leading space.
    QTest::newRow("Simplified Chinese")
        << int(Language::SimplifiedChinese)
        << QString::fromUtf8("序号| 选择|名称|20°|60°|85°|类型|20°差值|60°差值|85°差值|结果")
               .split(QLatin1Char('|'))
        << QString::fromUtf8("样品") << QString::fromUtf8("测量数据表");
}

// What a screen reader hears of the measurement table is what the grid shows.
void TestTranslations::tableHeadingsAreReadOutAsShown() {
    QFETCH(int, language);
    QFETCH(QStringList, headings);
    QFETCH(QString, sample);
    QFETCH(QString, tableName);
    using namespace MeasureColumns;
    // The loader is made before the table, so InitTable's headings come out translated.
    const LanguageLoader loader(Language(language), BuiltFolders, qtFolder());
    MeasureTable table;
    InitTable(table);
    // The text set at row 1 is expected back at model row 0. In Chinese it is expected to read
    // "样品", so the table shows the stored text translated.
    table.setText(1, Sort, QStringLiteral("Sample"));
    MeasureGridView view(table);
    view.resize(800, 300);
    // The view is shown, and waited for, before its accessible children are queried.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QStringList shown;
    // Count is the number of columns, read in order from the model's horizontal headers.
    for (int c = 0; c < Count; ++c)
        shown << table.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(shown, headings);
    // The screen reader hears the same list, in the same order, as the grid shows.
    QCOMPARE(headingNames(&view), headings);
    QCOMPARE(view.accessibleName(), tableName);

    const QModelIndex sampleCell = table.index(0, Sort);
    QCOMPARE(sampleCell.data(Qt::DisplayRole).toString(), sample);
    // The cell's accessible text must equal its shown text.
    QCOMPARE(sampleCell.data(Qt::AccessibleTextRole).toString(), sample);
}

// Creates the application and runs every test slot with each of its rows.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"

// The translation files: every marked text has a finished translation in
// each of them, they hold every text marked in the sources, and loading one
// changes the program's texts while Original leaves them as they always were.
#include "documents/LanguagePreference.h"
#include "link/LinkStatusTexts.h"
#include "mainwindow/MainForm.h"
#include "platform/Translated.h"
#include "shell/LanguageLoader.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "obsolete", "vanished" or empty
};

QList<Message> readTs(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            current = Message{context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            current.type = xml.attributes().value(QLatin1String("type")).toString();
            current.translation = xml.readElementText();
            messages << current;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

QString tsFile(const QString& suffix) {
    return qEnvironmentVariable("TAVRIN_SOURCE_DIR") + QStringLiteral("/translations/tavrin_") +
           suffix + QStringLiteral(".ts");
}

QSet<QString> keys(const QList<Message>& messages) {
    QSet<QString> result;
    for (const Message& m : messages)
        result.insert(m.context + QLatin1Char('|') + m.source);
    return result;
}

} // namespace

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
};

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
    QVERIFY(messages.size() > 100);
    QStringList untranslated;
    for (const Message& m : messages)
        if (!m.type.isEmpty() || m.translation.trimmed().isEmpty())
            untranslated << m.context + QStringLiteral(": \"") + m.source + QLatin1Char('"');
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

void TestTranslations::theFilesHoldEveryMarkedText_data() {
    everyMarkedTextIsTranslated_data();
}

// lupdate reads the sources as they are now; a text marked since the files
// were last brought up to date has no translation in them.
void TestTranslations::theFilesHoldEveryMarkedText() {
    QFETCH(QString, suffix);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(qEnvironmentVariable("TAVRIN_SOURCE_DIR"));
    lupdate.start(QStringLiteral(TAVRIN_LUPDATE),
                  {QStringLiteral("-recursive"), QStringLiteral("-no-obsolete"),
                   QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-extensions"), QStringLiteral("cpp,h"), QStringLiteral("src"),
                   QStringLiteral("-ts"), fresh});
    // lupdate of the whole source tree; generous for a loaded machine.
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);

    QString error;
    const QSet<QString> marked = keys(readTs(fresh, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!marked.isEmpty());
    const QSet<QString> kept = keys(readTs(tsFile(suffix), &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QStringList missing = (marked - kept).values();
    missing.sort();
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("Marked but not in the file (build the target "
                                       "update_tavrin_translations and translate):\n") +
                        missing.join(QLatin1Char('\n'))));
    QStringList stale = (kept - marked).values();
    stale.sort();
    QVERIFY2(stale.isEmpty(),
             qPrintable(QStringLiteral("No longer marked:\n") + stale.join(QLatin1Char('\n'))));
}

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

    QTranslator translator;
    const bool loaded =
        LoadTranslation(translator, Language(language),
                        {QStringLiteral("/nonexistent"), QStringLiteral(TAVRIN_TRANSLATIONS_DIR)});
    QCOMPARE(loaded, Language(language) != Language::Original);
    if (loaded)
        QVERIFY(QCoreApplication::installTranslator(&translator));

    MainForm form(new QWidget);
    auto* open = form.findChild<QAction*>(QStringLiteral("Toolbar1_Open"));
    QVERIFY(open);
    QCOMPARE(open->toolTip(), openTip);
    QCOMPARE(form.Menu_Set->title(), setMenu);
    QCOMPARE(form.Menu_Set->objectName(), QStringLiteral("Menu_Set"));
    QCOMPARE(form.DataToPCCommand->text(), uploadButton);
    QCOMPARE(form.DataToPCCommand->objectName(), QStringLiteral("DataToPCCommand"));
    QCOMPARE(form.InfoLabel1[0]->text(), toleranceCaption);
    QCoreApplication::removeTranslator(&translator);
}

void TestTranslations::statusTextIsTranslatedPieceByPiece_data() {
    using namespace LinkStatusTexts;
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shown");
    const QString opened = CurrentPortStartUp + QStringLiteral("/dev/pts/3") +
                           MessageOpenedAtStartUp + ModelLabelReply + QStringLiteral("VK300");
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
    QTest::newRow("English, after the port dialog")
        << int(Language::English) << refused
        << QStringLiteral(" The current setting of the communication port is /dev/ttyUSB0, opening "
                          "the communication port failed! Instrument model: Unknown");
}

void TestTranslations::statusTextIsTranslatedPieceByPiece() {
    QFETCH(int, language);
    QFETCH(QString, status);
    QFETCH(QString, shown);
    QTranslator translator;
    if (LoadTranslation(translator, Language(language), {QStringLiteral(TAVRIN_TRANSLATIONS_DIR)}))
        QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(TranslatedPieces(status, LinkStatusTexts::AllPieces), shown);
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"

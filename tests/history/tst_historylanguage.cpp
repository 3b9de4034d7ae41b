// The History window in each language: every text of the window's own
// follows the language, the tables never saved included, while what was
// archived (names, paths, stations) stays as it was.
#include "HistoryFixture.h"

#include "history/HistoryFiguresPanel.h"
#include "history/HistoryFilterBox.h"
#include "history/HistoryForm.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace HistoryFixture;

namespace {

// The program's translation for `suffix` installed while it lives; none for Original.
class Translation {
public:
    // An empty suffix returns at once, so loaded_ stays false and the Original row runs with no
    // translator. Otherwise loaded_ is true only when both steps succeed: the .qm file is looked
    // up in the translations directory (for "zh_CN", tavrin_zh_CN.qm), and because &&
    // short-circuits, installTranslator is never called when loading fails.
    explicit Translation(const QString& suffix) {
        if (suffix.isEmpty())
            return;
        loaded_ = translator_.load(QDir(QStringLiteral(TAVRIN_TRANSLATIONS_DIR))
                                       .filePath(QStringLiteral("tavrin_%1.qm").arg(suffix))) &&
                  QCoreApplication::installTranslator(&translator_);
    }
    // Removes the translator whether or not it was installed, so one data row's language does not
    // carry into the next row or into the next test function.
    ~Translation() { QCoreApplication::removeTranslator(&translator_); }
    bool loaded() const { return loaded_; }

private:
    // QCoreApplication keeps this object's address while it is installed, so a Translation must
    // stay in place for as long as it lives; QTranslator is a QObject and cannot be copied.
    QTranslator translator_;
    bool loaded_ = false;
};

// Members are built in declaration order, so the prompter and dialogs exist before the form is
// handed references to them. The form's last argument is a callback that takes the listed readings
// and always answers true.
struct Window {
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    HistoryForm form;

    explicit Window(const QString& archive)
        : form(archive, ArchiveServerSettings{}, prompter, dialogs,
               [](const QList<ArchivedReading>&) { return true; }) {}

    // Every reading, whatever its day, with `document` as the document filter.
    void searchAll(const QString& document = {}) {
        // Unticking both day bounds removes any date range, so every archived reading can match.
        // The document text is set even when it is empty, which clears a filter left by an earlier
        // search.
        HistoryFilterBox& box = *form.FilterBox;
        box.FromCheck->setChecked(false);
        box.ToCheck->setChecked(false);
        box.DocumentText->setText(document);
        // The search may still be running when this returns, so callers follow it with WAIT_IDLE
        // before they read the view.
        form.search();
    }

    QString cell(int row, int column) const {
        // Reads through the view's model, so the values are the texts as displayed (translated
        // words included), not the raw archived fields.
        const QAbstractItemModel* model = form.ReadingsView->model();
        return model->data(model->index(row, column)).toString();
    }
    int column(const QString& heading) const {
        const QAbstractItemModel* model = form.ReadingsView->model();
        // Columns are found by their visible heading, which changes with the language. The result
        // is -1 when no heading matches, and the test checks for that on the document column.
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == heading)
                return c;
        return -1;
    }
    // The row names of the readings listed.
    QStringList names(const QString& nameHeading) const {
        QStringList list;
        // Rows are read in the view's own order, so the list also checks the order in which the
        // model sorts the readings.
        const int c = column(nameHeading);
        for (int r = 0; r < form.ReadingsView->model()->rowCount(); ++r)
            list << cell(r, c);
        return list;
    }
};

// Polls isBusy until the form is idle and fails after 20 seconds. It is a macro because the QTRY_
// macros return from the test function that calls them when they fail.
#define WAIT_IDLE(w) QTRY_VERIFY_WITH_TIMEOUT(!(w).form.isBusy(), 20000)

// Every text the window shows of its own, each with where it is shown.
QStringList ownTexts(const HistoryForm& form) {
    // Each entry starts with where the text is shown and ": ", so noEnglishWordLeftInChinese can
    // cut off that prefix at its first ": " and check only the shown text.
    QStringList texts;
    texts << QStringLiteral("title: ") + form.windowTitle();
    // findChildren searches recursively, so labels and buttons inside the filter box and the
    // figures panel are included; empty texts are skipped, so controls without text add nothing.
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->objectName() + QStringLiteral(" label: ") + label->text();
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
        if (!button->text().isEmpty())
            texts << button->objectName() + QStringLiteral(": ") + button->text();
    // Group titles are listed even when empty; an empty title has no letters and so passes the
    // check.
    for (const QGroupBox* group : form.findChildren<QGroupBox*>())
        texts << group->objectName() + QStringLiteral(": ") + group->title();
    // Every item of each combo is listed, not only the current one, so an untranslated choice
    // inside a closed list is also caught.
    for (const QComboBox* combo : form.findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->objectName() + QStringLiteral(" item: ") + combo->itemText(i);
    for (const QLineEdit* edit : form.findChildren<QLineEdit*>())
        if (!edit->placeholderText().isEmpty())
            texts << edit->objectName() + QStringLiteral(" hint: ") + edit->placeholderText();
    // Accessible names are not drawn on screen but are still the window's own words, so they are
    // checked as well.
    for (const QWidget* widget : form.findChildren<QWidget*>())
        if (!widget->accessibleName().isEmpty())
            texts << widget->objectName() + QStringLiteral(" name: ") + widget->accessibleName();
    // The loop condition skips views that have no model; only horizontal headings are gathered
    // here.
    for (const QAbstractItemView* view : form.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        for (int c = 0; model && c < model->columnCount(); ++c)
            texts << view->objectName() + QStringLiteral(" heading: ") +
                         model->headerData(c, Qt::Horizontal).toString();
    }
    // The figure names are the grid's vertical headings, which the views loop above does not read.
    // Rows without a header item are skipped.
    const QTableWidget* figures = form.FiguresPanel->FiguresGrid;
    for (int r = 0; r < figures->rowCount(); ++r)
        if (const QTableWidgetItem* item = figures->verticalHeaderItem(r))
            texts << QStringLiteral("figure: ") + item->text();
    return texts;
}

} // namespace

class TestHistoryLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void noEnglishWordLeftInChinese();

private:
    // One temporary directory for the whole class; it holds the archive that every test function
    // and data row reads.
    QTemporaryDir dir_;
    QString archive_;
};

// Builds the archive once; archiveWith returns an empty path on failure, which stops the whole run
// here.
void TestHistoryLanguage::initTestCase() {
    QVERIFY(dir_.isValid());
    archive_ = archiveWith(dir_, readings());
    QVERIFY(!archive_.isEmpty());
}

// Each row holds the texts expected in one language. The Original row installs no translator and
// expects the source texts, which match the English row.
void TestHistoryLanguage::textsFollowTheLanguage_data() {
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("nameHeading");
    QTest::addColumn<QString>("documentHeading");
    QTest::addColumn<QString>("untitled");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("count");
    // Five of five: the fixture holds five readings, and with no filter set all of them are
    // listed.
    QTest::newRow("Original") << QString() << "History"
                              << "Name"
                              << "Document"
                              << "Untitled"
                              << "file path, Untitled or document id"
                              << "5 of 5 readings";
    QTest::newRow("English") << "en"
                             << "History"
                             << "Name"
                             << "Document"
                             << "Untitled"
                             << "file path, Untitled or document id"
                             << "5 of 5 readings";
    QTest::newRow("Simplified Chinese")
        << "zh_CN" << QString::fromUtf8("历史记录") << QString::fromUtf8("名称")
        << QString::fromUtf8("文档") << QString::fromUtf8("未命名")
        << QString::fromUtf8("文件路径、未命名或文档 ID") << QString::fromUtf8("5 / 5 个读数");
}

// The window's words in the language, the untitled tables shown and found by
// the language's word, the archived paths as they are.
void TestHistoryLanguage::textsFollowTheLanguage() {
    QFETCH(QString, suffix);
    QFETCH(QString, title);
    QFETCH(QString, nameHeading);
    QFETCH(QString, documentHeading);
    QFETCH(QString, untitled);
    QFETCH(QString, hint);
    QFETCH(QString, count);
    // Installed before the Window is built, so texts set while the form is constructed are already
    // translated. Being declared first, it is also destroyed after the window.
    const Translation translation(suffix);
    // Fails the row when a translation file cannot be loaded, instead of quietly comparing source
    // texts.
    QCOMPARE(translation.loaded(), !suffix.isEmpty());

    Window w(archive_);
    QCOMPARE(w.form.windowTitle(), title);
    QCOMPARE(w.form.FilterBox->DocumentText->placeholderText(), hint);
    w.searchAll();
    WAIT_IDLE(w);
    QCOMPARE(w.form.CountLabel->text(), count);
    // The document column is looked up by its translated heading, so a heading left in English
    // fails here.
    const int document = w.column(documentHeading);
    QVERIFY(document >= 0);
    // Oldest first: d, a, b, c, e; d and c were never saved.
    QCOMPARE(w.names(nameHeading), (QStringList{"d", "a", "b", "c", "e"}));
    // Rows 0 and 3 are d and c, the readings never saved: they show the language's word for
    // untitled. Row 1 shows its archived path exactly as it was stored.
    QCOMPARE(w.cell(0, document), untitled);
    QCOMPARE(w.cell(1, document), QStringLiteral("/data/march.vk"));
    QCOMPARE(w.cell(3, document), untitled);

    // The word the list shows finds them, and so does the archive's own.
    for (const QString& typed : {untitled, QStringLiteral("Untitled")}) {
        // Both the displayed word and the stored "Untitled" must find only d and c. In the English
        // rows the two words are the same, so the same search runs twice.
        w.searchAll(typed);
        WAIT_IDLE(w);
        QCOMPARE(w.names(nameHeading), (QStringList{"d", "c"}));
    }
}

// In 简体中文 no text of the window's own is left in English; what stays
// Latin is what Chinese writes so too.
void TestHistoryLanguage::noEnglishWordLeftInChinese() {
    const Translation translation(QStringLiteral("zh_CN"));
    QVERIFY(translation.loaded());
    Window w(archive_);
    // A search fills the readings view and the count label, so texts that appear only after a
    // search are checked too.
    w.searchAll();
    WAIT_IDLE(w);
    // Model names (VK300) and the abbreviations Chinese writes in Latin.
    const QStringList kept = {"VK", "OK", "NG", "ID", "CSV", "GU", "SD", "Cp", "Cpk", "Pp", "Ppk"};
    const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList english;
    for (const QString& text : ownTexts(w.form)) {
        // The text before the first ": " is the location prefix, built from English object names,
        // so only what follows it is searched.
        const QString shown = text.section(QStringLiteral(": "), 1, -1);
        for (auto m = word.globalMatch(shown); m.hasNext();)
            if (!kept.contains(m.next().captured()))
                english << text;
    }
    // An entry is added once per offending word it contains, so duplicates are removed to list
    // each place once in the failure message.
    english.removeDuplicates();
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
}

int main(int argc, char** argv) {
    // Before anything reads the local time zone.
    qputenv("TZ", "Asia/Shanghai");
    QApplication app(argc, argv);
    TestHistoryLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historylanguage.moc"

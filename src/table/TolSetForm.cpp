/*
 * Runs the tolerance dialog, whose box starts with the stored tolerance text. An event filter on
 * the box lets through only ASCII digits, one point, Backspace, Tab and the keys that type
 * nothing. Save pushes the text into Tolerance, into the settings store and into a fresh
 * evaluation of the table, then closes. Enter never saves, because the filter drops it.
 */
#include "table/TolSetForm.h"

#include "documents/DocumentState.h"
#include "documents/SettingsStore.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "table/MeasureTable.h"
#include "table/TextBoxDialog.h"
#include "table/Tolerance.h"
#include "table/ToleranceEvaluation.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

TolSetForm::TolSetForm(SettingsStore& settings, Tolerance& tolerance, MeasureTable& table,
                       DocumentState& document, Prompter& prompter, QWidget* parent)
    : QDialog(parent), Text1(new QLineEdit(this)), SaveCommand(new QPushButton(this)),
      ExitCommand(new QPushButton(this)), settings_(settings), tolerance_(tolerance), table_(table),
      document_(document), prompter_(prompter) {
    setObjectName(QStringLiteral("TolSetForm"));
    setWindowTitle(tr("Tolerance Setting"));
    setModal(true);

    QLabel* caption = TextBoxDialog::captionBox(
        this, Text1, QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Tolerance:")));
    Text1->setAlignment(Qt::AlignCenter);
    // readText gives an optional; with nothing stored, the box starts empty.
    Text1->setText(settings_.readText(SettingsStore::Tolerance, 1).value_or(QString()));
    Text1->installEventFilter(this);

    // Enter belongs to the key filter, which drops it.
    TextBoxDialog::layOutWithSaveCancel(this, caption, Text1, SaveCommand, ExitCommand);
    connect(SaveCommand, &QPushButton::clicked, this, &TolSetForm::save);
}

// A digit is refused once the point has a character after it, unless some text is selected. With
// "1.5" another digit is refused, but with "1." it goes in, so at most one decimal can be typed.
// This holds wherever the cursor stands. A point needs text before it and no point yet, so neither
// ".5" nor "1.2.3" can be typed. Every other character is refused.
bool TolSetForm::acceptsCharacter(QChar typed, const QString& text, bool hasSelection) {
    if (typed.isDigit() && typed.unicode() < 128) {
        const qsizetype point = text.lastIndexOf(QLatin1Char('.'));
        const bool digitAfterPoint = point >= 0 && point < text.size() - 1;
        return !digitAfterPoint || hasSelection;
    }
    if (typed == QLatin1Char('\b'))
        return true;
    if (typed == QLatin1Char('.'))
        return !text.isEmpty() && !text.contains(QLatin1Char('.'));
    return false;
}

bool TolSetForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1) {
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return QDialog::eventFilter(watched, event); // moves the focus
            // Keys that type nothing (arrows, Home, Delete) keep working;
            // every typed character, Enter and Escape included, is filtered.
            QChar typed;
            // Backspace and Enter are mapped to the characters acceptsCharacter knows. Backspace
            // passes, but '\r' matches no rule, so Enter is refused.
            if (key->key() == Qt::Key_Backspace)
                typed = QLatin1Char('\b');
            else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                typed = QLatin1Char('\r');
            else if (!key->text().isEmpty())
                typed = key->text().front();
            else
                return QDialog::eventFilter(watched, event);
            // Returning true swallows the key, so the box never sees it.
            if (!acceptsCharacter(typed, Text1->text(), Text1->hasSelectedText()))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The tolerance in use is set before the settings write, so it holds for this run even if storing
// fails. commit runs only when writeText succeeded. The evaluation reads the text back from
// tolerance_.
void TolSetForm::save() {
    const QString text = Text1->text();
    tolerance_.setText(text, Tolerance::Source::Dialog);
    const bool stored =
        settings_.writeText(SettingsStore::Tolerance, 1, text) && settings_.commit();
    EvaluateTolerance(table_, tolerance_.text());
    // The evaluation has rewritten the difference and result columns, so the document is marked
    // modified even when the text did not change.
    document_.setModified(true);
    if (!stored) {
        // The tolerance is in use for this run; the user must know that the
        // next start will not have it.
        prompter_.tell(PromptTitle(), tr("The tolerance could not be stored in the settings."),
                       PromptIcon::Warning);
    }
    accept();
}

#include "table/TolSetForm.h"

#include "documents/DocumentState.h"
#include "documents/SettingsStore.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "table/MeasureTable.h"
#include "table/Tolerance.h"
#include "table/ToleranceEvaluation.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TolSetForm::TolSetForm(SettingsStore& settings, Tolerance& tolerance, MeasureTable& table,
                       DocumentState& document, Prompter& prompter, QWidget* parent)
    : QDialog(parent), Text1(new QLineEdit(this)), SaveCommand(new QPushButton(this)),
      ExitCommand(new QPushButton(this)), settings_(settings), tolerance_(tolerance), table_(table),
      document_(document), prompter_(prompter) {
    setObjectName(QStringLiteral("TolSetForm"));
    setWindowTitle(QStringLiteral("Tolerance Setting"));
    setModal(true);

    auto* caption = new QLabel(QStringLiteral("Tolerance:"), this);
    caption->setBuddy(Text1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(caption->text());
    Text1->setAlignment(Qt::AlignCenter);
    QPalette pal = Text1->palette();
    pal.setColor(QPalette::Base, Qt::white);
    Text1->setPalette(pal);
    Text1->setText(settings_.readText(SettingsStore::Tolerance, 1).value_or(QString()));
    Text1->installEventFilter(this);

    SaveCommand->setObjectName(QStringLiteral("SaveCommand"));
    SaveCommand->setText(QStringLiteral("Save"));
    ExitCommand->setObjectName(QStringLiteral("ExitCommand"));
    ExitCommand->setText(QStringLiteral("Cancel"));
    // Enter belongs to the key filter, which drops it: no default button.
    SaveCommand->setAutoDefault(false);
    ExitCommand->setAutoDefault(false);
    connect(SaveCommand, &QPushButton::clicked, this, &TolSetForm::save);
    connect(ExitCommand, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveCommand);
    buttons->addWidget(ExitCommand);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
}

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
            if (key->key() == Qt::Key_Backspace)
                typed = QLatin1Char('\b');
            else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                typed = QLatin1Char('\r');
            else if (!key->text().isEmpty())
                typed = key->text().front();
            else
                return QDialog::eventFilter(watched, event);
            if (!acceptsCharacter(typed, Text1->text(), Text1->hasSelectedText()))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TolSetForm::save() {
    const QString text = Text1->text();
    tolerance_.setText(text, Tolerance::Source::Dialog);
    const bool stored =
        settings_.writeText(SettingsStore::Tolerance, 1, text) && settings_.commit();
    EvaluateTolerance(table_, tolerance_.text());
    document_.setModified(true);
    if (!stored) {
        // The tolerance is in use for this run; the user must know that the
        // next start will not have it.
        prompter_.tell(PromptTitle(),
                       QStringLiteral("The tolerance could not be stored in the settings."),
                       PromptIcon::Warning);
    }
    accept();
}

/*
 * Implements the modeless Find window over a TableSearch. The constructor lays out the text box
 * and the Next button and starts the search once. Each FindNext hands the current text to the
 * search and reports any outcome other than Found through the prompter, so consecutive clicks
 * continue from the last hit.
 */
#include "table/SearchForm.h"

#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "table/TextBoxDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

SearchForm::SearchForm(MeasureTable& table, Prompter& prompter, QWidget* parent)
    : QDialog(parent), Text1(new QLineEdit(this)), Command1(new QPushButton(this)), search_(table),
      prompter_(prompter) {
    setObjectName(QStringLiteral("SearchForm"));
    setWindowTitle(tr("Find"));
    // Modeless, so show() rather than exec() keeps it open beside the table.
    setModal(false);

    QLabel* caption = TextBoxDialog::captionBox(
        this, Text1, QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Content:")));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->installEventFilter(this);

    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setText(tr("Next (N)"));
    // Not auto-default, so Enter in the text box does not click Next.
    Command1->setAutoDefault(false);
    // Filtered to catch the N key while the button has the focus.
    Command1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &SearchForm::FindNext);

    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(Text1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(Command1, 0, Qt::AlignRight);

    // Called only here, so every new window searches from the top again.
    search_.start();
}

void SearchForm::FindNext() {
    const TableSearch::Outcome outcome = search_.next(Text1->text());
    if (outcome != TableSearch::Outcome::Found)
        prompter_.tell(PromptTitle(), TableSearch::message(outcome));
}

bool SearchForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    } else if (watched == Command1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare N counts, with the keypad flag ignored; Shift+N or Ctrl+N pass on. The key
        // is consumed so the button does not handle it as well.
        if (key->key() == Qt::Key_N && (key->modifiers() & ~Qt::KeypadModifier) == 0) {
            FindNext();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

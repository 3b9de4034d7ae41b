/*
 * Implements the modal Rename dialog for one table row. The constructor lays out the caption, text
 * box and buttons and preloads the row's current name. Enter in the text box and a click on Save
 * both lead to save. save checks the encoded length first, then the code-page and data-file rules
 * of nameRefusal. It writes the name and marks the document modified only when both pass and the
 * row still holds data. A refusal shows a warning and returns the focus to the text box, leaving
 * the dialog open.
 */
#include "table/RenameForm.h"

#include "documents/DataFileFormat.h"
#include "documents/DocumentState.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/TextCodePage.h"
#include "platform/Translated.h"
#include "table/MeasureTable.h"
#include "table/TextBoxDialog.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>

using namespace MeasureColumns;

namespace {
const QString TooLongMessage =
    QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Name is too long, please re-enter!"));
}

RenameForm::RenameForm(MeasureTable& table, int row, DocumentState& document, Prompter& prompter,
                       const TextCodePage& codePage, QWidget* parent)
    : QDialog(parent), Text1(new QLineEdit(this)), SaveCommand(new QPushButton(this)),
      ExitCommand(new QPushButton(this)), table_(table), row_(row), document_(document),
      prompter_(prompter), codePage_(codePage) {
    setObjectName(QStringLiteral("RenameForm"));
    setWindowTitle(tr("Rename"));
    setModal(true);

    QLabel* caption = TextBoxDialog::captionBox(
        this, Text1,
        QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Name(Less than 13 characters)：")));
    // QLineEdit counts characters, not bytes, so this caps only the character count; a name of few
    // characters but many bytes is caught in save.
    Text1->setMaxLength(MaxNameBytes);
    QPalette pal = Text1->palette();
    pal.setColor(QPalette::Text, QColor(20, 20, 200));
    Text1->setPalette(pal);
    // For a row outside the table, the box starts empty.
    if (table_.isValidCell(row_, Name))
        Text1->setText(table_.text(row_, Name));
    Text1->installEventFilter(this);
    // Enter saves, by way of the Save button as a click on it would.
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        SaveCommand->setFocus(Qt::OtherFocusReason);
        save();
    });

    // Enter in the text box is handled above; no default button saves twice.
    TextBoxDialog::layOutWithSaveCancel(this, caption, Text1, SaveCommand, ExitCommand);
    connect(SaveCommand, &QPushButton::clicked, this, &RenameForm::save);
    Text1->setFocus(Qt::OtherFocusReason);
}

QString RenameForm::nameRefusal(const QString& name, const TextCodePage& codePage) {
    // encode yields no value when some character cannot be written in the code page.
    if (!codePage.encode(name))
        return QCoreApplication::translate("Tavrin",
                                           "The name holds a character that the code page %1 of "
                                           "this installation cannot write. Please re-enter the "
                                           "name.")
            .arg(codePage.name());
    // The data file stores the name between double quotes without an escape.
    if (const QString why = DataFileFormat::textRefusal(name); !why.isEmpty())
        return QCoreApplication::translate(
                   "Tavrin",
                   "The name cannot be stored in a data file. %1 Please re-enter the name.")
            .arg(why);
    return {};
}

bool RenameForm::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed, and it goes on to QDialog below.
    if (watched == Text1 && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, Text1, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

void RenameForm::refuse(const QString& title, const QString& text) {
    prompter_.tell(title, text, PromptIcon::Warning);
    // The dialog stays open so the user can correct the name.
    Text1->setFocus(Qt::OtherFocusReason);
}

void RenameForm::save() {
    const QString name = Text1->text();
    // Example: seven characters taking two bytes each encode to 14 bytes, which exceeds 12 and is
    // refused. A name that fails to encode skips this check and is refused by nameRefusal instead.
    if (const std::optional<QByteArray> bytes = codePage_.encode(name);
        bytes && bytes->size() > MaxNameBytes) {
        refuse(AppTitle, Translated(TooLongMessage));
        return;
    }
    if (const QString why = nameRefusal(name, codePage_); !why.isEmpty()) {
        refuse(PromptTitle(), why);
        return;
    }
    // If the row no longer holds data, the dialog still closes as accepted, but nothing is
    // written.
    if (table_.isDataRow(row_)) {
        table_.setText(row_, Name, name);
        document_.setModified(true);
    }
    accept();
}

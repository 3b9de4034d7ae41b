/*
 * Builds a modal dialog with one line edit per print-information field, filled from the texts
 * shown. Save, from its button or Enter in any box, first checks every text against the data-file
 * rules, then writes all six to the settings store, emits saved, marks the document modified and
 * closes. A failed store write only warns; the new texts are still handed on.
 */
#include "documents/PrintInfoForm.h"

#include "documents/DataFileFormat.h"
#include "documents/DocumentState.h"
#include "documents/SettingsStore.h"
#include "platform/AppTitle.h"
#include "platform/Prompter.h"
#include "platform/Translated.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

PrintInfoForm::PrintInfoForm(const PrintInfo& shown, SettingsStore& store, DocumentState& document,
                             Prompter& prompter, QWidget* parent)
    : QDialog(parent), store_(store), document_(document), prompter_(prompter) {
    setObjectName(QStringLiteral("PrintInfoForm"));
    setWindowTitle(tr("Print Information Set"));
    setModal(true);

    auto* fields = new QFormLayout;
    for (int i = 0; i < PrintInfo::FieldCount; ++i) {
        auto* box = new QLineEdit(shown.texts[size_t(i)], this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setAccessibleName(PrintInfo::dialogCaption(i));
        // The base colour is set to white whatever the current style's palette gives.
        QPalette white = box->palette();
        white.setColor(QPalette::Base, Qt::white);
        box->setPalette(white);
        box->installEventFilter(this);
        connect(box, &QLineEdit::returnPressed, this, &PrintInfoForm::save);
        auto* caption = new QLabel(Translated(PrintInfo::dialogCaption(i)), this);
        caption->setBuddy(box);
        fields->addRow(caption, box);
        Text1[size_t(i)] = box;
    }

    SaveCommand = new QPushButton(tr("Save"), this);
    SaveCommand->setObjectName(QStringLiteral("SaveCommand"));
    ExitCommand = new QPushButton(tr("Cancel"), this);
    ExitCommand->setObjectName(QStringLiteral("ExitCommand"));
    // Enter is handled by the text boxes themselves; a default button would
    // act on it a second time.
    SaveCommand->setAutoDefault(false);
    ExitCommand->setAutoDefault(false);
    connect(SaveCommand, &QPushButton::clicked, this, &PrintInfoForm::save);
    connect(ExitCommand, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveCommand);
    buttons->addWidget(ExitCommand);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

bool PrintInfoForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // After the focus change, so a mouse click does not undo it.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
    }
    // The event is never consumed, so focus handling goes on as usual.
    return QDialog::eventFilter(watched, event);
}

void PrintInfoForm::save() {
    PrintInfo info;
    for (int i = 0; i < PrintInfo::FieldCount; ++i) {
        const QString text = Text1[size_t(i)]->text();
        const QString refusal = DataFileFormat::textRefusal(text);
        // The first refused field stops the save: nothing is stored, and focus returns to that box
        // with its text selected for correction.
        if (!refusal.isEmpty()) {
            prompter_.tell(PromptTitle(),
                           tr("The text of \"%1\" cannot be used. %2")
                               .arg(PrintInfo::dialogCaption(i), refusal),
                           PromptIcon::Warning);
            Text1[size_t(i)]->setFocus();
            Text1[size_t(i)]->selectAll();
            return;
        }
        info.texts[size_t(i)] = text;
    }

    bool stored = true;
    // Settings rows are numbered from 1, so field i goes to row i + 1; writeText stands before &&
    // so every field is written even after one fails, and stored stays false once any write fails.
    for (int i = 0; i < PrintInfo::FieldCount; ++i)
        stored = store_.writeText(SettingsStore::PrintInfomation, i + 1, info.texts[size_t(i)]) &&
                 stored;
    // The commit runs even after a failed write, and its result joins the same flag.
    stored = store_.commit() && stored;

    // The texts are applied whether or not the store succeeded; the warning below only says they
    // last until the program ends.
    Q_EMIT saved(info);
    document_.setModified(true);
    if (!stored) {
        prompter_.tell(PromptTitle(),
                       tr("The print information could not be stored in the "
                          "settings database. It applies until the program ends."),
                       PromptIcon::Warning);
    }
    accept();
}

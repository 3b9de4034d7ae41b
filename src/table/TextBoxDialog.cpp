/*
 * Builds the parts that the table's one-box dialogs share. captionBox makes the translated label,
 * makes it the box's buddy and fixes the box's object name, accessible name and white base colour.
 * layOutWithSaveCancel then names and captions the two buttons and stacks caption, box and button
 * row in a layout that belongs to the dialog. The label that captionBox returns is what the layout
 * places above the box.
 */
#include "table/TextBoxDialog.h"
#include "platform/Translated.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// QT_TRANSLATE_NOOP only marks these captions for the translation tools; they are translated by
// the Translated call, made when the buttons are set up.
const QString SaveCaption = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Save"));
const QString CancelCaption = QStringLiteral(QT_TRANSLATE_NOOP("Tavrin", "Cancel"));
} // namespace

namespace TextBoxDialog {

QLabel* captionBox(QDialog* dialog, QLineEdit* box, const QString& caption) {
    // The box keeps the original caption as its fixed accessible name.
    auto* label = new QLabel(Translated(caption), dialog);
    // With the box as buddy, a mnemonic in the caption moves the focus into the box.
    label->setBuddy(box);
    box->setObjectName(QStringLiteral("Text1"));
    box->setAccessibleName(caption);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, Qt::white);
    box->setPalette(pal);
    return label;
}

void layOutWithSaveCancel(QDialog* dialog, QLabel* caption, QLineEdit* box, QPushButton* save,
                          QPushButton* cancel) {
    save->setObjectName(QStringLiteral("SaveCommand"));
    save->setText(Translated(SaveCaption));
    cancel->setObjectName(QStringLiteral("ExitCommand"));
    cancel->setText(Translated(CancelCaption));
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    // The layout is built with the dialog as parent, so it becomes the dialog's own layout, and
    // the widgets and the button row added to it end up inside the dialog.
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(caption);
    layout->addWidget(box);
    layout->addLayout(buttons);
}

} // namespace TextBoxDialog

#include "table/TextBoxDialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace TextBoxDialog {

QLabel* captionBox(QDialog* dialog, QLineEdit* box, const QString& caption) {
    auto* label = new QLabel(caption, dialog);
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
    save->setText(QStringLiteral("Save"));
    cancel->setObjectName(QStringLiteral("ExitCommand"));
    cancel->setText(QStringLiteral("Cancel"));
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(caption);
    layout->addWidget(box);
    layout->addLayout(buttons);
}

} // namespace TextBoxDialog

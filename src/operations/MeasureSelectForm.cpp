/*
 * Asks whether to measure into a new table or the current one, as a parentless dialog that stays
 * usable while its owner is disabled. The owner is kept only to stack the dialog above it and to
 * centre it. The buttons become signals or close the dialog, and done reports the close once.
 */
#include "operations/MeasureSelectForm.h"

#include "windows/OwnerPlacement.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

MeasureSelectForm::MeasureSelectForm(QWidget* owner)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      Command1(new QPushButton(tr("New form file to measure"), this)),
      Command2(new QPushButton(tr("Add the measurement data on the current data file"), this)),
      Command3(new QPushButton(tr("Cancel"), this)), owner_(owner) {
    setObjectName(QStringLiteral("MeasureSelectForm"));
    setWindowTitle(tr("SELECT"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3->setObjectName(QStringLiteral("Command3"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Command1);
    layout->addWidget(Command2);
    layout->addWidget(Command3);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &MeasureSelectForm::newFileChosen);
    connect(Command2, &QPushButton::clicked, this, &MeasureSelectForm::addChosen);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
}

void MeasureSelectForm::showEvent(QShowEvent* event) {
    if (owner_) {
        winId(); // creates the native window, so that it can name its owner
        // Without an owner window handle, the dialog shows without a transient parent but is still
        // centred.
        if (QWindow* ownerWindow = owner_->window()->windowHandle())
            windowHandle()->setTransientParent(ownerWindow);
    }
    centreOnOwner(*this, owner_);
    QDialog::showEvent(event);
}

void MeasureSelectForm::done(int result) {
    // Repeated calls to done emit closed only once, so the main window is enabled a single time.
    if (!closed_) {
        closed_ = true;
        Q_EMIT closed();
    }
    QDialog::done(result);
}

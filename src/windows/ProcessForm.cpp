/*
 * Builds the upload's progress window, sized in twips at the screen's DPI and centred on its owner
 * each time it is shown. finish sets a flag before closing, so that done can tell that close apart
 * from the user's. Only a close while visible and not finishing emits cancelRequested.
 */
#include "windows/ProcessForm.h"

#include "platform/Twips.h"
#include "windows/OwnerPlacement.h"
#include "windows/ProgressStep.h"

#include <QProgressBar>
#include <QVBoxLayout>

ProcessForm::ProcessForm(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowCloseButtonHint), ProgressBar1(new QProgressBar(this)) {
    setObjectName(QStringLiteral("ProcessForm"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, UploadProgress::Maximum);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(QStringLiteral("Upload progress"));
    setWindowTitle(QString());

    const double dpi = Twips::screenDpi();
    setFixedSize(Twips::toPixels(WidthTwips, dpi), Twips::toPixels(HeightTwips, dpi));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar1);
}

void ProcessForm::finish() {
    finishing_ = true;
    close();
}

void ProcessForm::showEvent(QShowEvent* event) {
    centreOnOwner(*this, parentWidget());
    QDialog::showEvent(event);
}

void ProcessForm::done(int result) {
    // Visibility is read before QDialog::done hides the window. A done on a window already hidden
    // emits nothing.
    const bool byUser = !finishing_ && isVisible();
    QDialog::done(result);
    if (byUser)
        Q_EMIT cancelRequested();
}

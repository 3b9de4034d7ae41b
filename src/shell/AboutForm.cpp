/*
 * Builds the modal About box in code: the program's icon, title, formatted version, description
 * and a translated owner's notice, with an OK button that accepts the dialog and a
 * system-information button that is made but kept hidden. The notice text is marked for
 * translation where it is defined and looked up through Translated() when the label is filled.
 * versionText() is static, so the version line can be formed without building the dialog.
 */
#include "shell/AboutForm.h"

#include "platform/AppTitle.h"
#include "platform/Translated.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QStyle>

// Marked with the "Tavrin" context so the translation tools collect it, but stored untranslated;
// the constructor translates it when it fills lblDisclaimer.
const QString frmAbout::OwnerNotice = QStringLiteral(QT_TRANSLATE_NOOP(
    "Tavrin", "Tavrin is the PC companion of the VK series gloss meters. It is the property of its "
              "authors and is licensed for use with VK instruments only; copying or passing it on "
              "without their permission is not allowed. Measured values are only as good as the "
              "instrument's calibration: check it regularly against its standard tile."));

namespace {
// A sunken horizontal rule; each call makes a new frame owned by `parent`, so the two separators
// in the layout are separate widgets.
QFrame* separatorLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

frmAbout::frmAbout(const QString& version, QWidget* parent)
    : QDialog(parent), lblTitle(new QLabel(this)), lblVersion(new QLabel(this)),
      lblDescription(new QLabel(this)), lblDisclaimer(new QLabel(this)),
      cmdOK(new QPushButton(this)), cmdSysInfo(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About ") + AppTitle);
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    // Falls back to the style's standard information icon when the application has no window icon,
    // so the icon cell is never empty.
    const QIcon appIcon = QApplication::windowIcon().isNull()
                              ? style()->standardIcon(QStyle::SP_MessageBoxInformation)
                              : QApplication::windowIcon();
    icon->setPixmap(appIcon.pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setText(AppTitle);
    QFont titleFont = lblTitle->font();
    // 1.6 times the label's default size, e.g. a 9 pt default gives a 14.4 pt bold title.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setText(versionText(version));
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setText(tr("Description: For VK series gloss meter"));
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setText(Translated(OwnerNotice));
    lblDisclaimer->setWordWrap(true);

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setText(tr("OK"));
    // Enter presses OK.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setText(tr("系统信息(&S)..."));
    // Kept in the layout, so showing it later needs no layout change.
    cmdSysInfo->setVisible(false);

    auto* layout = new QGridLayout(this);
    // The icon spans rows 0 to 2 of column 0, beside the title, version and description; the
    // rules, notice and buttons span both columns.
    layout->addWidget(icon, 0, 0, 3, 1);
    layout->addWidget(lblTitle, 0, 1);
    layout->addWidget(lblVersion, 1, 1);
    layout->addWidget(lblDescription, 2, 1);
    layout->addWidget(separatorLine(this), 3, 0, 1, 2);
    layout->addWidget(lblDisclaimer, 4, 0, 1, 2);
    layout->addWidget(separatorLine(this), 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSysInfo);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons, 6, 0, 1, 2);
    // A word-wrapped label has no natural width, so this floor keeps the fixed-size box from
    // wrapping the notice into a narrow column.
    lblDisclaimer->setMinimumWidth(360);
    // A fixed-size box; Escape closes it like OK (QDialog's cancel key).
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString frmAbout::versionText(const QString& version) {
    QStringList parts = version.split(QLatin1Char('.'));
    while (parts.size() < 3)
        parts.append(QStringLiteral("0"));
    for (QString& part : parts)
        if (part.isEmpty())
            part = QStringLiteral("0");
    return tr("Version: ") + parts.mid(0, 3).join(QLatin1Char('.'));
}

/*
 * Shows the user manual from a local HTML file in a top-level window. openManual checks the file
 * first, and reports a missing or unreadable file through the Prompter instead of opening an empty
 * window. On success it loads or reloads the file, scrolls to the top, and brings the window to
 * the front.
 */
#include "shell/HelpWindow.h"

#include "platform/AppTitle.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QString manualPath, Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Window), Browser(new QTextBrowser(this)),
      manualPath_(std::move(manualPath)), prompter_(prompter) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(AppTitle + tr(" - User Manual"));
    Browser->setObjectName(QStringLiteral("Browser"));
    Browser->setAccessibleName(QStringLiteral("User manual"));
    // Links to the web open in the user's browser; the manual's own anchors
    // stay here.
    Browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
    resize(820, 700);
}

QString HelpWindow::missingManualMessage(const QString& path) {
    return tr("The user manual cannot be opened: the file %1 is missing. "
              "Please reinstall the program or copy UserManual.html into its "
              "data folder.")
        .arg(QDir::toNativeSeparators(path));
}

bool HelpWindow::openManual() {
    const QFileInfo file(manualPath_);
    // A directory or unreadable file at the path is treated as missing: the user is warned and the
    // window stays hidden.
    if (!file.isFile() || !file.isReadable()) {
        prompter_.tell(PromptTitle(), missingManualMessage(manualPath_), PromptIcon::Warning);
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    // Always from the top, as the manual has no topics per control.
    if (Browser->source() == url)
        Browser->reload();
    else
        Browser->setSource(url);
    Browser->verticalScrollBar()->setValue(0);
    // show, raise and activateWindow together bring a window that is already open back in front of
    // the main window.
    show();
    raise();
    activateWindow();
    return true;
}

#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

// The modal About box: the program's title, version and purpose, and the
// owner's notice.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // `version` is the build's version, "major.minor.revision" (more parts
    // are dropped, missing ones read 0).
    explicit frmAbout(const QString& version, QWidget* parent = nullptr);

    QLabel* const lblTitle;
    QLabel* const lblVersion;
    QLabel* const lblDescription;
    QLabel* const lblDisclaimer;
    QPushButton* const cmdOK;
    // Starts the system-information tool where the platform has one; there
    // is none on Linux, so the button stays hidden.
    QPushButton* const cmdSysInfo;

    // "Version: 1.2.3" for the version "1.2.3".
    static QString versionText(const QString& version);
    static const QString OwnerNotice;
};

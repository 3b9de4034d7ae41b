#pragma once

#include <QString>

// Where the program's files live.
//
// Portable (a build folder, or a program unpacked into a folder of its own):
// the executable's folder holds data/ (settings, install settings,
// adjustment factors, user manual), Template/ and the spreadsheet helper.
//
// Installed (under a prefix such as /usr): the files that never change are
// read from the prefix (share/tavrin/Template, the manual under
// share/doc/tavrin, the helper under libexec/tavrin), the installation
// settings from the system configuration folder (a copy in the user's
// configuration folder takes its place for that user), and what the
// program writes goes to the user's data folder.
class ProgramPaths {
public:
    // Portable, rooted at `programFolder`.
    explicit ProgramPaths(QString programFolder);
    // Installed under `prefix`; `systemConfigFolder` holds install.ini, the
    // two user folders are the user's configuration and data folders.
    static ProgramPaths installed(const QString& prefix, const QString& systemConfigFolder,
                                  const QString& userConfigFolder, const QString& userDataFolder);
    // The running executable: portable when data/install.ini lies beside it
    // and that folder may be written, installed otherwise.
    static ProgramPaths ofRunningProgram();

    bool isPortable() const { return portable_; }
    const QString& programFolder() const { return folder_; }
    // What the program writes: the settings store, the adjustment factors,
    // the single-instance lock.
    QString dataFolder() const { return dataFolder_; }
    QString templateFolder() const { return templateFolder_; }
    QString settingsDatabase() const;  // data.mdb in the data folder
    QString installSettings() const;   // install.ini
    QString adjustmentFactors() const; // AdjData.ini in the data folder
    // The user's own choices about the program's look (tavrin.ini), kept
    // apart from the settings store: beside it in data/ when portable, in
    // the user's configuration folder when installed.
    QString userPreferences() const { return userPreferences_; }
    QString userManual() const { return userManual_; }
    QString sheetHelper() const { return sheetHelper_; } // tavrin-sheet
    // The compiled translations (tavrin_<language>.qm).
    QString translationsFolder() const { return translationsFolder_; }

private:
    ProgramPaths() = default;

    QString folder_;
    bool portable_ = true;
    QString dataFolder_;
    QString templateFolder_;
    QString userManual_;
    QString sheetHelper_;
    QString translationsFolder_;
    QString systemInstallSettings_;
    QString userInstallSettings_; // empty when portable
    QString userPreferences_;
};

#pragma once

#include <QString>

// Where the program's files live: the folder of the executable holds data/
// and Template/, as an installation folder does.
class ProgramPaths {
public:
    explicit ProgramPaths(QString programFolder);
    // The folder of the running executable.
    static ProgramPaths ofRunningProgram();

    const QString& programFolder() const { return folder_; }
    QString dataFolder() const;
    QString templateFolder() const;
    QString settingsDatabase() const;  // data/data.mdb
    QString installSettings() const;   // data/install.ini
    QString adjustmentFactors() const; // data/AdjData.ini
    QString userManual() const;        // data/UserManual.html
    QString sheetHelper() const;       // tavrin-sheet, the spreadsheet helper

private:
    QString folder_;
};

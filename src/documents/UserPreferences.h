#pragma once

#include "platform/FileDialogs.h"

#include <QString>

// The user's own choices about how the program looks, in an INI file of
// their own (ProgramPaths::userPreferences), apart from the settings store
// data.mdb, whose table keeps exactly its four columns:
//
//   [Chart]
//   ScaleToReadings=true         ; the chart's value axis spans the readings shown
//   [Folders]
//   DataFiles=/home/lab/gloss    ; where each kind of file was last chosen
//   Exports=...
//   Csv=...
//   PrintToFile=...
//
// A missing or unreadable file, or a value other than true/false (1/0),
// gives the defaults: every choice off, no folder remembered.
class UserPreferences {
public:
    explicit UserPreferences(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    bool scaleToReadings() const;
    // False when the choice could not be written; it then holds for this
    // run only.
    bool setScaleToReadings(bool on);

    // The folder where a file of this kind was last chosen, as it was
    // stored (it may have gone since); empty when none was.
    QString lastFolder(FileKind kind) const;
    bool setLastFolder(FileKind kind, const QString& folder);

private:
    QString path_;
};

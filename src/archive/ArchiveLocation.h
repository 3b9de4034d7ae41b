#pragma once

#include <QString>

class ProgramPaths;

// The PC's archive file, history.sqlite: in data/ beside the program when
// the program runs from a folder of its own and may write there (portable
// use), otherwise in the user's data folder (QStandardPaths'
// AppDataLocation, which the installed program's paths already name).
QString archiveFile(const ProgramPaths& paths);

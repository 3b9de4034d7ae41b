#pragma once

#include <QString>
#include <QStringList>

// The program's command line: `tavrin [FILE.vk]`, `--version`, `--help`,
// `--verify-archive`.
struct CommandLine {
    enum class Action {
        Run,           // start the program (with `file` opened when given)
        Print,         // print `output` (version or help) and end
        Refuse,        // print `output` (what was wrong, and the usage) and end with an error
        VerifyArchive, // check the archives' event log, say what was found and end
    };
    Action action = Action::Run;
    QString file;
    QString output;

    // `arguments` as main() receives them, program first. Works before any
    // application object exists, so --version and --help need no display.
    static CommandLine parse(const QStringList& arguments, const QString& version);
};

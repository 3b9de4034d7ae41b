/*
 * Parses the command line into a CommandLine without any application object, so help and version
 * can be printed with no display. Checks go in a fixed order: a parse error, then help, version,
 * archive verification and finally the data file, and the first that applies sets the action.
 * Refusals carry the error followed by the usage text.
 */
#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

// Example: "tavrin a.vk b.vk" is refused for naming two files; "tavrin" with no arguments runs
// with an empty `file`.
CommandLine CommandLine::parse(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measurement tables, trend charts, data files and reports for VK gloss meters."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption verify(
        QStringLiteral("verify-archive"),
        QStringLiteral("Check that the history archive's event log is as it was written (the "
                       "PC's and the server's), name the first altered event and end; exit "
                       "status 0 when whole."));
    parser.addOption(verify);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A data file (.vk) to open at start."),
                                 QStringLiteral("[FILE.vk]"));

    // Without an application object the parser cannot know the program's name.
    const auto helpText = [&parser] {
        // Replaces the placeholder for the program name in the help text, so the usage reads
        // "tavrin …".
        return parser.helpText().replace(QStringLiteral("<executable_name>"),
                                         QStringLiteral("tavrin"));
    };
    CommandLine result;
    if (!parser.parse(arguments)) {
        result.action = Action::Refuse;
        result.output = parser.errorText() + QLatin1Char('\n') + helpText();
        return result;
    }
    // "--help-all" is checked by name as well, so it also prints the help.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = Action::Print;
        result.output = helpText();
        return result;
    }
    if (parser.isSet(versionOption)) {
        result.action = Action::Print;
        result.output = QStringLiteral("Tavrin ") + version + QLatin1Char('\n');
        return result;
    }
    // Verification ignores any file given with it.
    if (parser.isSet(verify)) {
        result.action = Action::VerifyArchive;
        return result;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        result.action = Action::Refuse;
        result.output = QStringLiteral("Only one data file can be opened at start.\n") + helpText();
        return result;
    }
    if (!files.isEmpty())
        result.file = QFileInfo(files.first()).absoluteFilePath();
    return result;
}

#pragma once

// A test program that starts a copy of itself as another user to open a
// port: the copy runs `openAsChild` instead of the tests and prints what
// the user was told.

#include "link/ToolsForm.h"
#include "support/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <grp.h>
#include <optional>

namespace PortOpeningChild {

// The first argument that makes the program the copy.
inline const char* const Flag = "--open-as-child";

// In the copy: probe and open `path` as the port dialog does, then print
// whether the port was listed and opened, and what the user was told.
inline int openAsChild(const QString& path) {
    ScriptedPrompter prompter;
    ToolsForm tools(prompter);
    const bool listed = tools.ProbePort(path);
    const bool opened = tools.OpenPort(path, QStringLiteral("19200"));
    std::printf("listed=%d opened=%d\n%s\n", int(listed), int(opened),
                prompter.texts().join(QStringLiteral("|")).toLocal8Bit().constData());
    return 0;
}

// In main(), before the tests: the copy's work and its exit code when this
// process is the copy; empty otherwise.
inline std::optional<int> runIfChild(int argc, char* argv[]) {
    if (argc != 3 || qstrcmp(argv[1], Flag) != 0)
        return std::nullopt;
    QCoreApplication app(argc, argv);
    return openAsChild(QString::fromLocal8Bit(argv[2]));
}

// The group's id, or gid_t(-1) when there is no such group.
inline gid_t groupId(const char* name) {
    const struct group* g = ::getgrnam(name);
    return g ? g->gr_gid : gid_t(-1);
}

} // namespace PortOpeningChild

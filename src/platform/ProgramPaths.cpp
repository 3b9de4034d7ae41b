#include "platform/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>

ProgramPaths::ProgramPaths(QString programFolder) : folder_(std::move(programFolder)) {}

ProgramPaths ProgramPaths::ofRunningProgram() {
    return ProgramPaths(QCoreApplication::applicationDirPath());
}

QString ProgramPaths::dataFolder() const {
    return QDir(folder_).filePath(QStringLiteral("data"));
}

QString ProgramPaths::templateFolder() const {
    return QDir(folder_).filePath(QStringLiteral("Template"));
}

QString ProgramPaths::settingsDatabase() const {
    return QDir(dataFolder()).filePath(QStringLiteral("data.mdb"));
}

QString ProgramPaths::installSettings() const {
    return QDir(dataFolder()).filePath(QStringLiteral("install.ini"));
}

QString ProgramPaths::adjustmentFactors() const {
    return QDir(dataFolder()).filePath(QStringLiteral("AdjData.ini"));
}

QString ProgramPaths::userManual() const {
    return QDir(dataFolder()).filePath(QStringLiteral("UserManual.html"));
}

QString ProgramPaths::sheetHelper() const {
    return QDir(folder_).filePath(QStringLiteral("tavrin-sheet"));
}

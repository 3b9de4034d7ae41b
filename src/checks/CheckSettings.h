#pragma once

#include <QString>

#include <optional>

// How often the instrument must be checked, kept in the user's preferences
// file ([Checks] IntervalHours=24, or "off": no reminders), and whether the
// installation insists on it (install.ini [Checks] Strict=true: Measure and
// Data Upload ask for a check first, and go on without one only with a
// typed reason). A missing or unreadable value gives the defaults: 24 hours,
// not strict.
namespace CheckSettings {

constexpr int DefaultIntervalHours = 24;
constexpr int LongestIntervalHours = 24 * 366;

// Nothing: "off".
std::optional<int> intervalHours(const QString& preferencesFile);
bool setIntervalHours(const QString& preferencesFile, std::optional<int> hours);

bool isStrict(const QString& installIni);

} // namespace CheckSettings

/*
 * Holds the two caption sets for the six print-information fields as untranslated Latin-1
 * literals, indexed by field number, and hands them out with a range check.
 */
#include "documents/PrintInfo.h"

#include <QLatin1StringView>

namespace {
// QT_TRANSLATE_NOOP only marks these texts for extraction under the "Tavrin" context, so the array
// holds the source texts; the order follows PrintInfoField.
constexpr std::array<QLatin1StringView, PrintInfo::FieldCount> DialogCaptions = {
    QLatin1StringView(QT_TRANSLATE_NOOP("Tavrin", "Document NO. :")),
    QLatin1StringView(QT_TRANSLATE_NOOP("Tavrin", "Company Name:")),
    QLatin1StringView(QT_TRANSLATE_NOOP("Tavrin", "Department:")),
    QLatin1StringView(QT_TRANSLATE_NOOP("Tavrin", "User:")),
    QLatin1StringView(QT_TRANSLATE_NOOP("Tavrin", "Produce NO. :")),
    QLatin1StringView(QT_TRANSLATE_NOOP("Tavrin", "Produce Name:"))};

constexpr std::array<QLatin1StringView, PrintInfo::FieldCount> PanelCaptions = {
    QLatin1StringView(QT_TRANSLATE_NOOP("Tavrin", "DOCUMENT NO.")),
    QLatin1StringView(QT_TRANSLATE_NOOP("Tavrin", "COMPANY")),
    QLatin1StringView(QT_TRANSLATE_NOOP("Tavrin", "DEPARTMENT")),
    QLatin1StringView(QT_TRANSLATE_NOOP("Tavrin", "USER")),
    QLatin1StringView(QT_TRANSLATE_NOOP("Tavrin", "PRODUCE NO.")),
    QLatin1StringView(QT_TRANSLATE_NOOP("Tavrin", "PRODUCE NAME"))};

bool isField(int field) {
    return field >= 0 && field < PrintInfo::FieldCount;
}
} // namespace

QString PrintInfo::dialogCaption(int field) {
    // A field number outside 0..5, such as -1 or 6, gives an empty string instead of reading past
    // the array.
    return isField(field) ? QString(DialogCaptions[size_t(field)]) : QString();
}

QString PrintInfo::panelCaption(int field) {
    return isField(field) ? QString(PanelCaptions[size_t(field)]) : QString();
}

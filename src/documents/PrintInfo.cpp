#include "documents/PrintInfo.h"

#include <QLatin1StringView>

namespace {
constexpr std::array<QLatin1StringView, PrintInfo::FieldCount> DialogCaptions = {
    QLatin1StringView("Document NO. :"), QLatin1StringView("Company Name:"),
    QLatin1StringView("Department:"),    QLatin1StringView("User:"),
    QLatin1StringView("Produce NO. :"),  QLatin1StringView("Produce Name:")};

constexpr std::array<QLatin1StringView, PrintInfo::FieldCount> PanelCaptions = {
    QLatin1StringView("DOCUMENT NO."), QLatin1StringView("COMPANY"),
    QLatin1StringView("DEPARTMENT"),   QLatin1StringView("USER"),
    QLatin1StringView("PRODUCE NO."),  QLatin1StringView("PRODUCE NAME")};

bool isField(int field) {
    return field >= 0 && field < PrintInfo::FieldCount;
}
} // namespace

QString PrintInfo::dialogCaption(int field) {
    return isField(field) ? QString(DialogCaptions[size_t(field)]) : QString();
}

QString PrintInfo::panelCaption(int field) {
    return isField(field) ? QString(PanelCaptions[size_t(field)]) : QString();
}

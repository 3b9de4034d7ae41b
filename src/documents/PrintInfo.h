#pragma once

#include <QString>

#include <array>

// The six descriptive texts that head every data file and report, always in
// this order.
enum class PrintInfoField { DocumentNo, CompanyName, Department, User, ProduceNo, ProduceName };

struct PrintInfo {
    static constexpr int FieldCount = 6;
    std::array<QString, FieldCount> texts;

    // Captions in the dialog and in the main window's information panel.
    static QString dialogCaption(int field);
    static QString panelCaption(int field);
};

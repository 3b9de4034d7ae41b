// The main window's contents at start-up: the chart, the table, and the
// tolerance and print information kept in the settings.

#include "shell/TavrinApplication.h"

#include "mainwindow/MainForm.h"
#include "mainwindow/TrendChart.h"

#include <QAction>

void TavrinApplication::prepareChart() {
    chart_->PrepareChart();
    const bool scaledToReadings = preferences_.scaleToReadings();
    mainForm_->Menu_ScaleToReadings->setChecked(scaledToReadings);
    chart_->setScaleToReadings(scaledToReadings);
}

void TavrinApplication::fillFromSettings() {
    InitTable(table_);
    tolerance_.setText(settings_->readText(SettingsStore::Tolerance, 1).value_or(QString()),
                       Tolerance::Source::Settings);
    for (int i = 0; i < PrintInfo::FieldCount; ++i)
        printInfo_.texts[i] =
            settings_->readText(SettingsStore::PrintInfomation, i + 1).value_or(QString());
    ShowPrintInfo(printInfo_);
}

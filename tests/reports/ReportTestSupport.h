#pragma once

#include "windows/MainWindowControls.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>

class MeasureTable;

// The main window as the reports see it: records every enabling.
class RecordedMainWindow : public MainWindowControls {
public:
    QWidget* window() override { return &widget; }
    void setWindowEnabled(bool enabled) override {
        enabledCalls.append(enabled);
        widget.setEnabled(enabled);
    }
    void setOperationRunning(bool) override {}
    void setInfoFrameEnabled(bool) override {}
    void setPanelsEnabled(bool) override {}
    void setCommandTimerRunning(bool) override {}

    QWidget widget;
    QList<bool> enabledCalls;
};

namespace ReportTest {
// A table of `rows` data rows S001.. with readings; rows listed in `ticked`
// have their box ticked. Rows in `sixtyOnly` read "-" at 20° and 85°.
void fillTable(MeasureTable& table, int rows, const QList<int>& ticked = {},
               const QList<int>& sixtyOnly = {});
// The three readings of data row r as the table holds them.
QString value20(int r);
QString value60(int r);
QString value85(int r);

// The independent reader (tests/reports/read_workbook.py with python3-xlrd).
// Empty with `error` set when it cannot run.
QJsonObject readWorkbook(const QString& path, QString* error = nullptr);
// Why the reader cannot run here; empty when it can.
QString readerMissing();
// Text of a PDF file (pdftotext); empty when it cannot be read.
QString pdfText(const QString& path);
} // namespace ReportTest

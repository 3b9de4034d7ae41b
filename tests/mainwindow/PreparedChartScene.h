#pragma once

#include "mainwindow/ChartFrame.h"

#include <QSizeF>
#include <QString>

// The chart laid out with every text 100 twips a character wide and 200
// high, so that positions do not depend on the fonts of the machine.
inline QSizeF fixedMeasure(const QString& text) {
    return QSizeF(100.0 * text.size(), 200.0);
}

inline ChartScene preparedScene() {
    ChartScene scene = ChartFrame::DesignScene(fixedMeasure);
    ChartFrame::PrepareChart(scene, fixedMeasure);
    return scene;
}

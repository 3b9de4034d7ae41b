#pragma once

#include "mainwindow/ChartScene.h"

#include <QFrame>

// The chart area Picture4: paints a ChartScene that the chart owner keeps,
// and nothing else. Twips become pixels at the widget's logical dpi.
class ChartView : public QFrame {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // The scene to paint; null paints the background only.
    void setScene(const ChartScene* scene);
    const ChartScene* scene() const { return scene_; }

    // Sizes of label texts in twips, in the font the labels are painted in.
    ChartTextMeasure textMeasure() const;
    double pixelsPerTwip() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ChartScene* scene_ = nullptr;
};

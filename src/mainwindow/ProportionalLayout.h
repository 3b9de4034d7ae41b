#pragma once

#include "mainwindow/LayoutArithmetic.h"

#include <QLayout>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

// Keeps every control of an area at the same relative place and size
// whatever the area's size.
//
// Each control is added with its design rectangle in twips, relative to its
// own container (which may be a control of this layout as well, at any
// depth). Start-up may still move controls; RecordLayout then records every
// rectangle and the area's size once. From then on each new size of the
// area places every control at its record times rx = width / recorded width
// and ry = height / recorded height, always from the record, and then runs
// the resize sequence that the owner installed.
//
// This is the one place where design twips become pixels for the window's
// controls.
class ProportionalLayout : public QLayout {
    Q_OBJECT
public:
    // How a control's size follows the scale.
    enum class Sizing {
        Scaled,   // width x rx, height x ry
        AutoSized // only the place scales; the size follows the control's text
    };

    // `designSize` is the area's size in twips as the window was drawn.
    ProportionalLayout(QWidget* area, const QSizeF& designSize, double logicalDpi);
    ~ProportionalLayout() override;

    void addControl(QWidget* control, const QRectF& designRect, Sizing sizing = Sizing::Scaled);

    // The control's rectangle in twips as last placed (or as designed, before
    // the first placement). Null when the control is not in the layout.
    QRectF currentRect(const QWidget* control) const;
    // Before RecordLayout: moves a control to a new start-up rectangle.
    // Afterwards: places it until the next resize (steps of the resize
    // sequence that derive a geometry of their own use this).
    void place(QWidget* control, const QRectF& rect);

    // Records the area's size and every control's rectangle. Called once, at
    // the end of start-up; a second call records anew.
    void RecordLayout();
    bool isRecorded() const { return recorded_; }
    std::optional<QRectF> recordOf(const QWidget* control) const;
    QSizeF referenceSize() const { return referenceSize_; }

    // Places every recorded control for an area of `clientTwips`.
    LayoutArithmetic::ScaleRatios ScaleLayout(const QSizeF& clientTwips);
    LayoutArithmetic::ScaleRatios ratios() const { return ratios_; }

    double twipsPerPixel() const { return 1440.0 / dpi_; }
    double toTwips(int pixels) const { return pixels * twipsPerPixel(); }
    QSizeF toTwips(const QSize& pixels) const;
    QRect toPixels(const QRectF& twips) const;

    // Runs after every scaling with the ratios used (the resize sequence's
    // steps after the proportional one).
    void setResizeSequence(std::function<void(LayoutArithmetic::ScaleRatios)> sequence);

    // QLayout
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

protected:
    // An auto-sized control follows its text at once, as a label does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Control {
        QLayoutItem* item = nullptr; // a QWidgetItem of the control
        QPointer<QWidget> widget;
        QRectF current;
        std::optional<QRectF> record;
        Sizing sizing = Sizing::Scaled;
    };

    Control* find(const QWidget* control);
    const Control* find(const QWidget* control) const;
    void apply(Control& control, const QRectF& rect);
    void forget(QObject* control);

    QSizeF designSize_;
    double dpi_;
    std::vector<Control> controls_;
    bool recorded_ = false;
    QSizeF referenceSize_;
    LayoutArithmetic::ScaleRatios ratios_;
    QRect lastGeometry_;
    bool inSequence_ = false;
    std::function<void(LayoutArithmetic::ScaleRatios)> sequence_;
};

/*
 * Lays out controls by design rectangles in twips, converted to pixels at one logical DPI. Each
 * control is held as a QWidgetItem that the layout creates and deletes; a control's destruction
 * drops its entry. Before RecordLayout, controls sit at their design or placed rectangles. After
 * it, every new area geometry scales each record by the area's ratios and then runs the installed
 * resize sequence. Auto-sized controls take their size hint, and they follow layout requests on
 * their parent through an event filter.
 */
#include "mainwindow/ProportionalLayout.h"

#include "platform/Twips.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

using LayoutArithmetic::ScaleRatios;

// A DPI of zero or less falls back to 96. The reference size is the design size until RecordLayout
// rounds it.
ProportionalLayout::ProportionalLayout(QWidget* area, const QSizeF& designSize, double logicalDpi)
    : QLayout(area), designSize_(designSize), dpi_(logicalDpi > 0 ? logicalDpi : 96.0),
      referenceSize_(designSize) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

// Only the items the layout made are deleted here; the widgets belong to their parents.
ProportionalLayout::~ProportionalLayout() {
    for (Control& c : controls_)
        delete c.item;
}

void ProportionalLayout::addControl(QWidget* control, const QRectF& designRect, Sizing sizing) {
    Control c;
    // The layout owns this item until takeAt hands it to the caller.
    c.item = new QWidgetItem(control);
    c.widget = control;
    c.current = designRect;
    c.sizing = sizing;
    controls_.push_back(c);
    // Drops the entry when the control is destroyed, so no item is left pointing at a deleted
    // widget.
    connect(control, &QObject::destroyed, this, &ProportionalLayout::forget);
    // A new size hint of a control posts a layout request to its container.
    if (sizing == Sizing::AutoSized && control->parentWidget())
        control->parentWidget()->installEventFilter(this);
    // The control shows at once at its design rectangle in pixels, before any scaling.
    apply(controls_.back(), designRect);
    invalidate();
}

ProportionalLayout::Control* ProportionalLayout::find(const QWidget* control) {
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [control](const Control& c) { return c.widget == control; });
    // The pointer points into controls_, so it is invalid after any push_back or erase.
    return it == controls_.end() ? nullptr : &*it;
}

const ProportionalLayout::Control* ProportionalLayout::find(const QWidget* control) const {
    return const_cast<ProportionalLayout*>(this)->find(control);
}

QRectF ProportionalLayout::currentRect(const QWidget* control) const {
    const Control* c = find(control);
    return c ? c->current : QRectF();
}

void ProportionalLayout::place(QWidget* control, const QRectF& rect) {
    if (Control* c = find(control))
        apply(*c, rect);
}

std::optional<QRectF> ProportionalLayout::recordOf(const QWidget* control) const {
    const Control* c = find(control);
    return c ? c->record : std::nullopt;
}

void ProportionalLayout::RecordLayout() {
    // Rounds half to even: for example, 8384.5 becomes 8384 and 8385.5 becomes 8386.
    referenceSize_ = QSizeF(LayoutArithmetic::roundHalfEven(designSize_.width()),
                            LayoutArithmetic::roundHalfEven(designSize_.height()));
    for (Control& c : controls_)
        c.record = c.current;
    recorded_ = true;
    ratios_ = {};
    // The next placement scales from these records, whatever the size.
    lastGeometry_ = QRect();
}

ScaleRatios ProportionalLayout::ScaleLayout(const QSizeF& clientTwips) {
    ratios_ = LayoutArithmetic::scaleRatios(clientTwips, referenceSize_);
    for (Control& c : controls_)
        if (c.record)
            apply(c, LayoutArithmetic::scaleRecord(*c.record, ratios_));
    return ratios_;
}

void ProportionalLayout::apply(Control& c, const QRectF& rect) {
    c.current = rect;
    if (!c.widget)
        return;
    QRect pixels = toPixels(rect);
    // The position still scales, but the size is the control's own size hint.
    if (c.sizing == Sizing::AutoSized)
        pixels.setSize(c.widget->sizeHint());
    c.widget->setGeometry(pixels);
}

QSizeF ProportionalLayout::toTwips(const QSize& pixels) const {
    return QSizeF(toTwips(pixels.width()), toTwips(pixels.height()));
}

QRect ProportionalLayout::toPixels(const QRectF& twips) const {
    // A negative width or height becomes zero; positions are not clamped.
    return QRect(Twips::toPixels(twips.x(), dpi_), Twips::toPixels(twips.y(), dpi_),
                 std::max(0, Twips::toPixels(twips.width(), dpi_)),
                 std::max(0, Twips::toPixels(twips.height(), dpi_)));
}

void ProportionalLayout::setResizeSequence(std::function<void(ScaleRatios)> sequence) {
    sequence_ = std::move(sequence);
}

void ProportionalLayout::forget(QObject* control) {
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [control](const Control& c) { return c.item->widget() == control; });
    if (it == controls_.end())
        return;
    delete it->item;
    controls_.erase(it);
}

void ProportionalLayout::addItem(QLayoutItem* item) {
    // Controls come in through addControl, which knows their design place.
    if (QWidget* w = item->widget()) {
        // A control added through the generic QLayout path lands at the origin and keeps its size
        // hint. At 96 DPI (15 twips per pixel), a 100×20 hint becomes 1500×300 twips.
        addControl(w, QRectF(QPointF(0, 0), toTwips(w->sizeHint())));
        delete item;
        return;
    }
    delete item;
}

QLayoutItem* ProportionalLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? controls_[size_t(index)].item : nullptr;
}

QLayoutItem* ProportionalLayout::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem* item = controls_[size_t(index)].item;
    // From here on the caller owns the item, and the control's destruction no longer touches this
    // layout.
    if (QWidget* w = item->widget())
        disconnect(w, &QObject::destroyed, this, &ProportionalLayout::forget);
    controls_.erase(controls_.begin() + index);
    return item;
}

int ProportionalLayout::count() const {
    return int(controls_.size());
}

QSize ProportionalLayout::sizeHint() const {
    return toPixels(QRectF(QPointF(0, 0), designSize_)).size();
}

// The window may be made small; below this its contents are of no use.
QSize ProportionalLayout::minimumSize() const {
    // At 96 DPI, a design width of 17520 twips gives a 1168-pixel hint and a 292-pixel minimum.
    return sizeHint() / 4;
}

void ProportionalLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // Qt also activates the layout for reasons other than a new size (a
    // control's text changed); only a new size is a resize.
    if (!recorded_ || rect == lastGeometry_ || inSequence_)
        return;
    lastGeometry_ = rect;
    inSequence_ = true;
    const ScaleRatios r = ScaleLayout(toTwips(rect.size()));
    if (sequence_)
        sequence_(r);
    inSequence_ = false;
}

bool ProportionalLayout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        // Resizes each auto-sized child of the watched container to its size hint and keeps its
        // position.
        for (Control& c : controls_)
            if (c.sizing == Sizing::AutoSized && c.widget && c.widget->parentWidget() == watched)
                c.widget->resize(c.widget->sizeHint());
    }
    // The event is passed on, never consumed.
    return QLayout::eventFilter(watched, event);
}

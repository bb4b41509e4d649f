/*
 * Covers the anchor's whole window with a transparent widget and places a panel inside it, just
 * under the anchor. The constructor adopts the panel, takes its height from the size hint, watches
 * the window through an event filter and brings itself to the front. Changes of height, offset or
 * window size all go through reposition(). A press outside the panel or an unused Escape only runs
 * the callback, so the closing is left to the owner.
 */
#include "component_overlay.h"

#include "views/common/look/chip_look.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace veskora {

namespace {
constexpr int gapBelowField = 4;
}

ComponentOverlay::ComponentOverlay(QWidget* anchor, QWidget* panel, int panelWidth,
                                   std::function<void()> onOutsideTap)
    : QWidget(anchor->window()), _anchor(anchor), _panel(panel), _panelWidth(panelWidth),
      _onOutsideTap(std::move(onOutsideTap)) {
    setObjectName(QStringLiteral("componentOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    _panel->setParent(this);
    _panelHeight = _panel->sizeHint().height();
    window()->installEventFilter(this);
    reposition();
    show();
    raise();
}

void ComponentOverlay::setPanelHeight(int height) {
    _panelHeight = height;
    reposition();
}

void ComponentOverlay::setPanelOffset(QPoint offset) {
    _offset = offset;
    reposition();
}

void ComponentOverlay::reposition() {
    QWidget* win = parentWidget();
    setGeometry(win->rect());
    // The anchor can be deleted while the layer is up; the panel then keeps its last place.
    if (_anchor) {
        // With an anchor 30 high and no offset, the panel's top lies 34 below the anchor's top.
        const QPoint below = _anchor->mapTo(win, QPoint(0, _anchor->height() + gapBelowField)) + _offset;
        _panel->setGeometry(below.x(), below.y(), _panelWidth, _panelHeight);
    }
    update();
}

void ComponentOverlay::mousePressEvent(QMouseEvent* event) {
    // Presses on the panel's own passive parts arrive here too; only the outside closes.
    event->accept();
    // Both sides are in this layer's coordinates, since the panel is its child.
    if (!_panel->geometry().contains(event->position().toPoint()) && _onOutsideTap)
        _onOutsideTap();
}

void ComponentOverlay::keyPressEvent(QKeyEvent* event) {
    // Escape that the panel's own controls leave unused closes it, as a press outside does.
    if (event->key() == Qt::Key_Escape && _onOutsideTap) {
        event->accept();
        // The keyboard goes back to the field the panel opened from.
        if (_anchor)
            _anchor->setFocus(Qt::OtherFocusReason);
        _onOutsideTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ComponentOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintSoftShadow(p, QRectF(_panel->geometry()), 12, QColor(0, 0, 0, 40), 4, 12);
}

bool ComponentOverlay::eventFilter(QObject* watched, QEvent* event) {
    // The parent is the anchor's window, and the event still goes on to it afterwards.
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        reposition();
    return QWidget::eventFilter(watched, event);
}

} // namespace veskora

/*
 * Tracks hover and a left press for a widget and calls the tap callback when the press is released
 * inside it.
 */
#include "sidebar_tap_target.h"

#include <QMouseEvent>

namespace veskora {

SidebarTapTarget::SidebarTapTarget(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {}

void SidebarTapTarget::enterEvent(QEnterEvent* event) {
    _isHovered = true;
    hoverChanged();
    QWidget::enterEvent(event);
}

void SidebarTapTarget::leaveEvent(QEvent* event) {
    _isHovered = false;
    // A press ends when the pointer leaves, so a later release is no tap.
    _pressed = false;
    hoverChanged();
    QWidget::leaveEvent(event);
}

void SidebarTapTarget::mousePressEvent(QMouseEvent* event) {
    // The base handler is left out, as it would ignore the press and pass it to the parent.
    if (event->button() == Qt::LeftButton)
        _pressed = true;
}

void SidebarTapTarget::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap =
        _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _pressed = false;
    // The tap may rebuild the sidebar and delete this widget: nothing runs after it.
    if (tap && _onTap)
        _onTap();
}

} // namespace veskora

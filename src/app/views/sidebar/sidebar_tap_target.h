#pragma once

#include "app_export.h"

#include <QWidget>
#include <functional>

namespace veskora {

// The hover and tap handling the sidebar's painted rows, buttons and dues card share: hovered
// while the pointer is over it, tapped when a left press is released inside it.
class VESKORA_APP_EXPORT SidebarTapTarget : public QWidget {
    Q_OBJECT
public:
    bool isHovered() const { return _isHovered; }

protected:
    SidebarTapTarget(std::function<void()> onTap, QWidget* parent);

    // Runs after the hovered state changed; the look follows it here.
    virtual void hoverChanged() {}

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    bool _isHovered = false;

private:
    std::function<void()> _onTap;
    bool _pressed = false;
};

} // namespace veskora

/*
 * Declares a self-painted button that keeps its own hover and press state from the mouse events
 * and takes its look from an animator.
 */
#pragma once

#include "app_export.h"
#include "views/common/chip_look.h"
#include "views/common/component_glyph.h"

#include <QWidget>
#include <functional>

namespace veskora {

// A footer button of the sidebar ("Sign Out"): grey while idle; a destructive one turns red while
// hovered.
class VESKORA_APP_EXPORT SidebarActionButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int animationMs = 160;

    SidebarActionButton(ComponentGlyph icon, QString label, bool isCollapsed, bool isDestructive,
                        std::function<void()> onTap, QWidget* parent = nullptr);

    QString label() const { return _label; }
    bool isHovered() const { return _isHovered; }
    // The look the animator is heading for, which can differ from the one on screen while it is
    // under way.
    ChipLook targetLook() const { return _look.target(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Takes no arguments, so a change of _isHovered counts only when it is asked again.
    ChipLook _lookFor() const;

    ComponentGlyph _icon;
    QString _label;
    bool _isCollapsed;
    bool _isDestructive;
    std::function<void()> _onTap;
    bool _isHovered = false;
    bool _pressed = false;
    ChipLookAnimator _look;
};

} // namespace veskora

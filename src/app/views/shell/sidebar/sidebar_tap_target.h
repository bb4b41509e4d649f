#pragma once

#include "app_export.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace veskora {

// The hover and tap handling the sidebar's painted rows, buttons, captions and dues card share:
// hovered while the pointer is over it, tapped when a left press is released inside it. It is a
// Tab stop that Enter and Space press, and it tells assistive technology its name (and, for a
// toggle, its state) through an accessible interface.
class VESKORA_APP_EXPORT SidebarTapTarget : public QWidget {
    Q_OBJECT
public:
    bool isHovered() const { return _isHovered; }
    // Does what a tap does (Enter, Space, a screen reader's press). Nothing runs after it: the
    // tap may rebuild the sidebar and delete this widget.
    void activate();
    bool isActivatable() const { return bool(_onTap); }

    // What assistive technology says about it.
    virtual QString accessibleLabel() const = 0;
    // A selected entry reports itself as checked; none for a plain button.
    virtual std::optional<bool> accessibleChecked() const { return std::nullopt; }
    // A section caption reports whether it is open; none for anything else.
    virtual std::optional<bool> accessibleExpanded() const { return std::nullopt; }

    // Registers the accessible interface of every tap target. Safe to call more than once.
    static void installAccessibility();

    // Scrolling moves the targets under a pointer that stays still, and Qt tells none of them:
    // the hovered look stays on the one that moved away. The targets inside `area` look again
    // where the pointer is.
    static void followPointer(QWidget* area);

protected:
    SidebarTapTarget(std::function<void()> onTap, QWidget* parent);

    // Runs after the hovered or focused state changed; the look follows it here.
    virtual void hoverChanged() {}
    // Hovered, or holding the keyboard focus: the look is the same.
    bool isHighlighted() const { return _isHovered || hasFocus(); }

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    bool _isHovered = false;

private:
    void _dropScrollLit();

    std::function<void()> _onTap;
    bool _pressed = false;
    bool _litByScroll = false; // hovered by followPointer, not by Qt's enter event
};

} // namespace veskora

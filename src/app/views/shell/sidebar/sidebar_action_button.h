#pragma once

#include "app_export.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/shell/sidebar/sidebar_tap_target.h"

#include <QWidget>
#include <functional>

namespace veskora {

// A footer button of the sidebar ("Sign Out"): grey while idle; a destructive one turns red while
// hovered.
class VESKORA_APP_EXPORT SidebarActionButton : public SidebarTapTarget {
    Q_OBJECT
public:
    static constexpr int animationMs = 160;

    SidebarActionButton(ComponentGlyph icon, QString label, bool isCollapsed, bool isDestructive,
                        std::function<void()> onTap, QWidget* parent = nullptr);

    QString label() const { return _label; }
    ChipLook targetLook() const { return _look.target(); }

    QString accessibleLabel() const override { return _label; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hoverChanged() override;

private:
    ChipLook _lookFor() const;

    ComponentGlyph _icon;
    QString _label;
    bool _isCollapsed;
    bool _isDestructive;
    ChipLookAnimator _look;
};

} // namespace veskora

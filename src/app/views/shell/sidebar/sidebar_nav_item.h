#pragma once

#include "app_export.h"
#include "config/site_palette.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/shell/sidebar/sidebar_tap_target.h"

#include <QWidget>
#include <functional>

namespace veskora {

// One destination row of the sidebar: icon and label, or the icon alone when collapsed. Its
// selected and hovered looks fade into each other.
class VESKORA_APP_EXPORT SidebarNavItem : public SidebarTapTarget {
    Q_OBJECT
public:
    static constexpr int animationMs = 180;

    SidebarNavItem(ComponentGlyph icon, QString label, bool isSelected, std::function<void()> onTap,
                   bool isCollapsed, SitePalette palette, QWidget* parent = nullptr);

    QString label() const { return _label; }
    bool isSelected() const { return _isSelected; }
    void setSelected(bool selected);
    bool isCollapsed() const { return _isCollapsed; }
    ChipLook targetLook() const { return _look.target(); }

    QString accessibleLabel() const override { return _label; }
    std::optional<bool> accessibleChecked() const override { return _isSelected; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hoverChanged() override;

private:
    ChipLook _lookFor() const;

    ComponentGlyph _icon;
    QString _label;
    bool _isSelected;
    bool _isCollapsed;
    SitePalette _palette;
    ChipLookAnimator _look;
};

} // namespace veskora

#pragma once

#include "app_export.h"
#include "config/site_palette.h"
#include "views/shell/sidebar/sidebar_tap_target.h"

#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace veskora {

// The shop's pending dues at the foot of the sidebar: total and bill count on the palette's
// gradient, or a small tile with a tooltip when collapsed. A tap opens the dues panel.
class VESKORA_APP_EXPORT SidebarPendingDuesCard : public SidebarTapTarget {
    Q_OBJECT
public:
    static constexpr int hoverMs = 140;

    SidebarPendingDuesCard(bool isCollapsed, std::function<void()> onTap, int pendingDuesCount,
                           double pendingDuesTotal, SitePalette palette, QWidget* parent = nullptr);

    // "PENDING DUES" amount as written ("₹1,250") and the badge ("1 Bill", "3 Bills").
    QString amountText() const;
    QString badgeText() const;

    QString accessibleLabel() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hoverChanged() override;

private:
    bool _isCollapsed;
    int _count;
    double _total;
    SitePalette _palette;
    qreal _hover = 0; // 0 idle, 1 hovered
    QVariantAnimation* _hoverAnim;
};

} // namespace veskora

/*
 * Draws one destination row and keeps its selected and highlighted states in step with what is
 * painted. Both setSelected and hoverChanged only hand a fresh _lookFor result to _look, and
 * paintEvent reads the look in progress from there. Palette and collapsed form are fixed at
 * construction, so a change of either needs a new item.
 */
#include "sidebar_nav_item.h"

#include "config/style_tokens.h"

#include <QEnterEvent>
#include <QPainter>

namespace veskora {

SidebarNavItem::SidebarNavItem(ComponentGlyph icon, QString label, bool isSelected,
                               std::function<void()> onTap, bool isCollapsed, SitePalette palette,
                               QWidget* parent)
    : SidebarTapTarget(std::move(onTap), parent), _icon(icon), _label(std::move(label)),
      _isSelected(isSelected), _isCollapsed(isCollapsed), _palette(std::move(palette)),
      _look(this, animationMs) {
    // The name follows the label, so an item labelled "Reports" is found as "sidebarItem_Reports"
    // and renaming a label changes it.
    setObjectName(QStringLiteral("sidebarItem_") + _label);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(isCollapsed ? 46 : 42);
    if (isCollapsed)
        setFixedWidth(52);
    _look.setTarget(_lookFor(), false);
}

// An unchanged value returns early and leaves a running fade alone. The visibility is passed along
// so that a row nobody can see does not fade.
void SidebarNavItem::setSelected(bool selected) {
    if (selected == _isSelected)
        return;
    _isSelected = selected;
    _look.setTarget(_lookFor(), isVisible());
}

// Selection outranks the highlight, so pointing at the selected row changes nothing. It also sets
// no offset: a highlighted row that becomes selected slides back to its resting place.
ChipLook SidebarNavItem::_lookFor() const {
    ChipLook look;
    if (_isSelected) {
        look.fill = _palette.sidebarActive;
        look.border = withOpacity(_palette.primary, 0.5);
        look.text = Qt::white;
        look.icon = _palette.primaryLight;
        look.weight = QFont::Bold;
    } else if (isHighlighted()) {
        look.fill = withOpacity(_palette.primary, 0.12);
        look.border = withOpacity(_palette.primary, 0.25);
        look.text = Qt::white;
        look.icon = _palette.primaryLight;
        look.weight = QFont::Bold;
        look.offsetX = _isCollapsed ? 0 : 3;
    } else {
        // Fill and border keep the ChipLook defaults here.
        look.text = ConstantTones::get().sidebar.text;
        look.icon = ConstantTones::get().sidebar.caption;
        look.weight = QFont::Medium;
    }
    return look;
}

void SidebarNavItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ChipLook& look = _look.current();
    // Room at the right for the hover's slide, so the moved row is not cut off.
    const qreal slideRoom = _isCollapsed ? 0 : 3;
    // Both edges move by the offset: at a width of 200 the expanded row spans 0 to 197 at rest and
    // 3 to 200 when highlighted.
    const QRectF row = QRectF(rect()).adjusted(look.offsetX, 2, look.offsetX - slideRoom, -2);
    paintChipFrame(p, row, 12, look);
    constexpr qreal iconSize = 20;
    if (_isCollapsed) {
        paintGlyph(
            p, _icon,
            QRectF(row.center().x() - iconSize / 2, row.center().y() - iconSize / 2, iconSize, iconSize),
            look.icon);
        return;
    }
    const qreal left = row.left() + 14;
    paintGlyph(p, _icon, QRectF(left, row.center().y() - iconSize / 2, iconSize, iconSize), look.icon);
    QFont f = font();
    f.setPointSizeF(10.2); // 13.5 px
    f.setWeight(QFont::Weight(look.weight));
    p.setFont(f);
    p.setPen(look.text);
    // The label gets what is left between the icon and a margin of 10: in a row from 0 to 197 the
    // icon takes 14 to 34 and the text 46 to 187, so labels wider than 141 are elided.
    const QRectF text(left + iconSize + 12, row.top(), row.right() - 10 - (left + iconSize + 12),
                      row.height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(f).elidedText(_label, Qt::ElideRight, text.width()));
}

void SidebarNavItem::hoverChanged() {
    _look.setTarget(_lookFor());
}

} // namespace veskora

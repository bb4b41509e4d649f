/*
 * Draws a footer button of the sidebar as a rounded chip with an icon, and a label beside it when
 * expanded. State and drawing are kept apart: _lookFor turns the highlight and the two flags into
 * a target look, _look moves towards it, and paintEvent draws whatever _look holds at that moment.
 * A new visual state therefore belongs in _lookFor.
 */
#include "sidebar_action_button.h"

#include "config/style_tokens.h"

#include <QEnterEvent>
#include <QPainter>

namespace veskora {

namespace {
const ConstantTones::Sidebar& tones() {
    return ConstantTones::get().sidebar;
}
}

SidebarActionButton::SidebarActionButton(ComponentGlyph icon, QString label, bool isCollapsed,
                                         bool isDestructive, std::function<void()> onTap, QWidget* parent)
    : SidebarTapTarget(std::move(onTap), parent), _icon(icon), _label(std::move(label)),
      _isCollapsed(isCollapsed), _isDestructive(isDestructive), _look(this, animationMs) {
    setObjectName(QStringLiteral("sidebarAction_") + _label);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(44);
    if (isCollapsed) {
        setFixedWidth(44);
        // The collapsed button paints no label, so the tooltip has to carry it.
        setToolTip(_label);
    }
    // Passes false, unlike hoverChanged, as a new button has no earlier look to fade from.
    _look.setTarget(_lookFor(), false);
}

// The destructive case is tested first because the plain highlight branch would match it too.
// Idle, both kinds look the same.
ChipLook SidebarActionButton::_lookFor() const {
    ChipLook look;
    if (isHighlighted() && _isDestructive) {
        look.fill = withOpacity(StyleTokens::current(false).danger, 0.15);
        look.border = withOpacity(StyleTokens::current(false).danger, 0.40);
        look.text = look.icon = StyleTokens::current(false).danger;
        look.offsetX = _isCollapsed ? 0 : 2;
    } else if (isHighlighted()) {
        look.fill = withOpacity(tones().chip, 0.9);
        look.border = withOpacity(tones().chipBorder, 0.9);
        look.text = look.icon = Qt::white;
    } else {
        look.fill = withOpacity(tones().chip, 0.40);
        look.border = withOpacity(tones().chipBorder, 0.40);
        look.text = tones().text;
        look.icon = tones().caption;
    }
    look.weight = QFont::DemiBold;
    return look;
}

void SidebarActionButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ChipLook& look = _look.current();
    const qreal slideRoom = _isCollapsed ? 0 : 2; // the hover's slide stays inside the widget
    // At a width of 200 the expanded box spans 0.5 to 197.5 at offset 0 and 2.5 to 199.5 at offset
    // 2: it moves without changing size. The half pixels keep a one-pixel border inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(look.offsetX + 0.5, 0.5, look.offsetX - slideRoom - 0.5, -0.5);
    paintChipFrame(p, box, 12, look);
    constexpr qreal iconSize = 19;
    if (_isCollapsed) {
        paintGlyph(
            p, _icon,
            QRectF(box.center().x() - iconSize / 2, box.center().y() - iconSize / 2, iconSize, iconSize),
            look.icon);
        return;
    }
    QFont f = font();
    f.setPointSizeF(10.2);
    f.setWeight(QFont::Weight(look.weight));
    const qreal textWidth = QFontMetricsF(f).horizontalAdvance(_label);
    // Icon, gap and label are centred as one group: a label 61 wide makes 19 + 10 + 61 = 90, so
    // the icon starts 45 left of the centre.
    const qreal left = box.center().x() - (iconSize + 10 + textWidth) / 2;
    paintGlyph(p, _icon, QRectF(left, box.center().y() - iconSize / 2, iconSize, iconSize), look.icon);
    p.setFont(f);
    p.setPen(look.text);
    p.drawText(QRectF(left + iconSize + 10, box.top(), textWidth + 2, box.height()),
               Qt::AlignLeft | Qt::AlignVCenter, _label);
}

void SidebarActionButton::hoverChanged() {
    _look.setTarget(_lookFor());
}

} // namespace veskora

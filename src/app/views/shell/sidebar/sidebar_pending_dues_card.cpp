/*
 * Paints the pending dues as a gradient card with a clock tile, the amount and a bill count, or as
 * the tile alone when collapsed. One number, _hover, running from 0 to 1, drives the hover effect:
 * hoverChanged animates it, each step requests a repaint, and paintEvent derives the card's growth
 * and its shadow from it.
 */
#include "sidebar_pending_dues_card.h"

#include "utils/money_formatter.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {
// Margin on each side of the card inside the widget. The shadow and the hover growth are painted
// there, since a widget clips what falls outside its own rectangle.
constexpr int glowRoom = 6;
}

SidebarPendingDuesCard::SidebarPendingDuesCard(bool isCollapsed, std::function<void()> onTap,
                                               int pendingDuesCount, double pendingDuesTotal,
                                               SitePalette palette, QWidget* parent)
    : SidebarTapTarget(std::move(onTap), parent), _isCollapsed(isCollapsed), _count(pendingDuesCount),
      _total(pendingDuesTotal), _palette(std::move(palette)), _hoverAnim(new QVariantAnimation(this)) {
    setObjectName(u"sidebarPendingDues"_s);
    setCursor(Qt::PointingHandCursor);
    if (isCollapsed) {
        // The margin is added on top of the card, so a 44 pixel card needs a 56 pixel widget.
        setFixedSize(44 + 2 * glowRoom, 44 + 2 * glowRoom);
        // The collapsed card shows no figures, so the tooltip gives them, with the values held at
        // construction.
        setToolTip(u"Pending Dues: %1 (%2)"_s.arg(amountText()).arg(_count));
    } else {
        setFixedHeight(52 + 2 * glowRoom);
    }
    _hoverAnim->setDuration(hoverMs);
    _hoverAnim->setEasingCurve(QEasingCurve::OutCubic);
    // The card is the connection's context object, so the lambda is never called after the card is
    // gone.
    connect(_hoverAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _hover = v.toReal();
        update();
    });
}

QString SidebarPendingDuesCard::accessibleLabel() const {
    return u"Pending Dues: %1, %2"_s.arg(amountText(), badgeText());
}

QString SidebarPendingDuesCard::amountText() const {
    return MoneyFormatter(0, u"en_IN"_s).format(_total);
}

// Only a count of exactly 1 takes the singular: "1 Bill", but "0 Bills".
QString SidebarPendingDuesCard::badgeText() const {
    return u"%1 %2"_s.arg(_count).arg(_count == 1 ? u"Bill"_s : u"Bills"_s);
}

void SidebarPendingDuesCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF card = QRectF(rect()).adjusted(glowRoom, glowRoom, -glowRoom, -glowRoom);
    if (!_isCollapsed) {
        // The card grows around its centre by 1% of its width per side: 200 becomes 204 at full
        // hover, 2 on each side. That stays within the margin of 6 up to a card width of 600. The
        // collapsed card keeps its size and only its shadow changes.
        const qreal scale = 1 + 0.02 * _hover;
        const QPointF c = card.center();
        card = QRectF(c.x() - card.width() * scale / 2, c.y() - card.height() * scale / 2,
                      card.width() * scale, card.height() * scale);
    }
    const qreal radius = 14;
    // The shadow goes first so that the card covers its middle.
    paintSoftShadow(p, card, radius, withOpacity(_palette.primary, 0.25 + 0.25 * _hover), 2 + 2 * _hover,
                    6 + 6 * _hover);
    QLinearGradient gradient(card.topLeft(), card.bottomRight());
    gradient.setColorAt(0, _palette.primary);
    gradient.setColorAt(1, _palette.primaryLight);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(card, radius, radius);

    const qreal tileSide = _isCollapsed ? 30 : 34;
    const QRectF tile =
        _isCollapsed
            ? QRectF(card.center().x() - tileSide / 2, card.center().y() - tileSide / 2, tileSide, tileSide)
            : QRectF(card.left() + 9, card.center().y() - tileSide / 2, tileSide, tileSide);
    p.setBrush(QColor(255, 255, 255, 50));
    p.drawRoundedRect(tile, 9, 9);
    paintGlyph(p, ComponentGlyph::Clock, tile.adjusted(7, 7, -7, -7), Qt::white);
    if (_isCollapsed)
        return;

    QFont badgeFont = font();
    badgeFont.setPointSizeF(8.5);
    badgeFont.setWeight(QFont::Bold);
    const QString badge = badgeText();
    // The badge is measured before the other texts because its left edge limits them.
    const qreal badgeWidth = QFontMetricsF(badgeFont).horizontalAdvance(badge) + 16;
    const QRectF badgeBox(card.right() - 9 - badgeWidth, card.center().y() - 11, badgeWidth, 22);
    p.setBrush(withOpacity(_palette.primaryDark, 0.55));
    p.drawRoundedRect(badgeBox, 11, 11);
    p.setFont(badgeFont);
    p.setPen(Qt::white);
    p.drawText(badgeBox, Qt::AlignCenter, badge);

    const qreal textLeft = tile.right() + 10;
    // With the card from 6 to 206 and a badge 46 wide, the badge starts at 151 and the text at 59,
    // which leaves 151 - 8 - 59 = 84.
    const qreal textWidth = badgeBox.left() - 8 - textLeft;
    QFont caption = font();
    caption.setPointSizeF(7.5);
    caption.setWeight(QFont::Bold);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    p.setFont(caption);
    p.setPen(QColor(255, 255, 255, 215));
    p.drawText(QRectF(textLeft, card.top() + 8, textWidth, 14), Qt::AlignLeft | Qt::AlignVCenter,
               u"PENDING DUES"_s);
    QFont amount = font();
    amount.setPointSizeF(11.5);
    amount.setWeight(QFont::ExtraBold);
    p.setFont(amount);
    p.setPen(Qt::white);
    // The amount is elided, so a long total ends in dots and does not run under the badge.
    p.drawText(QRectF(textLeft, card.top() + 22, textWidth, card.height() - 28),
               Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(amount).elidedText(amountText(), Qt::ElideRight, textWidth));
}

void SidebarPendingDuesCard::hoverChanged() {
    _hoverAnim->stop();
    // Starts from the value reached so far, so leaving at 0.4 runs from 0.4 back to 0 without a
    // jump. The duration stays the full hoverMs even for such a shorter way.
    _hoverAnim->setStartValue(_hover);
    _hoverAnim->setEndValue(isHighlighted() ? 1.0 : 0.0);
    _hoverAnim->start();
}

} // namespace veskora

/*
 * Draws a chip whose colours, weight and shadow follow from selection, hover and theme, and hands
 * left-button taps to a callback. State changes go through _refresh(), which works out the look
 * with _lookFor() and gives it to the animator as its target; paintEvent() then draws the
 * animator's current look, which may still be part way there. A tap leaves _selected as it is, so
 * the pill changes only when setSelected() is called.
 */
#include "modern_filter_pill.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "views/common/look/keyboard_focus.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace veskora {

namespace {
constexpr qreal shadowRoom = 6; // room around the pill for its shadow
}

ModernFilterPill::ModernFilterPill(QString label, bool selected, std::function<void()> onTap,
                                   std::optional<ComponentGlyph> icon, std::optional<QColor> color,
                                   qreal height, qreal fontSize, qreal borderRadius, QWidget* parent)
    : QWidget(parent), _label(std::move(label)), _selected(selected), _onTap(std::move(onTap)), _icon(icon),
      _color(std::move(color)), _height(height), _fontSize(fontSize), _borderRadius(borderRadius),
      _look(this, animationMs) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    trackKeyboardFocus();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _refresh(false);
}

QColor ModernFilterPill::accent() const {
    return _color ? *_color : AppTheme::dynamicPrimary();
}

void ModernFilterPill::setSelected(bool selected) {
    if (_selected == selected)
        return;
    _selected = selected;
    updateGeometry(); // the heavier weight is a little wider
    _refresh();
}

void ModernFilterPill::setLabel(const QString& label) {
    _label = label;
    updateGeometry();
    update();
}

QFont ModernFilterPill::_font(int weight) const {
    QFont f = font();
    f.setPointSizeF(_fontSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QSize ModernFilterPill::sizeHint() const {
    // Measured in the selected weight whatever the state, so the hint has room for the widest
    // look. With height 34, font size 12 and a label 50 wide, a plain pill is 30 + 50 + 12 = 92 by
    // 46; an icon makes it 24 + 50 + 14 + 6 + 12 = 106 wide.
    const QFontMetricsF fm(_font(QFont::ExtraBold));
    const qreal side = _icon ? 12 : 15;
    qreal width = side * 2 + fm.horizontalAdvance(_label);
    if (_icon)
        width += (_fontSize + 2) + 6;
    return QSize(int(std::ceil(width + shadowRoom * 2)), int(std::ceil(_height + shadowRoom * 2)));
}

ChipLook ModernFilterPill::_lookFor() const {
    const bool dark = AppStyle::isDark(palette());
    const QColor a = accent();
    ChipLook look;
    // Selection is tested before hover, so a selected pill looks the same under the pointer.
    if (_selected) {
        look.fill = a;
        look.border = a;
        look.borderWidth = 1.5;
        look.text = look.icon = Qt::white;
        look.weight = QFont::ExtraBold;
        look.shadow = withOpacity(a, 0.28);
        look.shadowOffsetY = 3;
        look.shadowBlur = 10;
    } else if (_isHovered) {
        look.fill = withOpacity(a, dark ? 0.16 : 0.08);
        look.border = withOpacity(a, 0.45);
        look.text = dark ? QColor(Qt::white) : a;
        look.icon = dark ? AppTheme::dynamicPrimaryLight() : a;
        look.shadow = withOpacity(a, 0.12);
        look.shadowOffsetY = 2;
        look.shadowBlur = 8;
    } else {
        const StyleTokens tokens = StyleTokens::current(dark);
        look.fill = tokens.surface;
        look.border = tokens.border;
        look.text = look.icon = tokens.mutedText;
    }
    return look;
}

void ModernFilterPill::_refresh(bool animate) {
    // A pill that is not visible takes its new look at once, whatever the caller asked for.
    _look.setTarget(_lookFor(), animate && isVisible());
}

void ModernFilterPill::paintEvent(QPaintEvent*) {
    // Without a colour of its own the pill follows the palette, which may have changed since.
    if (!_look.isRunning() && !(_lookFor() == _look.target()))
        _look.setTarget(_lookFor(), false);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ChipLook& look = _look.current();
    // Takes off the same room that sizeHint() added, so the shadow has space inside the widget's
    // own rectangle.
    const QRectF box = QRectF(rect()).adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
    paintChipFrame(p, box, _borderRadius, look);

    const QFont f = _font(look.weight);
    const QFontMetricsF fm(f);
    const qreal iconSize = _fontSize + 2;
    const qreal gap = 6;
    const qreal textWidth = fm.horizontalAdvance(_label);
    const qreal contentWidth = textWidth + (_icon ? iconSize + gap : 0);
    // Icon and label are centred as one block, measured in the weight being drawn; a lighter
    // weight leaves equal slack on both sides.
    qreal x = box.center().x() - contentWidth / 2;
    if (_icon) {
        paintGlyph(p, *_icon, QRectF(x, box.center().y() - iconSize / 2, iconSize, iconSize), look.icon);
        x += iconSize + gap;
    }
    p.setFont(f);
    p.setPen(look.text);
    p.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
    // Keyboard focus: a ring in the pill's colour just inside its room.
    if (showsKeyboardFocus(this)) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(look.text, 2));
        const QRectF ring = box.adjusted(1, 1, -1, -1);
        p.drawRoundedRect(ring, std::max<qreal>(0, _borderRadius - 1), std::max<qreal>(0, _borderRadius - 1));
    }
}

void ModernFilterPill::enterEvent(QEnterEvent* event) {
    _isHovered = true;
    _refresh();
    QWidget::enterEvent(event);
}

void ModernFilterPill::leaveEvent(QEvent* event) {
    _isHovered = false;
    // Leaving also drops a pending press, so a later release does not count as a tap.
    _pressed = false;
    _refresh();
    QWidget::leaveEvent(event);
}

void ModernFilterPill::mousePressEvent(QMouseEvent* event) {
    // The base handler is not called: QWidget's would ignore the event and let it travel on to the
    // parent.
    if (event->button() == Qt::LeftButton)
        _pressed = true;
}

void ModernFilterPill::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap =
        _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the callback, so the press is settled when the owner's code runs, which may
    // call setSelected() from there. Nothing here touches the pill after the callback returns.
    _pressed = false;
    if (tap && _onTap)
        _onTap();
}

void ModernFilterPill::changeEvent(QEvent* event) {
    // A new theme changes the idle colours.
    if (event->type() == QEvent::PaletteChange)
        _refresh(false);
    QWidget::changeEvent(event);
}

void ModernFilterPill::showEvent(QShowEvent* event) {
    // The palette's primary may have changed while hidden.
    _refresh(false);
    QWidget::showEvent(event);
}

} // namespace veskora

/*
 * Paints an icon, a label and a value on one line inside a rounded box of fixed height. The size
 * hints, the elided text and the painting all take the value's start from _valueLeft, so measuring
 * and drawing agree as long as they share its fonts and spacing.
 */
#include "expandable_detail_item.h"

#include "config/app_style.h"
#include "config/style_tokens.h"

#include <QPainter>

namespace veskora {

namespace {
constexpr qreal padding = 10;
constexpr qreal iconSize = 14;
constexpr qreal gap = 6;
constexpr int boxHeight = 32;

QColor muted(bool dark) {
    return StyleTokens::current(dark).mutedText;
}
} // namespace

ExpandableDetailItem::ExpandableDetailItem(QString label, QString value, ComponentGlyph icon,
                                           std::optional<QColor> valueColor, bool fullWidth, QWidget* parent)
    : QWidget(parent), _label(std::move(label)), _value(std::move(value)), _icon(icon),
      _valueColor(std::move(valueColor)), _fullWidth(fullWidth) {
    setSizePolicy(fullWidth ? QSizePolicy::Expanding : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont ExpandableDetailItem::_labelFont() const {
    QFont f = font();
    f.setPointSizeF(9.5);
    return f;
}

QFont ExpandableDetailItem::_valueFont() const {
    QFont f = font();
    f.setPointSizeF(10);
    f.setWeight(QFont::Bold);
    return f;
}

// Padding, icon and gap make 30 px, then comes the label with its colon and space; a label
// measuring 50 px puts the value at 80.
qreal ExpandableDetailItem::_valueLeft() const {
    return padding + iconSize + gap +
           QFontMetricsF(_labelFont()).horizontalAdvance(_label + QStringLiteral(": "));
}

QSize ExpandableDetailItem::sizeHint() const {
    const qreal width = _valueLeft() + QFontMetricsF(_valueFont()).horizontalAdvance(_value) + padding;
    // Rounded up, since a box a fraction too narrow would cut the value.
    return QSize(int(std::ceil(width)), boxHeight);
}

// Keeps the whole label and leaves 12 px for the value, which is then elided.
QSize ExpandableDetailItem::minimumSizeHint() const {
    return QSize(int(std::ceil(_valueLeft() + padding + 12)), boxHeight);
}

QString ExpandableDetailItem::displayedValue() const {
    const qreal room = width() - _valueLeft() - padding;
    // The room turns negative in a box narrower than its label, so it is held at 0.
    return QFontMetricsF(_valueFont()).elidedText(_value, Qt::ElideRight, std::max<qreal>(room, 0));
}

void ExpandableDetailItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppStyle::isDark(palette());
    const StyleTokens tokens = StyleTokens::current(dark);
    p.setPen(QPen(tokens.border, 1));
    p.setBrush(tokens.surfaceTint);
    // Moved in by half a pixel so the 1 px outline falls on whole pixels and is not clipped at the
    // edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);

    const qreal mid = height() / 2.0;
    paintGlyph(p, _icon, QRectF(padding, mid - iconSize / 2, iconSize, iconSize), muted(dark));
    p.setFont(_labelFont());
    p.setPen(muted(dark));
    const qreal labelLeft = padding + iconSize + gap;
    p.drawText(QRectF(labelLeft, 0, _valueLeft() - labelLeft, height()), Qt::AlignLeft | Qt::AlignVCenter,
               _label + QStringLiteral(": "));
    p.setFont(_valueFont());
    p.setPen(_valueColor ? *_valueColor : palette().color(QPalette::Text));
    p.drawText(QRectF(_valueLeft(), 0, width() - _valueLeft() - padding, height()),
               Qt::AlignLeft | Qt::AlignVCenter, displayedValue());
}

} // namespace veskora

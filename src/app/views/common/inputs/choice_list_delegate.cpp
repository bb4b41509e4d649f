/*
 * Lays out a drop-down row from left to right: padding, optional check column, optional glyph,
 * then the elided label. Painting and sizing read an entry's state from the model's roles at each
 * call, so the delegate itself holds only its constructor settings. Painting, eliding and sizing
 * add up their widths separately from the same three constants, so a change to the layout has to
 * be made in each of these sums.
 */
#include "choice_list_delegate.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"

#include <QPainter>

namespace veskora {

namespace {
constexpr qreal sidePadding = 12;
constexpr qreal markSize = 16;
constexpr qreal gap = 8;
} // namespace

ChoiceListDelegate::ChoiceListDelegate(bool dark, bool checkColumn, bool tintSelected, qreal maxLabelWidth,
                                       QObject* parent)
    : QStyledItemDelegate(parent), _dark(dark), _checkColumn(checkColumn), _tintSelected(tintSelected),
      _maxLabelWidth(maxLabelWidth) {}

// Takes the fixed parts off the row to find what the label may fill. A 200 px row with check
// column and glyph leaves 200 - 24 - 24 - 24 = 128, and a maximum label width of 100 lowers that
// to 100. A maximum of zero or less sets no cap.
qreal ChoiceListDelegate::_labelRoom(int rowWidth, bool hasGlyph) const {
    qreal room = rowWidth - 2 * sidePadding;
    if (_checkColumn)
        room -= markSize + gap;
    if (hasGlyph)
        room -= markSize + gap;
    if (_maxLabelWidth > 0)
        room = std::min(room, _maxLabelWidth);
    // A row narrower than its fixed parts would give a negative width, so the room stops at zero.
    return std::max<qreal>(room, 0);
}

QString ChoiceListDelegate::shownLabel(const QString& label, const QFont& font, int rowWidth, bool selected,
                                       bool hasGlyph) const {
    // The weight must be chosen as in paint(): bold text is wider and is cut earlier.
    QFont f = font;
    f.setWeight(selected ? QFont::Bold : QFont::Normal);
    return QFontMetricsF(f).elidedText(label, Qt::ElideRight, _labelRoom(rowWidth, hasGlyph));
}

void ChoiceListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const bool selected = index.data(SelectedRole).toBool();
    const bool muted = index.data(MutedRole).toBool();
    const QVariant glyph = index.data(GlyphRole);
    const QColor primary = AppTheme::dynamicPrimary();
    const StyleTokens tokens = StyleTokens::current(_dark);
    const QColor normal = tokens.textPrimary;
    const QColor grey = tokens.mutedText;
    const QColor color = selected ? primary : (muted ? grey : normal);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF row = QRectF(option.rect).adjusted(4, 2, -4, -2);
    painter->setPen(Qt::NoPen);
    if (selected && _tintSelected) {
        painter->setBrush(withOpacity(primary, _dark ? 0.18 : 0.08));
        painter->drawRoundedRect(row, 8, 8);
    } else if (option.state & QStyle::State_MouseOver) {
        painter->setBrush(_dark ? QColor(255, 255, 255, 14) : QColor(15, 23, 42, 10));
        painter->drawRoundedRect(row, 8, 8);
    }

    qreal x = option.rect.left() + sidePadding;
    const qreal mid = option.rect.center().y() + 0.5;
    if (_checkColumn) {
        if (selected)
            paintGlyph(*painter, ComponentGlyph::Check, QRectF(x, mid - markSize / 2, markSize, markSize),
                       primary);
        // Moves on for unselected rows too, so labels line up whether or not a mark is drawn.
        x += markSize + gap;
    }
    if (glyph.isValid()) {
        paintGlyph(*painter, ComponentGlyph(glyph.toInt()), QRectF(x, mid - markSize / 2, markSize, markSize),
                   color);
        x += markSize + gap;
    }
    QFont f = option.font;
    f.setWeight(selected ? QFont::Bold : QFont::Normal);
    painter->setFont(f);
    painter->setPen(color);
    const QString label = index.data(Qt::DisplayRole).toString();
    const QString shown =
        QFontMetricsF(f).elidedText(label, Qt::ElideRight, _labelRoom(option.rect.width(), glyph.isValid()));
    painter->drawText(QRectF(x, option.rect.top(), option.rect.right() - x, option.rect.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter->restore();
}

QSize ChoiceListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QFont f = option.font;
    // Measured bold even for an unselected entry, so the label still fits once it is selected.
    f.setWeight(QFont::Bold);
    qreal width =
        2 * sidePadding + QFontMetricsF(f).horizontalAdvance(index.data(Qt::DisplayRole).toString());
    if (_maxLabelWidth > 0)
        width = std::min(width, 2 * sidePadding + _maxLabelWidth);
    width += (_checkColumn ? markSize + gap : 0) + (index.data(GlyphRole).isValid() ? markSize + gap : 0);
    return QSize(int(std::ceil(width)), rowHeight);
}

} // namespace veskora

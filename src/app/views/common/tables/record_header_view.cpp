/*
 * Paints a table's header row in the theme's colours, each title elided to its section and a small
 * arrow beside the sorted one. paintEvent fills the whole viewport first; the base class then
 * calls paintSection, which draws only text and arrow over that fill. shownText computes the room
 * a title has, and paintSection draws into a rectangle of the same width, so the two sums must
 * change together.
 */
#include "views/common/tables/record_header_view.h"

#include "config/style_tokens.h"
#include "views/common/look/chip_look.h"
#include "views/common/tables/cached_shape.h"

#include <QPainter>
#include <QPainterPath>

namespace veskora {

RecordHeaderView::RecordHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("recordHeader"));
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextElideMode(Qt::ElideRight);
    setHighlightSections(false);
    setMinimumHeight(40);
    setSectionsClickable(true);
}

QFont RecordHeaderView::titleFont() const {
    QFont f = font();
    f.setWeight(QFont::DemiBold);
    return f;
}

QString RecordHeaderView::shownText(int logicalIndex, int width) const {
    const QString text = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                                 : QString();
    // A section 100 wide leaves 100 - 24 = 76 for its title, or 60 when it carries the sort arrow.
    // A very narrow section gives a negative number, which the floor of 0 below catches.
    int room = width - 2 * padding;
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        room -= indicatorRoom;
    return elidedToFit(titleFont(), text, std::max(room, 0));
}

void RecordHeaderView::paintEvent(QPaintEvent* event) {
    // The strip right of the last section wears the header's fill too.
    {
        // This painter must end with its block: the base class opens its own on the same viewport,
        // and a device takes one active painter at a time.
        QPainter p(viewport());
        const StyleTokens t = StyleTokens::forWidget(this);
        p.fillRect(viewport()->rect(), t.surface);
        p.fillRect(viewport()->rect(), withOpacity(t.border, t.dark ? 0.25 : 0.35));
        p.fillRect(QRect(0, viewport()->height() - 1, viewport()->width(), 1), t.border);
    }
    QHeaderView::paintEvent(event);
}

void RecordHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    const StyleTokens t = StyleTokens::forWidget(this);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect area = rect.adjusted(padding, 0, -padding, 0);
    const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    QRect textArea = area;
    if (sorted)
        textArea.setRight(area.right() - indicatorRoom);
    const QVariant alignValue = model() ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole)
                                        : QVariant();
    const int align = alignValue.isValid() ? alignValue.toInt() : int(defaultAlignment());
    painter->setFont(titleFont());
    painter->setPen(t.mutedText);
    const QString text = shownText(logicalIndex, rect.width());
    painter->drawText(textArea, (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, text);
    if (sorted) {
        // A small arrow pointing the way the rows run.
        const QFontMetrics fm(titleFont());
        const int textRight = (align & Qt::AlignRight) ? textArea.right()
                                                       : textArea.left() + fm.horizontalAdvance(text);
        // Never nearer than 4 to the area's right edge, so the arrow's half width of 4 stays out
        // of the padding.
        const QPointF c(std::min(textRight + 10, area.right() - 4), rect.center().y() + 0.5);
        // Screen y grows downwards: ascending gives -1, so the base lies at y + 2 and the tip at y
        // - 3, pointing up.
        const qreal up = sortIndicatorOrder() == Qt::AscendingOrder ? -1 : 1;
        QPainterPath arrow;
        arrow.moveTo(c.x() - 4, c.y() - 2 * up);
        arrow.lineTo(c.x() + 4, c.y() - 2 * up);
        arrow.lineTo(c.x(), c.y() + 3 * up);
        arrow.closeSubpath();
        painter->setPen(Qt::NoPen);
        painter->setBrush(t.mutedText);
        painter->drawPath(arrow);
    }
    painter->restore();
}

} // namespace veskora

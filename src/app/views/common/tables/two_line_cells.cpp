/*
 * Draws record table cells that hold two lines of text and leaves the others to the base delegate.
 * A callback given at construction decides cell by cell: without an answer the base paints the
 * cell whole, with one it paints the ground and the two lines are drawn over it.
 */
#include "two_line_cells.h"

#include "views/common/tables/cached_shape.h"
#include "views/common/tables/record_table_model.h"

#include <QPainter>
#include <QWidget>

namespace veskora {

QString recordHeaderOf(const QModelIndex& index) {
    const auto* m = qobject_cast<const RecordTableModel*>(index.model());
    return m ? m->source().header(index.column()) : QString();
}

void TwoLineCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const std::optional<CellLines> lines = _lines ? _lines(index) : std::nullopt;
    if (!lines) {
        RecordCellDelegate::paint(painter, option, index);
        return;
    }
    // The kit paints the row's ground (selection, hover, divider) under an empty cell, then the
    // two lines go on top.
    RecordCellDelegate::paint(painter, option, QModelIndex());
    // The text colours come from the palette of the widget's window; the option's palette serves
    // when there is no widget.
    const QPalette pal = option.widget ? option.widget->window()->palette() : option.palette;
    const QRect area = option.rect.adjusted(12, 4, -12, -4);
    QFont top = option.font;
    if (lines->boldFirst)
        top.setWeight(QFont::DemiBold);
    QFont bottom = option.font;
    // The second line is 1.5 points smaller but not under 7.5: 10 points give 8.5, 8 points give
    // 7.5.
    bottom.setPointSizeF(std::max<qreal>(7.5, option.font.pointSizeF() - 1.5));
    if (lines->secondTone != CellTone::Muted)
        bottom.setWeight(QFont::DemiBold);
    const QFontMetrics tfm(top), bfm(bottom);
    // The lines are centred as one block: heights of 16 and 13 in an area of 40 give h = 30 and a
    // start 5 below its top.
    const int h = tfm.height() + (lines->second.isEmpty() ? 0 : bfm.height() + 1);
    const int y = area.top() + (area.height() - h) / 2;
    painter->save();
    painter->setFont(top);
    painter->setPen(pal.color(QPalette::Text));
    painter->drawText(QRect(area.left(), y, area.width(), tfm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      elidedToFit(top, lines->first, area.width()));
    if (!lines->second.isEmpty()) {
        painter->setFont(bottom);
        painter->setPen(cellToneColor(lines->secondTone, pal));
        painter->drawText(QRect(area.left(), y + tfm.height() + 1, area.width(), bfm.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, elidedToFit(bottom, lines->second, area.width()));
    }
    painter->restore();
}

} // namespace veskora

/*
 * Lays out and paints a table cell holding a store's name, an optional badge after it and an
 * optional description below. The geometry is worked out first, from the cell's rectangle, the
 * record and the base font alone, and painting then draws what that result holds. A part that is
 * not to be shown keeps an empty rectangle, which is how the painting step knows to skip it.
 */
#include "store_name_cell.h"

#include "config/app_style.h"
#include "config/style_tokens.h"
#include "views/common/look/chip_look.h"
#include "views/common/tables/record_table_model.h"

#include <QPainter>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

QFont sized(QFont f, qreal points, int weight = QFont::Normal) {
    f.setPointSizeF(points);
    f.setWeight(QFont::Weight(weight));
    return f;
}

} // namespace

StoreNameCellDelegate::Layout StoreNameCellDelegate::layoutOf(const QRect& cell, const BusinessModel& store,
                                                              const QFont& base) {
    Layout l;
    l.nameFont = sized(base, base.pointSizeF(), QFont::DemiBold);
    l.badgeFont = sized(base, 7.5, QFont::Bold);
    l.descriptionFont = sized(base, 8.5);
    const QRect area = cell.adjusted(12, 0, -12, 0);
    const QString description = store.description.value_or(QString());
    const QFontMetrics nfm(l.nameFont), dfm(l.descriptionFont);
    // The name, with the description 2 px below it if there is one, is centred as one block: lines
    // of 16 and 13 px make 31, so a 51 px cell starts them 10 px down.
    const int lines = description.isEmpty() ? nfm.height() : nfm.height() + 2 + dfm.height();
    const int top = area.top() + (area.height() - lines) / 2;
    // The badge keeps its room and the name gives way before it, down to its first letters; a
    // cell narrower than that shows the name without the badge.
    int badgeWidth = isDefaultStore(store) ? QFontMetrics(l.badgeFont).horizontalAdvance(defaultBadge) + 12 : 0;
    // With a 50 px badge, a 150 px cell has 126 px inside its margins and leaves the name 68; if
    // four letters and "…" need 70, the badge goes and the name gets all 126.
    if (badgeWidth && area.width() - badgeWidth - 8 < nfm.horizontalAdvance(store.name.left(4) + u"…"_s))
        badgeWidth = 0;
    const int nameRoom = std::max(0, area.width() - (badgeWidth ? badgeWidth + 8 : 0));
    l.nameShown = nfm.elidedText(store.name, Qt::ElideRight, nameRoom);
    // The width follows the shown text, not the room, so the badge sits right behind a short name.
    l.name = QRect(area.left(), top, std::min(nfm.horizontalAdvance(l.nameShown) + 1, nameRoom), nfm.height());
    if (badgeWidth)
        l.badge = QRect(l.name.right() + 9, top + (nfm.height() - 16) / 2, badgeWidth, 16);
    if (!description.isEmpty()) {
        // QRect::bottom() is the last row inside the rectangle, so adding 3 leaves the 2 px gap
        // counted in the block's height above.
        l.description = QRect(area.left(), l.name.bottom() + 3, area.width(), dfm.height());
        l.descriptionShown = dfm.elidedText(description, Qt::ElideRight, area.width());
    }
    return l;
}

void StoreNameCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const auto* m = qobject_cast<const RecordTableModel*>(index.model());
    if (!m) {
        RecordCellDelegate::paint(painter, option, index);
        return;
    }
    // The row's own look (hover, selection, divider) comes from the table's cells; only the
    // texts are this cell's.
    const QPalette pal = option.widget ? option.widget->window()->palette() : option.palette;
    const StyleTokens t = StyleTokens::current(AppStyle::isDark(pal));
    painter->save();
    if (option.state & QStyle::State_Selected) {
        // The tint is translucent, so the surface goes under it first.
        painter->fillRect(option.rect, t.surface);
        painter->fillRect(option.rect, withOpacity(t.primary, t.dark ? 0.18 : 0.10));
    } else if (option.state & QStyle::State_MouseOver) {
        painter->fillRect(option.rect, withOpacity(pal.color(QPalette::Highlight), 0.04));
    }
    painter->setPen(pal.color(QPalette::Mid));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

    // The view's row is not the record's place once the list is filtered or paged, so the index
    // comes from the role.
    const BusinessModel& store = m->record<BusinessModel>(index.data(RecordTableModel::RecordIndexRole).toInt());
    const Layout l = layoutOf(option.rect, store, option.font);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(l.nameFont);
    painter->setPen(t.textPrimary);
    painter->drawText(l.name, Qt::AlignLeft | Qt::AlignVCenter, l.nameShown);
    if (!l.badge.isEmpty()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(t.info, t.dark ? 0.24 : 0.14));
        painter->drawRoundedRect(QRectF(l.badge), 5, 5);
        painter->setFont(l.badgeFont);
        painter->setPen(t.info);
        painter->drawText(l.badge, Qt::AlignCenter, defaultBadge);
    }
    if (!l.description.isEmpty()) {
        painter->setFont(l.descriptionFont);
        painter->setPen(t.mutedText);
        painter->drawText(l.description, Qt::AlignLeft | Qt::AlignVCenter, l.descriptionShown);
    }
    painter->restore();
}

} // namespace veskora

/*
 * Paints an activity log entry as a card, straight from the record behind a RecordTableModel row.
 * sizeHint() reserves the card's height plus the gap and paint() takes that gap off again, so a
 * view has to lay out its items anew after setNarrow(). Wording, icon and colour come from
 * ActivityLogDisplay, while shared helpers draw the frame, the glyphs and the badge.
 */
#include "activity_log_card.h"

#include "config/app_style.h"
#include "models/activity_log.h"
#include "views/activity_logs/activity_log_display.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_table_model.h"

#include <QPainter>
#include <QTextLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
namespace D = ActivityLogDisplay;

namespace {

// Up to two lines of the text in the box's width, the second cut with an ellipsis.
QStringList twoLines(const QString& text, const QFont& font, int width) {
    // Only the first line is laid out, to learn where it breaks; all the text after that is
    // treated as one string and elided.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (!first.isValid()) {
        layout.endLayout();
        return {};
    }
    first.setLineWidth(width);
    // The line has a length only once it has been given a width, so the break is read after
    // setLineWidth().
    const int end = first.textStart() + first.textLength();
    layout.endLayout();
    const QString head = text.left(end).trimmed();
    const QString rest = text.mid(end).trimmed();
    if (rest.isEmpty())
        return {head};
    return {head, QFontMetrics(font).elidedText(rest, Qt::ElideRight, width)};
}

} // namespace

QString ActivityLogCardDelegate::metaLine(const ActivityLog& log) {
    QString line = D::cardTime(log.createdAt);
    if (log.userName && !log.userName->isEmpty())
        line += u"  • "_s + *log.userName;
    return line;
}

QSize ActivityLogCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width() > 0 ? option.rect.width() : 400, cardHeight + _gap};
}

void ActivityLogCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    // Records are reached through RecordTableModel itself: with a proxy model in between the cast
    // fails and nothing is painted.
    const auto* m = qobject_cast<const RecordTableModel*>(index.model());
    if (!m)
        return;
    const int record = index.data(RecordTableModel::RecordIndexRole).toInt();
    if (record < 0 || record >= m->source().recordCount())
        return;
    const ActivityLog& log = m->record<ActivityLog>(record);
    // The window's palette wins over the option's, so a palette set on the view alone does not
    // reach the cards.
    const QPalette pal = option.widget ? option.widget->window()->palette() : option.palette;
    const bool dark = AppStyle::isDark(pal);
    const QColor colour = D::actionColour(log.action);
    // The gap is split above and below, the lower part taking the remainder so that an odd gap
    // adds up too. A row 96 high with a gap of 10 gives 5 + 86 + 5.
    const QRect card = option.rect.adjusted(1, _gap / 2, -8, -(_gap - _gap / 2));

    // The view uses one painter for its items, so the pen, brush, font and hint changed below are
    // put back by restore(). The early returns stand before this save and need no restore.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool focused = option.state & QStyle::State_HasFocus;
    const bool selected = option.state & QStyle::State_Selected;
    ChipLook look;
    look.fill = pal.color(QPalette::Base);
    // Focus and selection share the tinted border; only focus also thickens it.
    look.border = focused || selected ? withOpacity(pal.color(QPalette::Highlight), 0.55) : pal.color(QPalette::Mid);
    look.borderWidth = focused ? 1.5 : 1;
    look.shadow = QColor(0, 0, 0, dark ? 50 : 14);
    look.shadowOffsetY = 1;
    look.shadowBlur = 4;
    paintChipFrame(*painter, QRectF(card), 12, look);

    // The action's mark.
    const QRect tile(card.left() + 14, card.top() + (card.height() - 40) / 2, 40, 40);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(colour, dark ? 0.20 : 0.12));
    painter->drawRoundedRect(tile, 10, 10);
    paintGlyph(*painter, D::glyphOf(D::actionIcon(log.action)), QRectF(tile).adjusted(10, 10, -10, -10), colour);

    // The chevron at the right end.
    const QRect chevron(card.right() - 30, card.top() + (card.height() - 18) / 2, 18, 18);
    paintGlyph(*painter, ComponentGlyph::ChevronRight, chevron, pal.color(QPalette::PlaceholderText));

    // The 20 is the 12 left free after the tile plus 8 before the chevron.
    const QRect text(tile.right() + 12, card.top() + 12, chevron.left() - tile.right() - 20, card.height() - 24);
    QFont small = option.font;
    // A font sized in pixels reports -1 points; the lower bound turns that into 8.
    small.setPointSizeF(std::max<qreal>(8, option.font.pointSizeF() - 1));
    const QFontMetrics sfm(small);
    const QString badge = D::actionLabel(log.action);
    const QFontMetrics bfm([&] {
        QFont f = option.font;
        f.setPointSizeF(9);
        f.setWeight(QFont::Bold);
        return f;
    }());
    // The badge is measured before it is painted because the time and staff text starts where it
    // ends. The 20 is added room around the label, and a very long label stops at the text width.
    const int badgeWidth = std::min(text.width(), bfm.horizontalAdvance(badge) + 20);
    const QRect line1(text.left(), text.top(), text.width(), 22);
    RecordCellDelegate::paintBadge(painter, QRect(line1.left(), line1.top(), badgeWidth, line1.height()), badge,
                                   colour, Qt::AlignLeft);
    painter->setFont(small);
    painter->setPen(pal.color(QPalette::PlaceholderText));
    const QRect meta = line1.adjusted(badgeWidth + 10, 0, 0, 0);
    // A badge that fills the line leaves this rectangle a width of -10, so the elision is given 0
    // instead.
    painter->drawText(meta, Qt::AlignLeft | Qt::AlignVCenter,
                      sfm.elidedText(metaLine(log), Qt::ElideRight, std::max(0, meta.width())));

    painter->setFont(option.font);
    painter->setPen(pal.color(QPalette::Text));
    const QFontMetrics fm(option.font);
    int y = line1.bottom() + 6;
    for (const QString& line : twoLines(D::detailsOr(log, u"Operation completed"_s), option.font, text.width())) {
        painter->drawText(QRect(text.left(), y, text.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += fm.height();
    }
    painter->restore();
}

} // namespace veskora

/*
 * Paints the rows of a RecordTableModel as table cells or as cards, and turns mouse releases on
 * the painted buttons into model actions. Button geometry comes from actionButtonRects for
 * painting and hit testing alike. The button under the keyboard is a number kept on the view,
 * counted across the row's action columns; setFocusedRowAction changes it, repaints and has it
 * announced. Backgrounds of pills, buttons, tiles and card frames go through a cache keyed by
 * their look, while text is drawn afresh on top. RecordCardDelegate::textsOf sorts a row's columns
 * into card slots for painting, sizing and clicks.
 */
#include "record_delegates.h"

#include "config/app_style.h"
#include "config/style_tokens.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/keyboard_focus.h"
#include "views/common/look/painted_items_accessible.h"
#include "views/common/tables/cached_shape.h"
#include "views/common/tables/record_table_accessible.h"
#include "views/common/tables/record_table_model.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>

namespace veskora {

// Adds the 12 px inset that RecordCellDelegate::paint takes from both sides, plus 2 px to spare. A
// text 100 px wide asks for 126, which leaves 102 inside the insets, so it is not cut by rounding.
int cellTextRoom(const QString& text, bool bold) {
    QFont f = QApplication::font();
    if (bold)
        f.setWeight(QFont::DemiBold);
    return QFontMetrics(f).horizontalAdvance(text) + 2 * 12 + 2;
}

// The font and the 20 px of pill padding must match paintBadge, and the 2 * 12 is the cell's
// inset. A 40 px text makes a 60 px pill and asks for an 86 px column.
int cellBadgeRoom(const QString& text) {
    QFont f = QApplication::font();
    f.setPointSizeF(9);
    f.setWeight(QFont::Bold);
    return QFontMetrics(f).horizontalAdvance(text) + 20 + 2 * 12 + 2;
}

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int actionHeight = 28;
constexpr int actionPadding = 12;
constexpr int actionGap = 6;
constexpr int compactActionPadding = 7;
constexpr int compactActionGap = 4;

// Null for an invalid index and for one that belongs to another model, such as a proxy laid over
// the records; callers then draw no buttons and give empty results.
const RecordTableModel* recordModel(const QModelIndex& index) {
    return qobject_cast<const RecordTableModel*>(index.model());
}

QFont withSize(QFont f, qreal points, int weight = QFont::Normal) {
    f.setPointSizeF(points);
    f.setWeight(QFont::Weight(weight));
    return f;
}

// The row under the keyboard in a table: a ring round the whole row, each cell drawing its part
// (top and bottom, and the row's ends in its first and last shown columns).
void paintRowFocus(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QColor& colour) {
    const auto* view = qobject_cast<const QTableView*>(option.widget);
    if (!view || !showsKeyboardFocus(view) || view->currentIndex().row() != index.row())
        return;
    const QHeaderView* h = view->horizontalHeader();
    int first = -1;
    int last = -1;
    // Walks the columns in the order they stand on screen, because the user may have moved or
    // hidden some. The ends are kept as logical numbers, which is what index.column() is compared
    // with below.
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        if (h->isSectionHidden(logical))
            continue;
        if (first < 0)
            first = logical;
        last = logical;
    }
    const QRect r = option.rect;
    constexpr int side = 2;
    painter->fillRect(QRect(r.left(), r.top(), r.width(), side), colour);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: in a cell of rows 0 to
    // 49 the strip starts at 48 and covers 48 and 49.
    painter->fillRect(QRect(r.left(), r.bottom() - side + 1, r.width(), side), colour);
    if (index.column() == first)
        painter->fillRect(QRect(r.left(), r.top(), side, r.height()), colour);
    if (index.column() == last)
        painter->fillRect(QRect(r.right() - side + 1, r.top(), side, r.height()), colour);
}

// The theme's palette: a view's own palette may be emptied by a transparent style sheet.
QPalette themePalette(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->window()->palette() : option.palette;
}

CellTone toneAt(const QModelIndex& index) {
    return CellTone(index.data(RecordTableModel::ToneRole).toInt());
}

} // namespace

QColor cellToneColor(CellTone tone, const QPalette& palette) {
    const bool dark = AppStyle::isDark(palette);
    switch (tone) {
    case CellTone::Muted:
        return palette.color(QPalette::PlaceholderText);
    case CellTone::Success:
        return StyleTokens::current(dark).successText;
    case CellTone::Warning:
        return StyleTokens::current(dark).warningText;
    case CellTone::Danger:
        return StyleTokens::current(dark).dangerText;
    case CellTone::Info:
        return StyleTokens::current(dark).info;
    case CellTone::Accent:
        return StyleTokens::current(dark).accentAlt;
    case CellTone::Primary:
        return StyleTokens::current(dark).primary;
    // These two tones have no colour of their own and leave the switch for the ordinary text
    // colour, as does a number that matches no tone.
    case CellTone::Amount:
    case CellTone::Normal:
        break;
    }
    return palette.color(QPalette::Text);
}

// The number lives in a dynamic property, so delegates and the accessibility code can read it from
// any item view. A null view, or one where it was never set, gives -1, meaning that the keyboard
// is on the row and not on a button.
int focusedRowAction(const QAbstractItemView* view) {
    const QVariant v = view ? view->property("focusedRowAction") : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

namespace {

// The painted buttons are no widgets: a screen reader is told the keyboard is on the button (a
// child of the card, or of the table's action cell), or back on its card or cell.
void sayRowAction(QAbstractItemView* view) {
    // A view that exposes painted items announces its current card; failing that, a table
    // announces its current cell. Other kinds of view stay silent.
    if (paintedItemsOf(view))
        announcePaintedCurrent(view, view->currentIndex());
    else if (auto* table = qobject_cast<QTableView*>(view))
        announceTableCurrent(table);
}

} // namespace

void setFocusedRowAction(QAbstractItemView* view, int action) {
    // An unchanged number ends here, so repeated calls neither repaint nor make the screen reader
    // say the same button again.
    if (!view || focusedRowAction(view) == action)
        return;
    // The property must be set before the announcement, because the card's accessible item reads
    // it back to find which button the keyboard is on.
    view->setProperty("focusedRowAction", action);
    view->viewport()->update();
    sayRowAction(view);
}

// Turns the row-wide button number into one local to this cell, or -1 when the button is
// elsewhere. Take action columns 2 and 4 with two buttons and one: number 2 is past the end in
// column 2, giving -1, while in column 4 the two earlier buttons are subtracted and it becomes 0.
// The row must also be the current one, since the view holds a single number for all its rows.
int rowActionIn(const QAbstractItemView* view, const QModelIndex& cell) {
    const auto* m = recordModel(cell);
    if (!view || !m || view->currentIndex().row() != cell.row() ||
        m->source().kind(cell.column()) != CellKind::Actions)
        return -1;
    int at = focusedRowAction(view);
    const RecordColumns& s = m->source();
    // The loop stops once the number drops below zero, which means that the button was in an
    // earlier column; the negative value then falls through to the return.
    for (int c = 0; c < cell.column() && at >= 0; ++c)
        if (s.kind(c) == CellKind::Actions)
            at -= int(m->actionsAt(cell.siblingAtColumn(c)).size());
    return at < int(m->actionsAt(cell).size()) ? at : -1;
}

namespace {

// The button of this cell the keyboard is on, while the view shows where the keyboard is.
int focusedActionIn(const QStyleOptionViewItem& option, const QModelIndex& index) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    return view && showsKeyboardFocus(view) ? rowActionIn(view, index) : -1;
}

} // namespace

// The action's tone decides first, and its danger flag counts only for the Normal and Amount
// tones. An action with tone Info and danger set is therefore painted in the info colour.
QColor actionColor(const RowAction& action, const QPalette& palette) {
    const StyleTokens t = StyleTokens::current(AppStyle::isDark(palette));
    switch (action.tone) {
    case CellTone::Danger:
        return t.dangerText;
    case CellTone::Success:
        return t.successText;
    case CellTone::Warning:
        return t.warningText;
    case CellTone::Info:
        // The lighter blue reads on the dark surface, the deeper one on the light.
        return t.dark ? t.info : t.infoText;
    case CellTone::Muted:
        return t.mutedText;
    case CellTone::Accent:
        return t.accentAlt;
    case CellTone::Primary:
        return t.primary;
    case CellTone::Amount:
    case CellTone::Normal:
        break;
    }
    return action.danger ? t.dangerText : palette.color(QPalette::Highlight);
}

// The width of the whole button row: each label with padding on both sides, and gaps only between
// buttons. Labels 40 and 50 px wide need 64 + 74 + 6 = 144 px normally and 54 + 64 + 4 = 122 px
// when compact.
int actionRowWidth(const QList<RowAction>& actions, const QFont& font, bool compact) {
    const QFont labelFont = withSize(font, 9.5, QFont::DemiBold);
    const int padding = compact ? compactActionPadding : actionPadding;
    const int gap = compact ? compactActionGap : actionGap;
    // The cast to int comes before the subtraction and the result is held at zero, so an empty
    // list has width 0 and not a negative gap.
    int total = gap * std::max<int>(0, int(actions.size()) - 1);
    for (const RowAction& a : actions)
        total += keptTextWidth(labelFont, a.label) + 2 * padding;
    return total;
}

// Lays the buttons out in list order, so rectangle i belongs to action i; painting and clicking
// both rely on that. An area of width 0 or less means that the width is not known yet and keeps
// the normal spacing, which is how sizeHint asks for the full width.
QList<QRect> actionButtonRects(const QRect& area, const QList<RowAction>& actions, const QFont& font,
                               bool alignRight) {
    const QFont labelFont = withSize(font, 9.5, QFont::DemiBold);
    // A cell narrower than the buttons' row draws them closer, with less room round each label.
    const bool compact = area.width() > 0 && actionRowWidth(actions, font, false) > area.width();
    const int padding = compact ? compactActionPadding : actionPadding;
    const int gap = compact ? compactActionGap : actionGap;
    const int total = actionRowWidth(actions, font, compact);
    // right() is one less than the edge past the area, so 1 is added back. With the 122 px compact
    // row in an area from 0 to 129, the first button starts at 130 - 122 = 8 and the last one ends
    // exactly at the area's edge.
    int x = alignRight ? area.right() + 1 - total : area.left();
    const int y = area.top() + (area.height() - actionHeight) / 2;
    QList<QRect> rects;
    for (const RowAction& a : actions) {
        const int w = keptTextWidth(labelFont, a.label) + 2 * padding;
        rects << QRect(x, y, w, actionHeight);
        x += w + gap;
    }
    return rects;
}

// Draws a pill as wide as its text plus 20 px, but never wider than the area, where the text is
// elided instead. Without a right or centre flag the pill stands at the left. A 50 px text
// right-aligned in an area from 0 to 199 gives a 70 px pill starting at 130.
void RecordCellDelegate::paintBadge(QPainter* painter, const QRect& area, const QString& text, QColor color,
                                    Qt::Alignment alignment) {
    if (text.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QFont font = withSize(QApplication::font(), 9, QFont::Bold);
    const int w = std::min(area.width(), keptTextWidth(font, text) + 20);
    const int h = 22;
    int x = area.left();
    if (alignment & Qt::AlignRight)
        x = area.right() + 1 - w;
    else if (alignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - w) / 2;
    const QRect pill(x, area.top() + (area.height() - h) / 2, w, h);
    const QColor tint = withOpacity(color, 0.14);
    // The cache key has to name each colour the painter function uses; if one were left out, a
    // pill kept for one tone could be drawn for another. The text stays outside, so badges with
    // different words can share a shape.
    paintCachedShape(*painter, pill, u"badge:"_s + shapeKeyOf(tint), [tint](QPainter& p, const QRectF& box) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(box, box.height() / 2.0, box.height() / 2.0);
    });
    painter->setFont(font);
    painter->setPen(color);
    // The width given to the eliding is the pill less the 8 px taken from each side here; change
    // both together or the text is cut too early or runs into the round ends.
    painter->drawText(pill.adjusted(8, 0, -8, 0), Qt::AlignCenter, elidedToFit(font, text, w - 16));
    painter->restore();
}

// Used by table cells and cards alike. The focused value is a position in this list, so a table
// passes the number local to its cell, while a card passes the row-wide one because its list
// already joins the action columns. With -1 no button gets a ring.
void RecordCellDelegate::paintActions(QPainter* painter, const QRect& area, const QList<RowAction>& actions,
                                      const QPalette& palette, const QFont& font, bool alignRight, int focused) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QList<QRect> rects = actionButtonRects(area, actions, font, alignRight);
    painter->setFont(withSize(font, 9.5, QFont::DemiBold));
    const QColor surface = StyleTokens::current(AppStyle::isDark(palette)).surface;
    for (int i = 0; i < rects.size(); ++i) {
        const RowAction& a = actions.at(i);
        const QColor accent = actionColor(a, palette);
        // Both captured colours are in the key: the accent differs by action and the surface by
        // theme. The label is painted after the shape, which keeps the shape free of any wording.
        paintCachedShape(*painter, rects[i], u"action:"_s + shapeKeyOf(accent) + u":"_s + shapeKeyOf(surface),
                         [accent, surface](QPainter& p, const QRectF& box) {
                             p.setRenderHint(QPainter::Antialiasing);
                             const QRectF button = box.adjusted(0.5, 0.5, -0.5, -0.5);
                             // An opaque surface first: the button reads the same on a tinted
                             // (selected) row.
                             p.setPen(Qt::NoPen);
                             p.setBrush(surface);
                             p.drawRoundedRect(button, 8, 8);
                             p.setPen(QPen(withOpacity(accent, 0.45), 1));
                             p.setBrush(withOpacity(accent, 0.08));
                             p.drawRoundedRect(button, 8, 8);
                         });
        painter->setPen(accent);
        painter->drawText(rects[i], Qt::AlignCenter, a.label);
        // Drawn straight on the painter and not in the cached shape, since the ring reaches 3 px
        // beyond the button's rectangle.
        if (i == focused)
            paintFocusRing(*painter, QRectF(rects[i]).adjusted(-3, -3, 3, 3), 10, accent);
    }
    painter->restore();
}

// Paints the cell in layers: row background, bottom line and keyboard ring first, then the leading
// tile, then the content for the cell's kind. The base class is not asked to draw, so whatever a
// cell should show has to be painted here.
void RecordCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    painter->save();
    const QPalette pal = themePalette(option);
    const StyleTokens tokens = StyleTokens::current(AppStyle::isDark(pal));
    if (opt.state & QStyle::State_Selected) {
        // The view has already filled a selected row with the full primary colour, on which muted
        // text and the action buttons are lost: cover it with the card's surface under a light
        // tint, so the row keeps its ordinary text and buttons.
        painter->fillRect(opt.rect, tokens.surface);
        painter->fillRect(opt.rect, withOpacity(tokens.primary, tokens.dark ? 0.18 : 0.10));
    } else if (opt.state & QStyle::State_MouseOver) {
        painter->fillRect(opt.rect, withOpacity(pal.color(QPalette::Highlight), 0.04));
    }
    painter->setPen(pal.color(QPalette::Mid));
    painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
    paintRowFocus(painter, opt, index, tokens.primary);
    painter->restore();

    QRect area = opt.rect.adjusted(12, 0, -12, 0);
    // The tile is a square centred in the row's height, and the content moves right by its width
    // and 10 px. With a 32 px tile in a cell starting at 0, the tile begins at 12 and the text at
    // 54.
    if (const int lead = leadingWidth(index); lead > 0) {
        paintLeading(painter, QRect(area.left(), opt.rect.top() + (opt.rect.height() - lead) / 2, lead, lead), index);
        area.setLeft(area.left() + lead + 10);
    }
    const CellKind kind = CellKind(index.data(RecordTableModel::KindRole).toInt());
    const Qt::Alignment align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    const QString text = index.data(Qt::DisplayRole).toString();
    const QColor color = cellToneColor(toneAt(index), pal);
    switch (kind) {
    case CellKind::Badge:
        paintBadge(painter, area, text, color, align);
        return;
    case CellKind::Actions:
        if (const auto* m = recordModel(index))
            paintActions(painter, area, m->actionsAt(index), pal, opt.font, bool(align & Qt::AlignRight),
                         focusedActionIn(option, index));
        return;
    case CellKind::Amount:
    case CellKind::Text:
        break;
    }
    painter->save();
    QFont font = opt.font;
    // Column 0 is meant by its place in the model, so it stays bold when the user drags it
    // elsewhere in the header.
    if (kind == CellKind::Amount || index.column() == 0)
        font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(area, int(align | Qt::AlignVCenter), elidedToFit(font, text, area.width()));
    painter->restore();
}

// Starts from the standard hint and replaces the width for action columns, where the buttons and
// not the display text decide. The height is fixed to rowHeight whatever the font or content asks
// for.
QSize RecordCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    if (CellKind(index.data(RecordTableModel::KindRole).toInt()) == CellKind::Actions)
        if (const auto* m = recordModel(index)) {
            // The zero width keeps actionButtonRects from choosing the compact spacing, so the
            // hint is for buttons at full size. It measures the actions the source gives for the
            // column, not those of this one row.
            const QList<QRect> r = actionButtonRects(QRect(0, 0, 0, rowHeight), m->source().actions(index.column()),
                                                     option.font, false);
            if (!r.isEmpty())
                s.setWidth(r.back().right() + 1 + 24);
        }
    s.setWidth(s.width() + 24);
    s.setHeight(rowHeight);
    return s;
}

// A button acts on release, and the release is consumed. Presses, and releases beside the buttons,
// go on to the base class.
bool RecordCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    auto* m = qobject_cast<RecordTableModel*>(model);
    if (m && event->type() == QEvent::MouseButtonRelease &&
        CellKind(index.data(RecordTableModel::KindRole).toInt()) == CellKind::Actions) {
        const auto* me = static_cast<QMouseEvent*>(event);
        const QList<RowAction> actions = m->actionsAt(index);
        const QList<QRect> rects = actionRects(option.rect, index, option.font);
        for (int i = 0; i < rects.size(); ++i)
            if (rects[i].contains(me->position().toPoint())) {
                m->triggerAction(index.row(), actions.at(i).key);
                return true;
            }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// The 12 px inset, the font and the alignment have to stay in step with paint, or a click would
// land beside the button it was aimed at.
QList<QRect> RecordCellDelegate::actionRects(const QRect& cellRect, const QModelIndex& index, const QFont& font) {
    const auto* m = recordModel(index);
    if (!m)
        return {};
    const Qt::Alignment align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    return actionButtonRects(cellRect.adjusted(12, 0, -12, 0), m->actionsAt(index), font, bool(align & Qt::AlignRight));
}

// Collects a whole row, whichever of its columns the index points to. Where two columns claim the
// same single slot, such as Title, the later one wins; details pile up in column order. An index
// from another kind of model gives empty texts.
RecordCardDelegate::Texts RecordCardDelegate::textsOf(const QModelIndex& index) {
    Texts t;
    const auto* m = recordModel(index);
    if (!m)
        return t;
    const RecordColumns& s = m->source();
    QStringList details;
    for (int c = 0; c < s.columnCount(); ++c) {
        const QString text = index.siblingAtColumn(c).data(Qt::DisplayRole).toString();
        // Action columns are taken before their card slot is looked at, so their buttons appear
        // whatever that slot says. Joining them in column order also gives the numbering that
        // focusedRowAction uses.
        if (s.kind(c) == CellKind::Actions) {
            t.actions += m->actionsAt(index.siblingAtColumn(c));
            continue;
        }
        switch (s.card(c)) {
        case CardSlot::Title:
            t.title = text;
            break;
        case CardSlot::Subtitle:
            t.subtitle = text;
            break;
        case CardSlot::Amount:
            t.amount = text;
            break;
        case CardSlot::Badge:
            t.badge = text;
            break;
        case CardSlot::Detail:
            // Empty details are left out altogether, which makes the card shorter: sizeHint counts
            // the entries of detailLines. The same detail goes into both the single joined text
            // and the list of label and value pairs.
            if (!text.isEmpty()) {
                details << s.header(c) + QStringLiteral(": ") + text;
                t.detailLines << qMakePair(s.header(c), text);
            }
            break;
        case CardSlot::Hidden:
            break;
        }
    }
    t.details = details.join(QStringLiteral("  ·  "));
    return t;
}

void RecordCardDelegate::paintLeading(QPainter* painter, const QRect& box, const QModelIndex& index) const {
    const std::optional<Leading> leading = leadingOf(index);
    if (!leading)
        return;
    // No style option reaches this method, so the theme is read from the window of the delegate's
    // parent. A delegate whose parent is not a widget falls back to the application's palette.
    const auto* view = qobject_cast<const QWidget*>(parent());
    paintLeadingTile(painter, box, *leading, view ? view->window()->palette() : QApplication::palette());
}

// A glyph takes precedence over a letter: it gets a rounded square with an icon half the tile's
// width, centred, while a letter gets a round tile.
void RecordCardDelegate::paintLeadingTile(QPainter* painter, const QRect& box, const Leading& leading,
                                          const QPalette& palette) {
    const QColor colour = cellToneColor(leading.tone, palette);
    const QColor tint = withOpacity(colour, AppStyle::isDark(palette) ? 0.20 : 0.12);
    // The glyph's number is part of the key because the icon is painted into the kept shape. The
    // letter is not in it, as it is drawn later, so avatars of one colour can share their circle.
    const QString what = leading.glyph ? u"glyph%1"_s.arg(int(*leading.glyph)) : u"letter"_s;
    // The tile's shape and icon are kept; an avatar's letter is drawn on it.
    paintCachedShape(*painter, box, u"tile:%1:%2:%3"_s.arg(what, shapeKeyOf(colour), shapeKeyOf(tint)),
                     [&](QPainter& p, const QRectF& tile) {
                         p.setRenderHint(QPainter::Antialiasing);
                         p.setPen(Qt::NoPen);
                         p.setBrush(tint);
                         if (leading.glyph) {
                             p.drawRoundedRect(tile, 10, 10);
                             const qreal icon = tile.width() * 0.5;
                             paintGlyph(p, *leading.glyph,
                                        QRectF(tile.center().x() - icon / 2, tile.center().y() - icon / 2, icon, icon),
                                        colour);
                         } else {
                             p.drawEllipse(tile);
                         }
                     });
    if (leading.glyph)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QFont f = QApplication::font();
    // The letter takes two fifths of the tile's height, but at least 10 px: a 40 px tile gives 16,
    // and a 20 px one gives 10 instead of 8.
    f.setPixelSize(std::max(10, box.height() * 2 / 5));
    f.setWeight(QFont::Bold);
    painter->setFont(f);
    painter->setPen(colour);
    painter->drawText(box, Qt::AlignCenter, leading.letter.left(1).toUpper());
    painter->restore();
}

namespace {

QFont cardTitleFont(const QFont& base) {
    return withSize(base, 11.5, QFont::Bold);
}
QFont cardSmallFont(const QFont& base) {
    return withSize(base, 9.5);
}
constexpr int cardPadY = 12;
constexpr int cardLineGap = 6;
constexpr int badgeLineHeight = 22;
constexpr int detailGap = 4;

} // namespace

// Adds up the lines in the same order and with the same gaps as paint, so the two must change
// together. With a title 20 px high, small text of 16 px and two details, the content is 12 + 20 +
// 6 + 22 + 6 + 32 + 4 + 12 = 114 px. cardHeight is the least it can be, and the button strip and
// the gap between cards are added on top of that.
int RecordCardDelegate::heightFor(int detailLines, bool withActions, const QFont& font) {
    // A card without details still keeps room for one line, so it is as high as a card with a
    // single detail.
    const int lines = std::max(1, detailLines);
    const QFontMetrics tfm(cardTitleFont(font)), sfm(cardSmallFont(font));
    const int content = cardPadY + tfm.height() + cardLineGap + badgeLineHeight + cardLineGap +
                        lines * sfm.height() + (lines - 1) * detailGap + cardPadY;
    return std::max(cardHeight, content) + (withActions ? actionsHeight + 6 : 0) + gap;
}

// Takes the list item's full rectangle, not the card's, and goes through the same _card and
// _actionsArea steps as paint, always aligned right. Callers should pass the font that the card is
// painted with, since the label widths depend on it.
QList<QRect> RecordCardDelegate::actionRects(const QRect& itemRect, const QList<RowAction>& actions,
                                             const QFont& font) {
    return actionButtonRects(_actionsArea(_card(itemRect)), actions, font, true);
}

// The frame is smaller than its list item: half the gap is left free above and below, so that
// neighbouring cards stand apart. That is the gap which heightFor added.
QRect RecordCardDelegate::_card(const QRect& itemRect) {
    return itemRect.adjusted(1, gap / 2, -8, -gap / 2);
}

// Measured up from the card's lower edge, so the buttons stay at the bottom when the minimum
// height leaves spare room under the details.
QRect RecordCardDelegate::_actionsArea(const QRect& card) {
    return QRect(card.left() + 14, card.bottom() - actionsHeight - 6, card.width() - 28, actionsHeight);
}

// Draws the frame, the leading tile, the title line with the amount, the subtitle line with the
// badge, the details and last the buttons. On the two upper lines the right-hand part is measured
// first, and the text on the left is elided to what remains.
void RecordCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* m = recordModel(index);
    if (!m)
        return;
    const Texts t = textsOf(index);
    const QPalette pal = themePalette(option);
    const QRect card = _card(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool focused = option.state & QStyle::State_HasFocus;
    const bool selected = option.state & QStyle::State_Selected;
    ChipLook look;
    look.fill = pal.color(QPalette::Base);
    look.border = focused || selected ? withOpacity(pal.color(QPalette::Highlight), 0.55) : pal.color(QPalette::Mid);
    look.borderWidth = focused ? 1.5 : 1;
    look.shadow = QColor(0, 0, 0, AppStyle::isDark(pal) ? 50 : 14);
    look.shadowOffsetY = 1;
    look.shadowBlur = 4;
    // The frame with its shadow, kept: every card of a size and look is the same.
    constexpr int shadowRoom = 4;
    // The key carries what can differ between cards: fill, border, shadow colour and border width,
    // the last two changing with theme and focus. The radius, blur and offset are constants and
    // need no place in it.
    const QString frameKey = u"card:%1:%2:%3:%4"_s.arg(shapeKeyOf(look.fill), shapeKeyOf(look.border),
                                                        shapeKeyOf(look.shadow))
                                 .arg(look.borderWidth);
    // The cached area is 4 px larger on each side than the card and the frame is inset again
    // inside it; otherwise the shadow would be cut off at the card's edge.
    paintCachedShape(*painter, card.adjusted(-shadowRoom, -shadowRoom, shadowRoom, shadowRoom), frameKey,
                     [&](QPainter& p, const QRectF& box) {
                         paintChipFrame(p, box.adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom), 14, look);
                     });

    QRect inner = card.adjusted(16, cardPadY, -16, -cardPadY);
    if (const int lead = leadingWidth(index); lead > 0) {
        paintLeading(painter, QRect(inner.left(), inner.top(), lead, lead), index);
        inner.setLeft(inner.left() + lead + 12);
    }
    const RecordColumns& s = m->source();
    // The source is asked for tones by record index and not by view row, so the role translates
    // one to the other first.
    const int record = index.data(RecordTableModel::RecordIndexRole).toInt();
    const auto toneOf = [&](CardSlot slot) {
        const int c = s.columnIn(slot);
        // A negative column means that no column fills the slot, and the tone is then Normal.
        return c >= 0 ? s.tone(record, c) : CellTone::Normal;
    };

    const QFont titleFont = cardTitleFont(option.font);
    const QFont amountFont = cardTitleFont(option.font);
    const QFont smallFont = cardSmallFont(option.font);
    const QFontMetrics tfm(titleFont), sfm(smallFont);

    const QRect line1(inner.left(), inner.top(), inner.width(), tfm.height());
    // Includes 12 px of space before the amount. On a line of 300 px, a 60 px amount leaves 228
    // for the title. The amount itself is drawn whole, so a long one takes its room from the
    // title.
    const int amountWidth = t.amount.isEmpty() ? 0 : keptTextWidth(amountFont, t.amount) + 12;
    painter->setFont(titleFont);
    painter->setPen(pal.color(QPalette::Text));
    painter->drawText(line1.adjusted(0, 0, -amountWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      elidedToFit(titleFont, t.title, line1.width() - amountWidth));
    if (!t.amount.isEmpty()) {
        painter->setFont(amountFont);
        painter->setPen(cellToneColor(toneOf(CardSlot::Amount), pal));
        painter->drawText(line1, Qt::AlignRight | Qt::AlignVCenter, t.amount);
    }

    const QRect line2(inner.left(), line1.bottom() + 1 + cardLineGap, inner.width(), badgeLineHeight);
    int badgeWidth = 0;
    if (!t.badge.isEmpty()) {
        // The font must be the one paintBadge uses. The 32 is its 20 px of padding plus 12 px of
        // space, so a 40 px text makes a 60 px pill and takes 72 px from the subtitle.
        badgeWidth = keptTextWidth(withSize(QApplication::font(), 9, QFont::Bold), t.badge) + 32;
        RecordCellDelegate::paintBadge(painter, line2, t.badge, cellToneColor(toneOf(CardSlot::Badge), pal),
                                       Qt::AlignRight);
    }
    painter->setFont(smallFont);
    painter->setPen(pal.color(QPalette::PlaceholderText));
    painter->drawText(line2.adjusted(0, 0, -badgeWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      elidedToFit(smallFont, t.subtitle, line2.width() - badgeWidth));

    // One detail a line: the muted label, then its value in the text's colour, cut with "…".
    const QFont valueFont = withSize(option.font, 9.5, QFont::DemiBold);
    int y = line2.bottom() + 1 + cardLineGap;
    for (const auto& [label, value] : t.detailLines) {
        const QRect line(inner.left(), y, inner.width(), sfm.height());
        // The label may use the full line, and the value gets what is left. A label as wide as the
        // line leaves nothing, and the max below then keeps the value's width from going negative.
        const QString head = elidedToFit(smallFont, label + QStringLiteral(": "), line.width());
        const int headWidth = keptTextWidth(smallFont, head);
        painter->setFont(smallFont);
        painter->setPen(pal.color(QPalette::PlaceholderText));
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, head);
        painter->setFont(valueFont);
        painter->setPen(pal.color(QPalette::Text));
        painter->drawText(line.adjusted(headWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          elidedToFit(valueFont, value, std::max(0, line.width() - headWidth)));
        y += sfm.height() + detailGap;
    }

    if (!t.actions.isEmpty()) {
        painter->setPen(pal.color(QPalette::Mid));
        // The dividing line sits 2 px above the button strip and has the same 14 px side inset.
        const int y = _actionsArea(card).top() - 2;
        painter->drawLine(QPoint(card.left() + 14, y), QPoint(card.right() - 14, y));
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        // The view's button number belongs to its current row, so other cards must get -1; without
        // the row check each card would show a ring on the same button.
        const bool keyboardHere = view && showsKeyboardFocus(view) && view->currentIndex().row() == index.row();
        RecordCellDelegate::paintActions(painter, _actionsArea(card), t.actions, pal, option.font, true,
                                         keyboardHere ? focusedRowAction(view) : -1);
    }
    painter->restore();
}

// The width follows the viewport, so a resized list needs its hints asked again for the cards to
// fit. The height comes from the number of non-empty details and from whether there are buttons.
QSize RecordCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const Texts t = textsOf(index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    int width = view ? view->viewport()->width() : option.rect.width();
    // A page may lay its cards out side by side (ListPage::setCardColumns).
    if (view && view->property("cardColumns").toInt() > 1)
        width = (width - 1) / view->property("cardColumns").toInt();
    return QSize(std::max(width, 240), heightFor(int(t.detailLines.size()), !t.actions.isEmpty(), option.font));
}

// The actions are gathered through textsOf as in paint, so the rectangle that was hit has the same
// position as its action. A release elsewhere on the card goes to the base class, and
// triggerAction gets the view's row.
bool RecordCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    auto* m = qobject_cast<RecordTableModel*>(model);
    if (m && event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        const QList<RowAction> actions = textsOf(index).actions;
        const QList<QRect> rects = actionRects(option.rect, actions, option.font);
        for (int i = 0; i < rects.size(); ++i)
            if (rects[i].contains(me->position().toPoint())) {
                m->triggerAction(index.row(), actions.at(i).key);
                return true;
            }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace veskora

/*
 * Draws each store as a card and answers clicks and tooltips on it without any child widgets. The
 * list's usable width gives the column count and card width, cardOf places the card inside its
 * item, and layoutOf turns that rectangle and the store into boxes and elided texts. Painting,
 * click handling and tooltips each rebuild this layout from the same inputs, so what is drawn and
 * what reacts stay in the same place. sizeHint works from the same width functions and must stay
 * in step with cardOf, or cards would no longer fit their items.
 */
#include "store_card_delegate.h"

#include "config/app_style.h"
#include "config/fixed_colours.h"
#include "config/style_tokens.h"
#include "utils/money_formatter.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/tables/record_table_model.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int pad = 16;
constexpr int tileSize = 44;
constexpr int iconBox = 30;
// Holds a 16 pixel caption and a 22 pixel figure that starts 17 below the cell's top: they end at
// 39, which leaves 3 before the next row.
constexpr int panelRow = 42;
constexpr int linkHeight = 34;

// Takes the font by value, so the caller's base font is left unchanged and can be used for the
// next size.
QFont sized(QFont f, qreal points, int weight = QFont::Normal) {
    f.setPointSizeF(points);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QString statusText(const BusinessModel& s) {
    return s.isActive ? u"Active Store"_s : u"Inactive"_s;
}

// Gives null when the index belongs to another kind of model, a proxy included; callers then skip
// their own work.
const RecordTableModel* recordModel(const QModelIndex& index) {
    return qobject_cast<const RecordTableModel*>(index.model());
}

QColor accent() {
    return QColor(FixedColours::platformAccent);
}

} // namespace

// The limits belong to the wider layout: 1150 gives three columns, 1149 and 750 give two, 749
// gives one.
int StoreCardDelegate::columnsFor(int width) {
    return width >= 1150 ? 3 : width >= 750 ? 2 : 1;
}

// Takes off the gaps between the columns, one fewer than the columns, and shares out the rest
// rounded down, so a full row never exceeds the width. A count below 1 is treated as 1, which also
// avoids dividing by zero.
int StoreCardDelegate::cardWidth(int width, int columns) {
    columns = std::max(columns, 1);
    return std::max(0, (width - (columns - 1) * gap) / columns);
}

// Reserves the scroll bar's room whether or not it is showing; otherwise its appearance would
// narrow the cards, could change the column count and so make the bar vanish again. Styles that
// lay the bar over the content need no room. With contents 1200 wide and a 16 pixel bar the result
// is 1183.
int StoreCardDelegate::gridWidth(const QListView* list) {
    int width = list->contentsRect().width();
    if (list->isWrapping() && list->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
        !list->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, list->verticalScrollBar()))
        width -= list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    // A row that would reach the list's last pixel wraps.
    return width - 1;
}

// The pointer leads into this layout's own list, so it is valid only while the layout lives and
// its texts are unchanged. An unknown key gives null.
const StoreCardDelegate::Text* StoreCardDelegate::Layout::text(const QString& key) const {
    for (const Text& t : texts)
        if (t.key == key)
            return &t;
    return nullptr;
}

// Works from top to bottom, each box placed from the one above. The steps add up to 268 pixels,
// including the padding at both ends, whatever the store holds. Check cardHeight when changing any
// of them, since the card's rectangle does not grow with its content.
StoreCardDelegate::Layout StoreCardDelegate::layoutOf(const QRect& card, const BusinessModel& store,
                                                      const QFont& base) {
    Layout l;
    l.card = card;
    const QRect inner = card.adjusted(pad, pad, -pad, -pad);
    // Keeps both the full and the elided text: painting uses the short one, and the tooltip
    // compares the two to tell whether anything was cut. A negative width on a very narrow card
    // counts as 0.
    const auto add = [&l](const QString& key, const QString& text, const QRect& box, const QFont& font,
                          Qt::TextElideMode mode = Qt::ElideRight) {
        const QString shown = QFontMetrics(font).elidedText(text, mode, std::max(box.width(), 0));
        l.texts.push_back({key, text, shown, box, font});
    };

    l.tile = QRect(inner.left(), inner.top(), tileSize, tileSize);
    add(u"id"_s, store.hasReadableId ? u"#"_s + QString::number(store.id) : u"#-"_s, l.tile.adjusted(3, 0, -3, 0),
        sized(base, 10, QFont::Bold));
    // QRect::right() is the last pixel inside, one less than left plus width, so the 1 is needed
    // to put the box flush with the inner edge.
    l.remove = QRect(inner.right() + 1 - iconBox, inner.top(), iconBox, iconBox);
    l.edit = l.remove.translated(-(iconBox + 6), 0);

    const QFont nameFont = sized(base, 11.5, QFont::Bold);
    // Leaves 12 free pixels after the tile, as right() still lies inside it.
    const int textLeft = l.tile.right() + 13;
    // The name stops 8 pixels before the pencil. This is worked out before the icons may be
    // cleared below, so the name has the same room on every card of one width.
    add(u"name"_s, store.name, QRect(textLeft, inner.top(), l.edit.left() - 8 - textLeft, 22), nameFont);
    const QFont chipFont = sized(base, 8.5, QFont::Bold);
    const QString status = statusText(store);
    // A few pixels to spare: elision measures the text more finely than its advance rounds.
    const int chipWidth = std::min(QFontMetrics(chipFont).horizontalAdvance(status) + 40, inner.right() - textLeft);
    l.status = QRect(textLeft, inner.top() + 24, chipWidth, 20);
    // The 26 on the left covers the glyph, which starts at 8 and is 12 wide, plus a space of 6.
    // With 10 on the right that makes 36 of the 40 added to the chip's width, leaving 4 to spare.
    add(u"status"_s, status, l.status.adjusted(26, 0, -10, 0), chipFont);

    // One line of fixed height, also when empty, so the cards of a row keep one height.
    const QRect description(inner.left(), l.tile.bottom() + 11, inner.width(), 18);
    add(u"description"_s, store.description.value_or(QString()), description, sized(base, 9.5));

    // Two rows of 42 and 12 pixels of padding above and below make a panel 108 high.
    l.panel = QRect(inner.left(), description.bottom() + 11, inner.width(), 2 * panelRow + 24);
    const QFont captionFont = sized(base, 8.5, QFont::DemiBold);
    const QFont valueFont = sized(base, 11, QFont::Bold);
    // Takes off 12 at each side and 12 between the two cells: a panel 288 wide gives cells of 126.
    const int cellWidth = (l.panel.width() - 24 - 12) / 2;
    const QList<std::pair<QString, QString>> cells{
        {u"₹ Revenue"_s, MoneyFormatter::wholeRupees(store.totalRevenue)},
        {u"Orders"_s, QString::number(store.totalBills)},
        {u"Products"_s, QString::number(store.productCount)},
        {u"Users"_s, QString::number(store.userCount)}};
    // Matched to the cells by position, so both lists must keep the same order and length. paint
    // looks the figures up by these keys, and the captions by the key with "Label" added.
    const QStringList keys{u"revenue"_s, u"orders"_s, u"products"_s, u"users"_s};
    for (int i = 0; i < cells.size(); ++i) {
        // The remainder picks the column and the quotient the row: i = 2 is the left cell of the
        // second row, i = 3 the right one.
        const QRect cell(l.panel.left() + 12 + (i % 2) * (cellWidth + 12), l.panel.top() + 12 + (i / 2) * panelRow,
                         cellWidth, panelRow);
        add(keys[i] + u"Label"_s, cells[i].first, QRect(cell.left(), cell.top(), cell.width(), 16), captionFont);
        add(keys[i], cells[i].second, QRect(cell.left(), cell.top() + 17, cell.width(), 22), valueFont);
    }

    l.link = QRect(inner.left(), l.panel.bottom() + 13, inner.width(), linkHeight);
    // A store whose id could not be read names no store: nothing may be changed through it.
    if (!store.hasReadableId)
        l.edit = l.remove = QRect();
    // The 34 kept free on the right is the arrow's share: 6 of space, 16 of arrow and 12 of
    // margin.
    add(u"link"_s, u"Store Dashboard & Users"_s, l.link.adjusted(12, 0, -34, 0), sized(base, 10, QFont::DemiBold));
    return l;
}

// Sets the card against the item's right edge, so the extra width sizeHint gives to later cards
// becomes the gap on their left. An item at 400 that is 412 wide, with a card of 400, puts the
// card at 412. The extra height stays free below.
QRect StoreCardDelegate::cardIn(const QRect& itemRect, int width) {
    return QRect(itemRect.right() + 1 - width, itemRect.top(), width, cardHeight);
}

namespace {

// Where a card sits in its item, from the list's own width.
QRect cardOf(const QStyleOptionViewItem& option) {
    const auto* list = qobject_cast<const QListView*>(option.widget);
    if (!list)
        return QRect(option.rect.topLeft(), QSize(option.rect.width(), StoreCardDelegate::cardHeight));
    const int grid = StoreCardDelegate::gridWidth(list);
    const int width = StoreCardDelegate::cardWidth(grid, StoreCardDelegate::columnsFor(grid));
    // The item may be narrower than the computed width; the limit keeps the card from starting
    // left of its item.
    return StoreCardDelegate::cardIn(option.rect, std::min(width, option.rect.width()));
}

} // namespace

// Gives the layout of one row outside any paint or mouse event by building the option itself.
// visualRect is in viewport coordinates, so the boxes are too, and they go stale as soon as the
// list scrolls or is resized.
StoreCardDelegate::Layout StoreCardDelegate::layoutIn(const QListView* list, const QModelIndex& index) {
    const auto* m = recordModel(index);
    if (!m)
        return {};
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.widget = list;
    option.rect = list->visualRect(index);
    const BusinessModel& store = m->record<BusinessModel>(index.data(RecordTableModel::RecordIndexRole).toInt());
    return layoutOf(cardOf(option), store, list->font());
}

void StoreCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* m = recordModel(index);
    if (!m)
        return;
    // The record's number comes from the role rather than from index.row(), so the card does not
    // rely on rows and records being in the same order.
    const BusinessModel store = m->record<BusinessModel>(index.data(RecordTableModel::RecordIndexRole).toInt());
    // The window's palette: the list's own is emptied by its transparent style sheet.
    const bool dark = AppStyle::isDark(option.widget ? option.widget->window()->palette() : option.palette);
    const StyleTokens t = StyleTokens::current(dark);
    const Layout l = layoutOf(cardOf(option), store, option.font);
    const QColor green = accent();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Focus wins over hover: a card with both gets the stronger border, at 0.8 opacity and 1.5
    // wide.
    const bool focused = option.state & QStyle::State_HasFocus;
    const bool hovered = option.state & QStyle::State_MouseOver;
    ChipLook look;
    look.fill = t.surface;
    look.border = focused || hovered ? withOpacity(green, focused ? 0.8 : 0.45) : t.border;
    look.borderWidth = focused ? 1.5 : 1;
    look.shadow = QColor(0, 0, 0, dark ? 50 : 14);
    look.shadowOffsetY = 1;
    look.shadowBlur = 4;
    paintChipFrame(*painter, QRectF(l.card), 16, look);

    // Uses the found text without a null check, so each key passed in must be one that layoutOf
    // adds. It leaves its own pen set, which is why the shapes below set theirs again before
    // drawing.
    const auto draw = [&](const QString& key, const QColor& colour, Qt::Alignment align = Qt::AlignLeft) {
        const Text* text = l.text(key);
        painter->setFont(text->font);
        painter->setPen(colour);
        painter->drawText(text->box, int(align | Qt::AlignVCenter), text->shown);
    };

    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(green, dark ? 0.22 : 0.12));
    painter->drawRoundedRect(QRectF(l.tile), 12, 12);
    draw(u"id"_s, green, Qt::AlignHCenter);
    draw(u"name"_s, t.textPrimary);

    const QColor statusColour = store.isActive ? t.success : t.inactive;
    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(statusColour, dark ? 0.22 : 0.14));
    painter->drawRoundedRect(QRectF(l.status), 10, 10);
    paintGlyph(*painter, store.isActive ? ComponentGlyph::CheckCircle : ComponentGlyph::Close,
               QRectF(l.status.left() + 8, l.status.top() + 4, 12, 12), statusColour);
    draw(u"status"_s, statusColour);

    // layoutOf clears both icon boxes together, so testing one is enough to leave out the pair.
    if (!l.edit.isEmpty()) {
        paintGlyph(*painter, ComponentGlyph::Edit, QRectF(l.edit.adjusted(7, 7, -7, -7)), t.mutedText);
        paintGlyph(*painter, ComponentGlyph::Trash, QRectF(l.remove.adjusted(7, 7, -7, -7)), t.danger);
    }
    draw(u"description"_s, t.mutedText);

    painter->setPen(Qt::NoPen);
    painter->setBrush(t.surfaceAlt);
    painter->drawRoundedRect(QRectF(l.panel), 12, 12);
    for (const QString& key : {u"revenue"_s, u"orders"_s, u"products"_s, u"users"_s}) {
        draw(key + u"Label"_s, t.mutedText);
        draw(key, key == "revenue"_L1 ? green : t.textPrimary);
    }

    painter->setPen(withOpacity(green, 0.45));
    painter->setBrush(withOpacity(green, dark ? 0.16 : 0.08));
    // Moved in by half a pixel so that the one pixel outline runs along pixel centres; on the
    // whole coordinates antialiasing would smear it over two pixels.
    painter->drawRoundedRect(QRectF(l.link).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const Text* link = l.text(u"link"_s);
    // The width of the shown text decides where the pair starts. A link 288 wide with a text of
    // 150 starts at (288 - 150 - 6 - 16) / 2 = 58 and leaves 58 after the arrow; the start never
    // falls below 12.
    const int linkWidth = QFontMetrics(link->font).horizontalAdvance(link->shown);
    const int arrowSize = 16;
    // Text and arrow centred together on the link's width.
    const int start = l.link.left() + std::max(12, (l.link.width() - linkWidth - 6 - arrowSize) / 2);
    painter->setFont(link->font);
    painter->setPen(green);
    painter->drawText(QRect(start, l.link.top(), linkWidth, l.link.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      link->shown);
    // The forward arrow turned to point up and right: the link leaves for the store's own page.
    painter->save();
    // Moves the origin to the arrow's centre, so the rotation turns it on the spot; the glyph's
    // box is then given around zero. Qt counts positive angles clockwise, so -45 tilts it upwards.
    painter->translate(start + linkWidth + 6 + arrowSize / 2.0, l.link.center().y() + 0.5);
    painter->rotate(-45);
    paintGlyph(*painter, ComponentGlyph::ArrowForward, QRectF(-arrowSize / 2.0, -arrowSize / 2.0, arrowSize, arrowSize),
               green);
    painter->restore();
    painter->restore();
}

// A full row of items takes the card widths plus the gaps between them, which is what cardWidth
// shared out, so the list wraps after the intended number. With three columns, rows 0, 3 and 6
// carry no gap; with one column none does. Widths under 200 are raised to 200.
QSize StoreCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* list = qobject_cast<const QListView*>(option.widget);
    if (!list)
        return QSize(320, cardHeight + gap);
    const int grid = gridWidth(list);
    const int columns = columnsFor(grid);
    const int width = cardWidth(grid, columns);
    // Cards after the first of a row carry the gap before them.
    const bool first = index.row() % columns == 0;
    return QSize(std::max(width, 200) + (first ? 0 : gap), cardHeight + gap);
}

// Acts on the release of the left button only and turns the position into an action on the model;
// the delegate itself changes nothing. Other events, and clicks elsewhere on the card, go on to
// the base class.
bool StoreCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    auto* m = qobject_cast<RecordTableModel*>(model);
    if (m && event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            const BusinessModel store = m->record<BusinessModel>(index.data(RecordTableModel::RecordIndexRole).toInt());
            // Built from the option as in paint, so the click is tested against the boxes that
            // were drawn. Cleared icon boxes contain no point, so a store without a readable id
            // cannot reach the delete branch.
            const Layout l = layoutOf(cardOf(option), store, option.font);
            const QPoint at = me->position().toPoint();
            // The pencil and the link open the store's page; the bin asks before deleting.
            if (l.edit.contains(at) || l.link.contains(at)) {
                m->triggerAction(index.row(), openKey);
                return true;
            }
            if (l.remove.contains(at)) {
                m->triggerAction(index.row(), deleteKey);
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Tooltips depend on the spot within the card: each icon names its action, and the store's name
// appears in full only where the card had to shorten it.
bool StoreCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
    const auto* m = recordModel(index);
    if (event && m && event->type() == QEvent::ToolTip) {
        const BusinessModel store = m->record<BusinessModel>(index.data(RecordTableModel::RecordIndexRole).toInt());
        const Layout l = layoutOf(cardOf(option), store, option.font);
        QString tip;
        if (l.edit.contains(event->pos()))
            tip = u"Edit Store Settings"_s;
        else if (l.remove.contains(event->pos()))
            tip = u"Delete Store"_s;
        else if (const Text* name = l.text(u"name"_s); name->shown != name->text && name->box.contains(event->pos()))
            tip = name->text;
        if (!tip.isEmpty()) {
            QToolTip::showText(event->globalPos(), tip, view);
            return true;
        }
        // No tip belongs to this spot, so one still showing from elsewhere is taken down.
        // Returning true keeps the base class from putting up a tooltip of its own.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace veskora

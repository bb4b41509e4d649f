#pragma once

#include "app_export.h"
#include "services/record_columns.h"
#include "views/common/look/component_glyph.h"

#include <QStyledItemDelegate>
#include <functional>
#include <optional>

class QAbstractItemView;

namespace veskora {

class RecordTableModel;

// The colour of a tone in the current theme.
VESKORA_APP_EXPORT QColor cellToneColor(CellTone tone, const QPalette& palette);

// The row button the keyboard is on in a record view, counted over the row's action columns in
// order; -1 for none. The view keeps it while the row stays current (ListPage moves it with the
// arrow keys).
VESKORA_APP_EXPORT int focusedRowAction(const QAbstractItemView* view);
VESKORA_APP_EXPORT void setFocusedRowAction(QAbstractItemView* view, int action);
// Of the buttons in this cell of a record view, the one the keyboard is on; -1 for none (another
// row, a cell of no buttons, or the keyboard on another column's buttons).
VESKORA_APP_EXPORT int rowActionIn(const QAbstractItemView* view, const QModelIndex& cell);

// The colour of a row action's button in the current theme: its tone's, else red for a danger
// action, else the shop's colour.
VESKORA_APP_EXPORT QColor actionColor(const RowAction& action, const QPalette& palette);

// Where the buttons of an action cell sit: side by side from the cell's left (or, on a card, its
// right) edge, each as wide as its label; closer together, with less room round each label, in an
// area narrower than their row.
VESKORA_APP_EXPORT int actionRowWidth(const QList<RowAction>& actions, const QFont& font, bool compact);
VESKORA_APP_EXPORT QList<QRect> actionButtonRects(const QRect& area, const QList<RowAction>& actions,
                                                  const QFont& font, bool alignRight);

// The room a table cell needs to show this text whole (a column's least width): its width with
// the cell's padding, or a badge's pill round it.
VESKORA_APP_EXPORT int cellTextRoom(const QString& text, bool bold = false);
VESKORA_APP_EXPORT int cellBadgeRoom(const QString& text);

// Paints a cell of the wide table by its kind: text in its tone, a status badge, an amount or the
// row's action buttons (a click on one tells the model).
class VESKORA_APP_EXPORT RecordCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 48;

    explicit RecordCellDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // A square a page paints before a cell's text (a product's picture); none by default.
    virtual int leadingWidth(const QModelIndex&) const { return 0; }
    virtual void paintLeading(QPainter*, const QRect&, const QModelIndex&) const {}

    // Where the buttons of an action cell drawn in this rectangle stand (what a click hits).
    static QList<QRect> actionRects(const QRect& cellRect, const QModelIndex& index, const QFont& font);

    static void paintBadge(QPainter* painter, const QRect& area, const QString& text, QColor color,
                           Qt::Alignment alignment);
    // focused: the button the keyboard is on (ringed), -1 for none.
    static void paintActions(QPainter* painter, const QRect& area, const QList<RowAction>& actions,
                             const QPalette& palette, const QFont& font, bool alignRight, int focused = -1);
};

// Paints a record as a card of the narrow list: title and amount on the first line, subtitle and
// badge on the second, the other columns as one muted line, and the row's actions at the bottom.
// It reads every column of the row, so a QListView shows the model's column 0 only.
class VESKORA_APP_EXPORT RecordCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int cardHeight = 94;
    static constexpr int actionsHeight = 36;
    static constexpr int gap = 10;

    explicit RecordCardDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The tile at a card's top left: an icon on a tint of its tone, or, with no icon, the letter
    // on a round tint (an avatar).
    struct Leading {
        std::optional<ComponentGlyph> glyph;
        QString letter;
        CellTone tone = CellTone::Primary;
    };
    using LeadingOf = std::function<std::optional<Leading>(const QModelIndex&)>;
    static constexpr int leadingSize = 38;
    // What each card shows at its top left (ListPage::setCardLeading); none by default.
    void setLeading(LeadingOf leading) { _leading = std::move(leading); }
    std::optional<Leading> leadingOf(const QModelIndex& index) const {
        return _leading ? _leading(index) : std::nullopt;
    }

    // A square a page paints at a card's top left, before its texts; the tile of setLeading by
    // default.
    virtual int leadingWidth(const QModelIndex& index) const { return leadingOf(index) ? leadingSize : 0; }
    virtual void paintLeading(QPainter* painter, const QRect& box, const QModelIndex& index) const;
    static void paintLeadingTile(QPainter* painter, const QRect& box, const Leading& leading, const QPalette& palette);

    // The texts a card shows, in the model's column order of the slots; what tests read back.
    // details joins the detail lines, each "Label: value", as one text.
    struct Texts {
        QString title, subtitle, amount, badge, details;
        QList<RowAction> actions;
        QList<QPair<QString, QString>> detailLines; // label and value, one line each
    };
    static Texts textsOf(const QModelIndex& index);

    // The height of a card with this many detail lines (one is the least a card keeps room for).
    static int heightFor(int detailLines, bool withActions, const QFont& font);

    // Where the row's buttons stand on the card painted in this item rectangle.
    static QList<QRect> actionRects(const QRect& itemRect, const QList<RowAction>& actions, const QFont& font);

private:
    static QRect _card(const QRect& itemRect);
    static QRect _actionsArea(const QRect& card);

    LeadingOf _leading;
};

} // namespace veskora

#pragma once

#include "app_export.h"
#include "services/record_columns.h"

#include <QStyledItemDelegate>

namespace veskora {

class RecordTableModel;

// The colour of a tone in the current theme.
VESKORA_APP_EXPORT QColor cellToneColor(CellTone tone, const QPalette& palette);

// Where the buttons of an action cell sit: side by side from the cell's left (or, on a card, its
// right) edge, each as wide as its label.
VESKORA_APP_EXPORT QList<QRect> actionButtonRects(const QRect& area, const QList<RowAction>& actions,
                                                  const QFont& font, bool alignRight);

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

    static void paintBadge(QPainter* painter, const QRect& area, const QString& text, QColor color,
                           Qt::Alignment alignment);
    static void paintActions(QPainter* painter, const QRect& area, const QList<RowAction>& actions,
                             const QPalette& palette, const QFont& font, bool alignRight);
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

    // A square a page paints at a card's top left, before its texts; none by default.
    virtual int leadingWidth(const QModelIndex&) const { return 0; }
    virtual void paintLeading(QPainter*, const QRect&, const QModelIndex&) const {}

    // The texts a card shows, in the model's column order of the slots; what tests read back.
    struct Texts {
        QString title, subtitle, amount, badge, details;
        QList<RowAction> actions;
    };
    static Texts textsOf(const QModelIndex& index);

private:
    static QRect _card(const QRect& itemRect);
    static QRect _actionsArea(const QRect& card);
};

} // namespace veskora

#pragma once

#include "app_export.h"
#include "models/business_model.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

class QListView;

namespace veskora {

// One card of the stores grid: the id tile, the name and status, the edit and delete icons, the
// description line, the revenue / orders / products / users panel and the link to the store's
// page. Its geometry is pure (layoutOf), so tests read what each text is given without painting.
class VESKORA_APP_EXPORT StoreCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int gap = 18; // between cards and between rows
    static constexpr int cardHeight = 268;

    // Action keys a card reports through the model (the page's row actions).
    static inline const QString openKey = QStringLiteral("manage");
    static inline const QString deleteKey = QStringLiteral("delete");

    // Cards to a row for the grid's width: one below 750, two below 1150, else three.
    static int columnsFor(int width);
    // Each card's width: (width − (columns − 1) × gap) / columns.
    static int cardWidth(int width, int columns);
    // The width the list lays its cards out in: a wrapping list keeps room for its scroll bar
    // whether the bar is shown or not, and wraps a row that would fill its last pixel.
    static int gridWidth(const QListView* list);

    // A text of the card, where it goes and what is drawn of it (elided with "…" when it does
    // not fit its box).
    struct Text {
        QString key;
        QString text;
        QString shown;
        QRect box;
        QFont font;
    };
    struct Layout {
        QRect card, tile, status, edit, remove, panel, link;
        QList<Text> texts;
        const Text* text(const QString& key) const;
    };
    static Layout layoutOf(const QRect& card, const BusinessModel& store, const QFont& base);
    // The layout of the card the list shows for this index, as it is painted.
    static Layout layoutIn(const QListView* list, const QModelIndex& index);

    explicit StoreCardDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The card's rectangle inside its item: cards after the first of a row keep the gap on
    // their left, every card keeps it below.
    static QRect cardIn(const QRect& itemRect, int cardWidth);
};

} // namespace veskora

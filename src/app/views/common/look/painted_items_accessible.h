#pragma once

#include "app_export.h"

#include <QAccessible>
#include <QHash>
#include <QModelIndex>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAbstractItemView;
class QAccessibleInterface;

namespace veskora {

// One item a view paints itself (a product tile, a cart line), as assistive technology sees it.
struct PaintedItem {
    QString name;        // what the item is called: the product's name
    QString description; // the rest of what it shows: price, stock, quantity, amount
    QRect rect;          // where it stands, in the view's viewport
    QStringList actions; // what it can do; on a tile the first is what a click on it does
    // The buttons it paints that the keyboard steps onto (a card's row buttons), each a child of
    // the item, with where they stand (in the viewport) and the one the keyboard is on (-1: the
    // item itself).
    QStringList buttons;
    QList<QRect> buttonRects;
    int keyboardButton = -1;
};

// The interfaces of a parent's children that have no object of their own, made when first asked
// for and kept, registered, until dropped.
class AccessibleChildren {
public:
    AccessibleChildren() = default;
    AccessibleChildren(const AccessibleChildren&) = delete;
    AccessibleChildren& operator=(const AccessibleChildren&) = delete;
    ~AccessibleChildren() { drop(); }

    template <typename Make> QAccessibleInterface* get(int index, Make make) {
        if (const auto id = _ids.value(index, 0))
            return QAccessible::accessibleInterface(id);
        QAccessibleInterface* made = make();
        _ids.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    int indexOf(const QAccessibleInterface* child) const {
        for (auto it = _ids.cbegin(); it != _ids.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    void drop() {
        for (const QAccessible::Id id : std::as_const(_ids))
            QAccessible::deleteAccessibleInterface(id);
        _ids.clear();
    }

private:
    QHash<int, QAccessible::Id> _ids;
};

// What a button painted on an item (a card's or a table cell's "Edit") reads of that item, as it
// is now: the item's buttons, where they stand and the one the keyboard is on; whether the item is
// the one under the keyboard; and what pressing one of its buttons (by label) does.
struct PaintedButtonHost {
    std::function<PaintedItem()> item;
    std::function<bool()> underKeyboard;
    std::function<void(const QString&)> press;
};

// The interface of the item's button number `button`: role Button, named by its label, described
// by its place ("1 of 2"), focused while the keyboard is on it, pressed as a click on it is. Its
// parent deletes it (through AccessibleChildren) before it goes.
VESKORA_APP_EXPORT QAccessibleInterface* newPaintedButton(QAbstractItemView* view, QAccessibleInterface* parent,
                                                          int button, PaintedButtonHost host);

// The parent's child number `button` among its `count` painted buttons, made when first asked for
// and kept in `buttons`; null for a number past them.
VESKORA_APP_EXPORT QAccessibleInterface* paintedButtonChild(AccessibleChildren& buttons, QAbstractItemView* view,
                                                            QAccessibleInterface* parent, int button, int count,
                                                            const std::function<PaintedButtonHost()>& host);
// Which of the buttons standing at these rectangles (in the view's viewport) is at the point on
// screen, or -1.
VESKORA_APP_EXPORT int paintedButtonAt(const QAbstractItemView* view, const QList<QRect>& rects, int x, int y);

// A view that paints its items itself says what they are here; a view that also derives from
// QAbstractItemView and calls installPaintedItemsAccessibility() is then exposed as a list of its
// items, each with its texts and actions, instead of as anonymous cells whose only action selects.
class VESKORA_APP_EXPORT PaintedItemsSource {
public:
    virtual ~PaintedItemsSource();
    virtual int paintedItemCount() const = 0;
    virtual PaintedItem paintedItem(int index) const = 0;
    // Does what the named action of the item says (what a click on it does).
    virtual void doPaintedAction(int index, const QString& action) = 0;
    // The item a model index shows, or -1: a row per item unless the view lays items out otherwise.
    virtual int paintedIndexOf(const QModelIndex& index) const { return index.isValid() ? index.row() : -1; }
};

// The painted items of a view: the view itself when it is a PaintedItemsSource, else the source
// setPaintedItems() gave it; null for a view of plain cells.
VESKORA_APP_EXPORT PaintedItemsSource* paintedItemsOf(const QObject* view);

// Gives a plain item view whose delegate paints one item over several cells (a list of record
// cards) the source that says what those items are; the view owns it. Call right after the view's
// model is set: an interface the accessibility layer made for its cells before then gives way.
VESKORA_APP_EXPORT void setPaintedItems(QAbstractItemView* view, std::unique_ptr<PaintedItemsSource> source);

// Registers the accessible interface of PaintedItemsSource views. Safe to call more than once.
VESKORA_APP_EXPORT void installPaintedItemsAccessibility();

// The number of the view's accessible child that shows this cell, or -1: the painted item that
// shows it, or in a plain item view the cell's own child (a list over a model of several columns
// has a child for each cell of a row, not one a row).
VESKORA_APP_EXPORT int accessibleChildOf(QAbstractItemView* view, const QModelIndex& cell);

// Tells assistive technology that the keyboard is now on the item `current` shows, numbered as the
// view's accessible children are, or on the item's button the keyboard is on (a view whose cells
// are not its items calls this instead of its base class's announcement).
VESKORA_APP_EXPORT void announcePaintedCurrent(QAbstractItemView* view, const QModelIndex& current);

} // namespace veskora

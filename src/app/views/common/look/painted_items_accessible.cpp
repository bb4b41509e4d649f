#include "painted_items_accessible.h"

#include "views/common/look/kit_accessibility.h"
#include "views/common/look/modal_guard.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <QTimer>

namespace veskora {

PaintedItemsSource::~PaintedItemsSource() = default;

namespace {

// Keeps the source setPaintedItems() gave a view, as the view's child: gone with the view.
class PaintedItemsHolder : public QObject {
    Q_OBJECT
public:
    PaintedItemsHolder(std::unique_ptr<PaintedItemsSource> source, QObject* view)
        : QObject(view), source(std::move(source)) {}
    std::unique_ptr<PaintedItemsSource> source;
};

} // namespace

PaintedItemsSource* paintedItemsOf(const QObject* view) {
    if (!view)
        return nullptr;
    if (auto* own = dynamic_cast<PaintedItemsSource*>(const_cast<QObject*>(view)))
        return own;
    const auto* holder = view->findChild<PaintedItemsHolder*>(QString(), Qt::FindDirectChildrenOnly);
    return holder ? holder->source.get() : nullptr;
}

namespace {

// A button an item paints (a card's "Edit"): a child of the item, pressed as a click on it is.
class PaintedButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PaintedButtonAccessible(QAbstractItemView* view, QAccessibleInterface* parent, int button, PaintedButtonHost host)
        : _view(view), _parent(parent), _button(button), _host(std::move(host)) {}

    bool isValid() const override { return _view && _button < _read().buttons.size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return _view ? _view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return _parent; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override {
        const PaintedItem item = _read();
        if (_button >= item.buttons.size())
            return QString();
        if (t == QAccessible::Name)
            return item.buttons.at(_button);
        // Its place among the item's buttons, as a screen reader says it after the role.
        if (t == QAccessible::Description)
            return QStringLiteral("%1 of %2").arg(_button + 1).arg(item.buttons.size());
        return QString();
    }

    QRect rect() const override {
        const PaintedItem item = _read();
        if (!_view || _button >= item.buttonRects.size())
            return QRect();
        const QRect local = item.buttonRects.at(_button);
        return QRect(_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.focused = _read().keyboardButton == _button && _view->hasFocus() && _host.underKeyboard();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override {
        return isValid() ? QStringList{QAccessibleActionInterface::pressAction()} : QStringList();
    }
    void doAction(const QString& name) override {
        if (name != QAccessibleActionInterface::pressAction() || !isValid() || heldByModal(_view))
            return;
        _host.press(_read().buttons.at(_button));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    PaintedItem _read() const { return _view ? _host.item() : PaintedItem(); }

    QPointer<QAbstractItemView> _view;
    QAccessibleInterface* _parent; // which deletes its buttons first
    int _button;
    PaintedButtonHost _host;
};

// One painted item: its texts, its place on screen and its actions. It holds only its index; every
// answer is read from the view as it is now.
class PaintedItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PaintedItemAccessible(QAbstractItemView* view, int index) : _view(view), _index(index) {}

    bool isValid() const override { return source() && _index < source()->paintedItemCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return _view ? _view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(_view.data()); }
    int childCount() const override { return isValid() ? int(source()->paintedItem(_index).buttons.size()) : 0; }

    QAccessibleInterface* child(int button) const override {
        auto* self = const_cast<PaintedItemAccessible*>(this);
        return paintedButtonChild(_buttons, _view, self, button, childCount(), [self] { return self->_host(); });
    }

    int indexOfChild(const QAccessibleInterface* button) const override { return _buttons.indexOf(button); }

    QAccessibleInterface* focusChild() const override {
        if (!isValid() || !_view->hasFocus() || source()->paintedIndexOf(_view->currentIndex()) != _index)
            return nullptr;
        return child(source()->paintedItem(_index).keyboardButton);
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        return isValid() ? child(paintedButtonAt(_view, source()->paintedItem(_index).buttonRects, x, y)) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return QString();
        const PaintedItem item = source()->paintedItem(_index);
        if (t == QAccessible::Name)
            return item.name;
        if (t == QAccessible::Description)
            return item.description;
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return QRect();
        const QRect local = source()->paintedItem(_index).rect;
        return QRect(_view->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QRect shown = _view->viewport()->rect();
        if (!shown.intersects(source()->paintedItem(_index).rect))
            s.offscreen = true;
        // The item under the keyboard is the one Enter acts on: a screen reader says it is selected.
        s.focusable = true;
        s.selectable = true;
        if (source()->paintedIndexOf(_view->currentIndex()) == _index) {
            s.selected = true;
            s.focused = _view->hasFocus();
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        return isValid() ? source()->paintedItem(_index).actions : QStringList();
    }
    void doAction(const QString& name) override {
        if (isValid() && actionNames().contains(name) && !heldByModal(_view))
            source()->doPaintedAction(_index, name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    PaintedItemsSource* source() const { return paintedItemsOf(_view.data()); }

    // What the item's buttons read of it.
    PaintedButtonHost _host() const {
        QPointer<QAbstractItemView> view = _view;
        const int index = _index;
        const auto source = [view] { return paintedItemsOf(view.data()); };
        return {[source, index] {
                    PaintedItemsSource* s = source();
                    return s && index < s->paintedItemCount() ? s->paintedItem(index) : PaintedItem();
                },
                [source, view, index] { return source() && source()->paintedIndexOf(view->currentIndex()) == index; },
                [source, index](const QString& button) {
                    if (PaintedItemsSource* s = source())
                        s->doPaintedAction(index, button);
                }};
    }

    QPointer<QAbstractItemView> _view;
    int _index;
    mutable AccessibleChildren _buttons; // dropped before the item goes
};

// The view: a list whose children are its painted items.
class PaintedViewAccessible : public QAccessibleWidget {
public:
    explicit PaintedViewAccessible(QAbstractItemView* view) : QAccessibleWidget(view, QAccessible::List) {
        // Items come and go with the model: the cached interfaces of a view are dropped on each change.
        QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [this] { _dropItems(); });
        QObject::connect(view->model(), &QAbstractItemModel::layoutChanged, view, [this] { _dropItems(); });
        QObject::connect(view->model(), &QAbstractItemModel::rowsRemoved, view, [this] { _dropItems(); });
        QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, view, [this] { _dropItems(); });
    }

    int childCount() const override { return source() ? source()->paintedItemCount() : 0; }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        return _items.get(index, [&] { return new PaintedItemAccessible(view(), index); });
    }

    int indexOfChild(const QAccessibleInterface* child) const override { return _items.indexOf(child); }

    QAccessibleInterface* focusChild() const override {
        if (view()->hasFocus() && source())
            if (const int current = source()->paintedIndexOf(view()->currentIndex()); current >= 0)
                return child(current);
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (source()->paintedItem(i).rect.contains(at))
                return child(i);
        return nullptr;
    }

private:
    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
    PaintedItemsSource* source() const { return paintedItemsOf(widget()); }

    void _dropItems() { _items.drop(); }

    mutable AccessibleChildren _items;
};

// Qt tells the platform that a list has the focus after the list's own focus-in has named its
// current item, so a screen reader said "list with 48 items" and never which tile or card the
// keyboard was on. The current item is named again once that has gone out.
class FocusRenamer : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn)
            return false;
        const bool painted = paintedItemsOf(watched) != nullptr;
        if (!painted && !qobject_cast<QListView*>(watched))
            return false;
        QPointer<QAbstractItemView> view(qobject_cast<QAbstractItemView*>(watched));
        QTimer::singleShot(0, this, [view, painted] {
            if (!view)
                return;
            if (painted) {
                announcePaintedCurrent(view, view->currentIndex());
            } else if (view->hasFocus() && view->currentIndex().isValid() && announcementsHeard()) {
                // A plain list over a model of several columns has a child for each of a row's
                // cells: the current one is found by its row and column, not by its row alone.
                const int at = accessibleChildOf(view, view->currentIndex());
                if (at < 0)
                    return;
                QAccessibleEvent named(view.data(), QAccessible::Focus);
                named.setChild(at);
                announce(named);
            }
        });
        return false;
    }
};

QAccessibleInterface* paintedFactory(const QString&, QObject* object) {
    auto* view = qobject_cast<QAbstractItemView*>(object);
    if (view && view->model() && paintedItemsOf(view))
        return new PaintedViewAccessible(view);
    return nullptr;
}

} // namespace

QAccessibleInterface* newPaintedButton(QAbstractItemView* view, QAccessibleInterface* parent, int button,
                                       PaintedButtonHost host) {
    return new PaintedButtonAccessible(view, parent, button, std::move(host));
}

QAccessibleInterface* paintedButtonChild(AccessibleChildren& buttons, QAbstractItemView* view,
                                         QAccessibleInterface* parent, int button, int count,
                                         const std::function<PaintedButtonHost()>& host) {
    if (button < 0 || button >= count)
        return nullptr;
    return buttons.get(button, [&] { return newPaintedButton(view, parent, button, host()); });
}

int paintedButtonAt(const QAbstractItemView* view, const QList<QRect>& rects, int x, int y) {
    if (!view)
        return -1;
    const QPoint at = view->viewport()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < rects.size(); ++i)
        if (rects.at(i).contains(at))
            return i;
    return -1;
}

void setPaintedItems(QAbstractItemView* view, std::unique_ptr<PaintedItemsSource> source) {
    if (!view)
        return;
    installPaintedItemsAccessibility();
    delete view->findChild<PaintedItemsHolder*>(QString(), Qt::FindDirectChildrenOnly);
    const bool painted = source != nullptr;
    if (painted)
        new PaintedItemsHolder(std::move(source), view);
    // Naming a view or setting its model has the accessibility layer make and keep an interface
    // for it, of a cell per model index: that one gives way to the items'.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(view);
    if (made && painted != (dynamic_cast<PaintedViewAccessible*>(made) != nullptr))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

int accessibleChildOf(QAbstractItemView* view, const QModelIndex& cell) {
    if (!view || !cell.isValid() || cell.model() != view->model())
        return -1;
    if (const PaintedItemsSource* source = paintedItemsOf(view))
        return source->paintedIndexOf(cell);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    QAccessibleInterface* child = table ? table->cellAt(cell.row(), cell.column()) : nullptr;
    return child ? list->indexOfChild(child) : -1;
}

void announcePaintedCurrent(QAbstractItemView* view, const QModelIndex& current) {
    if (!view->hasFocus())
        return;
    const PaintedItemsSource* source = paintedItemsOf(view);
    const int index = source ? source->paintedIndexOf(current) : -1;
    if (index < 0)
        return;
    // A button is no child of the view: its event names the button's own interface.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    QAccessibleInterface* item = list ? list->child(index) : nullptr;
    if (QAccessibleInterface* button = item ? item->focusChild() : nullptr) {
        QAccessibleEvent event(button, QAccessible::Focus);
        announce(event);
        return;
    }
    QAccessibleEvent event(view, QAccessible::Focus);
    event.setChild(index);
    announce(event);
}

void installPaintedItemsAccessibility() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(paintedFactory);
    if (qApp)
        qApp->installEventFilter(new FocusRenamer(qApp));
}

} // namespace veskora

#include "painted_items_accessible.moc"

/*
 * Describes a record table to screen readers by the columns it shows, with the painted row buttons
 * as children of their cells. A factory gives plain tables a ShownColumnsTableAccessible, which
 * makes header and cell objects on demand and keeps them by child number until the model changes.
 * Child numbers count all the model's columns, hidden ones too, while the table interface counts
 * only shown columns in screen order; shownColumns translates between the two. exposeShownColumns
 * puts this description in place for a table, and announceTableCurrent reports the focus by
 * walking from table to cell to button.
 */
#include "views/common/tables/record_table_accessible.h"

#include "views/common/look/kit_accessibility.h"
#include "views/common/look/painted_items_accessible.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_table_model.h"

#include <QAccessibleWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

namespace veskora {

namespace {

// The model columns the table shows, in their on-screen order.
QList<int> shownColumns(const QTableView* table) {
    // A position in this list is the on-screen column, the value at it the model's. With column 2
    // dragged to the front of four and column 1 hidden, the list is 2, 0, 3.
    QList<int> shown;
    const QHeaderView* h = table->horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual)
        if (const int logical = h->logicalIndex(visual); !h->isSectionHidden(logical))
            shown << logical;
    return shown;
}

// Qt's number for a table's child: what QTableView's own focus and selection events carry.
int childNumber(const QAbstractItemModel* model, int row, int column) {
    // Row -1 stands for the header, and each row starts with a slot for a row header. With 5
    // columns, row 2 column 3 is 3 * 6 + 4 = 22, and the header of column 3 is 4.
    // ShownColumnsTableAccessible::child() undoes this sum, so both must change together.
    return (row + 1) * (model->columnCount() + 1) + column + 1;
}

// The cell the keyboard is on: the current one, or the action cell of the row button it stepped onto.
QModelIndex focusCell(const QTableView* table) {
    const QModelIndex current = table->currentIndex();
    if (!current.isValid() || focusedRowAction(table) < 0)
        return current;
    // The focused button is counted over all the row's action columns, so each cell is asked
    // whether that button is its own. If none claims it, the current cell keeps the focus.
    for (int c = 0; c < table->model()->columnCount(); ++c)
        if (rowActionIn(table, current.siblingAtColumn(c)) >= 0)
            return current.siblingAtColumn(c);
    return current;
}

QString headerTitle(const QTableView* table, int column) {
    // Only an invalid variant falls back to the painted title; an empty accessible text set by the
    // model is taken as it is.
    const QVariant own = table->model()->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole);
    return own.isValid() ? own.toString() : table->model()->headerData(column, Qt::Horizontal).toString();
}

// What the cells and headers share: no object of their own, their parent the table.
class TablePartAccessible : public QAccessibleInterface {
public:
    explicit TablePartAccessible(QTableView* table) : _table(table) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return _table ? _table->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(_table.data()); }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // A part can outlive its table. The pointer then reads null, which isValid() checks before
    // anything touches the widget.
    QPointer<QTableView> _table;
};

class ColumnHeaderAccessible : public TablePartAccessible {
public:
    ColumnHeaderAccessible(QTableView* table, int column) : TablePartAccessible(table), _column(column) {}

    bool isValid() const override { return _table && _table->model() && _column < _table->model()->columnCount(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }

    QString text(QAccessible::Text t) const override {
        return isValid() && t == QAccessible::Name ? headerTitle(_table, _column) : QString();
    }

    QRect rect() const override {
        if (!isValid())
            return QRect();
        // The section's viewport position already takes horizontal scrolling into account, so
        // mapping from the header's viewport gives the place on screen.
        const QHeaderView* h = _table->horizontalHeader();
        const QRect local(h->sectionViewportPosition(_column), 0, h->sectionSize(_column), h->height());
        return QRect(h->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.invisible = _table->horizontalHeader()->isSectionHidden(_column);
        return s;
    }

private:
    int _column;
};

// Keeps its place as plain row and column numbers, not as a persistent index, so it speaks for
// whatever record stands at that row now. That is why the table drops its cells when the model's
// rows or columns change. Everything is read from the model and view at the time of the call; only
// the button objects are kept.
class TableCellAccessible : public TablePartAccessible, public QAccessibleTableCellInterface {
public:
    TableCellAccessible(QTableView* table, int row, int column)
        : TablePartAccessible(table), _row(row), _column(column) {}

    bool isValid() const override {
        // Row and column are checked against the model's present size, so a cell whose row has
        // gone reports itself invalid instead of asking for an index out of range.
        const QAbstractItemModel* m = _table ? _table->model() : nullptr;
        return m && _row < m->rowCount(_table->rootIndex()) && _column < m->columnCount(_table->rootIndex());
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // An action cell's painted buttons are its children.
    int childCount() const override { return isValid() ? int(_buttonsNow().buttons.size()) : 0; }

    QAccessibleInterface* child(int button) const override {
        // The interface's getters are const, but the button needs a parent it can hand out as
        // non-const. The host is passed as a function and describes the buttons afresh when asked.
        auto* self = const_cast<TableCellAccessible*>(this);
        return paintedButtonChild(_buttons, _table, self, button, childCount(), [self] { return self->_host(); });
    }

    int indexOfChild(const QAccessibleInterface* button) const override { return _buttons.indexOf(button); }

    QAccessibleInterface* focusChild() const override {
        if (!isValid() || !_table->hasFocus())
            return nullptr;
        // Gives -1 unless the keyboard is on a button of this very cell, so a row with two action
        // columns has at most one cell with a focused child.
        const int at = rowActionIn(_table, _index());
        return at >= 0 ? child(at) : nullptr;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        return isValid() ? child(paintedButtonAt(_table, _buttonsNow().buttonRects, x, y)) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return QString();
        const QModelIndex index = _index();
        if (t == QAccessible::Name) {
            const QVariant own = index.data(Qt::AccessibleTextRole);
            return own.isValid() ? own.toString() : index.data(Qt::DisplayRole).toString();
        }
        if (t == QAccessible::Description) {
            // The row's first shown cell speaks for its record, by the columns shown.
            const QList<int> shown = shownColumns(_table);
            const auto* m = qobject_cast<const RecordTableModel*>(_table->model());
            // The comparison is with the first column on screen, not with model column 0, so the
            // summary moves along when columns are hidden or reordered.
            if (m && !shown.isEmpty() && shown.first() == _column)
                return _shownSummary(*m, shown);
            return index.data(Qt::AccessibleDescriptionRole).toString();
        }
        return QString();
    }

    QRect rect() const override {
        if (!isValid())
            return QRect();
        const QRect local = _table->visualRect(_index());
        return QRect(_table->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QModelIndex index = _index();
        s.invisible = _table->isColumnHidden(_column);
        s.offscreen = !_table->viewport()->rect().intersects(_table->visualRect(index));
        s.selectable = true;
        s.selected = isSelected();
        s.focusable = true;
        // Compared with focusCell, not the current index: while the keyboard is on a row button,
        // the focus belongs to that button's action cell.
        s.focused = _table->hasFocus() && focusCell(_table) == index;
        return s;
    }

    // The table cell's own side.
    bool isSelected() const override {
        return isValid() && _table->selectionModel() && _table->selectionModel()->isSelected(_index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QAccessibleInterface* table = parent();
        // The header's child number is its column + 1, since childNumber's first term is 0 for row
        // -1.
        QAccessibleInterface* header = table && isValid() ? table->child(_column + 1) : nullptr;
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>();
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // The on-screen position, as cellAt counts it; -1 for a hidden column.
    int columnIndex() const override { return _table ? int(shownColumns(_table).indexOf(_column)) : -1; }
    int rowIndex() const override { return _row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex _index() const { return _table->model()->index(_row, _column, _table->rootIndex()); }

    // The first shown cell's text, then "Header: text" for each other shown column with text.
    QString _shownSummary(const RecordTableModel& m, const QList<int>& shown) const {
        QStringList parts;
        for (const int c : shown) {
            const QString text = m.index(_row, c).data(Qt::DisplayRole).toString();
            if (m.source().kind(c) == CellKind::Actions || text.isEmpty())
                continue;
            // Reads like "Lamp, Price: 12, State: Sold". Action columns and empty texts were
            // skipped above, so no header is spoken without a value.
            parts << (c == shown.first() ? text : m.source().header(c) + QStringLiteral(": ") + text);
        }
        return parts.join(QStringLiteral(", "));
    }

    QList<RowAction> _actions() const {
        // Row actions come from a RecordTableModel only; over another model the cell simply has no
        // buttons.
        const auto* m = qobject_cast<const RecordTableModel*>(_table->model());
        return m ? m->actionsAt(_index()) : QList<RowAction>();
    }

    PaintedItem _buttonsNow() const {
        PaintedItem item;
        for (const RowAction& a : _actions())
            item.buttons << a.label;
        if (item.buttons.isEmpty())
            return item;
        // The rectangles come from the same function that places the delegate's buttons for
        // clicks, so a screen reader finds each one where the mouse does. They are worked out anew
        // on each call because scrolling and resizing move the cell.
        item.buttonRects = RecordCellDelegate::actionRects(_table->visualRect(_index()), _index(), _table->font());
        item.keyboardButton = rowActionIn(_table, _index());
        return item;
    }

    PaintedButtonHost _host() const {
        const auto* self = this;
        QPointer<QTableView> table = _table;
        const int row = _row;
        // The functions hold this cell by plain pointer, which is sound only because the buttons
        // are dropped before the cell goes. The table is a guarded pointer and is tested first in
        // each of them.
        return {[self, table] { return table ? self->_buttonsNow() : PaintedItem(); },
                [table, row] { return table && table->currentIndex().row() == row; },
                [self, table, row](const QString& label) {
                    auto* m = table ? qobject_cast<RecordTableModel*>(table->model()) : nullptr;
                    // The button is known by its label alone, so the action is looked up again
                    // among the row's present ones. If it has disappeared meanwhile, nothing
                    // happens; if two share a label, the first is run.
                    for (const RowAction& a : m ? self->_actions() : QList<RowAction>())
                        if (a.label == label) {
                            m->triggerAction(row, a.key);
                            // Leave at once: the action may change the model, and the table drops
                            // its cells on such changes, this one included.
                            return;
                        }
                }};
    }

    int _row;
    int _column;
    mutable AccessibleChildren _buttons; // dropped before the cell goes
};

// Replaces Qt's own description of the table. Children keep Qt's numbering, so the view's own
// events still find their cells, while the table interface leaves hidden columns out.
class ShownColumnsTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ShownColumnsTableAccessible(QTableView* table) : QAccessibleWidget(table, QAccessible::Table) {}
    ~ShownColumnsTableAccessible() override {
        // The connections go first: their functions hold a plain pointer to this object, and with
        // no receiver given Qt would not cut them when it is destroyed.
        _unfollow();
        _children.drop();
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override {
        const QAbstractItemModel* m = _model();
        // Counts the header row and the row header slots as well: 3 rows of 5 columns make 4 * 6 =
        // 24.
        return m ? (m->rowCount(table()->rootIndex()) + 1) * (m->columnCount(table()->rootIndex()) + 1) : 0;
    }

    // Row headers there are none: a record table hides its vertical header.
    QAccessibleInterface* child(int index) const override {
        const QAbstractItemModel* m = _model();
        if (!m || index < 0 || index >= childCount())
            return nullptr;
        // Undoes childNumber: with 5 columns, 22 / 6 - 1 is row 2 and 22 % 6 - 1 is column 3. A
        // first slot such as 0 or 6 gives column -1, the row header that does not exist.
        const int row = index / (m->columnCount() + 1) - 1;
        const int column = index % (m->columnCount() + 1) - 1;
        if (column < 0)
            return nullptr;
        // A part is built when first asked for and kept under its number, so asking again gives
        // the same object and indexOfChild can find it.
        return _children.get(index, [&]() -> QAccessibleInterface* {
            if (row < 0)
                return new ColumnHeaderAccessible(table(), column);
            return new TableCellAccessible(table(), row, column);
        });
    }

    int indexOfChild(const QAccessibleInterface* child) const override { return _children.indexOf(child); }

    QAccessibleInterface* focusChild() const override {
        const QAbstractItemModel* m = _model();
        const QModelIndex at = m && table()->hasFocus() ? focusCell(table()) : QModelIndex();
        return at.isValid() ? child(childNumber(m, at.row(), at.column())) : nullptr;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // indexAt expects viewport coordinates, while accessibility clients pass screen ones.
        const QModelIndex at = _model() ? table()->indexAt(table()->viewport()->mapFromGlobal(QPoint(x, y))) : QModelIndex();
        return at.isValid() ? child(childNumber(_model(), at.row(), at.column())) : nullptr;
    }

    // The table's own side: its shown columns only.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }

    QAccessibleInterface* cellAt(int row, int column) const override {
        const QList<int> shown = shownColumns(table());
        if (!_model() || row < 0 || row >= rowCount() || column < 0 || column >= shown.size())
            return nullptr;
        // Turns the on-screen column into the model's before numbering. With column 1 of four
        // hidden, cellAt(0, 1) means model column 2, child 1 * 5 + 3 = 8.
        return child(childNumber(_model(), row, shown.at(column)));
    }

    int selectedCellCount() const override { return int(selectedCells().size()); }

    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        if (!_model() || !table()->selectionModel())
            return cells;
        const QList<int> shown = shownColumns(table());
        // Selecting a row selects its hidden cells too, so those are filtered out here to agree
        // with columnCount and cellAt.
        for (const QModelIndex& index : table()->selectionModel()->selectedIndexes())
            if (shown.contains(index.column()))
                if (QAccessibleInterface* cell = child(childNumber(_model(), index.row(), index.column())))
                    cells << cell;
        return cells;
    }

    QString columnDescription(int column) const override {
        const QList<int> shown = shownColumns(table());
        return _model() && column >= 0 && column < shown.size() ? headerTitle(table(), shown.at(column)) : QString();
    }
    QString rowDescription(int) const override { return QString(); }

    int columnCount() const override { return _model() ? int(shownColumns(table()).size()) : 0; }
    int rowCount() const override { return _model() ? _model()->rowCount(table()->rootIndex()) : 0; }

    // Whole rows are chosen, never columns.
    int selectedColumnCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedRows() const override {
        QList<int> rows;
        // The selection model lists a row here only when all its columns are selected; a single
        // selected cell does not count.
        if (_model() && table()->selectionModel())
            for (const QModelIndex& index : table()->selectionModel()->selectedRows())
                rows << index.row();
        return rows;
    }
    bool isRowSelected(int row) const override {
        return _model() && table()->selectionModel() && table()->selectionModel()->isRowSelected(row, table()->rootIndex());
    }
    bool selectRow(int row) override {
        if (!_model() || row < 0 || row >= rowCount())
            return false;
        table()->selectRow(row);
        return true;
    }
    bool unselectRow(int row) override {
        if (!_model() || !table()->selectionModel() || row < 0 || row >= rowCount())
            return false;
        // The Rows flag widens the deselection from this one index to the whole row, so column 0
        // serves even when it is hidden.
        table()->selectionModel()->select(_model()->index(row, 0, table()->rootIndex()),
                                          QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }

    // Child numbers depend on the column count and cells on their row, so the parts made so far
    // cannot be kept after a change.
    void modelChange(QAccessibleTableModelChangeEvent*) override { _children.drop(); }

private:
    QTableView* table() const { return static_cast<QTableView*>(widget()); }

    // The table's model, the cells made for another (or for the rows as they were) dropped.
    QAbstractItemModel* _model() const {
        QAbstractItemModel* m = table()->model();
        // Checked on each access, so a model set later is picked up without the table having to
        // tell. The methods that hand out or count children and cells come through here, which
        // makes sure that stale parts are gone before a number is looked up.
        if (m != _followed) {
            auto* self = const_cast<ShownColumnsTableAccessible*>(this);
            self->_unfollow();
            self->_children.drop();
            self->_followed = m;
            if (m) {
                const auto drop = [self] { self->_children.drop(); };
                // Each of these signals can leave a kept cell standing for another record, or
                // change what a child number means. Changed data needs no entry, because cells
                // read their texts when asked.
                self->_follows = {
                    QObject::connect(m, &QAbstractItemModel::modelReset, drop),
                    QObject::connect(m, &QAbstractItemModel::layoutChanged, drop),
                    QObject::connect(m, &QAbstractItemModel::rowsInserted, drop),
                    QObject::connect(m, &QAbstractItemModel::rowsRemoved, drop),
                    QObject::connect(m, &QAbstractItemModel::columnsInserted, drop),
                    QObject::connect(m, &QAbstractItemModel::columnsRemoved, drop),
                };
            }
        }
        return m;
    }

    void _unfollow() {
        for (const QMetaObject::Connection& c : std::as_const(_follows))
            QObject::disconnect(c);
        _follows.clear();
    }

    // Turns null when the model is destroyed, so a new model at the same address still counts as a
    // different one.
    QPointer<QAbstractItemModel> _followed;
    QList<QMetaObject::Connection> _follows;
    mutable AccessibleChildren _children;
};

// The class must match exactly, so a subclass with its own meta-object gets null here and Qt goes
// on to its other factories.
QAccessibleInterface* tableFactory(const QString&, QObject* object) {
    // Plain tables only: a view of its own class (the till's grid) says what it is itself.
    if (object && object->metaObject() == &QTableView::staticMetaObject)
        return new ShownColumnsTableAccessible(static_cast<QTableView*>(object));
    return nullptr;
}

} // namespace

void installRecordTableAccessibility() {
    // The static makes the installation happen once, however many tables ask for it.
    static const bool installed = [] {
        QAccessible::installFactory(tableFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void exposeShownColumns(QTableView* table) {
    if (!table)
        return;
    installRecordTableAccessibility();
    // Qt keeps one interface per object, and this table's may have been made before the factory
    // was installed. Deleting that one lets the next query build the right kind; one that is
    // already ours stays, with its children.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(table);
    if (made && !dynamic_cast<ShownColumnsTableAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void announceTableCurrent(QTableView* table) {
    // Silent unless the table has the keyboard, since a change of current row elsewhere is no move
    // of the focus.
    if (!table || !table->hasFocus() || !announcementsHeard())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table);
    // Null when there is no current cell, in which case there is nothing to announce.
    QAccessibleInterface* cell = iface ? iface->focusChild() : nullptr;
    if (!cell)
        return;
    // A button is no child of the table: its event names the button's own interface.
    if (QAccessibleInterface* button = cell->focusChild()) {
        QAccessibleEvent event(button, QAccessible::Focus);
        announce(event);
        return;
    }
    QAccessibleEvent event(table, QAccessible::Focus);
    // The event names the table and carries the cell's child number, which a client hands back to
    // child(). focusChild has just made or found the cell, so the number is known.
    event.setChild(iface->indexOfChild(cell));
    announce(event);
}

} // namespace veskora

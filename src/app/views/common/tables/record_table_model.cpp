/*
 * Keeps _order, the indexes of the records that pass the filter in their sorted order, and shows
 * one page of it as table rows. Changes of page size, sort or filter go through _rebuild, which
 * makes that list anew, while turnToPage only moves the window over it. Cell reads turn a row into
 * a record index with recordAt and then ask the source, so no cell text is stored here.
 * pagingChanged follows the end of the reset, so listeners read the new state.
 */
#include "record_table_model.h"

#include <QStringList>
#include <algorithm>

namespace veskora {

// The source must not be null: _rebuild reads it at once, so records it already holds show from
// the start.
RecordTableModel::RecordTableModel(std::shared_ptr<RecordColumns> source, QObject* parent)
    : QAbstractTableModel(parent), _source(std::move(source)) {
    _rebuild();
}

// Rounds up: 23 records at 10 a page give (23 + 9) / 10 = 3. An empty list still counts as one
// page, which keeps the clamps from 1 to pageCount() valid.
int RecordTableModel::pageCount() const {
    if (_pageSize <= 0)
        return 1;
    return std::max(1, (filteredCount() + _pageSize - 1) / _pageSize);
}

void RecordTableModel::setPageSize(int size) {
    _pageSize = std::max(0, size);
    _page = 1;
    _rebuild();
}

void RecordTableModel::setPage(int page) {
    _page = page;
    _rebuild();
}

// Relies on _order being current, as its count bounds the page. The reset is needed though _order
// stays as it is, because the same rows now stand for other records.
void RecordTableModel::turnToPage(int page) {
    beginResetModel();
    _page = std::clamp(page, 1, pageCount());
    endResetModel();
    Q_EMIT pagingChanged();
}

// On page 3 at 10 a page, row 2 is place 22 of _order. A negative row or a place past the last
// filtered record gives -1.
int RecordTableModel::recordAt(int row) const {
    const int first = _pageSize > 0 ? (_page - 1) * _pageSize : 0;
    const int at = first + row;
    return row >= 0 && at < filteredCount() ? _order[size_t(at)] : -1;
}

void RecordTableModel::_rebuild() {
    beginResetModel();
    _order.clear();
    for (int i = 0; i < _source->recordCount(); ++i)
        if (!_filter || _filter(i))
            _order.push_back(i);
    if (_sortColumn >= 0 && _sortColumn < _source->columnCount()) {
        const int column = _sortColumn;
        const bool descending = _sortOrder == Qt::DescendingOrder;
        // Descending swaps the operands instead of negating the result, so equal keys are not less
        // either way and stay in source order.
        std::stable_sort(_order.begin(), _order.end(), [&](int a, int b) {
            const QVariant ka = _source->sortKey(a, column);
            const QVariant kb = _source->sortKey(b, column);
            const QPartialOrdering o = descending ? QVariant::compare(kb, ka) : QVariant::compare(ka, kb);
            return o == QPartialOrdering::Less;
        });
    }
    // Clamped only now that the new count is known: setPage(5) over 12 records at 10 a page ends
    // on page 2.
    _page = std::clamp(_page, 1, pageCount());
    endResetModel();
    Q_EMIT pagingChanged();
}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    if (_pageSize <= 0)
        return filteredCount();
    const int first = (_page - 1) * _pageSize;
    return std::clamp(filteredCount() - first, 0, _pageSize);
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : _source->columnCount();
}

QString RecordTableModel::summary(int recordIndex) const {
    QStringList parts;
    for (int c = 0; c < _source->columnCount(); ++c) {
        if (_source->kind(c) == CellKind::Actions)
            continue;
        const QString text = _source->text(recordIndex, c);
        if (text.isEmpty())
            continue;
        parts << (c == 0 ? text : _source->header(c) + QStringLiteral(": ") + text);
    }
    return parts.join(QStringLiteral(", "));
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= _source->columnCount())
        return {};
    const int record = recordAt(index.row());
    if (record < 0)
        return {};
    const int column = index.column();
    const CellKind kind = _source->kind(column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        if (kind == CellKind::Actions) {
            if (role == Qt::ToolTipRole)
                return {};
            QStringList labels;
            for (const RowAction& a : _source->actionsOf(record, column))
                labels << a.label;
            return labels.join(QStringLiteral(", "));
        }
        return _source->text(record, column);
    case Qt::AccessibleTextRole:
        return kind == CellKind::Actions ? data(index, Qt::DisplayRole) : QVariant(_source->text(record, column));
    case Qt::AccessibleDescriptionRole:
        // The first cell speaks for the whole record, as the narrow card shows it all at once.
        if (column == 0)
            return summary(record);
        return _source->header(column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(_source->alignment(column));
    case ToneRole:
        return int(_source->tone(record, column));
    case KindRole:
        return int(kind);
    case RecordIndexRole:
        return record;
    default:
        return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= _source->columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return _source->header(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(_source->alignment(section));
    return {};
}

// A negative column passes the guard and makes _rebuild skip sorting, which brings back source
// order. An unsortable column leaves the present sort alone.
void RecordTableModel::sort(int column, Qt::SortOrder order) {
    if (column >= 0 && (column >= _source->columnCount() || !_source->sortable(column)))
        return;
    _sortColumn = column;
    _sortOrder = order;
    _rebuild();
}

QList<RowAction> RecordTableModel::actionsAt(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= int(_order.size()) || index.row() < 0)
        return {};
    return _source->actionsOf(recordAt(index.row()), index.column());
}

// Sends the record index, since a row number can stand for another record after a sort or page
// change.
void RecordTableModel::triggerAction(int row, const QString& key) {
    const int record = recordAt(row);
    if (record >= 0)
        Q_EMIT actionTriggered(record, key);
}

} // namespace veskora

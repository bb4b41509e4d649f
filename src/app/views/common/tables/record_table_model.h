#pragma once

#include "app_export.h"
#include "services/record_columns.h"

#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <vector>

namespace veskora {

// The rows of a record list for a wide QTableView and for the narrow card list (a QListView with
// RecordCardDelegate) alike: the page's column specs over its records, filtered, optionally
// sorted and cut into pages on the client. Rows are the records of the current page.
class VESKORA_APP_EXPORT RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        ToneRole = Qt::UserRole + 1, // int(CellTone)
        KindRole,                    // int(CellKind)
        RecordIndexRole,             // the record's index in the source
    };

    explicit RecordTableModel(std::shared_ptr<RecordColumns> source, QObject* parent = nullptr);

    template <typename R>
    static RecordTableModel* create(std::vector<ColumnSpec<R>> columns, QObject* parent = nullptr) {
        return new RecordTableModel(std::make_shared<RecordColumnsOf<R>>(std::move(columns)), parent);
    }

    // Replaces the records (the source must hold records of this type).
    template <typename R> void setRecords(std::vector<R> records) {
        typed<R>().setRecords(std::move(records));
        _rebuild();
    }
    // Keeps only the records the test passes; none keeps all. The page goes back to the first.
    template <typename R> void setFilter(std::function<bool(const R&)> keep) {
        if (!keep) {
            _filter = nullptr;
        } else {
            auto* source = &typed<R>();
            _filter = [source, keep = std::move(keep)](int i) { return keep(source->record(i)); };
        }
        _page = 1;
        _rebuild();
    }
    template <typename R> RecordColumnsOf<R>& typed() {
        return dynamic_cast<RecordColumnsOf<R>&>(*_source);
    }
    template <typename R> const R& record(int recordIndex) const {
        return dynamic_cast<const RecordColumnsOf<R>&>(*_source).record(recordIndex);
    }

    const RecordColumns& source() const { return *_source; }
    std::shared_ptr<const RecordColumns> sharedSource() const { return _source; }

    int filteredCount() const { return int(_order.size()); }
    // Every record that passes the filter, in the order shown (across all pages).
    const std::vector<int>& shownOrder() const { return _order; }
    // The record shown in this row of the current page.
    int recordAt(int row) const;

    // 0 shows every record on one page.
    void setPageSize(int size);
    int pageSize() const { return _pageSize; }
    // 1-based; clamped to the pages there are. The records are filtered and sorted again.
    void setPage(int page);
    // The same over the records as last filtered and sorted (the paging bar's steps), which a
    // large list need not go through again.
    void turnToPage(int page);
    int page() const { return _page; }
    int pageCount() const;

    int sortColumn() const { return _sortColumn; }
    Qt::SortOrder sortOrder() const { return _sortOrder; }

    // Column-0 text of a record joined with the other columns as "Header: text" pairs; what a
    // card says to a screen reader.
    QString summary(int recordIndex) const;

    // The actions the record in this cell's row offers in the cell's column.
    QList<RowAction> actionsAt(const QModelIndex& index) const;

    // Tells the page that the user chose an action of a row.
    void triggerAction(int row, const QString& key);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    void actionTriggered(int recordIndex, const QString& key);
    // The filtered count, page or page size changed.
    void pagingChanged();

private:
    void _rebuild();

    std::shared_ptr<RecordColumns> _source;
    std::function<bool(int)> _filter;
    std::vector<int> _order;
    int _pageSize = 0;
    int _page = 1;
    int _sortColumn = -1;
    Qt::SortOrder _sortOrder = Qt::AscendingOrder;
};

} // namespace veskora

#pragma once

#include "app_export.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace veskora {

// How a cell's text is toned; views turn it into a colour of the current theme.
// Info and Accent mark where a figure comes from (a category's rate, a record's own value);
// Primary is the shop's own colour (a store-wide rate, the price to pay on a card).
enum class CellTone { Normal, Muted, Success, Warning, Danger, Amount, Info, Accent, Primary };

// What a cell shows: plain text, a status badge, a right-aligned amount or row action buttons.
enum class CellKind { Text, Badge, Amount, Actions };

// Where a column's text goes on a narrow card.
enum class CardSlot { Hidden, Title, Subtitle, Amount, Badge, Detail };

struct RowAction {
    QString key;   // what the page is told
    QString label; // what the button reads
    bool danger = false;
    // The button's colour: Normal is the shop's colour (Danger when danger is set); Danger red,
    // Success green, Info blue, Muted grey, Warning amber.
    CellTone tone = CellTone::Normal;
};

// One column of a record list: the same spec gives the wide table's cell, the narrow card's slot,
// the detail card's box and the A4 export's cell, so all four read the same text.
// Every member has a default so columns can be written with designated initializers that name only
// what differs, without -Wmissing-field-initializers noting the rest.
template <typename R> struct ColumnSpec {
    QString header{};
    std::function<QString(const R&)> text{};
    std::function<CellTone(const R&)> tone{};    // none: Normal (Amount for an amount column)
    std::function<QVariant(const R&)> sortKey{}; // none: the text
    CellKind kind = CellKind::Text;
    CardSlot card = CardSlot::Detail;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int width = 0;   // fixed width in the table, 0 for none
    int stretch = 0; // share of what fixed columns leave; 0 with no width sizes to content
    bool sortable = true;
    bool exported = true; // part of the A4 export (action columns never are)
    QList<RowAction> actions{};
    // Which of the actions a record offers; none: all of them.
    std::function<bool(const R&, const QString& key)> offers{};
    // The least width of the column in the table, whatever the page's width; 0: its title's.
    int minimumWidth = 0;
};

// Records and their columns behind one interface that knows no record type: what the table
// model, the card delegate, the detail card and the A4 export read.
class VESKORA_APP_EXPORT RecordColumns {
public:
    virtual ~RecordColumns() = default;

    virtual int columnCount() const = 0;
    virtual int recordCount() const = 0;
    virtual QString header(int column) const = 0;
    virtual QString text(int record, int column) const = 0;
    virtual CellTone tone(int record, int column) const = 0;
    virtual QVariant sortKey(int record, int column) const = 0;
    virtual CellKind kind(int column) const = 0;
    virtual CardSlot card(int column) const = 0;
    virtual Qt::Alignment alignment(int column) const = 0;
    virtual int width(int column) const = 0;
    virtual int stretch(int column) const = 0;
    // The least width the table gives the column; 0 for none of its own.
    virtual int minimumWidth(int) const { return 0; }
    virtual bool sortable(int column) const = 0;
    virtual bool exported(int column) const = 0;
    virtual QList<RowAction> actions(int column) const = 0;
    // The actions one record offers in an action column.
    virtual QList<RowAction> actionsOf(int record, int column) const { return actions(column); }

    // The first column placed in this card slot, or -1.
    int columnIn(CardSlot slot) const {
        for (int c = 0; c < columnCount(); ++c)
            if (card(c) == slot)
                return c;
        return -1;
    }
};

template <typename R> class RecordColumnsOf : public RecordColumns {
public:
    explicit RecordColumnsOf(std::vector<ColumnSpec<R>> columns, std::vector<R> records = {})
        : _columns(std::move(columns)), _records(std::move(records)) {}

    void setRecords(std::vector<R> records) { _records = std::move(records); }
    const std::vector<R>& records() const { return _records; }
    const R& record(int index) const { return _records.at(size_t(index)); }
    const std::vector<ColumnSpec<R>>& columns() const { return _columns; }

    int columnCount() const override { return int(_columns.size()); }
    int recordCount() const override { return int(_records.size()); }
    QString header(int c) const override { return _columns.at(size_t(c)).header; }
    QString text(int r, int c) const override {
        const auto& spec = _columns.at(size_t(c));
        return spec.text ? spec.text(record(r)) : QString();
    }
    CellTone tone(int r, int c) const override {
        const auto& spec = _columns.at(size_t(c));
        if (spec.tone)
            return spec.tone(record(r));
        return spec.kind == CellKind::Amount ? CellTone::Amount : CellTone::Normal;
    }
    QVariant sortKey(int r, int c) const override {
        const auto& spec = _columns.at(size_t(c));
        return spec.sortKey ? spec.sortKey(record(r)) : QVariant(text(r, c));
    }
    CellKind kind(int c) const override { return _columns.at(size_t(c)).kind; }
    CardSlot card(int c) const override { return _columns.at(size_t(c)).card; }
    Qt::Alignment alignment(int c) const override {
        const auto& spec = _columns.at(size_t(c));
        if (spec.kind == CellKind::Amount && spec.alignment == (Qt::AlignLeft | Qt::AlignVCenter))
            return Qt::AlignRight | Qt::AlignVCenter;
        return spec.alignment;
    }
    int width(int c) const override { return _columns.at(size_t(c)).width; }
    int stretch(int c) const override { return _columns.at(size_t(c)).stretch; }
    int minimumWidth(int c) const override { return _columns.at(size_t(c)).minimumWidth; }
    bool sortable(int c) const override {
        return _columns.at(size_t(c)).sortable && kind(c) != CellKind::Actions;
    }
    bool exported(int c) const override {
        return _columns.at(size_t(c)).exported && kind(c) != CellKind::Actions;
    }
    QList<RowAction> actions(int c) const override { return _columns.at(size_t(c)).actions; }
    QList<RowAction> actionsOf(int r, int c) const override {
        const auto& spec = _columns.at(size_t(c));
        if (!spec.offers)
            return spec.actions;
        QList<RowAction> out;
        for (const RowAction& a : spec.actions)
            if (spec.offers(record(r), a.key))
                out << a;
        return out;
    }

private:
    std::vector<ColumnSpec<R>> _columns;
    std::vector<R> _records;
};

} // namespace veskora

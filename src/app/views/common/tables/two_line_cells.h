#pragma once

#include "app_export.h"
#include "views/common/tables/record_delegates.h"

#include <functional>
#include <optional>

namespace veskora {

// What a two-line cell shows: a first line and a smaller one under it (none when empty).
struct CellLines {
    QString first;
    QString second;
    bool boldFirst = false;
    CellTone secondTone = CellTone::Muted;
};

// A record table's cells painted as the kit paints them, except those the page gives two lines
// for (a date with its time under it, a number with a mark under it).
class VESKORA_APP_EXPORT TwoLineCellDelegate : public RecordCellDelegate {
    Q_OBJECT
public:
    // The lines of a cell, or none for the kit's own cell.
    using Lines = std::function<std::optional<CellLines>(const QModelIndex&)>;

    explicit TwoLineCellDelegate(Lines lines, QObject* parent = nullptr)
        : RecordCellDelegate(parent), _lines(std::move(lines)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Lines _lines;
};

// The header of a record table cell's column; empty for a model that is not a record table.
VESKORA_APP_EXPORT QString recordHeaderOf(const QModelIndex& index);

} // namespace veskora

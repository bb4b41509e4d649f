#pragma once

#include "app_export.h"
#include "views/common/tables/two_line_cells.h"

namespace veskora {

// The orders table's two-line cells and its payment pill: ORDER gives the bill number with
// "Today" under it for a bill created today, CUSTOMER the name with the phone under it, DATE the
// date with the lower-case time under it, and the PAYMENT pill tells the whole payment (a split's
// parts) as its tooltip. Other cells are the kit's.
class VESKORA_APP_EXPORT OrderCellDelegate : public TwoLineCellDelegate {
    Q_OBJECT
public:
    explicit OrderCellDelegate(QObject* parent = nullptr);

    // The two lines a cell shows (the second empty for a one-line cell); what tests read back.
    static QPair<QString, QString> linesOf(const QModelIndex& index);
    // The tooltip of a cell: the payment summary in the payment column, else the cell's text.
    static QString toolTipOf(const QModelIndex& index);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

} // namespace veskora

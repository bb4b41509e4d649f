/*
 * Decides what the orders table's cells say beyond their display text. The delegate hands its base
 * a function that looks at a cell's column header and gives either two lines with a tone or
 * nothing, which leaves the cell to the usual painting. The lines come from linesOf and the
 * tooltips from toolTipOf, and both reach the bill through the model's record index. Columns are
 * recognised by header text, so renaming a header also changes what its cells show.
 */
#include "order_cells.h"

#include "models/bill.h"
#include "providers/bills_provider.h"
#include "utils/app_date_utils.h"
#include "views/common/tables/record_table_model.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

const Bill* billAt(const QModelIndex& index) {
    const auto* m = qobject_cast<const RecordTableModel*>(index.model());
    if (!m || !index.isValid())
        return nullptr;
    // The role gives the record's place in the source, which need not be the row number.
    const int record = index.data(RecordTableModel::RecordIndexRole).toInt();
    if (record < 0 || record >= m->source().recordCount())
        return nullptr;
    // Points at the model's own record, so use it at once and do not keep it across a change of
    // the records.
    return &m->record<Bill>(record);
}

} // namespace

OrderCellDelegate::OrderCellDelegate(QObject* parent)
    : TwoLineCellDelegate(
          [](const QModelIndex& index) -> std::optional<CellLines> {
              const QString header = recordHeaderOf(index);
              // A bill with nothing paid yet shows a plain dash, not an empty pill.
              const bool dash = header == "PAYMENT"_L1 && index.data(Qt::DisplayRole).toString() == u"—"_s;
              // A PAYMENT cell with anything but the dash also leaves here and keeps its pill.
              if (header != "ORDER"_L1 && header != "DATE"_L1 && header != "CUSTOMER"_L1 && !dash)
                  return std::nullopt;
              const auto [first, second] = linesOf(index);
              const bool order = header == "ORDER"_L1;
              return CellLines{first, second, order, order ? CellTone::Success : CellTone::Muted};
          },
          parent) {}

QPair<QString, QString> OrderCellDelegate::linesOf(const QModelIndex& index) {
    const Bill* b = billAt(index);
    const QString header = recordHeaderOf(index);
    if (b && header == "ORDER"_L1)
        return {b->billNumber, BillsProvider::isCreatedToday(*b) ? u"Today"_s : QString()};
    if (b && header == "CUSTOMER"_L1) {
        const QString phone = b->customerPhone.value_or(QString());
        const QString name = index.data(Qt::DisplayRole).toString();
        // The phone under a named customer only; the walk-in customer's placeholder never shows.
        return {name, name != u"—"_s && phone != "0000000000"_L1 ? phone : QString()};
    }
    if (b && header == "DATE"_L1)
        return {AppDateUtils::format(b->createdAt, AppDateUtils::DateForm::Date),
                AppDateUtils::format(b->createdAt, AppDateUtils::DateForm::TimeLower)};
    // Reached by the other columns and by any cell without a bill behind it.
    return {index.data(Qt::DisplayRole).toString(), QString()};
}

QString OrderCellDelegate::toolTipOf(const QModelIndex& index) {
    const Bill* b = billAt(index);
    if (b && recordHeaderOf(index) == "PAYMENT"_L1)
        return index.data(Qt::DisplayRole).toString() == u"—"_s ? QString() : b->paymentSummary();
    return index.data(Qt::ToolTipRole).toString();
}

bool OrderCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
    if (event && event->type() == QEvent::ToolTip && recordHeaderOf(index) == "PAYMENT"_L1) {
        const QString tip = toolTipOf(index);
        // An empty tip must also clear the one still showing from the cell the pointer just left.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPos(), tip, view);
        // Marks the event as handled, so the base does not show a tooltip of its own.
        return true;
    }
    return RecordCellDelegate::helpEvent(event, view, option, index);
}

} // namespace veskora

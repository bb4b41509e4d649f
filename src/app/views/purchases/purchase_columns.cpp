#include "purchase_columns.h"

#include "utils/money_formatter.h"
#include "views/purchases/purchase_record.h"

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

template <typename R> void addShared(std::vector<ColumnSpec<R>>& c, std::function<std::optional<QDateTime>(const R&)> dateOf) {
    ColumnSpec<R> supplier;
    supplier.header = u"Supplier"_s;
    supplier.text = [](const R& r) { return PurchaseRecord::supplierText(r.supplierName, u"General"_s); };
    supplier.card = CardSlot::Subtitle;
    supplier.stretch = 12;
    c.push_back(supplier);
    ColumnSpec<R> by;
    by.header = u"Created By"_s;
    by.text = [](const R& r) { return PurchaseRecord::createdByText(r.userName, r.userId); };
    by.stretch = 9;
    c.push_back(by);
    ColumnSpec<R> date;
    date.header = u"Date"_s;
    date.text = [dateOf](const R& r) { return PurchaseRecord::listDate(dateOf(r)); };
    date.sortKey = [dateOf](const R& r) { return QVariant(dateOf(r).value_or(QDateTime())); };
    date.tone = [](const R&) { return CellTone::Muted; };
    date.width = 110;
    c.push_back(date);
    ColumnSpec<R> items;
    items.header = u"Items / Qty"_s;
    items.text = [](const R& r) { return PurchaseRecord::itemsAndQuantity(r.itemCount, r.totalQuantity); };
    items.sortKey = [](const R& r) { return QVariant(r.totalQuantity); };
    items.width = 130;
    c.push_back(items);
    ColumnSpec<R> total;
    total.header = u"Total"_s;
    total.text = [](const R& r) { return MoneyFormatter::plainTwoDecimals(r.totalAmount); };
    total.sortKey = [](const R& r) { return QVariant(r.totalAmount); };
    total.kind = CellKind::Amount;
    total.card = CardSlot::Amount;
    total.width = 110;
    c.push_back(total);
}

} // namespace

CellTone purchaseStatusTone(const QString& status) {
    if (status == "confirmed"_L1 || status == "received"_L1)
        return CellTone::Success;
    if (status == "cancelled"_L1)
        return CellTone::Danger;
    return CellTone::Warning;
}

bool purchaseOrderOffers(const PurchaseOrder& order, const QString& action) {
    const bool draft = order.status == "draft"_L1;
    if (action == "confirm"_L1 || action == "edit"_L1 || action == "cancel"_L1)
        return draft;
    if (action == "delete"_L1)
        return order.status != "confirmed"_L1 && order.status != "received"_L1;
    return true; // "view"
}

std::vector<ColumnSpec<PurchaseOrder>> purchaseOrderColumns() {
    std::vector<ColumnSpec<PurchaseOrder>> c;
    ColumnSpec<PurchaseOrder> number;
    number.header = u"PO Number"_s;
    number.text = [](const PurchaseOrder& o) { return o.poNumber; };
    number.card = CardSlot::Title;
    number.width = 110;
    c.push_back(number);
    addShared<PurchaseOrder>(c, [](const PurchaseOrder& o) { return o.orderDate; });
    ColumnSpec<PurchaseOrder> status;
    status.header = u"Status"_s;
    status.text = [](const PurchaseOrder& o) { return o.status.toUpper(); };
    status.tone = [](const PurchaseOrder& o) { return purchaseStatusTone(o.status); };
    status.kind = CellKind::Badge;
    status.card = CardSlot::Badge;
    status.width = 130;
    c.push_back(status);
    ColumnSpec<PurchaseOrder> actions;
    actions.header = u"Actions"_s;
    actions.kind = CellKind::Actions;
    actions.actions = {{u"confirm"_s, u"Confirm"_s},
                       {u"edit"_s, u"Edit"_s},
                       {u"view"_s, u"View / PDF"_s},
                       {u"cancel"_s, u"Cancel PO"_s},
                       {u"delete"_s, u"Delete PO"_s, true}};
    actions.offers = purchaseOrderOffers;
    actions.width = 400;
    c.push_back(actions);
    return c;
}

std::vector<ColumnSpec<PurchaseReceipt>> purchaseReceiptColumns() {
    std::vector<ColumnSpec<PurchaseReceipt>> c;
    ColumnSpec<PurchaseReceipt> number;
    number.header = u"Receipt #"_s;
    number.text = [](const PurchaseReceipt& r) { return r.receiptNumber; };
    number.card = CardSlot::Title;
    number.width = 110;
    c.push_back(number);
    ColumnSpec<PurchaseReceipt> linked;
    linked.header = u"Linked PO"_s;
    linked.text = [](const PurchaseReceipt& r) { return PurchaseRecord::linkedNumber(r.poNumber).value_or(u"-"_s); };
    linked.tone = [](const PurchaseReceipt& r) {
        return PurchaseRecord::linkedNumber(r.poNumber) ? CellTone::Normal : CellTone::Muted;
    };
    linked.card = CardSlot::Badge;
    linked.width = 130;
    c.push_back(linked);
    addShared<PurchaseReceipt>(c, [](const PurchaseReceipt& r) { return r.receiptDate; });
    ColumnSpec<PurchaseReceipt> actions;
    actions.header = u"Actions"_s;
    actions.kind = CellKind::Actions;
    actions.actions = {{u"createPo"_s, u"Create PO"_s}, {u"view"_s, u"View / Print PDF"_s}};
    actions.width = 230;
    c.push_back(actions);
    return c;
}

} // namespace veskora

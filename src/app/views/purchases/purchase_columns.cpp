/*
 * Describes the purchase order and receipt lists as data: a column is a spec whose small functions
 * take a record and return its text, tone, sort key or offered actions. Both lists add their own
 * columns around a shared middle part, so a change to that part shows in both. The specs are
 * stored in the order in which they are pushed.
 */
#include "purchase_columns.h"

#include "utils/money_formatter.h"
#include "views/purchases/purchase_record.h"

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Works for any record with the supplier, user, count, quantity and total fields used below. The
// date comes through a function because its field differs: orderDate on an order, receiptDate on a
// receipt.
template <typename R> void addShared(std::vector<ColumnSpec<R>>& c, std::function<std::optional<QDateTime>(const R&)> dateOf) {
    // Wide enough for a full trading name and a staff name; on a narrower window the table
    // scrolls sideways rather than cutting them.
    c.push_back({.header = u"Supplier"_s,
                 .text = [](const R& r) { return PurchaseRecord::supplierText(r.supplierName, u"General"_s); },
                 .card = CardSlot::Subtitle, .width = 210});
    c.push_back({.header = u"Created By"_s,
                 .text = [](const R& r) { return PurchaseRecord::createdByText(r.userName, r.userId); },
                 .width = 150});
    // dateOf is captured by value because these functions run after addShared has returned.
    // Sorting uses the date itself rather than its text; a missing one becomes an invalid
    // QDateTime.
    c.push_back({.header = u"Date"_s,
                 .text = [dateOf](const R& r) { return PurchaseRecord::listDate(dateOf(r)); },
                 .tone = [](const R&) { return CellTone::Muted; },
                 .sortKey = [dateOf](const R& r) { return QVariant(dateOf(r).value_or(QDateTime())); },
                 .width = 110});
    // Sorts by the quantity alone: 5 items with quantity 8 come before 3 items with quantity 10 in
    // ascending order.
    c.push_back({.header = u"Items / Qty"_s,
                 .text = [](const R& r) { return PurchaseRecord::itemsAndQuantity(r.itemCount, r.totalQuantity); },
                 .sortKey = [](const R& r) { return QVariant(r.totalQuantity); }, .width = 130});
    // The key is the number, since as text 1000.00 would sort before 200.00.
    c.push_back({.header = u"Total"_s,
                 .text = [](const R& r) { return MoneyFormatter::plainTwoDecimals(r.totalAmount); },
                 .sortKey = [](const R& r) { return QVariant(r.totalAmount); }, .kind = CellKind::Amount,
                 .card = CardSlot::Amount, .width = 110});
}

} // namespace

// Statuses are compared exactly, in lower case. Whatever matches none of them, a draft included,
// gets the warning tone.
CellTone purchaseStatusTone(const QString& status) {
    if (status == "confirmed"_L1 || status == "received"_L1)
        return CellTone::Success;
    if (status == "cancelled"_L1)
        return CellTone::Danger;
    return CellTone::Warning;
}

// A cancelled order offers "view" and "delete" but none of the draft actions. An action name not
// listed here reaches the last return and is offered for every status, so a new action that
// depends on the status needs its own branch.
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
    c.push_back({.header = u"PO Number"_s, .text = [](const PurchaseOrder& o) { return o.poNumber; },
                 .card = CardSlot::Title, .width = 110});
    addShared<PurchaseOrder>(c, [](const PurchaseOrder& o) { return o.orderDate; });
    c.push_back({.header = u"Status"_s, .text = [](const PurchaseOrder& o) { return o.status.toUpper(); },
                 .tone = [](const PurchaseOrder& o) { return purchaseStatusTone(o.status); },
                 .kind = CellKind::Badge, .card = CardSlot::Badge, .width = 116});
    // As wide as a draft's five buttons.
    c.push_back({.header = u"Actions"_s, .kind = CellKind::Actions, .width = 440,
                 .actions = {{u"confirm"_s, u"Confirm"_s},
                                    {u"edit"_s, u"Edit"_s},
                                    {u"view"_s, u"View / PDF"_s},
                                    {u"cancel"_s, u"Cancel PO"_s},
                                    {u"delete"_s, u"Delete PO"_s, true}}, .offers = purchaseOrderOffers});
    return c;
}

std::vector<ColumnSpec<PurchaseReceipt>> purchaseReceiptColumns() {
    std::vector<ColumnSpec<PurchaseReceipt>> c;
    c.push_back({.header = u"Receipt #"_s, .text = [](const PurchaseReceipt& r) { return r.receiptNumber; },
                 .card = CardSlot::Title, .width = 110});
    // The text and the tone both ask linkedNumber, so the dash and the muted tone appear together.
    c.push_back({.header = u"Linked PO"_s,
                 .text = [](const PurchaseReceipt& r) { return PurchaseRecord::linkedNumber(r.poNumber).value_or(u"-"_s); },
                 .tone = [](const PurchaseReceipt& r) {
                     return PurchaseRecord::linkedNumber(r.poNumber) ? CellTone::Normal : CellTone::Muted;
                 }, .card = CardSlot::Badge, .width = 130});
    addShared<PurchaseReceipt>(c, [](const PurchaseReceipt& r) { return r.receiptDate; });
    c.push_back({.header = u"Actions"_s, .kind = CellKind::Actions, .width = 230,
                 .actions = {{u"createPo"_s, u"Create PO"_s}, {u"view"_s, u"View / Print PDF"_s}}});
    return c;
}

} // namespace veskora

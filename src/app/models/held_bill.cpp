/*
 * Reads and writes parked bills and works out their amounts. Fields a stored record lacks mostly
 * keep the defaults of a new bill, and cancelled lines are left out on writing. Amounts are not
 * stored: they are computed from the lines, the discount and the settings on each call.
 */
#include "held_bill.h"

#include "models/json_readers.h"
#include "models/till_totals.h"
#include "utils/app_clock.h"

#include <stdexcept>

namespace veskora {

using namespace json;

namespace {

// Gives local time whatever the text's form: one with "Z" or an offset is converted, one without
// is already taken as local. Null or unreadable input gives the current time, so the result is a
// valid time.
QDateTime readHeldAt(const JsonValue& v) {
    if (!v.isNull()) {
        const QDateTime t = QDateTime::fromString(v.textForm().trimmed(), Qt::ISODateWithMs);
        if (t.isValid())
            return t.timeSpec() == Qt::LocalTime ? t : t.toLocalTime();
    }
    return AppClock::nowLocal();
}

} // namespace

QString HeldBill::fitTitle(const QString& title) {
    if (title.size() <= maxTitleLength)
        return title;
    // Lengths count UTF-16 units. A title of 50 keeps 39 and gains "…", making 40; if the 39th
    // unit is the first half of a pair, 38 are kept and the result is 39.
    qsizetype keep = maxTitleLength - 1;
    if (title.at(keep - 1).isHighSurrogate())
        --keep;
    return title.left(keep) + QStringLiteral("…");
}

HeldBill HeldBill::fromMap(const JsonValue& map) {
    HeldBill b;
    b.id = readText(map["id"], QStringLiteral("HOLD-") + QString::number(AppClock::nowMsecsSinceEpoch()));
    b.title = readText(map["title"], b.title);
    const JsonValue customer = map["customer"];
    // Anything but an object leaves the walk-in customer the bill starts with.
    if (customer.isObject())
        b.customer = Customer::fromMap(customer);
    b.customerName = readText(map["customer_name"]);
    b.customerPhone = readText(map["customer_phone"]);
    b.items = readRecordListOrNone<CartItem>(map, "items");
    b.discountValue = readReal(map["discount_value"], 0);
    b.discountType = readText(map["discount_type"], b.discountType);
    b.paymentMethod = readText(map["payment_method"], b.paymentMethod);
    // Only a JSON true counts as paid; 1 or "true" reads as unpaid.
    b.isPaid = map["is_paid"].boolValue().value_or(false) && map["is_paid"].isBool();
    b.splitPayments = readRecordListOrNone<BillPayment>(map, "split_payments");
    b.heldAt = readHeldAt(map["held_at"]);
    return b;
}

OrderedJson HeldBill::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = text(id);
    j["title"] = text(title);
    j["customer"] = customer.toMap();
    j["customer_name"] = text(customerName);
    j["customer_phone"] = text(customerPhone);
    OrderedJson lines = OrderedJson::array();
    // The stored form cannot mark a line as cancelled, and read back it would be charged again.
    for (const CartItem& line : items)
        if (!line.isCancelled)
            lines.push_back(line.toMap());
    j["items"] = std::move(lines);
    j["discount_value"] = discountValue;
    j["discount_type"] = text(discountType);
    j["payment_method"] = text(paymentMethod);
    j["is_paid"] = isPaid;
    OrderedJson parts = OrderedJson::array();
    for (const BillPayment& part : splitPayments)
        parts.push_back(part.toMap());
    j["split_payments"] = std::move(parts);
    // Written without an offset, which readHeldAt takes as local time, so both must change
    // together.
    j["held_at"] = heldAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")).toStdString();
    return j;
}

double HeldBill::subtotal() const {
    return TillTotals::linesSubtotal(items);
}

double HeldBill::discountAmount() const {
    return TillTotals::billDiscount(subtotal(), discountType, discountValue);
}

double HeldBill::total(const StoreSettings& settings) const {
    return TillTotals::of(items, discountType, discountValue, settings).grandTotal;
}

// Lines of 2 and a cancelled 3 count 5 here, though toMap would store only the line of 2.
qint64 HeldBill::totalItemCount() const {
    qint64 count = 0;
    for (const CartItem& line : items)
        count += line.quantity;
    return count;
}

} // namespace veskora

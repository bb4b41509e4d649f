/*
 * Turns one bill answer of the service into a Bill and words its payment for display. fromMap
 * fills a fresh record key by key, leaving the item and payment rows to their own fromMap.
 * paymentSummary later works from the payments and paymentMethod read there.
 */
#include "bill.h"

#include "models/json_readers.h"
#include "utils/app_clock.h"
#include "utils/app_date_utils.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace veskora {

using namespace json;

namespace {

// Unlike the other flags, a bill the service sent without "is_paid" counts as paid.
bool readPaid(const JsonValue& v) {
    // The null test must come first, since readFlag alone would not count a missing flag as paid.
    return v.isNull() || readFlag(v);
}

} // namespace

Bill Bill::fromMap(const JsonValue& map) {
    Bill b;
    b.id = readInt(map["id"], 0);
    b.businessId = readInt(map["business_id"], 1);
    b.billNumber = readText(map["bill_number"]);
    b.customerId = readOptInt(map["customer_id"]);
    b.customerName = readOptText(map["customer_name"]);
    b.customerPhone = readOptText(map["customer_phone"]);
    b.userId = readInt(map["user_id"], 1);
    b.userName = readOptText(map["user_name"]);
    b.subtotal = readReal(map["subtotal"], 0);
    // The member's initial value is passed as the fallback, so the default is stated only in the
    // class.
    b.discountType = readText(map["discount_type"], b.discountType);
    b.discountValue = readReal(map["discount_value"], 0);
    b.discountAmount = readReal(map["discount_amount"], 0);
    b.gstType = readText(map["gst_type"], b.gstType);
    b.gstAmount = readReal(map["gst_amount"], 0);
    b.totalAmount = readReal(map["total_amount"], 0);
    b.paymentMethod = readText(map["payment_method"], b.paymentMethod);
    b.isPaid = readPaid(map["is_paid"]);
    // Either key is enough to mark the bill cancelled.
    b.isCancelled = readFlag(map["is_cancelled"]) || readFlag(map["cancel_status"]);
    const JsonValue cancelDate = map["cancel_date"];
    // "cancelled_at" is used only when "cancel_date" is null; an unreadable "cancel_date" does not
    // fall back to it.
    b.cancelDate = AppDateUtils::parse(cancelDate.isNull() ? map["cancelled_at"] : cancelDate);
    b.createdAt = AppDateUtils::parse(map["created_at"]).value_or(AppClock::nowLocal());
    // Read again because value_or above hides whether a time was found.
    b.createdAtKnown = AppDateUtils::parseReadable(map["created_at"]).has_value();
    b.storeName = readOptText(map["store_name"]);
    b.storeDescription = readOptText(map["store_description"]);
    b.gstNumber = readOptText(map["gst_number"]);
    b.items = readRecordListOrNone<BillItem>(map, "items");
    b.payments = readRecordListOrNone<BillPayment>(map, "payments");
    return b;
}

QString Bill::paymentSummary() const {
    if (payments.size() < 2)
        return paymentMethod.toUpper();
    QStringList parts;
    for (const BillPayment& p : payments) {
        // Parts of zero or less are left out; cash 99.5 and upi 200 give "CASH ₹100 + UPI ₹200".
        if (p.amount > 0)
            parts << p.paymentMethod.toUpper() + QStringLiteral(" ₹") +
                         QString::number(std::llround(p.amount));
    }
    return parts.join(QStringLiteral(" + "));
}

} // namespace veskora

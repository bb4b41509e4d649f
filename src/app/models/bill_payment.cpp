/*
 * Reads and writes one part of a split payment under the same two keys, so fromMap can take back
 * what toMap wrote.
 */
#include "bill_payment.h"

#include "models/json_readers.h"

namespace veskora {

using namespace json;

BillPayment BillPayment::fromMap(const JsonValue& map) {
    BillPayment p;
    p.paymentMethod = readText(map["payment_method"], p.paymentMethod);
    p.amount = readReal(map["amount"], 0);
    return p;
}

OrderedJson BillPayment::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["payment_method"] = text(paymentMethod);
    j["amount"] = amount;
    return j;
}

} // namespace veskora

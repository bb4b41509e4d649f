// The sales requests: bills and their lines, new and edited bills, cancelling and settling,
// unpaid bills and dues.

#include "api_service.h"

#include "api_service_common.h"

#include "models/bill.h"
#include "models/bill_draft.h"
#include "utils/money_rounding.h"

#include <cmath>

namespace veskora {

using namespace Qt::StringLiterals;
using namespace requests;

namespace {

// A figure of a bill as it may go out: finite and within ±2^53. Anything else (a GST rate of
// 1e308 from the service, a division by nothing) would be written as null or as -2^63, and the
// service would store that as the bill's amount; the bill is refused before anything is sent.
double sendable(double amount) {
    // checkedWhole serves only as a test here: the amount comes back unchanged, so 12.5 stays
    // 12.5.
    if (!MoneyRounding::checkedWhole(amount))
        throw ServiceError(u"The bill has an amount that cannot be sent"_s, ServiceError::Kind::Refused);
    return amount;
}

// Whole rupees, halves away from zero, written as a JSON integer.
OrderedJson rounded(double amount) {
    // The amount is checked before it is rounded, so a NaN or an infinity throws before the
    // dereference. 12.5 becomes 13, -12.5 becomes -13 and 12.4 becomes 12.
    return OrderedJson(*MoneyRounding::checkedWhole(std::round(sendable(amount))));
}

// Keeps the payments in their given order. One amount that cannot go out throws, and no array is
// returned at all.
OrderedJson paymentsJson(const std::vector<BillPayment>& payments) {
    OrderedJson a = OrderedJson::array();
    for (const BillPayment& p : payments) {
        // Called only for its throw; the figure it returns is dropped, because toMap writes the
        // payment itself.
        sendable(p.amount);
        a.push_back(p.toMap());
    }
    return a;
}

// Each item must have its product set, since the pointer is followed without a test. The figures
// are rounded one by one, so they need not add up exactly: a price of 10.4 goes out as 10, while a
// subtotal of 31.2 goes out as 31.
OrderedJson billLinesJson(const std::vector<CartItem>& items) {
    OrderedJson lines = OrderedJson::array();
    for (const CartItem& item : items) {
        OrderedJson line = OrderedJson::object();
        line["product_id"] = item.product->id;
        line["product_name"] = text(item.product->name);
        line["price_used"] = rounded(item.priceUsed);
        line["quantity"] = item.quantity;
        line["discount_type"] = text(item.discountType);
        line["discount_value"] = sendable(item.discountValue);
        line["discount_amount"] = rounded(item.discountAmount());
        line["total_price"] = rounded(item.subtotal());
        // A line's tax keeps its fraction, whereas addBillFigures rounds the tax of the whole
        // bill: 4.5 stays 4.5 here but goes out as 5 there.
        line["gst_amount"] = sendable(item.gstAmount());
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

// An empty list can mean a shop without bills or a failed read. A caller that must tell them apart
// uses tryFetchBills.
QCoro::Task<QList<Bill>> ApiService::fetchBills(qint64 businessId, int limit) {
    QueryString q;
    q.add(u"business_id"_s, businessId).add(u"limit"_s, limit);
    co_return co_await fallbackRead(u"fetchBills"_s,
                                    ApiRequest::get(u"/api/bills"_s + q.toString()).forBusiness(businessId),
                                    QList<Bill>{}, listAnswer<Bill>);
}

// Sends the same request as fetchBills, but a failed read comes back as nullopt and a shop without
// bills as an empty list.
QCoro::Task<std::optional<QList<Bill>>> ApiService::tryFetchBills(qint64 businessId, int limit) {
    QueryString q;
    q.add(u"business_id"_s, businessId).add(u"limit"_s, limit);
    // Built outside the awaited expression (GCC 12 would destroy the temporary twice).
    const std::optional<QList<Bill>> noBills;
    // Only a 200 answer holding a list is a read; anything else counts as a failed one.
    const auto read = [](const ApiAnswer& a) -> std::optional<std::optional<QList<Bill>>> {
        // The empty case needs its own return: passing an empty list optional straight on would
        // fill the outer optional and count as a read that worked.
        std::optional<QList<Bill>> list = listAnswer<Bill>(a);
        if (!list)
            return std::nullopt;
        return list;
    };
    co_return co_await fallbackRead(
        u"fetchBills"_s, ApiRequest::get(u"/api/bills"_s + q.toString()).forBusiness(businessId), noBills, read);
}

// Asks for the whole bill and takes only its lines. An answer whose "items" is not an array counts
// as a failed read and gives the empty list.
QCoro::Task<QList<BillItem>> ApiService::fetchBillItems(qint64 billId) {
    co_return co_await fallbackRead(u"fetchBillItems"_s, ApiRequest::get(idPath(u"/api/bills/"_s, billId)),
                                    QList<BillItem>{},
                                    [](const ApiAnswer& a) -> std::optional<QList<BillItem>> {
                                        if (!a.isOk())
                                            return std::nullopt;
                                        const JsonValue items = objectOf(a)["items"];
                                        if (!items.isArray())
                                            return std::nullopt;
                                        return recordsOf<BillItem>(items, a.status());
                                    });
}

namespace {

// The figures both bill requests send, after the keys that differ between them.
void addBillFigures(OrderedJson& body, const BillDraft& d, qint64 userId) {
    // Several of the steps below can throw ServiceError and leave the body half filled, so both
    // callers run this before they build their request.
    body["user_id"] = userId;
    body["subtotal"] = rounded(d.subtotal);
    body["discount_type"] = text(d.discountType);
    // Unrounded: a 12.5 % discount must stay 12.5 %, as each line's value does.
    body["discount_value"] = sendable(d.discountValue);
    // The amount is in whole rupees although the value above keeps its fraction: 12.5 % of 99 is
    // 12.375, which goes out as a value of 12.5 and an amount of 12.
    body["discount_amount"] = rounded(d.discountAmount);
    body["gst_type"] = text(d.gstType);
    body["gst_amount"] = rounded(d.gstAmount);
    body["total_amount"] = rounded(d.totalAmount);
    body["payment_method"] = text(d.paymentMethod);
    // Without payments the key is left out, not sent as an empty array.
    if (!d.payments.empty())
        body["payments"] = paymentsJson(d.payments);
    body["is_paid"] = d.isPaid;
    body["items"] = billLinesJson(d.items);
}

} // namespace

// The draft is taken by value because the coroutine may outlive the caller's own object. A figure
// that cannot go out throws before anything is sent, and a refused request throws with the
// answer's body in its message.
QCoro::Task<Bill> ApiService::createBill(qint64 businessId, BillDraft draft) {
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["bill_number"] = text(draft.billNumber);
    body["customer_id"] = orNull(draft.customerId);
    // currentUserId wins when it is set; the draft's own userId is only the substitute.
    addBillFigures(body, draft, currentUserId.value_or(draft.userId));
    const FailureMessage failure = textThenBody(u"Failed to create bill: "_s);
    const ApiAnswer a = co_await throwingRequest(
        ApiRequest::post(u"/api/bills"_s, body).forBusiness(businessId), failure, okOrCreated());
    co_return recordOf<Bill>(objectOf(a));
}

// Fails in two ways: a figure that cannot go out throws from addBillFigures, while a refused
// request gives nullopt. A caller has to handle both.
QCoro::Task<std::optional<Bill>> ApiService::updateBill(qint64 businessId, qint64 billId, BillDraft draft) {
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["customer_id"] = orNull(draft.customerId);
    body["customer_name"] = orNull(draft.customerName);
    body["customer_phone"] = orNull(draft.customerPhone);
    addBillFigures(body, draft, currentUserId.value_or(draft.userId));
    co_return co_await fallbackRead(
        u"updateBill"_s, ApiRequest::put(idPath(u"/api/bills/"_s, billId), body).forBusiness(businessId),
        std::optional<Bill>{}, [](const ApiAnswer& a) -> std::optional<std::optional<Bill>> {
            if (!a.isOk())
                return std::nullopt;
            return std::optional<Bill>(recordOf<Bill>(objectOf(a)));
        });
}
namespace {

// Shared by cancelBill and cancelBillChecked, which differ only in how they report a failure.
ApiRequest cancelBillRequest(qint64 billId) {
    return ApiRequest::post(idPath(u"/api/bills/"_s, billId) + u"/cancel"_s);
}

// Throws ServiceError(Refused) for a payment that cannot go out.
ApiRequest settleBillRequest(qint64 billId, const QString& paymentMethod,
                             const std::optional<std::vector<BillPayment>>& payments) {
    // The payments are optional: when they are missing or empty the body holds the payment method
    // alone.
    OrderedJson body = OrderedJson::object();
    body["payment_method"] = text(paymentMethod);
    if (payments && !payments->empty())
        body["payments"] = paymentsJson(*payments);
    return ApiRequest::post(idPath(u"/api/bills/"_s, billId) + u"/settle"_s, body);
}

} // namespace

// Reports the outcome as a bool; use cancelBillChecked when the user should see the reason.
QCoro::Task<bool> ApiService::cancelBill(qint64 billId) {
    co_return co_await truthWrite(u"cancelBill"_s, cancelBillRequest(billId), statusOk(), false);
}
QCoro::Task<> ApiService::cancelBillChecked(qint64 billId) {
    co_await throwingRequest(cancelBillRequest(billId), errorOr(u"Failed to cancel order"_s), statusOk());
}
// Building the request and sending it are kept apart, so that the catch covers only a payment
// refused here and not an error raised while sending.
QCoro::Task<bool> ApiService::settleBill(qint64 billId, QString paymentMethod,
                                         std::optional<std::vector<BillPayment>> payments) {
    std::optional<ApiRequest> request;
    try {
        request = settleBillRequest(billId, paymentMethod, payments);
    } catch (const ServiceError&) {
        co_return false; // a payment that cannot go out: nothing is sent
    }
    co_return co_await truthWrite(u"settleBill"_s, std::move(*request), statusOk(), false);
}
// Unlike settleBill, this lets the ServiceError of a payment that cannot go out reach the caller.
QCoro::Task<> ApiService::settleBillChecked(qint64 billId, QString paymentMethod,
                                            std::optional<std::vector<BillPayment>> payments) {
    // Built outside the awaited expression (GCC 12 would destroy the temporary twice).
    ApiRequest request = settleBillRequest(billId, paymentMethod, payments);
    co_await throwingRequest(std::move(request), errorOr(u"Failed to settle payment"_s), statusOk());
}
QCoro::Task<std::optional<Bill>> ApiService::cancelBillItem(qint64 billId, qint64 lineId) {
    const QString path = idPath(u"/api/bills/"_s, billId) + idPath(u"/items/"_s, lineId) + u"/cancel"_s;
    co_return co_await fallbackRead(u"cancelBillItem"_s, ApiRequest::post(path), std::optional<Bill>{},
                                    [](const ApiAnswer& a) -> std::optional<std::optional<Bill>> {
                                        if (!a.isOk())
                                            return std::nullopt;
                                        // The changed bill comes inside the answer. A null one is
                                        // a failed read and gives nullopt, while a value of
                                        // another type is a malformed answer and raises an error
                                        // that carries the status.
                                        const JsonValue bill = objectOf(a)["bill"];
                                        if (bill.isNull())
                                            return std::nullopt;
                                        if (!bill.isObject())
                                            throw memberNotAnObject("bill", a.status());
                                        return std::optional<Bill>(recordOf<Bill>(bill));
                                    });
}
// As with fetchBills, a failed read looks the same as a shop with no unpaid bills.
QCoro::Task<QList<Bill>> ApiService::fetchPendingBills(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    co_return co_await fallbackRead(
        u"fetchPendingBills"_s,
        ApiRequest::get(u"/api/pending-bills"_s + q.toString()).forBusiness(businessId), QList<Bill>{},
        listAnswer<Bill>);
}
// The fallback has the keys "count" and "total", both zero, so a caller can read them after a
// failed read too. An accepted answer is passed on as it came, without a check that it holds these
// keys.
QCoro::Task<OrderedJson> ApiService::fetchPendingDues(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    OrderedJson fallback = OrderedJson::object();
    fallback["count"] = 0;
    fallback["total"] = 0.0;
    co_return co_await fallbackRead(u"fetchPendingDues"_s,
                                    ApiRequest::get(u"/api/dues"_s + q.toString()).forBusiness(businessId),
                                    fallback, [](const ApiAnswer& a) -> std::optional<OrderedJson> {
                                        if (!a.isOk())
                                            return std::nullopt;
                                        return objectOf(a).toJson();
                                    });
}

} // namespace veskora

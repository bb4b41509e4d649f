// The back-office requests: purchasing, returns, stock adjustments, cash drawer, expenses,
// suppliers and the activity log.

#include "api_service.h"

#include "api_answer_readers.h"

#include "models/activity_log.h"
#include "models/cash_drawer_summary.h"
#include "models/expense.h"
#include "models/item_return.h"
#include "models/purchase_order.h"
#include "models/purchase_receipt.h"
#include "models/stock_adjustment.h"
#include "models/stock_adjustment_list_response.h"
#include "models/supplier.h"

using namespace Qt::Literals::StringLiterals;

namespace veskora {

using namespace answers;

namespace {

// The failure text of the back-office writes: the answer's non-null "error" in its text form, else
// the fixed text. An answer that is no JSON object fails with that format error instead.
QString errorTextOf(const JsonValue& object, const QString& fixedText) {
    // Only null leads to the fixed text. For example, {"error": "Order is closed"} gives "Order is
    // closed", and {"error": null} gives fixedText. An empty "error" string is not null, so the
    // fixed text does not replace it.
    const JsonValue error = object["error"];
    return error.isNull() ? fixedText : error.textForm();
}

// The returned function runs later, once an answer with an unexpected status has arrived, so it
// holds its own copy of the text. When objectOf fails on the body, that exception leaves the
// function before any message exists, and the caller sees it in place of the ServiceError with the
// fixed text. This is the difference from errorOr, which the supplier and expense requests use.
std::function<QString(const ApiAnswer&)> strictErrorOr(QString fixedText) {
    return [fixedText](const ApiAnswer& answer) { return errorTextOf(objectOf(answer), fixedText); };
}

// "<text> (<status>)", for the list reads.
std::function<QString(const ApiAnswer&)> withStatus(QString text) {
    // A status of 503 gives "Failed to load purchase orders (503)". The number is put into the
    // short suffix before it is joined on, so a percent sign in the text itself is never taken for
    // a placeholder.
    return [text](const ApiAnswer& answer) { return text + u" (%1)"_s.arg(answer.status()); };
}

// Takes any range whose elements have toPayload(), which lets purchase lines and return lines
// share it. The payloads keep the order of the lines.
OrderedJson payloadsOf(const auto& lines) {
    // Starting from an explicit array makes an empty list of lines go out as [] and not as null.
    OrderedJson items = OrderedJson::array();
    for (const auto& line : lines)
        items.push_back(line.toPayload());
    return items;
}

// The body of a purchase order, shared by creation and update.
OrderedJson purchaseOrderBody(qint64 businessId, std::optional<qint64> supplierId,
                              const std::optional<QString>& expectedDate, double discountAmount,
                              const QString& notes, const QList<PurchaseOrderItem>& items,
                              std::optional<bool> confirmImmediately, bool addToExpense,
                              bool deductFromCash) {
    // Each key except "confirm_immediately" is written on every call, so an order without a
    // supplier or an expected date still carries both keys. Nothing is checked here: an empty item
    // list or a negative discount goes to the service as given.
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["supplier_id"] = json::orNull(supplierId);
    body["expected_date"] = json::orNull(expectedDate);
    body["discount_amount"] = discountAmount;
    body["notes"] = json::text(notes);
    body["items"] = payloadsOf(items);
    // The optional decides whether the key is there, not what it says. Creation passes false or
    // true and the key carries that value; an update passes none and the key is left out. Testing
    // the inner value instead would drop an explicit false.
    if (confirmImmediately)
        body["confirm_immediately"] = *confirmImmediately;
    body["add_to_expense"] = addToExpense;
    body["deduct_from_cash"] = deductFromCash;
    return body;
}

// Both an empty filter and "all" mean that no filter parameter is sent. The comparison is exact,
// so callers must pass "all" in lower case and without blanks; "All" would be sent as a real
// filter value.
bool isListFilter(const QString& filter) {
    return !filter.isEmpty() && filter != QLatin1String("all");
}

} // namespace

// ---- Purchasing ----

QCoro::Task<QList<PurchaseOrder>> ApiService::getPurchaseOrders(qint64 businessId, QString search,
                                                                QString status) {
    // With business 7, status "all" and search "  bolt ", the query holds business_id=7 and
    // search=bolt, and no status. A search made only of blanks is empty after trimming and adds no
    // parameter.
    QueryString q;
    q.add(u"business_id"_s, businessId);
    if (isListFilter(status))
        q.add(u"status"_s, status);
    q.addIfNotEmpty(u"search"_s, search.trimmed());
    // The business id goes out twice: as a query parameter and through forBusiness, which governs
    // the headers. Change both together, or the two could name different shops. Only status 200 is
    // accepted here.
    const ApiAnswer answer = co_await throwingRequest(
        ApiRequest::get(u"/api/purchases/orders"_s + q.toString()).forBusiness(businessId),
        withStatus(u"Failed to load purchase orders"_s));
    // The whole list is decoded before anything is returned, so a failure in a reader reaches the
    // caller and no partial list does.
    co_return recordsOf<PurchaseOrder>(listOf(answer), answer.status());
}

QCoro::Task<PurchaseOrder> ApiService::getPurchaseOrderById(qint64 orderId, qint64 businessId) {
    // The message is fixed for the reads of a single record, so an "error" text in the answer is
    // not shown to the caller, unlike in the writes below.
    const ApiAnswer answer = co_await throwingRequest(
        ApiRequest::get(idPath(u"/api/purchases/orders/"_s, orderId)).forBusiness(businessId),
        fixedMessage(u"Failed to load purchase order details"_s));
    co_return recordOf<PurchaseOrder>(objectOf(answer));
}

// The parameters are taken by value because this is a coroutine: its frame keeps them alive across
// the wait for the answer, where a reference to a caller's temporary could dangle.
QCoro::Task<PurchaseOrder>
ApiService::createPurchaseOrder(qint64 businessId, std::optional<qint64> supplierId,
                                std::optional<QString> expectedDate, double discountAmount, QString notes,
                                QList<PurchaseOrderItem> items, bool confirmImmediately, bool addToExpense,
                                bool deductFromCash) {
    // The plain bool becomes a set optional, so "confirm_immediately" is in the body even when it
    // is false.
    const OrderedJson body = purchaseOrderBody(businessId, supplierId, expectedDate, discountAmount, notes,
                                               items, confirmImmediately, addToExpense, deductFromCash);
    // Both 201 and 200 count as created. The body is read as an order only after the status has
    // passed, so a refusal is never decoded as a record.
    const ApiAnswer answer =
        co_await throwingRequest(ApiRequest::post(u"/api/purchases/orders"_s, body).forBusiness(businessId),
                                 strictErrorOr(u"Failed to create purchase order"_s), Statuses(201, 200));
    co_return recordOf<PurchaseOrder>(objectOf(answer));
}

QCoro::Task<> ApiService::updatePurchaseOrder(qint64 orderId, qint64 businessId,
                                              std::optional<qint64> supplierId,
                                              std::optional<QString> expectedDate, double discountAmount,
                                              QString notes, QList<PurchaseOrderItem> items,
                                              bool addToExpense, bool deductFromCash) {
    // std::nullopt leaves "confirm_immediately" out of the body; confirming an existing order is a
    // request of its own, confirmPurchaseOrder.
    const OrderedJson body = purchaseOrderBody(businessId, supplierId, expectedDate, discountAmount, notes,
                                               items, std::nullopt, addToExpense, deductFromCash);
    // Only 200 is a success, so a 201 or 204 answer throws as well. The body of an accepted answer
    // is not looked at, and the caller gets no updated record from here.
    co_await throwingRequest(
        ApiRequest::put(idPath(u"/api/purchases/orders/"_s, orderId), body).forBusiness(businessId),
        strictErrorOr(u"Failed to update purchase order"_s));
}

QCoro::Task<OrderedJson> ApiService::confirmPurchaseOrder(qint64 orderId, qint64 businessId,
                                                          bool addToExpense, bool deductFromCash) {
    // Notes are sent as an explicit null, since this method has no parameter for them. The two
    // flags are sent anew and do not depend on what the order was created with.
    OrderedJson body = OrderedJson::object();
    body["notes"] = nullptr;
    body["add_to_expense"] = addToExpense;
    body["deduct_from_cash"] = deductFromCash;
    const ApiAnswer answer =
        co_await send(ApiRequest::post(idPath(u"/api/purchases/orders/"_s, orderId, u"/confirm"_s), body)
                          .forBusiness(businessId));
    // Decoded before the status is looked at: an answer that is no object fails whatever its status.
    const JsonValue root = objectOf(answer);
    // This path uses send and not throwingRequest because the body must be an object even on
    // success. A 409 with {"error": "Already confirmed"} throws that text, a 409 with {"error":
    // null} throws the fixed text, and a 200 whose body is no object has already failed above.
    if (answer.status() != 200)
        throw ServiceError(errorTextOf(root, u"Failed to confirm purchase order"_s));
    co_return root.toJson();
}

QCoro::Task<> ApiService::cancelPurchaseOrder(qint64 orderId, qint64 businessId) {
    // The body of the answer is decoded only to build a failure message, so a 200 with an empty or
    // non-JSON body counts as cancelled here, while confirmPurchaseOrder would fail on it.
    co_await throwingRequest(
        ApiRequest::post(idPath(u"/api/purchases/orders/"_s, orderId, u"/cancel"_s)).forBusiness(businessId),
        strictErrorOr(u"Failed to cancel purchase order"_s));
}

QCoro::Task<> ApiService::deletePurchaseOrder(qint64 orderId, qint64 businessId) {
    // Success is status 200 alone; a delete answered with 204 would throw. A new success status
    // has to be added through the okStatuses argument.
    co_await throwingRequest(
        ApiRequest::del(idPath(u"/api/purchases/orders/"_s, orderId)).forBusiness(businessId),
        strictErrorOr(u"Failed to delete purchase order"_s));
}

QCoro::Task<QList<PurchaseReceipt>> ApiService::getPurchaseReceipts(qint64 businessId, QString search) {
    QueryString q;
    // add returns the query itself, which allows the chain. The search is trimmed first, so blanks
    // alone leave business_id as the only parameter.
    q.add(u"business_id"_s, businessId).addIfNotEmpty(u"search"_s, search.trimmed());
    const ApiAnswer answer = co_await throwingRequest(
        ApiRequest::get(u"/api/purchases/receipts"_s + q.toString()).forBusiness(businessId),
        withStatus(u"Failed to load purchase receipts"_s));
    co_return recordsOf<PurchaseReceipt>(listOf(answer), answer.status());
}

QCoro::Task<PurchaseReceipt> ApiService::getPurchaseReceiptById(qint64 receiptId, qint64 businessId) {
    const ApiAnswer answer = co_await throwingRequest(
        ApiRequest::get(idPath(u"/api/purchases/receipts/"_s, receiptId)).forBusiness(businessId),
        fixedMessage(u"Failed to load purchase receipt details"_s));
    co_return recordOf<PurchaseReceipt>(objectOf(answer));
}

QCoro::Task<PurchaseReceipt> ApiService::createPurchaseReceipt(qint64 businessId,
                                                               std::optional<qint64> supplierId,
                                                               double discountAmount, QString notes,
                                                               QList<PurchaseReceiptItem> items) {
    // Unlike an order, a receipt has no expected date and no expense or cash flags. The discount
    // and the lines go out as given, without a total worked out here.
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["supplier_id"] = json::orNull(supplierId);
    body["purchase_order_id"] = nullptr; // receipts made here are never tied to an order
    body["discount_amount"] = discountAmount;
    body["notes"] = json::text(notes);
    body["items"] = payloadsOf(items);
    // As with orders, 201 and 200 are both accepted and the answer must hold the stored receipt as
    // its top-level object.
    const ApiAnswer answer =
        co_await throwingRequest(ApiRequest::post(u"/api/purchases/receipts"_s, body).forBusiness(businessId),
                                 strictErrorOr(u"Failed to create purchase receipt"_s), Statuses(201, 200));
    co_return recordOf<PurchaseReceipt>(objectOf(answer));
}

// ---- Returns and stock adjustments ----

QCoro::Task<QList<ItemReturn>> ApiService::getItemReturns(qint64 businessId, QString search) {
    QueryString q;
    q.add(u"business_id"_s, businessId).addIfNotEmpty(u"search"_s, search.trimmed());
    // A refusal shows the status in its message, for example "Failed to load return items (500)";
    // an "error" text in the body is not used for list reads.
    const ApiAnswer answer =
        co_await throwingRequest(ApiRequest::get(u"/api/returns"_s + q.toString()).forBusiness(businessId),
                                 withStatus(u"Failed to load return items"_s));
    co_return recordsOf<ItemReturn>(listOf(answer), answer.status());
}

QCoro::Task<ItemReturn> ApiService::getItemReturnById(qint64 returnId, qint64 businessId) {
    const ApiAnswer answer = co_await throwingRequest(
        ApiRequest::get(idPath(u"/api/returns/"_s, returnId)).forBusiness(businessId),
        fixedMessage(u"Failed to load return details"_s));
    co_return recordOf<ItemReturn>(objectOf(answer));
}

QCoro::Task<ItemReturn> ApiService::createItemReturn(qint64 businessId, std::optional<qint64> customerId,
                                                     std::optional<QString> reason,
                                                     std::optional<QString> notes,
                                                     QList<ItemReturnLine> items, bool deductFromCash) {
    // Here reason and notes are optional, so none and an empty text stay different up to this
    // point. In the purchase bodies notes is a plain text and has no such none.
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["customer_id"] = json::orNull(customerId);
    body["bill_id"] = nullptr; // returns made here are never tied to a bill
    body["reason"] = json::orNull(reason);
    body["notes"] = json::orNull(notes);
    body["items"] = payloadsOf(items);
    body["deduct_from_cash"] = deductFromCash;
    const ApiAnswer answer =
        co_await throwingRequest(ApiRequest::post(u"/api/returns"_s, body).forBusiness(businessId),
                                 strictErrorOr(u"Failed to create return"_s), Statuses(201, 200));
    co_return recordOf<ItemReturn>(objectOf(answer));
}

// The answer is one object with two independent parts, a list and a summary, and each is read only
// when it is not null.
QCoro::Task<StockAdjustmentListResponse>
ApiService::getStockAdjustments(qint64 businessId, QString reasonFilter, QString search) {
    QueryString q;
    q.add(u"business_id"_s, businessId).addIfNotEmpty(u"search"_s, search.trimmed());
    if (isListFilter(reasonFilter))
        q.add(u"reason"_s, reasonFilter);
    const ApiAnswer answer = co_await throwingRequest(
        ApiRequest::get(u"/api/stock-adjustments"_s + q.toString()).forBusiness(businessId),
        withStatus(u"Failed to load stock adjustments"_s));
    const JsonValue root = objectOf(answer);
    // A part that is null keeps the value this default construction gave it, so an answer with
    // only "summary" still gives a usable result.
    StockAdjustmentListResponse result;
    const JsonValue adjustments = root["adjustments"];
    // Only null is passed over. A value of another kind, such as a text under "adjustments", goes
    // on to listIn and is not quietly taken for an empty list.
    if (!adjustments.isNull())
        result.adjustments =
            recordsOf<StockAdjustment>(listIn(root, "adjustments", answer.status()), answer.status());
    const JsonValue summary = root["summary"];
    if (!summary.isNull())
        result.summary = recordOf<StockAdjustmentSummary>(objectIn(root, "summary", answer.status()));
    co_return result;
}

QCoro::Task<StockAdjustment> ApiService::createStockAdjustment(qint64 businessId, qint64 productId,
                                                               QString reason, QString adjustmentType,
                                                               qint64 quantity, QString notes) {
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["product_id"] = productId;
    body["reason"] = json::text(reason);
    body["adjustment_type"] = json::text(adjustmentType);
    body["quantity"] = quantity;
    // Blank notes leave the key out altogether, where the other bodies in this part always write
    // "notes". For example, "  broken box " is sent as "broken box", and "   " adds no key.
    if (const QString trimmed = notes.trimmed(); !trimmed.isEmpty())
        body["notes"] = json::text(trimmed);
    const ApiAnswer answer =
        co_await throwingRequest(ApiRequest::post(u"/api/stock-adjustments"_s, body).forBusiness(businessId),
                                 strictErrorOr(u"Failed to record stock adjustment"_s), Statuses(201, 200));
    // The stored adjustment sits inside the answer under "adjustment", not at the top level as
    // with orders, receipts and returns, so two objects must be read in turn.
    co_return recordOf<StockAdjustment>(objectIn(objectOf(answer), "adjustment", answer.status()));
}

// ---- Cash drawer ----

QCoro::Task<CashDrawerSummary> ApiService::getCashDrawer(qint64 businessId, QString search,
                                                         QString typeFilter) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    // The type filter follows the same rule as the order status: an empty text and "all" both ask
    // for every type by sending no parameter.
    if (isListFilter(typeFilter))
        q.add(u"type"_s, typeFilter);
    q.addIfNotEmpty(u"search"_s, search.trimmed());
    const ApiAnswer answer = co_await throwingRequest(
        ApiRequest::get(u"/api/cash-drawer"_s + q.toString()).forBusiness(businessId),
        withStatus(u"Failed to load cash drawer"_s));
    co_return recordOf<CashDrawerSummary>(objectOf(answer));
}

QCoro::Task<OrderedJson> ApiService::adjustCashDrawer(qint64 businessId, QString type, double amount,
                                                      std::optional<QString> notes) {
    // Type and amount go out exactly as the caller gave them. No sign is changed and no range is
    // checked here, so the caller must pass the pair in the form the service expects.
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["type"] = json::text(type);
    body["amount"] = amount;
    body["notes"] = json::orNull(notes);
    const ApiAnswer answer =
        co_await send(ApiRequest::post(u"/api/cash-drawer/adjust"_s, body).forBusiness(businessId));
    // Decoded before the status is looked at.
    const JsonValue root = objectOf(answer);
    // 200 and 201 both count as done, whereas confirmPurchaseOrder takes 200 alone. The caller
    // gets the whole answer object, not a typed record.
    if (answer.status() != 200 && answer.status() != 201)
        throw ServiceError(errorTextOf(root, u"Failed to adjust cash drawer"_s));
    co_return root.toJson();
}

QCoro::Task<CashierShift> ApiService::closeCashShift(qint64 businessId, double actualCash,
                                                     std::optional<QString> notes, bool adjustDrawer) {
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["actual_cash"] = actualCash;
    body["notes"] = json::orNull(notes);
    body["adjust_drawer"] = adjustDrawer;
    const ApiAnswer answer =
        co_await send(ApiRequest::post(u"/api/cash-drawer/shifts/close"_s, body).forBusiness(businessId));
    // Decoded before the status is looked at.
    const JsonValue root = objectOf(answer);
    if (answer.status() != 200 && answer.status() != 201)
        throw ServiceError(errorTextOf(root, u"Failed to close cashier shift"_s));
    // The closed shift is read from the nested "shift" object. This comes after the status check,
    // so a refusal is reported with its own error text and not as a missing shift.
    co_return recordOf<CashierShift>(objectIn(root, "shift", answer.status()));
}

// ---- Expenses and suppliers ----

QCoro::Task<QList<Expense>> ApiService::getExpenses(qint64 businessId) {
    // An empty list can mean that there are no expenses or that the read failed; the caller cannot
    // tell which, and only a thrown failure leaves a log line. The id is joined on without
    // QueryString because the digits and sign of a number need no encoding.
    co_return co_await fallbackRead(
        u"getExpenses"_s,
        ApiRequest::get(u"/api/expenses?business_id="_s + QString::number(businessId))
            .forBusiness(businessId),
        QList<Expense>{}, listAnswer<Expense>);
}

namespace {

// Both ways of adding an expense build their body here, so they cannot drift apart. The product
// and supplier keys are always null and the added quantity is always 0, which means an expense
// sent from here never names a product or a supplier.
OrderedJson expenseJson(qint64 businessId, const QString& title, double amount, const QString& expenseType,
                        const std::optional<QString>& notes, bool deductFromCash) {
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["title"] = json::text(title);
    body["amount"] = amount;
    body["expense_type"] = json::text(expenseType);
    body["product_id"] = nullptr;
    body["quantity_added"] = 0;
    body["notes"] = json::orNull(notes);
    body["supplier_id"] = nullptr;
    body["deduct_from_cash"] = deductFromCash;
    return body;
}

} // namespace

QCoro::Task<bool> ApiService::addExpense(qint64 businessId, QString title, double amount, QString expenseType,
                                         std::optional<QString> notes, bool deductFromCash) {
    // Only 201 gives true, so even a 200 answer is false. The last argument turns the log off: a
    // lost answer and a refusal both end as a plain false with no trace, and a caller that needs
    // the reason uses addExpenseChecked.
    co_return co_await truthWrite(
        u"addExpense"_s,
        ApiRequest::post(u"/api/expenses"_s, expenseJson(businessId, title, amount, expenseType, notes, deductFromCash))
            .forBusiness(businessId),
        Statuses(201), false);
}

QCoro::Task<> ApiService::addExpenseChecked(qint64 businessId, QString title, double amount, QString expenseType,
                                            std::optional<QString> notes, bool deductFromCash) {
    // The same request and the same expected status as addExpense, but a refusal throws and a
    // transport failure passes through. errorOr supplies the text, so the fixed text stands in
    // when the answer offers none.
    co_await throwingRequest(
        ApiRequest::post(u"/api/expenses"_s, expenseJson(businessId, title, amount, expenseType, notes, deductFromCash))
            .forBusiness(businessId),
        errorOr(u"Failed to save expense"_s), Statuses(201));
}

QCoro::Task<QList<Supplier>> ApiService::getSuppliers(qint64 businessId, std::optional<QString> search) {
    // The search is moved because it is not used again here. Logging and error handling happen
    // inside tryGetSuppliers; this method only turns none into an empty list.
    std::optional<QList<Supplier>> read = co_await tryGetSuppliers(businessId, std::move(search));
    if (read)
        co_return std::move(*read);
    co_return QList<Supplier>{};
}

QCoro::Task<std::optional<QList<Supplier>>> ApiService::tryGetSuppliers(qint64 businessId,
                                                                        std::optional<QString> search) {
    // This request encodes a blank in the search as %20.
    QueryString q(QueryString::Blank::Percent20);
    q.add(u"business_id"_s, businessId);
    // No search and a blank search give the same request, without a search parameter.
    if (search)
        q.addIfNotEmpty(u"search"_s, search->trimmed());
    // Built outside the awaited expression (GCC 12 would destroy the temporary twice).
    const std::optional<QList<Supplier>> notRead;
    // Two optionals are nested. The outer one is the signal to fallbackRead that the answer was
    // not usable; the inner one is the result type itself. A shop without suppliers gives a set
    // inner optional holding an empty list, which is how callers tell it from a failed read.
    const auto read = [](const ApiAnswer& a) -> std::optional<std::optional<QList<Supplier>>> {
        std::optional<QList<Supplier>> list = listAnswer<Supplier>(a);
        // Returning the unset list directly would give a set outer optional with none inside,
        // which fallbackRead would take for a value that was read. Mapping it to the outer none
        // sends it down the fallback path.
        if (!list)
            return std::nullopt;
        return list;
    };
    co_return co_await fallbackRead(
        u"getSuppliers"_s, ApiRequest::get(u"/api/suppliers"_s + q.toString()).forBusiness(businessId), notRead,
        read);
}

namespace {

// Each supplier change is sent by two methods: one that never fails towards the caller, and one
// that throws for the pages that tell a refusal from a lost answer.

ApiRequest addSupplierRequest(qint64 businessId, const QString& name, const std::optional<QString>& phone,
                              const std::optional<QString>& email, const std::optional<QString>& description) {
    // This is a plain function, not a coroutine, so references are enough: the request is complete
    // before the calling coroutine first waits.
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["name"] = json::text(name);
    body["phone"] = json::orNull(phone);
    body["email"] = json::orNull(email);
    body["description"] = json::orNull(description);
    return ApiRequest::post(u"/api/suppliers"_s, body).forBusiness(businessId);
}

ApiRequest updateSupplierRequest(qint64 supplierId, qint64 businessId, const QString& name,
                                 const std::optional<QString>& phone, const std::optional<QString>& email,
                                 const std::optional<QString>& description) {
    // The business id travels in the headers only.
    OrderedJson body = OrderedJson::object();
    // All four fields are written on each update, including the optional ones without a value, so
    // this is not a partial change. Callers should pass the current phone, email and description
    // along with the field that changed.
    body["name"] = json::text(name);
    body["phone"] = json::orNull(phone);
    body["email"] = json::orNull(email);
    body["description"] = json::orNull(description);
    return ApiRequest::put(idPath(u"/api/suppliers/"_s, supplierId), body).forBusiness(businessId);
}

} // namespace

QCoro::Task<std::optional<Supplier>> ApiService::addSupplier(qint64 businessId, QString name,
                                                             std::optional<QString> phone,
                                                             std::optional<QString> email,
                                                             std::optional<QString> description) {
    co_return co_await fallbackRead(
        u"addSupplier"_s, addSupplierRequest(businessId, name, phone, email, description),
        std::optional<Supplier>{}, [](const ApiAnswer& answer) -> std::optional<std::optional<Supplier>> {
            // Any status but 201 gives none without a log line, because returning nullopt is not a
            // failure to fallbackRead. A body that cannot be read throws in the next step, is
            // logged there, and also gives none.
            if (answer.status() != 201)
                return std::nullopt;
            // The explicit std::optional<Supplier> is the inner value; the return then wraps it in
            // the outer one. The id is not checked here, while addSupplierChecked refuses an id of
            // 0.
            return std::optional<Supplier>(recordOf<Supplier>(objectOf(answer)));
        });
}

QCoro::Task<bool> ApiService::updateSupplier(qint64 supplierId, qint64 businessId, QString name,
                                             std::optional<QString> phone, std::optional<QString> email,
                                             std::optional<QString> description) {
    // The default arguments apply: only 200 gives true, and logging stays on, unlike in
    // addExpense.
    co_return co_await truthWrite(u"updateSupplier"_s,
                                  updateSupplierRequest(supplierId, businessId, name, phone, email, description));
}

QCoro::Task<bool> ApiService::deleteSupplier(qint64 supplierId, qint64 businessId) {
    co_return co_await truthWrite(
        u"deleteSupplier"_s,
        ApiRequest::del(idPath(u"/api/suppliers/"_s, supplierId)).forBusiness(businessId));
}

QCoro::Task<> ApiService::deleteSupplierChecked(qint64 supplierId, qint64 businessId) {
    // errorOr is used here and not strictErrorOr, so the purchasing writes and the supplier writes
    // build their failure texts in different ways.
    co_await throwingRequest(ApiRequest::del(idPath(u"/api/suppliers/"_s, supplierId)).forBusiness(businessId),
                             errorOr(u"Failed to delete supplier"_s));
}

// ---- Activity log ----

QCoro::Task<QList<OrderedJson>> ApiService::getActivityLogs(std::optional<QString> action, qint64 businessId,
                                                            std::optional<QString> search) {
    // The action comes before the business id in this pair of methods, the reverse of the other
    // requests here. Both texts are moved on, as they are not used afterwards.
    const std::optional<QList<OrderedJson>> entries =
        co_await tryGetActivityLogs(std::move(action), businessId, std::move(search));
    co_return entries.value_or(QList<OrderedJson>{});
}

QCoro::Task<std::optional<QList<OrderedJson>>> ApiService::tryGetActivityLogs(std::optional<QString> action,
                                                                              qint64 businessId,
                                                                              std::optional<QString> search) {
    // Only the first 100 entries: the page has no paging.
    QueryString q;
    q.add(u"limit"_s, 100).add(u"offset"_s, 0).add(u"business_id"_s, businessId);
    // Unlike the searches above, action and search are not trimmed, and "all" has no special
    // meaning: a caller that wants every action passes none or an empty text.
    if (action)
        q.addIfNotEmpty(u"action"_s, *action);
    if (search)
        q.addIfNotEmpty(u"search"_s, *search);
    // Built outside the awaited expression (GCC 12 would destroy the temporary twice).
    const std::optional<QList<OrderedJson>> noEntries;
    const auto read = [](const ApiAnswer& answer) -> std::optional<std::optional<QList<OrderedJson>>> {
        if (answer.status() != 200)
            return std::nullopt;
        // The entries are wrapped in an object under "data", so the top level of the answer is not
        // the list itself.
        const JsonValue data = answer.json()["data"];
        // A "data" value that is no array gives none without a log line. An empty array passes and
        // gives a set, empty list, so tryGetActivityLogs keeps "no entries" apart from "not read".
        if (!data.isArray())
            return std::nullopt;
        return std::optional<QList<OrderedJson>>(recordsOf<OrderedJson>(data, answer.status()));
    };
    co_return co_await fallbackRead(
        u"getActivityLogs"_s, ApiRequest::get(u"/api/logs"_s + q.toString()).forBusiness(businessId), noEntries, read);
}

// Checked forms for the administration pages

QCoro::Task<Supplier> ApiService::addSupplierChecked(qint64 businessId, QString name, std::optional<QString> phone,
                                                     std::optional<QString> email,
                                                     std::optional<QString> description) {
    // The request is the one addSupplier sends, with 201 again as the only accepted status; here
    // other statuses and transport failures reach the caller as exceptions.
    const ApiAnswer answer = co_await throwingRequest(addSupplierRequest(businessId, name, phone, email, description),
                                                      errorOr(u"Failed to save supplier. Please try again."_s), Statuses(201));
    // Read here, so that an accepted answer that cannot be read is told as a lost one.
    Supplier supplier = recordOf<Supplier>(objectOf(answer));
    // A record with id 0 counts as not stored, although the status was 201. An answer with id 12
    // is returned, while one with id 0 throws the same text as a refusal without a reason, so
    // callers can rely on a nonzero id.
    if (supplier.id == 0)
        throw ServiceError(u"Failed to save supplier. Please try again."_s);
    co_return supplier;
}

QCoro::Task<> ApiService::updateSupplierChecked(qint64 supplierId, qint64 businessId, QString name,
                                                std::optional<QString> phone, std::optional<QString> email,
                                                std::optional<QString> description) {
    // The awaited answer is dropped: returning normally is the whole success signal, and it needs
    // status 200.
    co_await throwingRequest(updateSupplierRequest(supplierId, businessId, name, phone, email, description),
                             errorOr(u"Failed to update supplier. Please try again."_s));
}

} // namespace veskora

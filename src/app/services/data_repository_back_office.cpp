// The back-office requests of the repository: each hands its arguments to the service client's
// method of the same name, choosing the business id where the request does not take it from the
// caller.

#include "data_repository.h"

#include "models/activity_log.h"
#include "models/business_update.h"
#include "models/cash_drawer_summary.h"
#include "models/customer.h"
#include "models/expense.h"
#include "models/item_return.h"
#include "models/purchase_order.h"
#include "models/purchase_receipt.h"
#include "models/stock_adjustment.h"
#include "models/stock_adjustment_list_response.h"
#include "models/supplier.h"

namespace veskora {

// ---- Purchasing ----

QCoro::Task<QList<PurchaseOrder>> DataRepository::getPurchaseOrders(qint64 businessId, QString search,
                                                                    QString status) {
    // The parameters are taken by value, so they live in the coroutine's frame until the answer
    // arrives; after the moves the texts must not be read again. The business id goes out as
    // given, without businessIdFor, so a caller's 0 is sent as 0.
    co_return co_await _apiService->getPurchaseOrders(businessId, std::move(search), std::move(status));
}

// The record's id comes before the shop's. Both are qint64, so swapped arguments would compile.
QCoro::Task<PurchaseOrder> DataRepository::getPurchaseOrderById(qint64 orderId, qint64 businessId) {
    co_return co_await _apiService->getPurchaseOrderById(orderId, businessId);
}

// An absent supplier or expected date is handed on as absent; only business ids ever get a
// fallback in this class. The three closing flags are plain bools side by side, so a call in the
// wrong order compiles: confirm, then expense, then cash.
QCoro::Task<PurchaseOrder>
DataRepository::createPurchaseOrder(qint64 businessId, std::optional<qint64> supplierId,
                                    std::optional<QString> expectedDate, double discountAmount, QString notes,
                                    QList<PurchaseOrderItem> items, bool confirmImmediately,
                                    bool addToExpense, bool deductFromCash) {
    co_return co_await _apiService->createPurchaseOrder(businessId, supplierId, std::move(expectedDate),
                                                        discountAmount, std::move(notes), std::move(items),
                                                        confirmImmediately, addToExpense, deductFromCash);
}

// Unlike the create call, this one starts with the order's id and has no confirm flag; confirming
// an existing order goes through confirmPurchaseOrder. There is no result to inspect, and an
// exception from the awaited call passes straight to the awaiting caller because nothing here
// catches it.
QCoro::Task<> DataRepository::updatePurchaseOrder(qint64 orderId, qint64 businessId,
                                                  std::optional<qint64> supplierId,
                                                  std::optional<QString> expectedDate, double discountAmount,
                                                  QString notes, QList<PurchaseOrderItem> items,
                                                  bool addToExpense, bool deductFromCash) {
    co_await _apiService->updatePurchaseOrder(orderId, businessId, supplierId, std::move(expectedDate),
                                              discountAmount, std::move(notes), std::move(items),
                                              addToExpense, deductFromCash);
}

// The answer comes back as JSON, not as a PurchaseOrder; getPurchaseOrderById is the call that
// gives the record for an id.
QCoro::Task<OrderedJson> DataRepository::confirmPurchaseOrder(qint64 orderId, qint64 businessId,
                                                              bool addToExpense, bool deductFromCash) {
    co_return co_await _apiService->confirmPurchaseOrder(orderId, businessId, addToExpense, deductFromCash);
}

QCoro::Task<> DataRepository::cancelPurchaseOrder(qint64 orderId, qint64 businessId) {
    co_await _apiService->cancelPurchaseOrder(orderId, businessId);
}

// Takes the same two ids in the same order as cancelPurchaseOrder, and neither method returns a
// value, so the compiler cannot tell one call from the other if they are mixed up.
QCoro::Task<> DataRepository::deletePurchaseOrder(qint64 orderId, qint64 businessId) {
    co_await _apiService->deletePurchaseOrder(orderId, businessId);
}

// Receipts are narrowed by search text alone; there is no status argument as there is for orders.
QCoro::Task<QList<PurchaseReceipt>> DataRepository::getPurchaseReceipts(qint64 businessId, QString search) {
    co_return co_await _apiService->getPurchaseReceipts(businessId, std::move(search));
}

QCoro::Task<PurchaseReceipt> DataRepository::getPurchaseReceiptById(qint64 receiptId, qint64 businessId) {
    co_return co_await _apiService->getPurchaseReceiptById(receiptId, businessId);
}

// A receipt carries neither an expected date nor the expense and cash flags of an order, so those
// choices cannot be made through this call.
QCoro::Task<PurchaseReceipt> DataRepository::createPurchaseReceipt(qint64 businessId,
                                                                   std::optional<qint64> supplierId,
                                                                   double discountAmount, QString notes,
                                                                   QList<PurchaseReceiptItem> items) {
    co_return co_await _apiService->createPurchaseReceipt(businessId, supplierId, discountAmount,
                                                          std::move(notes), std::move(items));
}

// ---- Returns and stock adjustments ----

QCoro::Task<QList<ItemReturn>> DataRepository::getItemReturns(qint64 businessId, QString search) {
    co_return co_await _apiService->getItemReturns(businessId, std::move(search));
}

QCoro::Task<ItemReturn> DataRepository::getItemReturnById(qint64 returnId, qint64 businessId) {
    co_return co_await _apiService->getItemReturnById(returnId, businessId);
}

// Reason and notes have the same type and stand next to each other, so keep their order when
// editing. For both, an absent value and an empty text are different inputs, and the difference is
// preserved up to the service client.
QCoro::Task<ItemReturn> DataRepository::createItemReturn(qint64 businessId, std::optional<qint64> customerId,
                                                         std::optional<QString> reason,
                                                         std::optional<QString> notes,
                                                         QList<ItemReturnLine> items, bool deductFromCash) {
    co_return co_await _apiService->createItemReturn(businessId, customerId, std::move(reason),
                                                     std::move(notes), std::move(items), deductFromCash);
}

// The filter comes before the search text here, while getPurchaseOrders and getCashDrawer take the
// search text first. All are QString, so the compiler does not notice a swap.
QCoro::Task<StockAdjustmentListResponse>
DataRepository::getStockAdjustments(qint64 businessId, QString reasonFilter, QString search) {
    co_return co_await _apiService->getStockAdjustments(businessId, std::move(reasonFilter),
                                                        std::move(search));
}

// The quantity and the adjustment type travel as separate arguments. This method neither checks
// the sign of the quantity nor derives one from the other, so the caller must supply a pair that
// agrees.
QCoro::Task<StockAdjustment> DataRepository::createStockAdjustment(qint64 businessId, qint64 productId,
                                                                   QString reason, QString adjustmentType,
                                                                   qint64 quantity, QString notes) {
    co_return co_await _apiService->createStockAdjustment(
        businessId, productId, std::move(reason), std::move(adjustmentType), quantity, std::move(notes));
}

// ---- Cash drawer ----

QCoro::Task<CashDrawerSummary> DataRepository::getCashDrawer(qint64 businessId, QString search,
                                                             QString typeFilter) {
    // Search text first, then the type filter: the reverse of getStockAdjustments.
    co_return co_await _apiService->getCashDrawer(businessId, std::move(search), std::move(typeFilter));
}

// The type is free text and the amount a double, both passed on unchecked; a wrong type or a
// negative amount is not stopped at this layer.
QCoro::Task<OrderedJson> DataRepository::adjustCashDrawer(qint64 businessId, QString type, double amount,
                                                          std::optional<QString> notes) {
    co_return co_await _apiService->adjustCashDrawer(businessId, std::move(type), amount, std::move(notes));
}

QCoro::Task<CashierShift> DataRepository::closeCashShift(qint64 businessId, double actualCash,
                                                         std::optional<QString> notes, bool adjustDrawer) {
    // The counted cash is passed as given and is not compared with the drawer's figures here.
    // Whether the drawer is adjusted as well rests on the last flag alone.
    co_return co_await _apiService->closeCashShift(businessId, actualCash, std::move(notes), adjustDrawer);
}

// ---- Expenses and suppliers ----

QCoro::Task<QList<Expense>> DataRepository::getExpenses() {
    // Called without an argument, businessIdFor gives the configured id, or 0 when none is set.
    // The id is worked out before the request is awaited, so a later setBusinessId does not alter
    // a request already under way.
    co_return co_await _apiService->getExpenses(businessIdFor());
}

// Refusal can show up here as a false result, so a caller that ignores the bool misses it;
// addExpenseChecked is the form that cannot be ignored in that way.
QCoro::Task<bool> DataRepository::addExpense(QString title, double amount, QString expenseType,
                                             std::optional<QString> notes, bool deductFromCash) {
    co_return co_await _apiService->addExpense(businessIdFor(), std::move(title), amount,
                                               std::move(expenseType), std::move(notes), deductFromCash);
}

QCoro::Task<> DataRepository::addExpenseChecked(QString title, double amount, QString expenseType,
                                                std::optional<QString> notes, bool deductFromCash) {
    co_await _apiService->addExpenseChecked(businessIdFor(), std::move(title), amount, std::move(expenseType),
                                            std::move(notes), deductFromCash);
}

// With 12 configured, no argument asks for shop 12, a given 5 asks for shop 5, and a given 0 asks
// for 0, because an optional holding 0 still counts as given.
QCoro::Task<QList<Supplier>> DataRepository::getSuppliers(std::optional<qint64> businessId,
                                                          std::optional<QString> search) {
    co_return co_await _apiService->getSuppliers(businessIdFor(businessId), std::move(search));
}

QCoro::Task<std::optional<QList<Supplier>>> DataRepository::tryGetSuppliers(std::optional<qint64> businessId,
                                                                            std::optional<QString> search) {
    // The optional is returned untouched, so callers can tell a failed read (no value) from a shop
    // without suppliers (an empty list). Collapsing the two here would take away the reason for
    // this form.
    co_return co_await _apiService->tryGetSuppliers(businessIdFor(businessId), std::move(search));
}

// The business id leads here, whereas updateSupplier and deleteSupplier lead with the supplier's
// id. Test the result before using it, since it may hold no supplier.
QCoro::Task<std::optional<Supplier>> DataRepository::addSupplier(std::optional<qint64> businessId,
                                                                 QString name, std::optional<QString> phone,
                                                                 std::optional<QString> email,
                                                                 std::optional<QString> description) {
    co_return co_await _apiService->addSupplier(businessIdFor(businessId), std::move(name), std::move(phone),
                                                std::move(email), std::move(description));
}

// A plain qint64 converts silently to the optional business id, so two swapped ids compile. Absent
// phone, email or description values stay absent; no earlier values are looked up to fill them in.
QCoro::Task<bool> DataRepository::updateSupplier(qint64 supplierId, std::optional<qint64> businessId,
                                                 QString name, std::optional<QString> phone,
                                                 std::optional<QString> email,
                                                 std::optional<QString> description) {
    co_return co_await _apiService->updateSupplier(supplierId, businessIdFor(businessId), std::move(name),
                                                   std::move(phone), std::move(email),
                                                   std::move(description));
}

QCoro::Task<bool> DataRepository::deleteSupplier(qint64 supplierId, std::optional<qint64> businessId) {
    // For example, deleteSupplier(9) with 12 configured sends supplier 9 and business 12.
    co_return co_await _apiService->deleteSupplier(supplierId, businessIdFor(businessId));
}

QCoro::Task<> DataRepository::deleteSupplierChecked(qint64 supplierId, std::optional<qint64> businessId) {
    co_await _apiService->deleteSupplierChecked(supplierId, businessIdFor(businessId));
}

// ---- Activity log ----

QCoro::Task<QList<ActivityLog>> DataRepository::getActivityLogs(std::optional<QString> action,
                                                                std::optional<qint64> businessId,
                                                                std::optional<QString> search) {
    // Built on tryGetActivityLogs so that fetching and conversion exist once. The business id is
    // passed on unresolved because that method applies businessIdFor itself.
    const std::optional<QList<ActivityLog>> logs =
        co_await tryGetActivityLogs(std::move(action), businessId, std::move(search));
    // A failed read and a log without entries both end as an empty list here; callers that must
    // tell them apart need the try form.
    co_return logs.value_or(QList<ActivityLog>{});
}

// Works in three steps: fetch the raw entries, gather them into one JSON array, then read that
// array back through a document and convert item by item.
QCoro::Task<std::optional<QList<ActivityLog>>> DataRepository::tryGetActivityLogs(std::optional<QString> action,
                                                                                  std::optional<qint64> businessId,
                                                                                  std::optional<QString> search) {
    const std::optional<QList<OrderedJson>> entries = co_await _apiService->tryGetActivityLogs(
        std::move(action), businessIdFor(businessId), std::move(search));
    // This test has to precede the dereference below. An empty list is not a failure: it passes
    // the test and comes out as an optional holding an empty list.
    if (!entries)
        co_return std::nullopt;
    // One document for all entries; converting an entry never fails.
    OrderedJson all = OrderedJson::array();
    // Entries are appended in the order received, and nothing later sorts them, which is how the
    // service's order reaches the caller.
    for (const OrderedJson& entry : *entries)
        all.push_back(entry);
    // A named local, so the document outlasts the loop that reads its values.
    const JsonDocument doc = JsonDocument::fromJson(all);
    QList<ActivityLog> logs;
    for (const JsonValue& entry : doc.root().items())
        logs.append(ActivityLog::fromMap(entry));
    co_return logs;
}

// Checked forms for the administration pages

QCoro::Task<> DataRepository::updateBusinessChecked(qint64 businessId, BusinessUpdate business) {
    // The id names the shop being changed, so it is not run through businessIdFor: a fallback
    // could direct the change at the configured shop instead.
    co_await _apiService->updateBusinessChecked(businessId, std::move(business));
}

// As with the update, the target must be named explicitly; there is no default that could pick a
// shop to delete.
QCoro::Task<> DataRepository::deleteBusinessChecked(qint64 businessId) {
    co_await _apiService->deleteBusinessChecked(businessId);
}

// Returns a plain Supplier where addSupplier returns an optional, so failure reaches the caller as
// an exception and needs a catch, not a test for an empty result.
QCoro::Task<Supplier> DataRepository::addSupplierChecked(std::optional<qint64> businessId, QString name,
                                                         std::optional<QString> phone, std::optional<QString> email,
                                                         std::optional<QString> description) {
    co_return co_await _apiService->addSupplierChecked(businessIdFor(businessId), std::move(name), std::move(phone),
                                                       std::move(email), std::move(description));
}

QCoro::Task<> DataRepository::updateSupplierChecked(qint64 supplierId, std::optional<qint64> businessId, QString name,
                                                    std::optional<QString> phone, std::optional<QString> email,
                                                    std::optional<QString> description) {
    co_await _apiService->updateSupplierChecked(supplierId, businessIdFor(businessId), std::move(name),
                                                std::move(phone), std::move(email), std::move(description));
}

// There is no business id parameter: the customer is always created under the configured shop, or
// 0 when none is set. Email and address have no defaults here, so callers without them pass
// std::nullopt.
QCoro::Task<Customer> DataRepository::createCustomerChecked(QString name, std::optional<QString> phone,
                                                            std::optional<QString> email,
                                                            std::optional<QString> address) {
    co_return co_await _apiService->createCustomerChecked(businessIdFor(), std::move(name), std::move(phone),
                                                          std::move(email), std::move(address));
}

// No business id is involved, as these settings belong to the platform and not to a shop.
QCoro::Task<> DataRepository::saveSuperAdminSettingsChecked(SettingEntries settings) {
    co_await _apiService->saveSuperAdminSettingsChecked(std::move(settings));
}

QCoro::Task<> DataRepository::savePlatformBrandingChecked(SettingEntries branding) {
    co_await _apiService->savePlatformBrandingChecked(std::move(branding));
}

// An optional holding an empty map means the read succeeded with no entries, so check for a value
// before checking for emptiness.
QCoro::Task<std::optional<QMap<QString, QString>>> DataRepository::tryGetSuperAdminSettings() {
    co_return co_await _apiService->tryGetSuperAdminSettings();
}

// Follows the same convention as tryGetSuperAdminSettings; a caller about to save an edited copy
// should first make sure that a value was read.
QCoro::Task<std::optional<QMap<QString, QString>>> DataRepository::tryGetPlatformBranding() {
    co_return co_await _apiService->tryGetPlatformBranding();
}

} // namespace veskora

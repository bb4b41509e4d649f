#pragma once

#include "api_answer.h"
#include "api_request.h"
#include "app_export.h"
#include "auth_http_client.h"
#include "config/db_config.h"
#include "models/json_readers.h"
#include "models/user_session.h"
#include "platform_defaults.h"
#include "query_string.h"
#include "service_error.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace veskora {

// The line type of both purchasing documents (models/purchase_line.h), under the two names the
// requests use; declared here so that this header needs no record's header.
class PurchaseLine;
using PurchaseOrderItem = PurchaseLine;
using PurchaseReceiptItem = PurchaseLine;

// Write these results with designated initialisers only in a co_return, never inside a co_await
// expression (see api_request.h).

// The answer of the sign-in request.
struct SignInResult {
    bool success = false;
    std::optional<UserSession> user{}; // set on success
    std::optional<QString> token{};  // on success: the token, or none when the answer has none
    QString error{};                 // on failure
};

// The answer of the connection test.
struct ConnectionTestResult {
    bool success = false;
    qint64 latencyMs = 0;
    QString message{};
    std::optional<QString> error{}; // set when no answer arrived
};

// The service client: one method per request of the service. Every method follows one of four
// failure conventions, each a helper below that the method calls by name:
//   fallbackRead    catches every failure, logs "API <method> error: ...", gives a fallback
//   truthWrite      true for the expected statuses, false for anything else
//   throwingRequest throws ServiceError(message) for an unexpected status; transport failures pass
//   uncheckedWrite  sends and ignores the status; transport failures pass
class VESKORA_APP_EXPORT ApiService {
public:
    explicit ApiService(std::shared_ptr<DbConfig> config);

    // Called (synchronously) when an answer says the session ended; installed by the entry point.
    static inline std::function<void()> onSessionExpired;

    struct TimeLimits {
        std::chrono::milliseconds standard{15000};
        std::chrono::milliseconds health{5000};
        std::chrono::milliseconds upload{30000};
    };
    // Process-wide; tests shorten them.
    static TimeLimits& timeLimits();
    static std::chrono::milliseconds limitFor(TimeLimit limit);

    std::shared_ptr<DbConfig> config; // shared with the repository
    std::optional<qint64> currentUserId;
    std::optional<QString> userToken;

    // The base address of every request, from the configuration at each use.
    QString baseUrl() const;
    // The headers of a request for a business id; none uses the configured one ("null" when
    // neither is known).
    HttpHeaders _headers(std::optional<qint64> businessId = std::nullopt) const;

    QCoro::Task<SignInResult> authenticateUser(QString username, QString password);
    QCoro::Task<ConnectionTestResult> testConnection();

    // ---- Shop requests: settings, sales, catalogue, tenants, dashboard ----
    // Each family is defined in its own file (api_service_settings.cpp, _sales, _catalogue,
    // _tenants, _dashboard); every request reads its answer through api_answer_readers.h.
    // The records are named here with their class key on first use, which declares them in this
    // namespace without including them; the callers include the records they use.

    // Settings
    QCoro::Task<struct StoreSettings> fetchSettings(qint64 businessId);
    // The same read, with none instead of the built-in defaults when the settings could not be read.
    QCoro::Task<std::optional<StoreSettings>> tryFetchSettings(qint64 businessId);
    // True when the service accepted the settings (status 200).
    QCoro::Task<bool> saveSettings(qint64 businessId, StoreSettings settings);
    // The same save; throws ServiceError, with the answer's "error" text as its reason, when the
    // service did not accept them. Transport failures and time-outs pass.
    QCoro::Task<> saveSettingsChecked(qint64 businessId, StoreSettings settings);
    QCoro::Task<QMap<QString, QString>> getSuperAdminSettings();
    QCoro::Task<bool> saveSuperAdminSettings(QMap<QString, QString> settings);
    // The same with the keys in the order given.
    QCoro::Task<bool> saveSuperAdminSettings(SettingEntries settings);
    QCoro::Task<QMap<QString, QString>> getPlatformBranding();
    QCoro::Task<bool> savePlatformBranding(QMap<QString, QString> branding);
    QCoro::Task<bool> savePlatformBranding(SettingEntries branding);

    // Sales
    QCoro::Task<QList<class Bill>> fetchBills(qint64 businessId, int limit);
    // The same read, with none instead of an empty list when the bills could not be read.
    QCoro::Task<std::optional<QList<Bill>>> tryFetchBills(qint64 businessId, int limit);
    QCoro::Task<QList<class BillItem>> fetchBillItems(qint64 billId);
    // Throws ServiceError "Failed to create bill: <answer>" for a status other than 200/201.
    QCoro::Task<Bill> createBill(qint64 businessId, struct BillDraft draft);
    QCoro::Task<std::optional<Bill>> updateBill(qint64 businessId, qint64 billId, BillDraft draft);
    QCoro::Task<bool> cancelBill(qint64 billId);
    QCoro::Task<bool> settleBill(qint64 billId, QString paymentMethod,
                                 std::optional<std::vector<class BillPayment>> payments = std::nullopt);
    QCoro::Task<std::optional<Bill>> cancelBillItem(qint64 billId, qint64 lineId);
    QCoro::Task<QList<Bill>> fetchPendingBills(qint64 businessId);
    // {"count": unpaid bills, "total": their sum}; {"count": 0, "total": 0.0} when unreadable.
    QCoro::Task<OrderedJson> fetchPendingDues(qint64 businessId);

    // Catalogue and customers
    QCoro::Task<QList<class Product>> fetchProducts(qint64 businessId);
    // The same read, with none instead of the empty list when the answer could not be read.
    QCoro::Task<std::optional<QList<Product>>> tryFetchProducts(qint64 businessId);
    // The products request with its answer left unread, so that a large catalogue can be read off
    // the UI thread; none when no answer came (logged as fetchProducts). readProducts is the read
    // tryFetchProducts makes of it: none for another status or shape, ServiceError (Decode) for an
    // element that is no object. It touches nothing shared, so any thread may run it. With a
    // stream, the body of an answer the stream takes goes to it as it arrives.
    QCoro::Task<std::optional<class ApiAnswer>> fetchProductsAnswer(qint64 businessId,
                                                                    std::shared_ptr<class BodyStream> stream = {});
    static std::optional<QList<Product>> readProducts(const ApiAnswer& answer);
    // "API <method> error: <failure>" to the debug log, for a read finished elsewhere.
    static void logReadFailure(const QString& method, const std::exception& e) { logFailure(method, e); }
    // Throws ServiceError "Failed to search products (<status>)".
    QCoro::Task<QList<Product>> searchProducts(qint64 businessId, int limit, QString search);
    QCoro::Task<Product> createProduct(qint64 businessId, struct ProductFields fields);
    // The writes below throw ServiceError for a status other than 2xx.
    QCoro::Task<> updateProduct(qint64 productId, ProductFields fields);
    QCoro::Task<> deleteProduct(qint64 productId);
    QCoro::Task<QList<class Category>> fetchCategories(qint64 businessId);
    QCoro::Task<Category> createCategory(qint64 businessId, QString name, QString description,
                                         qint64 gstPercentage);
    QCoro::Task<> updateCategory(qint64 categoryId, QString name, QString description, qint64 gstPercentage);
    QCoro::Task<> deleteCategory(qint64 categoryId);
    // The walk-in customer alone when the list cannot be read.
    QCoro::Task<QList<class Customer>> fetchCustomers(qint64 businessId, std::optional<QString> search);
    // The same request; none when the list could not be read (logged as fetchCustomers).
    QCoro::Task<std::optional<QList<Customer>>> tryFetchCustomers(qint64 businessId, std::optional<QString> search);
    // Never throws: a customer the service did not create comes back with id 0 ("not saved").
    QCoro::Task<Customer> createCustomer(qint64 businessId, QString name, std::optional<QString> phone,
                                         std::optional<QString> email, std::optional<QString> address);
    QCoro::Task<> updateCustomer(Customer customer);
    QCoro::Task<> deleteCustomer(qint64 customerId);
    QCoro::Task<QList<OrderedJson>> fetchMediaList(qint64 businessId);
    // Throws ServiceError "Failed to upload image: <answer>"; gives the entry with "id" and "url".
    QCoro::Task<OrderedJson> uploadMedia(qint64 businessId, QByteArray bytes, QString fileName);
    QCoro::Task<bool> deleteMedia(qint64 mediaId);

    // Shops and staff accounts
    QCoro::Task<QList<class BusinessModel>> getBusinesses();
    QCoro::Task<std::optional<OrderedJson>> getBusinessDetail(qint64 businessId);
    // True only for status 201.
    QCoro::Task<bool> createBusiness(struct BusinessCreation business);
    QCoro::Task<bool> updateBusiness(qint64 businessId, struct BusinessUpdate business);
    QCoro::Task<bool> deleteBusiness(qint64 businessId);
    // Every account when no shop is given.
    QCoro::Task<QList<OrderedJson>> getPlatformUsers(std::optional<qint64> businessId);
    // None when the accounts could not be read (getPlatformUsers gives the empty list then).
    QCoro::Task<std::optional<QList<OrderedJson>>> tryGetPlatformUsers(std::optional<qint64> businessId);
    // True only for status 201.
    QCoro::Task<bool> createStoreUser(struct StoreUserCreation user);
    QCoro::Task<bool> updateStoreUser(qint64 userId, struct StoreUserUpdate user);
    QCoro::Task<bool> deleteStoreUser(qint64 userId);
    // The same changes for the pages that tell why one failed: each throws ServiceError, with the
    // answer's "error" text as its reason, for a status other than the one its true needs.
    // Transport failures and time-outs pass.
    QCoro::Task<> createBusinessChecked(BusinessCreation business);
    QCoro::Task<> createStoreUserChecked(StoreUserCreation user);
    QCoro::Task<> updateStoreUserChecked(qint64 userId, StoreUserUpdate user);
    QCoro::Task<> deleteStoreUserChecked(qint64 userId);

    // Dashboard and reports
    // Never throws; the empty dashboard when the answer cannot be read.
    QCoro::Task<class DashboardData> fetchDashboardData(qint64 businessId);
    QCoro::Task<std::optional<OrderedJson>> getReports(qint64 businessId, std::optional<QString> startDate,
                                                       std::optional<QString> endDate);
    // The same request with its answer left unread, so that a large shop's answer can be read off
    // the UI thread; none when no answer came (logged as getReports). readReports and
    // readReportSeries are the reads of it: none for a status other than 200, ServiceError
    // (Decode) for an answer that is no JSON object. They touch nothing shared, so any thread may
    // run them.
    QCoro::Task<std::optional<ApiAnswer>> fetchReportsAnswer(qint64 businessId, std::optional<QString> startDate,
                                                             std::optional<QString> endDate);
    static std::optional<class ReportData> readReports(const ApiAnswer& answer);
    static std::optional<class DashboardSeries> readReportSeries(const ApiAnswer& answer);
    // ---- end of shop requests ----

    // ---- Back-office requests: purchasing, returns, stock, cash drawer, expenses, suppliers, activity log ----
    // The records are named here with "class" where they first appear, which declares them in this
    // namespace; include a record's header to use a result.
    // Purchasing. The caller gives the business id (the page's chosen store).
    QCoro::Task<QList<class PurchaseOrder>> getPurchaseOrders(qint64 businessId, QString search, QString status);
    QCoro::Task<PurchaseOrder> getPurchaseOrderById(qint64 orderId, qint64 businessId);
    QCoro::Task<PurchaseOrder> createPurchaseOrder(qint64 businessId, std::optional<qint64> supplierId,
                                                   std::optional<QString> expectedDate, double discountAmount,
                                                   QString notes, QList<PurchaseOrderItem> items,
                                                   bool confirmImmediately, bool addToExpense, bool deductFromCash);
    QCoro::Task<> updatePurchaseOrder(qint64 orderId, qint64 businessId, std::optional<qint64> supplierId,
                                      std::optional<QString> expectedDate, double discountAmount, QString notes,
                                      QList<PurchaseOrderItem> items, bool addToExpense, bool deductFromCash);
    // The service's answer; the page reads "receipt_number" from it.
    QCoro::Task<OrderedJson> confirmPurchaseOrder(qint64 orderId, qint64 businessId, bool addToExpense,
                                                  bool deductFromCash);
    QCoro::Task<> cancelPurchaseOrder(qint64 orderId, qint64 businessId);
    QCoro::Task<> deletePurchaseOrder(qint64 orderId, qint64 businessId);
    QCoro::Task<QList<class PurchaseReceipt>> getPurchaseReceipts(qint64 businessId, QString search);
    QCoro::Task<PurchaseReceipt> getPurchaseReceiptById(qint64 receiptId, qint64 businessId);
    QCoro::Task<PurchaseReceipt> createPurchaseReceipt(qint64 businessId, std::optional<qint64> supplierId,
                                                       double discountAmount, QString notes,
                                                       QList<PurchaseReceiptItem> items);

    // Returns and stock adjustments. The caller gives the business id.
    QCoro::Task<QList<class ItemReturn>> getItemReturns(qint64 businessId, QString search);
    QCoro::Task<ItemReturn> getItemReturnById(qint64 returnId, qint64 businessId);
    QCoro::Task<ItemReturn> createItemReturn(qint64 businessId, std::optional<qint64> customerId,
                                             std::optional<QString> reason, std::optional<QString> notes,
                                             QList<class ItemReturnLine> items, bool deductFromCash);
    QCoro::Task<class StockAdjustmentListResponse> getStockAdjustments(qint64 businessId, QString reasonFilter,
                                                                       QString search);
    QCoro::Task<class StockAdjustment> createStockAdjustment(qint64 businessId, qint64 productId, QString reason,
                                                             QString adjustmentType, qint64 quantity,
                                                             QString notes);

    // Cash drawer. The caller gives the business id.
    QCoro::Task<class CashDrawerSummary> getCashDrawer(qint64 businessId, QString search, QString typeFilter);
    QCoro::Task<OrderedJson> adjustCashDrawer(qint64 businessId, QString type, double amount,
                                              std::optional<QString> notes);
    QCoro::Task<class CashierShift> closeCashShift(qint64 businessId, double actualCash,
                                                   std::optional<QString> notes, bool adjustDrawer);

    // Expenses and suppliers: never fail towards the caller. The repository chooses the business id.
    QCoro::Task<QList<class Expense>> getExpenses(qint64 businessId);
    QCoro::Task<bool> addExpense(qint64 businessId, QString title, double amount, QString expenseType,
                                 std::optional<QString> notes, bool deductFromCash);
    QCoro::Task<QList<class Supplier>> getSuppliers(qint64 businessId, std::optional<QString> search);
    // The same request; none when the list could not be read (logged as getSuppliers).
    QCoro::Task<std::optional<QList<Supplier>>> tryGetSuppliers(qint64 businessId, std::optional<QString> search);
    QCoro::Task<std::optional<Supplier>> addSupplier(qint64 businessId, QString name, std::optional<QString> phone,
                                                     std::optional<QString> email,
                                                     std::optional<QString> description);
    QCoro::Task<bool> updateSupplier(qint64 supplierId, qint64 businessId, QString name,
                                     std::optional<QString> phone, std::optional<QString> email,
                                     std::optional<QString> description);
    QCoro::Task<bool> deleteSupplier(qint64 supplierId, qint64 businessId);
    // The same delete; throws ServiceError, with the answer's "error" text as its reason, for a
    // status other than 200. Transport failures and time-outs pass.
    QCoro::Task<> deleteSupplierChecked(qint64 supplierId, qint64 businessId);

    // Activity log: the raw entry objects, in the service's order; never fails towards the caller.
    QCoro::Task<QList<OrderedJson>> getActivityLogs(std::optional<QString> action, qint64 businessId,
                                                    std::optional<QString> search);
    // None when the entries could not be read (getActivityLogs gives the empty list then).
    QCoro::Task<std::optional<QList<OrderedJson>>> tryGetActivityLogs(std::optional<QString> action, qint64 businessId,
                                                                      std::optional<QString> search);
    // ---- end of back-office requests ----

    // Checked forms for the administration pages
    // The same requests as their truth-value forms, for the pages that tell a refusal from a lost
    // answer: each throws ServiceError, with the answer's "error" text as its reason, for a status
    // other than the one its true needs. Transport failures and time-outs pass.
    QCoro::Task<> updateBusinessChecked(qint64 businessId, BusinessUpdate business);
    QCoro::Task<> deleteBusinessChecked(qint64 businessId);
    // The stored supplier; a 201 answer that names no supplier (or id 0) is a refusal.
    QCoro::Task<Supplier> addSupplierChecked(qint64 businessId, QString name, std::optional<QString> phone,
                                             std::optional<QString> email, std::optional<QString> description);
    QCoro::Task<> updateSupplierChecked(qint64 supplierId, qint64 businessId, QString name,
                                        std::optional<QString> phone, std::optional<QString> email,
                                        std::optional<QString> description);
    // The stored customer; a 200/201 answer that names no customer (or id 0) is a refusal.
    QCoro::Task<Customer> createCustomerChecked(qint64 businessId, QString name, std::optional<QString> phone,
                                                std::optional<QString> email, std::optional<QString> address);
    QCoro::Task<> saveSuperAdminSettingsChecked(SettingEntries settings);
    QCoro::Task<> savePlatformBrandingChecked(SettingEntries branding);
    // The platform's settings and branding as the service holds them; none when not read (the
    // plain getters give the defaults then).
    QCoro::Task<std::optional<QMap<QString, QString>>> tryGetSuperAdminSettings();
    QCoro::Task<std::optional<QMap<QString, QString>>> tryGetPlatformBranding();

    // A multipart/form-data body: each text field, then each file, between boundary lines.
    static QByteArray multipartBytes(const MultipartBody& body, const QByteArray& boundary);
    // A text as a quoted header parameter: backslash and quote escaped, CR and LF left out.
    static QByteArray quotedParameter(const QString& text);

    // Checked forms for the shop pages: the same requests, throwing ServiceError (with the
    // answer's "error" text as its reason) for a status other than the expected ones; transport
    // failures and time-outs pass, so a page can tell a lost answer from a refusal.
    QCoro::Task<> addExpenseChecked(qint64 businessId, QString title, double amount, QString expenseType,
                                    std::optional<QString> notes, bool deductFromCash);
    QCoro::Task<> cancelBillChecked(qint64 billId);
    QCoro::Task<> settleBillChecked(qint64 billId, QString paymentMethod,
                                    std::optional<std::vector<BillPayment>> payments = std::nullopt);
    QCoro::Task<> deleteMediaChecked(qint64 mediaId);

protected:
    // A fresh boundary for one multipart body.
    static QByteArray multipartBoundary();
    // The address of a path (with its encoded query) on the base address.
    QUrl requestUrl(const QString& path) const;
    // Sends one request and gives its whole answer; throws ServiceError for a transport
    // failure, a time-out or a refused address.
    QCoro::Task<ApiAnswer> send(ApiRequest request) const;

    // Fallback read: read(answer) gives the result, or nullopt for an unexpected status or shape
    // (fallback, no log line). Any failure, also one thrown by read, is logged as
    // "API <method> error: <failure>" and gives the fallback.
    template <typename T, typename Read>
    QCoro::Task<T> fallbackRead(QString method, ApiRequest request, T fallback, Read read) const;

    // Truth-value write: true when the status is one of okStatuses. A failure gives false, logged
    // as "API <method> error: ..." when logFailures is set.
    QCoro::Task<bool> truthWrite(QString method, ApiRequest request, Statuses okStatuses = 200,
                                 bool logFailures = true) const;

    // Throwing request: gives the answer when its status is one of okStatuses, else throws
    // ServiceError(failureMessage(answer)). Transport failures and time-outs pass unchanged.
    using FailureMessage = std::function<QString(const ApiAnswer&)>;
    QCoro::Task<ApiAnswer> throwingRequest(ApiRequest request, FailureMessage failureMessage,
                                           Statuses okStatuses = 200) const;
    // The usual failure message: the answer's "error" text, else the fixed text.
    static FailureMessage errorOr(QString fixedText);
    // A fixed failure message whatever the answer says.
    static FailureMessage fixedMessage(QString text);

    // Unchecked write: sends and ignores the status. Transport failures and time-outs pass.
    QCoro::Task<> uncheckedWrite(ApiRequest request) const;

    // "API <method> error: <failure>" to the debug log.
    static void logFailure(const QString& method, const std::exception& e);
};

template <typename T, typename Read>
QCoro::Task<T> ApiService::fallbackRead(QString method, ApiRequest request, T fallback, Read read) const {
    try {
        const ApiAnswer answer = co_await send(std::move(request));
        std::optional<T> value = read(answer);
        if (value)
            co_return std::move(*value);
    } catch (const std::exception& e) {
        logFailure(method, e);
    }
    co_return fallback;
}

} // namespace veskora

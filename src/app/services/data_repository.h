#pragma once

#include "api_service.h"
#include "app_export.h"
#include "config/db_config.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <memory>
#include <optional>

namespace veskora {

// The one facade through which screens and state objects reach the service. It shares its
// DbConfig with the ApiService it owns, fills in the business id of each request, and forwards
// the signed-in user's id and token to the service client. It keeps no data.
class VESKORA_APP_EXPORT DataRepository {
public:
    explicit DataRepository(std::shared_ptr<DbConfig> config);
    DataRepository(const DataRepository&) = delete;
    DataRepository& operator=(const DataRepository&) = delete;

    std::shared_ptr<DbConfig> config;

    // None sends the API key again instead of a token.
    void setUserToken(std::optional<QString> token);
    void setCurrentUserId(qint64 id);
    void setBusinessId(qint64 id);
    // Nobody is signed in: requests carry neither a user id nor a token.
    void clearSession();

    // What a product image request to the service's own host carries: the service's usual
    // headers but the content type (an image request has no body).
    QList<QPair<QByteArray, QByteArray>> imageRequestHeaders() const;
    // The service's address, the one host image requests send those headers to.
    QUrl serviceOrigin() const;

    // The business id of a request: the caller's when given, else the configured one, else 0.
    qint64 businessIdFor(std::optional<qint64> given = std::nullopt) const;

    QCoro::Task<SignInResult> authenticateUser(QString username, QString password);
    QCoro::Task<ConnectionTestResult> testConnection();

    // ---- Shop requests: settings, sales, catalogue, tenants, dashboard ----
    // Each forwards to the service request of the same purpose (ApiService), adding the business
    // id where the request needs one.

    // Settings
    QCoro::Task<StoreSettings> fetchSettings();
    // None when the settings could not be read (fetchSettings gives the built-in defaults then).
    QCoro::Task<std::optional<StoreSettings>> tryFetchSettings();
    QCoro::Task<bool> saveSettings(StoreSettings settings);
    // Throws ServiceError with the service's reason when the settings were not saved.
    QCoro::Task<> saveSettingsChecked(StoreSettings settings);
    QCoro::Task<QMap<QString, QString>> getSuperAdminSettings();
    QCoro::Task<bool> saveSuperAdminSettings(QMap<QString, QString> settings);
    // The same with the keys in the order given (the platform settings page's sections).
    QCoro::Task<bool> saveSuperAdminSettings(SettingEntries settings);
    QCoro::Task<QMap<QString, QString>> getPlatformBranding();
    QCoro::Task<bool> savePlatformBranding(QMap<QString, QString> branding);
    QCoro::Task<bool> savePlatformBranding(SettingEntries branding);

    // Sales
    // The ten latest bills.
    QCoro::Task<QList<Bill>> fetchBills();
    // The ten latest bills, or none when they could not be read.
    QCoro::Task<std::optional<QList<Bill>>> tryFetchBills();
    // The order history's latest 100 bills; none when the read failed (not the same as no bills).
    QCoro::Task<std::optional<QList<Bill>>> tryFetchBillsWithItems();
    // The hundred latest bills.
    QCoro::Task<QList<Bill>> fetchBillsWithItems();
    QCoro::Task<QList<BillItem>> fetchBillItems(qint64 billId);
    QCoro::Task<Bill> createBill(BillDraft draft);
    QCoro::Task<std::optional<Bill>> updateBill(qint64 billId, BillDraft draft);
    QCoro::Task<bool> cancelBill(qint64 billId);
    QCoro::Task<bool> settleBill(qint64 billId, QString paymentMethod,
                                 std::optional<std::vector<BillPayment>> payments = std::nullopt);
    QCoro::Task<std::optional<Bill>> cancelBillItem(qint64 billId, qint64 lineId);
    QCoro::Task<QList<Bill>> fetchPendingBills();
    QCoro::Task<OrderedJson> fetchPendingDues();

    // Catalogue and customers
    QCoro::Task<QList<Product>> fetchProducts();
    // None when the products could not be read (fetchProducts gives the empty list then).
    QCoro::Task<std::optional<QList<Product>>> tryFetchProducts();
    // The same request with its answer unread, for a reader on another thread, and that read
    // (ApiService::readProducts); a failure of the read is logged with logProductsReadFailure.
    QCoro::Task<std::optional<ApiAnswer>> fetchProductsAnswer(std::shared_ptr<class BodyStream> stream = {});
    static std::optional<QList<Product>> readProducts(const ApiAnswer& answer);
    static void logProductsReadFailure(const std::exception& e);
    // The caller's shop, not the configured one.
    QCoro::Task<QList<Product>> searchProducts(qint64 businessId, int limit, QString search);
    QCoro::Task<Product> createProduct(ProductFields fields);
    QCoro::Task<> updateProduct(qint64 productId, ProductFields fields);
    QCoro::Task<> deleteProduct(qint64 productId);
    QCoro::Task<QList<Category>> fetchCategories();
    QCoro::Task<Category> createCategory(QString name, QString description, qint64 gstPercentage);
    QCoro::Task<> updateCategory(qint64 categoryId, QString name, QString description, qint64 gstPercentage);
    QCoro::Task<> deleteCategory(qint64 categoryId);
    QCoro::Task<QList<Customer>> fetchCustomers(std::optional<QString> search = std::nullopt);
    // None when the list could not be read (fetchCustomers gives the walk-in customer alone then).
    QCoro::Task<std::optional<QList<Customer>>> tryFetchCustomers(std::optional<QString> search = std::nullopt);
    QCoro::Task<Customer> createCustomer(QString name, std::optional<QString> phone,
                                         std::optional<QString> email = std::nullopt,
                                         std::optional<QString> address = std::nullopt);
    // The service finds an existing customer with these details or creates one; id 0 means not saved.
    QCoro::Task<Customer> getOrCreateCustomer(QString name, std::optional<QString> phone);
    QCoro::Task<> updateCustomer(Customer customer);
    QCoro::Task<> deleteCustomer(qint64 customerId);
    QCoro::Task<QList<OrderedJson>> fetchMediaList();
    QCoro::Task<OrderedJson> uploadMedia(QByteArray bytes, QString fileName);
    QCoro::Task<bool> deleteMedia(qint64 mediaId);

    // Shops and staff accounts
    QCoro::Task<QList<BusinessModel>> getBusinesses();
    QCoro::Task<std::optional<OrderedJson>> getBusinessDetail(qint64 businessId);
    QCoro::Task<bool> createBusiness(BusinessCreation business);
    QCoro::Task<bool> updateBusiness(qint64 businessId, BusinessUpdate business);
    QCoro::Task<bool> deleteBusiness(qint64 businessId);
    QCoro::Task<QList<OrderedJson>> getPlatformUsers(std::optional<qint64> businessId = std::nullopt);
    // None when the accounts could not be read (the staff page then says so).
    QCoro::Task<std::optional<QList<OrderedJson>>> tryGetPlatformUsers(std::optional<qint64> businessId = std::nullopt);
    QCoro::Task<bool> createStoreUser(StoreUserCreation user);
    QCoro::Task<bool> updateStoreUser(qint64 userId, StoreUserUpdate user);
    QCoro::Task<bool> deleteStoreUser(qint64 userId);
    // The same changes, throwing ServiceError with the service's reason when refused.
    QCoro::Task<> createBusinessChecked(BusinessCreation business);
    QCoro::Task<> createStoreUserChecked(StoreUserCreation user);
    QCoro::Task<> updateStoreUserChecked(qint64 userId, StoreUserUpdate user);
    QCoro::Task<> deleteStoreUserChecked(qint64 userId);

    // Dashboard and reports
    QCoro::Task<DashboardData> fetchDashboardData();
    // The given shop, else the configured one.
    QCoro::Task<std::optional<OrderedJson>> fetchReports(std::optional<qint64> businessId,
                                                         std::optional<QString> startDate,
                                                         std::optional<QString> endDate);
    // The same answer read on the answer worker: the reports page's record (all zero and empty when
    // it could not be read, as ReportData::fromJson gives), and the dashboard's series of a period
    // of the configured shop (none when it could not be read). A failed read is logged as
    // getReports; neither throws.
    QCoro::Task<ReportData> fetchReportData(std::optional<qint64> businessId, std::optional<QString> startDate,
                                            std::optional<QString> endDate);
    QCoro::Task<std::optional<DashboardSeries>> fetchReportSeries(std::optional<QString> startDate,
                                                                  std::optional<QString> endDate);
    // ---- end of shop requests ----

    // ---- Back-office requests: purchasing, returns, stock, cash drawer, expenses, suppliers, activity log ----
    // The records are declared by the service client's header; include a record's header to use a
    // result. Purchasing, returns, stock adjustments and the cash drawer take the business id from
    // the caller; suppliers and the activity log take an optional one (else the configured one,
    // else 0); expenses always use the configured one.
    QCoro::Task<QList<PurchaseOrder>> getPurchaseOrders(qint64 businessId, QString search, QString status);
    QCoro::Task<PurchaseOrder> getPurchaseOrderById(qint64 orderId, qint64 businessId);
    QCoro::Task<PurchaseOrder> createPurchaseOrder(qint64 businessId, std::optional<qint64> supplierId,
                                                   std::optional<QString> expectedDate, double discountAmount,
                                                   QString notes, QList<PurchaseOrderItem> items,
                                                   bool confirmImmediately, bool addToExpense, bool deductFromCash);
    QCoro::Task<> updatePurchaseOrder(qint64 orderId, qint64 businessId, std::optional<qint64> supplierId,
                                      std::optional<QString> expectedDate, double discountAmount, QString notes,
                                      QList<PurchaseOrderItem> items, bool addToExpense, bool deductFromCash);
    QCoro::Task<OrderedJson> confirmPurchaseOrder(qint64 orderId, qint64 businessId, bool addToExpense,
                                                  bool deductFromCash);
    QCoro::Task<> cancelPurchaseOrder(qint64 orderId, qint64 businessId);
    QCoro::Task<> deletePurchaseOrder(qint64 orderId, qint64 businessId);
    QCoro::Task<QList<PurchaseReceipt>> getPurchaseReceipts(qint64 businessId, QString search);
    QCoro::Task<PurchaseReceipt> getPurchaseReceiptById(qint64 receiptId, qint64 businessId);
    QCoro::Task<PurchaseReceipt> createPurchaseReceipt(qint64 businessId, std::optional<qint64> supplierId,
                                                       double discountAmount, QString notes,
                                                       QList<PurchaseReceiptItem> items);

    QCoro::Task<QList<ItemReturn>> getItemReturns(qint64 businessId, QString search);
    QCoro::Task<ItemReturn> getItemReturnById(qint64 returnId, qint64 businessId);
    QCoro::Task<ItemReturn> createItemReturn(qint64 businessId, std::optional<qint64> customerId,
                                             std::optional<QString> reason, std::optional<QString> notes,
                                             QList<ItemReturnLine> items, bool deductFromCash);
    QCoro::Task<StockAdjustmentListResponse> getStockAdjustments(qint64 businessId, QString reasonFilter,
                                                                 QString search);
    QCoro::Task<StockAdjustment> createStockAdjustment(qint64 businessId, qint64 productId, QString reason,
                                                       QString adjustmentType, qint64 quantity, QString notes);

    QCoro::Task<CashDrawerSummary> getCashDrawer(qint64 businessId, QString search, QString typeFilter);
    QCoro::Task<OrderedJson> adjustCashDrawer(qint64 businessId, QString type, double amount,
                                              std::optional<QString> notes);
    QCoro::Task<CashierShift> closeCashShift(qint64 businessId, double actualCash, std::optional<QString> notes,
                                             bool adjustDrawer);

    QCoro::Task<QList<Expense>> getExpenses();
    QCoro::Task<bool> addExpense(QString title, double amount, QString expenseType, std::optional<QString> notes,
                                 bool deductFromCash);
    QCoro::Task<QList<Supplier>> getSuppliers(std::optional<qint64> businessId = std::nullopt,
                                              std::optional<QString> search = std::nullopt);
    // None when the list could not be read (getSuppliers gives the empty list then).
    QCoro::Task<std::optional<QList<Supplier>>> tryGetSuppliers(std::optional<qint64> businessId = std::nullopt,
                                                                std::optional<QString> search = std::nullopt);
    QCoro::Task<std::optional<Supplier>> addSupplier(std::optional<qint64> businessId, QString name,
                                                     std::optional<QString> phone, std::optional<QString> email,
                                                     std::optional<QString> description);
    QCoro::Task<bool> updateSupplier(qint64 supplierId, std::optional<qint64> businessId, QString name,
                                     std::optional<QString> phone, std::optional<QString> email,
                                     std::optional<QString> description);
    QCoro::Task<bool> deleteSupplier(qint64 supplierId, std::optional<qint64> businessId = std::nullopt);
    // The same delete, throwing ServiceError with the service's reason when refused.
    QCoro::Task<> deleteSupplierChecked(qint64 supplierId, std::optional<qint64> businessId = std::nullopt);

    // The entries as records, in the service's order.
    QCoro::Task<QList<class ActivityLog>> getActivityLogs(std::optional<QString> action = std::nullopt,
                                                          std::optional<qint64> businessId = std::nullopt,
                                                          std::optional<QString> search = std::nullopt);
    // None when the entries could not be read (the log page then says so).
    QCoro::Task<std::optional<QList<class ActivityLog>>> tryGetActivityLogs(std::optional<QString> action = std::nullopt,
                                                                            std::optional<qint64> businessId = std::nullopt,
                                                                            std::optional<QString> search = std::nullopt);
    // ---- end of back-office requests ----

    // Checked forms for the administration pages
    // The same changes, throwing ServiceError with the service's reason when refused; a lost
    // answer (no connection, time-out) passes as its own failure.
    QCoro::Task<> updateBusinessChecked(qint64 businessId, BusinessUpdate business);
    QCoro::Task<> deleteBusinessChecked(qint64 businessId);
    QCoro::Task<Supplier> addSupplierChecked(std::optional<qint64> businessId, QString name,
                                             std::optional<QString> phone, std::optional<QString> email,
                                             std::optional<QString> description);
    QCoro::Task<> updateSupplierChecked(qint64 supplierId, std::optional<qint64> businessId, QString name,
                                        std::optional<QString> phone, std::optional<QString> email,
                                        std::optional<QString> description);
    QCoro::Task<Customer> createCustomerChecked(QString name, std::optional<QString> phone,
                                                std::optional<QString> email, std::optional<QString> address);
    QCoro::Task<> saveSuperAdminSettingsChecked(SettingEntries settings);
    QCoro::Task<> savePlatformBrandingChecked(SettingEntries branding);
    // The platform's settings and branding as the service holds them; none when not read (the
    // plain getters give the defaults then).
    QCoro::Task<std::optional<QMap<QString, QString>>> tryGetSuperAdminSettings();
    QCoro::Task<std::optional<QMap<QString, QString>>> tryGetPlatformBranding();

    // The owned service client (tests and the repository's own methods).
    ApiService& apiService() { return *_apiService; }
    const ApiService& apiService() const { return *_apiService; }

    // Checked forms for the shop pages: they throw on a refusal as well as on a lost answer.
    QCoro::Task<> addExpenseChecked(QString title, double amount, QString expenseType, std::optional<QString> notes,
                                    bool deductFromCash);
    QCoro::Task<> cancelBillChecked(qint64 billId);
    QCoro::Task<> settleBillChecked(qint64 billId, QString paymentMethod,
                                    std::optional<std::vector<BillPayment>> payments = std::nullopt);
    QCoro::Task<> deleteMediaChecked(qint64 mediaId);

private:
    std::unique_ptr<ApiService> _apiService;
};

} // namespace veskora

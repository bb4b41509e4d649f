// The shop's requests as the screens reach them: each forwards to the service request of the same
// purpose, adding the configured business id where the request needs one.

#include "data_repository.h"

#include "models/bill.h"
#include "models/bill_draft.h"
#include "models/business_creation.h"
#include "models/business_model.h"
#include "models/business_update.h"
#include "models/category.h"
#include "models/customer.h"
#include "models/dashboard_data.h"
#include "models/dashboard_series.h"
#include "models/product.h"
#include "models/product_fields.h"
#include "models/report_data.h"
#include "models/store_settings.h"
#include "models/store_user_creation.h"
#include "models/store_user_update.h"
#include "services/answer_worker.h"

#include <functional>
#include <utility>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

// ---- Settings ----

QCoro::Task<StoreSettings> DataRepository::fetchSettings() {
    // The business id is asked for anew on this call and handed straight on; nothing in this
    // method keeps it between requests.
    co_return co_await _apiService->fetchSettings(businessIdFor());
}

// The optional result gives the caller a way to tell "no settings" (nullopt) from settings that
// arrived, which the plain fetchSettings cannot express in its return type.
QCoro::Task<std::optional<StoreSettings>> DataRepository::tryFetchSettings() {
    co_return co_await _apiService->tryFetchSettings(businessIdFor());
}

// The settings come by value because a coroutine can outlive the statement that called it: a
// reference parameter could dangle once the task suspends. The copy in the coroutine frame is then
// moved into the request.
QCoro::Task<bool> DataRepository::saveSettings(StoreSettings settings) {
    co_return co_await _apiService->saveSettings(businessIdFor(), std::move(settings));
}

// Unlike saveSettings, the task yields no bool. An exception from the awaited request is not
// caught here and reaches whoever awaits this task, so callers must be ready to handle one.
QCoro::Task<> DataRepository::saveSettingsChecked(StoreSettings settings) {
    co_await _apiService->saveSettingsChecked(businessIdFor(), std::move(settings));
}

// No business id is passed: these settings are asked for without reference to a shop, and so are
// the branding requests below.
QCoro::Task<QMap<QString, QString>> DataRepository::getSuperAdminSettings() {
    co_return co_await _apiService->getSuperAdminSettings();
}

QCoro::Task<bool> DataRepository::saveSuperAdminSettings(QMap<QString, QString> settings) {
    co_return co_await _apiService->saveSuperAdminSettings(std::move(settings));
}

// The argument's type selects the overload, here and again in the service. A QMap sorts by key and
// holds one value per key, so entries that pass through the other overload lose the order they
// were added in.
QCoro::Task<bool> DataRepository::saveSuperAdminSettings(SettingEntries settings) {
    co_return co_await _apiService->saveSuperAdminSettings(std::move(settings));
}

QCoro::Task<QMap<QString, QString>> DataRepository::getPlatformBranding() {
    co_return co_await _apiService->getPlatformBranding();
}

QCoro::Task<bool> DataRepository::savePlatformBranding(QMap<QString, QString> branding) {
    co_return co_await _apiService->savePlatformBranding(std::move(branding));
}

// As with the super-admin settings, the entries go on in the type they came in; they are not
// turned into a QMap on the way.
QCoro::Task<bool> DataRepository::savePlatformBranding(SettingEntries branding) {
    co_return co_await _apiService->savePlatformBranding(std::move(branding));
}

// ---- Sales ----

QCoro::Task<QList<Bill>> DataRepository::fetchBills() {
    // This is the same service request as in fetchBillsWithItems; the two differ in the second
    // argument alone, 10 here and 100 there.
    co_return co_await _apiService->fetchBills(businessIdFor(), 10);
}

QCoro::Task<std::optional<QList<Bill>>> DataRepository::tryFetchBills() {
    // Keep this argument equal to the one in fetchBills, so that both forms ask for the same bills
    // and differ just in how a missing result is reported.
    co_return co_await _apiService->tryFetchBills(businessIdFor(), 10);
}

QCoro::Task<QList<Bill>> DataRepository::fetchBillsWithItems() {
    co_return co_await _apiService->fetchBills(businessIdFor(), 100);
}

// The optional keeps an empty list of bills apart from no list at all, so a screen can treat
// nullopt differently from a shop without bills.
QCoro::Task<std::optional<QList<Bill>>> DataRepository::tryFetchBillsWithItems() {
    co_return co_await _apiService->tryFetchBills(businessIdFor(), 100);
}

QCoro::Task<QList<BillItem>> DataRepository::fetchBillItems(qint64 billId) {
    // The bill id alone names the bill here; the configured business id is not sent along.
    co_return co_await _apiService->fetchBillItems(billId);
}

QCoro::Task<Bill> DataRepository::createBill(BillDraft draft) {
    co_return co_await _apiService->createBill(businessIdFor(), std::move(draft));
}

// Both the shop and the bill are named in this request, unlike cancelling or settling, which pass
// the bill id alone. The result may be nullopt, so test it before using the bill.
QCoro::Task<std::optional<Bill>> DataRepository::updateBill(qint64 billId, BillDraft draft) {
    co_return co_await _apiService->updateBill(businessIdFor(), billId, std::move(draft));
}

QCoro::Task<bool> DataRepository::cancelBill(qint64 billId) {
    co_return co_await _apiService->cancelBill(billId);
}

// An absent payments value and an empty vector are different inputs, and both are passed on as
// they are. A caller with no split to report should choose between them on purpose.
QCoro::Task<bool> DataRepository::settleBill(qint64 billId, QString paymentMethod,
                                             std::optional<std::vector<BillPayment>> payments) {
    co_return co_await _apiService->settleBill(billId, std::move(paymentMethod), std::move(payments));
}

// The bool of cancelBill is gone here, so awaiting to the end is the sign of success, and an
// exception from the service passes through uncaught.
QCoro::Task<> DataRepository::cancelBillChecked(qint64 billId) {
    co_await _apiService->cancelBillChecked(billId);
}

QCoro::Task<> DataRepository::settleBillChecked(qint64 billId, QString paymentMethod,
                                                std::optional<std::vector<BillPayment>> payments) {
    co_await _apiService->settleBillChecked(billId, std::move(paymentMethod), std::move(payments));
}

// Two ids are needed, the bill's and that of the line on it. Both are qint64, so the compiler will
// not notice if they are swapped.
QCoro::Task<std::optional<Bill>> DataRepository::cancelBillItem(qint64 billId, qint64 lineId) {
    co_return co_await _apiService->cancelBillItem(billId, lineId);
}

QCoro::Task<QList<Bill>> DataRepository::fetchPendingBills() {
    co_return co_await _apiService->fetchPendingBills(businessIdFor());
}

// The dues come back as JSON and not as a model type, so the caller reads the fields itself.
QCoro::Task<OrderedJson> DataRepository::fetchPendingDues() {
    co_return co_await _apiService->fetchPendingDues(businessIdFor());
}

// ---- Catalogue and customers ----

QCoro::Task<QList<Product>> DataRepository::fetchProducts() {
    co_return co_await _apiService->fetchProducts(businessIdFor());
}

QCoro::Task<std::optional<QList<Product>>> DataRepository::tryFetchProducts() {
    co_return co_await _apiService->tryFetchProducts(businessIdFor());
}

// Fetching is split from reading here: the returned answer is still to be passed to readProducts.
// The stream pointer is moved on, so this coroutine keeps no share of the stream while it waits.
QCoro::Task<std::optional<ApiAnswer>> DataRepository::fetchProductsAnswer(std::shared_ptr<BodyStream> stream) {
    co_return co_await _apiService->fetchProductsAnswer(businessIdFor(), std::move(stream));
}

// This is a plain function that sends no request and needs no suspension, which is why it can take
// the answer by reference. It does the second half of the work begun by fetchProductsAnswer.
std::optional<QList<Product>> DataRepository::readProducts(const ApiAnswer& answer) {
    return ApiService::readProducts(answer);
}

// The failure is logged under the name "fetchProducts", so a read done separately by the caller
// appears in the log under the products request.
void DataRepository::logProductsReadFailure(const std::exception& e) {
    ApiService::logReadFailure(QStringLiteral("fetchProducts"), e);
}

// The shop id comes from the caller and is used as given; businessIdFor() is not consulted, unlike
// in fetchProducts.
QCoro::Task<QList<Product>> DataRepository::searchProducts(qint64 businessId, int limit, QString search) {
    co_return co_await _apiService->searchProducts(businessId, limit, std::move(search));
}

QCoro::Task<Product> DataRepository::createProduct(ProductFields fields) {
    co_return co_await _apiService->createProduct(businessIdFor(), std::move(fields));
}

// Changing or deleting a product goes by product id alone, while creating one also needs the shop
// it belongs to.
QCoro::Task<> DataRepository::updateProduct(qint64 productId, ProductFields fields) {
    co_await _apiService->updateProduct(productId, std::move(fields));
}

QCoro::Task<> DataRepository::deleteProduct(qint64 productId) {
    co_await _apiService->deleteProduct(productId);
}

QCoro::Task<QList<Category>> DataRepository::fetchCategories() {
    co_return co_await _apiService->fetchCategories(businessIdFor());
}

QCoro::Task<Category> DataRepository::createCategory(QString name, QString description,
                                                     qint64 gstPercentage) {
    co_return co_await _apiService->createCategory(businessIdFor(), std::move(name), std::move(description),
                                                   gstPercentage);
}

// Name and description are both QString and stand side by side, so keep their order the same as in
// createCategory and in the service call.
QCoro::Task<> DataRepository::updateCategory(qint64 categoryId, QString name, QString description,
                                             qint64 gstPercentage) {
    co_await _apiService->updateCategory(categoryId, std::move(name), std::move(description), gstPercentage);
}

QCoro::Task<> DataRepository::deleteCategory(qint64 categoryId) {
    co_await _apiService->deleteCategory(categoryId);
}

// No search (nullopt) and an empty search text are not merged here; the service receives whichever
// the caller passed.
QCoro::Task<QList<Customer>> DataRepository::fetchCustomers(std::optional<QString> search) {
    co_return co_await _apiService->fetchCustomers(businessIdFor(), std::move(search));
}

QCoro::Task<std::optional<QList<Customer>>> DataRepository::tryFetchCustomers(std::optional<QString> search) {
    co_return co_await _apiService->tryFetchCustomers(businessIdFor(), std::move(search));
}

QCoro::Task<Customer> DataRepository::createCustomer(QString name, std::optional<QString> phone,
                                                     std::optional<QString> email,
                                                     std::optional<QString> address) {
    co_return co_await _apiService->createCustomer(businessIdFor(), std::move(name), std::move(phone),
                                                   std::move(email), std::move(address));
}

// This goes through createCustomer with that method's default email and address. No lookup is made
// at this level, so whether an existing customer comes back is up to the service's answer.
QCoro::Task<Customer> DataRepository::getOrCreateCustomer(QString name, std::optional<QString> phone) {
    co_return co_await createCustomer(std::move(name), std::move(phone));
}

// No separate id is passed, so the customer object must itself identify the record to change.
QCoro::Task<> DataRepository::updateCustomer(Customer customer) {
    co_await _apiService->updateCustomer(std::move(customer));
}

QCoro::Task<> DataRepository::deleteCustomer(qint64 customerId) {
    co_await _apiService->deleteCustomer(customerId);
}

QCoro::Task<QList<OrderedJson>> DataRepository::fetchMediaList() {
    co_return co_await _apiService->fetchMediaList(businessIdFor());
}

// The file's bytes are moved on and not copied; QByteArray is implicitly shared, so the caller's
// own copy, if it keeps one, stays intact.
QCoro::Task<OrderedJson> DataRepository::uploadMedia(QByteArray bytes, QString fileName) {
    co_return co_await _apiService->uploadMedia(businessIdFor(), std::move(bytes), std::move(fileName));
}

QCoro::Task<bool> DataRepository::deleteMedia(qint64 mediaId) {
    co_return co_await _apiService->deleteMedia(mediaId);
}

QCoro::Task<> DataRepository::deleteMediaChecked(qint64 mediaId) {
    co_await _apiService->deleteMediaChecked(mediaId);
}

// ---- Shops and staff accounts ----

QCoro::Task<QList<BusinessModel>> DataRepository::getBusinesses() {
    co_return co_await _apiService->getBusinesses();
}

// Shop administration names its target explicitly: here and in updateBusiness and deleteBusiness
// the id is the caller's, never the configured one.
QCoro::Task<std::optional<OrderedJson>> DataRepository::getBusinessDetail(qint64 businessId) {
    co_return co_await _apiService->getBusinessDetail(businessId);
}

QCoro::Task<bool> DataRepository::createBusiness(BusinessCreation business) {
    co_return co_await _apiService->createBusiness(std::move(business));
}

QCoro::Task<bool> DataRepository::updateBusiness(qint64 businessId, BusinessUpdate business) {
    co_return co_await _apiService->updateBusiness(businessId, std::move(business));
}

QCoro::Task<bool> DataRepository::deleteBusiness(qint64 businessId) {
    co_return co_await _apiService->deleteBusiness(businessId);
}

// The optional is forwarded untouched. Unlike fetchReports, a missing id is not run through
// businessIdFor, so the service sees that no shop was named.
QCoro::Task<QList<OrderedJson>> DataRepository::getPlatformUsers(std::optional<qint64> businessId) {
    co_return co_await _apiService->getPlatformUsers(businessId);
}

QCoro::Task<std::optional<QList<OrderedJson>>> DataRepository::tryGetPlatformUsers(std::optional<qint64> businessId) {
    co_return co_await _apiService->tryGetPlatformUsers(businessId);
}

// The configured business id is not added here; a shop meant for the new account has to be set in
// the creation data.
QCoro::Task<bool> DataRepository::createStoreUser(StoreUserCreation user) {
    co_return co_await _apiService->createStoreUser(std::move(user));
}

QCoro::Task<bool> DataRepository::updateStoreUser(qint64 userId, StoreUserUpdate user) {
    co_return co_await _apiService->updateStoreUser(userId, std::move(user));
}

QCoro::Task<bool> DataRepository::deleteStoreUser(qint64 userId) {
    co_return co_await _apiService->deleteStoreUser(userId);
}

// This and the three requests below are the forms without a bool result: an exception from the
// service travels on to the awaiting caller, who has no return value to test.
QCoro::Task<> DataRepository::createBusinessChecked(BusinessCreation business) {
    co_await _apiService->createBusinessChecked(std::move(business));
}

QCoro::Task<> DataRepository::createStoreUserChecked(StoreUserCreation user) {
    co_await _apiService->createStoreUserChecked(std::move(user));
}

QCoro::Task<> DataRepository::updateStoreUserChecked(qint64 userId, StoreUserUpdate user) {
    co_await _apiService->updateStoreUserChecked(userId, std::move(user));
}

QCoro::Task<> DataRepository::deleteStoreUserChecked(qint64 userId) {
    co_await _apiService->deleteStoreUserChecked(userId);
}

// ---- Dashboard and reports ----

QCoro::Task<DashboardData> DataRepository::fetchDashboardData() {
    co_return co_await _apiService->fetchDashboardData(businessIdFor());
}

// A given id passes through businessIdFor before the request, and the dates go on as they came,
// missing ones included. The answer is returned as JSON, whereas fetchReportData reads it into a
// model.
QCoro::Task<std::optional<OrderedJson>> DataRepository::fetchReports(std::optional<qint64> businessId,
                                                                     std::optional<QString> startDate,
                                                                     std::optional<QString> endDate) {
    co_return co_await _apiService->getReports(businessIdFor(businessId), std::move(startDate),
                                               std::move(endDate));
}

namespace {

// The reports answer read on the answer worker; a failed read is logged as its request's.
template <class T>
QCoro::Task<std::optional<T>> readReportsAnswer(std::optional<ApiAnswer> answer,
                                                std::optional<T> (*read)(const ApiAnswer&)) {
    // Without an answer there is nothing to read: the worker is not used and no read failure is
    // logged.
    if (!answer)
        co_return std::nullopt;
    // Built outside the awaited expression (GCC 12 would destroy the temporary twice).
    std::function<std::optional<T>()> work = [answer = std::move(*answer), read]() mutable {
        // Taking the answer out of the closure lets its data go as soon as the read returns, and
        // not when the function object is destroyed later. This is why the lambda is mutable, and
        // why the work may run just once: a second run would read an empty answer.
        return read(std::exchange(answer, {}));
    };
    // An exception thrown by the read comes out at the co_await, so the await itself must stand
    // inside the try. Types not derived from std::exception are not caught.
    try {
        co_return co_await onAnswerWorker(std::move(work));
    } catch (const std::exception& e) {
        ApiService::logReadFailure(u"getReports"_s, e);
    }
    // Reached after a logged failure; the caller gets the same nullopt as for a missing answer.
    co_return std::nullopt;
}

} // namespace

// Fetches the raw answer, has it read on the worker, then unwraps the result. Passing readReports
// is what fixes the helper's type to ReportData.
QCoro::Task<ReportData> DataRepository::fetchReportData(std::optional<qint64> businessId,
                                                        std::optional<QString> startDate,
                                                        std::optional<QString> endDate) {
    std::optional<ApiAnswer> answer = co_await _apiService->fetchReportsAnswer(
        businessIdFor(businessId), std::move(startDate), std::move(endDate));
    std::optional<ReportData> read = co_await readReportsAnswer(std::move(answer), &ApiService::readReports);
    // A missing answer and a failed read both become a default-built ReportData here, so callers
    // cannot tell them from a report without content. fetchReportSeries keeps the difference.
    if (!read)
        co_return ReportData{};
    // The dereferenced optional is an lvalue, so without the move the whole report would be
    // copied.
    co_return std::move(*read);
}

// Sends the same service request as fetchReportData but reads the answer as a series, always for
// the configured shop, and returns nullopt when the answer is missing or unreadable.
QCoro::Task<std::optional<DashboardSeries>> DataRepository::fetchReportSeries(std::optional<QString> startDate,
                                                                              std::optional<QString> endDate) {
    std::optional<ApiAnswer> answer =
        co_await _apiService->fetchReportsAnswer(businessIdFor(), std::move(startDate), std::move(endDate));
    co_return co_await readReportsAnswer(std::move(answer), &ApiService::readReportSeries);
}

} // namespace veskora

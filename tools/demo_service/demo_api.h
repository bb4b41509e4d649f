#pragma once

#include "demo_store.h"
#include "http_request.h"
#include "http_response.h"
#include "json_body.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace veskora::demo {

// The REST interface of the service over a DemoStore: routing, the key and session checks, and
// one handler per request. The handlers are grouped by family in demo_api_<family>.cpp.
class DemoApi {
public:
    DemoApi(DemoStore& store, QString apiKey, bool verbose);

    // Answers one request; never throws.
    HttpResponse handle(const HttpRequest& request);

private:
    // One request on its way through a handler.
    struct Call {
        const HttpRequest& request;
        OrderedJson* user = nullptr; // the signed-in account
        std::vector<qint64> ids;     // the ids in the path, in order
        qint64 id(size_t i = 0) const { return ids.at(i); }
        JsonBody body() const { return JsonBody::parse(request.body); }
    };
    using Handler = HttpResponse (DemoApi::*)(const Call&);
    enum class Access { Key, Session, SuperAdmin };
    struct Route {
        QByteArray method;
        QStringList segments; // "#" stands for an id
        Access access;
        Handler handler;
    };

    void addRoutes();
    void add(const char* method, const char* pattern, Access access, Handler handler);
    HttpResponse dispatch(const HttpRequest& request);
    HttpResponse serveUpload(const HttpRequest& request);
    bool keyMatches(const HttpRequest& request) const;
    static QString tokenOf(const HttpRequest& request, const QString& apiKey);

    // ---- Shared checks ----
    // The shop a request is about: a super-admin's named shop, else the account's own shop;
    // naming another shop than one's own is refused.
    qint64 businessFor(const Call& c, std::optional<qint64> named) const;
    qint64 queryBusiness(const Call& c) const;
    static std::optional<qint64> queryId(const Call& c, const char* key);
    static QString queryText(const Call& c, const char* key);
    OrderedJson& requireStore(qint64 businessId);
    // A record of the caller's shop (any shop for a super-admin), else 404 with the text.
    OrderedJson& ownRow(const Call& c, RecordTable& table, qint64 id, const QString& notFound);
    OrderedJson& productOf(qint64 businessId, qint64 productId);
    void requireManager(const Call& c) const;
    // The rows as a JSON list, newest first where asked, at most limit of them (-1: all).
    template <class Row>
    static OrderedJson listOf(const std::vector<Row*>& rows, bool newestFirst, qsizetype limit = -1) {
        OrderedJson out = OrderedJson::array();
        const qsizetype n = qsizetype(rows.size());
        for (qsizetype i = 0; i < n && (limit < 0 || i < limit); ++i)
            out.push_back(*rows[size_t(newestFirst ? n - 1 - i : i)]);
        return out;
    }
    // The same as an answer, written straight from the rows (the large shop's catalogue is
    // 100,000 of them).
    template <class Row>
    static HttpResponse okList(const std::vector<Row*>& rows, bool newestFirst, qsizetype limit = -1) {
        HttpResponse response;
        response.body.reserve(qsizetype(rows.size()) * 240 + 2);
        response.body += '[';
        const qsizetype n = qsizetype(rows.size());
        for (qsizetype i = 0; i < n && (limit < 0 || i < limit); ++i) {
            if (i > 0)
                response.body += ',';
            response.body += dumpJson(*rows[size_t(newestFirst ? n - 1 - i : i)]);
        }
        response.body += ']';
        return response;
    }
    static HttpResponse ok(const OrderedJson& value) { return HttpResponse::json(200, value); }
    static HttpResponse created(const OrderedJson& value) { return HttpResponse::json(201, value); }
    static HttpResponse success(const QString& message);
    static bool contains(const OrderedJson& row, const char* key, const QString& needle);

    // ---- Platform: health, sign-in, branding, settings (demo_api.cpp) ----
    HttpResponse health(const Call& c);
    HttpResponse login(const Call& c);
    HttpResponse branding(const Call& c);
    HttpResponse saveBranding(const Call& c);
    HttpResponse settings(const Call& c);
    HttpResponse saveSettings(const Call& c);
    HttpResponse superAdminSettings(const Call& c);
    HttpResponse appVersion(const Call& c);
    HttpResponse saveSuperAdminSettings(const Call& c);

    // ---- Sales (demo_api_sales.cpp) ----
    HttpResponse listBills(const Call& c);
    HttpResponse billDetail(const Call& c);
    HttpResponse createBill(const Call& c);
    HttpResponse updateBill(const Call& c);
    HttpResponse cancelBill(const Call& c);
    HttpResponse settleBill(const Call& c);
    HttpResponse cancelBillItem(const Call& c);
    HttpResponse pendingBills(const Call& c);
    HttpResponse dues(const Call& c);
    // A bill as the body describes it; an edit keeps what the previous version fixed.
    OrderedJson billFromBody(const Call& c, const JsonBody& body, qint64 businessId,
                             const OrderedJson* previous);
    OrderedJson billLines(const JsonBody& body, qint64 businessId, const OrderedJson* previous);
    void takeStock(const OrderedJson& bill, int direction);
    void moveBillCash(const Call& c, const OrderedJson& bill, double before, const QString& source);

    // ---- Catalogue, customers and media (demo_api_catalogue.cpp) ----
    HttpResponse listProducts(const Call& c);
    HttpResponse createProduct(const Call& c);
    HttpResponse updateProduct(const Call& c);
    HttpResponse deleteProduct(const Call& c);
    HttpResponse listCategories(const Call& c);
    HttpResponse createCategory(const Call& c);
    HttpResponse updateCategory(const Call& c);
    HttpResponse deleteCategory(const Call& c);
    HttpResponse listCustomers(const Call& c);
    HttpResponse createCustomer(const Call& c);
    HttpResponse updateCustomer(const Call& c);
    HttpResponse deleteCustomer(const Call& c);
    HttpResponse listMedia(const Call& c);
    HttpResponse uploadMedia(const Call& c);
    HttpResponse deleteMedia(const Call& c);
    void writeProduct(OrderedJson& product, const JsonBody& body, qint64 businessId);
    void writeCategory(OrderedJson& category, const JsonBody& body, qint64 businessId);

    // ---- Shops and staff accounts (demo_api_tenants.cpp) ----
    HttpResponse listBusinesses(const Call& c);
    HttpResponse businessDetail(const Call& c);
    HttpResponse createBusiness(const Call& c);
    HttpResponse updateBusiness(const Call& c);
    HttpResponse deleteBusiness(const Call& c);
    HttpResponse listUsers(const Call& c);
    HttpResponse createUser(const Call& c);
    HttpResponse updateUser(const Call& c);
    HttpResponse deleteUser(const Call& c);
    OrderedJson businessWithTotals(const OrderedJson& business) const;
    void requireFreeLogin(const QString& email, qint64 exceptUserId) const;
    static QString checkedRole(const QString& role);

    // ---- Dashboard and reports (demo_api_reports.cpp) ----
    HttpResponse dashboard(const Call& c);
    HttpResponse reports(const Call& c);

    // ---- Purchasing, returns and stock adjustments (demo_api_purchasing.cpp) ----
    HttpResponse listOrders(const Call& c);
    HttpResponse orderDetail(const Call& c);
    HttpResponse createOrder(const Call& c);
    HttpResponse updateOrder(const Call& c);
    HttpResponse confirmOrder(const Call& c);
    HttpResponse cancelOrder(const Call& c);
    HttpResponse deleteOrder(const Call& c);
    HttpResponse listReceipts(const Call& c);
    HttpResponse receiptDetail(const Call& c);
    HttpResponse createReceipt(const Call& c);
    HttpResponse listReturns(const Call& c);
    HttpResponse returnDetail(const Call& c);
    HttpResponse createReturn(const Call& c);
    HttpResponse listAdjustments(const Call& c);
    HttpResponse createAdjustment(const Call& c);
    void writeOrder(OrderedJson& order, const JsonBody& body, qint64 businessId);
    OrderedJson purchaseLines(const JsonBody& body, qint64 businessId);
    OrderedJson withCurrentStock(const OrderedJson& document);
    OrderedJson& draftOrder(const Call& c, const QString& refusal);
    void setSupplier(OrderedJson& document, std::optional<qint64> supplierId, qint64 businessId);

    // ---- Cash drawer, expenses, suppliers and the activity log (demo_api_cash.cpp) ----
    HttpResponse cashDrawer(const Call& c);
    HttpResponse adjustCash(const Call& c);
    HttpResponse closeShift(const Call& c);
    HttpResponse listExpenses(const Call& c);
    HttpResponse createExpense(const Call& c);
    HttpResponse listSuppliers(const Call& c);
    HttpResponse createSupplier(const Call& c);
    HttpResponse updateSupplier(const Call& c);
    HttpResponse deleteSupplier(const Call& c);
    HttpResponse activityLogs(const Call& c);
    void writeSupplier(OrderedJson& supplier, const JsonBody& body);

    DemoStore& m_store;
    QString m_apiKey;
    bool m_verbose;
    std::vector<Route> m_routes;
};

} // namespace veskora::demo

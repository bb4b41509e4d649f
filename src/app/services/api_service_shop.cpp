// The shop's requests: settings, sales, catalogue and customers, shops and staff, dashboard.

#include "api_service.h"

#include "api_answer_readers.h"

#include "models/bill.h"
#include "models/bill_draft.h"
#include "models/business_creation.h"
#include "models/business_model.h"
#include "models/business_update.h"
#include "models/category.h"
#include "models/customer.h"
#include "models/dashboard_data.h"
#include "models/product.h"
#include "models/product_fields.h"
#include "models/service_url.h"
#include "models/store_settings.h"
#include "models/store_user_creation.h"
#include "models/store_user_update.h"
#include "utils/money_rounding.h"

#include <cmath>

namespace veskora {

using namespace Qt::StringLiterals;
using namespace json;
using namespace answers;

namespace {

// Gives the bare number, such as "503", for use inside a message.
QString httpStatusText(const ApiAnswer& a) {
    return QString::number(a.status());
}

// These three sets name the statuses a request takes as done. With this one, a 201 or a 204 does
// not count.
Statuses statusOk() {
    return 200;
}
Statuses okOrCreated() {
    return {200, 201};
}
// For requests that must have made something new: a 200 is not enough here.
Statuses createdOnly() {
    return 201;
}

// A refused change of the catalogue or a customer must not look like a success: any status
// outside 2xx throws the answer's "error" text, else the fixed text.
void throwUnlessSuccess(const ApiAnswer& a, const QString& fixedText) {
    // Both ends count: 200 and 299 pass, 199 and 300 throw. It is meant for answers from send,
    // which the callers here have to check themselves.
    if (a.status() < 200 || a.status() > 299)
        throw ServiceError(a.errorText(fixedText));
}

// The message of a refused request: a fixed text followed by the answer's body.
std::function<QString(const ApiAnswer&)> textThenBody(const QString& prefix) {
    // The prefix is copied into the function, because that runs only once an answer is there, when
    // the caller's text may be gone.
    return [prefix](const ApiAnswer& a) { return prefix + a.text(); };
}

// Each entry's value as text; null becomes the empty text.
QMap<QString, QString> textEntries(const JsonValue& object) {
    // A QMap sorts by key, so the order of the answer is lost; a key that came twice would keep
    // its last value.
    QMap<QString, QString> out;
    for (std::string_view key : object.keys())
        out.insert(QString::fromUtf8(key.data(), qsizetype(key.size())), object[key].textForm());
    return out;
}

// The keys are written as UTF-8 and in sorted order, whatever order they were put into the map.
OrderedJson textMapJson(const QMap<QString, QString>& map) {
    OrderedJson j = OrderedJson::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        j[it.key().toStdString()] = text(it.value());
    return j;
}

// The site of the product's downloads; a build setting with this default.
QString productWebHost() {
    // Read from the environment of the running program on each call. A variable that is unset and
    // one that is set to nothing both lead to the default.
    const QString value = qEnvironmentVariable("VESKORA_WEB_HOST");
    return value.isEmpty() ? u"https://veskora.app"_s : value;
}

// A figure of a bill as it may go out: finite and within ±2^53. Anything else (a GST rate of
// 1e308 from the service, a division by nothing) would be written as null or as -2^63, and the
// service would store that as the bill's amount; the bill is refused before anything is sent.
double sendable(double amount) {
    // Only tests the amount and does not change it. A fraction passes, so a discount of 12.5 comes
    // back as 12.5.
    if (!MoneyRounding::checkedWhole(amount))
        throw ServiceError(u"The bill has an amount that cannot be sent"_s, ServiceError::Kind::Refused);
    return amount;
}

// Whole rupees, halves away from zero, written as a JSON integer.
OrderedJson rounded(double amount) {
    // sendable has to run first: it throws for a NaN or an infinity, which would otherwise leave
    // nothing to dereference. 99.5 goes out as 100 and 99.4 as 99.
    return OrderedJson(*MoneyRounding::checkedWhole(std::round(sendable(amount))));
}

// The amounts are checked but not rounded, unlike the totals of the bill they belong to.
OrderedJson paymentsJson(const std::vector<BillPayment>& payments) {
    OrderedJson a = OrderedJson::array();
    for (const BillPayment& p : payments) {
        // The result is not used; the call is here to throw before a payment that cannot go out
        // gets into the array.
        sendable(p.amount);
        a.push_back(p.toMap());
    }
    return a;
}

// Needs a product on each item, as the pointer is used untested. A figure that cannot go out in
// any one line throws and so stops the whole bill.
OrderedJson billLinesJson(const std::vector<CartItem>& items) {
    OrderedJson lines = OrderedJson::array();
    for (const CartItem& item : items) {
        OrderedJson line = OrderedJson::object();
        line["product_id"] = item.product->id;
        line["product_name"] = text(item.product->name);
        // Rounded by itself, apart from the line's total. With a price of 10.4 and a subtotal of
        // 31.2 the line says 10 and 31, so the total must not be worked out again from the sent
        // price.
        line["price_used"] = rounded(item.priceUsed);
        line["quantity"] = item.quantity;
        line["discount_type"] = text(item.discountType);
        // Kept unrounded because it may be a percentage; the amount that follows from it is
        // rounded on the next line.
        line["discount_value"] = sendable(item.discountValue);
        line["discount_amount"] = rounded(item.discountAmount());
        line["total_price"] = rounded(item.subtotal());
        // Also unrounded, while the bill's own tax is rounded in addBillFigures. Lines with taxes
        // of 2.25 and 2.25 keep those figures, and a bill tax of 4.5 goes out as 5.
        line["gst_amount"] = sendable(item.gstAmount());
        lines.push_back(std::move(line));
    }
    return lines;
}

// Used for both a new and a changed product. Creating passes the business id; updating passes
// nullopt, and the key is then left out of the body.
OrderedJson productFieldsJson(std::optional<qint64> businessId, const ProductFields& f) {
    OrderedJson j = OrderedJson::object();
    if (businessId)
        j["business_id"] = *businessId;
    j["name"] = text(f.name);
    j["type"] = text(f.type);
    // These optional fields are sent as null when unset, not left out, so an update has to carry
    // the product's full set of fields and not only the changed ones.
    j["category_id"] = orNull(f.categoryId);
    j["media_id"] = orNull(f.mediaId);
    // Stock and prices go out as they are: the whole-rupee rounding used for bills does not apply
    // to the catalogue.
    j["stock"] = f.stock;
    j["price"] = f.price;
    j["sale_price"] = f.salePrice;
    j["gst_percentage"] = orNull(f.gstPercentage);
    j["barcode"] = orNull(f.barcode);
    return j;
}

// Follows the same rule as productFieldsJson: the business id is written only when a category is
// created.
OrderedJson categoryJson(std::optional<qint64> businessId, const QString& name, const QString& description,
                         qint64 gstPercentage) {
    OrderedJson j = OrderedJson::object();
    if (businessId)
        j["business_id"] = *businessId;
    j["name"] = text(name);
    j["description"] = text(description);
    j["gst_percentage"] = gstPercentage;
    return j;
}

// Stands in when the platform's settings cannot be read. The download links are joined to the
// host, so setting the environment variable moves them all at once, while "web_app_url" is the
// host itself.
QMap<QString, QString> fallbackDownloadLinks() {
    const QString host = productWebHost();
    return {{u"windows_download_url"_s, joinServiceUrl(host, u"downloads/kelvara.exe"_s)},
            {u"mac_download_url"_s, joinServiceUrl(host, u"downloads/kelvara.dmg"_s)},
            {u"ubuntu_download_url"_s, joinServiceUrl(host, u"downloads/kelvara.deb"_s)},
            {u"android_download_url"_s, joinServiceUrl(host, u"downloads/kelvara.apk"_s)},
            {u"iphone_download_url"_s, joinServiceUrl(host, u"downloads/kelvara.ipa"_s)},
            {u"web_app_url"_s, host}};
}

// The logo here is a relative asset path and is not joined to the host, so code that shows it must
// cope with a path as well as a full address.
QMap<QString, QString> fallbackBranding() {
    return {{u"platform_name"_s, u"Talvik POS"_s},
            {u"platform_title"_s, u"Sign In to Your Portal"_s},
            {u"platform_tagline"_s, u"Access your store terminal or administrative console"_s},
            {u"platform_logo"_s, u"assets/brand/png/logo-horizontal.png"_s}};
}

} // namespace

// ---- Settings ----

QCoro::Task<StoreSettings> ApiService::fetchSettings(qint64 businessId) {
    // Built on tryFetchSettings, so the rules for reading the answer are in one place. What is
    // lost here is whether the read worked.
    std::optional<StoreSettings> read = co_await tryFetchSettings(businessId);
    if (read)
        co_return std::move(*read);
    co_return StoreSettings{};
}

// nullopt means that the answer was refused or was not a JSON object. Anything else gives
// settings, with defaults for the members that could not be read.
QCoro::Task<std::optional<StoreSettings>> ApiService::tryFetchSettings(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    // Taken before the request is sent and copied into the reader, which runs after the wait.
    const QString base = baseUrl();
    // Built outside the awaited expression (GCC 12 would destroy the temporary twice).
    const std::optional<StoreSettings> noSettings;
    const auto read = [base](const ApiAnswer& a) -> std::optional<std::optional<StoreSettings>> {
        if (!a.isOk())
            return std::nullopt;
        const JsonValue root = a.json();
        if (!root.isObject())
            return std::nullopt;
        // No single member can be missing enough to fail the read: each has its own default. A
        // rate of -5 gives 18, while a rate of 0 is in range and is kept.
        StoreSettings s;
        s.storeName = readText(root["storeName"], u"Talvik POS Store"_s);
        s.storeDescription = readText(root["storeDescription"]);
        s.gstNumber = readText(root["gstNumber"], u"27AAAAA0000A1Z5"_s);
        // A rate outside 0-100 reads as an unreadable one: the default.
        s.gstPercentage = readOptRate(root["gstPercentage"]).value_or(18.0);
        s.gstType = readText(root["gstType"], u"excluded"_s);
        s.siteColor = readText(root["siteColor"], u"emerald"_s);
        // logoUrl is set only for a non-empty text. One starting with "http" is used as it is; any
        // other is taken as a path on the service and joined to its address.
        const QString logo = readText(root["logoUrl"]);
        if (!logo.isEmpty())
            s.logoUrl = logo.startsWith(u"http"_s) ? logo : joinServiceUrl(base, logo);
        return std::optional<StoreSettings>(s);
    };
    co_return co_await fallbackRead(
        u"fetchSettings"_s, ApiRequest::get(u"/api/settings"_s + q.toString()).forBusiness(businessId),
        noSettings, read);
}

// Takes the settings by value, so the coroutine has its own copy for as long as it runs.
QCoro::Task<bool> ApiService::saveSettings(qint64 businessId, StoreSettings settings) {
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["storeName"] = text(settings.storeName);
    body["storeDescription"] = text(settings.storeDescription);
    body["gstNumber"] = text(settings.gstNumber);
    body["gstPercentage"] = settings.gstPercentage;
    body["gstType"] = text(settings.gstType);
    body["siteColor"] = text(settings.siteColor);
    // The key is written only when there is a logo; the other settings are sent on each save,
    // changed or not.
    if (settings.logoUrl)
        body["logoUrl"] = text(*settings.logoUrl);
    // A service that answers 201 or 204 has saved them as well.
    co_return co_await truthWrite(u"saveSettings"_s,
                                  ApiRequest::post(u"/api/settings"_s, body).forBusiness(businessId),
                                  Statuses::anySuccess(), true);
}

// The fallback links replace the whole answer when the read fails. They do not fill gaps in an
// answer that was read.
QCoro::Task<QMap<QString, QString>> ApiService::getSuperAdminSettings() {
    const QMap<QString, QString> fallback = fallbackDownloadLinks();
    co_return co_await fallbackRead(u"getSuperAdminSettings"_s,
                                    ApiRequest::get(u"/api/superadmin/settings"_s), fallback,
                                    [](const ApiAnswer& a) -> std::optional<QMap<QString, QString>> {
                                        if (!a.isOk())
                                            return std::nullopt;
                                        const JsonValue root = a.json();
                                        // The entries are wrapped in "data". If that is no object
                                        // the read has failed, but an empty object is a good read
                                        // and gives an empty map.
                                        if (!root["data"].isObject())
                                            return std::nullopt;
                                        return textEntries(root["data"]);
                                    });
}

// Sends the entries as the plain body, without the "data" wrapper in which the matching read finds
// them.
QCoro::Task<bool> ApiService::saveSuperAdminSettings(QMap<QString, QString> settings) {
    co_return co_await truthWrite(u"saveSuperAdminSettings"_s,
                                  ApiRequest::post(u"/api/superadmin/settings"_s, textMapJson(settings)),
                                  statusOk(), true);
}

// Works like getSuperAdminSettings, except that the entries are the answer's own members and not
// those of "data".
QCoro::Task<QMap<QString, QString>> ApiService::getPlatformBranding() {
    const QMap<QString, QString> fallback = fallbackBranding();
    co_return co_await fallbackRead(u"getPlatformBranding"_s, ApiRequest::get(u"/api/auth/branding"_s),
                                    fallback,
                                    [](const ApiAnswer& a) -> std::optional<QMap<QString, QString>> {
                                        if (!a.isOk())
                                            return std::nullopt;
                                        const JsonValue root = a.json();
                                        // Guards textEntries, which walks the members of an
                                        // object: a list or a bare text counts as a failed read
                                        // and brings the fallback.
                                        if (!root.isObject())
                                            return std::nullopt;
                                        return textEntries(root);
                                    });
}

// Writes to another path than the one getPlatformBranding reads from, so a change to one path does
// not carry over to the other.
QCoro::Task<bool> ApiService::savePlatformBranding(QMap<QString, QString> branding) {
    co_return co_await truthWrite(u"savePlatformBranding"_s,
                                  ApiRequest::post(u"/api/superadmin/branding"_s, textMapJson(branding)),
                                  statusOk(), false);
}

// ---- Sales ----

QCoro::Task<QList<Bill>> ApiService::fetchBills(qint64 businessId, int limit) {
    // A failed read gives an empty list, the same as a shop that has no bills yet.
    QueryString q;
    q.add(u"business_id"_s, businessId).add(u"limit"_s, limit);
    co_return co_await fallbackRead(u"fetchBills"_s,
                                    ApiRequest::get(u"/api/bills"_s + q.toString()).forBusiness(businessId),
                                    QList<Bill>{}, listAnswer<Bill>);
}

QCoro::Task<QList<BillItem>> ApiService::fetchBillItems(qint64 billId) {
    // There is no separate request for the lines: the whole bill is asked for and the rest of it
    // is dropped.
    co_return co_await fallbackRead(u"fetchBillItems"_s, ApiRequest::get(idPath(u"/api/bills/"_s, billId)),
                                    QList<BillItem>{},
                                    [](const ApiAnswer& a) -> std::optional<QList<BillItem>> {
                                        if (!a.isOk())
                                            return std::nullopt;
                                        const JsonValue items = objectOf(a)["items"];
                                        // A bill with no lines has an empty array and passes. Only
                                        // a value that is not an array is taken as a failed read.
                                        if (!items.isArray())
                                            return std::nullopt;
                                        return recordsOf<BillItem>(items, a.status());
                                    });
}

namespace {

// The figures both bill requests send, after the keys that differ between them.
void addBillFigures(OrderedJson& body, const BillDraft& d, qint64 userId) {
    // Must run before the request is built, because a figure that cannot go out throws from here
    // with part of the body already written.
    body["user_id"] = userId;
    body["subtotal"] = rounded(d.subtotal);
    body["discount_type"] = text(d.discountType);
    // Unrounded: a 12.5 % discount must stay 12.5 %, as each line's value does.
    body["discount_value"] = sendable(d.discountValue);
    // The amount is rounded while the value it comes from is not: 12.5 % of 99 goes out as a value
    // of 12.5 and an amount of 12, from 12.375.
    body["discount_amount"] = rounded(d.discountAmount);
    body["gst_type"] = text(d.gstType);
    body["gst_amount"] = rounded(d.gstAmount);
    body["total_amount"] = rounded(d.totalAmount);
    body["payment_method"] = text(d.paymentMethod);
    // The single payment method is always sent, and the list of payments only when it holds
    // something.
    if (!d.payments.empty())
        body["payments"] = paymentsJson(d.payments);
    body["is_paid"] = d.isPaid;
    body["items"] = billLinesJson(d.items);
}

} // namespace

// Throws on each kind of refusal: for a figure that cannot go out before sending, and for a status
// other than 200 or 201 after it. A bill that is returned was therefore read from an accepted
// answer.
QCoro::Task<Bill> ApiService::createBill(qint64 businessId, BillDraft draft) {
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["bill_number"] = text(draft.billNumber);
    body["customer_id"] = orNull(draft.customerId);
    // The user id comes from currentUserId when that is set, and from the draft only when it is
    // not.
    addBillFigures(body, draft, currentUserId.value_or(draft.userId));
    const FailureMessage failure = textThenBody(u"Failed to create bill: "_s);
    const ApiAnswer a = co_await throwingRequest(
        ApiRequest::post(u"/api/bills"_s, body).forBusiness(businessId), failure, okOrCreated());
    co_return recordOf<Bill>(objectOf(a));
}

// Sends the customer's name and phone along with the id, which createBill does not. The bill
// number is not in the body.
QCoro::Task<std::optional<Bill>> ApiService::updateBill(qint64 businessId, qint64 billId, BillDraft draft) {
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["customer_id"] = orNull(draft.customerId);
    body["customer_name"] = orNull(draft.customerName);
    body["customer_phone"] = orNull(draft.customerPhone);
    // Not inside a try, so a figure that cannot go out throws to the caller, while a refused
    // request comes back as nullopt.
    addBillFigures(body, draft, currentUserId.value_or(draft.userId));
    co_return co_await fallbackRead(
        u"updateBill"_s, ApiRequest::put(idPath(u"/api/bills/"_s, billId), body).forBusiness(businessId),
        std::optional<Bill>{}, [](const ApiAnswer& a) -> std::optional<std::optional<Bill>> {
            if (!a.isOk())
                return std::nullopt;
            return std::optional<Bill>(recordOf<Bill>(objectOf(a)));
        });
}
// A POST to the bill's cancel path and not a DELETE. Only a 200 counts as cancelled.
QCoro::Task<bool> ApiService::cancelBill(qint64 billId) {
    co_return co_await truthWrite(u"cancelBill"_s,
                                  ApiRequest::post(idPath(u"/api/bills/"_s, billId) + u"/cancel"_s),
                                  statusOk(), false);
}
// Gives false both for a payment that cannot go out and for a refused request, so a caller cannot
// tell from the result which of them happened.
QCoro::Task<bool> ApiService::settleBill(qint64 billId, QString paymentMethod,
                                         std::optional<std::vector<BillPayment>> payments) {
    OrderedJson body = OrderedJson::object();
    body["payment_method"] = text(paymentMethod);
    // The try covers only the building of the body. The request is sent after it, so an error
    // raised while sending is not caught here.
    try {
        if (payments && !payments->empty())
            body["payments"] = paymentsJson(*payments);
    } catch (const ServiceError&) {
        co_return false; // a payment that cannot go out: nothing is sent
    }
    co_return co_await truthWrite(u"settleBill"_s,
                                  ApiRequest::post(idPath(u"/api/bills/"_s, billId) + u"/settle"_s, body),
                                  statusOk(), false);
}
// Cancels one line of a bill and returns the bill as it stands afterwards, so the caller need not
// fetch it again.
QCoro::Task<std::optional<Bill>> ApiService::cancelBillItem(qint64 billId, qint64 lineId) {
    const QString path = idPath(u"/api/bills/"_s, billId) + idPath(u"/items/"_s, lineId) + u"/cancel"_s;
    co_return co_await fallbackRead(u"cancelBillItem"_s, ApiRequest::post(path), std::optional<Bill>{},
                                    [](const ApiAnswer& a) -> std::optional<std::optional<Bill>> {
                                        if (!a.isOk())
                                            return std::nullopt;
                                        // Two cases are kept apart: a null "bill" is a failed read
                                        // and gives nullopt, while a text or a number in its place
                                        // is a malformed answer and is raised as an error with the
                                        // status.
                                        const JsonValue bill = objectOf(a)["bill"];
                                        if (bill.isNull())
                                            return std::nullopt;
                                        if (!bill.isObject())
                                            throw memberNotAnObject("bill", a.status());
                                        return std::optional<Bill>(recordOf<Bill>(bill));
                                    });
}
// The answer is read in the same way as for fetchBills, though it comes from a path of its own and
// takes no limit.
QCoro::Task<QList<Bill>> ApiService::fetchPendingBills(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    co_return co_await fallbackRead(
        u"fetchPendingBills"_s,
        ApiRequest::get(u"/api/pending-bills"_s + q.toString()).forBusiness(businessId), QList<Bill>{},
        listAnswer<Bill>);
}
QCoro::Task<OrderedJson> ApiService::fetchPendingDues(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    // Gives callers the same two keys after a failed read as they look for in an answer. The total
    // starts as 0.0 and not 0, so it is held as a floating-point number.
    OrderedJson fallback = OrderedJson::object();
    fallback["count"] = 0;
    fallback["total"] = 0.0;
    co_return co_await fallbackRead(u"fetchPendingDues"_s,
                                    ApiRequest::get(u"/api/dues"_s + q.toString()).forBusiness(businessId),
                                    fallback, [](const ApiAnswer& a) -> std::optional<OrderedJson> {
                                        if (!a.isOk())
                                            return std::nullopt;
                                        // Passed on unchecked: nothing here makes sure that
                                        // "count" and "total" are in the answer.
                                        return objectOf(a).toJson();
                                    });
}

// ---- Catalogue and customers ----

QCoro::Task<QList<Product>> ApiService::fetchProducts(qint64 businessId) {
    // Asks for the products without a limit or a search text; searchProducts uses the same path
    // with both.
    QueryString q;
    q.add(u"business_id"_s, businessId);
    co_return co_await fallbackRead(
        u"fetchProducts"_s, ApiRequest::get(u"/api/products"_s + q.toString()).forBusiness(businessId),
        QList<Product>{}, listAnswer<Product>);
}

// Unlike fetchProducts, a failure throws, so an empty list here means that nothing was found.
QCoro::Task<QList<Product>> ApiService::searchProducts(qint64 businessId, int limit, QString search) {
    QueryString q;
    // The text is trimmed first: " tea " searches for "tea", and a text of spaces is treated as an
    // empty one.
    q.add(u"business_id"_s, businessId).add(u"limit"_s, limit).addIfNotEmpty(u"search"_s, search.trimmed());
    // The message carries only the status and not the body, as in "Failed to search products
    // (503)".
    const FailureMessage failure = [](const ApiAnswer& answer) {
        return u"Failed to search products ("_s + httpStatusText(answer) + u")"_s;
    };
    const ApiAnswer a = co_await throwingRequest(
        ApiRequest::get(u"/api/products"_s + q.toString()).forBusiness(businessId), failure, statusOk());
    // The status is handed on with the list, so an error about an unreadable record can name it.
    co_return recordsOf<Product>(listOf(a), a.status());
}

// Returns the product as the service answered it and not the fields sent, so the caller gets the
// id of the new record.
QCoro::Task<Product> ApiService::createProduct(qint64 businessId, ProductFields fields) {
    const FailureMessage failure = textThenBody(u"Failed to create product: "_s);
    const ApiAnswer a = co_await throwingRequest(
        ApiRequest::post(u"/api/products"_s, productFieldsJson(businessId, fields)).forBusiness(businessId),
        failure, okOrCreated());
    co_return recordOf<Product>(objectOf(a));
}

// Sends all the product's fields and returns nothing. To see the stored result, the product has to
// be read again.
QCoro::Task<> ApiService::updateProduct(qint64 productId, ProductFields fields) {
    const ApiAnswer a = co_await send(
        ApiRequest::put(idPath(u"/api/products/"_s, productId), productFieldsJson(std::nullopt, fields)));
    // send hands back a refused answer like any other, so without this check a refusal would pass
    // for a change that was made.
    throwUnlessSuccess(a, u"Failed to update product"_s);
}

// Any status from 200 to 299 counts as deleted, including a 204 with no body.
QCoro::Task<> ApiService::deleteProduct(qint64 productId) {
    const ApiAnswer a = co_await send(ApiRequest::del(idPath(u"/api/products/"_s, productId)));
    throwUnlessSuccess(a, u"Failed to delete product"_s);
}

// A failed read gives an empty list, so the caller cannot tell it from a shop without categories.
QCoro::Task<QList<Category>> ApiService::fetchCategories(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    co_return co_await fallbackRead(
        u"fetchCategories"_s, ApiRequest::get(u"/api/categories"_s + q.toString()).forBusiness(businessId),
        QList<Category>{}, listAnswer<Category>);
}

// Accepts 200 and 201, since the record is read from the body either way. A refusal throws with
// that body in its message.
QCoro::Task<Category> ApiService::createCategory(qint64 businessId, QString name, QString description,
                                                 qint64 gstPercentage) {
    const FailureMessage failure = textThenBody(u"Failed to create category: "_s);
    const ApiAnswer a = co_await throwingRequest(
        ApiRequest::post(u"/api/categories"_s, categoryJson(businessId, name, description, gstPercentage))
            .forBusiness(businessId),
        failure, okOrCreated());
    co_return recordOf<Category>(objectOf(a));
}

// Name, description and rate are all written on each update, so a caller that changes one must
// pass the present values of the others.
QCoro::Task<> ApiService::updateCategory(qint64 categoryId, QString name, QString description,
                                         qint64 gstPercentage) {
    const ApiAnswer a =
        co_await send(ApiRequest::put(idPath(u"/api/categories/"_s, categoryId),
                                      categoryJson(std::nullopt, name, description, gstPercentage)));
    throwUnlessSuccess(a, u"Failed to update category"_s);
}

QCoro::Task<> ApiService::deleteCategory(qint64 categoryId) {
    // Only the category's id is sent. Nothing is said about products that belong to it; that is
    // left to the service.
    const ApiAnswer a = co_await send(ApiRequest::del(idPath(u"/api/categories/"_s, categoryId)));
    throwUnlessSuccess(a, u"Failed to delete category"_s);
}

// A search that is missing, empty or only spaces asks for the full list of customers.
QCoro::Task<QList<Customer>> ApiService::fetchCustomers(qint64 businessId, std::optional<QString> search) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    if (search)
        q.addIfNotEmpty(u"search"_s, search->trimmed());
    // The fallback holds the walk-in customer and not an empty list, so a sale can still be made
    // after a failed read. It is not added to a list that was read.
    QList<Customer> walkInOnly;
    walkInOnly.append(Customer::walkIn());
    co_return co_await fallbackRead(
        u"fetchCustomers"_s, ApiRequest::get(u"/api/customers"_s + q.toString()).forBusiness(businessId),
        walkInOnly, listAnswer<Customer>);
}

// Does not throw for a refused request but returns the local customer below, so callers must look
// at the id to know whether it was saved.
QCoro::Task<Customer> ApiService::createCustomer(qint64 businessId, QString name,
                                                 std::optional<QString> phone, std::optional<QString> email,
                                                 std::optional<QString> address) {
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["name"] = text(name);
    body["phone"] = orNull(phone);
    body["email"] = orNull(email);
    body["address"] = orNull(address);
    // Not saved: the till still has a customer to print, and id 0 tells callers it is unsaved.
    Customer local;
    local.id = 0;
    local.businessId = 1;
    local.name = name;
    local.phone = phone;
    local.email = email;
    local.address = address;
    co_return co_await fallbackRead(u"createCustomer"_s,
                                    ApiRequest::post(u"/api/customers"_s, body).forBusiness(businessId),
                                    local, [](const ApiAnswer& a) -> std::optional<Customer> {
                                        // Both statuses count as saved. With any other, such as a
                                        // 400, the reader returns nullopt and the local customer
                                        // is used.
                                        if (a.status() != 200 && a.status() != 201)
                                            return std::nullopt;
                                        return recordOf<Customer>(objectOf(a));
                                    });
}

// The id goes into the path and not the body. Phone, email and address are sent as null when
// unset, so they must be filled in from the present record to be kept.
QCoro::Task<> ApiService::updateCustomer(Customer customer) {
    OrderedJson body = OrderedJson::object();
    body["name"] = text(customer.name);
    body["phone"] = orNull(customer.phone);
    body["email"] = orNull(customer.email);
    body["address"] = orNull(customer.address);
    const ApiAnswer a = co_await send(ApiRequest::put(idPath(u"/api/customers/"_s, customer.id), body));
    // Throws on a refusal, in contrast to createCustomer, which falls back to an unsaved record.
    throwUnlessSuccess(a, u"Failed to update customer"_s);
}

QCoro::Task<> ApiService::deleteCustomer(qint64 customerId) {
    // The answer's body is used only for the error text; on success nothing is read from it.
    const ApiAnswer a = co_await send(ApiRequest::del(idPath(u"/api/customers/"_s, customerId)));
    throwUnlessSuccess(a, u"Failed to delete customer"_s);
}

// The entries are kept as plain JSON, not turned into a record type, so callers look up the
// members themselves.
QCoro::Task<QList<OrderedJson>> ApiService::fetchMediaList(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    co_return co_await fallbackRead(u"fetchMediaList"_s,
                                    ApiRequest::get(u"/api/media"_s + q.toString()).forBusiness(businessId),
                                    QList<OrderedJson>{}, listAnswer<OrderedJson>);
}

QCoro::Task<OrderedJson> ApiService::uploadMedia(qint64 businessId, QByteArray bytes, QString fileName) {
    // Form fields are text, so the business id is written out as digits here, where the JSON
    // bodies send it as a number.
    MultipartBody parts;
    parts.field("business_id", QString::number(businessId))
        .file(MultipartFile("image", fileName, "application/octet-stream", bytes));
    const FailureMessage failure = textThenBody(u"Failed to upload image: "_s);
    // Uses the time limit meant for uploads, because sending a picture can take longer than an
    // ordinary request. The parts are moved in, so they must not be used after this.
    const ApiAnswer a = co_await throwingRequest(ApiRequest::post(u"/api/media/upload"_s)
                                                     .forBusiness(businessId)
                                                     .withLimit(TimeLimit::Upload)
                                                     .withMultipart(std::move(parts)),
                                                 failure, okOrCreated());
    const JsonValue root = objectOf(a);
    // The service may wrap the record or not: {"data": {"id": 7}} gives {"id": 7}, while an answer
    // whose "data" is null is returned whole. A "data" of another type is raised as an error.
    const JsonValue data = root["data"];
    if (data.isNull())
        co_return root.toJson();
    if (!data.isObject())
        throw memberNotAnObject("data", a.status());
    co_return data.toJson();
}

// Reports a bool, where the deletes of the catalogue and customers throw.
QCoro::Task<bool> ApiService::deleteMedia(qint64 mediaId) {
    co_return co_await truthWrite(u"deleteMedia"_s, ApiRequest::del(idPath(u"/api/media/"_s, mediaId)),
                                  statusOk(), true);
}

// ---- Shops and staff accounts ----

QCoro::Task<QList<BusinessModel>> ApiService::getBusinesses() {
    // Needs no business id, as it lists the shops themselves. An empty list may also mean that the
    // read failed.
    co_return co_await fallbackRead(u"getBusinesses"_s, ApiRequest::get(u"/api/superadmin/businesses"_s),
                                    QList<BusinessModel>{}, listAnswer<BusinessModel>);
}

QCoro::Task<std::optional<OrderedJson>> ApiService::getBusinessDetail(qint64 businessId) {
    // The optional is nested: the outer one tells fallbackRead whether the answer was usable, and
    // the inner one is the result type of this method.
    co_return co_await fallbackRead(
        u"getBusinessDetail"_s, ApiRequest::get(idPath(u"/api/superadmin/businesses/"_s, businessId)),
        std::optional<OrderedJson>{}, [](const ApiAnswer& a) -> std::optional<std::optional<OrderedJson>> {
            if (!a.isOk())
                return std::nullopt;
            return std::optional<OrderedJson>(objectOf(a).toJson());
        });
}

// Creates the shop together with its first administrator in one request. Fields that are unset are
// sent as null, so it is up to the service to refuse an incomplete shop.
QCoro::Task<bool> ApiService::createBusiness(BusinessCreation business) {
    OrderedJson body = OrderedJson::object();
    body["name"] = orNull(business.name);
    body["description"] = orNull(business.description);
    body["adminName"] = orNull(business.adminName);
    body["adminEmail"] = orNull(business.adminEmail);
    body["adminPassword"] = orNull(business.adminPassword);
    // Only a 201 counts as created; a 200 does not.
    co_return co_await truthWrite(
        u"createBusiness"_s, ApiRequest::post(u"/api/superadmin/businesses"_s, body), createdOnly(), false);
}

// Writes each key on each call, with null for a field that is unset. updateStoreUser differs: it
// leaves out what is not to be changed.
QCoro::Task<bool> ApiService::updateBusiness(qint64 businessId, BusinessUpdate business) {
    OrderedJson body = OrderedJson::object();
    body["name"] = orNull(business.name);
    body["description"] = orNull(business.description);
    // Three cases are kept apart: true, false and null for unset. A plain value_or(false) would
    // send a shop as inactive when the caller had said nothing about it.
    body["is_active"] = business.isActive ? OrderedJson(*business.isActive) : OrderedJson(nullptr);
    body["gst_number"] = orNull(business.gstNumber);
    body["gst_type"] = orNull(business.gstType);
    body["site_color"] = orNull(business.siteColor);
    body["logo_url"] = orNull(business.logoUrl);
    co_return co_await truthWrite(u"updateBusiness"_s,
                                  ApiRequest::put(idPath(u"/api/superadmin/businesses/"_s, businessId), body),
                                  statusOk(), false);
}

// Takes only a 200 as deleted, so a 204 does not count here, though it does in deleteProduct.
QCoro::Task<bool> ApiService::deleteBusiness(qint64 businessId) {
    co_return co_await truthWrite(u"deleteBusiness"_s,
                                  ApiRequest::del(idPath(u"/api/superadmin/businesses/"_s, businessId)),
                                  statusOk(), false);
}

// Without a business id the query is left empty and the users are not narrowed to one shop.
QCoro::Task<QList<OrderedJson>> ApiService::getPlatformUsers(std::optional<qint64> businessId) {
    QueryString q;
    if (businessId)
        q.add(u"business_id"_s, *businessId);
    co_return co_await fallbackRead(u"getPlatformUsers"_s,
                                    ApiRequest::get(u"/api/superadmin/users"_s + q.toString()),
                                    QList<OrderedJson>{}, listAnswer<OrderedJson>);
}

// An account without a shop sends a null "business_id"; the key is always there, unlike in
// updateStoreUser.
QCoro::Task<bool> ApiService::createStoreUser(StoreUserCreation user) {
    OrderedJson body = OrderedJson::object();
    body["name"] = text(user.name);
    body["email"] = text(user.email);
    body["password"] = text(user.password);
    body["role"] = text(user.role);
    body["business_id"] = orNull(user.businessId);
    co_return co_await truthWrite(u"createStoreUser"_s, ApiRequest::post(u"/api/superadmin/users"_s, body),
                                  createdOnly(), false);
}

// Name and role are always sent. Email, password and shop are left out when unset, so an update
// that does not concern them does not mention them.
QCoro::Task<bool> ApiService::updateStoreUser(qint64 userId, StoreUserUpdate user) {
    OrderedJson body = OrderedJson::object();
    body["name"] = text(user.name);
    if (user.email)
        body["email"] = text(*user.email);
    // An empty password is treated like an unset one, so a form whose password box was left blank
    // does not send an empty password. An empty email has no such test and is sent.
    if (user.password && !user.password->isEmpty())
        body["password"] = text(*user.password);
    body["role"] = text(user.role);
    // Leaving the key out means that an account cannot be taken out of its shop through this
    // method: no null is sent for it.
    if (user.businessId)
        body["business_id"] = *user.businessId;
    co_return co_await truthWrite(u"updateStoreUser"_s,
                                  ApiRequest::put(idPath(u"/api/superadmin/users/"_s, userId), body),
                                  statusOk(), false);
}

// Deletes by id alone and reports a bool, as createStoreUser and updateStoreUser do.
QCoro::Task<bool> ApiService::deleteStoreUser(qint64 userId) {
    co_return co_await truthWrite(u"deleteStoreUser"_s,
                                  ApiRequest::del(idPath(u"/api/superadmin/users/"_s, userId)), statusOk(),
                                  false);
}

// ---- Dashboard and reports ----

QCoro::Task<DashboardData> ApiService::fetchDashboardData(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    // A failed read gives these default figures, with no mark set here to tell them from figures
    // that were read.
    const DashboardData empty;
    co_return co_await fallbackRead(
        u"fetchDashboardData"_s, ApiRequest::get(u"/api/dashboard"_s + q.toString()).forBusiness(businessId),
        empty, [](const ApiAnswer& a) -> std::optional<DashboardData> {
            if (!a.isOk())
                return std::nullopt;
            // Read only after the isOk test above, so the body of a refused answer is not taken
            // for figures.
            return recordOf<DashboardData>(objectOf(a));
        });
}

QCoro::Task<std::optional<OrderedJson>>
ApiService::getReports(qint64 businessId, std::optional<QString> startDate, std::optional<QString> endDate) {
    // Each date is added on its own, so a period may be given with only a start or only an end. A
    // missing date is treated as an empty one.
    QueryString q;
    q.add(u"business_id"_s, businessId)
        .addIfNotEmpty(u"startDate"_s, startDate.value_or(QString()))
        .addIfNotEmpty(u"endDate"_s, endDate.value_or(QString()));
    co_return co_await fallbackRead(
        u"getReports"_s, ApiRequest::get(u"/api/reports"_s + q.toString()).forBusiness(businessId),
        std::optional<OrderedJson>{}, [](const ApiAnswer& a) -> std::optional<std::optional<OrderedJson>> {
            if (!a.isOk())
                return std::nullopt;
            // The report is returned as plain JSON with its own keys. nullopt stands for a report
            // that could not be read, whereas an empty object is a report that was read.
            return std::optional<OrderedJson>(objectOf(a).toJson());
        });
}

} // namespace veskora

// The catalogue requests: products, categories, customers and the media library.

#include "api_service.h"

#include "api_service_common.h"

#include "models/category.h"
#include "models/customer.h"
#include "models/product.h"
#include "models/product_fields.h"

namespace veskora {

using namespace Qt::StringLiterals;
using namespace requests;

namespace {

QString httpStatusText(const ApiAnswer& a) {
    return QString::number(a.status());
}

// A refused change of the catalogue or a customer must not look like a success: any status
// outside 2xx throws the answer's "error" text, else the fixed text.
void throwUnlessSuccess(const ApiAnswer& a, const QString& fixedText) {
    if (a.status() < 200 || a.status() > 299)
        throw ServiceError(a.errorText(fixedText));
}

OrderedJson productFieldsJson(std::optional<qint64> businessId, const ProductFields& f) {
    OrderedJson j = OrderedJson::object();
    if (businessId)
        j["business_id"] = *businessId;
    j["name"] = text(f.name);
    j["type"] = text(f.type);
    j["category_id"] = orNull(f.categoryId);
    j["media_id"] = orNull(f.mediaId);
    j["stock"] = f.stock;
    j["price"] = f.price;
    j["sale_price"] = f.salePrice;
    j["gst_percentage"] = orNull(f.gstPercentage);
    j["barcode"] = orNull(f.barcode);
    return j;
}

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

} // namespace

QCoro::Task<QList<Product>> ApiService::fetchProducts(qint64 businessId) {
    std::optional<QList<Product>> read = co_await tryFetchProducts(businessId);
    if (read)
        co_return std::move(*read);
    co_return QList<Product>{};
}

QCoro::Task<std::optional<QList<Product>>> ApiService::tryFetchProducts(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    // Built outside the awaited expression (GCC 12 would destroy the temporary twice).
    const std::optional<QList<Product>> noProducts;
    const auto read = [](const ApiAnswer& a) -> std::optional<std::optional<QList<Product>>> {
        std::optional<QList<Product>> list = readProducts(a);
        if (!list)
            return std::nullopt;
        return std::optional<QList<Product>>(std::move(*list));
    };
    co_return co_await fallbackRead(
        u"fetchProducts"_s, ApiRequest::get(u"/api/products"_s + q.toString()).forBusiness(businessId),
        noProducts, read);
}

QCoro::Task<std::optional<ApiAnswer>> ApiService::fetchProductsAnswer(qint64 businessId,
                                                                      std::shared_ptr<BodyStream> stream) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    const std::optional<ApiAnswer> noAnswer;
    const auto keep = [](const ApiAnswer& a) -> std::optional<std::optional<ApiAnswer>> {
        return std::optional<ApiAnswer>(a);
    };
    co_return co_await fallbackRead(
        u"fetchProducts"_s,
        ApiRequest::get(u"/api/products"_s + q.toString()).forBusiness(businessId).streamingTo(std::move(stream)),
        noAnswer, keep);
}

std::optional<QList<Product>> ApiService::readProducts(const ApiAnswer& answer) {
    return listAnswer<Product>(answer);
}

QCoro::Task<QList<Product>> ApiService::searchProducts(qint64 businessId, int limit, QString search) {
    QueryString q;
    q.add(u"business_id"_s, businessId).add(u"limit"_s, limit).addIfNotEmpty(u"search"_s, search.trimmed());
    const FailureMessage failure = [](const ApiAnswer& answer) {
        return u"Failed to search products ("_s + httpStatusText(answer) + u")"_s;
    };
    const ApiAnswer a = co_await throwingRequest(
        ApiRequest::get(u"/api/products"_s + q.toString()).forBusiness(businessId), failure, statusOk());
    co_return recordsOf<Product>(listOf(a), a.status());
}

QCoro::Task<Product> ApiService::createProduct(qint64 businessId, ProductFields fields) {
    const FailureMessage failure = textThenBody(u"Failed to create product: "_s);
    const ApiAnswer a = co_await throwingRequest(
        ApiRequest::post(u"/api/products"_s, productFieldsJson(businessId, fields)).forBusiness(businessId),
        failure, okOrCreated());
    co_return recordOf<Product>(objectOf(a));
}

QCoro::Task<> ApiService::updateProduct(qint64 productId, ProductFields fields) {
    const ApiAnswer a = co_await send(
        ApiRequest::put(idPath(u"/api/products/"_s, productId), productFieldsJson(std::nullopt, fields)));
    throwUnlessSuccess(a, u"Failed to update product"_s);
}

QCoro::Task<> ApiService::deleteProduct(qint64 productId) {
    const ApiAnswer a = co_await send(ApiRequest::del(idPath(u"/api/products/"_s, productId)));
    throwUnlessSuccess(a, u"Failed to delete product"_s);
}

QCoro::Task<QList<Category>> ApiService::fetchCategories(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    co_return co_await fallbackRead(
        u"fetchCategories"_s, ApiRequest::get(u"/api/categories"_s + q.toString()).forBusiness(businessId),
        QList<Category>{}, listAnswer<Category>);
}

QCoro::Task<Category> ApiService::createCategory(qint64 businessId, QString name, QString description,
                                                 qint64 gstPercentage) {
    const FailureMessage failure = textThenBody(u"Failed to create category: "_s);
    const ApiAnswer a = co_await throwingRequest(
        ApiRequest::post(u"/api/categories"_s, categoryJson(businessId, name, description, gstPercentage))
            .forBusiness(businessId),
        failure, okOrCreated());
    co_return recordOf<Category>(objectOf(a));
}

QCoro::Task<> ApiService::updateCategory(qint64 categoryId, QString name, QString description,
                                         qint64 gstPercentage) {
    const ApiAnswer a =
        co_await send(ApiRequest::put(idPath(u"/api/categories/"_s, categoryId),
                                      categoryJson(std::nullopt, name, description, gstPercentage)));
    throwUnlessSuccess(a, u"Failed to update category"_s);
}

QCoro::Task<> ApiService::deleteCategory(qint64 categoryId) {
    const ApiAnswer a = co_await send(ApiRequest::del(idPath(u"/api/categories/"_s, categoryId)));
    throwUnlessSuccess(a, u"Failed to delete category"_s);
}

QCoro::Task<QList<Customer>> ApiService::fetchCustomers(qint64 businessId, std::optional<QString> search) {
    std::optional<QList<Customer>> read = co_await tryFetchCustomers(businessId, std::move(search));
    if (read)
        co_return std::move(*read);
    QList<Customer> walkInOnly;
    walkInOnly.append(Customer::walkIn());
    co_return walkInOnly;
}

QCoro::Task<std::optional<QList<Customer>>> ApiService::tryFetchCustomers(qint64 businessId,
                                                                          std::optional<QString> search) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    if (search)
        q.addIfNotEmpty(u"search"_s, search->trimmed());
    // Built outside the awaited expression (GCC 12 would destroy the temporary twice).
    const std::optional<QList<Customer>> notRead;
    const auto read = [](const ApiAnswer& a) -> std::optional<std::optional<QList<Customer>>> {
        std::optional<QList<Customer>> list = listAnswer<Customer>(a);
        if (!list)
            return std::nullopt;
        return list;
    };
    co_return co_await fallbackRead(
        u"fetchCustomers"_s, ApiRequest::get(u"/api/customers"_s + q.toString()).forBusiness(businessId),
        notRead, read);
}

namespace {

ApiRequest createCustomerRequest(qint64 businessId, const QString& name, const std::optional<QString>& phone,
                                 const std::optional<QString>& email, const std::optional<QString>& address) {
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["name"] = text(name);
    body["phone"] = orNull(phone);
    body["email"] = orNull(email);
    body["address"] = orNull(address);
    return ApiRequest::post(u"/api/customers"_s, body).forBusiness(businessId);
}

} // namespace

QCoro::Task<Customer> ApiService::createCustomer(qint64 businessId, QString name,
                                                 std::optional<QString> phone, std::optional<QString> email,
                                                 std::optional<QString> address) {
    // Not saved: the till still has a customer to print, and id 0 tells callers it is unsaved.
    Customer local;
    local.id = 0;
    local.businessId = 1;
    local.name = name;
    local.phone = phone;
    local.email = email;
    local.address = address;
    co_return co_await fallbackRead(u"createCustomer"_s, createCustomerRequest(businessId, name, phone, email, address),
                                    local, [](const ApiAnswer& a) -> std::optional<Customer> {
                                        if (a.status() != 200 && a.status() != 201)
                                            return std::nullopt;
                                        return recordOf<Customer>(objectOf(a));
                                    });
}

QCoro::Task<Customer> ApiService::createCustomerChecked(qint64 businessId, QString name, std::optional<QString> phone,
                                                        std::optional<QString> email, std::optional<QString> address) {
    const QString refused = u"Failed to add customer. Please try again."_s;
    const ApiAnswer answer = co_await throwingRequest(createCustomerRequest(businessId, name, phone, email, address),
                                                      fixedMessage(refused), okOrCreated());
    // Read here, so that an accepted answer that cannot be read is told as a lost one.
    Customer customer = recordOf<Customer>(objectOf(answer));
    if (customer.id == 0)
        throw ServiceError(refused);
    co_return customer;
}

QCoro::Task<> ApiService::updateCustomer(Customer customer) {
    OrderedJson body = OrderedJson::object();
    body["name"] = text(customer.name);
    body["phone"] = orNull(customer.phone);
    body["email"] = orNull(customer.email);
    body["address"] = orNull(customer.address);
    const ApiAnswer a = co_await send(ApiRequest::put(idPath(u"/api/customers/"_s, customer.id), body));
    throwUnlessSuccess(a, u"Failed to update customer"_s);
}

QCoro::Task<> ApiService::deleteCustomer(qint64 customerId) {
    const ApiAnswer a = co_await send(ApiRequest::del(idPath(u"/api/customers/"_s, customerId)));
    throwUnlessSuccess(a, u"Failed to delete customer"_s);
}

QCoro::Task<QList<OrderedJson>> ApiService::fetchMediaList(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    co_return co_await fallbackRead(u"fetchMediaList"_s,
                                    ApiRequest::get(u"/api/media"_s + q.toString()).forBusiness(businessId),
                                    QList<OrderedJson>{}, listAnswer<OrderedJson>);
}

QCoro::Task<OrderedJson> ApiService::uploadMedia(qint64 businessId, QByteArray bytes, QString fileName) {
    MultipartBody parts;
    parts.field("business_id", QString::number(businessId))
        .file(MultipartFile("image", fileName, "application/octet-stream", bytes));
    const FailureMessage failure = textThenBody(u"Failed to upload image: "_s);
    const ApiAnswer a = co_await throwingRequest(ApiRequest::post(u"/api/media/upload"_s)
                                                     .forBusiness(businessId)
                                                     .withLimit(TimeLimit::Upload)
                                                     .withMultipart(std::move(parts)),
                                                 failure, okOrCreated());
    const JsonValue root = objectOf(a);
    const JsonValue data = root["data"];
    if (data.isNull())
        co_return root.toJson();
    if (!data.isObject())
        throw memberNotAnObject("data", a.status());
    co_return data.toJson();
}

QCoro::Task<bool> ApiService::deleteMedia(qint64 mediaId) {
    co_return co_await truthWrite(u"deleteMedia"_s, ApiRequest::del(idPath(u"/api/media/"_s, mediaId)),
                                  statusOk(), true);
}

QCoro::Task<> ApiService::deleteMediaChecked(qint64 mediaId) {
    co_await throwingRequest(ApiRequest::del(idPath(u"/api/media/"_s, mediaId)), errorOr(u"Failed to delete media"_s),
                             statusOk());
}

} // namespace veskora

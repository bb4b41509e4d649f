// The tenant requests: the shops (businesses) and the staff accounts of the platform.

#include "api_service.h"

#include "api_service_common.h"

#include "models/business_creation.h"
#include "models/business_model.h"
#include "models/business_update.h"
#include "models/store_user_creation.h"
#include "models/store_user_update.h"

namespace veskora {

using namespace Qt::StringLiterals;
using namespace requests;

namespace {

// Each change below is sent by two methods: one that answers true or false, and one that throws
// with the service's reason for the pages that tell it.

ApiRequest createBusinessRequest(const BusinessCreation& business) {
    OrderedJson body = OrderedJson::object();
    body["name"] = orNull(business.name);
    body["description"] = orNull(business.description);
    body["adminName"] = orNull(business.adminName);
    body["adminEmail"] = orNull(business.adminEmail);
    body["adminPassword"] = orNull(business.adminPassword);
    return ApiRequest::post(u"/api/superadmin/businesses"_s, std::move(body));
}

ApiRequest updateBusinessRequest(qint64 businessId, const BusinessUpdate& business) {
    OrderedJson body = OrderedJson::object();
    body["name"] = orNull(business.name);
    body["description"] = orNull(business.description);
    body["is_active"] = business.isActive ? OrderedJson(*business.isActive) : OrderedJson(nullptr);
    body["gst_number"] = orNull(business.gstNumber);
    body["gst_type"] = orNull(business.gstType);
    body["site_color"] = orNull(business.siteColor);
    body["logo_url"] = orNull(business.logoUrl);
    return ApiRequest::put(idPath(u"/api/superadmin/businesses/"_s, businessId), std::move(body));
}

ApiRequest deleteBusinessRequest(qint64 businessId) {
    return ApiRequest::del(idPath(u"/api/superadmin/businesses/"_s, businessId));
}

ApiRequest createStoreUserRequest(const StoreUserCreation& user) {
    OrderedJson body = OrderedJson::object();
    body["name"] = text(user.name);
    body["email"] = text(user.email);
    body["password"] = text(user.password);
    body["role"] = text(user.role);
    body["business_id"] = orNull(user.businessId);
    return ApiRequest::post(u"/api/superadmin/users"_s, std::move(body));
}

ApiRequest updateStoreUserRequest(qint64 userId, const StoreUserUpdate& user) {
    OrderedJson body = OrderedJson::object();
    body["name"] = text(user.name);
    if (user.email)
        body["email"] = text(*user.email);
    if (user.password && !user.password->isEmpty())
        body["password"] = text(*user.password);
    body["role"] = text(user.role);
    if (user.businessId)
        body["business_id"] = *user.businessId;
    return ApiRequest::put(idPath(u"/api/superadmin/users/"_s, userId), std::move(body));
}

ApiRequest deleteStoreUserRequest(qint64 userId) {
    return ApiRequest::del(idPath(u"/api/superadmin/users/"_s, userId));
}

} // namespace

QCoro::Task<QList<BusinessModel>> ApiService::getBusinesses() {
    co_return co_await fallbackRead(u"getBusinesses"_s, ApiRequest::get(u"/api/superadmin/businesses"_s),
                                    QList<BusinessModel>{}, listAnswer<BusinessModel>);
}

QCoro::Task<std::optional<OrderedJson>> ApiService::getBusinessDetail(qint64 businessId) {
    co_return co_await fallbackRead(
        u"getBusinessDetail"_s, ApiRequest::get(idPath(u"/api/superadmin/businesses/"_s, businessId)),
        std::optional<OrderedJson>{}, [](const ApiAnswer& a) -> std::optional<std::optional<OrderedJson>> {
            if (!a.isOk())
                return std::nullopt;
            return std::optional<OrderedJson>(objectOf(a).toJson());
        });
}

QCoro::Task<bool> ApiService::createBusiness(BusinessCreation business) {
    co_return co_await truthWrite(u"createBusiness"_s, createBusinessRequest(business), createdOnly(), false);
}

QCoro::Task<> ApiService::createBusinessChecked(BusinessCreation business) {
    co_await throwingRequest(createBusinessRequest(business), errorOr(u"Failed to create store"_s), createdOnly());
}

QCoro::Task<bool> ApiService::updateBusiness(qint64 businessId, BusinessUpdate business) {
    co_return co_await truthWrite(u"updateBusiness"_s, updateBusinessRequest(businessId, business), statusOk(), false);
}

QCoro::Task<bool> ApiService::deleteBusiness(qint64 businessId) {
    co_return co_await truthWrite(u"deleteBusiness"_s, deleteBusinessRequest(businessId), statusOk(), false);
}

QCoro::Task<QList<OrderedJson>> ApiService::getPlatformUsers(std::optional<qint64> businessId) {
    const std::optional<QList<OrderedJson>> users = co_await tryGetPlatformUsers(businessId);
    co_return users.value_or(QList<OrderedJson>{});
}

QCoro::Task<std::optional<QList<OrderedJson>>> ApiService::tryGetPlatformUsers(std::optional<qint64> businessId) {
    QueryString q;
    if (businessId)
        q.add(u"business_id"_s, *businessId);
    // Built outside the awaited expression (GCC 12 would destroy the temporary twice).
    const std::optional<QList<OrderedJson>> noUsers;
    const auto read = [](const ApiAnswer& a) -> std::optional<std::optional<QList<OrderedJson>>> {
        std::optional<QList<OrderedJson>> list = listAnswer<OrderedJson>(a);
        if (!list)
            return std::nullopt;
        return list;
    };
    co_return co_await fallbackRead(u"getPlatformUsers"_s,
                                    ApiRequest::get(u"/api/superadmin/users"_s + q.toString()), noUsers, read);
}

QCoro::Task<bool> ApiService::createStoreUser(StoreUserCreation user) {
    co_return co_await truthWrite(u"createStoreUser"_s, createStoreUserRequest(user), createdOnly(), false);
}

QCoro::Task<> ApiService::createStoreUserChecked(StoreUserCreation user) {
    co_await throwingRequest(createStoreUserRequest(user), errorOr(u"Failed to create user"_s), createdOnly());
}

QCoro::Task<bool> ApiService::updateStoreUser(qint64 userId, StoreUserUpdate user) {
    co_return co_await truthWrite(u"updateStoreUser"_s, updateStoreUserRequest(userId, user), statusOk(), false);
}

QCoro::Task<> ApiService::updateStoreUserChecked(qint64 userId, StoreUserUpdate user) {
    co_await throwingRequest(updateStoreUserRequest(userId, user), errorOr(u"Failed to update user"_s), statusOk());
}

QCoro::Task<bool> ApiService::deleteStoreUser(qint64 userId) {
    co_return co_await truthWrite(u"deleteStoreUser"_s, deleteStoreUserRequest(userId), statusOk(), false);
}

QCoro::Task<> ApiService::deleteStoreUserChecked(qint64 userId) {
    co_await throwingRequest(deleteStoreUserRequest(userId), errorOr(u"Failed to delete user"_s), statusOk());
}

// Checked forms for the administration pages

QCoro::Task<> ApiService::updateBusinessChecked(qint64 businessId, BusinessUpdate business) {
    co_await throwingRequest(updateBusinessRequest(businessId, business), errorOr(u"Failed to update store"_s),
                             statusOk());
}

QCoro::Task<> ApiService::deleteBusinessChecked(qint64 businessId) {
    co_await throwingRequest(deleteBusinessRequest(businessId), errorOr(u"Failed to delete store"_s), statusOk());
}

} // namespace veskora

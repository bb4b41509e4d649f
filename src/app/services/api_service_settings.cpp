// The settings requests: the shop's store settings, the platform settings and the platform's branding.

#include "api_service.h"

#include "api_service_common.h"

#include "models/service_url.h"
#include "models/store_settings.h"
#include "services/platform_defaults.h"

namespace veskora {

using namespace Qt::StringLiterals;
using namespace requests;

namespace {

// Each entry's value as text; null becomes the empty text.
QMap<QString, QString> textEntries(const JsonValue& object) {
    // The map is sorted by key, so the order of the answer's members is not kept. The key's length
    // is passed along because a string_view need not end in a zero byte.
    QMap<QString, QString> out;
    for (std::string_view key : object.keys())
        out.insert(QString::fromUtf8(key.data(), qsizetype(key.size())), object[key].textForm());
    return out;
}

// Reads a 200 answer's text entries, from its member named member (the whole answer when none);
// none when the answer is refused or holds no such object.
auto textEntriesRead(const char* member) {
    // The reader keeps the pointer and not a copy of the text, so member must live until the
    // answer has been read. The callers pass a string literal or nullptr.
    return [member](const ApiAnswer& a) -> std::optional<std::optional<QMap<QString, QString>>> {
        if (!a.isOk())
            return std::nullopt;
        const JsonValue root = a.json();
        // An empty object passes the check below and gives an empty map, which counts as a read
        // that worked.
        const JsonValue entries = member ? root[member] : root;
        if (!entries.isObject())
            return std::nullopt;
        return textEntries(entries);
    };
}

// Writes the entries in key order, since that is how a QMap is walked. textEntriesJson keeps the
// caller's order instead.
OrderedJson textMapJson(const QMap<QString, QString>& map) {
    OrderedJson j = OrderedJson::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        j[it.key().toStdString()] = text(it.value());
    return j;
}

// Goes through the entries in the order given; when a key comes twice, the later value replaces
// the earlier one.
OrderedJson textEntriesJson(const SettingEntries& entries) {
    OrderedJson j = OrderedJson::object();
    for (const auto& [key, value] : entries)
        j[key.toStdString()] = text(value);
    return j;
}

// The settings as the save sends them (by both of its methods).
ApiRequest saveSettingsRequest(qint64 businessId, const StoreSettings& settings) {
    // The business id goes into the body and is also given to forBusiness. The rate is written as
    // it stands, with no range check here.
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["storeName"] = text(settings.storeName);
    body["storeDescription"] = text(settings.storeDescription);
    body["gstNumber"] = text(settings.gstNumber);
    body["gstPercentage"] = settings.gstPercentage;
    body["gstType"] = text(settings.gstType);
    body["siteColor"] = text(settings.siteColor);
    // A shop without a logo sends no "logoUrl" key at all, which is not the same as sending an
    // empty text.
    if (settings.logoUrl)
        body["logoUrl"] = text(*settings.logoUrl);
    return ApiRequest::post(u"/api/settings"_s, std::move(body)).forBusiness(businessId);
}

} // namespace

// Hides a failed read behind default settings. A caller that might save them again should use
// tryFetchSettings, or the defaults could replace the shop's real values.
QCoro::Task<StoreSettings> ApiService::fetchSettings(qint64 businessId) {
    std::optional<StoreSettings> read = co_await tryFetchSettings(businessId);
    if (read)
        co_return std::move(*read);
    co_return StoreSettings{};
}

// Gives nullopt when the settings could not be read, so a caller can tell that from settings that
// hold default values.
QCoro::Task<std::optional<StoreSettings>> ApiService::tryFetchSettings(qint64 businessId) {
    QueryString q;
    q.add(u"business_id"_s, businessId);
    // Copied into the reader below, so a relative logo path is joined to the address that was in
    // use when the call began.
    const QString base = baseUrl();
    // Built outside the awaited expression (GCC 12 would destroy the temporary twice).
    const std::optional<StoreSettings> noSettings;
    const auto read = [base](const ApiAnswer& a) -> std::optional<std::optional<StoreSettings>> {
        if (!a.isOk())
            return std::nullopt;
        const JsonValue root = a.json();
        if (!root.isObject())
            return std::nullopt;
        // Each member is read by itself with its own default, so one that cannot be read does not
        // fail the whole read. A rate of 150 becomes 18, while a rate of 0 stays 0.
        StoreSettings s;
        s.storeName = readText(root["storeName"], u"Talvik POS Store"_s);
        s.storeDescription = readText(root["storeDescription"]);
        s.gstNumber = readText(root["gstNumber"], u"27AAAAA0000A1Z5"_s);
        // A rate outside 0-100 reads as an unreadable one: the default.
        s.gstPercentage = readOptRate(root["gstPercentage"]).value_or(18.0);
        s.gstType = readText(root["gstType"], u"excluded"_s);
        s.siteColor = readText(root["siteColor"], u"emerald"_s);
        // A logo that starts with "http" is kept, and one such as "uploads/a.png" is joined to the
        // service's address. An empty one leaves logoUrl unset, so a later save leaves the key
        // out.
        const QString logo = readText(root["logoUrl"]);
        if (!logo.isEmpty())
            s.logoUrl = logo.startsWith(u"http"_s) ? logo : joinServiceUrl(base, logo);
        return std::optional<StoreSettings>(s);
    };
    co_return co_await fallbackRead(
        u"fetchSettings"_s, ApiRequest::get(u"/api/settings"_s + q.toString()).forBusiness(businessId),
        noSettings, read);
}

QCoro::Task<bool> ApiService::saveSettings(qint64 businessId, StoreSettings settings) {
    // A service that answers 201 or 204 has saved them as well.
    co_return co_await truthWrite(u"saveSettings"_s, saveSettingsRequest(businessId, settings),
                                  Statuses::anySuccess(), true);
}

// Sends the same request as saveSettings and accepts the same statuses, but a refusal throws
// instead of coming back as a bool.
QCoro::Task<> ApiService::saveSettingsChecked(qint64 businessId, StoreSettings settings) {
    co_await throwingRequest(saveSettingsRequest(businessId, settings),
                             errorOr(u"The store settings could not be saved"_s), Statuses::anySuccess());
}

// The defaults stand in only for a failed read and are not merged in: an answer with an empty
// "data" object gives an empty map, and one that lacks a link stays without it.
QCoro::Task<QMap<QString, QString>> ApiService::getSuperAdminSettings() {
    const std::optional<QMap<QString, QString>> read = co_await tryGetSuperAdminSettings();
    co_return read.value_or(PlatformDefaults::downloadLinkMap());
}

// The entries sit inside the answer's "data" member, unlike the branding, which is the whole
// answer.
QCoro::Task<std::optional<QMap<QString, QString>>> ApiService::tryGetSuperAdminSettings() {
    const std::optional<QMap<QString, QString>> notRead;
    co_return co_await fallbackRead(u"getSuperAdminSettings"_s, ApiRequest::get(u"/api/superadmin/settings"_s), notRead,
                                    textEntriesRead("data"));
}

// This overload sends the settings sorted by key; the one taking SettingEntries sends them in the
// caller's order.
QCoro::Task<bool> ApiService::saveSuperAdminSettings(QMap<QString, QString> settings) {
    co_return co_await truthWrite(u"saveSuperAdminSettings"_s,
                                  ApiRequest::post(u"/api/superadmin/settings"_s, textMapJson(settings)),
                                  statusOk(), true);
}

QCoro::Task<bool> ApiService::saveSuperAdminSettings(SettingEntries settings) {
    co_return co_await truthWrite(u"saveSuperAdminSettings"_s,
                                  ApiRequest::post(u"/api/superadmin/settings"_s, textEntriesJson(settings)),
                                  statusOk(), true);
}

// For callers that show the reason of a failure; the bool overloads above do not hand it on.
QCoro::Task<> ApiService::saveSuperAdminSettingsChecked(SettingEntries settings) {
    co_await throwingRequest(ApiRequest::post(u"/api/superadmin/settings"_s, textEntriesJson(settings)),
                             errorOr(u"Failed to save settings"_s), statusOk());
}

// Falls back to the built-in branding as a whole. A single entry missing from a good answer is not
// filled in.
QCoro::Task<QMap<QString, QString>> ApiService::getPlatformBranding() {
    const std::optional<QMap<QString, QString>> read = co_await tryGetPlatformBranding();
    co_return read.value_or(PlatformDefaults::branding());
}

// Reads from the auth path, while the save methods below write to the superadmin path; a change to
// the branding's form has to fit both.
QCoro::Task<std::optional<QMap<QString, QString>>> ApiService::tryGetPlatformBranding() {
    const std::optional<QMap<QString, QString>> notRead;
    co_return co_await fallbackRead(u"getPlatformBranding"_s, ApiRequest::get(u"/api/auth/branding"_s), notRead,
                                    textEntriesRead(nullptr));
}

// Accepts only a 200, where saveSettings takes any success status.
QCoro::Task<bool> ApiService::savePlatformBranding(QMap<QString, QString> branding) {
    co_return co_await truthWrite(u"savePlatformBranding"_s,
                                  ApiRequest::post(u"/api/superadmin/branding"_s, textMapJson(branding)),
                                  statusOk(), false);
}

QCoro::Task<bool> ApiService::savePlatformBranding(SettingEntries branding) {
    co_return co_await truthWrite(u"savePlatformBranding"_s,
                                  ApiRequest::post(u"/api/superadmin/branding"_s, textEntriesJson(branding)),
                                  statusOk(), false);
}

// Takes the same entries and path as the overload above, but a refusal throws.
QCoro::Task<> ApiService::savePlatformBrandingChecked(SettingEntries branding) {
    co_await throwingRequest(ApiRequest::post(u"/api/superadmin/branding"_s, textEntriesJson(branding)),
                             errorOr(u"Failed to save branding"_s), statusOk());
}

} // namespace veskora

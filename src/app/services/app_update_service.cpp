/*
 * Finds out whether a newer client version is published and gives the result to both the caller
 * and a shared notifier. checkUpdate settles the installed version first, then asks the platform
 * settings, and turns to the client-version endpoint only when the settings gave no update. Both
 * sources go through fetch, compare with _isNewer and build their result with makeInfo. Each
 * source catches and logs its own failures, so trouble with the first still leaves the second to
 * be asked.
 */
#include "app_update_service.h"

#include "config/app_config.h"
#include "models/json_readers.h"
#include "platform.h"
#include "services/auth_http_client.h"
#include "services/service_error.h"
#include "services/update_available_notifier.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

const QString AppUpdateService::installedVersionKey = u"vemba_pos_installed_app_version"_s;

namespace {

// Read when a source starts its request, so setTimeLimits affects later requests and not one
// already waiting.
std::chrono::milliseconds g_settingsLimit = AppUpdateService::defaultSettingsLimit;
std::chrono::milliseconds g_versionLimit = AppUpdateService::defaultVersionLimit;

// Any HTTP status counts as an answer, 404 and 500 included; the two sources decide what to
// accept.
struct Answer {
    int status = 0;
    QByteArray body;
};

QNetworkAccessManager& manager() {
    // Made for the application and deleted as it begins to go, while it can still deliver the
    // events of the manager's network thread: deleted among the application object's children,
    // it ended that thread after the application was gone, and the thread's last event crashed
    // the program at exit.
    static QPointer<QNetworkAccessManager> instance;
    // The QPointer turns null once the manager is deleted, so a later call makes a new one instead
    // of returning a dangling reference.
    if (!instance) {
        instance = new QNetworkAccessManager(QCoreApplication::instance());
        qAddPostRoutine([] { delete instance.data(); });
    }
    return *instance;
}

// A GET to the service's default host with the three headers the check sends. Throws ServiceError
// on a refused address, a failed connection or when no answer came within the limit.
QCoro::Task<Answer> fetch(QString path, std::chrono::milliseconds limit) {
    QString base = AppConfig::apiBaseUrl();
    // The paths passed in begin with a slash, so a base ending in "/" would otherwise give
    // "//api/...".
    while (base.endsWith(u'/'))
        base.chop(1);
    const QUrl url(base + path);
    // The key goes only where the service client itself would send it.
    if (!AuthHttpClient::isAllowedAddress(url))
        throw ServiceError(u"Refused to send to %1: the service address must use https"_s.arg(
                               url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)),
                           ServiceError::Kind::Address);
    QNetworkRequest request(url);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("x-api-key", AppConfig::apiKey().toUtf8());
    // The request carries the key in a header, so a redirect to another origin must not be
    // followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = manager().get(request);
    // A reply that has already finished will not signal again, and waiting for it would use up the
    // whole limit. The result of the wait is not needed: the reply's state below tells an answer
    // from a timeout.
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished, limit);
    if (!reply->isFinished()) {
        reply->abort();
        reply->deleteLater();
        throw ServiceError(u"The request timed out after %1 ms"_s.arg(limit.count()),
                           ServiceError::Kind::Timeout);
    }
    // Deletion waits for the event loop, and nothing below suspends, so the status and body can
    // still be read.
    reply->deleteLater();
    // The attribute is missing when no HTTP response came at all, which separates a failed
    // connection from an error status.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw ServiceError(u"Connection failed: "_s + reply->errorString(), ServiceError::Kind::Transport);
    co_return Answer{status.toInt(), reply->readAll()};
}

// Blank text becomes empty, which the callers treat like a missing value: no version, or the
// default link.
QString trimmedText(const JsonValue& v) {
    return v.textForm().trimmed();
}

QString orDefault(const QString& link, const QString& path) {
    if (!link.isEmpty())
        return link;
    // Slashes at the end go because each default path starts with one: "host/" and
    // "/downloads/kelvara.deb" give "host/downloads/kelvara.deb".
    QString host = AppUpdateService::productWebHost();
    while (host.endsWith(u'/'))
        host.chop(1);
    return host + path;
}

// Both answers share the defaults of the links.
AppUpdateInfo makeInfo(QString latest, QString installed, QString notes, const QString& windows,
                       const QString& linux, const QString& android, const QString& macos, bool force) {
    AppUpdateInfo info;
    info.latestVersion = std::move(latest);
    info.currentVersion = std::move(installed);
    info.releaseNotes = std::move(notes);
    info.windowsUrl = orDefault(windows, u"/downloads/kelvara.exe"_s);
    info.linuxUrl = orDefault(linux, u"/downloads/kelvara.deb"_s);
    info.androidUrl = orDefault(android, u"/downloads/kelvara.apk"_s);
    info.macosUrl = orDefault(macos, u"/downloads/kelvara.dmg"_s);
    info.forceUpdate = force;
    return info;
}

// "1", 1 and true force an update; the text "true" does not.
bool platformForceFlag(const JsonValue& v) {
    if (v.isBool())
        return *v.boolValue();
    // Other numbers, such as 0 or 2, do not force.
    if (v.isNumber())
        return v.numberValue() == 1.0;
    if (v.isString())
        return v.textForm() == u"1"_s;
    return false;
}

QString messageOf(const std::exception& e) {
    if (const auto* s = dynamic_cast<const ServiceError*>(&e))
        return s->message();
    return QString::fromUtf8(e.what());
}

} // namespace

UpdateAvailableNotifier& AppUpdateService::updateAvailableNotifier() {
    static QPointer<UpdateAvailableNotifier> notifier;
    if (!notifier)
        notifier = new UpdateAvailableNotifier(QCoreApplication::instance());
    return *notifier;
}

QString AppUpdateService::productWebHost() {
    // Read anew at each call; a value of blanks counts as unset.
    const QString value = qEnvironmentVariable("VESKORA_WEB_HOST").trimmed();
    return value.isEmpty() ? u"https://veskora.app"_s : value;
}

void AppUpdateService::setTimeLimits(std::chrono::milliseconds settings, std::chrono::milliseconds version) {
    g_settingsLimit = settings;
    g_versionLimit = version;
}

QCoro::Task<QString> AppUpdateService::getInstalledVersion() {
    // Each source has its own try block, so a failing store does not keep the package from being
    // asked.
    try {
        if (engine::PreferenceStore* prefs = engine::Platform::preferences()) {
            const std::optional<QString> stored = prefs->getString(installedVersionKey);
            if (stored && !stored->trimmed().isEmpty())
                co_return stored->trimmed();
        }
    } catch (const std::exception&) {
        // A failing store falls back to the package's own version.
    }
    try {
        if (engine::PackageInfo* package = engine::Platform::packageInfo()) {
            const QString version = package->version().trimmed();
            if (!version.isEmpty())
                co_return version;
        }
    } catch (const std::exception&) {
    }
    // Last resort when neither source gives a version: a published 1.0.1 then counts as newer,
    // 1.0.0 does not.
    co_return u"1.0.0"_s;
}

bool AppUpdateService::_isNewer(const QString& published, const QString& installed) {
    // Compares as numbers, not text: "2.10.0+7" becomes 2, 10, 0 and beats "2.9.4", because 10 >
    // 9.
    const auto numbers = [](const QString& version) {
        const QString core = version.section(u'+', 0, 0).trimmed();
        QList<qint64> out;
        for (const QString& field : core.split(u'.')) {
            bool ok = false;
            const qint64 n = field.toLongLong(&ok);
            // A field that is not a plain number counts as 0, so "1.2.x" reads as 1, 2, 0.
            out.append(ok ? n : 0);
        }
        // Makes "1.2" equal to "1.2.0" and guarantees the three entries the loop below indexes.
        while (out.size() < 3)
            out.append(0);
        return out;
    };
    const QList<qint64> a = numbers(published);
    const QList<qint64> b = numbers(installed);
    for (int i = 0; i < 3; ++i) {
        // The first difference decides; later fields no longer matter, so 2.0.0 beats 1.9.9.
        if (a[i] != b[i])
            return a[i] > b[i];
    }
    return false;
}

// The version is taken by value so that the coroutine owns its copy while it waits for the
// network.
QCoro::Task<std::optional<AppUpdateInfo>> AppUpdateService::_fromPlatformSettings(QString installed) {
    try {
        const Answer answer = co_await fetch(u"/api/superadmin/settings"_s, g_settingsLimit);
        if (answer.status != 200)
            co_return std::nullopt;
        const std::optional<JsonDocument> doc = JsonDocument::parse(answer.body);
        // Caught at the end of this method, so it is logged and becomes "no update" here.
        if (!doc)
            throw ServiceError(u"The answer is not JSON"_s, ServiceError::Kind::Decode);
        const JsonValue root = doc->root();
        const JsonValue data = root["data"];
        // Only a JSON true passes, not 1 or "true"; isBool is tested before the value is
        // dereferenced.
        if (!(root["success"].isBool() && *root["success"].boolValue()) || !data.isObject())
            co_return std::nullopt;
        const QString version = trimmedText(data["app_version"]);
        // An equal or older version also gives none, so the settings cannot stop the second source
        // from reporting a newer one.
        if (version.isEmpty() || !_isNewer(version, installed))
            co_return std::nullopt;
        // The release notes are passed on untrimmed, unlike the version and links.
        co_return makeInfo(version, installed, data["app_release_notes"].textForm(),
                           trimmedText(data["windows_download_url"]),
                           trimmedText(data["ubuntu_download_url"]),
                           trimmedText(data["android_download_url"]), trimmedText(data["mac_download_url"]),
                           platformForceFlag(data["app_force_update"]));
    } catch (const std::exception& e) {
        qDebug().noquote() << u"[AppUpdateService] SuperAdmin settings fetch error: "_s + messageOf(e);
    }
    co_return std::nullopt;
}

// Takes the same steps as the settings source, but the fields lie directly in the root object
// instead of under "data".
QCoro::Task<std::optional<AppUpdateInfo>> AppUpdateService::_fromClientVersion(QString installed) {
    try {
        const Answer answer = co_await fetch(u"/api/auth/app-version"_s, g_versionLimit);
        if (answer.status != 200)
            co_return std::nullopt;
        const std::optional<JsonDocument> doc = JsonDocument::parse(answer.body);
        if (!doc || !doc->root().isObject())
            throw ServiceError(u"The answer is not a JSON object"_s, ServiceError::Kind::Decode);
        const JsonValue root = doc->root();
        if (!(root["success"].isBool() && *root["success"].boolValue()))
            co_return std::nullopt;
        const QString version = trimmedText(root["version"]);
        if (version.isEmpty() || !_isNewer(version, installed))
            co_return std::nullopt;
        // Stricter than platformForceFlag: only a JSON true forces, while 1 and "1" do not.
        const JsonValue force = root["forceUpdate"];
        co_return makeInfo(version, installed, root["releaseNotes"].textForm(),
                           trimmedText(root["windowsUrl"]), trimmedText(root["linuxUrl"]),
                           trimmedText(root["apkUrl"]), trimmedText(root["macUrl"]),
                           force.isBool() && *force.boolValue());
    } catch (const std::exception& e) {
        qDebug().noquote() << u"[AppUpdateService] Version check error: "_s + messageOf(e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<AppUpdateInfo>> AppUpdateService::checkUpdate() {
    std::optional<AppUpdateInfo> found;
    try {
        const QString installed = co_await getInstalledVersion();
        found = co_await _fromPlatformSettings(installed);
        if (!found)
            found = co_await _fromClientVersion(installed);
    } catch (const std::exception& e) {
        qDebug().noquote() << u"[AppUpdateService] Version check error: "_s + messageOf(e);
        found.reset();
    }
    // Runs for every outcome, so a check that finds nothing replaces an update stored earlier, and
    // the notifier is set before the caller gets the result.
    updateAvailableNotifier().setValue(found);
    co_return found;
}

} // namespace veskora

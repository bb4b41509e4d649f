#include "api_service.h"

#include "config/app_config.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

namespace veskora {

ApiService::ApiService(std::shared_ptr<DbConfig> config) : config(std::move(config)) {}

ApiService::TimeLimits& ApiService::timeLimits() {
    static TimeLimits limits;
    return limits;
}

std::chrono::milliseconds ApiService::limitFor(TimeLimit limit) {
    switch (limit) {
    case TimeLimit::Health:
        return timeLimits().health;
    case TimeLimit::Upload:
        return timeLimits().upload;
    case TimeLimit::Standard:
        break;
    }
    return timeLimits().standard;
}

QString ApiService::baseUrl() const {
    const QString setting = config ? config->apiBaseUrl : QString();
    const QString trimmed = setting.trimmed();
    QString base = trimmed.isEmpty() ? setting : trimmed;
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

HttpHeaders ApiService::_headers(std::optional<qint64> businessId) const {
    const QByteArray apiKey = AppConfig::apiKey().toUtf8();
    HttpHeaders h;
    h.set("Content-Type", "application/json");
    h.set("Accept", "application/json");
    h.set("x-api-key", apiKey);
    h.set("Authorization", "Bearer " + apiKey);
    const std::optional<qint64> id = businessId ? businessId : (config ? config->businessId : std::nullopt);
    h.set("x-business-id", id ? QByteArray::number(*id) : QByteArray("null"));
    if (userToken && !userToken->isEmpty()) {
        h.set("x-user-token", userToken->toUtf8());
        h.set("Authorization", "Bearer " + userToken->toUtf8());
    }
    if (currentUserId)
        h.set("x-user-id", QByteArray::number(*currentUserId));
    return h;
}

QUrl ApiService::requestUrl(const QString& path) const { return QUrl(baseUrl() + path); }

QByteArray ApiService::quotedParameter(const QString& text) {
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        if (c == '\r' || c == '\n')
            continue; // a line break would end the part's header line
        if (c == '\\' || c == '"')
            out += '\\'; // else a trailing backslash would escape the closing quote
        out += c;
    }
    return out + '"';
}

QByteArray ApiService::multipartBoundary() {
    QByteArray tail(24, '0');
    QRandomGenerator* random = QRandomGenerator::global();
    for (char& c : tail)
        c = "0123456789abcdefghijklmnopqrstuvwxyz"[random->bounded(36)];
    return "veskora-boundary-" + tail;
}

QByteArray ApiService::multipartBytes(const MultipartBody& body, const QByteArray& boundary) {
    QByteArray out;
    const auto part = [&](const QByteArray& disposition, const QByteArray& contentType, const QByteArray& bytes) {
        out += "--" + boundary + "\r\n";
        out += "Content-Disposition: " + disposition + "\r\n";
        if (!contentType.isEmpty())
            out += "Content-Type: " + contentType + "\r\n";
        out += "\r\n" + bytes + "\r\n";
    };
    for (const auto& [name, value] : body.fields)
        part("form-data; name=" + quotedParameter(QString::fromUtf8(name)), {}, value.toUtf8());
    for (const MultipartFile& file : body.files) {
        part("form-data; name=" + quotedParameter(QString::fromUtf8(file.field)) +
                 "; filename=" + quotedParameter(file.fileName),
             file.contentType, file.bytes);
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

QCoro::Task<ApiAnswer> ApiService::send(ApiRequest request) const {
    const QUrl url = requestUrl(request.path);
    HttpHeaders headers = _headers(request.businessId);
    const std::chrono::milliseconds limit = limitFor(request.limit);
    AuthHttpClient& client = AuthHttpClient::instance();
    HttpAnswer answer;
    if (request.multipart) {
        // Written out here rather than through QHttpMultiPart: the body must be one plain byte
        // string, so the client can send it once and never again (see AuthHttpClient).
        const QByteArray boundary = multipartBoundary();
        headers.set("Content-Type", "multipart/form-data; boundary=\"" + boundary + "\"");
        const QByteArray bytes = multipartBytes(*request.multipart, boundary);
        answer = co_await client.post(url, std::move(headers), bytes, limit);
    } else {
        const QByteArray body = request.body ? json::dumpBytes(*request.body) : QByteArray();
        switch (request.method) {
        case HttpMethod::Get:
            answer = co_await client.get(url, std::move(headers), limit, request.stream);
            break;
        case HttpMethod::Post:
            answer = co_await client.post(url, std::move(headers), body, limit);
            break;
        case HttpMethod::Put:
            answer = co_await client.put(url, std::move(headers), body, limit);
            break;
        case HttpMethod::Delete:
            answer = co_await client.del(url, std::move(headers), limit);
            break;
        }
    }
    co_return ApiAnswer(std::move(answer));
}

QCoro::Task<bool> ApiService::truthWrite(QString method, ApiRequest request, Statuses okStatuses,
                                         bool logFailures) const {
    try {
        const ApiAnswer answer = co_await send(std::move(request));
        co_return okStatuses.contains(answer.status());
    } catch (const std::exception& e) {
        if (logFailures)
            logFailure(method, e);
    }
    co_return false;
}

QCoro::Task<ApiAnswer> ApiService::throwingRequest(ApiRequest request, FailureMessage failureMessage,
                                                   Statuses okStatuses) const {
    ApiAnswer answer = co_await send(std::move(request));
    if (!okStatuses.contains(answer.status()))
        throw ServiceError::answered(failureMessage(answer), answer.status(), answer.errorText(QString()));
    co_return answer;
}

ApiService::FailureMessage ApiService::errorOr(QString fixedText) {
    return [fixedText](const ApiAnswer& answer) { return answer.errorText(fixedText); };
}

ApiService::FailureMessage ApiService::fixedMessage(QString text) {
    return [text](const ApiAnswer&) { return text; };
}

QCoro::Task<> ApiService::uncheckedWrite(ApiRequest request) const {
    co_await send(std::move(request));
}

void ApiService::logFailure(const QString& method, const std::exception& e) {
    qDebug().noquote() << QStringLiteral("API ") + method + QStringLiteral(" error: ") + ServiceError::describe(e);
}

QCoro::Task<SignInResult> ApiService::authenticateUser(QString username, QString password) {
    try {
        OrderedJson body = OrderedJson::object();
        body["username"] = username.trimmed().toStdString();
        body["password"] = password.toStdString();
        const ApiAnswer answer = co_await send(ApiRequest::post(QStringLiteral("/api/auth/login"), std::move(body)));
        // Decoded before the status is looked at: a body that is not JSON is a failure.
        const JsonValue root = answer.json();
        if (answer.isOk() && root["success"].boolValue() == true) {
            const JsonValue user = root["user"];
            if (!user.isObject())
                throw ServiceError(QStringLiteral("The sign-in answer holds no user"), ServiceError::Kind::Decode);
            UserSession session{
                .id = json::readInt(user["id"], 1),
                .name = json::readText(user["name"], QStringLiteral("User")),
                .email = json::readText(user["email"], QString()),
                .role = json::readText(user["role"], QStringLiteral("cashier")),
                .businessId = json::readOptInt(user["business_id"]),
            };
            const std::optional<QString> token = json::readOptText(root["token"]);
            currentUserId = session.id;
            userToken = token;
            co_return SignInResult{.success = true, .user = session, .token = token};
        }
        const JsonValue error = root["error"];
        co_return SignInResult{.success = false,
                               .error = error.isNull() ? QStringLiteral("Invalid credentials") : error.textForm()};
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("authenticateUser"), e);
        co_return SignInResult{.success = false, .error = QStringLiteral("Login error: ") + ServiceError::describe(e)};
    }
}

QCoro::Task<ConnectionTestResult> ApiService::testConnection() {
    QElapsedTimer stopwatch;
    stopwatch.start();
    try {
        const ApiAnswer answer =
            co_await send(ApiRequest::get(QStringLiteral("/health")).withLimit(TimeLimit::Health));
        const qint64 elapsed = stopwatch.elapsed();
        if (answer.isOk()) {
            co_return ConnectionTestResult{
                .success = true,
                .latencyMs = elapsed,
                .message = QStringLiteral("Connected to POS API successfully (HTTP %1)").arg(answer.status())};
        }
        co_return ConnectionTestResult{
            .success = false,
            .latencyMs = elapsed,
            .message = QStringLiteral("HTTP %1: ").arg(answer.status()) + answer.text()};
    } catch (const std::exception& e) {
        const QString failure = ServiceError::describe(e);
        co_return ConnectionTestResult{.success = false,
                                       .latencyMs = stopwatch.elapsed(),
                                       .message = QStringLiteral("API connection failed: ") + failure,
                                       .error = failure};
    }
}

} // namespace veskora

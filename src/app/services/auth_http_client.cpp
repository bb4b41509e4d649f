#include "auth_http_client.h"

#include "api_service.h"
#include "service_error.h"

#include <QCoro/QCoroSignal>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <memory>

namespace veskora {

using namespace std::chrono_literals;

void HttpHeaders::set(const QByteArray& name, const QByteArray& value) {
    for (auto& entry : m_entries) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({name, value});
}

void HttpHeaders::remove(const QByteArray& name) {
    m_entries.removeIf([&](const auto& e) { return e.first.compare(name, Qt::CaseInsensitive) == 0; });
}

std::optional<QByteArray> HttpHeaders::value(const QByteArray& name) const {
    for (const auto& entry : m_entries) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return std::nullopt;
}

QString HttpAnswer::text() const {
    QByteArray charset;
    for (QByteArray part : contentType.split(';')) {
        part = part.trimmed();
        if (part.toLower().startsWith("charset="))
            charset = part.mid(8).trimmed().replace('"', "");
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

namespace {
bool g_handlingExpiry = false;
std::chrono::milliseconds g_expiryGuard = 2000ms;
// Bumped on every reset, so a guard timer of an earlier period cannot end a later one.
quint64 g_guardGeneration = 0;

QString limitText(std::chrono::milliseconds limit) {
    if (limit.count() % 1000 == 0)
        return QString::number(limit.count() / 1000) + QStringLiteral(" s");
    return QString::number(limit.count()) + QStringLiteral(" ms");
}
} // namespace

AuthHttpClient::AuthHttpClient() : m_manager(new QNetworkAccessManager()) {
    m_manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

AuthHttpClient& AuthHttpClient::instance() {
    // Never destroyed: replies may still be finishing while the process ends.
    static AuthHttpClient* client = new AuthHttpClient();
    return *client;
}

bool AuthHttpClient::isAllowedAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

QCoro::Task<HttpAnswer> AuthHttpClient::get(QUrl url, HttpHeaders headers, std::chrono::milliseconds limit) {
    return send("GET", std::move(url), std::move(headers), {}, nullptr, limit);
}

QCoro::Task<HttpAnswer> AuthHttpClient::post(QUrl url, HttpHeaders headers, QByteArray body,
                                             std::chrono::milliseconds limit) {
    return send("POST", std::move(url), std::move(headers), std::move(body), nullptr, limit);
}

QCoro::Task<HttpAnswer> AuthHttpClient::put(QUrl url, HttpHeaders headers, QByteArray body,
                                            std::chrono::milliseconds limit) {
    return send("PUT", std::move(url), std::move(headers), std::move(body), nullptr, limit);
}

QCoro::Task<HttpAnswer> AuthHttpClient::del(QUrl url, HttpHeaders headers, std::chrono::milliseconds limit) {
    return send("DELETE", std::move(url), std::move(headers), {}, nullptr, limit);
}

QCoro::Task<HttpAnswer> AuthHttpClient::postMultipart(QUrl url, HttpHeaders headers, QHttpMultiPart* parts,
                                                      std::chrono::milliseconds limit) {
    return send("POST", std::move(url), std::move(headers), {}, parts, limit);
}

QCoro::Task<HttpAnswer> AuthHttpClient::send(QByteArray verb, QUrl url, HttpHeaders headers, QByteArray body,
                                             QHttpMultiPart* parts, std::chrono::milliseconds limit) {
    std::unique_ptr<QHttpMultiPart> ownedParts(parts);
    if (!isAllowedAddress(url)) {
        throw ServiceError(QStringLiteral("Refused to send to %1: the service address must use https")
                               .arg(url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)),
                           ServiceError::Kind::Address);
    }

    if (ownedParts)
        headers.remove("Content-Type"); // the parts give their own, with the boundary
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers.entries())
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    QNetworkReply* reply = nullptr;
    if (ownedParts) {
        reply = m_manager->post(request, ownedParts.get());
        ownedParts.release()->setParent(reply);
    } else {
        reply = m_manager->sendCustomRequest(request, verb, body);
    }

    struct Outcome {
        bool done = false;
        bool waiting = true;
        std::optional<HttpAnswer> answer;
        QString failure;
    };
    auto outcome = std::make_shared<Outcome>();
    // Runs whether or not anybody still waits, so a late 401 still counts.
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, url, outcome] {
        outcome->done = true;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (reply->error() == QNetworkReply::InsecureRedirectError) {
            outcome->failure = QStringLiteral("The service redirected to another address; not followed");
        } else if (status.isValid()) {
            HttpAnswer answer;
            answer.status = status.toInt();
            answer.body = reply->readAll();
            answer.contentType = reply->rawHeader("Content-Type");
            _check(url, answer);
            outcome->answer = std::move(answer);
        } else {
            outcome->failure = reply->errorString();
        }
        // While somebody waits, the waiter deletes the reply: QCoro resumes it through a queued
        // call that a deleted reply would cancel.
        if (!outcome->waiting)
            reply->deleteLater();
    });

    if (!outcome->done)
        co_await qCoro(reply, &QNetworkReply::finished, limit);
    outcome->waiting = false;
    if (outcome->done)
        reply->deleteLater();
    if (!outcome->done)
        throw ServiceError(QStringLiteral("The request timed out after ") + limitText(limit),
                           ServiceError::Kind::Timeout);
    if (!outcome->answer)
        throw ServiceError(QStringLiteral("Connection failed: ") + outcome->failure,
                           ServiceError::Kind::Transport);
    co_return std::move(*outcome->answer);
}

void AuthHttpClient::_check(const QUrl& url, const HttpAnswer& answer) {
    if (answer.status != 401)
        return;
    // A refused sign-in is no expired session.
    if (url.path().endsWith(QLatin1String("/api/auth/login")))
        return;
    if (g_handlingExpiry)
        return;
    g_handlingExpiry = true;
    const quint64 generation = ++g_guardGeneration;
    QTimer::singleShot(g_expiryGuard, m_manager, [generation] {
        if (generation == g_guardGeneration)
            g_handlingExpiry = false;
    });
    if (ApiService::onSessionExpired) {
        try {
            ApiService::onSessionExpired();
        } catch (const std::exception& e) {
            qDebug().noquote() << "Session expiry handler failed:" << QString::fromUtf8(e.what());
        } catch (...) {
            qDebug() << "Session expiry handler failed";
        }
    }
}

bool AuthHttpClient::handlingExpiry() { return g_handlingExpiry; }

void AuthHttpClient::setExpiryGuard(std::chrono::milliseconds guard) { g_expiryGuard = guard; }

std::chrono::milliseconds AuthHttpClient::expiryGuard() { return g_expiryGuard; }

void AuthHttpClient::resetExpiryGuard() {
    g_handlingExpiry = false;
    ++g_guardGeneration;
}

} // namespace veskora

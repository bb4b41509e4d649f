#include "auth_http_client.h"

#include "api_service.h"
#include "service_error.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QHostAddress>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <algorithm>
#include <cstring>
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

// Keeps no cookie: a cookie the service sets would otherwise go out with every later request,
// also after sign-out and for the next user.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
    bool insertCookie(const QNetworkCookie&) override { return false; }
    bool updateCookie(const QNetworkCookie&) override { return false; }
};

// The body of a POST, PUT or DELETE, readable once from start to end.
//
// The HTTP layer resends a request by itself when its connection closes before the answer came
// (a kept-alive connection the service dropped), also after the whole body went out and the
// service acted on it: a bill would be created twice. Before such a resend it rewinds the body,
// and a body that cannot be rewound fails the request instead (ContentReSendError). It is handed
// to the layer unbuffered (DoNotBufferUploadDataAttribute with a Content-Length), so this device
// is the one it must rewind.
//
// refuse() withholds the rest of the body: a request whose caller was told it failed can no longer
// be completed, even if the layer starts it after the abort was asked for.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return (m_refused ? 0 : m_bytes.size() - m_read) + QIODevice::bytesAvailable();
    }
    bool atEnd() const override { return m_refused || m_read >= m_bytes.size(); }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }
    void refuse() { m_refused = true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_refused)
            return -1;
        const qint64 n = std::min(maxSize, qint64(m_bytes.size()) - m_read);
        if (n <= 0)
            return 0;
        std::memcpy(data, m_bytes.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
    bool m_refused = false;
};
} // namespace

AuthHttpClient::AuthHttpClient() : m_manager(new QNetworkAccessManager()) {
    m_manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    m_manager->setCookieJar(new NoCookieJar(m_manager));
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

bool AuthHttpClient::isSafeHeaderText(const QByteArray& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

QCoro::Task<HttpAnswer> AuthHttpClient::get(QUrl url, HttpHeaders headers, std::chrono::milliseconds limit,
                                            std::shared_ptr<BodyStream> stream) {
    return send("GET", std::move(url), std::move(headers), {}, limit, std::move(stream));
}

QCoro::Task<HttpAnswer> AuthHttpClient::post(QUrl url, HttpHeaders headers, QByteArray body,
                                             std::chrono::milliseconds limit) {
    return send("POST", std::move(url), std::move(headers), std::move(body), limit);
}

QCoro::Task<HttpAnswer> AuthHttpClient::put(QUrl url, HttpHeaders headers, QByteArray body,
                                            std::chrono::milliseconds limit) {
    return send("PUT", std::move(url), std::move(headers), std::move(body), limit);
}

QCoro::Task<HttpAnswer> AuthHttpClient::del(QUrl url, HttpHeaders headers, std::chrono::milliseconds limit) {
    return send("DELETE", std::move(url), std::move(headers), {}, limit);
}

namespace {
// Room for an announced length is made up to this; a longer answer still grows as it comes.
constexpr qint64 kLargestAnnouncedBody = qint64(256) << 20;

qint64 announcedLength(const QNetworkReply& reply) {
    bool known = false;
    const qint64 announced = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known && announced > 0 ? announced : 0;
}

// Appends what the reply holds to the body.
void takeAvailable(QNetworkReply& reply, QByteArray& body) {
    const qint64 available = reply.bytesAvailable();
    if (available <= 0)
        return;
    if (body.isEmpty()) {
        if (const qint64 announced = announcedLength(reply))
            body.reserve(qsizetype(std::min(announced, kLargestAnnouncedBody)));
    }
    const qsizetype at = body.size();
    body.resize(at + qsizetype(available));
    const qint64 read = reply.read(body.data() + at, available);
    body.resize(at + qsizetype(std::max<qint64>(read, 0)));
}
} // namespace

QCoro::Task<HttpAnswer> AuthHttpClient::send(QByteArray verb, QUrl url, HttpHeaders headers, QByteArray body,
                                             std::chrono::milliseconds limit, std::shared_ptr<BodyStream> stream) {
    if (!isAllowedAddress(url)) {
        throw ServiceError(QStringLiteral("Refused to send to %1: the service address must use https")
                               .arg(url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)),
                           ServiceError::Kind::Address);
    }
    for (const auto& [name, value] : headers.entries()) {
        if (name.isEmpty() || !isSafeHeaderText(name) || !isSafeHeaderText(value)) {
            // The value is not repeated: it may be a key or a token.
            throw ServiceError(QStringLiteral("Refused to send the request: the header \"%1\" holds a "
                                              "control character")
                                   .arg(QString::fromLatin1(name).simplified()),
                               ServiceError::Kind::Refused);
        }
    }

    QNetworkRequest request(url);
    for (const auto& [name, value] : headers.entries())
        request.setRawHeader(name, value);
    // No Accept-Encoding is set here, so Qt asks for compressed answers and decodes them. Past
    // 10 MB of decoded output it refuses any answer that decoded more than 40 times its size,
    // which a shop's catalogue with repeated texts does; the check starts at 256 MB instead, well
    // above the largest catalogue, so a decompression bomb is still stopped.
    request.setDecompressedSafetyCheckThreshold(qint64(256) << 20);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

    QNetworkReply* reply = nullptr;
    OneShotBody* oneShot = nullptr;
    if (verb == "GET") {
        reply = m_manager->get(request);
        // A bounded buffer makes the network thread hand a large answer over in pieces the UI
        // thread takes between its other events, instead of a flood of them at once.
        reply->setReadBufferSize(qint64(1) << 20);
    } else {
        oneShot = new OneShotBody(body);
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        reply = m_manager->sendCustomRequest(request, verb, oneShot);
        oneShot->setParent(reply);
    }

    struct Outcome {
        bool done = false;
        bool waiting = true;
        bool timedOut = false;
        std::optional<HttpAnswer> answer;
        QString failure;
        QByteArray body; // taken as it comes
        std::shared_ptr<BodyStream> stream;
        bool streamAsked = false; // the stream was asked whether it takes the body
        bool streaming = false;
        // The body so far, to the stream when it takes it (at the end all of it), else into the
        // body.
        void take(QNetworkReply& reply, bool atEnd) {
            if (stream && !streamAsked) {
                streamAsked = true;
                const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
                streaming = status.isValid() && stream->begin(status.toInt(), announcedLength(reply));
            }
            if (!streaming) {
                takeAvailable(reply, body);
                return;
            }
            const qint64 available = reply.bytesAvailable();
            if (available > 0 && (atEnd || stream->wantsMore()))
                stream->take(reply.read(available));
        }
    };
    auto outcome = std::make_shared<Outcome>();
    outcome->stream = std::move(stream);
    if (outcome->stream) {
        // Called from the stream's thread: the reading goes on on this one.
        QPointer<QNetworkReply> alive(reply);
        outcome->stream->resumeReading = [alive, outcome] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [alive, outcome] {
                if (alive && !outcome->done && !outcome->timedOut)
                    outcome->take(*alive, false);
            }, Qt::QueuedConnection);
        };
    }
    // The body is taken piece by piece as it arrives: reading a large answer (a shop's whole
    // catalogue) in one go at the end would hold up the UI thread for the copy. Each piece is
    // read straight into the body, which is sized once for the length the answer announced: a
    // body grown as it comes would be copied whole again at each growth. A body a stream takes
    // goes to it piece by piece instead, and is never held here.
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, outcome] {
        if (!outcome->timedOut)
            outcome->take(*reply, false);
    });
    // Only a request that carried a signed-in user's token can find its session expired.
    const bool carriesSession = headers.contains("x-user-token");
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, url, outcome, carriesSession] {
        outcome->done = true;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (outcome->timedOut) {
            // aborted at the time limit; whatever came is not looked at
        } else if (reply->error() == QNetworkReply::InsecureRedirectError) {
            outcome->failure = QStringLiteral("The service redirected to another address; not followed");
        } else if (reply->error() == QNetworkReply::ContentReSendError) {
            outcome->failure = QStringLiteral("The connection closed before the answer arrived; the request "
                                              "was not sent again");
        } else if (status.isValid()) {
            HttpAnswer answer;
            answer.status = status.toInt();
            outcome->take(*reply, true);
            answer.body = std::move(outcome->body);
            answer.streamed = outcome->streaming;
            answer.contentType = reply->rawHeader("Content-Type");
            _check(url, answer, carriesSession);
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
    if (!outcome->done) {
        // Time is up. The reply ends here, whether it is still queued for a free connection,
        // sending, or waiting for its answer: its caller is told it failed, so nothing more of it
        // may reach the service. The abort is carried out on the network thread; the withheld
        // body covers the moment in between.
        if (oneShot)
            oneShot->refuse();
        outcome->timedOut = true;
        reply->abort(); // finishes the reply; its handler deletes it
        throw ServiceError(QStringLiteral("The request timed out after ") + limitText(limit),
                           ServiceError::Kind::Timeout);
    }
    reply->deleteLater();
    if (!outcome->answer)
        throw ServiceError(QStringLiteral("Connection failed: ") + outcome->failure,
                           ServiceError::Kind::Transport);
    co_return std::move(*outcome->answer);
}

void AuthHttpClient::_check(const QUrl& url, const HttpAnswer& answer, bool carriesSession) {
    if (answer.status != 401)
        return;
    // A 401 to a request sent before any session (the settings read at start-up, before the
    // saved session is restored) ends nothing, and must not start the guard: the restored
    // session's own 401s a moment later would fall inside it and go unhandled.
    if (!carriesSession)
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

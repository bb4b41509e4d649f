#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace veskora {

// Request headers in the order they were set; setting an existing name replaces its value in
// place.
class VESKORA_APP_EXPORT HttpHeaders {
public:
    void set(const QByteArray& name, const QByteArray& value);
    void remove(const QByteArray& name);
    std::optional<QByteArray> value(const QByteArray& name) const; // name in any case
    bool contains(const QByteArray& name) const { return value(name).has_value(); }
    const QList<QPair<QByteArray, QByteArray>>& entries() const { return m_entries; }

private:
    QList<QPair<QByteArray, QByteArray>> m_entries;
};

// Where the body of an answer goes as it arrives, instead of into the answer: a large answer
// (a shop's whole catalogue) is so read by its reader piece by piece and never held whole.
class VESKORA_APP_EXPORT BodyStream {
public:
    virtual ~BodyStream() = default;
    // Called once the answer's status is known, before any of its body: true to take the body
    // (which the answer then leaves out), false to leave it in the answer as usual.
    // `announcedBytes` is the length the answer announced, or 0.
    virtual bool begin(int status, qint64 announcedBytes) = 0;
    // One piece of the body, in order; never called after the request failed or timed out.
    virtual void take(QByteArray piece) = 0;
    // False while the stream has enough pieces waiting: the rest stays with the network (which
    // then stops reading from the service) until the stream calls resumeReading. The last piece
    // is given when the answer ends, wanted or not.
    virtual bool wantsMore() { return true; }

    // Set by the client before begin: asks it, from any thread, to read on.
    std::function<void()> resumeReading;
};

// A whole answer of the service: status code and body.
struct VESKORA_APP_EXPORT HttpAnswer {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    bool streamed = false; // the body went to a BodyStream and is not here
    // The body as text in the charset the answer declares (UTF-8 when it declares none).
    QString text() const;
};

// The one HTTP client of the service client, over one process-wide QNetworkAccessManager. It
// waits for whole answers and applies the session-expiry rule to every one of them.
//
// It sends only to https addresses, or over plain http to a loopback host (local test
// services); any other address fails the request with ServiceError::Kind::Address before
// anything is sent. Certificate errors are never ignored, and redirects are followed only to
// the same origin, so the key and token never reach another host. A header name or value with a
// control character fails the request with ServiceError::Kind::Refused, also before anything is
// sent. The manager keeps no cookies.
//
// A request whose time limit ends is aborted: once its caller hears of the failure, nothing more
// of it reaches the service. A POST, PUT or DELETE goes out at most once: the network layer's
// silent resend after a dropped connection is refused, and the caller gets a transport failure
// instead (the service may have acted on it; only the caller can find out).
class VESKORA_APP_EXPORT AuthHttpClient {
public:
    static AuthHttpClient& instance();

    // Each throws ServiceError (Transport, Timeout, Address or Refused) when no answer arrives in
    // time; any status, 401 included, comes back as an answer.
    // With a stream, the body of an answer the stream begins on goes to it as it arrives.
    QCoro::Task<HttpAnswer> get(QUrl url, HttpHeaders headers, std::chrono::milliseconds limit,
                                std::shared_ptr<BodyStream> stream = {});
    QCoro::Task<HttpAnswer> post(QUrl url, HttpHeaders headers, QByteArray body,
                                 std::chrono::milliseconds limit);
    QCoro::Task<HttpAnswer> put(QUrl url, HttpHeaders headers, QByteArray body,
                                std::chrono::milliseconds limit);
    QCoro::Task<HttpAnswer> del(QUrl url, HttpHeaders headers, std::chrono::milliseconds limit);

    // The session-expiry rule: a 401 to anything but the sign-in, sent with a user's token, calls
    // ApiService::onSessionExpired, at most once per guard period. Never throws, never changes
    // the answer.
    void _check(const QUrl& url, const HttpAnswer& answer, bool carriesSession);

    // True while an expired session is being handled (the guard period).
    static bool handlingExpiry();
    // The guard period, 2 s; tests shorten it.
    static void setExpiryGuard(std::chrono::milliseconds guard);
    static std::chrono::milliseconds expiryGuard();
    // Ends a running guard period at once (tests).
    static void resetExpiryGuard();

    // Whether the client may send to this address.
    static bool isAllowedAddress(const QUrl& url);
    // Whether a header name or value can be sent as it is: no byte below 0x20 and no 0x7F, so no
    // value can end its line and start another header.
    static bool isSafeHeaderText(const QByteArray& text);

    QNetworkAccessManager* manager() const { return m_manager; }

private:
    AuthHttpClient();
    QCoro::Task<HttpAnswer> send(QByteArray verb, QUrl url, HttpHeaders headers, QByteArray body,
                                 std::chrono::milliseconds limit, std::shared_ptr<BodyStream> stream = {});

    QNetworkAccessManager* m_manager;
};

} // namespace veskora

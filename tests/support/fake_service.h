#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>
#include <functional>

class QTcpSocket;

namespace veskora::test {

// The service key the client is given in tests (VESKORA_API_KEY): 64 hex digits.
inline const QByteArray kTestApiKey = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// One request as it reached the fake service.
struct RecordedRequest {
    QByteArray method;
    QByteArray target; // raw path with query, exactly as sent
    QList<QPair<QByteArray, QByteArray>> headers; // names lower-cased, in order
    QByteArray body;

    QByteArray header(const QByteArray& name) const; // first value, name in any case
    bool hasHeader(const QByteArray& name) const;
    QByteArray path() const;  // target without the query
    QByteArray query() const; // raw query text after "?", or empty
    QUrlQuery queryItems() const;
};

struct MultipartPart {
    QList<QPair<QByteArray, QByteArray>> headers; // names lower-cased
    QByteArray body;
    QByteArray header(const QByteArray& name) const;
};

struct ScriptedResponse {
    int status = 200;
    QByteArray body = "{}";
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    // Waits this long before answering (or dropping): an answer held for a time.
    int delayMs = 0;
    bool hold = false; // kept until releaseHeld()
    // Ends the connection without answering, after the whole request was read: at once (a reset)
    // or, with closeGracefully, as an orderly close.
    bool dropConnection = false;
    bool closeGracefully = false;
    // Answers, then closes the connection (a kept-alive connection the server ends when idle).
    bool closeAfterAnswer = false;
    // Sends the status line, the headers and the first half of the body, and the rest this long
    // later: an answer whose body is slow to come.
    int bodyDelayMs = 0;
    // Sends the body gzip-compressed, with "Content-Encoding: gzip", as a service behind a
    // compressing front end does.
    bool gzip = false;
};

// An answer with this status and body; for status 0 the connection is ended without one (a
// dropped connection).
ScriptedResponse answerOrDrop(int status, QByteArray body = "{}");

// The bytes of a gzip stream (RFC 1952) holding data.
QByteArray gzipped(const QByteArray& data);

// An in-process HTTP/1.1 server on 127.0.0.1 for tests. Records every request and answers from
// scripted routes; unscripted paths get 404 {"error":"Not found"}.
class FakeService : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest&)>;

    explicit FakeService(QObject* parent = nullptr);
    ~FakeService() override;

    bool start();
    quint16 port() const;
    QString baseUrl() const; // http://127.0.0.1:<port>

    // method "*" matches any; a path ending in "*" matches by prefix. The path is matched
    // without the query. Later routes win over earlier ones.
    void route(const QByteArray& method, const QByteArray& path, Handler handler);
    void on(const QByteArray& method, const QByteArray& path, ScriptedResponse response);
    void on(const QByteArray& method, const QByteArray& path, int status, const QByteArray& body,
            int delayMs = 0);
    void setFallback(ScriptedResponse response);
    void clearRoutes();
    // Between test cases: no routes and no recorded requests.
    void reset() {
        clearRoutes();
        clearRequests();
    }

    QList<RecordedRequest> requests() const { return m_requests; }
    RecordedRequest lastRequest() const { return m_requests.isEmpty() ? RecordedRequest{} : m_requests.last(); }
    int requestCount() const { return int(m_requests.size()); }
    // Requests to one path (without query).
    QList<RecordedRequest> requestsTo(const QByteArray& path) const;
    // Requests with one method ("GET", "DELETE", ...) to one path (without query).
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QByteArray& path) const;
    void clearRequests() { m_requests.clear(); }
    // Runs the event loop until n requests have arrived or the time is up.
    bool waitForRequests(int n, int timeoutMs = 5000);

    int heldCount() const { return int(m_held.size()); }
    // Sends the oldest held answer (or all); false when none was held.
    bool releaseHeld();
    void releaseAllHeld();

    static QList<MultipartPart> parseMultipart(const RecordedRequest& request);

Q_SIGNALS:
    void requestReceived(int index);

private:
    struct Route {
        QByteArray method;
        QByteArray path;
        Handler handler;
    };
    struct Held {
        QPointer<QTcpSocket> socket;
        ScriptedResponse response;
    };
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void dispatch(QTcpSocket* socket, const RecordedRequest& request);
    void send(QTcpSocket* socket, const ScriptedResponse& response);

    QTcpServer m_server;
    QList<Route> m_routes;
    ScriptedResponse m_fallback;
    QList<RecordedRequest> m_requests;
    QList<Held> m_held;
};

} // namespace veskora::test

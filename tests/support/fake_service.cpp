/*
 * A scripted HTTP server on the loopback address, for testing clients over real sockets. Incoming
 * bytes are gathered per connection until a request is complete; it is then recorded, announced by
 * a signal and matched against the routes, with a fallback answer when none fits. The answer goes
 * out at once, after a delay, when the test releases it, or not at all if the connection is to be
 * dropped. Everything runs from the event loop of the object's thread, so a test must keep that
 * loop turning while it waits.
 */
#include "fake_service.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <zlib.h>

namespace veskora::test {

namespace {
// Relies on parseHeaderLines() having lowered the stored names. The first of several equal headers
// wins, and a missing one looks like an empty one; hasHeader() tells them apart.
QByteArray findHeader(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name) {
    const QByteArray lower = name.toLower();
    for (const auto& h : headers)
        if (h.first == lower)
            return h.second;
    return {};
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    // Other codes get a placeholder phrase, so 503 is sent as "503 Status".
    default: return "Status";
    }
}

QList<QPair<QByteArray, QByteArray>> parseHeaderLines(const QByteArray& block) {
    QList<QPair<QByteArray, QByteArray>> out;
    for (const QByteArray& line : block.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        const int colon = l.indexOf(':');
        if (colon <= 0)
            continue;
        out.append({l.left(colon).trimmed().toLower(), l.mid(colon + 1).trimmed()});
    }
    return out;
}
} // namespace

// Status 0 stands for no answer at all: send() then closes the connection without writing
// anything.
ScriptedResponse answerOrDrop(int status, QByteArray body) {
    ScriptedResponse r;
    r.status = status;
    r.body = std::move(body);
    r.dropConnection = status == 0;
    return r;
}

QByteArray gzipped(const QByteArray& data) {
    z_stream stream{};
    // 15 window bits, plus 16 for the gzip wrapper instead of zlib's.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound() gives the largest size the result can have, so the single deflate() call with
    // Z_FINISH has room to complete. The buffer is cut to the real size afterwards. Empty input
    // still yields a gzip stream, so an empty result means failure.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

QByteArray RecordedRequest::header(const QByteArray& name) const { return findHeader(headers, name); }

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    const QByteArray lower = name.toLower();
    for (const auto& h : headers)
        if (h.first == lower)
            return true;
    return false;
}

// The target "/items?page=2" has the path "/items" and the query "page=2".
QByteArray RecordedRequest::path() const {
    const int q = target.indexOf('?');
    return q < 0 ? target : target.left(q);
}

QByteArray RecordedRequest::query() const {
    const int q = target.indexOf('?');
    return q < 0 ? QByteArray() : target.mid(q + 1);
}

QUrlQuery RecordedRequest::queryItems() const {
    QByteArray q = query();
    // QUrlQuery leaves a plus sign as it is, while form encoding uses it for a space. A real plus
    // arrives as %2B and is not touched.
    q.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(q));
}

QByteArray MultipartPart::header(const QByteArray& name) const { return findHeader(headers, name); }

FakeService::FakeService(QObject* parent) : QObject(parent) {
    m_fallback.status = 404;
    m_fallback.body = R"({"error":"Not found"})";
    connect(&m_server, &QTcpServer::newConnection, this, &FakeService::onConnection);
}

FakeService::~FakeService() { m_server.close(); }

// Port 0 lets the system choose a free port, so suites running side by side do not collide. port()
// and baseUrl() are therefore useful only after this succeeded.
bool FakeService::start() { return m_server.listen(QHostAddress::LocalHost, 0); }

quint16 FakeService::port() const { return m_server.serverPort(); }

QString FakeService::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

// A later route goes before an earlier one that also matches, so a test can override a general
// setup without clearing it.
void FakeService::route(const QByteArray& method, const QByteArray& path, Handler handler) {
    m_routes.append({method, path, std::move(handler)});
}

void FakeService::on(const QByteArray& method, const QByteArray& path, ScriptedResponse response) {
    // The handler keeps its own copy, so the route gives the same answer each time.
    route(method, path, [response](const RecordedRequest&) { return response; });
}

void FakeService::on(const QByteArray& method, const QByteArray& path, int status, const QByteArray& body,
                     int delayMs) {
    ScriptedResponse r;
    r.status = status;
    r.body = body;
    r.delayMs = delayMs;
    on(method, path, r);
}

void FakeService::setFallback(ScriptedResponse response) { m_fallback = std::move(response); }

void FakeService::clearRoutes() { m_routes.clear(); }

QList<RecordedRequest> FakeService::requestsTo(const QByteArray& path) const {
    QList<RecordedRequest> out;
    // Compared without the query, so "/items?page=2" counts as a request to "/items".
    for (const auto& r : m_requests)
        if (r.path() == path)
            out.append(r);
    return out;
}

QList<RecordedRequest> FakeService::requestsTo(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> out;
    for (const auto& r : m_requests)
        if (r.method == method && r.path() == path)
            out.append(r);
    return out;
}

// Events are processed here because the server shares this thread: a plain sleep would stop the
// requests from being read. n is compared with requestCount() itself, not with the growth since
// the call.
bool FakeService::waitForRequests(int n, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (requestCount() < n && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return requestCount() >= n;
}

void FakeService::onConnection() {
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        // A socket deletes itself after disconnecting, which is why delayed answers hold it
        // through a QPointer.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void FakeService::onReadable(QTcpSocket* socket) {
    // Bytes gathered so far live on the socket, so several connections can be half-read at once.
    QByteArray buffer = socket->property("pending").toByteArray() + socket->readAll();
    // One read may bring several requests or only part of one, so the loop goes on until what is
    // left is incomplete.
    for (;;) {
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            break;
        const QByteArray head = buffer.left(end);
        const int firstLineEnd = head.indexOf("\r\n");
        const QByteArray requestLine = firstLineEnd < 0 ? head : head.left(firstLineEnd);
        const QList<QByteArray> parts = requestLine.split(' ');
        RecordedRequest req;
        req.method = parts.value(0);
        req.target = parts.value(1);
        req.headers = parseHeaderLines(firstLineEnd < 0 ? QByteArray() : head.mid(firstLineEnd + 2));
        const qsizetype length = req.header("content-length").toLongLong();
        // Nothing has been removed from the buffer yet, so the head is simply parsed again when
        // more arrives. With 100 bytes of head and a length of 50, the request needs 100 + 4 + 50
        // = 154 bytes. A missing length reads as 0, meaning no body.
        if (buffer.size() < end + 4 + length)
            break;
        req.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        // Appended before the signal, so a slot finds the request at the index it is given; the
        // signal also comes before the answer is chosen.
        m_requests.append(req);
        Q_EMIT requestReceived(int(m_requests.size()) - 1);
        dispatch(socket, req);
    }
    socket->setProperty("pending", buffer);
}

void FakeService::dispatch(QTcpSocket* socket, const RecordedRequest& request) {
    ScriptedResponse response = m_fallback;
    const QByteArray path = request.path();
    for (auto it = m_routes.crbegin(); it != m_routes.crend(); ++it) {
        if (it->method != "*" && it->method != request.method)
            continue;
        const bool prefix = it->path.endsWith('*');
        if (prefix ? path.startsWith(it->path.chopped(1)) : path == it->path) {
            response = it->handler(request);
            break;
        }
    }
    // Tested before the delay: a held answer goes straight to send() on release, and its delayMs
    // plays no part.
    if (response.hold) {
        m_held.append({socket, response});
        return;
    }
    if (response.delayMs > 0) {
        // The client may hang up during the delay; the guard is then null and the answer is
        // dropped.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(response.delayMs, this, [this, guard, response] {
            if (guard)
                send(guard, response);
        });
        return;
    }
    send(socket, response);
}

void FakeService::send(QTcpSocket* socket, const ScriptedResponse& response) {
    if (response.dropConnection) {
        // disconnectFromHost() lets data already written go out first, while abort() closes at
        // once and discards it.
        if (response.closeGracefully)
            socket->disconnectFromHost();
        else
            socket->abort();
        return;
    }
    if (response.gzip) {
        ScriptedResponse plain = response;
        // Cleared so that the nested call takes the ordinary way. The length header is then
        // counted from the compressed body.
        plain.gzip = false;
        plain.body = gzipped(response.body);
        plain.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        send(socket, plain);
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) +
                     "\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    for (const auto& h : response.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: keep-alive\r\n\r\n";
    if (response.bodyDelayMs > 0) {
        // The head already announces the full length, so the client has to wait for the rest. A
        // body of 5 bytes goes out as 2, then 3.
        const qsizetype half = response.body.size() / 2;
        socket->write(out + response.body.left(half));
        socket->flush();
        QPointer<QTcpSocket> guard(socket);
        const QByteArray rest = response.body.mid(half);
        QTimer::singleShot(response.bodyDelayMs, this, [guard, rest] {
            if (guard) {
                guard->write(rest);
                guard->flush();
            }
        });
        return;
    }
    out += response.body;
    socket->write(out);
    socket->flush();
    if (response.closeAfterAnswer)
        socket->disconnectFromHost();
}

// Takes the oldest held answer. If its client has gone, nothing is sent but the result is still
// true, so releaseAllHeld() carries on with the others.
bool FakeService::releaseHeld() {
    if (m_held.isEmpty())
        return false;
    Held h = m_held.takeFirst();
    if (h.socket) {
        h.response.hold = false;
        send(h.socket, h.response);
    }
    return true;
}

void FakeService::releaseAllHeld() {
    while (releaseHeld()) {
    }
}

QList<MultipartPart> FakeService::parseMultipart(const RecordedRequest& request) {
    QList<MultipartPart> parts;
    const QByteArray type = request.header("content-type");
    const int at = type.indexOf("boundary=");
    if (at < 0)
        return parts;
    // 9 is the length of "boundary=". The value ends at the next semicolon, if there is one.
    QByteArray boundary = type.mid(at + 9);
    const int semi = boundary.indexOf(';');
    if (semi >= 0)
        boundary = boundary.left(semi);
    boundary = boundary.trimmed();
    // Qt writes the boundary quoted.
    if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    const QByteArray& body = request.body;
    int pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes after the delimiter mark the end of the whole body.
        if (body.mid(pos, 2) == "--")
            break;
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        // The line break before a delimiter belongs to the delimiter, so it is kept out of the
        // part while a body's own final line break survives. A part with no delimiter after it is
        // left out.
        const int next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            break;
        const QByteArray chunk = body.mid(pos, next - pos);
        const int headEnd = chunk.indexOf("\r\n\r\n");
        MultipartPart part;
        if (headEnd >= 0) {
            part.headers = parseHeaderLines(chunk.left(headEnd));
            part.body = chunk.mid(headEnd + 4);
        } else {
            part.body = chunk;
        }
        parts.append(part);
        // Steps over that line break, so pos stands on the delimiter again as the loop's start
        // expects.
        pos = next + 2;
    }
    return parts;
}

} // namespace veskora::test

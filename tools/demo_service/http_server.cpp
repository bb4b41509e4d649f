/*
 * Accepts loopback connections, cuts their byte streams into requests and writes back what the
 * handler returns. Each readyRead joins the new bytes to those left on the socket, and onReadable
 * then answers as many complete requests as the buffer holds. A request that is still incomplete
 * goes back to the socket property until more bytes arrive. The handler runs synchronously inside
 * that loop, which keeps answers in request order but makes other connections wait.
 */
#include "http_server.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace veskora::demo {

namespace {
const char* pendingProperty = "pendingBytes";
}

HttpServer::HttpServer(Handler handler, QObject* parent) : QObject(parent), m_handler(std::move(handler)) {
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::onConnection);
}

bool HttpServer::listen(quint16 port) {
    return m_server.listen(QHostAddress::LocalHost, port);
}

void HttpServer::onConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        // Deletion waits for the event loop because answer can close the socket while onReadable
        // is still using it.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HttpServer::onReadable(QTcpSocket* socket) {
    // The bytes of a request still arriving stay on its socket, so connections interleave freely.
    QByteArray buffer = socket->property(pendingProperty).toByteArray() + socket->readAll();
    // One read may carry several requests, so the loop goes on until the rest is incomplete or the
    // connection is closing.
    while (socket->state() == QAbstractSocket::ConnectedState) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        // Without the blank line the headers are unfinished; they may grow to maxHeaderBytes
        // before the client gets a 431.
        if (end < 0) {
            if (buffer.size() > maxHeaderBytes)
                answer(socket, HttpResponse::error(431, QStringLiteral("Request headers are too large")),
                       false);
            break;
        }
        HttpRequest request;
        // Splitting at "\n" leaves a "\r" on the lines, which the trimming below removes.
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[1].startsWith('/')) {
            answer(socket, HttpResponse::error(400, QStringLiteral("Malformed request line")), false);
            break;
        }
        request.method = requestLine[0].toUpper();
        request.setTarget(requestLine[1]);
        // Names are lower-cased here because HttpRequest::header compares against a lower-cased
        // name. Lines without a colon, or starting with one, are skipped.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
        }
        // The end of a body is found by Content-Length alone, so a request with any transfer
        // encoding is turned away.
        if (!request.header("transfer-encoding").isEmpty()) {
            answer(socket, HttpResponse::error(411, QStringLiteral("Send the body with a Content-Length")),
                   false);
            break;
        }
        bool lengthOk = true;
        const QByteArray lengthText = request.header("content-length");
        // A missing length means no body. Text that is not a number, or too large for 64 bits,
        // clears lengthOk.
        const qlonglong length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&lengthOk);
        if (!lengthOk || length < 0) {
            answer(socket, HttpResponse::error(400, QStringLiteral("Invalid Content-Length")), false);
            break;
        }
        // The announced length is checked before the body is awaited, so an oversized body is
        // refused without being collected first.
        if (length > maxBodyBytes) {
            answer(socket, HttpResponse::error(413, QStringLiteral("The request body is too large")), false);
            break;
        }
        // The 4 is the blank line's "\r\n\r\n": with end at 100 and a length of 20, the request is
        // complete at 124 bytes.
        if (buffer.size() < end + 4 + length)
            break;
        request.body = buffer.mid(end + 4, length);
        // Only this request's bytes are dropped; whatever follows belongs to the next one and is
        // parsed on the next pass.
        buffer.remove(0, end + 4 + length);
        const bool keepAlive =
            request.header("connection").toLower() != "close" && requestLine[2] != "HTTP/1.0";
        answer(socket, m_handler(request), keepAlive);
    }
    socket->setProperty(pendingProperty, buffer);
}

void HttpServer::answer(QTcpSocket* socket, const HttpResponse& response, bool keepAlive) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                     HttpResponse::reason(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    out += response.body;
    socket->write(out);
    // disconnectFromHost lets Qt send the bytes already written before it closes the connection.
    if (!keepAlive) {
        socket->setProperty(pendingProperty, QByteArray());
        socket->disconnectFromHost();
    }
}

} // namespace veskora::demo

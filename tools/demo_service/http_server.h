#pragma once

#include "http_request.h"
#include "http_response.h"

#include <QObject>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

namespace veskora::demo {

// A small HTTP/1.1 server on the loopback address: whole requests with a Content-Length body,
// keep-alive, one answer per request in order. Oversized or malformed requests get an error
// answer and the connection is closed; nothing a client sends reaches the handler half-read.
class HttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    static constexpr qsizetype maxHeaderBytes = 64 * 1024;
    static constexpr qsizetype maxBodyBytes = 32 * 1024 * 1024;

    explicit HttpServer(Handler handler, QObject* parent = nullptr);

    // Listens on 127.0.0.1 only; port 0 picks a free one.
    bool listen(quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const HttpResponse& response, bool keepAlive);

    QTcpServer m_server;
    Handler m_handler;
};

} // namespace veskora::demo

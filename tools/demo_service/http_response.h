#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

namespace veskora::demo {

using OrderedJson = nlohmann::ordered_json;

// One answer: status, content type and body bytes.
struct HttpResponse {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;

    static HttpResponse json(int status, const OrderedJson& value);
    // {"error": message}
    static HttpResponse error(int status, const QString& message);
    static HttpResponse bytes(QByteArray contentType, QByteArray body);

    // The status line's reason phrase.
    static QByteArray reason(int status);
};

// JSON text of a value; text that is not valid UTF-8 is replaced rather than thrown on.
QByteArray dumpJson(const OrderedJson& value);

} // namespace veskora::demo

/*
 * Builds the answers that the server writes out, as JSON, as an error object or as raw bytes.
 * Errors go through json and so through dumpJson, which gives their messages the same UTF-8
 * handling as other bodies.
 */
#include "http_response.h"

namespace veskora::demo {

QByteArray dumpJson(const OrderedJson& value) {
    const std::string text = value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

HttpResponse HttpResponse::json(int status, const OrderedJson& value) {
    return {status, "application/json", dumpJson(value)};
}

HttpResponse HttpResponse::error(int status, const QString& message) {
    // The ordered type keeps insertion order, so the text reads {"success":false,"error":"..."}.
    OrderedJson body = OrderedJson::object();
    body["success"] = false;
    body["error"] = message.toStdString();
    return json(status, body);
}

HttpResponse HttpResponse::bytes(QByteArray contentType, QByteArray body) {
    return {200, std::move(contentType), std::move(body)};
}

QByteArray HttpResponse::reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    // The status line still gets a phrase for an unlisted code: 204 would read "204 Status".
    default:
        return "Status";
    }
}

} // namespace veskora::demo

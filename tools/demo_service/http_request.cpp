/*
 * Splits a request target into path and query, and looks up headers and query values. Both lookups
 * scan their lists in order and return the first match, so a repeated name yields its earliest
 * value.
 */
#include "http_request.h"

#include <QUrl>

namespace veskora::demo {

namespace {
// Pluses are replaced before the percent-decoding, so an encoded plus survives: "a+b%2Bc" becomes
// "a b+c".
QString decodeComponent(QByteArray part) {
    part.replace('+', ' ');
    return QUrl::fromPercentEncoding(part);
}
} // namespace

QByteArray HttpRequest::header(const QByteArray& name) const {
    const QByteArray lower = name.toLower();
    for (const auto& [key, value] : headers)
        if (key == lower)
            return value;
    return {};
}

std::optional<QString> HttpRequest::queryValue(const QString& key) const {
    for (const auto& [k, v] : query)
        if (k == key)
            return v;
    return std::nullopt;
}

void HttpRequest::setTarget(const QByteArray& target) {
    const int mark = target.indexOf('?');
    path = QUrl::fromPercentEncoding(mark < 0 ? target : target.left(mark));
    query.clear();
    if (mark < 0)
        return;
    // The split comes before the decoding, so %26 or %3D inside a value cannot break a pair apart.
    for (const QByteArray& pair : target.mid(mark + 1).split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first "=" separates: "a=b=c" gives "a" and "b=c", while a bare "a" gets an
        // empty value.
        const int eq = pair.indexOf('=');
        query.append({decodeComponent(eq < 0 ? pair : pair.left(eq)),
                      eq < 0 ? QString() : decodeComponent(pair.mid(eq + 1))});
    }
}

} // namespace veskora::demo

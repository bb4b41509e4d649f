/*
 * Joins addresses by moving two indexes past the slashes at the seam, and recognises absolute ones
 * by prefix.
 */
#include "service_url.h"

namespace veskora {

QString joinServiceUrl(const QString& base, const QString& path) {
    // "base//" and "/a.png" give "base/a.png"; an empty path gives "base/".
    qsizetype end = base.size();
    while (end > 0 && base.at(end - 1) == QLatin1Char('/'))
        --end;
    qsizetype start = 0;
    while (start < path.size() && path.at(start) == QLatin1Char('/'))
        ++start;
    return base.left(end) + QLatin1Char('/') + path.mid(start);
}

bool isAbsoluteHttpUrl(const QString& address) {
    return address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://"));
}

} // namespace veskora

#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace veskora::demo {

// One HTTP request as it arrived: method, path, decoded query, headers and body.
struct HttpRequest {
    QByteArray method;
    QString path;                                 // without the query, percent-decoded
    QList<QPair<QString, QString>> query;         // in the order sent, "+" read as a blank
    QList<QPair<QByteArray, QByteArray>> headers; // names lower-cased
    QByteArray body;

    // The first header of that name (any case), or empty.
    QByteArray header(const QByteArray& name) const;
    std::optional<QString> queryValue(const QString& key) const;

    // Splits "path?query" into the two fields above.
    void setTarget(const QByteArray& target);
};

} // namespace veskora::demo

#pragma once

// Records built for tests: read from JSON text written out in the test, or set field by field.
// Only the fields named are set; every other one keeps the record's own default.

#include "models/customer.h"
#include "models/json_readers.h"
#include "models/product.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <type_traits>

namespace veskora::test {

// The parsed document of a JSON text written in a test; text that is not JSON is a fault of the
// test itself and stops the program with the text.
JsonDocument doc(const QByteArray& text);

// A record read with its own fromMap from JSON text.
template <class T> T recordFrom(const QByteArray& text) {
    const JsonDocument d = doc(text);
    return T::fromMap(d.root());
}

// Every record of a JSON array, in order.
template <class T> QList<T> recordsFrom(const QByteArray& text) {
    const JsonDocument d = doc(text);
    QList<T> out;
    for (const JsonValue& v : d.root().items())
        out.append(T::fromMap(v));
    return out;
}

// An optional for table comparisons: "none", else its text or number.
template <class T> QString opt(const std::optional<T>& v) {
    if (!v)
        return QStringLiteral("none");
    if constexpr (std::is_same_v<T, QString>)
        return *v;
    else
        return QString::number(*v);
}

// A catalogue item with these figures (no rate of its own unless gst is given).
Product productOf(qint64 id, const QString& name, double price, double salePrice = 0,
                  std::optional<double> gst = std::nullopt);
// The same, shared as the catalogue and the cart lines hold it.
std::shared_ptr<const Product> sharedProduct(qint64 id, const QString& name, double price, double salePrice = 0,
                                             std::optional<double> gst = std::nullopt);

// A customer with a name and, when given, a phone number.
Customer customerOf(qint64 id, const QString& name, std::optional<QString> phone = std::nullopt);

} // namespace veskora::test

/*
 * Builds records for tests, either by parsing JSON text or by setting a few fields on a
 * default-constructed record.
 */
#include "test_records.h"

#include <QtGlobal>

namespace veskora::test {

JsonDocument doc(const QByteArray& text) {
    auto d = JsonDocument::parse(text);
    // qFatal ends the program, so the dereference below is reached only with a parsed document.
    if (!d)
        qFatal("test fixture is not JSON: %s", text.constData());
    return std::move(*d);
}

Product productOf(qint64 id, const QString& name, double price, double salePrice, std::optional<double> gst) {
    Product p;
    p.id = id;
    p.name = name;
    p.price = price;
    p.salePrice = salePrice;
    p.gstPercentage = gst;
    return p;
}

std::shared_ptr<const Product> sharedProduct(qint64 id, const QString& name, double price, double salePrice,
                                             std::optional<double> gst) {
    // Goes through productOf, so a shared product has the same fields as a plain one.
    return std::make_shared<const Product>(productOf(id, name, price, salePrice, gst));
}

Customer customerOf(qint64 id, const QString& name, std::optional<QString> phone) {
    Customer c;
    c.id = id;
    c.name = name;
    c.phone = std::move(phone);
    return c;
}

} // namespace veskora::test

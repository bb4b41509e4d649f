#pragma once

#include <QString>
#include <optional>

namespace veskora {

// The editable fields of a product, as the product editor creates or updates one.
struct ProductFields {
    QString name{};
    QString type = QStringLiteral("package");
    std::optional<qint64> categoryId{};
    std::optional<qint64> mediaId{};
    qint64 stock = 0;
    double price = 0;
    double salePrice = 0;
    // None: no rate of its own.
    std::optional<double> gstPercentage{};
    std::optional<QString> barcode{};
};

} // namespace veskora

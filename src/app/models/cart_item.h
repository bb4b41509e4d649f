#pragma once

#include "app_export.h"
#include "models/product.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// One line of the till's cart, with the line arithmetic the till, the held bills and the bill
// requests share. The product is the catalogue's own record, never a copy.
class VESKORA_APP_EXPORT CartItem {
public:
    // Without a price the line charges the offer price when it undercuts the list price; without
    // a rate it takes the product's own, or 0.
    CartItem(std::shared_ptr<const Product> product, qint64 quantity, std::optional<double> priceUsed = {},
             std::optional<double> gstPercentage = {});

    std::shared_ptr<const Product> product;
    // 64-bit, as the service's and the held bills' quantities: a stored 4294967297 stays itself.
    qint64 quantity = 1;
    double priceUsed = 0;
    double gstPercentage = 0;
    // "fixed" (rupees off the whole line) or "percentage"; any other text counts as fixed.
    QString discountType = QStringLiteral("fixed");
    double discountValue = 0;
    // The line belongs to a saved bill being edited at the till.
    bool isSavedInBill = false;
    std::optional<qint64> billItemId;
    bool isCancelled = false;
    std::optional<QDateTime> canceledAt;

    double discountAmount() const;
    double subtotal() const;
    // GST on top of the subtotal at the line's own rate.
    double gstAmount() const;
    double totalWithGst() const;

    // The held-bill form; the saved-bill fields are not kept.
    OrderedJson toMap() const;
    // Throws when "product" is not an object.
    static CartItem fromMap(const JsonValue& map);
    CartItem copyWith() const { return *this; }

private:
    double gross() const;
};

} // namespace veskora

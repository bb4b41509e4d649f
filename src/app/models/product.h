#pragma once

#include "app_export.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// A catalogue item. Built once and shared (the till's cart lines point at the catalogue's copy).
class VESKORA_APP_EXPORT Product {
public:
    qint64 id = 0;
    qint64 businessId = 1;
    QString name = QStringLiteral("Unnamed Product");
    // "package" (packaged goods) or "cooked" (made to order).
    QString type = QStringLiteral("package");
    std::optional<qint64> categoryId;
    std::optional<qint64> mediaId;
    qint64 stock = 0;
    double price = 0;
    // An offer price; 0 means no offer.
    double salePrice = 0;
    // None: the product has no rate of its own and the till falls back to category and store.
    std::optional<double> gstPercentage;
    std::optional<QString> barcode;
    std::optional<QString> imageUrl;

    static Product fromMap(const JsonValue& map);
    // The form the held bills store; the image address is not kept.
    OrderedJson toMap() const;

    // The loadable address of a stored image path, or none for a blank one.
    static std::optional<QString> resolveImageUrl(const std::optional<QString>& raw);
    // The same against a given image host (what the first form reads from the configuration), so
    // a catalogue can keep a path as it came and resolve it later exactly as at its load.
    static std::optional<QString> resolveImageUrl(const std::optional<QString>& raw, const QString& host);
    static QString imageHost();

    // On offer: a sale price above 0 and below the list price. A sale price equal to or above the
    // list price is no offer, so a mistyped offer never raises what the customer pays.
    bool hasOffer() const;
    // What a new cart line charges and a product card shows: the sale price on offer, else the
    // list price.
    double effectivePrice() const;
};

} // namespace veskora

#include "product.h"

#include "config/app_config.h"
#include "models/json_readers.h"
#include "models/service_url.h"

namespace veskora {

using namespace json;

// Image paths name files on the service's host: the API address setting (its built-in default unless
// VESKORA_API_BASE_URL overrides it).
QString Product::imageHost() {
    return AppConfig::apiBaseUrl();
}

std::optional<QString> Product::resolveImageUrl(const std::optional<QString>& raw) {
    return resolveImageUrl(raw, imageHost());
}

std::optional<QString> Product::resolveImageUrl(const std::optional<QString>& raw, const QString& host) {
    if (!raw)
        return std::nullopt;
    const QString trimmed = raw->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (isAbsoluteHttpUrl(trimmed))
        return trimmed;
    return joinServiceUrl(host, trimmed);
}

Product Product::fromMap(const JsonValue& map) {
    Product p;
    p.id = readInt(map["id"], 0);
    p.businessId = readInt(map["business_id"], 1);
    p.name = readText(map["name"], p.name);
    p.type = readText(map["type"], p.type);
    p.categoryId = readOptInt(map["category_id"]);
    p.mediaId = readOptInt(map["media_id"]);
    p.stock = readInt(map["stock"], 0);
    p.price = readReal(map["price"], 0);
    p.salePrice = readReal(map["sale_price"], 0);
    // A rate outside 0-100 counts as none given: the category's or the shop's rate applies, as for
    // an unreadable one. Clamping would tax a sale at 100 % on a corrupt value.
    p.gstPercentage = readOptRate(map["gst_percentage"]);
    p.barcode = readOptText(map["barcode"]);
    // The first of the three keys that holds a value decides, even when its text is blank.
    for (const char* key : {"image_url", "url", "media_url"}) {
        const JsonValue v = map[key];
        if (!v.isNull()) {
            p.imageUrl = resolveImageUrl(v.textForm());
            break;
        }
    }
    return p;
}

OrderedJson Product::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["business_id"] = businessId;
    j["name"] = text(name);
    j["type"] = text(type);
    j["category_id"] = orNull(categoryId);
    j["media_id"] = orNull(mediaId);
    j["stock"] = stock;
    j["price"] = price;
    j["sale_price"] = salePrice;
    j["gst_percentage"] = orNull(gstPercentage);
    j["barcode"] = orNull(barcode);
    return j;
}

bool Product::hasOffer() const { return salePrice > 0 && salePrice < price; }

double Product::effectivePrice() const { return hasOffer() ? salePrice : price; }

} // namespace veskora

/*
 * Holds the money arithmetic of a cart line and its stored form. The figures build on each other:
 * gross, then discountAmount, subtotal, gstAmount and totalWithGst, each worked out anew on every
 * call and unrounded. For price 100, quantity 3, 10 percent off and 18 percent GST they are 300,
 * 30, 270, 48.6 and 318.6.
 */
#include "cart_item.h"

#include <algorithm>

#include "models/json_readers.h"

#include <stdexcept>

namespace veskora {

using namespace json;

CartItem::CartItem(std::shared_ptr<const Product> product_, qint64 quantity_, std::optional<double> priceUsed_,
                   std::optional<double> gstPercentage_)
    : product(std::move(product_)), quantity(quantity_) {
    // Tests the member, since the parameter has been moved from; the fallbacks below dereference
    // it.
    if (!product)
        throw std::invalid_argument("A cart line needs a product");
    // Only an absent price falls back to the product's; a given 0 is kept.
    priceUsed = priceUsed_ ? *priceUsed_ : product->effectivePrice();
    gstPercentage = gstPercentage_ ? *gstPercentage_ : product->gstPercentage.value_or(0.0);
}

double CartItem::gross() const {
    return isCancelled ? 0.0 : priceUsed * quantity;
}

double CartItem::discountAmount() const {
    if (isCancelled || discountValue <= 0)
        return 0;
    const double g = gross();
    // A percentage above 100 would take more than the line is worth, as a flat amount cannot.
    if (discountType == QLatin1String("percentage"))
        return g * std::min(discountValue, 100.0) / 100;
    // A flat amount is capped at the gross: 500 off a line of 300 takes 300.
    return discountValue <= g ? discountValue : g;
}

double CartItem::subtotal() const {
    if (isCancelled)
        return 0;
    const double net = gross() - discountAmount();
    // A negative price or quantity can make the net negative; such a line counts as 0.
    return net < 0 ? 0 : net;
}

double CartItem::gstAmount() const {
    if (isCancelled)
        return 0;
    return subtotal() * gstPercentage / 100;
}

double CartItem::totalWithGst() const {
    return subtotal() + gstAmount();
}

OrderedJson CartItem::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["product"] = product->toMap();
    j["quantity"] = quantity;
    // Price and rate are stored beside the product, so a line read back keeps what it charged even
    // where the product's own values differ.
    j["price_used"] = priceUsed;
    j["gst_percentage"] = gstPercentage;
    j["discount_type"] = text(discountType);
    j["discount_value"] = discountValue;
    return j;
}

CartItem CartItem::fromMap(const JsonValue& map) {
    const JsonValue productMap = map["product"];
    if (!productMap.isObject())
        throw std::runtime_error("FormatException: a cart line has no \"product\" object");
    // The line gets its own product record built from the stored map.
    CartItem item(std::make_shared<const Product>(Product::fromMap(productMap)),
                  readInt(map["quantity"], 1), readOptReal(map["price_used"]),
                  readOptReal(map["gst_percentage"]));
    item.discountType = readText(map["discount_type"], item.discountType);
    item.discountValue = readReal(map["discount_value"], 0);
    return item;
}

} // namespace veskora

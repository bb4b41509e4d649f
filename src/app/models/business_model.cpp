/*
 * Reads one shop row into a BusinessModel, with fallbacks for missing values and a wider reading
 * of the active flag than readFlag gives.
 */
#include "business_model.h"

#include "models/json_readers.h"
#include "utils/app_date_utils.h"

namespace veskora {

using namespace json;

namespace {

// The shop list also sends the active flag as the text "1"; the text "true" is not accepted.
bool readActive(const JsonValue& v) {
    // A missing flag means inactive, the opposite of a bill's missing "is_paid".
    if (v.isNull())
        return false;
    return v.textForm() == QLatin1String("1") || readFlag(v);
}

} // namespace

BusinessModel BusinessModel::fromMap(const JsonValue& map) {
    BusinessModel b;
    b.id = readInt(map["id"], 1);
    // The id is read a second time because the fallback 1 above looks the same as a real id 1.
    b.hasReadableId = readOptInt(map["id"]).has_value();
    b.name = readText(map["name"], b.name);
    b.description = readOptText(map["description"]);
    b.gstNumber = readOptText(map["gst_number"]);
    b.gstType = readOptText(map["gst_type"]);
    b.siteColor = readOptText(map["site_color"]);
    b.logoUrl = readOptText(map["logo_url"]);
    b.isActive = readActive(map["is_active"]);
    b.createdAt = AppDateUtils::parse(map["created_at"]);
    b.userCount = readInt(map["user_count"], 0);
    b.productCount = readInt(map["product_count"], 0);
    b.totalBills = readInt(map["total_bills"], 0);
    b.totalRevenue = readReal(map["total_revenue"], 0);
    return b;
}

} // namespace veskora

/*
 * Turns the listing's record and the service's loosely typed detail answer into the plain values
 * the store page shows. StoreForm is filled in two passes: fromRecord gives a complete form at
 * once, and fromAnswer lays the later answer over it. StoreFigures reads the same answer for its
 * totals and counts the staff through StoreStaffUser::listOf. Nothing here keeps state between
 * calls.
 */
#include "store_detail_form.h"

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using namespace json;

namespace {

// Only the exact lower-case text "included" selects that mode; "Included", an unknown word or no
// value all come out as "excluded", so a form built here matches one of the page's two tiles.
QString gstTypeOf(const std::optional<QString>& type) {
    return type && *type == "included"_L1 ? u"included"_s : u"excluded"_s;
}

} // namespace

bool storeActiveFlag(const JsonValue& value) {
    if (value.isNull())
        return false;
    const QString t = value.textForm().trimmed();
    return t == "1"_L1 || t.compare("true"_L1, Qt::CaseInsensitive) == 0 || readFlag(value);
}

StoreForm StoreForm::fromRecord(const BusinessModel& record) {
    StoreForm f;
    f.name = record.name;
    f.description = record.description.value_or(QString());
    f.gstNumber = record.gstNumber.value_or(QString());
    f.gstType = gstTypeOf(record.gstType);
    if (record.siteColor && !record.siteColor->isEmpty())
        f.siteColor = *record.siteColor;
    f.activeFlag = record.isActive ? 1 : 0;
    f.logoUrl = record.logoUrl;
    return f;
}

// Every field but the site colour is assigned below, so `before` only supplies the colour when the
// answer names none.
StoreForm StoreForm::fromAnswer(const JsonValue& answer, const BusinessModel& record, const StoreForm& before) {
    StoreForm f = before;
    f.name = readText(answer["name"], record.name);
    f.description = readOptText(answer["description"]).value_or(record.description.value_or(QString()));
    f.gstNumber = readOptText(answer["gst_number"]).value_or(record.gstNumber.value_or(QString()));
    // A key the answer leaves out keeps the record's value rather than resetting it.
    f.gstType = gstTypeOf(readOptText(answer["gst_type"]) ? readOptText(answer["gst_type"]) : record.gstType);
    if (const auto colour = readOptText(answer["site_color"]))
        f.siteColor = *colour;
    const JsonValue active = answer["is_active"];
    f.activeFlag = active.isNull() ? (record.isActive ? 1 : 0) : (storeActiveFlag(active) ? 1 : 0);
    if (const auto logo = readOptText(answer["logo_url"]))
        f.logoUrl = *logo;
    else
        f.logoUrl = record.logoUrl;
    return f;
}

QList<StoreStaffUser> StoreStaffUser::listOf(const JsonValue& answer) {
    QList<StoreStaffUser> out;
    const JsonValue users = answer["users"];
    if (!users.isArray())
        return out;
    for (const JsonValue& u : users.items()) {
        if (!u.isObject())
            continue;
        StoreStaffUser s;
        s.id = readInt(u["id"], 0);
        s.name = readText(u["name"], s.name);
        s.email = readText(u["email"]);
        s.role = readText(u["role"], s.role).toUpper();
        out << s;
    }
    return out;
}

StoreFigures StoreFigures::of(const std::optional<OrderedJson>& answer, const BusinessModel& record) {
    StoreFigures f;
    std::optional<JsonDocument> doc;
    if (answer)
        doc = JsonDocument::fromJson(*answer);
    const JsonValue root = doc ? doc->root() : JsonValue();
    // The answer's value wins, else the record's number goes through the same parser as text. With
    // total_bills absent and 12 in the record, orders is 12; a text that does not parse gives 0,
    // not the record's number.
    const auto textOf = [&](std::string_view key, const QString& fallback) {
        const JsonValue v = root[key];
        return v.isNull() ? fallback : v.textForm();
    };
    f.revenue = parseDecimal(textOf("total_revenue", realText(record.totalRevenue))).value_or(0);
    f.orders = parseWholeNumber(textOf("total_bills", QString::number(record.totalBills))).value_or(0);
    f.products = parseWholeNumber(textOf("product_count", QString::number(record.productCount))).value_or(0);
    // The record has no part in this count: without an answer it is 0.
    f.staff = int(StoreStaffUser::listOf(root).size());
    return f;
}

} // namespace veskora

/*
 * Reads client JSON with type checks and turns each mismatch into an ApiError with status 400. A
 * JsonBody comes from parse or of, which both insist on an object, so the lookups can rely on one.
 * The readers go through find, which makes null look like a missing key. On top of that, the opt
 * readers return nothing for a missing value, and the plain ones substitute a fallback only then;
 * a wrong type is refused in both.
 */
#include "json_body.h"

#include "api_error.h"

#include <cmath>

namespace veskora::demo {

namespace {
// Being noreturn, it can end a function such as optInteger that has no value left to return.
[[noreturn]] void refuse(const char* key, const char* what) {
    throw ApiError(400, QStringLiteral("\"%1\" must be %2").arg(QLatin1String(key), QLatin1String(what)));
}
} // namespace

JsonBody JsonBody::parse(const QByteArray& bytes) {
    if (bytes.trimmed().isEmpty())
        return JsonBody(OrderedJson::object());
    // The last argument turns off the parser's exceptions; bad input then gives a discarded value,
    // which is tested next and reported as an ApiError.
    OrderedJson value = OrderedJson::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (value.is_discarded())
        throw ApiError(400, QStringLiteral("The request body is not valid JSON"));
    if (!value.is_object())
        throw ApiError(400, QStringLiteral("The request body must be a JSON object"));
    return JsonBody(std::move(value));
}

// The word in what goes into the message: "item" gives "Each item must be a JSON object". The
// value is copied, so the result does not depend on the list it came from.
JsonBody JsonBody::of(const OrderedJson& value, const QString& what) {
    if (!value.is_object())
        throw ApiError(400, QStringLiteral("Each %1 must be a JSON object").arg(what));
    return JsonBody(value);
}

// The pointer leads into m_value and must not outlive this JsonBody.
const OrderedJson* JsonBody::find(const char* key) const {
    const auto it = m_value.find(key);
    if (it == m_value.end() || it->is_null())
        return nullptr;
    return &*it;
}

bool JsonBody::has(const char* key) const {
    return find(key) != nullptr;
}

std::optional<QString> JsonBody::optText(const char* key) const {
    const OrderedJson* v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        refuse(key, "a text");
    return QString::fromStdString(v->get<std::string>());
}

// Blank text counts as missing, but a wrong type still throws in optText: "  " gives nothing, 5 is
// refused.
std::optional<QString> JsonBody::optTrimmed(const char* key) const {
    const std::optional<QString> value = optText(key);
    if (!value || value->trimmed().isEmpty())
        return std::nullopt;
    return value->trimmed();
}

QString JsonBody::requiredText(const char* key) const {
    const std::optional<QString> value = optTrimmed(key);
    if (!value)
        throw ApiError(400, QStringLiteral("\"%1\" is required").arg(QLatin1String(key)));
    return *value;
}

// The fallback replaces a missing key or null only; an empty text sent by the client is returned
// as it is.
QString JsonBody::text(const char* key, const QString& fallback) const {
    return optText(key).value_or(fallback);
}

std::optional<double> JsonBody::optNumber(const char* key) const {
    const OrderedJson* v = find(key);
    if (!v)
        return std::nullopt;
    // Numbers sent as text, such as "12", are refused too, not converted.
    if (!v->is_number() || !std::isfinite(v->get<double>()))
        refuse(key, "a number");
    return v->get<double>();
}

double JsonBody::number(const char* key, double fallback) const {
    return optNumber(key).value_or(fallback);
}

std::optional<qint64> JsonBody::optInteger(const char* key) const {
    const OrderedJson* v = find(key);
    if (!v)
        return std::nullopt;
    // Whole numbers beyond 2^53 are refused, so sums of stock and quantities cannot overflow.
    constexpr double limit = 9007199254740992.0;
    // The parser stores whole numbers without a minus sign as unsigned, so ordinary quantities
    // take this branch. The limit is checked before the cast to qint64, which therefore cannot
    // overflow.
    if (v->is_number_unsigned() && v->get<quint64>() <= quint64(limit))
        return qint64(v->get<quint64>());
    // is_number_integer is also true for unsigned values, so those are excluded here; otherwise a
    // large one rejected above would be read as signed.
    if (v->is_number_integer() && !v->is_number_unsigned() && std::fabs(double(v->get<qint64>())) <= limit)
        return v->get<qint64>();
    // 3.0 is still a whole number; anything else is refused.
    if (v->is_number_float()) {
        // 3.0 equals its truncated value and becomes 3, while 3.5 does not and falls through to
        // the refusal.
        const double d = v->get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= limit)
            return qint64(d);
    }
    refuse(key, "a whole number");
}

qint64 JsonBody::integer(const char* key, qint64 fallback) const {
    return optInteger(key).value_or(fallback);
}

bool JsonBody::flag(const char* key, bool fallback) const {
    const OrderedJson* v = find(key);
    if (!v)
        return fallback;
    if (v->is_boolean())
        return v->get<bool>();
    // Whole numbers work as flags, with 0 as false and the rest as true; 1.0 and "true" are
    // refused.
    if (v->is_number_integer())
        return v->get<qint64>() != 0;
    refuse(key, "true or false");
}

// Returns a copy whose elements are still unchecked; JsonBody::of does the object check for each
// of them.
OrderedJson JsonBody::list(const char* key) const {
    const OrderedJson* v = find(key);
    if (!v)
        return OrderedJson::array();
    if (!v->is_array())
        refuse(key, "a list");
    return *v;
}

} // namespace veskora::demo

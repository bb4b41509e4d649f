#include "json_readers.h"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cstring>
#include <type_traits>
#include <cmath>
#include <limits>

namespace veskora {

using Element = simdjson::dom::element;

// The one bridge between a JsonValue's opaque bytes and the parser's element.
struct JsonValueAccess {
    using Type = JsonValue::Type;

    static_assert(sizeof(Element) <= sizeof(JsonValue::m_handle) && alignof(Element) <= alignof(void*),
                  "JsonValue's handle must hold the parser's element");
    static_assert(std::is_trivially_copyable_v<Element>, "the element is copied as bytes");

    static JsonValue wrap(Element e) {
        JsonValue v;
        std::memcpy(v.m_handle, &e, sizeof e);
        v.m_type = typeOf(e.type());
        return v;
    }

    static Element element(const JsonValue& v) {
        Element e;
        std::memcpy(&e, v.m_handle, sizeof e);
        return e;
    }

    static JsonValue::Type type(const JsonValue& v) { return v.m_type; }

private:
    // The element's type tag is a character ('[', '{', 'l', ...); a table read is cheaper than a
    // switch on every value a record reads.
    static JsonValue::Type typeOf(simdjson::dom::element_type t) {
        static constexpr auto table = [] {
            std::array<Type, 256> types{};
            types.fill(Type::Null);
            const auto set = [&](simdjson::dom::element_type tag, Type type) {
                types[static_cast<unsigned char>(tag)] = type;
            };
            set(simdjson::dom::element_type::ARRAY, Type::Array);
            set(simdjson::dom::element_type::OBJECT, Type::Object);
            set(simdjson::dom::element_type::INT64, Type::Integer);
            set(simdjson::dom::element_type::UINT64, Type::Unsigned);
            set(simdjson::dom::element_type::DOUBLE, Type::Real);
            set(simdjson::dom::element_type::STRING, Type::String);
            set(simdjson::dom::element_type::BOOL, Type::Bool);
            return types;
        }();
        return table[static_cast<unsigned char>(t)];
    }
};

namespace {

using Type = JsonValueAccess::Type;

Element elementOf(const JsonValue& v) { return JsonValueAccess::element(v); }
Type typeOf(const JsonValue& v) { return JsonValueAccess::type(v); }
JsonValue wrap(Element e) { return JsonValueAccess::wrap(e); }

std::string_view stringOf(const JsonValue& v) { return elementOf(v).get_string().value_unsafe(); }

} // namespace

JsonValue JsonValue::operator[](std::string_view key) const {
    if (!isObject())
        return {};
    Element child;
    if (elementOf(*this).get_object().at_key(key).get(child) != simdjson::SUCCESS)
        return {};
    return wrap(child);
}

std::vector<JsonValue> JsonValue::items() const {
    std::vector<JsonValue> out;
    if (!isArray())
        return out;
    const simdjson::dom::array arr = elementOf(*this).get_array().value_unsafe();
    out.reserve(arr.size());
    for (Element e : arr)
        out.push_back(wrap(e));
    return out;
}

std::vector<std::string_view> JsonValue::keys() const {
    std::vector<std::string_view> out;
    if (!isObject())
        return out;
    // A named object: iterating the result of value_unsafe() directly would dangle.
    const simdjson::dom::object object = elementOf(*this).get_object().value_unsafe();
    for (auto field : object)
        out.push_back(field.key);
    return out;
}

void JsonValue::members(std::vector<std::pair<std::string_view, JsonValue>>& out) const {
    out.clear();
    if (!isObject())
        return;
    const simdjson::dom::object object = elementOf(*this).get_object().value_unsafe();
    for (auto field : object)
        out.emplace_back(field.key, wrap(field.value));
}

std::string_view JsonValue::textView() const { return isString() ? stringOf(*this) : std::string_view(); }

size_t JsonValue::size() const {
    if (isArray())
        return elementOf(*this).get_array().value_unsafe().size();
    if (isObject())
        return elementOf(*this).get_object().value_unsafe().size();
    return 0;
}

QString JsonValue::textForm() const {
    const Element e = elementOf(*this);
    switch (m_type) {
    case Type::Missing:
    case Type::Null:
        return {};
    case Type::String: {
        const std::string_view s = e.get_string().value_unsafe();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case Type::Integer:
        return QString::number(e.get_int64().value_unsafe());
    case Type::Unsigned:
        return QString::number(e.get_uint64().value_unsafe());
    case Type::Real:
        return json::realText(e.get_double().value_unsafe());
    case Type::Bool:
        return e.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Array:
    case Type::Object:
        break;
    }
    return QString::fromStdString(simdjson::minify(e));
}

std::optional<bool> JsonValue::boolValue() const {
    if (!isBool())
        return std::nullopt;
    return elementOf(*this).get_bool().value_unsafe();
}

std::optional<double> JsonValue::numberValue() const {
    if (!isNumber())
        return std::nullopt;
    double d = 0;
    if (elementOf(*this).get_double().get(d) == simdjson::SUCCESS)
        return d;
    return std::nullopt;
}

OrderedJson JsonValue::toJson() const {
    const Element e = elementOf(*this);
    switch (m_type) {
    case Type::Missing:
    case Type::Null:
        return nullptr;
    case Type::String:
        return std::string(stringOf(*this));
    case Type::Integer:
        return e.get_int64().value_unsafe();
    case Type::Unsigned:
        return e.get_uint64().value_unsafe();
    case Type::Real:
        return e.get_double().value_unsafe();
    case Type::Bool:
        return e.get_bool().value_unsafe();
    case Type::Array: {
        OrderedJson a = OrderedJson::array();
        for (const JsonValue& v : items())
            a.push_back(v.toJson());
        return a;
    }
    case Type::Object: {
        OrderedJson o = OrderedJson::object();
        const simdjson::dom::object object = e.get_object().value_unsafe();
        for (auto field : object)
            o[std::string(field.key)] = wrap(field.value).toJson();
        return o;
    }
    }
    return nullptr;
}

class JsonDocument::Parser {
public:
    simdjson::dom::parser parser;
};

namespace {
// Parsers keep their buffers between documents, which spares the allocation of fresh ones for
// each of the many small answers. Each thread has its own pool (a parser is no thread's to
// share), so a document may be parsed on a worker thread; one destroyed on another thread gives
// its parser to that thread's pool. A parser grown for a large answer (the catalogue of a large
// shop) is let go instead: its buffers are several times the answer, and kept they would hold
// that memory for the rest of the session.
constexpr size_t kKeptParsers = 1;
constexpr size_t kLargestKeptCapacity = size_t(4) << 20; // bytes of JSON
template <class P> std::vector<std::unique_ptr<P>>& parserPool() {
    thread_local std::vector<std::unique_ptr<P>> pool;
    return pool;
}
} // namespace

JsonDocument::JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument::~JsonDocument() {
    auto& pool = parserPool<Parser>();
    if (m_parser && pool.size() < kKeptParsers && m_parser->parser.capacity() <= kLargestKeptCapacity)
        pool.push_back(std::move(m_parser));
}

std::optional<JsonDocument> JsonDocument::parse(std::string_view text) {
    // A UTF-8 byte-order mark is no JSON token, but some servers and editors write one first.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    JsonDocument doc;
    auto& pool = parserPool<Parser>();
    if (!pool.empty()) {
        doc.m_parser = std::move(pool.back());
        pool.pop_back();
    } else {
        doc.m_parser = std::make_unique<Parser>();
    }
    Element root;
    if (doc.m_parser->parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    doc.m_root = wrap(root);
    return doc;
}

std::optional<JsonDocument> JsonDocument::parse(const QByteArray& bytes) {
    return parse(std::string_view(bytes.constData(), size_t(bytes.size())));
}

JsonDocument JsonDocument::fromJson(const OrderedJson& json) {
    auto doc = parse(std::string_view(json.dump()));
    if (doc)
        return std::move(*doc);
    return std::move(*parse(std::string_view("null")));
}

namespace json {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && isBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back()))
        t.remove_suffix(1);
    return t;
}

std::optional<qint64> wholeNumber(std::string_view t) {
    t = trimmed(t);
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') // "+-5" has two signs
            return std::nullopt;
    }
    if (t.empty())
        return std::nullopt;
    qint64 v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size())
        return std::nullopt;
    return v;
}

std::optional<double> decimal(std::string_view t) {
    t = trimmed(t);
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && t.front() == '-') // "+-5" has two signs
            return std::nullopt;
    }
    if (t.empty())
        return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A real with no fraction (a stock of 12.0) is the integer it names: services that keep counts in
// floating-point columns send them so, and reading them as unreadable showed such products as
// out of stock. A real with a fraction, or beyond what a 64-bit integer holds (1e300), is none,
// as its text form would read.
std::optional<qint64> wholeReal(double d) {
    constexpr double limit = 9223372036854775808.0; // 2^63: the first real past qint64's range
    if (!(d >= -limit && d < limit) || std::trunc(d) != d)
        return std::nullopt;
    return qint64(d);
}

// The integer a value's text form reads as, without building the text: the hot path of every
// catalogue load.
std::optional<qint64> wholeNumberOf(const JsonValue& v) {
    switch (typeOf(v)) {
    case Type::Integer:
        return elementOf(v).get_int64().value_unsafe();
    case Type::Unsigned: {
        const uint64_t u = elementOf(v).get_uint64().value_unsafe();
        if (u > uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    case Type::String:
        return wholeNumber(stringOf(v));
    case Type::Real:
        return wholeReal(elementOf(v).get_double().value_unsafe());
    case Type::Bool:
    case Type::Null:
    case Type::Missing:
        return std::nullopt;
    case Type::Array:
    case Type::Object:
        break;
    }
    return wholeNumber(v.textForm().toStdString());
}

std::optional<double> decimalOf(const JsonValue& v) {
    if (auto n = v.numberValue())
        return n;
    if (v.isString())
        return decimal(stringOf(v));
    return decimal(v.textForm().toStdString());
}
} // namespace

std::optional<qint64> parseWholeNumber(const QString& text) { return wholeNumber(text.toStdString()); }

std::optional<double> parseDecimal(const QString& text) { return decimal(text.toStdString()); }

QString realText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    QString s = QString::fromLatin1(buf, int(p - buf));
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

qint64 readInt(const JsonValue& v, qint64 fallback) {
    if (v.isNull())
        return fallback;
    return wholeNumberOf(v).value_or(fallback);
}

std::optional<qint64> readOptInt(const JsonValue& v) {
    if (v.isNull())
        return std::nullopt;
    return wholeNumberOf(v);
}

double readReal(const JsonValue& v, double fallback) {
    if (v.isNull())
        return fallback;
    return decimalOf(v).value_or(fallback);
}

std::optional<double> readOptReal(const JsonValue& v) {
    if (v.isNull())
        return std::nullopt;
    return decimalOf(v);
}

std::optional<double> readOptRate(const JsonValue& v) {
    const std::optional<double> rate = readOptReal(v);
    if (!rate || !(*rate >= 0.0 && *rate <= 100.0))
        return std::nullopt;
    return rate;
}

QString readText(const JsonValue& v, const QString& fallback) {
    if (v.isNull())
        return fallback;
    return v.textForm();
}

std::optional<QString> readOptText(const JsonValue& v) {
    if (v.isNull())
        return std::nullopt;
    return v.textForm();
}

bool readFlag(const JsonValue& v, bool fallback) {
    if (v.isNull())
        return fallback;
    if (auto b = v.boolValue())
        return *b;
    if (v.isNumber())
        return v.numberValue() == 1.0;
    return false;
}

} // namespace json
} // namespace veskora

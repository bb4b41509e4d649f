#include "json_readers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace veskora {

JsonValue JsonValue::operator[](std::string_view key) const {
    if (!isObject())
        return {};
    simdjson::dom::element child;
    if (m_element.get_object().at_key(key).get(child) != simdjson::SUCCESS)
        return {};
    return JsonValue(child);
}

std::vector<JsonValue> JsonValue::items() const {
    std::vector<JsonValue> out;
    if (!isArray())
        return out;
    simdjson::dom::array arr = m_element.get_array().value_unsafe();
    out.reserve(arr.size());
    for (simdjson::dom::element e : arr)
        out.emplace_back(e);
    return out;
}

std::vector<std::string_view> JsonValue::keys() const {
    std::vector<std::string_view> out;
    if (!isObject())
        return out;
    // A named object: iterating the result of value_unsafe() directly would dangle.
    const simdjson::dom::object object = m_element.get_object().value_unsafe();
    for (auto field : object)
        out.push_back(field.key);
    return out;
}

size_t JsonValue::size() const {
    if (isArray())
        return m_element.get_array().value_unsafe().size();
    if (isObject())
        return m_element.get_object().value_unsafe().size();
    return 0;
}

QString JsonValue::textForm() const {
    if (!m_present)
        return {};
    switch (m_element.type()) {
    case simdjson::dom::element_type::STRING: {
        std::string_view s = m_element.get_string().value_unsafe();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case simdjson::dom::element_type::INT64:
        return QString::number(m_element.get_int64().value_unsafe());
    case simdjson::dom::element_type::UINT64:
        return QString::number(m_element.get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE:
        return json::realText(m_element.get_double().value_unsafe());
    case simdjson::dom::element_type::BOOL:
        return m_element.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    case simdjson::dom::element_type::NULL_VALUE:
        return {};
    default:
        return QString::fromStdString(simdjson::minify(m_element));
    }
}

std::optional<bool> JsonValue::boolValue() const {
    if (!isBool())
        return std::nullopt;
    return m_element.get_bool().value_unsafe();
}

std::optional<double> JsonValue::numberValue() const {
    if (!isNumber())
        return std::nullopt;
    double d = 0;
    if (m_element.get_double().get(d) == simdjson::SUCCESS)
        return d;
    return std::nullopt;
}

OrderedJson JsonValue::toJson() const {
    if (!m_present)
        return nullptr;
    switch (m_element.type()) {
    case simdjson::dom::element_type::STRING:
        return std::string(m_element.get_string().value_unsafe());
    case simdjson::dom::element_type::INT64:
        return m_element.get_int64().value_unsafe();
    case simdjson::dom::element_type::UINT64:
        return m_element.get_uint64().value_unsafe();
    case simdjson::dom::element_type::DOUBLE:
        return m_element.get_double().value_unsafe();
    case simdjson::dom::element_type::BOOL:
        return m_element.get_bool().value_unsafe();
    case simdjson::dom::element_type::NULL_VALUE:
        return nullptr;
    case simdjson::dom::element_type::ARRAY: {
        OrderedJson a = OrderedJson::array();
        for (const JsonValue& v : items())
            a.push_back(v.toJson());
        return a;
    }
    case simdjson::dom::element_type::OBJECT: {
        OrderedJson o = OrderedJson::object();
        const simdjson::dom::object object = m_element.get_object().value_unsafe();
        for (auto field : object)
            o[std::string(field.key)] = JsonValue(field.value).toJson();
        return o;
    }
    }
    return nullptr;
}

namespace {
// Parsers keep their buffers between documents; reusing them spares the page faults of a fresh
// buffer the size of the catalogue answer on every reload.
constexpr size_t kKeptParsers = 1;
std::vector<std::unique_ptr<simdjson::dom::parser>>& parserPool() {
    thread_local std::vector<std::unique_ptr<simdjson::dom::parser>> pool;
    return pool;
}
} // namespace

JsonDocument::~JsonDocument() {
    auto& pool = parserPool();
    if (m_parser && pool.size() < kKeptParsers)
        pool.push_back(std::move(m_parser));
}

std::optional<JsonDocument> JsonDocument::parse(std::string_view text) {
    // A UTF-8 byte-order mark is no JSON token, but some servers and editors write one first.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    JsonDocument doc;
    auto& pool = parserPool();
    if (!pool.empty()) {
        doc.m_parser = std::move(pool.back());
        pool.pop_back();
    } else {
        doc.m_parser = std::make_unique<simdjson::dom::parser>();
    }
    simdjson::dom::element root;
    if (doc.m_parser->parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    doc.m_root = JsonValue(root);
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

// The integer a value's text form reads as, without building the text: the hot path of every
// catalogue load.
std::optional<qint64> wholeNumberOf(const JsonValue& v) {
    const simdjson::dom::element e = v.element();
    switch (e.type()) {
    case simdjson::dom::element_type::INT64:
        return e.get_int64().value_unsafe();
    case simdjson::dom::element_type::UINT64: {
        const uint64_t u = e.get_uint64().value_unsafe();
        if (u > uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    case simdjson::dom::element_type::STRING:
        return wholeNumber(e.get_string().value_unsafe());
    case simdjson::dom::element_type::DOUBLE: // 12.0 prints with its fraction: no whole number
    case simdjson::dom::element_type::BOOL:
    case simdjson::dom::element_type::NULL_VALUE:
        return std::nullopt;
    default:
        return wholeNumber(v.textForm().toStdString());
    }
}

std::optional<double> decimalOf(const JsonValue& v) {
    if (auto n = v.numberValue())
        return n;
    if (v.isString())
        return decimal(v.element().get_string().value_unsafe());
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

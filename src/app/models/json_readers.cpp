#include "json_readers.h"

#include <simdjson.h>

#include <algorithm>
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

namespace {
template <class P> std::unique_ptr<P> pooledParser() {
    auto& pool = parserPool<P>();
    if (pool.empty())
        return std::make_unique<P>();
    std::unique_ptr<P> parser = std::move(pool.back());
    pool.pop_back();
    return parser;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isJsonSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
} // namespace

std::optional<JsonDocument> JsonDocument::parse(std::string_view text) {
    // A UTF-8 byte-order mark is no JSON token, but some servers and editors write one first.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    return parseText(text, false);
}

std::optional<JsonDocument> JsonDocument::parseText(std::string_view text, bool padded) {
    JsonDocument doc;
    doc.m_parser = pooledParser<Parser>();
    Element root;
    if (doc.m_parser->parser.parse(text.data(), text.size(), !padded).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    doc.m_root = wrap(root);
    return doc;
}

namespace {
// The end of the first element that ends at or after `from` with "}" and is followed by a comma
// and another object: the place a slice may end. It may also be a "},{" inside a text or a
// nested list; the slice's parse then fails and the rest is read in one piece.
size_t sliceEndAfter(std::string_view text, size_t from, size_t& next) {
    while (from < text.size()) {
        const void* hit = std::memchr(text.data() + from, '}', text.size() - from);
        if (!hit)
            return std::string_view::npos;
        const size_t close = size_t(static_cast<const char*>(hit) - text.data());
        size_t at = close + 1;
        while (at < text.size() && isJsonSpace(text[at]))
            ++at;
        if (at < text.size() && text[at] == ',') {
            ++at;
            while (at < text.size() && isJsonSpace(text[at]))
                ++at;
            if (at < text.size() && text[at] == '{') {
                next = at;
                return close + 1;
            }
        }
        from = close + 1;
    }
    return std::string_view::npos;
}
} // namespace

// A slice of about kSliceBytes of elements: its parser's buffers stay small enough to be kept
// between documents, and in the cache while its elements are read.
JsonDocument::ArrayRead JsonDocument::readArray(std::string_view text, const SliceReader& slice, size_t sliceBytes) {
    sliceBytes = std::max<size_t>(sliceBytes, 1);
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    size_t start = 0;
    while (start < text.size() && isJsonSpace(text[start]))
        ++start;
    if (start >= text.size() || text[start] != '[')
        return parseText(text, false) ? ArrayRead::NotArray : ArrayRead::NotJson;
    ++start;

    // Each slice is parsed as an array of its own: "[" and its elements, then "]" unless it is
    // the last, which brings the text's own. The cut is checked by that parse: a slice that does
    // not parse was cut inside a text or a nested value, and the rest is then read in one piece.
    // The room a slice is copied into is kept for the thread's next read, unless a read in one
    // piece made it large.
    thread_local std::string room;
    struct LetGoIfLarge {
        ~LetGoIfLarge() {
            if (room.capacity() > kLargestKeptCapacity)
                std::string().swap(room);
        }
    } letGoIfLarge;
    const auto parseSlice = [&](size_t from, size_t to, bool last) {
        room.assign(1, '[');
        room.append(text.substr(from, to - from));
        if (!last)
            room.push_back(']');
        const size_t length = room.size();
        room.resize(length + simdjson::SIMDJSON_PADDING, '\0');
        return parseText(std::string_view(room.data(), length), true);
    };
    while (true) {
        size_t next = 0;
        const size_t end =
            text.size() - start > 2 * sliceBytes ? sliceEndAfter(text, start + sliceBytes, next) : std::string_view::npos;
        const bool last = end == std::string_view::npos;
        std::optional<JsonDocument> doc = parseSlice(start, last ? text.size() : end, last);
        if (!doc && !last) {
            doc = parseSlice(start, text.size(), true);
            if (!doc)
                return ArrayRead::NotJson;
            slice(doc->root().items(), text.size());
            return ArrayRead::Read;
        }
        if (!doc)
            return ArrayRead::NotJson;
        slice(doc->root().items(), last ? text.size() : end);
        if (last)
            return ArrayRead::Read;
        start = next;
    }
}

JsonDocument::ArrayStream::ArrayStream(SliceReader slice, size_t sliceBytes)
    : m_slice(std::move(slice)), m_sliceBytes(std::max<size_t>(sliceBytes, 1)) {}

JsonDocument::ArrayStream::~ArrayStream() = default;

void JsonDocument::ArrayStream::drop(size_t bytes) {
    m_head += bytes;
    m_given += bytes;
    // The given bytes are let go once they are half of what is held, so moving the rest to the
    // front costs no more than taking it did.
    if (m_head > m_pending.size() / 2) {
        m_pending.erase(0, m_head);
        m_head = 0;
    }
}

namespace {
// An array's slice as a text of its own, "[" and its elements and "]" unless it is the last,
// parsed from the room kept for the thread's slices.
std::optional<JsonDocument> parseSliceOf(std::string_view elements, bool last,
                                         const std::function<std::optional<JsonDocument>(std::string_view)>& parse) {
    thread_local std::string room;
    room.assign(1, '[');
    room.append(elements);
    if (!last)
        room.push_back(']');
    const size_t length = room.size();
    room.resize(length + simdjson::SIMDJSON_PADDING, '\0');
    std::optional<JsonDocument> doc = parse(std::string_view(room.data(), length));
    if (room.capacity() > kLargestKeptCapacity)
        std::string().swap(room);
    return doc;
}
} // namespace

void JsonDocument::ArrayStream::feed(std::string_view piece) {
    if (m_state == State::Start && m_pending.empty() && piece.starts_with(kByteOrderMark))
        piece.remove_prefix(kByteOrderMark.size());
    m_pending.append(piece);
    if (m_state == State::Start) {
        std::string_view text = pending();
        // A mark cut between two pieces waits for the rest of it.
        if (m_given == 0 && text.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(text))
            return;
        if (m_given == 0 && text.starts_with(kByteOrderMark))
            drop(kByteOrderMark.size());
        text = pending();
        size_t at = 0;
        while (at < text.size() && isJsonSpace(text[at]))
            ++at;
        if (at == text.size())
            return;
        if (text[at] != '[') {
            m_state = State::NotList; // held whole, to tell no list from no JSON at the end
            return;
        }
        drop(at + 1);
        m_state = State::Elements;
    }
    const auto parse = [](std::string_view text) { return parseText(text, true); };
    while (m_state == State::Elements && pending().size() > 2 * m_sliceBytes) {
        size_t next = 0;
        const size_t end = sliceEndAfter(pending(), m_sliceBytes, next);
        if (end == std::string_view::npos)
            return; // the element that ends the slice is still coming
        std::optional<JsonDocument> doc = parseSliceOf(pending().substr(0, end), false, parse);
        if (!doc) {
            m_state = State::Whole;
            return;
        }
        m_slice(doc->root().items(), m_given + end);
        drop(next);
    }
}

JsonDocument::ArrayRead JsonDocument::ArrayStream::finish() {
    const auto parse = [](std::string_view text) { return parseText(text, true); };
    ArrayRead outcome = ArrayRead::NotJson;
    if (m_state == State::Start || m_state == State::NotList) {
        outcome = m_state == State::NotList && JsonDocument::parse(pending()) ? ArrayRead::NotArray
                                                                               : ArrayRead::NotJson;
    } else if (std::optional<JsonDocument> doc = parseSliceOf(pending(), true, parse)) {
        m_slice(doc->root().items(), m_given + pending().size());
        outcome = ArrayRead::Read;
    }
    std::string().swap(m_pending);
    m_head = 0;
    return outcome;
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

// The common short decimal ("12.50", "-3", "0.5") without a general conversion: its digits as
// a whole number that a double holds exactly, divided by an exactly held power of ten, is the
// nearest double to the text, as a full conversion gives. Anything else: none.
std::optional<double> shortDecimal(std::string_view t) {
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                             1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (negative)
        ++i;
    quint64 digits = 0;
    int count = 0, fraction = -1;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            if (++count > 15)
                return std::nullopt;
            digits = digits * 10 + quint64(c - '0');
            if (fraction >= 0)
                ++fraction;
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return std::nullopt;
        }
    }
    // At least one digit, and one on each side of a point as the general reading wants
    // ("5." and ".5" go the long way).
    if (count == 0 || fraction == 0 || (fraction > 0 && count == fraction))
        return std::nullopt;
    const double value = double(digits) / powersOfTen[std::max(fraction, 0)];
    return negative ? -value : value;
}

std::optional<double> decimal(std::string_view t) {
    if (auto quick = shortDecimal(t))
        return quick;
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

#pragma once

// The one place that parses the service's JSON and reads its values tolerantly. Records read their
// fields only through these readers, so every record treats a missing, null or unreadable value
// alike. The parser itself stays inside json_readers.cpp: no other file includes its headers.

#include "app_export.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veskora {

using OrderedJson = nlohmann::ordered_json;

// A read-only view of one parsed JSON value, or of a value that is missing (a key that is absent,
// an index past the end). Valid as long as the JsonDocument it came from. A small value: copy it.
class VESKORA_APP_EXPORT JsonValue {
public:
    JsonValue() = default;

    bool isMissing() const { return m_type == Type::Missing; }
    // Missing or JSON null: "counts as null" everywhere in the records.
    bool isNull() const { return m_type == Type::Missing || m_type == Type::Null; }
    bool isObject() const { return m_type == Type::Object; }
    bool isArray() const { return m_type == Type::Array; }
    bool isString() const { return m_type == Type::String; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isNumber() const { return isInteger() || m_type == Type::Real; }
    // A JSON number written without fraction or exponent (12, not 12.0).
    bool isInteger() const { return m_type == Type::Integer || m_type == Type::Unsigned; }

    // The member under a key; missing when this is no object or has no such key.
    JsonValue operator[](std::string_view key) const;
    bool has(std::string_view key) const { return !(*this)[key].isMissing(); }
    // The elements of an array; empty for anything else.
    std::vector<JsonValue> items() const;
    // The keys of an object, in the order the service wrote them.
    std::vector<std::string_view> keys() const;
    // The members of an object as key and value, in the order written, into `out` (emptied first,
    // so a caller reading many objects reuses its room); nothing for anything else.
    void members(std::vector<std::pair<std::string_view, JsonValue>>& out) const;
    size_t size() const;
    // A text value's UTF-8 bytes as they stand in the document, without a copy; empty for any
    // other value.
    std::string_view textView() const;

    // The value's text form: a text as it stands, a number as its decimal text (12 gives "12",
    // 12.0 gives "12.0"), true/false, an object or array as compact JSON; null or missing gives "".
    QString textForm() const;
    // Booleans and numbers as they are (no text conversion); nullopt for other types.
    std::optional<bool> boolValue() const;
    std::optional<double> numberValue() const;

    // A copy as an nlohmann value (for storing or re-sending a value as it came).
    OrderedJson toJson() const;

private:
    friend struct JsonValueAccess; // the implementation's way to and from the parsed element

    enum class Type : unsigned char { Missing, Null, Bool, Integer, Unsigned, Real, String, Array, Object };

    // The parser's element, held as plain bytes so that this header needs none of the parser's
    // own; json_readers.cpp checks that it fits. The type is read once, when the view is made,
    // so the tests above cost no call into the library.
    alignas(void*) unsigned char m_handle[2 * sizeof(void*)] = {};
    Type m_type = Type::Missing;
};

// A parsed document; owns the memory every JsonValue taken from it points into. Move-only.
class VESKORA_APP_EXPORT JsonDocument {
public:
    // nullopt when the bytes are not JSON.
    static std::optional<JsonDocument> parse(const QByteArray& bytes);
    static std::optional<JsonDocument> parse(std::string_view text);
    // A document of an nlohmann value, so stored JSON reads through the same records.
    static JsonDocument fromJson(const OrderedJson& json);

    JsonValue root() const { return m_root; }

    // How reading a text as an array of elements ended.
    enum class ArrayRead { Read, NotArray, NotJson };
    // Reads a text whose root is an array, a slice of elements at a time: `slice` is given each
    // slice's elements in order (valid during the call) and how many bytes of the text are read
    // so far. A large array (a shop's whole catalogue) is so read with the small buffers of a
    // parser kept between documents, not with buffers several times its size made afresh. When
    // the text turns out not to be JSON after some slices were given (NotJson), the caller drops
    // what it took from them. What `slice` throws ends the read and is passed on.
    using SliceReader = std::function<void(const std::vector<JsonValue>& elements, size_t bytesRead)>;
    // A slice ends at the first element end found after `sliceBytes` of it.
    static constexpr size_t kSliceBytes = size_t(256) << 10;
    static ArrayRead readArray(std::string_view text, const SliceReader& slice, size_t sliceBytes = kSliceBytes);

    // readArray for a text that arrives in pieces (an answer read as it comes): each piece is
    // fed as it is here, and the slices it completes are given at once, so only the bytes of the
    // slice being completed are held, never the whole text. The slices and the outcome are those
    // readArray gives for the same text however it was cut into pieces; `bytesRead` counts from
    // the start of the text. When a slice does not parse (cut inside a text), the rest is held
    // and read in one piece at the end.
    class VESKORA_APP_EXPORT ArrayStream {
    public:
        explicit ArrayStream(SliceReader slice, size_t sliceBytes = kSliceBytes);
        ~ArrayStream();
        ArrayStream(const ArrayStream&) = delete;
        ArrayStream& operator=(const ArrayStream&) = delete;

        // Throws what `slice` throws.
        void feed(std::string_view piece);
        // The end of the text: reads what is left.
        ArrayRead finish();

    private:
        std::string_view pending() const { return std::string_view(m_pending).substr(m_head); }
        void drop(size_t bytes);

        SliceReader m_slice;
        size_t m_sliceBytes;
        std::string m_pending; // bytes of the text not yet given, from m_head
        size_t m_head = 0;
        size_t m_given = 0;    // bytes of the text before m_head
        enum class State { Start, Elements, Whole, NotList } m_state = State::Start;
    };

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

private:
    class Parser; // the parser with its buffers, kept between documents

    JsonDocument();
    // `padded`: the text is followed by at least the parser's padding of readable bytes.
    static std::optional<JsonDocument> parseText(std::string_view text, bool padded);
    std::unique_ptr<Parser> m_parser;
    JsonValue m_root;
};

namespace json {

// A text read as a whole number: optional sign and decimal digits, white space around ignored.
VESKORA_APP_EXPORT std::optional<qint64> parseWholeNumber(const QString& text);
// A text read as a decimal number with optional sign, fraction and exponent; no group separators.
VESKORA_APP_EXPORT std::optional<double> parseDecimal(const QString& text);
// A real number's text as the service's own language prints it: 12.0 gives "12.0", 2.5 gives "2.5".
VESKORA_APP_EXPORT QString realText(double value);

// The record conversions. Null or missing values, and unreadable texts, give the default.
// An integer is read from the value's text form (the text " 12 " or the number 12), and a real
// with no fraction that a 64-bit integer holds reads as that integer (12.0 gives 12); a real
// with a fraction (12.5) or the text "12.0" is no integer.
VESKORA_APP_EXPORT qint64 readInt(const JsonValue& v, qint64 fallback = 0);
VESKORA_APP_EXPORT std::optional<qint64> readOptInt(const JsonValue& v);
VESKORA_APP_EXPORT double readReal(const JsonValue& v, double fallback = 0.0);
VESKORA_APP_EXPORT std::optional<double> readOptReal(const JsonValue& v);
VESKORA_APP_EXPORT QString readText(const JsonValue& v, const QString& fallback = {});
VESKORA_APP_EXPORT std::optional<QString> readOptText(const JsonValue& v);
// A percentage rate (GST) read as readOptReal does, used only within 0 to 100: a rate outside
// that range, or one that does not fit a double (1e400), reads like an unreadable value: none.
// A rate of 1e308 would otherwise make every figure of a bill infinite.
VESKORA_APP_EXPORT std::optional<double> readOptRate(const JsonValue& v);
// True only for the number 1 or JSON true.
VESKORA_APP_EXPORT bool readFlag(const JsonValue& v, bool fallback = false);

// A record's list of records under a key: null or missing gives an empty list; an array of
// objects is converted element by element; anything else, or an element that is no object, is a
// format error that fails the whole record.
template <class T> std::vector<T> readRecordList(const JsonValue& object, std::string_view key) {
    const JsonValue v = object[key];
    std::vector<T> out;
    if (v.isNull())
        return out;
    if (!v.isArray())
        throw std::runtime_error("FormatException: \"" + std::string(key) + "\" is not a list");
    const std::vector<JsonValue> elements = v.items();
    out.reserve(elements.size());
    for (const JsonValue& e : elements) {
        if (!e.isObject())
            throw std::runtime_error("FormatException: an element of \"" + std::string(key) +
                                     "\" is not an object");
        out.push_back(T::fromMap(e));
    }
    return out;
}

// As readRecordList, but a value that is no list (a text, an object) reads as no entries; an
// element that is no object still fails.
template <class T> std::vector<T> readRecordListOrNone(const JsonValue& object, std::string_view key) {
    return object[key].isArray() ? readRecordList<T>(object, key) : std::vector<T>{};
}

// nlohmann helpers for writing bodies: an optional as its value or null.
inline OrderedJson orNull(const std::optional<qint64>& v) { return v ? OrderedJson(*v) : OrderedJson(nullptr); }
inline OrderedJson orNull(const std::optional<double>& v) { return v ? OrderedJson(*v) : OrderedJson(nullptr); }
inline OrderedJson orNull(const std::optional<QString>& v) {
    return v ? OrderedJson(v->toStdString()) : OrderedJson(nullptr);
}
inline OrderedJson text(const QString& v) { return OrderedJson(v.toStdString()); }
// Compact JSON bytes of a body.
inline QByteArray dumpBytes(const OrderedJson& j) { return QByteArray::fromStdString(j.dump()); }

} // namespace json
} // namespace veskora

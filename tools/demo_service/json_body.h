#pragma once

#include "http_response.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace veskora::demo {

// A JSON object sent by a client, read with type checks: a value of the wrong type is refused
// with status 400 and a message naming the key, so handlers never meet a surprise type.
// A missing key and null count alike.
class JsonBody {
public:
    // The request body; it must be one JSON object (an empty body counts as {}).
    static JsonBody parse(const QByteArray& bytes);
    // An element of a list inside a body; it must be an object.
    static JsonBody of(const OrderedJson& value, const QString& what);

    const OrderedJson& json() const { return m_value; }
    bool has(const char* key) const;

    // A text that must be present and not blank (trimmed).
    QString requiredText(const char* key) const;
    // A text or none; the empty text stays empty.
    std::optional<QString> optText(const char* key) const;
    // A trimmed text, none when missing or blank.
    std::optional<QString> optTrimmed(const char* key) const;
    QString text(const char* key, const QString& fallback) const;

    double number(const char* key, double fallback) const;
    std::optional<double> optNumber(const char* key) const;
    qint64 integer(const char* key, qint64 fallback) const;
    std::optional<qint64> optInteger(const char* key) const;
    bool flag(const char* key, bool fallback) const;
    // The list under the key; missing or null gives an empty list.
    OrderedJson list(const char* key) const;

private:
    explicit JsonBody(OrderedJson value) : m_value(std::move(value)) {}
    const OrderedJson* find(const char* key) const;

    OrderedJson m_value;
};

} // namespace veskora::demo

#pragma once

// Small helpers shared by the back-office records: the strict list reading their Parts ask for
// (a malformed list fails the whole record) and the written form of an optional time.

#include "json_readers.h"
#include "utils/app_date_utils.h"

#include <QDateTime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace veskora::json {

// Null or missing gives an empty list; an array of objects is converted element by element;
// anything else is a format error that fails the whole conversion.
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

template <class T> OrderedJson recordListJson(const std::vector<T>& records) {
    OrderedJson a = OrderedJson::array();
    for (const T& r : records)
        a.push_back(r.toMap());
    return a;
}

// A time read through AppDateUtils, written back as the instant the service meant (ISO 8601 in
// UTC), so that reading the written form again gives the same time; null for none.
inline OrderedJson appTimeOrNull(const std::optional<QDateTime>& t) {
    if (!t)
        return nullptr;
    const QDateTime instant = QDateTime(t->date(), t->time(), Qt::UTC).addSecs(-AppDateUtils::appOffsetSecs);
    return instant.toString(Qt::ISODateWithMs).toStdString();
}

} // namespace veskora::json

#pragma once

// The shapes a request expects of its answer, checked in one place. Every request reads its
// answer through these, so a wrong shape fails the same way whichever request met it: a
// ServiceError of kind Decode with one text per kind of fault,
//   The answer is not a JSON object (HTTP 200)
//   The answer is not a JSON list (HTTP 200)
//   The answer's "bill" is not a JSON object (HTTP 200)
//   The answer's "adjustments" is not a JSON list (HTTP 200)
//   An element of the list is not a JSON object (HTTP 200)
// and a record that fails its own conversion (a malformed list inside it) fails with the
// record's text, as Decode too. An answer that is no JSON at all fails in ApiAnswer::json().

#include "api_answer.h"
#include "app_export.h"
#include "service_error.h"

#include <QList>
#include <QString>
#include <exception>
#include <optional>
#include <string_view>
#include <type_traits>

namespace veskora::answers {

// A request path with a record's id in decimal: prefix, id, suffix ("/api/bills/", 7, "/cancel").
VESKORA_APP_EXPORT QString idPath(const QString& prefix, qint64 id, const QString& suffix = QString());

VESKORA_APP_EXPORT ServiceError notAnObject(int status);
VESKORA_APP_EXPORT ServiceError notAList(int status);
VESKORA_APP_EXPORT ServiceError memberNotAnObject(std::string_view key, int status);
VESKORA_APP_EXPORT ServiceError memberNotAList(std::string_view key, int status);
VESKORA_APP_EXPORT ServiceError elementNotAnObject(int status);

// The answer decoded, as a JSON object or as a JSON list.
VESKORA_APP_EXPORT JsonValue objectOf(const ApiAnswer& answer);
VESKORA_APP_EXPORT JsonValue listOf(const ApiAnswer& answer);
// A member of an answer's object that must be an object (or a list); missing or null fails too,
// so a caller that allows none looks at the member first.
VESKORA_APP_EXPORT JsonValue objectIn(const JsonValue& object, std::string_view key, int status);
VESKORA_APP_EXPORT JsonValue listIn(const JsonValue& object, std::string_view key, int status);

// One record converted from an object the caller has checked; a failure of the record's own
// conversion becomes a Decode failure with the record's text.
template <class T> T recordOf(const JsonValue& object) {
    try {
        return T::fromMap(object);
    } catch (const ServiceError&) {
        throw;
    } catch (const std::exception& e) {
        throw ServiceError(QString::fromUtf8(e.what()), ServiceError::Kind::Decode);
    }
}

// A list whose elements must all be objects, each converted; no partial result. OrderedJson
// elements are kept as they came.
template <class T> QList<T> recordsOf(const JsonValue& list, int status) {
    if (!list.isArray())
        throw notAList(status);
    const std::vector<JsonValue> elements = list.items();
    QList<T> out;
    out.reserve(qsizetype(elements.size()));
    for (const JsonValue& e : elements) {
        if (!e.isObject())
            throw elementNotAnObject(status);
        if constexpr (std::is_same_v<T, OrderedJson>)
            out.append(e.toJson());
        else
            out.append(recordOf<T>(e));
    }
    return out;
}

// The list of a 200 answer holding a JSON list; nullopt (the request's fallback, unlogged) for
// any other status or shape. A list with an element that is no object still fails.
template <class T> std::optional<QList<T>> listAnswer(const ApiAnswer& answer) {
    if (!answer.isOk())
        return std::nullopt;
    const JsonValue root = answer.json();
    if (!root.isArray())
        return std::nullopt;
    return recordsOf<T>(root, answer.status());
}

} // namespace veskora::answers

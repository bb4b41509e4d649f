#pragma once

// What the shop's request files share: the answer readers, the record readers and writers, the
// status sets their requests accept and the failure message made of a fixed text and the answer's
// body. A request file says "using namespace requests;" to have them all.

#include "api_answer_readers.h"
#include "api_service.h"
#include "models/json_readers.h"

#include <QString>
#include <functional>

namespace veskora::requests {

using namespace answers;
using namespace json;

inline Statuses statusOk() {
    return 200;
}

inline Statuses okOrCreated() {
    return {200, 201};
}

inline Statuses createdOnly() {
    return 201;
}

// The message of a refused request: a fixed text followed by the answer's body.
inline std::function<QString(const ApiAnswer&)> textThenBody(const QString& prefix) {
    return [prefix](const ApiAnswer& a) { return prefix + a.text(); };
}

} // namespace veskora::requests

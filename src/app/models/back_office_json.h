#pragma once

// Small helpers shared by the back-office records: the written form of their lists and of an
// optional time. Their lists are read with json::readRecordList (json_readers.h).

#include "json_readers.h"
#include "utils/app_date_utils.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace veskora::json {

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

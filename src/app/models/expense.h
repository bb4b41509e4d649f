/*
 * Declares the expense record, with absent texts and times held as empty optionals rather than as
 * blank values.
 */
#pragma once

#include "app_export.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// Money the shop spent.
class VESKORA_APP_EXPORT Expense {
public:
    static Expense fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    qint64 id = 0;
    // The same 1 that fromMap falls back to, so a new expense and a record without the key agree.
    qint64 businessId = 1;
    QString title;
    double amount = 0;
    QString expenseType; // trimmed
    std::optional<QString> productName;
    qint64 quantityAdded = 0;
    std::optional<QString> notes;
    std::optional<QString> supplierName;
    std::optional<QDateTime> createdAt;
};

} // namespace veskora

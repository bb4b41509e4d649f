#pragma once

#include "app_export.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// One line of an item return.
class VESKORA_APP_EXPORT ItemReturnLine {
public:
    ItemReturnLine() = default;
    // A line made by the return dialog; it has no id yet.
    ItemReturnLine(qint64 productId, QString productName, qint64 quantity, double unitPrice,
                   double lineTotal);

    static ItemReturnLine fromMap(const JsonValue& map);
    OrderedJson toMap() const;
    // The line as the create request sends it.
    OrderedJson toPayload() const;

    std::optional<qint64> id;
    qint64 productId = 0;
    QString productName = QStringLiteral("Product");
    qint64 quantity = 1;
    double unitPrice = 0;
    double lineTotal = 0;
};

} // namespace veskora

#pragma once

#include "app_export.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// One line of a purchase order or of a purchase receipt: both documents hold lines with the same
// fields, read and written alike.
class VESKORA_APP_EXPORT PurchaseLine {
public:
    PurchaseLine() = default;
    // A line made by the editor; it has no id or stock figure yet.
    PurchaseLine(qint64 productId, QString productName, qint64 quantity, double unitCost, double taxRate,
                 double lineTotal);

    static PurchaseLine fromMap(const JsonValue& map);
    OrderedJson toMap() const;
    // The line as create and update requests send it.
    OrderedJson toPayload() const;

    std::optional<qint64> id;
    qint64 productId = 0;
    QString productName = QStringLiteral("Product");
    qint64 quantity = 1;
    double unitCost = 0;
    double taxRate = 0; // a percentage
    double lineTotal = 0;
    std::optional<qint64> currentStock;
};

using PurchaseOrderItem = PurchaseLine;
using PurchaseReceiptItem = PurchaseLine;

} // namespace veskora

#pragma once

#include "app_export.h"
#include "purchase_line.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// A record of goods received from a supplier.
class VESKORA_APP_EXPORT PurchaseReceipt {
public:
    // Throws when "items" is not a list of objects.
    static PurchaseReceipt fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    qint64 id = 0;
    QString receiptNumber;
    std::optional<QString> poNumber; // the order the receipt came from, if any
    std::optional<qint64> supplierId;
    std::optional<QString> supplierName;
    std::optional<qint64> userId;
    std::optional<QString> userName;
    std::optional<QDateTime> receiptDate;
    double subtotal = 0;
    double taxAmount = 0;
    double discountAmount = 0;
    double totalAmount = 0;
    std::optional<QString> notes;
    qint64 itemCount = 0;
    qint64 totalQuantity = 0;
    std::optional<QString> storeName;
    std::vector<PurchaseReceiptItem> items;
};

} // namespace veskora

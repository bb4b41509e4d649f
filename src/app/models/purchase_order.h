/*
 * Holds a purchase order as plain public fields, filled by fromMap and written by toMap. The
 * status text alone decides what isDraft and isConfirmed answer, so changing it changes both at
 * once.
 */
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

// Goods ordered from a supplier; confirming the order adds them to stock.
class VESKORA_APP_EXPORT PurchaseOrder {
public:
    // Throws when "items" is not a list of objects.
    static PurchaseOrder fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    bool isDraft() const { return status == QLatin1String("draft"); }
    // Both "confirmed" and "received" count. The comparison is case-sensitive, and with any other
    // text than these and "draft", both tests are false.
    bool isConfirmed() const {
        return status == QLatin1String("confirmed") || status == QLatin1String("received");
    }

    qint64 id = 0;
    QString poNumber;
    std::optional<qint64> supplierId;
    std::optional<QString> supplierName;
    std::optional<qint64> userId;
    std::optional<QString> userName;
    QString status = QStringLiteral("draft");
    std::optional<QDateTime> orderDate;
    std::optional<QDateTime> expectedDate;
    double subtotal = 0;
    double taxAmount = 0;
    double discountAmount = 0;
    double totalAmount = 0;
    std::optional<QString> notes;
    bool addToExpense = false;
    bool deductFromCash = false;
    // Held apart from items: adding or removing a line does not change it.
    qint64 itemCount = 0;
    qint64 totalQuantity = 0;
    std::optional<QString> storeName;
    std::vector<PurchaseOrderItem> items;
};

} // namespace veskora

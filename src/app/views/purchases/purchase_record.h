#pragma once

#include "app_export.h"
#include "models/purchase_order.h"
#include "models/purchase_receipt.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace veskora {

// One purchase order or receipt as the lists, the detail dialog and the printed document read
// it, with the texts they share.
struct VESKORA_APP_EXPORT PurchaseRecord {
    bool isOrder = true;
    QString number;
    std::optional<QDateTime> date;
    QString status;                  // orders
    std::optional<QString> linkedPo; // receipts: the order it came from
    std::optional<QString> supplierName;
    std::optional<QString> userName;
    std::optional<qint64> userId;
    double subtotal = 0;
    double taxAmount = 0;
    double discountAmount = 0;
    double totalAmount = 0;
    QString notes;
    std::optional<QString> storeName;
    std::vector<PurchaseLine> items;

    static PurchaseRecord of(const PurchaseOrder& order);
    static PurchaseRecord of(const PurchaseReceipt& receipt);

    // The record's supplier, or `none` when it has none ("General" on lists, "General / Walk-in"
    // on the documents).
    static QString supplierText(const std::optional<QString>& name, const QString& none);
    // The user's name, else "User #<id>", else "-".
    static QString createdByText(const std::optional<QString>& name, const std::optional<qint64>& id);
    // "dd MMM yyyy"; today when the record has no date.
    static QString listDate(const std::optional<QDateTime>& date);
    // "dd MMM yyyy, hh:mm AM"; now when the record has no date.
    static QString documentDate(const std::optional<QDateTime>& date);
    // "3 items (12 qty)".
    static QString itemsAndQuantity(qint64 items, qint64 quantity);
    // A linked order number, or none for an absent or blank one.
    static std::optional<QString> linkedNumber(const std::optional<QString>& poNumber);
};

} // namespace veskora

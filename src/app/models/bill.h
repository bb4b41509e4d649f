#pragma once

#include "app_export.h"
#include "models/bill_item.h"
#include "models/bill_payment.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace veskora {

class JsonValue;

// A saved sale as the service keeps it.
class VESKORA_APP_EXPORT Bill {
public:
    qint64 id = 0;
    qint64 businessId = 1;
    QString billNumber;
    // None for a sale to the walk-in customer.
    std::optional<qint64> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    qint64 userId = 1;
    std::optional<QString> userName;
    double subtotal = 0;
    // "fixed" (discountValue in rupees) or "percentage".
    QString discountType = QStringLiteral("fixed");
    double discountValue = 0;
    double discountAmount = 0;
    // "excluded" or "included", as the store had it when the bill was saved.
    QString gstType = QStringLiteral("excluded");
    double gstAmount = 0;
    double totalAmount = 0;
    QString paymentMethod = QStringLiteral("cash");
    bool isPaid = true;
    bool isCancelled = false;
    std::optional<QDateTime> cancelDate;
    // The machine's local time of reading when the service sent none.
    QDateTime createdAt;
    // False when "created_at" was missing or unreadable, so createdAt is only the time of reading.
    bool createdAtKnown = false;
    // The store's header lines the service attaches for printing.
    std::optional<QString> storeName;
    std::optional<QString> storeDescription;
    std::optional<QString> gstNumber;
    std::vector<BillItem> items;
    std::vector<BillPayment> payments;

    // Throws when "items" or "payments" is a list holding something other than objects.
    static Bill fromMap(const JsonValue& map);

    // How the bill was paid: the method, or each split part with its whole-rupee amount.
    QString paymentSummary() const;
};

} // namespace veskora

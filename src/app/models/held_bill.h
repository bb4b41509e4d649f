#pragma once

#include "app_export.h"
#include "models/bill_payment.h"
#include "models/cart_item.h"
#include "models/customer.h"
#include "models/store_settings.h"

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <vector>

namespace veskora {

class JsonValue;
using OrderedJson = nlohmann::ordered_json;

// A cart parked at the till, kept on the machine so it survives a restart. The lines are copies
// of the cart's lines, so the cart and a held bill never share a line.
class VESKORA_APP_EXPORT HeldBill {
public:
    QString id;
    QString title = QStringLiteral("Parked Bill");
    Customer customer = Customer::walkIn();
    QString customerName;
    QString customerPhone;
    std::vector<CartItem> items;
    double discountValue = 0;
    QString discountType = QStringLiteral("fixed");
    QString paymentMethod = QStringLiteral("cash");
    bool isPaid = false;
    std::vector<BillPayment> splitPayments;
    // Local time.
    QDateTime heldAt;

    // The longest label a parked bill is given, and a label cut to it with "…" as its last
    // character (never half of a character written as two code units). Labels stored before
    // the limit are read as they are.
    static constexpr int maxTitleLength = 40;
    static QString fitTitle(const QString& title);

    // Throws when a line or a split part is not an object, or a line has no product.
    static HeldBill fromMap(const JsonValue& map);
    OrderedJson toMap() const;

    double subtotal() const;
    // The bill discount, never more than the subtotal.
    double discountAmount() const;
    // What the till would charge for this cart under these settings.
    double total(const StoreSettings& settings) const;
    // Cancelled lines included.
    qint64 totalItemCount() const;
};

} // namespace veskora

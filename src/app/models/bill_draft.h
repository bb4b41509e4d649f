#pragma once

#include "models/bill_payment.h"
#include "models/cart_item.h"

#include <QString>
#include <optional>
#include <vector>

namespace veskora {

// What the till sends to save a sale: a new bill, or the new state of a saved one. The figures
// are the till's unrounded totals; the request decides which of them go out rounded.
struct BillDraft {
    // New bills only.
    QString billNumber{};
    std::vector<CartItem> items{};
    // None for the walk-in customer.
    std::optional<qint64> customerId{};
    // Edited bills only.
    std::optional<QString> customerName{};
    std::optional<QString> customerPhone{};
    QString discountType = QStringLiteral("fixed");
    QString gstType = QStringLiteral("excluded");
    double discountAmount = 0;
    double discountValue = 0;
    double gstAmount = 0;
    double subtotal = 0;
    double totalAmount = 0;
    bool isPaid = true;
    QString paymentMethod = QStringLiteral("cash");
    // Split payments; an empty list sends none.
    std::vector<BillPayment> payments{};
    // The cashier, used when the service client holds no signed-in user id.
    qint64 userId = 0;
};

} // namespace veskora

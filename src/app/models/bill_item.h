#pragma once

#include "app_export.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace veskora {

class JsonValue;

// One line of a saved bill.
class VESKORA_APP_EXPORT BillItem {
public:
    qint64 id = 0;
    qint64 productId = 0;
    QString productName = QStringLiteral("Item");
    double priceUsed = 0;
    // 64-bit: a quantity the service sends is kept whole, never cut to 32 bits.
    qint64 quantity = 1;
    QString discountType = QStringLiteral("fixed");
    double discountValue = 0;
    double discountAmount = 0;
    // The line's amount after its discount.
    double totalPrice = 0;
    // GST on the line as it was saved; none when the answer did not carry it. An edit of the
    // bill keeps the rate it stands for.
    std::optional<double> gstAmount;
    bool isCancelled = false;
    std::optional<QDateTime> canceledAt;

    static BillItem fromMap(const JsonValue& map);
};

} // namespace veskora

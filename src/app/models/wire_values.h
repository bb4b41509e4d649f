#pragma once

#include "app_export.h"

#include <QString>
#include <optional>

namespace veskora {

// The words the service sends and reads for fixed choices, as enums. Each enum has its wire text
// (wireText) and a reader (…FromWire) that accepts exactly that text, case-sensitive and without
// trimming, as the service compares them; anything else reads as none, so the caller decides what
// an unknown word means. Where every record already reads unknown words one way, a reader with
// that fallback stands beside it (readDiscountType, readGstType).

// A discount: rupees off ("fixed") or a share of the amount ("percentage").
enum class DiscountType { Fixed, Percentage };
// How a bill is paid; "split" divides it between the other three.
enum class PaymentMethod { Cash, Upi, Card, Split };
// Whether GST is added on top of prices ("excluded") or contained in them ("included").
enum class GstType { Excluded, Included };
// A purchase order's progress.
enum class PurchaseOrderStatus { Draft, Confirmed, Received, Cancelled };
// A cashier shift.
enum class ShiftStatus { Open, Closed };
// A cash drawer movement.
enum class CashMovementType { CashIn, CashOut };
// A stock adjustment's direction.
enum class StockAdjustmentType { Increase, Decrease };

VESKORA_APP_EXPORT QString wireText(DiscountType value);
VESKORA_APP_EXPORT QString wireText(PaymentMethod value);
VESKORA_APP_EXPORT QString wireText(GstType value);
VESKORA_APP_EXPORT QString wireText(PurchaseOrderStatus value);
VESKORA_APP_EXPORT QString wireText(ShiftStatus value);
VESKORA_APP_EXPORT QString wireText(CashMovementType value);
VESKORA_APP_EXPORT QString wireText(StockAdjustmentType value);

VESKORA_APP_EXPORT std::optional<DiscountType> discountTypeFromWire(const QString& text);
VESKORA_APP_EXPORT std::optional<PaymentMethod> paymentMethodFromWire(const QString& text);
VESKORA_APP_EXPORT std::optional<GstType> gstTypeFromWire(const QString& text);
VESKORA_APP_EXPORT std::optional<PurchaseOrderStatus> purchaseOrderStatusFromWire(const QString& text);
VESKORA_APP_EXPORT std::optional<ShiftStatus> shiftStatusFromWire(const QString& text);
VESKORA_APP_EXPORT std::optional<CashMovementType> cashMovementTypeFromWire(const QString& text);
VESKORA_APP_EXPORT std::optional<StockAdjustmentType> stockAdjustmentTypeFromWire(const QString& text);

// Only "percentage" is a percentage; any other text is rupees off, as the records read it.
VESKORA_APP_EXPORT DiscountType readDiscountType(const QString& text);
// Only "included" means prices contain GST; any other text adds it on top, as the totals read it.
VESKORA_APP_EXPORT GstType readGstType(const QString& text);

} // namespace veskora

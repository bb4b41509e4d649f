/*
 * Translates between enums and their wire words through one table per enum. Two templates search a
 * table in either direction, and the public functions just pair an enum with its table. Both
 * directions read the same entries, so a word written by wireText is read back as the same value.
 * The two readers with a fallback are built on the strict ones.
 */
#include "wire_values.h"

#include <cstddef>

namespace veskora {

namespace {

// One table row. The text points at a string literal, which lives as long as the program, so
// nothing has to be freed.
template <class E>
struct Word {
    E value;
    const char* text;
};

// An enum value added in the header needs a row in its table here; the compiler does not notice a
// missing one, and the value would then be written as an empty text and never read back.
constexpr Word<DiscountType> kDiscountTypes[] = {{DiscountType::Fixed, "fixed"},
                                                 {DiscountType::Percentage, "percentage"}};
constexpr Word<PaymentMethod> kPaymentMethods[] = {{PaymentMethod::Cash, "cash"},
                                                   {PaymentMethod::Upi, "upi"},
                                                   {PaymentMethod::Card, "card"},
                                                   {PaymentMethod::Split, "split"}};
constexpr Word<GstType> kGstTypes[] = {{GstType::Excluded, "excluded"}, {GstType::Included, "included"}};
constexpr Word<PurchaseOrderStatus> kPurchaseOrderStatuses[] = {{PurchaseOrderStatus::Draft, "draft"},
                                                                {PurchaseOrderStatus::Confirmed, "confirmed"},
                                                                {PurchaseOrderStatus::Received, "received"},
                                                                {PurchaseOrderStatus::Cancelled, "cancelled"}};
constexpr Word<ShiftStatus> kShiftStatuses[] = {{ShiftStatus::Open, "open"}, {ShiftStatus::Closed, "closed"}};
constexpr Word<CashMovementType> kCashMovementTypes[] = {{CashMovementType::CashIn, "cash_in"},
                                                         {CashMovementType::CashOut, "cash_out"}};
constexpr Word<StockAdjustmentType> kStockAdjustmentTypes[] = {{StockAdjustmentType::Increase, "increase"},
                                                               {StockAdjustmentType::Decrease, "decrease"}};

// The array is taken by reference so that its length N is deduced and the loop covers exactly its
// rows. The first matching row wins.
template <class E, std::size_t N>
QString textOf(const Word<E> (&words)[N], E value) {
    for (const Word<E>& w : words) {
        if (w.value == value)
            return QString::fromLatin1(w.text);
    }
    // Reached when the value has no row, for instance an enum made by a cast from a number out of
    // range.
    return QString();
}

// The reverse search, comparing whole texts: "cash_in" gives CashIn, while "Cash_In" or "cash_in "
// gives none.
template <class E, std::size_t N>
std::optional<E> valueOf(const Word<E> (&words)[N], const QString& text) {
    for (const Word<E>& w : words) {
        if (text == QLatin1String(w.text))
            return w.value;
    }
    return std::nullopt;
}

} // namespace

// The overload is picked by the enum's type, so a caller cannot search the wrong table.
QString wireText(DiscountType value) { return textOf(kDiscountTypes, value); }
QString wireText(PaymentMethod value) { return textOf(kPaymentMethods, value); }
QString wireText(GstType value) { return textOf(kGstTypes, value); }
QString wireText(PurchaseOrderStatus value) { return textOf(kPurchaseOrderStatuses, value); }
QString wireText(ShiftStatus value) { return textOf(kShiftStatuses, value); }
QString wireText(CashMovementType value) { return textOf(kCashMovementTypes, value); }
QString wireText(StockAdjustmentType value) { return textOf(kStockAdjustmentTypes, value); }

// Readers need distinct names because they all take the same text and differ only in what they
// return, which C++ cannot overload on.
std::optional<DiscountType> discountTypeFromWire(const QString& text) { return valueOf(kDiscountTypes, text); }
std::optional<PaymentMethod> paymentMethodFromWire(const QString& text) { return valueOf(kPaymentMethods, text); }
std::optional<GstType> gstTypeFromWire(const QString& text) { return valueOf(kGstTypes, text); }
std::optional<PurchaseOrderStatus> purchaseOrderStatusFromWire(const QString& text) {
    return valueOf(kPurchaseOrderStatuses, text);
}
std::optional<ShiftStatus> shiftStatusFromWire(const QString& text) { return valueOf(kShiftStatuses, text); }
std::optional<CashMovementType> cashMovementTypeFromWire(const QString& text) {
    return valueOf(kCashMovementTypes, text);
}
std::optional<StockAdjustmentType> stockAdjustmentTypeFromWire(const QString& text) {
    return valueOf(kStockAdjustmentTypes, text);
}

DiscountType readDiscountType(const QString& text) {
    // An empty optional equals no enum value, so an unknown word such as "Percentage" ends as
    // Fixed without a separate test.
    return discountTypeFromWire(text) == DiscountType::Percentage ? DiscountType::Percentage : DiscountType::Fixed;
}

GstType readGstType(const QString& text) {
    // Works the same way: "included" gives Included, and an empty text gives Excluded.
    return gstTypeFromWire(text) == GstType::Included ? GstType::Included : GstType::Excluded;
}

} // namespace veskora

#pragma once

#include "app_export.h"
#include "models/cart_item.h"
#include "models/store_settings.h"

#include <QString>
#include <vector>

namespace veskora {

// The bill figures of a set of cart lines, shared by the till and its held bills so a parked
// bill is worth exactly what the till would charge for it. Nothing is rounded here.
struct VESKORA_APP_EXPORT TillTotals {
    double subtotal = 0;
    double discountAmount = 0;
    double taxableAmount = 0;
    double gstAmount = 0;
    double grandTotal = 0;

    static TillTotals of(const std::vector<CartItem>& lines, const QString& discountType,
                         double discountValue, const StoreSettings& settings);

    // The sum of the line subtotals; cancelled lines add nothing.
    static double linesSubtotal(const std::vector<CartItem>& lines);
    // The bill discount in rupees, never more than the amount it applies to.
    static double billDiscount(double subtotal, const QString& discountType, double discountValue);
    // GST of the lines at their own rate, or the store's where a line has none; computed on the
    // line subtotals, before the bill discount. With prices that include GST the tax is the part
    // already inside each line.
    static double gst(const std::vector<CartItem>& lines, const StoreSettings& settings);
    static double grand(double subtotal, double discountAmount, double gstAmount, const QString& gstType);
};

} // namespace veskora

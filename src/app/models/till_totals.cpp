/*
 * Works out the money figures of a bill as a chain: line subtotals, bill discount, taxable amount,
 * GST and grand total. The of() method runs the whole chain, and each step can also be called
 * alone. The tax step and the grand total must be given the same GST type, or tax already inside
 * the prices would be added again.
 */
#include "till_totals.h"

#include <algorithm>

namespace veskora {

namespace {

bool pricesIncludeGst(const QString& gstType) {
    return gstType == QLatin1String("included");
}

} // namespace

double TillTotals::linesSubtotal(const std::vector<CartItem>& lines) {
    double sum = 0;
    for (const CartItem& line : lines)
        sum += line.subtotal();
    return sum;
}

double TillTotals::billDiscount(double subtotal, const QString& discountType, double discountValue) {
    if (discountValue <= 0)
        return 0;
    // On a subtotal of 200, "percentage" with 10 gives 20, while any other type takes the value
    // itself as the amount.
    const double amount =
        discountType == QLatin1String("percentage") ? subtotal * discountValue / 100 : discountValue;
    // A fixed discount of 250 on a subtotal of 200 becomes 200.
    return std::min(amount, subtotal);
}

double TillTotals::gst(const std::vector<CartItem>& lines, const StoreSettings& settings) {
    const bool included = pricesIncludeGst(settings.gstType);
    double sum = 0;
    for (const CartItem& line : lines) {
        const double rate = line.gstPercentage > 0 ? line.gstPercentage : settings.gstPercentage;
        const double base = line.subtotal();
        if (included) {
            // At 18 percent a line of 118 contains 118 - 118 / 1.18 = 18 of tax.
            if (rate > 0)
                sum += base - base / (1 + rate / 100);
        } else {
            sum += base * rate / 100;
        }
    }
    return sum;
}

double TillTotals::grand(double subtotal, double discountAmount, double gstAmount, const QString& gstType) {
    double total;
    if (pricesIncludeGst(gstType)) {
        total = subtotal - discountAmount;
    } else {
        const double taxable = subtotal - discountAmount;
        // With subtotal 200, discount 20 and GST 36 the bill is 216.
        total = (taxable > 0 ? taxable : 0) + gstAmount;
    }
    return total > 0 ? total : 0;
}

TillTotals TillTotals::of(const std::vector<CartItem>& lines, const QString& discountType,
                          double discountValue, const StoreSettings& settings) {
    TillTotals t;
    t.subtotal = linesSubtotal(lines);
    t.discountAmount = billDiscount(t.subtotal, discountType, discountValue);
    const double taxable = t.subtotal - t.discountAmount;
    t.taxableAmount = taxable > 0 ? taxable : 0;
    t.gstAmount = gst(lines, settings);
    t.grandTotal = grand(t.subtotal, t.discountAmount, t.gstAmount, settings.gstType);
    return t;
}

} // namespace veskora

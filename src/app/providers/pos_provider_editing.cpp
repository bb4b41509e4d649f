#include "pos_provider.h"

#include "providers/pos_provider_shared.h"
#include "services/data_repository.h"
#include "utils/app_clock.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace veskora {

using namespace Qt::StringLiterals;
using pos_provider_shared::logLine;

namespace {

// The rate that gives a saved line's GST on its amount: a rate of whole hundredths when one gives
// that GST exactly, so the edited bill shows 18 % rather than 17.999999 %.
double savedRate(double gstAmount, double base) {
    const double rate = gstAmount * 100 / base;
    const double tidy = std::round(rate * 100) / 100;
    if (std::fabs(base * tidy / 100 - gstAmount) <= 1e-9 * std::max(1.0, std::fabs(gstAmount)))
        return tidy;
    return rate;
}

} // namespace

// ---- Editing a saved bill ----

void PosProvider::loadBillForEditing(const Bill& bill) {
    if (_isSaving)
        return;
    ++_saleGeneration;
    _pendingBill.reset();
    _cartItems.clear();
    _editingBill = bill;
    for (const BillItem& item : bill.items) {
        std::shared_ptr<const Product> product = _catalogue->findById(item.productId);
        if (!product) {
            // The product has left the catalogue: the line keeps its stored name and price.
            Product placeholder;
            placeholder.id = item.productId;
            placeholder.name = item.productName;
            placeholder.businessId = bill.businessId;
            placeholder.type = u"package"_s;
            placeholder.stock = 9999;
            placeholder.price = item.priceUsed;
            placeholder.salePrice = 0;
            product = std::make_shared<const Product>(std::move(placeholder));
        }
        // Without a saved GST: the product's or its category's rate, else 0, which the figures
        // take as the store's.
        CartItem line(product, item.quantity, item.priceUsed, _rateOf(*product, 0.0));
        line.discountType = item.discountType;
        line.discountValue = item.discountValue;
        // The line keeps the rate it was saved with, which its saved GST tells; today's product,
        // category or store rate may differ, and would change the bill's tax on saving.
        if (item.gstAmount && !item.isCancelled) {
            const double base = line.subtotal();
            if (base > 0 && std::isfinite(*item.gstAmount))
                line.gstPercentage = savedRate(*item.gstAmount, base);
        }
        line.isSavedInBill = true;
        line.billItemId = item.id;
        line.isCancelled = item.isCancelled;
        line.canceledAt = item.canceledAt;
        _cartItems.push_back(std::move(line));
    }
    _discountType = bill.discountType;
    _discountValue = bill.discountValue;
    _isPaid = bill.isPaid;
    _paymentMethod = bill.paymentMethod;
    _splitPayments.clear();
    for (const BillPayment& p : bill.payments)
        if (p.amount > 0)
            _splitPayments.push_back(p);

    if (!bill.customerId || *bill.customerId < 2) {
        _selectedCustomer = Customer::walkIn();
    } else {
        const qint64 id = *bill.customerId;
        const auto it = std::find_if(_customers.cbegin(), _customers.cend(),
                                     [&](const Customer& c) { return c.id == id; });
        if (it != _customers.cend()) {
            _selectedCustomer = *it;
        } else {
            Customer c;
            c.id = id;
            c.businessId = bill.businessId;
            c.name = bill.customerName.value_or(u"Customer"_s);
            c.phone = bill.customerPhone;
            _selectedCustomer = c;
        }
    }
    _customerName = bill.customerName.value_or(QString());
    _customerPhone = bill.customerPhone.value_or(QString());
    emit changed();
}

QCoro::Task<bool> PosProvider::cancelSavedBillItem(CartItem line) {
    if (_isSaving || !_editingBill || !line.billItemId)
        co_return false;
    QPointer self(this);
    const qint64 billId = _editingBill->id;
    const qint64 lineId = *line.billItemId;
    std::optional<Bill> updated;
    try {
        updated = co_await _repository.cancelBillItem(billId, lineId);
    } catch (const std::exception& e) {
        logLine(u"Error cancelling bill item: "_s, e);
    }
    if (!self || !updated)
        co_return false;
    // The edit may have ended while the request ran; only the bill it was sent for changes.
    if (_editingBill && _editingBill->id == billId) {
        for (CartItem& item : _cartItems) {
            if (item.isSavedInBill && item.billItemId == lineId) {
                item.isCancelled = true;
                item.canceledAt = AppClock::nowLocal();
                break;
            }
        }
        _editingBill = std::move(*updated);
    }
    co_await loadCatalog();
    if (!self)
        co_return true;
    co_await loadPendingDues();
    if (!self)
        co_return true;
    emit changed();
    co_return true;
}

} // namespace veskora

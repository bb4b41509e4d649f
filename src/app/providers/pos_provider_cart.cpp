/*
 * Edits the open sale and works out its figures from the cart lines. Products come in through
 * addToCart and end in _addLine, which either raises the quantity of a line or opens a new one at
 * the rate _rateOf picks. Between _beginSave and _endSave the public edits of the sale do nothing,
 * except that added products wait in _addsDuringSave until _endSave puts them in the cart. The
 * figures are kept nowhere: TillTotals derives them again on each call.
 */
#include "pos_provider.h"

#include "providers/pos_provider_shared.h"
#include "services/data_repository.h"

#include <QPointer>
#include <algorithm>

namespace veskora {

using namespace Qt::StringLiterals;
using pos_provider_shared::logLine;
using pos_provider_shared::logUnknown;

// ---- Cart ----

void PosProvider::_addLine(const std::shared_ptr<const Product>& product) {
    for (CartItem& line : _cartItems) {
        // A saved line is never raised, so adding a product that an edited bill already holds as a
        // saved line opens a second, unsaved line with quantity 1.
        if (!line.isSavedInBill && line.product->id == product->id) {
            line.quantity += 1;
            return;
        }
    }
    // The rate is worked out only when the line is opened; adding the product again raises the
    // quantity and leaves the line's rate and discount alone.
    _cartItems.emplace_back(product, 1, std::nullopt, _rateOf(*product, _getSettings().gstPercentage));
}

double PosProvider::_rateOf(const Product& product, double storeRate) const {
    // A rate of 0 set on the product counts as its own rate and ends the search, whereas a
    // category rate of 0 falls through to the store's. With a store rate of 18 and a category rate
    // of 5, a product without its own rate gets 5; with a category rate of 0 it gets 18.
    if (product.gstPercentage)
        return *product.gstPercentage;
    double gst = storeRate;
    if (product.categoryId) {
        const auto it = std::find_if(_categories.cbegin(), _categories.cend(),
                                     [&](const Category& c) { return c.id == *product.categoryId; });
        if (it != _categories.cend() && it->gstPercentage > 0)
            gst = double(it->gstPercentage);
    }
    return gst;
}

void PosProvider::addToCart(const std::shared_ptr<const Product>& product) {
    if (!product)
        return;
    if (_isSaving) {
        // No changed() here, as the cart is still the same; _endSave emits it once the line is in.
        _addsDuringSave.push_back(product);
        return;
    }
    _addLine(product);
    emit changed();
}

void PosProvider::addToCart(const Product& product) {
    std::shared_ptr<const Product> shared = _catalogue->findById(product.id);
    // The same id is not enough: a caller's own copy may differ from the catalogue's record, so it
    // is sold as passed, from a new shared copy.
    if (!shared || shared.get() != &product)
        shared = std::make_shared<const Product>(product);
    addToCart(shared);
}

// The line is found by its address, so it must be an element of cartItems(); a copy of a line
// matches nothing and the call has no effect.
void PosProvider::updateCartItemQuantity(const CartItem& line, int step) {
    for (size_t i = 0; i < _cartItems.size(); ++i)
        if (&_cartItems[i] == &line)
            return updateCartItemQuantity(qsizetype(i), step);
}

void PosProvider::updateCartItemQuantity(qsizetype index, int step) {
    if (_isSaving || index < 0 || index >= qsizetype(_cartItems.size()))
        return;
    CartItem& line = _cartItems[size_t(index)];
    if (line.isSavedInBill)
        return;
    // With quantity 2, a step of -1 leaves 1, while -2 or -5 removes the line. After the erase the
    // reference `line` must not be used.
    if (line.quantity + step > 0)
        line.quantity += step;
    else
        _cartItems.erase(_cartItems.begin() + index);
    emit changed();
}

void PosProvider::removeCartItem(const CartItem& line) {
    for (size_t i = 0; i < _cartItems.size(); ++i)
        if (&_cartItems[i] == &line)
            return removeCartItem(qsizetype(i));
}

void PosProvider::removeCartItem(qsizetype index) {
    if (_isSaving || index < 0 || index >= qsizetype(_cartItems.size()) ||
        _cartItems[size_t(index)].isSavedInBill)
        return;
    _cartItems.erase(_cartItems.begin() + index);
    emit changed();
}

void PosProvider::setItemDiscount(const Product& product, const QString& discountType, double discountValue) {
    if (_isSaving)
        return;
    for (CartItem& line : _cartItems) {
        if (!line.isSavedInBill && line.product->id == product.id) {
            line.discountType = discountType;
            // A percentage of 120 is stored as 100; a value of another type is stored as given.
            line.discountValue =
                discountType == QLatin1String("percentage") ? std::min(discountValue, 100.0) : discountValue;
            emit changed();
            return;
        }
    }
}

// Does not look at _isSaving, because holdForEndedSession must empty the cart even while a save
// runs. It emits nothing; its callers do so when they are done.
void PosProvider::_resetSale() {
    ++_saleGeneration;
    // The kept bill number belongs to the sale that goes, so the next sale must not find it.
    _pendingBill.reset();
    _cartItems.clear();
    _discountValue = 0;
    _customerName.clear();
    _customerPhone.clear();
    _isPaid = false;
    _paymentMethod = u"cash"_s;
    _splitPayments = {};
    _selectedCustomer = Customer::walkIn();
    _editingBill.reset();
    _activeHeldBillId.reset();
}

void PosProvider::clearCart() {
    if (_isSaving)
        return;
    _resetSale();
    emit changed();
}

void PosProvider::_beginSave() {
    _isSaving = true;
    // Both marks describe one save only and are cleared before listeners hear of the new one.
    _saveCreated = false;
    _heldDuringSave.reset();
    emit changed();
}

void PosProvider::_endSave() {
    _isSaving = false;
    std::vector<std::shared_ptr<const Product>> adds;
    adds.swap(_addsDuringSave);
    for (const auto& product : adds) {
        // The catalogue may have been reloaded meanwhile; sell from the fresh record.
        std::shared_ptr<const Product> current = _catalogue->findById(product->id);
        // A product added twice during the save is queued twice and ends as one line with quantity
        // 2. One no longer in the catalogue is sold from the queued record.
        _addLine(current ? current : product);
    }
    emit changed();
}

// ---- Bill discount, customer, payment ----

void PosProvider::setDiscount(const QString& discountType, double discountValue) {
    if (_isSaving)
        return;
    _discountType = discountType;
    _discountValue = discountValue;
    emit changed();
}

void PosProvider::selectCustomer(const Customer& customer) {
    if (_isSaving)
        return;
    _selectedCustomer = customer;
    _customerName = customer.name;
    // A customer without a phone empties the field, so the previous customer's number does not
    // stay on the sale.
    _customerPhone = customer.phone.value_or(QString());
    emit changed();
}

void PosProvider::setCustomerDetails(std::optional<QString> name, std::optional<QString> phone) {
    if (_isSaving)
        return;
    // An empty string is a given value and clears the field; only nullopt leaves it.
    if (name)
        _customerName = *name;
    if (phone)
        _customerPhone = *phone;
    emit changed();
}

QCoro::Task<> PosProvider::searchCustomers(QString search) {
    QPointer self(this);
    const quint64 session = _session;
    try {
        QList<Customer> found = co_await _repository.fetchCustomers(search);
        // The provider may be gone once the answer arrives, so `self` is tested before any member
        // is read.
        if (!self || session != _session)
            co_return;
        _customers = std::move(found);
        emit changed();
    } catch (const std::exception& e) {
        logLine(u"Error searching customers: "_s, e);
    } catch (...) {
        logUnknown(u"Error searching customers: "_s);
    }
}

void PosProvider::setIsPaid(bool paid) {
    if (_isSaving)
        return;
    _isPaid = paid;
    emit changed();
}

void PosProvider::setPaymentMethod(const QString& method) {
    if (_isSaving)
        return;
    _paymentMethod = method;
    emit changed();
}

void PosProvider::setSplitPayments(std::vector<BillPayment> payments) {
    if (_isSaving)
        return;
    _splitPayments = std::move(payments);
    if (!_splitPayments.empty())
        _paymentMethod = u"split"_s;
    emit changed();
}

// ---- Figures ----

double PosProvider::subtotal() const {
    return TillTotals::linesSubtotal(_cartItems);
}

double PosProvider::discountAmount() const {
    return TillTotals::billDiscount(subtotal(), _discountType, _discountValue);
}

double PosProvider::taxableAmount() const {
    const double taxable = subtotal() - discountAmount();
    // A discount of 120 on a subtotal of 100 gives 0, not -20.
    return taxable > 0 ? taxable : 0;
}

double PosProvider::gstAmount() const {
    return TillTotals::gst(_cartItems, _getSettings());
}

// Works out the whole set of totals for one figure; a caller that needs several can call totals()
// once.
double PosProvider::grandTotal() const {
    return totals().grandTotal;
}

TillTotals PosProvider::totals() const {
    return TillTotals::of(_cartItems, _discountType, _discountValue, _getSettings());
}

int PosProvider::totalItemCount() const {
    int count = 0;
    for (const CartItem& line : _cartItems)
        if (!line.isCancelled)
            count += line.quantity;
    return count;
}

} // namespace veskora

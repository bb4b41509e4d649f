/*
 * Parks unfinished sales and brings them back to the till, keeping the list in memory and as one
 * JSON array per shop in the preference store. A parked sale is a snapshot of the cart, customer,
 * discount and payment fields. Resuming copies it back but leaves the entry in the list, with
 * _activeHeldBillId linking the two, so holding again replaces that entry and a finished checkout
 * removes it. Changes to the list are followed by _saveHeldBills, which rewrites the whole array.
 * Store and parse errors are logged and do not reach the caller.
 */
#include "pos_provider.h"

#include "models/json_readers.h"
#include "providers/pos_provider_shared.h"
#include "services/data_repository.h"
#include "utils/app_clock.h"

#include "platform.h"

#include <algorithm>
#include <stdexcept>

namespace veskora {

using namespace Qt::StringLiterals;
using pos_provider_shared::kNoPhone;
using pos_provider_shared::logLine;
using pos_provider_shared::logUnknown;

// ---- Held bills ----

QString PosProvider::heldBillsStorageKey() const {
    // One key per shop: business id 7 gives "held_bills_7".
    return u"held_bills_"_s + QString::number(_repository.businessIdFor());
}

QCoro::Task<> PosProvider::loadHeldBills() {
    const QString key = heldBillsStorageKey();
    // Another shop's parked bills (names, phones) must never be written under this shop's key.
    if (_heldBillsKey != key) {
        // The key is also unset before the first load, so bills parked earlier are dropped from
        // memory here too and read back from what _saveHeldBills stored.
        const bool hadBills = !_heldBills.isEmpty() || _activeHeldBillId;
        _heldBills.clear();
        _activeHeldBillId.reset();
        _heldBillsKey = key;
        if (hadBills)
            emit changed();
    }
    try {
        engine::PreferenceStore* store = engine::Platform::preferences();
        if (!store)
            throw std::runtime_error("no preference store");
        const std::optional<QString> stored = store->getString(key);
        // Nothing stored leaves the list as it stands, which after a change of shop is empty.
        if (!stored || stored->isEmpty())
            co_return;
        const std::optional<JsonDocument> doc = JsonDocument::parse(stored->toUtf8());
        if (!doc)
            throw std::runtime_error("FormatException: the held bills are not JSON");
        const JsonValue root = doc->root();
        if (!root.isArray())
            throw std::runtime_error("FormatException: the held bills are not a list");
        QList<HeldBill> bills;
        for (const JsonValue& element : root.items()) {
            if (!element.isObject())
                throw std::runtime_error("FormatException: a held bill is not an object");
            bills.append(HeldBill::fromMap(element));
        }
        // All or nothing: a list with one unreadable bill leaves the list in memory as it was.
        _heldBills = std::move(bills);
        emit changed();
    } catch (const std::exception& e) {
        logLine(u"Error loading held bills: "_s, e);
    } catch (...) {
        logUnknown(u"Error loading held bills: "_s);
    }
    co_return;
}

QCoro::Task<> PosProvider::_saveHeldBills() {
    try {
        engine::PreferenceStore* store = engine::Platform::preferences();
        if (!store)
            throw std::runtime_error("no preference store");
        OrderedJson list = OrderedJson::array();
        for (const HeldBill& bill : _heldBills)
            list.push_back(bill.toMap());
        if (!_heldBillsKey) {
            // The shop's stored list was not read yet (a bill parked before the till's first
            // load): the bills stored there stay, after the ones parked now.
            _heldBillsKey = heldBillsStorageKey();
            for (OrderedJson& stored : _storedHeldBillsNotIn(*store, *_heldBillsKey))
                list.push_back(std::move(stored));
        }
        // Written under the key the list belongs to, not one worked out afresh, so a change of
        // shop before the next load does not move these bills to the other shop.
        if (!store->setString(*_heldBillsKey, QString::fromUtf8(json::dumpBytes(list))))
            throw std::runtime_error("the preference store did not take the held bills");
    } catch (const std::exception& e) {
        logLine(u"Error saving held bills: "_s, e);
    } catch (...) {
        logUnknown(u"Error saving held bills: "_s);
    }
    co_return;
}

std::vector<OrderedJson> PosProvider::_storedHeldBillsNotIn(engine::PreferenceStore& store, const QString& key) const {
    std::vector<OrderedJson> out;
    const std::optional<QString> stored = store.getString(key);
    if (!stored || stored->isEmpty())
        return out;
    const std::optional<JsonDocument> doc = JsonDocument::parse(stored->toUtf8());
    if (!doc || !doc->root().isArray())
        throw std::runtime_error("FormatException: the stored held bills are not a list");
    for (const JsonValue& element : doc->root().items()) {
        if (!element.isObject())
            throw std::runtime_error("FormatException: a held bill is not an object");
        HeldBill bill = HeldBill::fromMap(element);
        // Ids decide, not titles: a bill in both places is kept in its in-memory form and is not
        // listed twice.
        const bool parkedNow = std::any_of(_heldBills.cbegin(), _heldBills.cend(),
                                           [&](const HeldBill& b) { return b.id == bill.id; });
        if (!parkedNow)
            out.push_back(bill.toMap());
    }
    return out;
}

HeldBill PosProvider::_buildHeldBillSnapshot(const QString& id, const QString& title) const {
    HeldBill b;
    b.id = id;
    b.title = title;
    b.customer = _selectedCustomer;
    b.customerName = _customerName;
    b.customerPhone = _customerPhone;
    b.items = _cartItems;
    b.discountValue = _discountValue;
    b.discountType = _discountType;
    b.paymentMethod = _paymentMethod;
    b.isPaid = _isPaid;
    b.splitPayments = _splitPayments;
    // Holding a resumed sale again renews this time, while its id stays.
    b.heldAt = AppClock::nowLocal();
    return b;
}

// The typed name wins over the selected customer's. With two bills held and no name for a walk-in,
// this gives "Hold #3 - Walk-in". The number follows the list size, so it can repeat after a
// removal; only ids identify a bill.
QString PosProvider::suggestedHoldLabel() const {
    QString name = _customerName.trimmed();
    if (name.isEmpty())
        name = _selectedCustomer.isWalkIn() ? u"Walk-in"_s : _selectedCustomer.name;
    return HeldBill::fitTitle(u"Hold #"_s + QString::number(_heldBills.size() + 1) + u" - "_s + name);
}

void PosProvider::holdCurrentBill(const QString& label) {
    // A checkout waiting on the service still reads the cart and clears the sale at its end, so
    // the cart must not be swapped meanwhile.
    if (_isSaving || _cartItems.empty())
        return;
    // Stays -1 for a sale that was never held, and also when the active id is no longer in the
    // list; both park a new entry.
    qsizetype found = -1;
    if (_activeHeldBillId)
        for (qsizetype i = 0; i < _heldBills.size() && found < 0; ++i)
            if (_heldBills[i].id == *_activeHeldBillId)
                found = i;
    const QString trimmed = HeldBill::fitTitle(label.trimmed());
    if (found < 0) {
        const QString id = u"HOLD-"_s + QString::number(AppClock::nowMsecsSinceEpoch());
        const QString title = trimmed.isEmpty() ? suggestedHoldLabel() : trimmed;
        _heldBills.prepend(_buildHeldBillSnapshot(id, title));
    } else {
        const HeldBill& old = _heldBills[found];
        // The new snapshot is complete before the assignment overwrites the entry that old refers
        // to.
        _heldBills[found] = _buildHeldBillSnapshot(old.id, trimmed.isEmpty() ? old.title : trimmed);
    }
    // Not awaited: a QCoro task starts when called and this one never suspends, so the write has
    // been tried before the sale is reset.
    _saveHeldBills();
    _resetSale();
    emit changed();
}

// Taken by value because the list is changed below, which could invalidate a reference to one of
// its entries.
void PosProvider::resumeHeldBill(HeldBill bill) {
    if (_isSaving)
        return;
    // A cart on the till is parked before it is replaced, except when it belongs to a saved bill
    // being edited: those unsaved edits are dropped.
    if (!_cartItems.empty() && !_editingBill) {
        if (!_activeHeldBillId) {
            const QString id = u"HOLD-"_s + QString::number(AppClock::nowMsecsSinceEpoch()) + u"-AUTO"_s;
            _heldBills.append(_buildHeldBillSnapshot(id, suggestedHoldLabel()));
        } else {
            for (HeldBill& held : _heldBills) {
                if (held.id == *_activeHeldBillId) {
                    held = _buildHeldBillSnapshot(held.id, held.title);
                    break;
                }
            }
        }
    }
    ++_saleGeneration;
    // Checkout reuses a pending bill number when the figures match, so the resumed sale must start
    // without one.
    _pendingBill.reset();
    _cartItems = bill.items;
    _selectedCustomer = bill.customer;
    _customerName = bill.customerName;
    if (_customerName.isEmpty() && !bill.customer.isWalkIn())
        _customerName = bill.customer.name;
    _customerPhone = bill.customerPhone;
    if (_customerPhone.isEmpty()) {
        const QString phone = bill.customer.phone.value_or(QString());
        // The no-phone marker becomes an empty field rather than showing as a number.
        _customerPhone = phone == kNoPhone ? QString() : phone;
    }
    _discountValue = bill.discountValue;
    _discountType = bill.discountType;
    _paymentMethod = bill.paymentMethod;
    _isPaid = bill.isPaid;
    _splitPayments = bill.splitPayments;
    _editingBill.reset();
    _activeHeldBillId = bill.id;
    _saveHeldBills();
    emit changed();
}

void PosProvider::removeHeldBill(const HeldBill& bill) {
    // Copied first, since the argument may be an entry of the list that removeIf destroys.
    const QString id = bill.id;
    _heldBills.removeIf([&](const HeldBill& b) { return b.id == id; });
    // The cart stays on the till; without the link, holding it again makes a new entry.
    if (_activeHeldBillId == id)
        _activeHeldBillId.reset();
    _saveHeldBills();
    emit changed();
}

void PosProvider::clearAllHeldBills() {
    _heldBills.clear();
    _activeHeldBillId.reset();
    _saveHeldBills();
    emit changed();
}

} // namespace veskora

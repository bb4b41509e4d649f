#include "pos_provider.h"

#include "models/json_readers.h"
#include "providers/pos_provider_shared.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/app_clock.h"

#include <QPointer>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <exception>

namespace veskora {

using namespace Qt::StringLiterals;
using pos_provider_shared::kNoPhone;
using pos_provider_shared::logLine;
using pos_provider_shared::logUnknown;

namespace {

bool isRealPhone(const QString& phone) {
    return !phone.isEmpty() && phone != kNoPhone;
}

// Whole numbers beyond this lose their units as doubles, and the bill request writes amounts as
// 64-bit integers.
constexpr double kLargestSendable = 9007199254740992.0; // 2^53

bool sendable(double amount) {
    return std::isfinite(amount) && std::fabs(amount) <= kLargestSendable;
}

// No answer came back, one that could not be read, or the service failed on its side (5xx):
// the service may have saved the bill.
bool outcomeUnknown(const ServiceError& e) {
    return e.kind() == ServiceError::Kind::Transport || e.kind() == ServiceError::Kind::Timeout ||
           e.kind() == ServiceError::Kind::Decode ||
           (e.kind() == ServiceError::Kind::Request && e.status() >= 500);
}

// A 5xx answer: the service spoke, so its error text stands for the failure.
bool answeredWithFault(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ServiceError& e) {
        return e.kind() == ServiceError::Kind::Request && e.status() >= 500;
    } catch (...) {
    }
    return false;
}

} // namespace

const QString BillMayBeSavedError::text = u"The bill may have been saved. Check Orders before saving again."_s;

BillMayBeSavedError::BillMayBeSavedError() : ServiceError(text) {}

const QString PosProvider::unsendableFiguresText =
    u"The bill was not saved: an amount is not a number or is too large. Check the prices, quantities and discounts."_s;

// ---- Checkout: a new bill, or the edited bill saved again ----

QCoro::Task<std::optional<qint64>> PosProvider::_resolveCustomerId() {
    const QString name = _customerName.trimmed();
    const QString phone = _customerPhone.trimmed();
    const bool hasCustomer =
        (!name.isEmpty() && !name.toLower().contains(u"walk-in"_s)) || isRealPhone(phone);
    if (!hasCustomer)
        co_return std::nullopt;
    if (_selectedCustomer.id >= 2)
        co_return _selectedCustomer.id;

    QPointer self(this);
    try {
        std::optional<QString> sentPhone;
        if (isRealPhone(phone))
            sentPhone = phone;
        const QString sentName = name.isEmpty() ? u"Customer"_s : name;
        Customer customer = co_await _repository.getOrCreateCustomer(sentName, sentPhone);
        if (!self)
            co_return std::nullopt;
        // Id 0 (or below) is a customer the service did not save: the bill goes without one and
        // the typed name and phone stay as they are.
        if (customer.id <= 0)
            co_return std::nullopt;
        _selectedCustomer = customer;
        co_return customer.id;
    } catch (const std::exception& e) {
        logLine(u"Customer resolution error: "_s, e);
    } catch (...) {
        logUnknown(u"Customer resolution error: "_s);
    }
    co_return std::nullopt;
}

BillDraft PosProvider::_draft(bool isPaid, const QString& paymentMethod, qint64 userId) const {
    const StoreSettings settings = _getSettings();
    const TillTotals t = TillTotals::of(_cartItems, _discountType, _discountValue, settings);
    BillDraft d;
    d.items = _cartItems;
    d.discountType = _discountType;
    d.gstType = settings.gstType;
    d.discountAmount = t.discountAmount;
    d.discountValue = _discountValue;
    d.gstAmount = t.gstAmount;
    d.subtotal = t.subtotal;
    d.totalAmount = t.grandTotal;
    d.isPaid = isPaid;
    d.paymentMethod = paymentMethod;
    if (paymentMethod == QLatin1String("split") && !_splitPayments.empty())
        d.payments = _splitPayments;
    d.userId = userId;
    return d;
}

bool PosProvider::hasSendableFigures(const BillDraft& d) {
    if (!sendable(d.subtotal) || !sendable(d.discountAmount) || !sendable(d.discountValue) ||
        !sendable(d.gstAmount) || !sendable(d.totalAmount))
        return false;
    for (const CartItem& line : d.items) {
        if (!sendable(line.priceUsed) || !sendable(line.discountValue) || !sendable(line.discountAmount()) ||
            !sendable(line.subtotal()) || !sendable(line.gstAmount()))
            return false;
    }
    for (const BillPayment& p : d.payments)
        if (!sendable(p.amount))
            return false;
    return true;
}

QString PosProvider::_fingerprint(const BillDraft& d) {
    OrderedJson j = OrderedJson::object();
    j["customer_id"] = d.customerId ? OrderedJson(*d.customerId) : OrderedJson();
    j["user_id"] = d.userId;
    j["discount_type"] = d.discountType.toStdString();
    j["discount_value"] = d.discountValue;
    j["gst_type"] = d.gstType.toStdString();
    j["total_amount"] = d.totalAmount;
    j["is_paid"] = d.isPaid;
    j["payment_method"] = d.paymentMethod.toStdString();
    OrderedJson payments = OrderedJson::array();
    for (const BillPayment& p : d.payments)
        payments.push_back(p.toMap());
    j["payments"] = std::move(payments);
    OrderedJson lines = OrderedJson::array();
    for (const CartItem& line : d.items) {
        OrderedJson l = OrderedJson::array();
        l.push_back(line.product ? line.product->id : 0);
        l.push_back(line.quantity);
        l.push_back(line.priceUsed);
        l.push_back(line.gstPercentage);
        l.push_back(line.discountType.toStdString());
        l.push_back(line.discountValue);
        lines.push_back(std::move(l));
    }
    j["items"] = std::move(lines);
    return QString::fromUtf8(json::dumpBytes(j));
}

QString PosProvider::_newBillNumber() {
    // The last six digits of the epoch milliseconds and a random tail tell bills apart.
    return u"ORD-"_s + QString::number(AppClock::nowMsecsSinceEpoch()).mid(7) + u"-"_s +
           QString::number(QRandomGenerator::global()->bounded(1000, 10000));
}

QCoro::Task<PosProvider::SentBillLookUp> PosProvider::_lookUpSentBill(QString billNumber) {
    QPointer self(this);
    SentBillLookUp out;
    const std::optional<QList<Bill>> latest = co_await _repository.tryFetchBillsWithItems();
    if (!latest) {
        out.failed = true;
        co_return out;
    }
    const auto found =
        std::find_if(latest->cbegin(), latest->cend(), [&](const Bill& b) { return b.billNumber == billNumber; });
    if (found == latest->cend())
        co_return out;
    Bill saved = *found;
    if (saved.items.empty() && self) {
        // The receipt lists the lines; a list answer may come without them.
        QList<BillItem> items = co_await _repository.fetchBillItems(saved.id);
        saved.items.assign(items.cbegin(), items.cend());
    }
    out.bill = std::move(saved);
    co_return out;
}

QCoro::Task<Bill> PosProvider::checkout(bool isPaid, QString paymentMethod, qint64 userId) {
    if (_cartItems.empty())
        throw ServiceError(u"Cart is empty"_s);
    // Refused before the customer request too: nothing goes out for a bill that cannot be sent.
    if (!hasSendableFigures(_draft(isPaid, paymentMethod, userId)))
        throw ServiceError(unsendableFiguresText);
    QPointer self(this);
    _beginSave();

    const std::optional<qint64> customerId = co_await _resolveCustomerId();
    if (!self)
        throw ServiceError(u"The till closed before the bill was saved"_s);
    if (_heldDuringSave) {
        _endSave();
        throw ServiceError(u"The session ended; the sale was held"_s);
    }

    BillDraft draft = _draft(isPaid, paymentMethod, userId);
    draft.customerId = customerId;
    if (!hasSendableFigures(draft)) {
        _endSave();
        throw ServiceError(unsendableFiguresText);
    }
    const QString fingerprint = _fingerprint(draft);
    if (!_pendingBill || _pendingBill->fingerprint != fingerprint)
        _pendingBill = PendingBill{fingerprint, _newBillNumber()};
    const QString billNumber = _pendingBill->billNumber;
    draft.billNumber = billNumber;

    std::optional<Bill> created;
    if (_pendingBill->mayBeSaved) {
        // The last send of this very sale ended without a clear answer: it is sent again only
        // once the service's latest bills show it is not there.
        SentBillLookUp lookUp = co_await _lookUpSentBill(billNumber);
        if (!self)
            throw ServiceError(u"The till closed before the bill was saved"_s);
        if (lookUp.failed) {
            _endSave();
            throw BillMayBeSavedError();
        }
        if (lookUp.bill)
            created = std::move(lookUp.bill);
    }

    if (!created) {
        std::exception_ptr uncertainFailure;
        try {
            Bill answered = co_await _repository.createBill(std::move(draft));
            if (answered.id == 0 && answered.billNumber.isEmpty()) {
                // A success status without a bill in it says nothing of what was stored.
                uncertainFailure = std::make_exception_ptr(ServiceError(
                    u"The service's answer did not include the saved bill"_s, ServiceError::Kind::Decode));
            } else {
                created = std::move(answered);
            }
        } catch (const ServiceError& e) {
            if (!outcomeUnknown(e)) {
                // The service answered that it did not save the bill.
                if (self) {
                    _pendingBill.reset();
                    _endSave();
                }
                throw;
            }
            uncertainFailure = std::current_exception();
        } catch (...) {
            if (self)
                _endSave();
            throw;
        }
        if (!self) {
            if (created)
                co_return *created;
            std::rethrow_exception(uncertainFailure);
        }

        if (!created) {
            // Until a look-up shows the bill is not stored, sending this sale again could store
            // it twice.
            _pendingBill->mayBeSaved = true;
            const bool serviceFault = answeredWithFault(uncertainFailure);
            if (serviceFault) {
                // The service answered, so its own error is what the cashier sees; the retry
                // looks the bill up before it is sent again.
                _endSave();
                std::rethrow_exception(uncertainFailure);
            }
            SentBillLookUp lookUp = co_await _lookUpSentBill(billNumber);
            if (!self)
                std::rethrow_exception(uncertainFailure);
            if (lookUp.failed) {
                _endSave();
                throw BillMayBeSavedError();
            }
            if (!lookUp.bill) {
                _endSave();
                std::rethrow_exception(uncertainFailure);
            }
            created = std::move(lookUp.bill);
        }
    }
    _pendingBill.reset();
    _saveCreated = true;
    Bill bill = std::move(*created);

    if (_heldDuringSave) {
        // The session ended while the bill went out and the cart was held: the sale is saved,
        // so its held copy must not be saved a second time.
        const QString id = *_heldDuringSave;
        _heldBills.removeIf([&](const HeldBill& b) { return b.id == id; });
        co_await _saveHeldBills();
        if (!self)
            co_return bill;
    } else if (_activeHeldBillId) {
        const QString id = *_activeHeldBillId;
        _heldBills.removeIf([&](const HeldBill& b) { return b.id == id; });
        _activeHeldBillId.reset();
        co_await _saveHeldBills();
        if (!self)
            co_return bill;
    }
    co_await loadCatalog();
    if (!self)
        co_return bill;
    co_await loadPendingDues();
    if (!self)
        co_return bill;
    _resetSale();
    _endSave();
    co_return bill;
}

QCoro::Task<std::optional<Bill>> PosProvider::updateExistingOrder(bool isPaid, QString paymentMethod,
                                                                  qint64 userId) {
    if (!_editingBill)
        throw ServiceError(u"No active order being edited"_s);
    if (_cartItems.empty())
        throw ServiceError(u"Order must contain at least one item"_s);
    if (!hasSendableFigures(_draft(isPaid, paymentMethod, userId)))
        throw ServiceError(unsendableFiguresText);
    QPointer self(this);
    const qint64 billId = _editingBill->id;
    _beginSave();

    const std::optional<qint64> customerId = co_await _resolveCustomerId();
    if (!self)
        co_return std::nullopt;
    if (!_editingBill || _editingBill->id != billId) {
        // The session ended meanwhile and the edit was dropped: nothing is sent.
        _endSave();
        co_return std::nullopt;
    }

    BillDraft draft = _draft(isPaid, paymentMethod, userId);
    draft.customerId = customerId;
    const QString name = _customerName.trimmed();
    const QString phone = _customerPhone.trimmed();
    if (!name.isEmpty())
        draft.customerName = name;
    if (!phone.isEmpty())
        draft.customerPhone = phone;

    std::optional<Bill> saved;
    try {
        saved = co_await _repository.updateBill(billId, std::move(draft));
    } catch (...) {
        if (self)
            _endSave();
        throw;
    }
    if (!self)
        co_return saved;
    if (saved) {
        co_await loadCatalog();
        if (!self)
            co_return saved;
        co_await loadPendingDues();
        if (!self)
            co_return saved;
        _resetSale();
    }
    _endSave();
    co_return saved;
}

} // namespace veskora

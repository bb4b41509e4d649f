#include "pos_provider.h"

#include "models/json_readers.h"
#include "services/api_answer_readers.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/app_clock.h"

#include "platform.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QPointer>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace veskora {

using namespace Qt::StringLiterals;

namespace {

const QString kNoPhone = u"0000000000"_s;

void logLine(const QString& prefix, const std::exception& e) {
    qDebug().noquote() << prefix + ServiceError::describe(e);
}

void logUnknown(const QString& prefix) {
    qDebug().noquote() << prefix + u"Exception: unknown error"_s;
}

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

// The rate that gives a saved line's GST on its amount: a rate of whole hundredths when one gives
// that GST exactly, so the edited bill shows 18 % rather than 17.999999 %.
double savedRate(double gstAmount, double base) {
    const double rate = gstAmount * 100 / base;
    const double tidy = std::round(rate * 100) / 100;
    if (std::fabs(base * tidy / 100 - gstAmount) <= 1e-9 * std::max(1.0, std::fabs(gstAmount)))
        return tidy;
    return rate;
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

// What the catalogue worker made of a products answer.
struct CatalogueBuild {
    std::optional<CatalogueIndex> catalogue; // none: another status or shape, or a failure below
    std::exception_ptr readFailure;          // the answer's read failed (logged as its request's)
    QString buildFailure;                    // the search keys and indexes could not be built
};

// Runs on the catalogue worker. It reads only its own answer and builds plain values (no QObject),
// so nothing it touches is shared with the UI thread.
std::shared_ptr<CatalogueBuild> buildCatalogue(const ApiAnswer& answer) {
    auto out = std::make_shared<CatalogueBuild>();
    // The answer is read as the products request reads its list (a 200 answer holding a list of
    // objects, else none), but each record goes straight into the catalogue's columns, so the
    // whole list of records is never held at once.
    CatalogueIndex::Builder builder;
    try {
        if (!answer.isOk())
            return out;
        if (!builder.addList(answer))
            return out;
    } catch (const std::length_error& e) {
        out->buildFailure = ServiceError::describe(e);
        return out;
    } catch (...) {
        out->readFailure = std::current_exception();
        return out;
    }
    try {
        out->catalogue.emplace(builder.finish());
    } catch (const std::exception& e) {
        out->buildFailure = ServiceError::describe(e);
    } catch (...) {
        out->buildFailure = u"Exception: unknown error"_s;
    }
    return out;
}

// Lets a replaced catalogue go on the worker (freed there unless a page still shows it), and
// gives the freed memory back to the system, so a reload leaves the till no larger than it was.
void releaseOnWorker(std::shared_ptr<const CatalogueIndex> replaced) {
    std::function<void()> release = [replaced = std::move(replaced)]() mutable {
        replaced.reset();
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    };
    catalogueWorker().start(std::move(release));
}

} // namespace

const QString BillMayBeSavedError::text = u"The bill may have been saved. Check Orders before saving again."_s;

BillMayBeSavedError::BillMayBeSavedError() : ServiceError(text) {}

const QString PosProvider::unsendableFiguresText =
    u"The bill was not saved: an amount is not a number or is too large. Check the prices, quantities and discounts."_s;

PosProvider::PosProvider(DataRepository& repository, SettingsReader getSettings, QObject* parent)
    : QObject(parent), _repository(repository), _getSettings(std::move(getSettings)) {}

PosProvider::~PosProvider() = default;

// ---- Catalogue and filters ----

QCoro::Task<> PosProvider::loadCatalog() {
    QPointer self(this);
    const quint64 load = ++_catalogueLoadsStarted;
    ++_catalogueLoadsRunning;
    _isLoading = true;
    emit changed();

    // All four run at once; each is awaited, so none is left running unobserved.
    auto categoriesTask = _repository.fetchCategories();
    auto productsTask = _repository.fetchProductsAnswer();
    auto duesTask = loadPendingDues();
    auto heldTask = loadHeldBills();

    // The products answer goes to the worker as soon as it is here; the other answers are taken
    // meanwhile.
    QString productsFailure;
    QFuture<std::shared_ptr<CatalogueBuild>> building;
    try {
        std::optional<ApiAnswer> answer = co_await productsTask;
        if (answer)
            building = QtConcurrent::run(&catalogueWorker(), [answer = std::move(*answer)] {
                return buildCatalogue(answer);
            });
        else
            productsFailure = u"the products could not be read"_s;
    } catch (const std::exception& e) {
        productsFailure = ServiceError::describe(e);
    } catch (...) {
        productsFailure = u"Exception: unknown error"_s;
    }

    QString failure;
    QList<Category> categories;
    try {
        categories = co_await categoriesTask;
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    } catch (...) {
        failure = u"Exception: unknown error"_s;
    }
    co_await duesTask;
    co_await heldTask;
    std::shared_ptr<CatalogueBuild> built;
    if (building.isValid())
        built = co_await building;
    if (!self)
        co_return;
    --_catalogueLoadsRunning;

    if (built) {
        if (built->readFailure) {
            try {
                std::rethrow_exception(built->readFailure);
            } catch (const std::exception& e) {
                DataRepository::logProductsReadFailure(e);
                productsFailure = u"the products could not be read"_s;
            } catch (...) {
                productsFailure = u"Exception: unknown error"_s;
            }
        } else if (!built->buildFailure.isEmpty()) {
            productsFailure = built->buildFailure;
        } else if (!built->catalogue) {
            productsFailure = u"the products could not be read"_s;
        }
    }
    if (failure.isEmpty())
        failure = productsFailure;

    if (load < _catalogueLoadSettled) {
        // A later load has settled already: this older answer changes nothing.
        _isLoading = _catalogueLoadsRunning > 0;
        emit changed();
        co_return;
    }
    _catalogueLoadSettled = load;
    if (failure.isEmpty()) {
        // The catalogue it replaces is let go on the worker: freeing a large shop's records
        // would hold up the UI thread as long as building them would.
        std::shared_ptr<const CatalogueIndex> replaced = std::move(_catalogue);
        _catalogue = std::make_shared<const CatalogueIndex>(std::move(*built->catalogue));
        built.reset();
        _categories = std::move(categories);
        _invalidateFilter();
        releaseOnWorker(std::move(replaced));
    }
    if (!failure.isEmpty())
        qDebug().noquote() << u"Error loading POS catalog: "_s + failure;
    _catalogueLoadFailed = !failure.isEmpty();
    _isLoading = _catalogueLoadsRunning > 0;
    emit changed();
}

const std::vector<int>& PosProvider::filteredIndices() const {
    CatalogueIndex::Filter wanted{_searchQuery.toLower(), _typeFilter, _selectedCategoryId};
    FilterCache& c = _filterCache;
    if (c.valid && c.filter.loweredQuery == wanted.loweredQuery && c.filter.type == wanted.type &&
        c.filter.categoryId == wanted.categoryId)
        return c.indices;
    // A query that extends the last one can only narrow its result: look only at those.
    const bool narrows = c.valid && c.filter.type == wanted.type &&
                         c.filter.categoryId == wanted.categoryId &&
                         wanted.loweredQuery.startsWith(c.filter.loweredQuery);
    std::vector<int> indices = _catalogue->filter(wanted, narrows ? &c.indices : nullptr);
    c.indices = std::move(indices);
    c.filter = std::move(wanted);
    c.valid = true;
    return c.indices;
}

std::shared_ptr<const Product> PosProvider::productForBarcode(const QString& scan) const {
    return _catalogue->findByBarcode(scan);
}

void PosProvider::_invalidateFilter() {
    _filterCache.valid = false;
    _filterCache.indices = {};
}

void PosProvider::setSearchQuery(const QString& text) {
    _searchQuery = text;
    emit changed();
}

void PosProvider::setTypeFilter(const QString& type) {
    _typeFilter = type;
    emit changed();
}

void PosProvider::selectCategory(std::optional<qint64> categoryId) {
    _selectedCategoryId = categoryId;
    emit changed();
}

void PosProvider::resetFilters() {
    _searchQuery.clear();
    _selectedCategoryId.reset();
    _typeFilter = u"all"_s;
    emit changed();
}

// ---- Cart ----

void PosProvider::_addLine(const std::shared_ptr<const Product>& product) {
    for (CartItem& line : _cartItems) {
        if (!line.isSavedInBill && line.product->id == product->id) {
            line.quantity += 1;
            return;
        }
    }
    _cartItems.emplace_back(product, 1, std::nullopt, _rateOf(*product, _getSettings().gstPercentage));
}

double PosProvider::_rateOf(const Product& product, double storeRate) const {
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
        _addsDuringSave.push_back(product);
        return;
    }
    _addLine(product);
    emit changed();
}

void PosProvider::addToCart(const Product& product) {
    std::shared_ptr<const Product> shared = _catalogue->findById(product.id);
    if (!shared || shared.get() != &product)
        shared = std::make_shared<const Product>(product);
    addToCart(shared);
}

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
            line.discountValue =
                discountType == QLatin1String("percentage") ? std::min(discountValue, 100.0) : discountValue;
            emit changed();
            return;
        }
    }
}

void PosProvider::_resetSale() {
    ++_saleGeneration;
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
    _customerPhone = customer.phone.value_or(QString());
    emit changed();
}

void PosProvider::setCustomerDetails(std::optional<QString> name, std::optional<QString> phone) {
    if (_isSaving)
        return;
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
    return taxable > 0 ? taxable : 0;
}

double PosProvider::gstAmount() const {
    return TillTotals::gst(_cartItems, _getSettings());
}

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

// ---- Dues ----

QCoro::Task<> PosProvider::loadPendingDues() {
    QPointer self(this);
    const quint64 session = _session;
    try {
        const OrderedJson answer = co_await _repository.fetchPendingDues();
        // An answer for the session that ended is not the next user's.
        if (!self || session != _session)
            co_return;
        const auto count = answer.find("count");
        if (count != answer.end() && !count->is_null()) {
            // A whole-number real (3.0) is that count, as the record readers take it.
            const bool whole = count->is_number_integer() ||
                               (count->is_number_float() && std::isfinite(count->get<double>()) &&
                                std::trunc(count->get<double>()) == count->get<double>() &&
                                std::fabs(count->get<double>()) < 2147483648.0);
            if (!whole)
                throw std::runtime_error("the dues count is not a whole number");
            _pendingDuesCount = count->is_number_integer() ? int(count->get<qint64>())
                                                           : int(count->get<double>());
        } else {
            _pendingDuesCount = 0;
        }
        const auto total = answer.find("total");
        if (total != answer.end() && !total->is_null()) {
            if (!total->is_number())
                throw std::runtime_error("the dues total is not a number");
            _pendingDuesTotal = total->get<double>();
        } else {
            _pendingDuesTotal = 0;
        }
        emit changed();
    } catch (const std::exception& e) {
        logLine(u"Error loading pending dues: "_s, e);
    } catch (...) {
        logUnknown(u"Error loading pending dues: "_s);
    }
}

// ---- Checkout and editing ----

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

// ---- Held bills ----

QString PosProvider::heldBillsStorageKey() const {
    return u"held_bills_"_s + QString::number(_repository.businessIdFor());
}

QCoro::Task<> PosProvider::loadHeldBills() {
    const QString key = heldBillsStorageKey();
    // Another shop's parked bills (names, phones) must never be written under this shop's key.
    if (_heldBillsKey != key) {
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
    b.heldAt = AppClock::nowLocal();
    return b;
}

QString PosProvider::suggestedHoldLabel() const {
    QString name = _customerName.trimmed();
    if (name.isEmpty())
        name = _selectedCustomer.isWalkIn() ? u"Walk-in"_s : _selectedCustomer.name;
    return HeldBill::fitTitle(u"Hold #"_s + QString::number(_heldBills.size() + 1) + u" - "_s + name);
}

void PosProvider::holdCurrentBill(const QString& label) {
    if (_isSaving || _cartItems.empty())
        return;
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
        _heldBills[found] = _buildHeldBillSnapshot(old.id, trimmed.isEmpty() ? old.title : trimmed);
    }
    _saveHeldBills();
    _resetSale();
    emit changed();
}

void PosProvider::resumeHeldBill(HeldBill bill) {
    if (_isSaving)
        return;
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
    _pendingBill.reset();
    _cartItems = bill.items;
    _selectedCustomer = bill.customer;
    _customerName = bill.customerName;
    if (_customerName.isEmpty() && !bill.customer.isWalkIn())
        _customerName = bill.customer.name;
    _customerPhone = bill.customerPhone;
    if (_customerPhone.isEmpty()) {
        const QString phone = bill.customer.phone.value_or(QString());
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

// ---- Session end ----

void PosProvider::startFromNothing() {
    // The open sale is parked under its shop (an edit dropped) before anything else goes.
    holdForEndedSession();
    ++_session;
    // Catalogue loads still running for the ended session settle into nothing.
    _catalogueLoadSettled = _catalogueLoadsStarted + 1;
    std::shared_ptr<const CatalogueIndex> replaced = std::move(_catalogue);
    _catalogue = std::make_shared<const CatalogueIndex>();
    releaseOnWorker(std::move(replaced));
    _categories.clear();
    _customers.clear();
    _catalogueLoadFailed = false;
    _searchQuery.clear();
    _selectedCategoryId.reset();
    _typeFilter = u"all"_s;
    _invalidateFilter();
    _pendingDuesCount = 0;
    _pendingDuesTotal = 0;
    if (!_isSaving) {
        // A save still running ends under the ended session's shop and key, which its parked
        // copy needs; otherwise nothing of that shop's sale or parked bills stays in memory.
        _resetSale();
        _heldBills.clear();
        _heldBillsKey.reset();
    }
    emit changed();
}

SessionEndHold PosProvider::holdForEndedSession() {
    SessionEndHold result;
    if (_editingBill) {
        // An edited bill is saved on the service already; a held copy would come back as a new
        // sale and be saved twice. Its unsaved changes go.
        result.kind = SessionEndHold::Kind::EditDropped;
        result.billNumber = _editingBill->billNumber;
        _resetSale();
        emit changed();
        return result;
    }
    // A saved sale's cart is cleared by its save; it is no sale to hold.
    if (_cartItems.empty() || (_isSaving && _saveCreated))
        return result;

    qsizetype found = -1;
    if (_activeHeldBillId)
        for (qsizetype i = 0; i < _heldBills.size() && found < 0; ++i)
            if (_heldBills[i].id == *_activeHeldBillId)
                found = i;
    QString id;
    QString title;
    if (found < 0) {
        id = u"HOLD-"_s + QString::number(AppClock::nowMsecsSinceEpoch());
        title = suggestedHoldLabel();
        _heldBills.prepend(_buildHeldBillSnapshot(id, title));
    } else {
        id = _heldBills[found].id;
        title = _heldBills[found].title;
        _heldBills[found] = _buildHeldBillSnapshot(id, title);
    }
    if (_isSaving)
        _heldDuringSave = id;
    _saveHeldBills();
    _resetSale();
    emit changed();
    result.kind = SessionEndHold::Kind::Held;
    result.title = title;
    return result;
}

void PosProvider::removeHeldBill(const HeldBill& bill) {
    const QString id = bill.id;
    _heldBills.removeIf([&](const HeldBill& b) { return b.id == id; });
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

#pragma once

#include "app_export.h"
#include "models/bill.h"
#include "models/bill_draft.h"
#include "models/bill_payment.h"
#include "models/cart_item.h"
#include "models/category.h"
#include "models/customer.h"
#include "models/held_bill.h"
#include "models/store_settings.h"
#include "models/till_totals.h"
#include "providers/catalogue_index.h"
#include "services/service_error.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace veskora {

namespace engine {
class PreferenceStore;
}
class DataRepository;

// A new bill went out but no answer came back, and the latest bills could not be read either:
// nobody can tell whether the service saved it. The cart is kept.
class VESKORA_APP_EXPORT BillMayBeSavedError : public ServiceError {
public:
    BillMayBeSavedError();
    static const QString text; // "The bill may have been saved. Check Orders before saving again."
};

// What the till did with its sale when the session ended.
struct SessionEndHold {
    enum class Kind {
        Nothing,     // no sale open (or the open one was already saved)
        Held,        // the new sale was parked as a held bill of the shop
        EditDropped, // the unsaved changes of an edited bill were dropped; the bill stays as saved
    };
    Kind kind = Kind::Nothing;
    QString title{};      // Held: the held bill's title
    QString billNumber{}; // EditDropped: the edited bill's number
};

// The till's shared state: the catalogue with its filters, the cart, the bill discount, the
// customer, the payment choice, the dues figures, the bill being edited and the held bills.
// Every change emits changed() once. Money is never rounded here; the bill requests and the
// screens round what they send or show.
// Its code is kept by job: pos_provider_catalogue.cpp (loading and filters), _cart.cpp (cart,
// customer, payment, figures), _checkout.cpp (saving bills), _editing.cpp (a saved bill opened
// again), _held_bills.cpp; pos_provider.cpp holds the dues and the session's end.
class VESKORA_APP_EXPORT PosProvider : public QObject {
    Q_OBJECT
public:
    // Gives the store settings current at the moment of the call.
    using SettingsReader = std::function<StoreSettings()>;

    PosProvider(DataRepository& repository, SettingsReader getSettings, QObject* parent = nullptr);
    ~PosProvider() override;

    // ---- Catalogue and filters ----
    const CatalogueIndex& catalogue() const { return *_catalogue; }
    // The catalogue held for as long as the caller keeps it, also past a reload that replaces it.
    std::shared_ptr<const CatalogueIndex> sharedCatalogue() const { return _catalogue; }
    // Each element reads as a std::shared_ptr<const Product>, the record the cart lines share.
    CatalogueIndex::Products products() const { return _catalogue->products(); }
    const QList<Category>& categories() const { return _categories; }
    const QList<Customer>& customers() const { return _customers; }
    bool isLoading() const { return _isLoading; }
    // Whether the last catalogue load failed (its answer could not be read); the catalogue then
    // keeps what it held before.
    bool catalogueLoadFailed() const { return _catalogueLoadFailed; }
    const QString& searchQuery() const { return _searchQuery; }
    std::optional<qint64> selectedCategoryId() const { return _selectedCategoryId; }
    const QString& typeFilter() const { return _typeFilter; }

    // Reloads categories, products, dues and held bills together; never throws.
    QCoro::Task<> loadCatalog();
    // The products passing the three filters, in catalogue order, as positions in the catalogue.
    const std::vector<int>& filteredIndices() const;
    CatalogueView filteredProducts() const { return CatalogueView(*_catalogue, filteredIndices()); }
    // The scanner's look-up: the first product whose trimmed lower-case barcode equals the scan's.
    std::shared_ptr<const Product> productForBarcode(const QString& scan) const;

    void setSearchQuery(const QString& text);
    void setTypeFilter(const QString& type);
    void selectCategory(std::optional<qint64> categoryId);
    void resetFilters();

    // ---- Cart ----
    const std::vector<CartItem>& cartItems() const { return _cartItems; }
    // While a sale is being saved the cart is locked; a product added meanwhile is added when
    // the save has ended, so it is not swept away with the saved cart.
    bool isSaving() const { return _isSaving; }

    void addToCart(const std::shared_ptr<const Product>& product);
    // The catalogue's own record of that product is used when it is this one.
    void addToCart(const Product& product);
    // A saved line of an edited bill is left alone. A line reaching 0 is removed.
    void updateCartItemQuantity(const CartItem& line, int step);
    void updateCartItemQuantity(qsizetype index, int step);
    void removeCartItem(const CartItem& line);
    void removeCartItem(qsizetype index);
    // The first unsaved line of the product takes the discount; a percentage above 100 is held
    // at 100, so it never takes off more than the line is worth.
    void setItemDiscount(const Product& product, const QString& discountType, double discountValue);
    void clearCart();

    // ---- Bill discount, customer, payment ----
    const QString& discountType() const { return _discountType; }
    double discountValue() const { return _discountValue; }
    void setDiscount(const QString& discountType, double discountValue);

    const Customer& selectedCustomer() const { return _selectedCustomer; }
    const QString& customerName() const { return _customerName; }
    const QString& customerPhone() const { return _customerPhone; }
    void selectCustomer(const Customer& customer);
    // A value not given leaves its field as it is.
    void setCustomerDetails(std::optional<QString> name = std::nullopt,
                            std::optional<QString> phone = std::nullopt);
    QCoro::Task<> searchCustomers(QString search);

    bool isPaid() const { return _isPaid; }
    const QString& paymentMethod() const { return _paymentMethod; }
    const std::vector<BillPayment>& splitPayments() const { return _splitPayments; }
    void setIsPaid(bool paid);
    void setPaymentMethod(const QString& method);
    // A non-empty list also makes the payment method "split".
    void setSplitPayments(std::vector<BillPayment> payments);

    // ---- Figures, read fresh from the cart on every call ----
    double subtotal() const;
    double discountAmount() const;
    double taxableAmount() const;
    double gstAmount() const;
    double grandTotal() const;
    TillTotals totals() const;
    // Cancelled lines not counted.
    int totalItemCount() const;

    // ---- Dues ----
    int pendingDuesCount() const { return _pendingDuesCount; }
    double pendingDuesTotal() const { return _pendingDuesTotal; }
    QCoro::Task<> loadPendingDues();

    // ---- Checkout and editing ----
    // Saves the cart as a new bill; throws "Cart is empty" and every failure of the request.
    // A bill whose figures are not finite or beyond ±2^53 is refused before anything is sent.
    // When the save went unanswered (no connection, time-out, an unreadable answer or one without
    // a bill) the bill's number is looked for among the latest bills: found, the sale counts as
    // saved; not found, the failure is thrown; the look-up failing too throws BillMayBeSavedError.
    // A retry of the same unchanged sale after such a failure or a 5xx keeps its bill number and
    // looks it up again before anything is sent: found, it counts as saved; the look-up failing
    // throws BillMayBeSavedError and sends nothing.
    QCoro::Task<Bill> checkout(bool isPaid, QString paymentMethod, qint64 userId);
    // Saves the edited bill; none (and the edit kept) when the service refused. Out-of-range
    // figures are refused before anything is sent, as in checkout.
    QCoro::Task<std::optional<Bill>> updateExistingOrder(bool isPaid, QString paymentMethod, qint64 userId);
    const std::optional<Bill>& editingBill() const { return _editingBill; }
    void loadBillForEditing(const Bill& bill);
    // Cancels one saved line on the service; true when it did.
    QCoro::Task<bool> cancelSavedBillItem(CartItem line);

    // ---- Held bills ----
    const QList<HeldBill>& heldBills() const { return _heldBills; }
    const std::optional<QString>& activeHeldBillId() const { return _activeHeldBillId; }
    // "held_bills_" + the repository's business id (0 when none).
    QString heldBillsStorageKey() const;
    QCoro::Task<> loadHeldBills();
    void holdCurrentBill(const QString& label);
    void resumeHeldBill(HeldBill bill);
    void removeHeldBill(const HeldBill& bill);
    void clearAllHeldBills();
    QString suggestedHoldLabel() const;

    // ---- Session end ----
    // Called before an ended session is cleared: a non-empty new sale is parked as a held bill
    // of the shop (a save still running is stopped before it sends, or its held copy dropped
    // when it was saved after all); the changes of an edited bill are dropped.
    SessionEndHold holdForEndedSession();
    // At a sign-out: the open sale held as above, then the catalogue, filters, dues, customers,
    // sale and parked bills of the ended session dropped from memory, and its answers still on
    // the way ignored, so the next user's till starts from nothing. The parked bills stay stored.
    void startFromNothing();

    // Counts the times the whole sale was replaced (cleared, saved, held, resumed, loaded for
    // editing), so views holding their own copy of its fields know when to take them anew.
    quint64 saleGeneration() const { return _saleGeneration; }

    // Checked before a bill goes out: every amount finite and within ±2^53.
    static bool hasSendableFigures(const BillDraft& draft);
    static const QString unsendableFiguresText;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<std::optional<qint64>> _resolveCustomerId();
    // The sent bill among the service's latest bills, with its lines; failed when they could not
    // be read.
    struct SentBillLookUp {
        bool failed = false;
        std::optional<Bill> bill;
    };
    QCoro::Task<SentBillLookUp> _lookUpSentBill(QString billNumber);
    QCoro::Task<> _saveHeldBills();
    HeldBill _buildHeldBillSnapshot(const QString& id, const QString& title) const;
    std::vector<OrderedJson> _storedHeldBillsNotIn(engine::PreferenceStore& store, const QString& key) const;
    void _resetSale();
    void _addLine(const std::shared_ptr<const Product>& product);
    // A product's own rate, else its category's (when above 0), else storeRate.
    double _rateOf(const Product& product, double storeRate) const;
    void _beginSave();
    void _endSave();
    void _invalidateFilter();
    // At a sign-out: the catalogue, its categories and the filters go, and loads still running
    // settle into nothing.
    void _dropCatalogue();
    BillDraft _draft(bool isPaid, const QString& paymentMethod, qint64 userId) const;
    static QString _fingerprint(const BillDraft& draft);
    static QString _newBillNumber();

    DataRepository& _repository;
    SettingsReader _getSettings;

    std::shared_ptr<const CatalogueIndex> _catalogue = std::make_shared<const CatalogueIndex>();
    QList<Category> _categories;
    QList<Customer> _customers;
    bool _isLoading = false;
    bool _catalogueLoadFailed = false;
    // Catalogue loads are numbered as they start. A load's result settles only when no later
    // load has settled before it, so an older answer never replaces a newer one; the till is
    // loading while any load runs.
    quint64 _catalogueLoadsStarted = 0;
    quint64 _catalogueLoadSettled = 0;
    int _catalogueLoadsRunning = 0;
    QString _searchQuery;
    std::optional<qint64> _selectedCategoryId;
    QString _typeFilter = QStringLiteral("all");

    std::vector<CartItem> _cartItems;
    Customer _selectedCustomer = Customer::walkIn();
    QString _customerName;
    QString _customerPhone;
    QString _discountType = QStringLiteral("fixed");
    double _discountValue = 0;
    bool _isPaid = false;
    QString _paymentMethod = QStringLiteral("cash");
    std::vector<BillPayment> _splitPayments;
    int _pendingDuesCount = 0;
    double _pendingDuesTotal = 0;
    std::optional<Bill> _editingBill;
    QList<HeldBill> _heldBills;
    std::optional<QString> _activeHeldBillId;
    // The key the held bills in memory were loaded from or saved under; they are written back
    // only there, never under another shop's key.
    std::optional<QString> _heldBillsKey;

    bool _isSaving = false;
    std::vector<std::shared_ptr<const Product>> _addsDuringSave;
    // The running save's bill was created: its cart is no sale to hold any more.
    bool _saveCreated = false;
    // The session ended during the running save and its cart was held (by that held bill's id).
    std::optional<QString> _heldDuringSave;
    quint64 _saleGeneration = 0;
    // Counts sign-outs: an answer asked for before one is dropped.
    quint64 _session = 0;

    // The bill number of a sale whose save failed, and what was sent with it: the same sale sent
    // again keeps the number. mayBeSaved: the last send ended without a clear answer (no answer,
    // an unreadable or empty one, or a service fault), so the bill is looked up before it goes
    // out again.
    struct PendingBill {
        QString fingerprint;
        QString billNumber;
        bool mayBeSaved = false;
    };
    std::optional<PendingBill> _pendingBill;

    struct FilterCache {
        bool valid = false;
        CatalogueIndex::Filter filter;
        std::vector<int> indices;
    };
    mutable FilterCache _filterCache;
};

} // namespace veskora

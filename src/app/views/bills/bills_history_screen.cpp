/*
 * Describes the columns of the orders list and runs the page that fills them, from loading and
 * filtering to the row actions. The provider holds the loaded bills, the search text and the
 * status and payment filters; the widgets write to it, and its changed signal comes back through
 * _syncFromProvider and _applyFilter, which replace the model's records. The chosen store is kept
 * by the page itself and narrows the provider's filtered list. Row actions look the bill up by id
 * and start coroutines; view, edit and cancel set _busy and disable the body while they wait for
 * data. After a wait the code first checks that the page still exists, and leaves without touching
 * members if it does not.
 */
#include "bills_history_screen.h"

#include "config/style_tokens.h"
#include "providers/bills_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "utils/app_date_utils.h"
#include "utils/money_formatter.h"
#include "views/bills/order_cancel_dialog.h"
#include "views/bills/order_cells.h"
#include "views/bills/settle_payment_dialog.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/page_scroll.h"
#include "views/common/tables/record_delegates.h"
#include "views/sale_dialogs/receipt_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// An absent name and an empty one are treated alike: a bill of business 7 without a name reads
// "Store #7".
QString storeOf(const Bill& b) {
    const QString name = b.storeName.value_or(QString());
    return name.isEmpty() ? u"Store #"_s + QString::number(b.businessId) : name;
}

// A named customer: present, not blank and not the walk-in customer.
bool hasNamedCustomer(const Bill& b) {
    // True also guarantees that customerName holds a value; the column lambdas rely on this when
    // they dereference it. The walk-in test ignores case and matches anywhere in the name, so
    // "Walk-In Customer" counts as no named customer.
    const QString name = b.customerName.value_or(QString());
    return !name.trimmed().isEmpty() && !name.toLower().contains("walk-in"_L1);
}

QString statusOf(const Bill& b) {
    // Cancelled is tested first, so a bill that was paid and then cancelled reads "Cancelled", not
    // "Paid".
    if (b.isCancelled)
        return u"Cancelled"_s;
    return b.isPaid ? u"Paid"_s : u"Pending"_s;
}

// The width that marks a column only a card's detail line shows; the table hides it.
constexpr int kCardOnlyWidth = 1;

// Tests in the same order as statusOf, so that the colour and the word of a badge agree. Change
// the two together.
CellTone statusTone(const Bill& b) {
    if (b.isCancelled)
        return CellTone::Danger;
    return b.isPaid ? CellTone::Success : CellTone::Warning;
}

// A label's position is also its card's key: _refreshCards writes to "0" to "3" and cardValue
// reads by the same number, so reordering the labels means reordering the values there.
constexpr int kCards = 4;
const char* const kCardLabels[kCards] = {"TOTAL ORDERS (PAID)", "TODAY'S ORDERS", "TODAY'S REVENUE",
                                         "PENDING PAYMENT"};

} // namespace

// The lambdas are stored in the specs and run later, whenever a cell is needed, so both callbacks
// are captured by copy. Nothing calls them while the list is being built.
std::vector<ColumnSpec<Bill>> billColumns(bool withStore, std::function<int(const Bill&)> rowNumber,
                                          std::function<bool()> onCards) {
    std::vector<ColumnSpec<Bill>> c;
    // Numbering follows the shown list, so it carries on across pages.
    c.push_back({.header = u"#"_s, .text = [rowNumber](const Bill& b) {
                     // Zero stands for "no number": it comes from a missing callback or from a
                     // bill that is not in the shown list, and leaves the cell blank.
                     const int n = rowNumber ? rowNumber(b) : 0;
                     return n > 0 ? QString::number(n) : QString();
                 }, .tone = [](const Bill&) { return CellTone::Muted; }, .card = CardSlot::Hidden, .stretch = 3,
                 .sortable = false, .minimumWidth = 40});
    // The table paints "Today" under the number.
    c.push_back({.header = u"ORDER"_s, .text = [](const Bill& b) { return b.billNumber; },
                 .sortKey = [](const Bill& b) { return QVariant(b.id); }, .card = CardSlot::Title, .stretch = 13});
    if (withStore) {
        c.push_back({.header = u"STORE"_s, .text = storeOf,
                     .tone = [](const Bill&) { return CellTone::Success; }, .kind = CellKind::Badge,
                     .card = CardSlot::Hidden, .stretch = 11,
                     // Never so narrow that a chip cuts a short name: "Store #" and a three-digit
                     // id stay whole; a longer name ends in "…".
                     .minimumWidth = cellBadgeRoom(u"Store #000"_s)});
    }
    c.push_back({.header = u"CUSTOMER"_s,
                 .text = [](const Bill& b) { return hasNamedCustomer(b) ? *b.customerName : u"—"_s; },
                 .card = CardSlot::Hidden, .stretch = withStore ? 14 : 17});
    // The table paints the date with the time under it; cards and the export read one line.
    c.push_back({.header = u"DATE"_s,
                 .text = [](const Bill& b) { return AppDateUtils::format(b.createdAt, AppDateUtils::DateForm::DateTime); },
                 .tone = [](const Bill&) { return CellTone::Muted; },
                 .sortKey = [](const Bill& b) { return QVariant(b.createdAt); }, .card = CardSlot::Hidden, .stretch = 12,
                 .minimumWidth = cellTextRoom(u"00 May 0000"_s)});
    // A pill of the method ("SPLIT" for a split bill); its tooltip tells the parts.
    c.push_back({.header = u"PAYMENT"_s, .text = [](const Bill& b) {
                     // An unpaid bill with no payment or just one shows a dash; with two or more
                     // parts its method is shown even before it is paid.
                     return !b.isPaid && b.payments.size() < 2 ? u"—"_s : b.paymentMethod.toUpper();
                 }, .tone = [](const Bill& b) {
                     // The tone follows the stored method, not the shown text. Whatever is neither
                     // card nor cash, UPI and split bills included, gets the accent tone.
                     const QString m = b.paymentMethod.toLower();
                     if (m == "card"_L1)
                         return CellTone::Info;
                     return m == "cash"_L1 ? CellTone::Success : CellTone::Accent;
                 }, .kind = CellKind::Badge, .card = CardSlot::Hidden, .stretch = 10,
                 .minimumWidth = cellBadgeRoom(u"SPLIT"_s)});
    // What only a card shows (hidden in the table): the customer with the time, the status in
    // capitals, and the detail line.
    c.push_back({.header = u"Customer & Time"_s, .text = [](const Bill& b) {
                     // A bill without a named customer shows the time alone, with no dash or
                     // leading dot.
                     const QString when = AppDateUtils::format(b.createdAt, AppDateUtils::DateForm::DateTime);
                     return hasNamedCustomer(b) ? *b.customerName + u" • "_s + when : when;
                 }, .card = CardSlot::Subtitle, .width = kCardOnlyWidth, .exported = false});
    c.push_back({.header = u"Card Status"_s, .text = [](const Bill& b) { return statusOf(b).toUpper(); },
                 .tone = statusTone, .card = CardSlot::Badge, .width = kCardOnlyWidth, .exported = false});
    if (withStore)
        c.push_back({.header = u"Store"_s, .text = storeOf, .width = kCardOnlyWidth, .exported = false});
    c.push_back({.header = u"Date & Time"_s,
                 .text = [](const Bill& b) { return AppDateUtils::format(b.createdAt, AppDateUtils::DateForm::DateTime); },
                 .width = kCardOnlyWidth, .exported = false});
    c.push_back({.header = u"Payment Method"_s, .text = [](const Bill& b) { return b.paymentSummary(); },
                 .width = kCardOnlyWidth, .exported = false});
    // Unlike the other card-only columns, this one does not opt out of the export, because no
    // table column carries the phone number. A number of ten zeros is shown as blank.
    c.push_back({.header = u"Phone"_s, .text = [](const Bill& b) {
                     const QString phone = b.customerPhone.value_or(QString());
                     return phone == "0000000000"_L1 ? QString() : phone;
                 }, .width = kCardOnlyWidth});
    c.push_back({.header = u"Items Subtotal"_s,
                 .text = [](const Bill& b) { return MoneyFormatter::wholeRupees(b.subtotal); }, .width = kCardOnlyWidth,
                 .exported = false});
    // A bill without tax yields an empty text instead of a zero amount.
    c.push_back({.header = u"GST Tax"_s, .text = [](const Bill& b) {
                     return b.gstAmount > 0 ? MoneyFormatter::wholeRupees(b.gstAmount) : QString();
                 }, .width = kCardOnlyWidth, .exported = false});
    c.push_back({.header = u"STATUS"_s, .text = statusOf, .tone = statusTone, .kind = CellKind::Badge,
                 .card = CardSlot::Hidden, .stretch = 11, .minimumWidth = cellBadgeRoom(u"Cancelled"_s)});
    // Sorting uses the raw total; sorted as formatted text, "₹1,000" would come before "₹200".
    c.push_back({.header = u"AMOUNT"_s,
                 .text = [](const Bill& b) { return MoneyFormatter::wholeRupees(b.totalAmount); },
                 .tone = [](const Bill& b) { return b.isPaid ? CellTone::Amount : CellTone::Warning; },
                 .sortKey = [](const Bill& b) { return QVariant(b.totalAmount); }, .kind = CellKind::Amount,
                 .card = CardSlot::Amount, .stretch = 11, .minimumWidth = cellTextRoom(u"₹00,000"_s, true)});
    // A cancelled bill is never settled nor edited; a paid one is not edited. A card names its
    // buttons for a narrow page and has no Cancel: there a bill is cancelled from its receipt.
    const QList<RowAction> actions{{u"pay"_s, u"Pay"_s, false, CellTone::Success},
                                   {u"payDue"_s, u"Pay Due"_s, false, CellTone::Success},
                                   {u"edit"_s, u"Edit"_s, false, CellTone::Info},
                                   {u"view"_s, u"View"_s, false, CellTone::Muted},
                                   {u"viewBill"_s, u"View Bill"_s},
                                   {u"cancel"_s, u"Cancel"_s, true, CellTone::Danger}};
    // The column holds a pending bill's whole row of buttons (drawn close together when the
    // page is narrow), whatever the page's width.
    const QList<RowAction> widestRow{actions.at(0), actions.at(2), actions.at(3), actions.at(5)};
    // The measured row is picked by position: 0, 2, 3 and 5 are Pay, Edit, View and Cancel, the
    // buttons a pending bill has in the table. Pay Due and View Bill are offered on cards only and
    // are left out. Reordering the actions means changing these positions too.
    const int buttons = actionRowWidth(widestRow, QApplication::font(), true);
    c.push_back({.header = u"ACTION"_s, .kind = CellKind::Actions,
                 .alignment = Qt::AlignRight | Qt::AlignVCenter, .stretch = 25,
                 .actions = actions,
                 .offers = [onCards](const Bill& b, const QString& key) {
                     // Asked anew for each button, so the offer follows a switch between table and
                     // cards. In the table a pending bill gets Pay, Edit, View and Cancel; on a
                     // card it gets Pay Due, Edit and View Bill. Without the callback the list
                     // counts as a table.
                     const bool cards = onCards && onCards();
                     if (key == "payDue"_L1)
                         return cards && BillsProvider::isPending(b);
                     if (key == "viewBill"_L1)
                         return cards;
                     if (key == "edit"_L1)
                         return BillsProvider::isPending(b);
                     // The keys left from here on, pay, cancel and view, belong to the table only.
                     // Edit had to be answered above because both layouts offer it.
                     if (cards)
                         return false;
                     if (key == "pay"_L1)
                         return BillsProvider::isPending(b);
                     if (key == "cancel"_L1)
                         return !b.isCancelled;
                     return true;
                 },
                 .minimumWidth = buttons + 2 * 12});
    return c;
}

// The column lambdas given to the base class capture this before _rowNumbers is constructed, so
// the base must not call them from its own constructor.
BillsHistoryScreen::BillsHistoryScreen(Services services, bool isSuperAdmin, std::function<void()> onNewOrder,
                                       std::function<void(const Bill&)> onEditBill, QWidget* parent)
    : ListPage(u"Orders"_s, u"View order history, print receipts & invoices"_s,
               RecordTableModel::create(billColumns(
                   isSuperAdmin, [this](const Bill& b) { return _rowNumbers.value(b.id, 0); },
                   [this] { return !isWide() || cardsPreferred(); })),
               parent),
      _s(services), _isSuperAdmin(isSuperAdmin), _onEditBill(std::move(onEditBill)) {
    setObjectName(u"billsHistoryScreen"_s);
    // Must be set before the reload at the end of the constructor. If the page is gone after the
    // wait, an empty list is returned without reading any member.
    setLoader<Bill>([this]() -> QCoro::Task<std::vector<Bill>> {
        const bool alive1 = co_await whileAlive(this, _s.bills.loadBills());
        if (!alive1)
            co_return std::vector<Bill>{};
        // The list page shows a failed read as its error state with Retry.
        if (!_s.bills.loadError().isEmpty())
            throw std::runtime_error(_s.bills.loadError().toStdString());
        // Goes through _shownBills, not straight to the provider, so that the store choice applies
        // to a reload too and the row numbers match the records returned.
        const QList<Bill> shown = _shownBills();
        co_return std::vector<Bill>(shown.begin(), shown.end());
    });
    QPushButton* primary = setPrimaryAction(u"New Order (POS)"_s);
    primary->setObjectName(u"ordersNewOrder"_s);
    // The callback is moved into the connection, so the constructor's parameter is empty from here
    // on. A page made without a callback has a button that does nothing.
    connect(this, &ListPage::primaryTriggered, this, [onNewOrder = std::move(onNewOrder)] {
        if (onNewOrder)
            onNewOrder();
    });
    setSearchPlaceholder(u"Search order # or customer..."_s);
    setEmptyText(u"No orders found"_s, u"Try another search or filter."_s);
    setErrorTitle(u"Could not load orders"_s);
    setItemLabel(u"orders"_s);
    model()->setPageSize(10);
    // The list is a table once it is given 768 (a 1280 window beside the sidebar, 816 alone);
    // narrower, its columns and the row's four buttons no longer fit, and the cards show it all.
    setTableFromListWidth(768);
    // The delegate is parented to the table because setItemDelegate does not take ownership of it.
    tableView()->setItemDelegate(new OrderCellDelegate(tableView()));
    // A card opens with its state: a check for a paid bill, a cross for a cancelled one, a clock
    // for one still due.
    setCardLeading<Bill>([](const Bill& b) -> std::optional<RecordCardDelegate::Leading> {
        if (b.isPaid)
            return RecordCardDelegate::Leading{ComponentGlyph::Check, {}, CellTone::Success};
        if (b.isCancelled)
            return RecordCardDelegate::Leading{ComponentGlyph::Close, {}, CellTone::Danger};
        return RecordCardDelegate::Leading{ComponentGlyph::Clock, {}, CellTone::Warning};
    });
    // The card-only detail columns stay out of the table.
    for (int c = 0; c < model()->columnCount(); ++c)
        if (model()->source().width(c) == kCardOnlyWidth)
            tableView()->setColumnHidden(c, true);

    // The four figures, under the header.
    _cards = new SummaryCards(u"ordersSummaryCards"_s, sectionHost());
    // The card at index 2, today's revenue, is the one drawn in the success tone.
    for (int i = 0; i < kCards; ++i)
        _cards->addCard(QString::number(i), QString::fromLatin1(kCardLabels[i]),
                        i == 2 ? CellTone::Success : CellTone::Normal);
    setSummary(_cards);

    // The selected pill comes from the provider, so the page opens with the filter that is in
    // force there.
    setPills({{u"all"_s, u"All"_s}, {u"paid"_s, u"Paid"_s}, {u"pending"_s, u"Pending"_s}, {u"cancelled"_s, u"Cancelled"_s}},
             _s.bills.statusFilter());
    connect(this, &ListPage::pillChosen, this, [this](const QString& key) { _s.bills.setStatusFilter(key); });
    struct Method {
        QString key, label;
        std::optional<ComponentGlyph> icon;
    };
    const QList<Method> methods{{u"all"_s, u"All Methods"_s, std::nullopt},
                                {u"upi"_s, u"UPI"_s, ComponentGlyph::QrCode},
                                {u"card"_s, u"CARD"_s, ComponentGlyph::CreditCard},
                                {u"cash"_s, u"CASH"_s, ComponentGlyph::Banknotes}};
    for (const auto& [key, label, icon] : methods) {
        auto* pill = new ModernFilterPill(label, key == _s.bills.paymentFilter(),
                                          [this, key] { _s.bills.setPaymentFilter(key); }, icon, std::nullopt, 34,
                                          icon ? 11.5 : 12, 10);
        pill->setObjectName(u"paymentPill_"_s + key);
        // The key is kept on the pill itself: eventFilter reads it to know which filter to set,
        // and _syncFromProvider reads it to decide which pill is selected.
        pill->setProperty("paymentKey", key);
        pill->setFocusPolicy(Qt::StrongFocus);
        pill->setAccessibleName(label == "All Methods"_L1 ? label : label + u" payments"_s);
        // Lets the page handle Space and Enter on a focused pill; the strong focus policy set
        // above is what makes the pill reachable by Tab.
        pill->installEventFilter(this);
        addFilterWidget(pill);
        _paymentPills << pill;
    }

    // For other users _storeFilter stays null, which is why setSelectedStore checks it.
    if (_isSuperAdmin) {
        // Starts with no stores and no choice; _loadStores fills in the stores once they have been
        // read.
        _storeFilter = new StoreFilterDropdown({}, std::nullopt,
                                               [this](std::optional<qint64> id) { setSelectedStore(id); },
                                               palette().color(QPalette::Window).lightness() < 128, true, true);
        _storeFilter->setObjectName(u"ordersStoreFilter"_s);
        setStoreFilter(_storeFilter);
        runFor(this, _loadStores(), "load stores");
    }

    // From a 700-wide filter bar the search ends the pill row; below, it heads the bar.
    setSearchBesidePills(700, 280);

    // The search applies as it is typed, untrimmed; a query kept from an earlier visit is shown.
    searchField()->setText(_s.bills.searchQuery());
    // Connected after the field has been filled, so that putting the kept query back is not
    // written to the provider as if it had been typed.
    connect(searchField(), &QLineEdit::textChanged, this,
            [this](const QString& text) { _s.bills.setSearchQuery(text); });

    connect(&_s.bills, &BillsProvider::changed, this, &BillsHistoryScreen::_syncFromProvider);
    connect(this, &ListPage::actionTriggered, this, [this](int recordIndex, const QString& key) {
        // The index is turned into an id at once. An index is only good for the current records,
        // which a filter or reload replaces, while an id still finds the same bill.
        const qint64 id = model()->record<Bill>(recordIndex).id;
        if (key == "pay"_L1 || key == "payDue"_L1)
            pay(id);
        else if (key == "edit"_L1)
            edit(id);
        else if (key == "view"_L1 || key == "viewBill"_L1)
            view(id);
        else if (key == "cancel"_L1)
            cancel(id);
    });
    connect(this, &ListPage::recordActivated, this,
            [this](int recordIndex) { view(model()->record<Bill>(recordIndex).id); });
    // Shows figures for the bills the provider already holds, before the first load ends.
    _refreshCards();
    // Four figures, the filters and the list do not fit a short window: the page scrolls.
    scrollPageWhenShort(this);
    // Comes last, because a load can lead to _syncFromProvider, which needs the pills and the
    // figure cards to exist.
    reload();
}

void BillsHistoryScreen::resizeEvent(QResizeEvent* event) {
    ListPage::resizeEvent(event);
    _fitToWindow();
}

void BillsHistoryScreen::_fitToWindow() {
    // The header goes compact on a narrow window.
    if (QPushButton* primary = primaryButton()) {
        // Measures the whole window, not the page, so a sidebar beside the page does not change
        // the limit: at 599 the label is short, at 600 it is full.
        const QString label = window()->width() < 600 ? u"New POS"_s : u"New Order (POS)"_s;
        // Resize events come in quick succession; setting the text only when it differs avoids a
        // new layout for each of them.
        if (primary->text() != label) {
            primary->setText(label);
            primary->setAccessibleName(label);
        }
    }
}

bool BillsHistoryScreen::eventFilter(QObject* watched, QEvent* event) {
    // The cast gives null for any object that is not a pill, and the list holds no null, so other
    // watched objects fall through to the base class.
    if (event->type() == QEvent::KeyPress && _paymentPills.contains(qobject_cast<ModernFilterPill*>(watched))) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            _s.bills.setPaymentFilter(watched->property("paymentKey").toString());
            // Consumes the key, so the pill does not act on the same press a second time.
            return true;
        }
    }
    return ListPage::eventFilter(watched, event);
}

QCoro::Task<> BillsHistoryScreen::_loadStores() {
    _storeFilter->setLoading(true);
    QList<BusinessModel> stores;
    bool read = false;
    try {
        const std::optional<QList<BusinessModel>> answer = co_await whileAlive(this, _s.repository.getBusinesses());
        // No answer means the page is gone, so _storeFilter must not be touched. A failed read
        // throws instead and still reaches the end, where the loading state is cleared.
        if (!answer)
            co_return;
        stores = *answer;
        read = true;
    } catch (const std::exception&) {
        // The filter then offers only "All Stores".
    }
    if (read) {
        _stores = stores;
        _storeFilter->setBusinesses(_stores);
    }
    _storeFilter->setLoading(false);
}

void BillsHistoryScreen::setSelectedStore(std::optional<qint64> storeId) {
    _selectedStore = storeId;
    // The call may come from the dropdown or from other code; in the second case this brings the
    // dropdown in line.
    if (_storeFilter)
        _storeFilter->setSelectedBusinessId(storeId);
    // The provider does not know the store, so no changed signal can be counted on and the list is
    // filtered here. Page 1 is set afterwards because _applyFilter puts the old page back.
    _applyFilter();
    model()->setPage(1);
}

void BillsHistoryScreen::_syncFromProvider() {
    setSelectedPill(_s.bills.statusFilter());
    for (ModernFilterPill* pill : std::as_const(_paymentPills))
        pill->setSelected(pill->property("paymentKey").toString() == _s.bills.paymentFilter());
    // The pills follow at once, but during a load the records are left alone; the loader supplies
    // them when it is done.
    if (!_s.bills.isLoading())
        _applyFilter();
}

QList<Bill> BillsHistoryScreen::_shownBills() {
    QList<Bill> shown = _s.bills.filteredBills();
    if (_selectedStore)
        shown.removeIf([id = *_selectedStore](const Bill& b) { return b.businessId != id; });
    // Numbers start at 1, so that 0 can mean "not shown". With bills 41, 42 and 43 where only 42
    // is of another store, 41 gets 1 and 43 gets 2. The map must be rebuilt from the very list the
    // model receives, or the numbers drift from the rows.
    _rowNumbers.clear();
    for (int i = 0; i < shown.size(); ++i)
        _rowNumbers.insert(shown.at(i).id, i + 1);
    return shown;
}

void BillsHistoryScreen::_applyFilter() {
    const QList<Bill> shown = _shownBills();
    const int page = model()->page();
    model()->setRecords<Bill>(std::vector<Bill>(shown.begin(), shown.end()));
    // A filter or search keeps the page asked for; the model holds it to the pages there are.
    model()->setPage(page);
    _refreshCards();
}

QString BillsHistoryScreen::cardValue(int card) const {
    return _cards->value(QString::number(card));
}

QLabel* BillsHistoryScreen::cardValueLabel(int card) const {
    return _cards->valueLabel(QString::number(card));
}

void BillsHistoryScreen::_refreshCards() {
    BillsProvider::Figures f;
    // With a store chosen the figures come from the model's records, so the status, payment and
    // search filters narrow them too, and the records must be set before this runs. Without a
    // store those filters have no effect on the figures.
    if (_selectedStore) {
        QList<Bill> shown;
        for (const Bill& b : model()->typed<Bill>().records())
            shown << b;
        f = BillsProvider::figuresOf(shown);
    } else {
        f = BillsProvider::figuresOf(_s.bills.bills());
    }
    _cards->setValue(u"0"_s, QString::number(f.paidCount));
    _cards->setValue(u"1"_s, QString::number(f.todayCount));
    _cards->setValue(u"2"_s, MoneyFormatter::wholeRupees(f.todayRevenue));
    _cards->setValue(u"3"_s, QString::number(f.pendingCount));
}

// Searches all loaded bills, not just the filtered ones, and returns a copy, so an action can keep
// its bill across a reload. An unknown id gives nothing, and the action is then ignored.
std::optional<Bill> BillsHistoryScreen::_listed(qint64 billId) const {
    for (const Bill& b : _s.bills.bills())
        if (b.id == billId)
            return b;
    return std::nullopt;
}

// Nothing returned means the page is gone and the caller must leave at once; a bill with empty
// items means that no lines were found or that reading them failed. The bill is taken by value
// because a reference could dangle while the coroutine waits.
QCoro::Task<std::optional<Bill>> BillsHistoryScreen::_withLoadedItems(Bill bill) {
    std::optional<QList<BillItem>> items;
    try {
        items = co_await whileAlive(this, _s.bills.loadBillItems(bill.id));
        if (!items)
            co_return std::nullopt;
    } catch (const std::exception&) {
        // Read as "no lines": the receipt shows the bill without them and editing is refused.
        items = QList<BillItem>{};
    }
    bill.items = std::vector<BillItem>(items->begin(), items->end());
    co_return bill;
}

void BillsHistoryScreen::view(qint64 billId) {
    if (const auto bill = _listed(billId); bill && !_busy)
        runFor(this, _view(*bill), "view order");
}

void BillsHistoryScreen::edit(qint64 billId) {
    // The pending test is repeated here although the button is hidden otherwise, since this method
    // is public and the bill may have changed since the row was drawn.
    if (const auto bill = _listed(billId); bill && !_busy && BillsProvider::isPending(*bill))
        runFor(this, _edit(*bill), "edit order");
}

void BillsHistoryScreen::cancel(qint64 billId) {
    // Also reached from the receipt dialog, which may have been open for a while; the fresh lookup
    // refuses a bill that has been cancelled meanwhile.
    if (const auto bill = _listed(billId); bill && !_busy && !bill->isCancelled)
        runFor(this, _cancel(*bill), "cancel order");
}

void BillsHistoryScreen::pay(qint64 billId) {
    const auto bill = _listed(billId);
    // Only a bill still due is settled; a cancelled one never is.
    if (!bill || _busy || !BillsProvider::isPending(*bill))
        return;
    auto* dialog = new SettlePaymentDialog(*bill, _s.bills, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The number is copied into the connection because open() returns at once and the local bill
    // is gone by the time the dialog reports.
    connect(dialog, &SettlePaymentDialog::settled, this, [this, number = bill->billNumber](bool ok, const QString& m) {
        runFor(this, _afterSettle(ok, number, m), "after settle");
    });
    dialog->open();
}

QCoro::Task<> BillsHistoryScreen::_afterSettle(bool accepted, QString billNumber, QString method) {
    if (!accepted) {
        Notices::show(this, u"Failed to settle payment. Please try again."_s, Notices::failure);
        co_return;
    }
    // The dues are read again before the notice, so the dues summary is already up to date when
    // the user is told.
    const bool alive2 = co_await whileAlive(this, _s.pos.loadPendingDues());
    if (!alive2)
        co_return;
    Notices::show(this, u"Order #"_s + billNumber + u" marked as Paid via "_s + method.toUpper() + u"!"_s,
                  Notices::success);
}

QCoro::Task<> BillsHistoryScreen::_view(Bill bill) {
    // Set before the first wait, so that a second action started meanwhile is refused by the _busy
    // test.
    _busy = true;
    body()->setEnabled(false);
    const std::optional<Bill> copy = co_await _withLoadedItems(std::move(bill));
    if (!copy)
        co_return;
    // Must be cleared before the receipt opens: its cancel callback goes through cancel(), which
    // does nothing while _busy is set.
    _busy = false;
    body()->setEnabled(true);
    const qint64 id = copy->id;
    auto* dialog = new ReceiptDialog(*copy, _s.settings.storeSettings(), [] {}, [this, id] { cancel(id); }, this);
    dialog->setObjectName(u"ordersReceiptDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

QCoro::Task<> BillsHistoryScreen::_edit(Bill bill) {
    _busy = true;
    body()->setEnabled(false);
    // Copied now because the bill is moved away on the next line and the failure notice still
    // needs its number.
    const QString number = bill.billNumber;
    const std::optional<Bill> copy = co_await _withLoadedItems(std::move(bill));
    if (!copy)
        co_return;
    _busy = false;
    body()->setEnabled(true);
    // Saving a bill without its lines would drop them all, so the till never gets one.
    if (copy->items.empty()) {
        Notices::show(this, u"Could not load the items of order #"_s + number + u". Please try again."_s,
                      Notices::failure);
        co_return;
    }
    if (_onEditBill)
        _onEditBill(*copy);
}

QCoro::Task<> BillsHistoryScreen::_cancel(Bill bill) {
    auto* ask = new OrderCancelDialog(bill.billNumber, bill.totalAmount, this);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    // No answer means the page went away with the question open. Any result but Accepted leaves
    // the bill as it is, and _busy has not been set yet, so there is nothing to undo.
    const std::optional<int> answer = co_await whileAlive(this, openDialog(ask));
    if (!answer || *answer != QDialog::Accepted)
        co_return;
    _busy = true;
    body()->setEnabled(false);
    bool accepted = false;
    // Holds the text for a change whose answer was lost. That case gets its own message below and
    // is told neither as a success nor as a refusal.
    std::optional<QString> lost;
    try {
        const StateReader readState = _stateAfterCancel();
        const ChangeOutcome<bool> change =
            co_await awaitChange(this, _s.repository.cancelBillChecked(bill.id), readState);
        if (change.ownerGone())
            co_return;
        lost = change.lostText;
        accepted = !lost;
        if (accepted) {
            // The bills are read again while the body is still disabled, so the row cannot be
            // cancelled a second time from its old state.
            const bool alive = co_await whileAlive(this, _s.bills.loadBills());
            if (!alive)
                co_return;
        }
    } catch (const std::exception&) {
        accepted = false; // told as a refusal below
    }
    // Success, a lost answer and an exception all pass here, so the page is enabled again in each
    // case; the earlier returns inside the try are for a page that is gone.
    _busy = false;
    body()->setEnabled(true);
    if (lost) {
        tellLostAnswer(this, *lost);
        co_return;
    }
    if (!accepted) {
        Notices::show(this, u"Failed to cancel order #"_s + bill.billNumber + u". Please try again."_s,
                      Notices::failure);
        co_return;
    }
    // The stock the order held goes back, and the dues summary follows, before the notice.
    const bool alive3 = co_await whileAlive(this, _s.pos.loadCatalog());
    if (!alive3)
        co_return;
    const bool alive4 = co_await whileAlive(this, _s.pos.loadPendingDues());
    if (!alive4)
        co_return;
    Notices::show(this, u"Order #"_s + bill.billNumber + u" cancelled successfully"_s, Notices::failure);
}

StateReader BillsHistoryScreen::_stateAfterCancel() {
    // A cancel puts the order's stock back and changes the dues: all three are read again.
    QPointer<BillsHistoryScreen> self(this);
    const StateReader orders = stateReader();
    // The lambda is itself a coroutine and its captures live in the closure, not in the
    // coroutine's frame, so the closure must outlive the wait; _cancel keeps it in a local for
    // that reason.
    return [self, orders]() -> QCoro::Task<bool> {
        const bool read = co_await orders();
        if (!self)
            co_return false;
        PosProvider& pos = self->_s.pos;
        // The page does not own the provider, so it gets a guard of its own. From here on the page
        // is no longer used, and the dues are still read if only the page has gone.
        QPointer<PosProvider> guard(&pos);
        co_await pos.loadCatalog();
        if (guard)
            co_await guard->loadPendingDues();
        // The result tells only whether the orders were read; the catalog and the dues do not
        // affect it.
        co_return read;
    };
}

} // namespace veskora

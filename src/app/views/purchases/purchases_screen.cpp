/*
 * Shows purchase orders and purchase receipts as two stacked lists and runs the actions on their
 * rows. The active tab, the search text and the status filter are shared state: handlers change
 * them first and then reload the active list, whose loader reads them afresh. Row actions start
 * coroutines that read a full record, open a dialog or send a change, and then load the list
 * again. After most waits the coroutine checks that the page still exists before it goes on. State
 * readers handed to saves let them read the lists, and if need be the catalogue, again.
 */
#include "purchases_screen.h"

#include "config/style_tokens.h"
#include "models/user_session.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/money_formatter.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/look/notices.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/list_page.h"
#include "views/common/tables/page_scroll.h"
#include "views/purchases/purchase_columns.h"
#include "views/purchases/purchase_detail_dialog.h"
#include "views/purchases/purchase_order_dialog.h"
#include "views/purchases/purchase_receipt_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

// Tab 0 is the orders list and any other value is taken as receipts, so an initialTab of 5 becomes
// 1. The same folding is done in setActiveTab(), which keeps _activeTab at 0 or 1.
PurchasesScreen::PurchasesScreen(Services services, int initialTab, qint64 businessId,
                                 std::function<void()> onOrderFromReceipt, QWidget* parent)
    : QWidget(parent), _s(services), _activeTab(initialTab == 0 ? 0 : 1), _businessId(businessId),
      _onOrderFromReceipt(std::move(onOrderFromReceipt)) {
    setObjectName(u"purchasesScreen"_s);
    _stack = new QStackedLayout(this);
    _stack->setContentsMargins(0, 0, 0, 0);
    _orders = _buildList(0);
    _receipts = _buildList(1);
    _stack->addWidget(_orders);
    _stack->addWidget(_receipts);
    // activeList() returns one of the two members, so both lists must be built before this call.
    // Only the visible list is loaded here; the other loads when its tab is chosen.
    _stack->setCurrentWidget(activeList());
    activeList()->reload();
}

// The user's own business wins; without one the repository chooses, being asked with no preferred
// id.
qint64 PurchasesScreen::businessIdFor(const UserSession& user, const DataRepository& repository) {
    if (user.businessId)
        return *user.businessId;
    return repository.businessIdFor(std::nullopt);
}

ListPage* PurchasesScreen::activeList() const {
    return _activeTab == 0 ? _orders : _receipts;
}

void PurchasesScreen::setActiveTab(int tab) {
    const int next = tab == 0 ? 0 : 1;
    // Choosing the tab already shown does not reload it.
    if (next == _activeTab)
        return;
    // Must be set before the lines below, because activeList() reads it: from here on it means the
    // list being switched to.
    _activeTab = next;
    // The one search text follows to the other list, which then shows its own load.
    activeList()->searchField()->setText(_search);
    _stack->setCurrentWidget(activeList());
    activeList()->reload();
}

// Builds one list with its texts, loader and signals; tab 0 gives orders. The loaders capture the
// page and not the search text or filter, so a change to those members takes effect at the next
// reload without setting the loader again.
ListPage* PurchasesScreen::_buildList(int tab) {
    const bool orders = tab == 0;
    ListPage* list = orders
                         ? new ListPage(u"Purchase Orders"_s, u"Create purchase orders and confirm them to add stock"_s,
                                        RecordTableModel::create(purchaseOrderColumns()), this)
                         : new ListPage(u"Purchase Receipts"_s, u"View purchase receipt history and download PDFs"_s,
                                        RecordTableModel::create(purchaseReceiptColumns()), this);
    list->setObjectName(orders ? u"purchaseOrdersList"_s : u"purchaseReceiptsList"_s);
    list->setTableFrom(ListPage::wideFrom, ListPage::TableOverflow::ScrollSideways);
    if (orders)
        list->setLoader<PurchaseOrder>([this]() { return _fetchOrders(); });
    else
        list->setLoader<PurchaseReceipt>([this]() { return _fetchReceipts(); });
    QPushButton* primary = list->setPrimaryAction(orders ? u"New Purchase Order"_s : u"New Purchase Receipt"_s);
    primary->setObjectName(orders ? u"purchasesNewOrder"_s : u"purchasesNewReceipt"_s);
    list->setSearchPlaceholder(orders ? u"Search PO # or supplier..."_s : u"Search Receipt #, PO #, supplier..."_s);
    list->setErrorTitle(u"Failed to load purchases"_s);
    if (orders)
        list->setEmptyText(u"No Purchase Orders Yet"_s,
                           u"Create a purchase order with multiple products and confirm it to add stock."_s);
    else
        list->setEmptyText(u"No Purchase Receipts Yet"_s,
                           u"Create a purchase receipt to record purchase history, or confirm a Purchase Order."_s);
    list->setItemLabel(orders ? u"purchase orders"_s : u"purchase receipts"_s);
    scrollPageWhenShort(list);
    if (orders) {
        // Only orders have a status to filter by. The chosen key is stored and sent to the
        // repository as it is, "all" included.
        list->setPills({{u"all"_s, u"All"_s}, {u"draft"_s, u"Draft"_s}, {u"confirmed"_s, u"Confirmed"_s},
                        {u"cancelled"_s, u"Cancelled"_s}},
                       _statusFilter);
        connect(list, &ListPage::pillChosen, this, [this](const QString& key) {
            _statusFilter = key;
            activeList()->reload();
        });
    }
    connect(list, &ListPage::searchSubmitted, this, &PurchasesScreen::_onSearch);
    // One signal serves both lists, so the kind of list is captured here to decide which dialog
    // opens.
    connect(list, &ListPage::primaryTriggered, this, [this, orders] {
        if (orders)
            runFor(this, openCreateOrderDialog(std::nullopt), "new purchase order");
        else
            runFor(this, openCreateReceiptDialog(), "new purchase receipt");
    });
    if (orders) {
        connect(list, &ListPage::actionTriggered, this, &PurchasesScreen::_onOrderAction);
        // Activating a row goes through the same handler as its View button, so both meet the same
        // checks.
        connect(list, &ListPage::recordActivated, this, [this](int i) { _onOrderAction(i, u"view"_s); });
    } else {
        connect(list, &ListPage::actionTriggered, this, &PurchasesScreen::_onReceiptAction);
        connect(list, &ListPage::recordActivated, this, [this](int i) { _onReceiptAction(i, u"view"_s); });
    }
    return list;
}

// The text is kept in a member as well as in the field, so that setActiveTab() can carry it to the
// other list.
void PurchasesScreen::_onSearch(const QString& text) {
    _search = text;
    activeList()->reload();
}

// Loads the active list only, despite the name. Unlike reload(), it can be awaited, so callers can
// show a notice after the rows are in.
QCoro::Task<> PurchasesScreen::loadAll() {
    co_await activeList()->load();
}

QCoro::Task<std::pair<QList<PurchaseOrder>, QList<PurchaseReceipt>>> PurchasesScreen::_fetchBoth() {
    // Trimmed for the request only; _search keeps the text as typed for the other list's field.
    const QString search = _search.trimmed();
    // Both go out at once; each is awaited, so neither is left running unobserved, and a failure of
    // either fails the load (the other list is not shown alone).
    auto ordersTask = _s.repository.getPurchaseOrders(_businessId, search, _statusFilter);
    auto receiptsTask = _s.repository.getPurchaseReceipts(_businessId, search);
    // The first failure is stored instead of thrown at once, because the receipts request must
    // still be awaited and C++ allows no co_await inside a catch block.
    std::exception_ptr failure;
    QList<PurchaseOrder> orders;
    QList<PurchaseReceipt> receipts;
    try {
        orders = co_await ordersTask;
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        receipts = co_await receiptsTask;
    } catch (...) {
        // If both requests fail, the orders' failure is the one reported.
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return std::pair{orders, receipts};
}

// Awaits both requests and keeps the orders, so a failed receipts request fails this load too. The
// copy turns the QList into the vector the loader returns.
QCoro::Task<std::vector<PurchaseOrder>> PurchasesScreen::_fetchOrders() {
    const auto both = co_await _fetchBoth();
    co_return std::vector<PurchaseOrder>(both.first.begin(), both.first.end());
}

QCoro::Task<std::vector<PurchaseReceipt>> PurchasesScreen::_fetchReceipts() {
    const auto both = co_await _fetchBoth();
    co_return std::vector<PurchaseReceipt>(both.second.begin(), both.second.end());
}

void PurchasesScreen::_onOrderAction(int recordIndex, const QString& key) {
    // A copy, because the tasks started below go on after this handler returns, when a reload may
    // have replaced the model's rows.
    const PurchaseOrder order = _orders->model()->record<PurchaseOrder>(recordIndex);
    // Checked again at the moment of the click: a key that this order does not offer does nothing,
    // whichever signal brought it.
    if (!purchaseOrderOffers(order, key))
        return;
    if (key == "view"_L1)
        runFor(this, viewOrder(order), "view purchase order");
    else if (key == "confirm"_L1)
        runFor(this, confirmOrder(order), "confirm purchase order");
    else if (key == "edit"_L1)
        runFor(this, openCreateOrderDialog(order), "edit purchase order");
    else if (key == "cancel"_L1)
        runFor(this, cancelOrder(order), "cancel purchase order");
    else if (key == "delete"_L1)
        runFor(this, deleteOrder(order), "delete purchase order");
}

// There is no check against an offer here as there is for orders: the two known keys act and any
// other is ignored.
void PurchasesScreen::_onReceiptAction(int recordIndex, const QString& key) {
    const PurchaseReceipt receipt = _receipts->model()->record<PurchaseReceipt>(recordIndex);
    if (key == "view"_L1)
        runFor(this, viewReceipt(receipt), "view purchase receipt");
    else if (key == "createPo"_L1)
        runFor(this, openCreateOrderFromReceipt(receipt), "order from receipt");
}

QString PurchasesScreen::_fallbackStore() const {
    return _s.settings.storeSettings().storeName;
}

// Settings shared by the order and receipt editors, made before they open. The dialog deletes
// itself on close, so callers use only the awaited result afterwards and not the pointer.
void PurchasesScreen::_prepare(PurchaseEditorDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Without a picker set on the page, the dialog keeps the one it already has.
    if (_picker)
        dialog->setProductPicker(_picker);
    // The dialog says whether its save moves stock, and that decides whether the catalogue is read
    // along with the list.
    dialog->setStateReader([this](bool movesStock) { return _stateReader(movesStock); });
}

// Only the id of the listed row is used; the record shown is read by that id. The rest is common
// to orders and receipts and lives in _view().
QCoro::Task<> PurchasesScreen::viewOrder(PurchaseOrder order) {
    const qint64 id = order.id;
    const std::function<QCoro::Task<PurchaseRecord>()> fetch = [this, id]() -> QCoro::Task<PurchaseRecord> {
        const PurchaseOrder full = co_await _s.repository.getPurchaseOrderById(id, _businessId);
        co_return PurchaseRecord::of(full);
    };
    co_await _view(fetch, u"Failed to load order: "_s);
}

QCoro::Task<> PurchasesScreen::viewReceipt(PurchaseReceipt receipt) {
    const qint64 id = receipt.id;
    const std::function<QCoro::Task<PurchaseRecord>()> fetch = [this, id]() -> QCoro::Task<PurchaseRecord> {
        const PurchaseReceipt full = co_await _s.repository.getPurchaseReceiptById(id, _businessId);
        co_return PurchaseRecord::of(full);
    };
    co_await _view(fetch, u"Failed to load receipt: "_s);
}

// Takes the fetch function by value, so the closure, whose captures the running read uses, stays
// in this coroutine's frame during the wait.
QCoro::Task<> PurchasesScreen::_view(std::function<QCoro::Task<PurchaseRecord>()> fetch, QString failurePrefix) {
    // The list's row may lack its lines: the full record is read first.
    std::optional<PurchaseRecord> full;
    try {
        full = co_await whileAlive(this, fetch());
        // Empty means the page went away during the read, so nothing may touch it from here on.
        if (!full)
            co_return;
    } catch (const std::exception& e) {
        Notices::show(this, failurePrefix + ServiceError::describe(e), Notices::failure);
        co_return;
    }
    auto* dialog = new PurchaseDetailDialog(*full, _fallbackStore(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once; no result is awaited because viewing changes nothing in the list.
    dialog->open();
}

QCoro::Task<> PurchasesScreen::openCreateOrderDialog(std::optional<PurchaseOrder> order) {
    // Skipped for a new order and for a row that already has its lines.
    if (order && order->items.empty()) {
        // The list's row may lack its lines; without them the draft would be saved empty.
        try {
            const std::optional<PurchaseOrder> full =
                co_await whileAlive(this, _s.repository.getPurchaseOrderById(order->id, _businessId));
            if (!full)
                co_return;
            order = *full;
        } catch (const std::exception&) {
            // Goes on with the row as listed.
        }
    }
    // With an order the dialog edits it, without one it starts empty. No receipt is passed on this
    // path.
    auto* dialog = new PurchaseOrderDialog(_s.repository, _s.pos, order, std::nullopt, _businessId, this);
    _prepare(dialog);
    const std::optional<int> result = co_await whileAlive(this, openDialog(dialog));
    // Stops when the page has gone or the dialog was closed without a save; in both cases there is
    // nothing new to load.
    if (!result || *result != QDialog::Accepted)
        co_return;
    co_await loadAll();
}

QCoro::Task<> PurchasesScreen::openCreateReceiptDialog() {
    auto* dialog = new PurchaseReceiptDialog(_s.repository, _businessId, this);
    _prepare(dialog);
    const std::optional<int> result = co_await whileAlive(this, openDialog(dialog));
    if (!result || *result != QDialog::Accepted)
        co_return;
    co_await loadAll();
}

// Builds the notice after a confirmation. The receipt number may arrive as text or as a number:
// for PO-7 and the number 45 it reads "PO-7 confirmed! Stock added & Receipt 45 created."
QString PurchasesScreen::confirmedText(const QString& poNumber, const OrderedJson& answer) {
    QString number;
    // The key is tested first, since looking up a missing key in a constant JSON object is not
    // defined.
    if (answer.is_object() && answer.contains("receipt_number")) {
        const OrderedJson& n = answer["receipt_number"];
        // Text is taken with get() because dump() would put quotes round it.
        if (n.is_string())
            number = QString::fromStdString(n.get<std::string>());
        else if (n.is_number())
            number = QString::fromStdString(n.dump());
    }
    return poNumber + u" confirmed! Stock added & Receipt "_s + number + u" created."_s;
}

// Asks with two money options, sends the confirmation, then reads the catalogue and the list again
// before the notice. The options start from what the order holds, and the answer in the dialog is
// what gets sent.
QCoro::Task<> PurchasesScreen::confirmOrder(PurchaseOrder order) {
    const QString total = MoneyFormatter::plainTwoDecimals(order.totalAmount);
    auto* dialog = new FormDialog(u"Confirm "_s + order.poNumber + u"?"_s, u"Confirm && Add Stock"_s, this);
    dialog->setObjectName(u"purchaseConfirmDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qt shows "&&" in a button's text as a single ampersand, so the accessible name is given
    // separately with one.
    dialog->primaryButton()->setAccessibleName(u"Confirm & Add Stock"_s);
    dialog->addMessage(u"Confirming this Purchase Order will immediately add %1 unit(s) across %2 product(s) to your "
                       "inventory stock and generate a Purchase Receipt."_s.arg(order.totalQuantity)
                           .arg(order.itemCount));
    auto* expense = new QCheckBox(u"Add to Expenses ("_s + total + u")"_s);
    expense->setObjectName(u"confirmAddToExpense"_s);
    expense->setChecked(order.addToExpense);
    auto* cash = new QCheckBox(u"Deduct from Cash Counter ("_s + total + u")"_s);
    cash->setObjectName(u"confirmDeductFromCash"_s);
    cash->setChecked(order.deductFromCash);
    dialog->addField(u"expense"_s, QString(), expense);
    dialog->addField(u"cash"_s, QString(), cash);
    // The separate field labels are hidden below, so each box carries its own text, total
    // included, as its accessible name.
    expense->setAccessibleName(expense->text());
    cash->setAccessibleName(cash->text());
    dialog->labelFor(u"expense"_s)->hide();
    dialog->labelFor(u"cash"_s)->hide();
    // Held outside the boxes, because the dialog deletes itself on close and the values are needed
    // after that. They start from the order, as toggled reports changes only.
    bool addToExpense = order.addToExpense;
    bool deductFromCash = order.deductFromCash;
    connect(expense, &QCheckBox::toggled, this, [&addToExpense](bool on) { addToExpense = on; });
    connect(cash, &QCheckBox::toggled, this, [&deductFromCash](bool on) { deductFromCash = on; });
    const std::optional<int> result = co_await whileAlive(this, openDialog(dialog));
    if (!result || *result != QDialog::Accepted)
        co_return;
    std::optional<QString> failure;
    QString notice;
    try {
        // A lost answer may still have confirmed it (stock in, cash out): the till and the lists
        // are read again instead of a failure being guessed.
        const StateReader readState = _stateReader(true);
        const std::optional<OrderedJson> answer = co_await changeFromPage(
            this, _s.repository.confirmPurchaseOrder(order.id, _businessId, addToExpense, deductFromCash), readState);
        // No answer means there is no confirmation to announce, so it ends without a notice.
        if (!answer)
            co_return;
        notice = confirmedText(order.poNumber, *answer);
        // The till shows the new stock, then the lists follow, before the notice.
        const bool alive = co_await whileAlive(this, _s.pos.loadCatalog());
        if (!alive)
            co_return;
        const bool alive2 = co_await whileAlive(this, loadAll());
        if (!alive2)
            co_return;
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    }
    if (failure) {
        Notices::show(this, u"Confirm failed: "_s + *failure, Notices::failure);
        co_return;
    }
    Notices::show(this, notice, StyleTokens::forWidget(this).primary);
}

// Cancelling or deleting an order cannot be taken back, and the buttons sit beside View and Edit
// on rows and cards: both ask first, and only a yes sends anything.
QCoro::Task<> PurchasesScreen::cancelOrder(PurchaseOrder order) {
    const std::optional<bool> yes = co_await whileAlive(
        this, confirm(this, u"Cancel "_s + order.poNumber + u"?"_s,
                      u"The order stays on record as cancelled and can no longer be confirmed. No stock is added."_s,
                      u"Yes, Cancel PO"_s, true));
    // Two cases stop here: the page has gone (empty) or the user said no (false).
    if (!yes || !*yes)
        co_return;
    // The request is created only after the yes, because a QCoro task starts running as soon as it
    // is created.
    co_await _changeOrder(_s.repository.cancelPurchaseOrder(order.id, _businessId));
}

QCoro::Task<> PurchasesScreen::deleteOrder(PurchaseOrder order) {
    const std::optional<bool> yes = co_await whileAlive(
        this, confirm(this, u"Delete "_s + order.poNumber + u"?"_s,
                      u"The purchase order is removed for good. This cannot be undone."_s, u"Yes, Delete PO"_s,
                      true));
    if (!yes || !*yes)
        co_return;
    co_await _changeOrder(_s.repository.deletePurchaseOrder(order.id, _businessId));
}

// Shared end of cancelling and deleting. It receives a request that is already under way, so any
// question to the user belongs in the caller.
QCoro::Task<> PurchasesScreen::_changeOrder(QCoro::Task<> request) {
    // Asked of no one first; the lists follow on success, the catalogue is not read.
    try {
        // False because neither change adds stock: if state has to be read again, the list is
        // enough.
        const StateReader readState = _stateReader(false);
        const bool done = co_await changeFromPage(this, std::move(request), readState);
        if (!done)
            co_return;
    } catch (const std::exception& e) {
        Notices::show(this, u"Error: "_s + ServiceError::describe(e), Notices::failure);
        co_return;
    }
    activeList()->reload();
}

// Returns a function that reads the page's state again and tells whether that worked. Confirming
// an order passes true so that the catalogue comes first; cancelling and deleting pass false.
StateReader PurchasesScreen::_stateReader(bool withCatalogue) {
    // Guarded pointers, since the function may run, or resume from a wait, after the page or the
    // provider has been destroyed.
    QPointer<PurchasesScreen> self(this);
    QPointer<PosProvider> pos(&_s.pos);
    return [self, pos, withCatalogue]() -> QCoro::Task<bool> {
        if (withCatalogue && pos)
            co_await pos->loadCatalog();
        if (!self)
            co_return false;
        // The list is fixed before the wait, so switching tabs meanwhile does not change which
        // load is judged.
        QPointer<ListPage> list(self->activeList());
        co_await list->load();
        // True only if the list still exists and its load succeeded; a failed load must not pass
        // as a fresh state.
        co_return list && list->lastLoadSucceeded();
    };
}

// Reads the full receipt, opens it as a new order and, once that is saved, moves to the orders.
QCoro::Task<> PurchasesScreen::openCreateOrderFromReceipt(PurchaseReceipt receipt) {
    std::optional<QString> failure;
    try {
        const std::optional<PurchaseReceipt> full =
            co_await whileAlive(this, _s.repository.getPurchaseReceiptById(receipt.id, _businessId));
        if (!full)
            co_return;
        // With no order given, the dialog fills itself from the receipt and saves a new order.
        auto* dialog = new PurchaseOrderDialog(_s.repository, _s.pos, std::nullopt, *full, _businessId, this);
        _prepare(dialog);
        const std::optional<int> result = co_await whileAlive(this, openDialog(dialog));
        if (!result || *result != QDialog::Accepted)
            co_return;
        const bool alive = co_await whileAlive(this, loadAll());
        if (!alive)
            co_return;
        const QString text = u"Purchase Order created from "_s + full->receiptNumber;
        // Text and colour are worked out before the callback, while the page surely exists.
        const QColor primary = StyleTokens::forWidget(this).primary;
        if (_onOrderFromReceipt) {
            // The callback may replace this page; the notice belongs to the window, which stays.
            QPointer<QWidget> window(this->window());
            // Called through a copy, since the member would be destroyed with the page in the
            // middle of its own call.
            const std::function<void()> callback = _onOrderFromReceipt;
            callback();
            if (window)
                Notices::show(window, text, primary);
            co_return;
        }
        // Without a callback the page switches itself. If orders are already shown this does
        // nothing, and loadAll() above has just refreshed them.
        setActiveTab(0);
        Notices::show(this, text, primary);
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    }
    if (failure)
        Notices::show(this, u"Failed to load receipt items: "_s + *failure, Notices::failure);
}

} // namespace veskora

/*
 * Shows a directory of customers as a table or as cards and runs the add, edit and delete flows on
 * it. The loader fills the model; after that the search text, the chosen store and new bills
 * reapply a filter on the client without loading again. Purchase totals are summed here from the
 * bills and read by the columns through callbacks. A change that succeeds ends in reload(), and a
 * finished load reapplies the filter. The role is checked when an action is offered and again
 * where an edit or a delete starts. The coroutines stop as soon as an awaited step tells them that
 * the screen has gone.
 */
#include "customers_screen.h"

#include "config/style_tokens.h"
#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "providers/bills_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/money_formatter.h"
#include "views/common/dialogs/contact_form_dialog.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/common/tables/list_reads.h"
#include "views/common/tables/record_delegates.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// An empty string counts as absent, just as a missing value does, so both give the fallback.
QString presentOr(const std::optional<QString>& value, const QString& otherwise) {
    return value && !value->isEmpty() ? *value : otherwise;
}

} // namespace

QString customerPurchasesText(const std::optional<CustomerPurchases>& purchases) {
    if (!purchases)
        return u"—"_s;
    // The space before the bracket is also a separator: the AMOUNT column cuts this text at its
    // first space to get the total alone. A known total of nothing is still written out with 0
    // bills.
    return MoneyFormatter::wholeRupees(purchases->amount) + u" ("_s + QString::number(purchases->bills) +
           u" Bills)"_s;
}

// The column order is relied on elsewhere: _applyRole takes the last column for ACTIONS, so a new
// column has to go before it. The specs keep copies of the source functions and call them whenever
// a cell is read, so whatever those functions capture must outlive the model.
std::vector<ColumnSpec<Customer>> customerColumns(CustomerColumnSources sources) {
    // A store function decides the layout as well as the STORE column. With it the name's stretch
    // falls from 24 to 20 and phone, email and address from 18 to 16, which makes room for the
    // store's 12. A cashier's name column gets 28 whether or not there are stores.
    const bool withStore = bool(sources.storeName);
    std::vector<ColumnSpec<Customer>> c;
    c.push_back({.header = u"CUSTOMER NAME"_s, .text = [](const Customer& x) { return x.name; },
                 .card = CardSlot::Title, .stretch = sources.cashier ? 28 : withStore ? 20 : 24});
    // The walk-in customer's mark, beside the name in the table and at the card's end.
    c.push_back({.text = [](const Customer& x) { return x.isWalkIn() ? u"Default"_s : QString(); },
                 .tone = [](const Customer&) { return CellTone::Muted; }, .kind = CellKind::Badge,
                 .card = CardSlot::Badge, .width = 90, .sortable = false, .exported = false});
    if (withStore) {
        // A card names the store in its subtitle.
        c.push_back({.header = u"STORE"_s, .text = [f = sources.storeName](const Customer& x) { return f(x.businessId); },
                     .tone = [](const Customer&) { return CellTone::Success; }, .card = CardSlot::Hidden,
                     .stretch = 12});
    }
    // What a narrow card says under the name (hidden in the table).
    c.push_back({.header = u"CONTACT"_s, .text = [f = sources.storeName](const Customer& x) {
                     const bool hasPhone = x.phone && !x.phone->isEmpty();
                     // With stores, a customer of "North" without a phone reads "North • No phone"
                     // and the walk-in customer "North • Walk-in". Without them the walk-in text
                     // has the line to itself and is written in full.
                     if (f) {
                         const QString phone = hasPhone ? *x.phone : x.isWalkIn() ? u"Walk-in"_s : u"No phone"_s;
                         return f(x.businessId) + u" • "_s + phone;
                     }
                     return hasPhone ? *x.phone : x.isWalkIn() ? u"Walk-in Customer"_s : u"No phone"_s;
                 }, .card = CardSlot::Subtitle, .exported = false});
    // The card's subtitle holds the phone too. In the table it stays whole where the table is
    // tight (a 1024 window beside the sidebar): the customer is found by it.
    c.push_back({.header = u"PHONE NUMBER"_s, .text = [](const Customer& x) { return presentOr(x.phone, u"—"_s); },
                 .card = CardSlot::Hidden, .stretch = withStore ? 16 : 18,
                 .minimumWidth = cellTextRoom(u"+91 0000000000"_s)});
    c.push_back({.header = u"EMAIL"_s, .text = [](const Customer& x) { return presentOr(x.email, u"—"_s); },
                 .tone = [](const Customer&) { return CellTone::Muted; }, .stretch = withStore ? 16 : 18});
    c.push_back({.header = u"ADDRESS"_s, .text = [](const Customer& x) {
                     // The walk-in customer shows this fixed text even if the record holds an
                     // address.
                     return x.isWalkIn() ? u"In-Store Cash Counter"_s : presentOr(x.address, u"—"_s);
                 }, .tone = [](const Customer&) { return CellTone::Muted; }, .stretch = withStore ? 16 : 18});
    c.push_back({.header = u"TOTAL PURCHASES"_s,
                 .text = [f = sources.purchases](const Customer& x) { return customerPurchasesText(f(x)); },
                 .sortKey = [f = sources.purchases](const Customer& x) {
                     // The key is the number, since as text "₹900" would sort after "₹1,200".
                     // Totals that are not known sort as -1, below a known total of 0.
                     const auto p = f(x);
                     return QVariant(p ? p->amount : -1.0);
                 }, .stretch = sources.cashier ? 20 : 16});
    // The card's amount: the total alone, none on the walk-in customer's card (it shows "Default").
    c.push_back({.header = u"AMOUNT"_s, .text = [f = sources.purchases](const Customer& x) {
                     // "₹1,200 (3 Bills)" gives "₹1,200"; the dash for unknown figures has no
                     // space and stays whole.
                     return x.isWalkIn() ? QString() : customerPurchasesText(f(x)).section(u' ', 0, 0);
                 }, .kind = CellKind::Amount, .card = CardSlot::Amount, .exported = false});
    // The offers function is moved out of the sources here, so nothing after this may read it.
    c.push_back({.header = u"ACTIONS"_s, .kind = CellKind::Actions, .alignment = Qt::AlignRight | Qt::AlignVCenter,
                 .width = 150,
                 .actions = {{u"select"_s, u"Select for Bill"_s}, {u"edit"_s, u"Edit"_s},
                             {u"delete"_s, u"Delete"_s, true}},
                 .offers = std::move(sources.offers)});
    return c;
}

namespace {

// Columns are found by header because the optional STORE column shifts the ones after it by one.
// The first match wins, and -1 means that there is none.
int columnOf(const RecordColumns& source, const QString& header) {
    for (int c = 0; c < source.columnCount(); ++c)
        if (source.header(c) == header)
            return c;
    return -1;
}

} // namespace

// The columns are made while the base is being built, before _s and the other members exist. Their
// callbacks may capture this but must not be called until those members are set, and the role is
// read from the parameter for the same reason. The store column and the cashier's widths are thus
// settled once, while the actions column follows later role changes in _applyRole.
CustomersScreen::CustomersScreen(Services services, std::function<void(const Customer&)> onSelectForBill,
                                 QWidget* parent)
    : ListPage(u"Customer Directory"_s, u"Manage store customer directory & purchase history"_s,
               RecordTableModel::create(customerColumns(
                   {services.auth.user().isSuperAdmin()
                        ? std::function<QString(qint64)>([this](qint64 id) { return storeName(id); })
                        : std::function<QString(qint64)>(),
                    [this](const Customer& x) { return purchasesOf(x); },
                    [this](const Customer& x, const QString& key) { return _offers(x, key); },
                    services.auth.user().isCashier()})),
               parent),
      _s(services), _onSelectForBill(std::move(onSelectForBill)) {
    setObjectName(u"customersScreen"_s);
    setLoader<Customer>([this]() { return _loadCustomers(); });
    QPushButton* add = setPrimaryAction(u"Add Customer"_s);
    add->setObjectName(u"customersAdd"_s);
    setSearchPlaceholder(u"Search name, phone, email..."_s);
    searchField()->setAccessibleName(u"Search customers"_s);
    searchField()->setAccessibleDescription(u"The list follows as you type"_s);
    setEmptyText(u"No customers found"_s, QString());
    setErrorTitle(u"Could not load customers"_s);
    setItemLabel(u"customers"_s);
    setTableFrom(768);
    model()->setPageSize(10);
    // Kept equal to the size just given to the model; otherwise _followPaging would take the first
    // paging change for a new page size.
    _shownPageSize = 10;
    const RecordColumns& source = model()->source();
    // Both columns stay in the model because the cards read them; the table shows the same facts
    // under PHONE NUMBER and TOTAL PURCHASES.
    tableView()->setColumnHidden(columnOf(source, u"CONTACT"_s), true);
    tableView()->setColumnHidden(columnOf(source, u"AMOUNT"_s), true);

    _countChip = new KitLabel(this);
    _countChip->setObjectName(u"customersCount"_s);
    _countChip->setTextFormat(Qt::PlainText);
    const StyleTokens tokens = StyleTokens::forWidget(this);
    _countChip->setStyleSheet(u"QLabel#customersCount { background: %1; border: 1px solid %2; border-radius: 8px;"
                              " padding: 6px 12px; color: %3; font-weight: 600; }"_s.arg(
                                  tokens.surfaceAlt.name(), tokens.border.name(), tokens.textPrimary.name()));
    addFilterWidget(_countChip);

    // For other roles _storeFilter stays null and no stores are fetched, so code that uses the
    // drop-down has to test for it.
    if (_s.auth.user().isSuperAdmin()) {
        _storeFilter = new StoreFilterDropdown({}, std::nullopt,
                                               [this](std::optional<qint64> id) { setSelectedStore(id); },
                                               palette().color(QPalette::Window).lightness() < 128, false, true);
        _storeFilter->setObjectName(u"customersStoreFilter"_s);
        setStoreFilter(_storeFilter);
        runFor(this, _loadStoresForSuperAdmin(), "load stores");
    }

    // Filtered on the client as it is typed: nothing is sent.
    connect(searchField(), &QLineEdit::textChanged, this, &CustomersScreen::_applyFilter);
    // Paging changes reach _followPaging from here on, those made by _applyFilter included; the
    // _applying flag tells the two apart.
    connect(model(), &RecordTableModel::pagingChanged, this, &CustomersScreen::_followPaging);
    // New records need the filter, the page asked for and the count applied to them again; a
    // failed load skips this.
    connect(this, &ListPage::loadFinished, this, [this](bool ok) {
        if (ok)
            _applyFilter();
    });
    connect(this, &ListPage::primaryTriggered, this, [this] { openAddDialog(); });
    connect(this, &ListPage::sizeClassChanged, this, [this](bool wide) {
        primaryButton()->setText(wide ? u"Add Customer"_s : u"Add"_s);
        // The accessible name stays "Add Customer" when the visible text shrinks to "Add".
        primaryButton()->setAccessibleName(u"Add Customer"_s);
        setSubtitle(wide ? u"Manage store customer directory & purchase history"_s
                         : u"Manage customers & purchase history"_s);
        _updateCount();
        // "Select for Bill" is a card's action only.
        cardList()->viewport()->update();
    });
    connect(this, &ListPage::actionTriggered, this, [this](int recordIndex, const QString& key) {
        // The calls below are given the id and look the customer up again, so this reference is
        // not held while a dialog is open or the list reloads.
        const Customer& x = model()->record<Customer>(recordIndex);
        // The role or the width may have changed since the action was drawn, so the offer is
        // checked once more.
        if (!_offers(x, key))
            return;
        if (key == "select"_L1)
            selectForBill(x.id);
        else if (key == "edit"_L1)
            openEditDialog(x.id);
        else if (key == "delete"_L1)
            confirmDelete(x.id);
    });
    connect(&_s.auth, &AuthProvider::changed, this, &CustomersScreen::_applyRole);
    if (_s.bills)
        connect(_s.bills, &BillsProvider::changed, this, [this] {
            // The totals come first, so that a cell read while the filter is applied already gets
            // the new sums from purchasesOf.
            _readPurchases();
            _applyFilter();
        });
    // The signals connected above report later changes only, so the first state is set by hand.
    // The load starts last, when its loader and the loadFinished handler are in place.
    _readPurchases();
    _applyRole();
    _updateCount();
    reload();
}

// Selecting for a bill depends on the width alone and is tested before the role, so a cashier has
// it too on a narrow window. Other roles may edit the walk-in customer but not delete it, and a
// key not known here is refused.
bool CustomersScreen::_offers(const Customer& customer, const QString& key) const {
    if (key == "select"_L1)
        return !isWide();
    if (_s.auth.user().isCashier())
        return false;
    if (key == "delete"_L1)
        return !customer.isWalkIn();
    return key == "edit"_L1;
}

void CustomersScreen::_applyRole() {
    // ACTIONS is the last column with or without STORE, so its place is counted from the end.
    tableView()->setColumnHidden(model()->columnCount() - 1, _s.auth.user().isCashier());
    tableView()->viewport()->update();
    cardList()->viewport()->update();
}

void CustomersScreen::_readPurchases() {
    // Summed over the order history already loaded; without it the figures are not known.
    if (!_s.bills || _s.bills->bills().isEmpty()) {
        // No bills means that nothing is known, and each customer then shows a dash rather than a
        // zero.
        _purchases.reset();
        return;
    }
    // Bills of 200 and 300 for customer 7 and a cancelled one of 900 give 500 over 2 bills. If all
    // the bills are cancelled the map is empty but present, so totals read as 0 and not as
    // unknown.
    QHash<qint64, CustomerPurchases> totals;
    for (const Bill& b : _s.bills->bills()) {
        if (b.isCancelled)
            continue;
        // A sale without a customer is the walk-in customer's.
        CustomerPurchases& p = totals[b.customerId.value_or(Customer::walkIn().id)];
        p.amount += b.totalAmount;
        ++p.bills;
    }
    _purchases = std::move(totals);
}

std::optional<CustomerPurchases> CustomersScreen::purchasesOf(const Customer& customer) const {
    if (!_purchases)
        return std::nullopt;
    // With bills at hand, a customer without an entry gets the default value: an amount of 0 over
    // 0 bills.
    return _purchases->value(customer.id);
}

QString CustomersScreen::storeName(qint64 businessId) const {
    return storeNameIn(_stores, businessId);
}

// Gives a copy, so the caller may keep the customer across a wait or a reload. An id that is not
// found gives none, and the callers then do nothing.
std::optional<Customer> CustomersScreen::listed(qint64 customerId) const {
    return recordWithId<Customer>(model(), customerId);
}

QCoro::Task<std::vector<Customer>> CustomersScreen::_loadCustomers() {
    // The outer optional is empty when the screen went away during the wait; the inner one is
    // empty when the customers could not be read, which recordsOrFailure deals with.
    const std::optional<std::optional<QList<Customer>>> answer =
        co_await whileAlive(this, _s.repository.tryFetchCustomers());
    if (!answer)
        co_return std::vector<Customer>{};
    // A directory that could not be read says so rather than showing the walk-in customer alone.
    co_return recordsOrFailure(*answer, "The customers could not be loaded.");
}

// Runs beside the customers' own load, and either may finish first. If the customers came first
// their cells were made without store names, hence the filter at the end.
QCoro::Task<> CustomersScreen::_loadStoresForSuperAdmin() {
    const std::optional<QList<BusinessModel>> answer = co_await loadStoresInto(this, _s.repository, _storeFilter);
    if (!answer)
        co_return;
    _stores = *answer;
    // The store names in the cells and on the cards.
    _applyFilter();
}

// Serves the drop-down's callback and calls from code alike; writing the choice back keeps the
// drop-down in step with the latter. The page is reset before _applyFilter, which asks the model
// for _currentPage.
void CustomersScreen::setSelectedStore(std::optional<qint64> storeId) {
    _selectedStore = storeId;
    if (_storeFilter)
        _storeFilter->setSelectedBusinessId(storeId);
    _currentPage = 1;
    _applyFilter();
}

void CustomersScreen::_applyFilter() {
    const QString key = searchField()->text().toLower();
    const std::optional<qint64> store = _selectedStore;
    // Setting the filter or the page can make the model report a paging change. Without this flag
    // _followPaging would take a page cut back by a short result for the user's choice and
    // overwrite _currentPage.
    _applying = true;
    // The key is not trimmed: "ram " does not find "Sita Ram". The address is not searched.
    model()->setFilter<Customer>([key, store](const Customer& x) {
        if (store && x.businessId != *store)
            return false;
        if (key.isEmpty())
            return true;
        // Both sides are lowered, so case does not matter. A missing phone or email counts as
        // empty text, in which a key that is not empty is never found.
        return x.name.toLower().contains(key) || x.phone.value_or(QString()).toLower().contains(key) ||
               x.email.value_or(QString()).toLower().contains(key);
    });
    // A search keeps the page asked for; the model shows it held to the pages there are.
    model()->setPage(_currentPage);
    // With page 4 asked for, a search that leaves 12 customers at ten a page shows page 2.
    // _currentPage stays 4, so clearing the search returns to page 4.
    _shownPage = model()->page();
    _applying = false;
    _updateCount();
}

// Finds out what the user changed by comparing the model with the size and page last shown. If
// neither differs, the page asked for is kept and only the count is brought up to date.
void CustomersScreen::_followPaging() {
    if (_applying)
        return;
    // A new page size starts at the first page; a page chosen in the bar becomes the page asked for.
    if (model()->pageSize() != _shownPageSize) {
        _shownPageSize = model()->pageSize();
        _currentPage = 1;
    } else if (model()->page() != _shownPage) {
        _currentPage = model()->page();
    }
    _shownPage = model()->page();
    _updateCount();
}

void CustomersScreen::_updateCount() {
    // Counts what passes the store and the search, so the chip's total follows them.
    const int n = model()->filteredCount();
    _countChip->setText(isWide() ? u"Total Customers: "_s + QString::number(n) : QString::number(n) + u" Customers"_s);
    _countChip->setAccessibleName(_countChip->text());
}

void CustomersScreen::selectForBill(qint64 customerId) {
    const std::optional<Customer> x = listed(customerId);
    // The callback may be empty, and calling an empty std::function throws.
    if (x && _onSelectForBill)
        _onSelectForBill(*x);
}

ContactFormDialog* CustomersScreen::openAddDialog() {
    return _openForm(std::nullopt);
}

ContactFormDialog* CustomersScreen::openEditDialog(qint64 customerId) {
    const std::optional<Customer> x = listed(customerId);
    // This can be called without passing through _offers, so the role is tested here too. Callers
    // must expect null.
    if (!x || _s.auth.user().isCashier())
        return nullptr;
    return _openForm(x);
}

// One form serves both flows: a customer means editing, none means adding. This decides the texts,
// the initial values and which coroutine the submit runs.
ContactFormDialog* CustomersScreen::_openForm(std::optional<Customer> customer) {
    ContactFormDialog::Texts texts;
    const bool editing = customer.has_value();
    texts.title = editing ? u"Edit Customer"_s : u"Add New Customer"_s;
    texts.primaryLabel = editing ? u"Save Changes"_s : u"Save Customer"_s;
    texts.nameLabel = u"Customer Full &Name *"_s;
    texts.phoneLabel = editing ? u"&Phone Number"_s : u"&Phone Number *"_s;
    texts.emailLabel = editing ? u"&Email Address"_s : u"&Email Address (optional)"_s;
    texts.extraLabel = editing ? u"Street &Address"_s : u"Street &Address (optional)"_s;
    texts.nameRequired = u"Please enter customer name"_s;
    texts.width = 440;
    ContactFormDialog::Initial initial;
    if (customer)
        initial = {customer->name, customer->phone.value_or(QString()), customer->email.value_or(QString()),
                   customer->address.value_or(QString())};
    auto* dialog = new ContactFormDialog(texts, initial, this);
    dialog->setObjectName(editing ? u"customerEditDialog"_s : u"customerAddDialog"_s);
    // The dialog deletes itself on closing, so the returned pointer is good only while it is open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ContactFormDialog* form = dialog;
    // The submit keeps its own copy of the customer, so a reload behind the open dialog does not
    // change which record is saved.
    if (customer)
        dialog->setSubmit([this, form, c = *customer]() { return _update(c, form->values()); });
    else
        dialog->setSubmit([this, form]() { return _create(form->values()); });
    // open() returns at once, unlike exec(), which lets the caller have the dialog while it is
    // shown.
    dialog->open();
    dialog->nameField()->setFocus(Qt::OtherFocusReason);
    return dialog;
}

// A returned text is the failure to show; none means that the customer was added or that the
// screen has gone. The values are taken by value because the coroutine outlives the call that
// starts it.
QCoro::Task<std::optional<QString>> CustomersScreen::_create(ContactValues values) {
    QString failure;
    try {
        const StateReader readState = stateReader();
        const ChangeOutcome<Customer> change = co_await awaitChange(
            this, _s.repository.createCustomerChecked(values.name, values.phone, values.email, values.extra),
            readState);
        if (change.lostText)
            co_return change.lostText; // the editor stays open with what was typed
        // Once the screen has gone no member may be touched, so this return has to come before
        // reload().
        if (change.ownerGone())
            co_return std::nullopt;
    } catch (const ServiceError&) {
        // A ServiceError gets this fixed wording in place of its own message; other exceptions are
        // described by the handler below.
        failure = u"Exception: Failed to add customer. Please try again."_s;
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    }
    if (!failure.isEmpty())
        co_return u"Error adding customer: "_s + failure;
    reload();
    co_return std::nullopt;
}

// The customer is a copy on which the four form fields are overwritten; the rest, such as the id
// and the business, goes back as it was loaded.
QCoro::Task<std::optional<QString>> CustomersScreen::_update(Customer customer, ContactValues values) {
    customer.name = values.name;
    customer.phone = values.phone;
    customer.email = values.email;
    customer.address = values.extra;
    QString failure;
    try {
        const StateReader readState = stateReader();
        const ChangeOutcome<bool> change = co_await awaitChange(this, _s.repository.updateCustomer(customer), readState);
        if (change.lostText)
            co_return change.lostText; // the editor stays open with what was typed
        if (change.ownerGone())
            co_return std::nullopt;
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    }
    if (!failure.isEmpty())
        co_return u"Error updating customer: "_s + failure;
    reload();
    co_return std::nullopt;
}

void CustomersScreen::confirmDelete(qint64 customerId) {
    const std::optional<Customer> x = listed(customerId);
    // The flag is set only after the user says yes, so it stops a second delete while one is
    // running but not a second question.
    if (!x || _deleting || x->isWalkIn() || _s.auth.user().isCashier())
        return;
    runFor(this, _delete(*x), "delete customer");
}

QCoro::Task<> CustomersScreen::_delete(Customer customer) {
    const std::optional<bool> yes = co_await whileAlive(
        this, confirm(this, u"Delete Customer"_s, u"Are you sure you want to delete \""_s + customer.name + u"\"?"_s,
                      u"Delete"_s, true));
    // None means that the screen went away while the question was open, false that the user
    // declined. The flag is tested again because another delete may have started in the meantime.
    if (!yes || !*yes || _deleting)
        co_return;
    _deleting = true;
    body()->setEnabled(false);
    QString failure;
    std::optional<QString> lost;
    try {
        const StateReader readState = stateReader();
        const ChangeOutcome<bool> change = co_await awaitChange(this, _s.repository.deleteCustomer(customer.id), readState);
        // Returns without restoring the flag or the body, as both went with the screen.
        if (change.ownerGone())
            co_return;
        lost = change.lostText;
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    }
    // Success, a lost answer and an exception all come through here, so the page is usable again
    // before any message is shown.
    _deleting = false;
    body()->setEnabled(true);
    if (lost) {
        tellLostAnswer(this, *lost);
        co_return;
    }
    if (!failure.isEmpty()) {
        Notices::show(this, u"Delete error: "_s + failure);
        co_return;
    }
    reload();
}

} // namespace veskora

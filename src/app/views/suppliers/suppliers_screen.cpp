/*
 * Shows one store's suppliers as a table or as cards, with three totals, and lets the user search,
 * add, edit and delete them. reload() leads to _loadSuppliers(), which asks the repository for the
 * store given by businessId() and the current search text; when a load finishes, the totals are
 * summed again from the model's rows. Edits and deletions run as coroutines that wait for the
 * answer, stop if the page has gone meanwhile, and otherwise reload after a success. The role
 * decides what is built: a super-admin gets a store column and a store picker, a cashier gets no
 * row actions.
 */
#include "suppliers_screen.h"

#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "services/data_repository.h"
#include "utils/money_formatter.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/contact_form_dialog.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/notices.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/list_reads.h"
#include "views/common/tables/record_delegates.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// An unset value and an empty one count as the same, so a phone stored as "" also reads as the
// fallback.
QString presentOr(const std::optional<QString>& value, const QString& otherwise) {
    return value && !value->isEmpty() ? *value : otherwise;
}

QString purchasesText(const Supplier& s) {
    return QString::number(s.expenseCount) + u" purchases"_s;
}

const QString kNotSpecified = u"Not specified"_s;

} // namespace

// The order is relied on elsewhere: the constructor hides the contact column by its index, and
// _applyRole() hides the last column as the actions. A column added before CONTACT or after
// ACTIONS needs both places changed.
std::vector<ColumnSpec<Supplier>> supplierColumns(std::function<QString(qint64)> storeName,
                                                  std::function<bool(const Supplier&, const QString&)> offers) {
    std::vector<ColumnSpec<Supplier>> c;
    c.push_back({.header = u"SUPPLIER"_s, .text = [](const Supplier& s) { return s.name; },
                 .card = CardSlot::Title, .stretch = 26});
    // An empty function converts to false, which is how a caller leaves the store column out.
    if (storeName) {
        // The lambda keeps its own copy of storeName, because the columns outlive this call.
        c.push_back({.header = u"STORE"_s,
                     .text = [storeName](const Supplier& s) { return storeName(s.businessId); },
                     .tone = [](const Supplier&) { return CellTone::Success; }, .stretch = 12});
    }
    // What a narrow card says under the name; the table shows phone and e-mail in their own columns.
    c.push_back({.header = u"CONTACT"_s, .text = [](const Supplier& s) {
                     // Phone first, then e-mail, then a plain word: a supplier with an empty phone
                     // and an e-mail shows the e-mail, one with neither shows "Supplier".
                     if (s.phone && !s.phone->isEmpty())
                         return *s.phone;
                     return presentOr(s.email, u"Supplier"_s);
                 }, .card = CardSlot::Subtitle, .exported = false});
    // Whole even where the table is tight (a 1024 window beside the sidebar): the supplier is
    // called on it.
    c.push_back({.header = u"PHONE NUMBER"_s,
                 .text = [](const Supplier& s) { return presentOr(s.phone, kNotSpecified); },
                 .tone = [](const Supplier& s) { return s.phone && !s.phone->isEmpty() ? CellTone::Normal : CellTone::Muted; },
                 .stretch = 14, .minimumWidth = cellTextRoom(u"+91 0000000000"_s)});
    // Text and tone test for the same thing, so the "Not specified" fallback is the muted one and
    // a real address is not.
    c.push_back({.header = u"EMAIL ADDRESS"_s,
                 .text = [](const Supplier& s) { return presentOr(s.email, kNotSpecified); },
                 .tone = [](const Supplier& s) { return s.email && !s.email->isEmpty() ? CellTone::Normal : CellTone::Muted; },
                 .stretch = 16});
    c.push_back({.header = u"NOTES"_s,
                 .text = [](const Supplier& s) { return presentOr(s.description, QString()); },
                 .tone = [](const Supplier&) { return CellTone::Muted; }, .stretch = 16});
    // The sort key is the number itself; as text, 900 would come after 1000.
    c.push_back({.header = u"TOTAL SPENT"_s,
                 .text = [](const Supplier& s) { return MoneyFormatter::wholeRupees(s.totalSpent); },
                 .sortKey = [](const Supplier& s) { return QVariant(s.totalSpent); },
                 .kind = CellKind::Amount, .card = CardSlot::Amount}); // as wide as its title or its widest sum
    c.push_back({.header = u"PURCHASES"_s, .text = purchasesText,
                 .tone = [](const Supplier&) { return CellTone::Warning; },
                 .sortKey = [](const Supplier& s) { return QVariant(s.expenseCount); },
                 .kind = CellKind::Badge, .card = CardSlot::Badge, .width = 124});
    // Must stay the last column, since _applyRole() finds it by position. The offers function is
    // moved here because nothing after this uses it.
    c.push_back({.header = u"ACTIONS"_s, .kind = CellKind::Actions,
                 .alignment = Qt::AlignRight | Qt::AlignVCenter, .width = 140,
                 .actions = {{u"edit"_s, u"Edit"_s}, {u"delete"_s, u"Delete"_s, true}},
                 .offers = std::move(offers)});
    return c;
}

// The store and offer lambdas capture this while the base class is still being built. They read
// _stores and _s, which are initialised only after ListPage, so they may be called only once the
// members exist.
SuppliersScreen::SuppliersScreen(Services services, QWidget* parent)
    : ListPage(u"Suppliers"_s, u"Manage your product vendors and supply partners for your store"_s,
               RecordTableModel::create(supplierColumns(
                   services.auth.user().isSuperAdmin() ? std::function<QString(qint64)>(
                                                             [this](qint64 id) { return storeName(id); })
                                                       : std::function<QString(qint64)>(),
                   [this](const Supplier& s, const QString& key) { return _offers(s, key); })),
               parent),
      _s(services) {
    setObjectName(u"suppliersScreen"_s);
    // Read once: the store column and the picker are settled here for the life of the page, while
    // the cashier's limits are applied again by _applyRole() on a change of the user.
    const bool superAdmin = _s.auth.user().isSuperAdmin();
    setLoader<Supplier>([this]() { return _loadSuppliers(); });
    QPushButton* add = setPrimaryAction(u"Add Supplier"_s);
    add->setObjectName(u"suppliersAdd"_s);
    setSearchPlaceholder(u"Search suppliers by name, phone or email..."_s);
    searchField()->setAccessibleName(u"Search suppliers"_s);
    searchField()->setAccessibleDescription(u"The list follows as you type"_s);
    setErrorTitle(u"Failed to load suppliers"_s);
    setItemLabel(u"suppliers"_s);
    setTableFrom(768);
    setEmptyAction(u"Add First Supplier"_s);
    _updateEmptyText();
    // The table keeps the phone and e-mail in their columns; the contact line is the cards'.
    tableView()->setColumnHidden(superAdmin ? 2 : 1, true);

    // The cards have to exist before _refreshCards() runs, both directly below and after a load.
    _cards = new SummaryCards(u"suppliersSummaryCards"_s, sectionHost());
    _cards->addCard(u"suppliers"_s, u"TOTAL SUPPLIERS"_s);
    _cards->addCard(u"expenses"_s, u"STOCK EXPENSES"_s, CellTone::Warning);
    _cards->addCard(u"purchased"_s, u"TOTAL PURCHASED"_s, CellTone::Success);
    // The three figures stay on one row while they fit side by side.
    _cards->setColumnRule([](int width, int count) { return width >= 540 ? count : 1; });
    setSummary(_cards);
    // No rows are loaded yet, so this fills the cards with zero figures until the first load ends.
    _refreshCards();

    if (superAdmin) {
        // May be empty when the user has no business of their own; _loadStoresForSuperAdmin() then
        // settles on a store from the list.
        _selectedStore = _s.auth.user().businessId;
        // A window colour in the darker half of the 0 to 255 lightness range is taken as a dark
        // theme.
        _storeFilter = new StoreFilterDropdown({}, _selectedStore, [this](std::optional<qint64> id) { chooseStore(id); },
                                               palette().color(QPalette::Window).lightness() < 128, true, false);
        _storeFilter->setObjectName(u"suppliersStoreFilter"_s);
        setStoreFilter(_storeFilter);
    }

    // The service does the matching: every change of the text asks again at once. A late answer
    // to an older text is dropped by the list page.
    connect(searchField(), &QLineEdit::textChanged, this, [this] {
        // The empty-list text depends on whether a search is typed, so it is renewed together with
        // the request.
        _updateEmptyText();
        reload();
    });
    connect(this, &ListPage::searchSubmitted, this, &ListPage::reload);
    connect(this, &ListPage::primaryTriggered, this, [this] { openEditor(); });
    connect(this, &ListPage::emptyActionTriggered, this, [this] { openEditor(); });
    connect(this, &ListPage::loadFinished, this, [this] { _refreshCards(); });
    // The short label loses the word "Supplier" on a narrow page, so the accessible name is set in
    // full for screen readers.
    connect(this, &ListPage::sizeClassChanged, this, [this](bool wide) {
        primaryButton()->setText(wide ? u"Add Supplier"_s : u"Add"_s);
        primaryButton()->setAccessibleName(u"Add Supplier"_s);
        setSubtitle(wide ? u"Manage your product vendors and supply partners for your store"_s
                         : u"Manage your vendors and supply partners"_s);
    });
    connect(this, &ListPage::actionTriggered, this, [this](int recordIndex, const QString& key) {
        const Supplier& s = model()->record<Supplier>(recordIndex);
        // Asked again at the click, because the role may have changed since the row was drawn.
        if (!_offers(s, key))
            return;
        if (key == "edit"_L1)
            openEditor(s);
        else if (key == "delete"_L1)
            confirmDelete(s.id);
    });
    // A role change while the page is open must hide or show the row actions without rebuilding
    // the page; the direct call below covers the role the user has now.
    connect(&_s.auth, &AuthProvider::changed, this, &SuppliersScreen::_applyRole);
    _applyRole();

    // Runs beside the first list load rather than before it. When the stores arrive the list is
    // loaded again, since the store may have been replaced.
    if (superAdmin)
        runFor(this, _loadStoresForSuperAdmin(), "load stores");
    reload();
}

// Only the role counts; the row and the action key make no difference.
bool SuppliersScreen::_offers(const Supplier&, const QString&) const {
    return !_s.auth.user().isCashier();
}

void SuppliersScreen::_applyRole() {
    // A cashier has no row actions, so no column for them.
    tableView()->setColumnHidden(model()->columnCount() - 1, _s.auth.user().isCashier());
    // The role is no part of the model's data, so a change of it does not by itself redraw rows
    // that ask _offers(). Both views are told to repaint.
    tableView()->viewport()->update();
    cardList()->viewport()->update();
}

void SuppliersScreen::_updateEmptyText() {
    if (searchField()->text().isEmpty())
        setEmptyText(u"No suppliers added yet"_s,
                     u"Add your vendor contacts to link purchase expenses and inventory shipments"_s);
    else
        setEmptyText(u"No suppliers match your search"_s, u"Try adjusting your search query"_s);
}

// The first store found wins: with store 7 chosen and a user of business 3, requests go to 7;
// without a choice they go to 3.
qint64 SuppliersScreen::businessId() const {
    if (_selectedStore)
        return *_selectedStore;
    if (_s.auth.user().businessId)
        return *_s.auth.user().businessId;
    return _s.repository.businessIdFor();
}

// Names come from _stores, which stays empty until _loadStoresForSuperAdmin() has filled it.
QString SuppliersScreen::storeName(qint64 businessId) const {
    return storeNameIn(_stores, businessId);
}

QCoro::Task<std::vector<Supplier>> SuppliersScreen::_loadSuppliers() {
    // Store and text are read before the wait, so one request cannot mix the old store with a
    // newer search.
    const qint64 business = businessId();
    const QString search = searchField()->text().trimmed();
    // Two layers: the outer optional is empty when the page went away during the wait, the inner
    // one when the list could not be read.
    const std::optional<std::optional<QList<Supplier>>> answer =
        co_await whileAlive(this, _s.repository.tryGetSuppliers(business, search));
    // No member may be touched from here on, so an empty list is returned at once.
    if (!answer)
        co_return std::vector<Supplier>{};
    // An unread list is told as such, never shown as "No suppliers added yet".
    co_return recordsOrFailure(*answer, "The suppliers could not be loaded.");
}

// Runs only for a super-admin, after the constructor has created the picker, so _storeFilter is
// used without a null check.
QCoro::Task<> SuppliersScreen::_loadStoresForSuperAdmin() {
    const std::optional<QList<BusinessModel>> answer = co_await loadStoresInto(this, _s.repository, _storeFilter);
    if (!answer)
        co_return;
    // Read after the wait, so a store picked while the list was loading is respected.
    std::optional<qint64> candidate = _selectedStore ? _selectedStore : _s.auth.user().businessId;
    if (!answer->isEmpty()) {
        // A store that is not in the list is replaced by the first one: with stores 4 and 9, a
        // candidate of 7 becomes 4 and a candidate of 9 stays. An empty list leaves the candidate
        // as it was.
        const bool known = candidate && std::any_of(answer->begin(), answer->end(),
                                                    [&](const BusinessModel& b) { return b.id == *candidate; });
        if (!known)
            candidate = answer->first().id;
    }
    // Names and selection are stored before the reload, because the store column and businessId()
    // read them.
    _stores = *answer;
    _selectedStore = candidate;
    _storeFilter->setSelectedBusinessId(_selectedStore);
    reload();
}

void SuppliersScreen::chooseStore(std::optional<qint64> storeId) {
    if (!storeId)
        return;
    _selectedStore = storeId;
    // The picker exists only for a super-admin, but this method is public and can be called
    // without one. Setting it here keeps it in step when the choice comes from code.
    if (_storeFilter)
        _storeFilter->setSelectedBusinessId(storeId);
    reload();
}

void SuppliersScreen::_refreshCards() {
    // Sums what the list holds, so the figures follow the search: two matches with 3 and 5
    // purchases give 2 suppliers and 8 expenses.
    const std::vector<Supplier>& list = model()->typed<Supplier>().records();
    qint64 expenses = 0;
    double spent = 0;
    for (const Supplier& s : list) {
        expenses += s.expenseCount;
        spent += s.totalSpent;
    }
    _cards->setValue(u"suppliers"_s, QString::number(list.size()));
    _cards->setValue(u"expenses"_s, QString::number(expenses));
    _cards->setValue(u"purchased"_s, MoneyFormatter::wholeRupees(spent));
}

QString SuppliersScreen::cardValue(const QString& key) const {
    return _cards->value(key);
}

// Looks only among the loaded rows; a supplier the current search leaves out is not found.
std::optional<Supplier> SuppliersScreen::listed(qint64 supplierId) const {
    return recordWithId<Supplier>(model(), supplierId);
}

// The presence of a supplier switches both the wording here and the request in _save(). The call
// returns while the dialog is still open, and the pointer is valid only until it closes.
ContactFormDialog* SuppliersScreen::openEditor(std::optional<Supplier> supplier) {
    ContactFormDialog::Texts texts;
    texts.title = supplier ? u"Edit Supplier"_s : u"Add New Supplier"_s;
    texts.primaryLabel = supplier ? u"Update Supplier"_s : u"Save Supplier"_s;
    // The ampersand marks the letter used as the keyboard shortcut. The four letters differ, N, P,
    // E and T, which is why Notes is marked on its t.
    texts.nameLabel = u"Vendor / Supplier &Name *"_s;
    texts.phoneLabel = u"&Phone Number"_s;
    texts.emailLabel = u"&Email Address"_s;
    texts.extraLabel = u"No&tes / Description"_s;
    texts.namePlaceholder = u"e.g. Metro Wholesale, Amul Dairy"_s;
    texts.phonePlaceholder = u"+91 9876543210"_s;
    texts.emailPlaceholder = u"orders@metrowholesale.in"_s;
    texts.extraPlaceholder = u"e.g. Supplies daily milk packets & dairy items"_s;
    texts.nameRequired = u"Please enter supplier name"_s;
    texts.extraMultiline = true;
    texts.pairContactFields = true;
    texts.width = 460;
    ContactFormDialog::Initial initial;
    if (supplier)
        initial = {supplier->name, supplier->phone.value_or(QString()), supplier->email.value_or(QString()),
                   supplier->description.value_or(QString())};
    auto* dialog = new ContactFormDialog(texts, initial, this);
    dialog->setObjectName(u"supplierEditor"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ContactFormDialog* form = dialog;
    // The supplier is captured by value, so a reload behind the dialog does not change which
    // record is saved. The form is read only on submit, to get what was typed last.
    dialog->setSubmit([this, form, supplier]() { return _save(supplier, form->values()); });
    dialog->open();
    return dialog;
}

// Returns the message the editor should show, or nothing when it has no error to tell. The
// parameters are taken by value because the coroutine runs on after its caller has returned.
QCoro::Task<std::optional<QString>> SuppliersScreen::_save(std::optional<Supplier> existing, ContactValues values) {
    const qint64 business = businessId();
    // The task is created outside the try block, but a failure within it is rethrown where it is
    // awaited, so the handler below still receives it.
    QCoro::Task<> request = existing ? _s.repository.updateSupplierChecked(existing->id, business, values.name,
                                                                           values.phone, values.email, values.extra)
                                     : _addSupplier(business, values);
    try {
        // A lost answer may still have stored the supplier: the list is read again, and the
        // editor stays with what was typed and says so.
        const ChangeOutcome<bool> change = co_await awaitChange(this, std::move(request), stateReader());
        if (change.lostText)
            co_return change.lostText;
        // The page is gone: neither the reload nor the notice below may run.
        if (change.ownerGone())
            co_return std::nullopt;
    } catch (const std::exception&) {
        // Refused: the editor's own message, with what was typed kept.
        co_return existing ? u"Error saving supplier: Exception: Failed to update supplier. Please try again."_s
                           : u"Error saving supplier: Exception: Failed to save supplier. Please try again."_s;
    }
    // Reached only after an accepted change, so a refusal or a lost answer shows no success
    // notice.
    reload();
    Notices::show(this,
                  u"Supplier \""_s + values.name + (existing ? u"\" updated successfully!"_s : u"\" added successfully!"_s),
                  Notices::success);
    co_return std::nullopt;
}

// Gives the add request the same task type as the update, which the conditional expression in
// _save() needs.
QCoro::Task<> SuppliersScreen::_addSupplier(qint64 business, ContactValues values) {
    co_await _s.repository.addSupplierChecked(business, values.name, values.phone, values.email, values.extra);
}

// Does nothing for a supplier no longer listed, while another deletion is running, or for a
// cashier, even when called from code. The coroutine gets its own copy, so the name survives a
// reload of the list.
void SuppliersScreen::confirmDelete(qint64 supplierId) {
    const std::optional<Supplier> supplier = listed(supplierId);
    if (!supplier || _deleting || _s.auth.user().isCashier())
        return;
    runFor(this, _confirmDeleteSupplier(*supplier), "delete supplier");
}

// The store is fixed before the question is asked, so changing it later does not redirect the
// deletion.
QCoro::Task<> SuppliersScreen::_confirmDeleteSupplier(Supplier supplier) {
    // The same store as the editor's: a super-admin deletes in the store the list shows.
    const qint64 business = businessId();
    const std::optional<bool> yes = co_await whileAlive(
        this, confirm(this, u"Delete Supplier?"_s,
                      u"Are you sure you want to remove \""_s + supplier.name +
                          u"\"? Past expenses linked to this vendor will remain preserved."_s,
                      u"Delete"_s, true));
    // The flag is tested again because confirmDelete() looked at it before the question, and
    // another deletion may have started while it was open.
    if (!yes || !*yes || _deleting)
        co_return;
    // Flag and disabled body together keep the user from starting a second change until the answer
    // is in.
    _deleting = true;
    body()->setEnabled(false);
    // Both results are kept until after the try block, so the page is released in one place before
    // a message is shown.
    std::optional<QString> failure;
    std::optional<QString> lost;
    try {
        const ChangeOutcome<bool> change =
            co_await awaitChange(this, _s.repository.deleteSupplierChecked(supplier.id, business), stateReader());
        // Leaves without resetting the flag or the body, which belong to a page that no longer
        // exists.
        if (change.ownerGone())
            co_return;
        lost = change.lostText;
    } catch (const std::exception& e) {
        // The service's reason (purchases still linked to the supplier) or the missing connection.
        failure = failureNotice(u"Failed to delete supplier"_s, e, u"Failed to delete supplier"_s);
    }
    _deleting = false;
    body()->setEnabled(true);
    // It is not known whether the supplier was removed, so neither success nor failure is claimed.
    if (lost) {
        tellLostAnswer(this, *lost);
        co_return;
    }
    if (failure) {
        Notices::show(this, *failure, Notices::failure);
        co_return;
    }
    reload();
    Notices::show(this, u"Supplier \""_s + supplier.name + u"\" removed"_s, Notices::success);
}

} // namespace veskora

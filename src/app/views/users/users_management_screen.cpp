/*
 * Shows the staff accounts as a table or as cards and runs the create, edit and delete steps on
 * them. The constructor settles access first; for a user who is no administrator it puts up a
 * notice and stops, so later methods test `_restricted` before using widgets that were never
 * built. Otherwise a queued call starts the first load, whose result fills `_accounts` for the
 * count and the list model for display. Search and store choice only change the model's filter,
 * without asking the service again. Successful changes reload the list, and the editor and delete
 * steps check permission themselves, whichever signal started them.
 */
#include "users_management_screen.h"

#include "config/style_tokens.h"
#include "models/business_model.h"
#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/record_table_model.h"
#include "views/common/tables/page_scroll.h"
#include "views/users/staff_user_editor.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

using A = StaffAccount;

// The width that marks a column only a card shows; the table hides it.
constexpr int kCardOnlyWidth = 1;

// The page goes compact below this window width.
constexpr int kCompactBelow = 768;

// The kit's badge tones nearest to the role colours: green, the shop's colour, violet, blue.
CellTone roleTone(const A& a) {
    // The key is already lower-cased, so a stored "ADMIN" matches as well. Cashier and unknown
    // roles fall through to the last tone.
    const QString key = a.roleKey();
    if (key == u"superadmin"_s)
        return CellTone::Success;
    if (key == u"admin"_s)
        return CellTone::Amount;
    if (key == u"manager"_s)
        return CellTone::Accent;
    return CellTone::Info;
}

QString quoted(const QString& text) {
    return u"\""_s + text + u"\""_s;
}

// Takes the services as a parameter because the constructor needs this text for the base class,
// before `_s` is initialised.
QString subtitleFor(const UsersManagementScreen::Services& s) {
    if (s.auth.user().isSuperAdmin())
        return u"Audit all platform staff and store tenant accounts"_s;
    return u"Create staff accounts & manage role-based system access (Admin, Cashier, Manager) for "_s +
           s.settings.storeSettings().storeName;
}

// The object name is also the selector of the style sheet, so the style reaches this label alone.
// The background is the text colour at 12 percent opacity, written with its alpha part first as Qt
// style sheets read it. Plain text format keeps a store name with angle brackets from being read
// as markup.
QLabel* chip(const QString& name, QWidget* parent, const QColor& colour) {
    auto* label = new KitLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(u"QLabel#%1 { background: %2; color: %3; border-radius: 10px; padding: 4px 10px; font-weight: 600; }"_s
                             .arg(name, withOpacity(colour, 0.12).name(QColor::HexArgb), colour.name()));
    return label;
}

} // namespace

// One list of columns serves both layouts. The first four are the table's; the next three repeat
// some of the values as card lines and carry the marker width by which the constructor finds and
// hides them in the table. The last holds the buttons of both layouts.
std::vector<ColumnSpec<StaffAccount>> staffColumns(bool viewerIsSuperAdmin, std::function<bool()> onCards) {
    std::vector<ColumnSpec<A>> c;
    c.push_back({.header = u"STAFF NAME"_s, .text = [](const A& a) { return a.displayName(); },
                 .card = CardSlot::Title, .stretch = 28});
    c.push_back({.header = u"EMAIL / LOGIN ID"_s, .text = [](const A& a) { return a.login(); },
                 .tone = [](const A&) { return CellTone::Muted; }, .card = CardSlot::Subtitle,
                 .stretch = 26});
    c.push_back({.header = u"ROLE PERMISSION"_s, .text = [](const A& a) { return a.roleLabel(); },
                 .tone = roleTone, .kind = CellKind::Badge, .card = CardSlot::Badge, .stretch = 20});
    // Hidden on the card in this form because a captioned detail line further down shows the same
    // value there.
    c.push_back({.header = u"STORE TENANT"_s, .text = [](const A& a) { return a.tenantText(); },
                 .card = CardSlot::Hidden, .stretch = 16});
    // A card's detail lines (hidden in the table).
    c.push_back({.header = u"Email / Login ID"_s, .text = [](const A& a) {
                     return a.login().isEmpty() ? u"No email registered"_s : a.login();
                 }, .width = kCardOnlyWidth, .exported = false});
    c.push_back({.header = u"Permission Role"_s, .text = [](const A& a) { return a.roleLabel(); },
                 .width = kCardOnlyWidth, .exported = false});
    c.push_back({.header = u"Assigned Store Tenant"_s, .text = [](const A& a) { return a.tenantText(); },
                 .width = kCardOnlyWidth, .exported = false});
    // A card names its buttons in words of its own.
    c.push_back({.header = u"ACTIONS"_s, .kind = CellKind::Actions,
                 .alignment = Qt::AlignRight | Qt::AlignVCenter, .width = 200,
                 .actions = {{u"edit"_s, u"Edit User"_s}, {u"delete"_s, u"Delete User"_s, true},
                             {u"editStaff"_s, u"Edit Staff"_s}, {u"deleteStaff"_s, u"Delete"_s, true}},
                 .offers = [viewerIsSuperAdmin, onCards](const A& a, const QString& key) {
                     // Without a callback the list counts as a table, so the card buttons are not
                     // offered.
                     const bool cards = onCards && onCards();
                     const bool cardKey = key == "editStaff"_L1 || key == "deleteStaff"_L1;
                     // Exactly one pair of buttons fits the current layout: on cards "editStaff"
                     // compares true with true and is offered, while "edit" compares true with
                     // false and is not. The permission check then removes both for an account the
                     // viewer may not manage.
                     return cards == cardKey && mayManageAccount(a, viewerIsSuperAdmin);
                 }});
    return c;
}

// The column callback captures the page but asks `isWide` only when a button is offered, so it
// follows later changes of width.
UsersManagementScreen::UsersManagementScreen(Services services, QWidget* parent)
    : ListPage(u"User Management"_s, subtitleFor(services),
               RecordTableModel::create(staffColumns(services.auth.user().isSuperAdmin(), [this] { return !isWide(); })),
               parent),
      _s(services) {
    setObjectName(u"usersManagementScreen"_s);
    if (auto* subtitle = findChild<QLabel*>(u"listPageSubtitle"_s))
        subtitle->setWordWrap(true);
    // Decided once, when the page is built; a later change of the session does not turn the
    // restricted page into the full one.
    _restricted = !_s.auth.user().isAdmin();
    if (_restricted) {
        // Nothing of the page is built and nothing is asked of the service.
        auto* box = new QFrame(sectionHost());
        box->setObjectName(u"usersRestricted"_s);
        auto* column = new QVBoxLayout(box);
        const StyleTokens t = StyleTokens::forWidget(this);
        auto* lock = new KitLabel(box);
        lock->setPixmap(glyphPixmap(ComponentGlyph::Shield, t.danger, 40));
        lock->setAlignment(Qt::AlignCenter);
        auto* title = new KitLabel(u"Access Restricted"_s, box);
        title->setObjectName(u"usersRestrictedTitle"_s);
        t.title.applyTo(title);
        title->setAlignment(Qt::AlignCenter);
        auto* text = new KitLabel(u"Only Store Administrators and Superadmins have permission to manage staff accounts."_s, box);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        t.subtitle.applyTo(text);
        column->addStretch(1);
        column->addWidget(lock);
        column->addWidget(title);
        column->addWidget(text);
        column->addStretch(2);
        setAlternateSection(box);
        showSection(true);
        refreshButton()->hide();
        if (auto* subtitle = findChild<QLabel*>(u"listPageSubtitle"_s))
            subtitle->hide();
        // Leaving here means no loader, no signal connections and no queued load. The chips and
        // the store filter stay null.
        return;
    }

    setLoader<StaffAccount>([this]() -> QCoro::Task<std::vector<StaffAccount>> {
        // Remembered before the wait, so that an answer can be recognised as belonging to an older
        // load.
        const quint64 mine = generation();
        // A super-admin audits every account of the platform; an administrator sees the store's.
        std::optional<qint64> business;
        // For a super-admin the store stays empty, which asks for accounts of every store. For
        // others the session's store is used, else the repository's.
        if (!_isSuperAdmin())
            business = _s.auth.user().businessId ? *_s.auth.user().businessId : _s.repository.businessIdFor();
        // The answer has two layers: the outer one is empty when the page is gone, the inner one
        // when the read failed. A list with no entries is a valid answer and simply means no
        // staff.
        const std::optional<std::optional<QList<OrderedJson>>> answer =
            co_await whileAlive(this, _s.repository.tryGetPlatformUsers(business), "staff accounts");
        std::vector<StaffAccount> list;
        // This test has to come first, since the lines below use members of the page.
        if (!answer)
            co_return list;
        // A read that failed is told as a failure, not shown as a store without staff.
        if (!*answer)
            throw ServiceError(u"The staff accounts could not be read"_s);
        for (const OrderedJson& map : **answer)
            list.push_back(StaffAccount::fromMap(map));
        // If a newer load has started meanwhile, its result must not be overwritten by this older
        // one, or the count would no longer match the list.
        if (mine == generation())
            _accounts = list;
        co_return list;
    });
    // Runs whether or not the load succeeded; it brings the filter, the empty text and the count
    // up to date.
    connect(this, &ListPage::loadFinished, this, [this](bool) { _applyFilter(); });

    QPushButton* add = setPrimaryAction(u"Add Staff User"_s);
    add->setObjectName(u"usersAdd"_s);
    connect(this, &ListPage::primaryTriggered, this,
            [this] { runFor(this, showAddOrEditUserDialog(std::nullopt), "add staff user"); });
    setSearchPlaceholder(u"Search staff by name or email..."_s);
    searchField()->setAccessibleName(u"Search staff"_s);
    // The search applies as it is typed.
    connect(searchField(), &QLineEdit::textChanged, this, [this] { _applyFilter(); });
    setErrorTitle(u"Error loading staff users"_s);
    setItemLabel(u"accounts"_s);
    // The table and the wide header and toolbar go together.
    setTableFrom(kCompactBelow);
    // The record is copied out of the model, because the dialogs outlast this call and a reload
    // may replace the rows meanwhile. Both layouts' keys lead to the same two steps.
    connect(this, &ListPage::actionTriggered, this, [this](int index, const QString& key) {
        const StaffAccount account = model()->record<StaffAccount>(index);
        if (key == u"edit"_s || key == u"editStaff"_s)
            runFor(this, showAddOrEditUserDialog(account), "edit staff user");
        else if (key == u"delete"_s || key == u"deleteStaff"_s)
            runFor(this, confirmDeleteUser(account), "delete staff user");
    });
    // Activating a row has no button that could be withheld, so permission is tested here. A row
    // the viewer may not manage does nothing.
    connect(this, &ListPage::recordActivated, this, [this](int index) {
        const StaffAccount account = model()->record<StaffAccount>(index);
        if (mayManageAccount(account, _isSuperAdmin()))
            runFor(this, showAddOrEditUserDialog(account), "edit staff user");
    });

    // Matches the marker width from `staffColumns`, so a further card-only column is hidden
    // without a change here.
    for (int c = 0; c < model()->columnCount(); ++c)
        if (model()->source().width(c) == kCardOnlyWidth)
            tableView()->setColumnHidden(c, true);
    // Creates both chips, so it comes before `_applyFilter`, which writes the count.
    setSummary(_buildTop());
    // The scope chip and the subtitle name the store as the session and the settings now have it.
    connect(&_s.auth, &AuthProvider::changed, this, &UsersManagementScreen::_refreshTexts);
    connect(&_s.settings, &SettingsProvider::changed, this, &UsersManagementScreen::_refreshTexts);
    if (_isSuperAdmin()) {
        // Only a super-admin gets this dropdown; for others the pointer stays null and the methods
        // using it test for that. A choice goes through `setSelectedStore`, the same path that
        // code calling from outside takes.
        _storeFilter = new StoreFilterDropdown({}, std::nullopt, [this](std::optional<qint64> id) { setSelectedStore(id); },
                                               _s.settings.isDarkMode(), false, true, std::nullopt, this);
        _storeFilter->setObjectName(u"usersStoreFilter"_s);
        _storeFilter->setAccessibleName(u"Store filter"_s);
        setStoreFilter(_storeFilter);
    }
    _applyFilter();
    scrollPageWhenShort(this);
    // Queued, so both requests start from the event loop after the constructor has returned. With
    // the page as context object, the call is dropped if the page is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            runFor(this, _loadStoresForSuperAdmin(), "stores for staff");
            reload();
        },
        Qt::QueuedConnection);
}

bool UsersManagementScreen::_isSuperAdmin() const {
    return _s.auth.user().isSuperAdmin();
}

// The count chip starts without text; `_applyFilter` fills it at the end of the constructor.
QWidget* UsersManagementScreen::_buildTop() {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* top = new QWidget(sectionHost());
    takeNoTabStop(top);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _scope = chip(u"usersScope"_s, top, t.primary);
    _scope->setText(scopeText());
    _count = chip(u"usersCount"_s, top, t.mutedText);
    row->addWidget(_scope);
    row->addWidget(_count);
    row->addStretch(1);
    return top;
}

QString UsersManagementScreen::scopeText() const {
    if (_isSuperAdmin())
        return u"Global Platform Users"_s;
    // The session may not carry the shop's name (a remembered sign-in); the store settings do.
    QString name = _s.auth.businessName();
    // A name of blanks only counts as missing too.
    if (name.trimmed().isEmpty())
        name = _s.settings.storeSettings().storeName;
    return u"Store: "_s + name;
}

// Counts the loaded accounts, not the visible ones: with 12 loaded and a search that matches 3, it
// still says 12.
QString UsersManagementScreen::countText() const {
    return (_compact ? u"Staff: "_s : u"Total Staff Accounts: "_s) + QString::number(_accounts.size());
}

void UsersManagementScreen::resizeEvent(QResizeEvent* event) {
    ListPage::resizeEvent(event);
    if (_restricted)
        return;
    // Measured on the window, not on this page, so a side bar does not shift the limit. At 767 the
    // page is compact, at 768 it is not.
    const bool compact = window()->width() < kCompactBelow;
    // `_sized` lets the first resize through even when the result equals the initial false, so the
    // texts are set at least once. After that only crossing the limit causes work.
    if (compact == _compact && _sized)
        return;
    _compact = compact;
    _sized = true;
    _refreshTexts();
}

// Called on a change of width, session or settings, so it derives each text afresh. The chips are
// tested because they exist only once the top row has been built.
void UsersManagementScreen::_refreshTexts() {
    if (_restricted)
        return;
    const QString add = _compact ? u"Add"_s : u"Add Staff User"_s;
    primaryButton()->setText(add);
    primaryButton()->setAccessibleName(add);
    setSubtitle(_compact ? u"Manage staff accounts & permissions"_s : subtitleFor(_s));
    if (_scope)
        _scope->setText(scopeText());
    if (_count)
        _count->setText(countText());
}

// The choice is stored before filtering, since `_applyFilter` reads it from the member. The
// dropdown is updated as well, so a store set from code shows there. No value means all stores.
void UsersManagementScreen::setSelectedStore(std::optional<qint64> store) {
    _selectedStore = store;
    if (_storeFilter)
        _storeFilter->setSelectedBusinessId(store);
    _applyFilter();
}

void UsersManagementScreen::_applyFilter() {
    if (_restricted)
        return;
    const bool superAdmin = _isSuperAdmin();
    const std::optional<qint64> store = _selectedStore;
    const QString search = searchField()->text();
    // The filter works on copies of the role, the store and the search text. It does not notice
    // later changes, so whatever changes one of them has to call this method again.
    model()->setFilter<StaffAccount>(
        [superAdmin, store, search](const StaffAccount& a) { return passesStaffFilter(a, superAdmin, store, search); });
    // The wording depends on the search alone; a chosen store without staff gives the first text.
    if (search.isEmpty())
        setEmptyText(u"No staff users registered for this store yet"_s, QString());
    else
        setEmptyText(u"No staff found matching "_s + quoted(search), QString());
    if (_count)
        _count->setText(countText());
}

QCoro::Task<> UsersManagementScreen::_loadStoresForSuperAdmin() {
    if (!_isSuperAdmin() || !_storeFilter)
        co_return;
    // Shows the dropdown as busy until the request has ended, with or without a result.
    _storeFilter->setLoading(true);
    std::optional<QList<BusinessModel>> stores;
    // A failed request is passed over quietly: the dropdown keeps the stores it had, and the staff
    // list, which loads separately, is unaffected.
    try {
        stores = co_await whileAlive(this, _s.repository.getBusinesses(), "stores");
    } catch (const std::exception&) {
    }
    if (!stores && !_storeFilter)
        co_return;
    if (stores)
        _storeFilter->setBusinesses(*stores);
    _storeFilter->setLoading(false);
}

// The chosen store counts only for a super-admin. The result may be empty, in which case the
// editor falls back to the repository's store.
std::optional<qint64> UsersManagementScreen::_newAccountStore() const {
    if (_isSuperAdmin() && _selectedStore)
        return _selectedStore;
    return _s.auth.user().businessId;
}

QCoro::Task<> UsersManagementScreen::showAddOrEditUserDialog(std::optional<StaffAccount> account) {
    // Tested again here because the method is public and can be called without going through the
    // list's buttons. No account means create, which has nothing to check.
    if (account && !mayManageAccount(*account, _isSuperAdmin()))
        co_return;
    // Noted before the account is moved into the editor, as the message at the end still needs it.
    const bool editing = account.has_value();
    auto* editor = new StaffUserEditor({_s.repository, _isSuperAdmin(), _newAccountStore()}, std::move(account), this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor, &StaffUserEditor::failed, this, [this](const QString& text) {
        Notices::show(this, text, Notices::failure);
    });
    // The dialog deletes itself on closing, so it is reached only through a guarded pointer.
    QPointer<StaffUserEditor> guard(editor);
    QString savedName;
    // The name is copied at the moment of acceptance, because the editor may already be deleted
    // when the wait below ends.
    connect(editor, &QDialog::accepted, this, [guard, &savedName] {
        if (guard)
            savedName = guard->savedName();
    });
    Q_EMIT dialogOpened(editor);
    // No value means the page is gone, false that the editor was closed without saving. Neither
    // reloads the list nor shows a message.
    const std::optional<bool> saved = co_await whileAlive(this, editor->run(), "staff editor");
    if (!saved || !*saved)
        co_return;
    reload();
    Notices::show(this, u"Staff user "_s + quoted(savedName) + (editing ? u" updated successfully!"_s : u" added successfully!"_s),
                  Notices::success);
}

QCoro::Task<> UsersManagementScreen::confirmDeleteUser(StaffAccount account) {
    if (!mayManageAccount(account, _isSuperAdmin()))
        co_return;
    // Taken once, so the question and the final message name the account alike even if the list
    // changes in between.
    const QString name = account.displayName();
    const std::optional<bool> yes = co_await whileAlive(
        this,
        confirm(this, u"Delete Staff User?"_s,
                u"Are you sure you want to remove "_s + quoted(name) +
                    u"? They will no longer be able to log in to this store."_s,
                u"Delete User"_s, true),
        "delete question");
    // Without a clear yes nothing is sent; a page that went away during the question ends here as
    // well.
    if (!yes || !*yes)
        co_return;
    try {
        // The answer is true only when the deletion is confirmed, so the success message below
        // cannot appear for a request whose outcome is unknown.
        const bool done =
            co_await changeFromPage(this, _s.repository.deleteStoreUserChecked(account.idValue()), stateReader());
        if (!done)
            co_return; // gone, or the answer was lost and the list now shows the service's accounts
    } catch (const std::exception& e) {
        // The service's reason (one's own account, another store's) or the missing connection.
        Notices::show(this, failureNotice(u"Failed to delete user"_s, e, u"Failed to delete user"_s),
                      Notices::failure);
        co_return;
    }
    // Reached only after a confirmed deletion; the row disappears through the reload, not by being
    // removed from the model here.
    reload();
    Notices::show(this, u"User "_s + quoted(name) + u" deleted"_s, Notices::success);
}

} // namespace veskora

#include "stores_list_page.h"

#include "models/business_update.h"
#include "services/data_repository.h"
#include "utils/money_formatter.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/dialogs/store_create_dialog.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"
#include "views/common/tables/change_request.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kStoreCardName = 2;
constexpr int kStoreCardDescription = 3;

QString descriptionOf(const BusinessModel& s) {
    return s.description.value_or(QString());
}

QString statusText(const BusinessModel& s) {
    return s.isActive ? u"Active Store"_s : u"Inactive"_s;
}

QLineEdit* oneLine(const QString& hint, const QString& text = {}) {
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(hint);
    edit->setText(text);
    return edit;
}

} // namespace

std::vector<ColumnSpec<BusinessModel>> storeColumns() {
    std::vector<ColumnSpec<BusinessModel>> c;
    c.push_back({.header = u"#"_s, .text = [](const BusinessModel& s) {
                     return s.hasReadableId ? u"#"_s + QString::number(s.id) : u"-"_s;
                 }, .tone = [](const BusinessModel&) { return CellTone::Success; }, .kind = CellKind::Badge,
                 .card = CardSlot::Hidden, .width = 64});
    // The first store is the platform's default one. The name is the column that gives way last:
    // it has what the fixed columns leave.
    c.push_back({.header = u"STORE / TENANT"_s, .text = [](const BusinessModel& s) {
                     QString t = s.name;
                     if (s.id == 1 && s.hasReadableId)
                         t += u"  · DEFAULT"_s;
                     if (!descriptionOf(s).isEmpty())
                         t += u"  —  "_s + descriptionOf(s);
                     return t;
                 }, .card = CardSlot::Hidden, .stretch = 1});
    // Name and description feed the cards only.
    c.push_back({.header = u"NAME"_s, .text = [](const BusinessModel& s) {
                     return s.hasReadableId ? u"#"_s + QString::number(s.id) + u"  "_s + s.name : s.name;
                 }, .card = CardSlot::Title, .exported = false});
    c.push_back({.header = u"DESCRIPTION"_s, .text = descriptionOf, .card = CardSlot::Subtitle, .exported = false});
    c.push_back({.header = u"STATUS"_s, .text = statusText,
                 .tone = [](const BusinessModel& s) { return s.isActive ? CellTone::Success : CellTone::Muted; },
                 .kind = CellKind::Badge, .card = CardSlot::Badge, .width = 130});
    c.push_back({.header = u"REVENUE"_s,
                 .text = [](const BusinessModel& s) { return MoneyFormatter::wholeRupees(s.totalRevenue); },
                 .kind = CellKind::Amount, .card = CardSlot::Amount, .alignment = Qt::AlignLeft | Qt::AlignVCenter,
                 .width = 120});
    c.push_back({.header = u"ORDERS"_s, .text = [](const BusinessModel& s) { return QString::number(s.totalBills); },
                 .width = 90});
    c.push_back({.header = u"PRODUCTS / USERS"_s, .text = [](const BusinessModel& s) {
                     return QString::number(s.productCount) + u" / "_s + QString::number(s.userCount);
                 }, .tone = [](const BusinessModel&) { return CellTone::Muted; }, .width = 160});
    // A row whose id could not be read names no store: nothing may be changed through it.
    c.push_back({.header = u"ACTIONS"_s, .kind = CellKind::Actions, .alignment = Qt::AlignRight | Qt::AlignVCenter,
                 .width = 230,
                 .actions = {{u"edit"_s, u"Edit"_s}, {u"delete"_s, u"Delete"_s, true}, {u"manage"_s, u"Manage"_s}},
                 .offers = [](const BusinessModel& s, const QString&) { return s.hasReadableId; }});
    // The listing keeps the service's order.
    for (auto& spec : c)
        spec.sortable = false;
    return c;
}

bool storeMatches(const BusinessModel& store, const QString& query, const QString& status) {
    const QString q = query.trimmed().toLower();
    const bool found = q.isEmpty() || store.name.toLower().contains(q) ||
                       (store.description && store.description->toLower().contains(q)) ||
                       QString::number(store.id).contains(q);
    if (!found)
        return false;
    if (status == "active"_L1)
        return store.isActive;
    if (status == "inactive"_L1)
        return !store.isActive;
    return true;
}

StoresListPage::StoresListPage(DataRepository& repository, QWidget* parent)
    : ListPage(u"Stores & Businesses Directory"_s, u"Provision and configure individual store tenants."_s,
               RecordTableModel::create(storeColumns()), parent),
      _repository(repository) {
    setObjectName(u"storesListPage"_s);
    setLoader<BusinessModel>([this]() -> QCoro::Task<std::vector<BusinessModel>> {
        const QList<BusinessModel> list = co_await _repository.getBusinesses();
        co_return std::vector<BusinessModel>(list.begin(), list.end());
    });
    QPushButton* add = setPrimaryAction(u"Add New Store"_s);
    add->setObjectName(u"storesAddStore"_s);
    connect(this, &ListPage::primaryTriggered, this, &StoresListPage::addStore);
    setSearchPlaceholder(u"Search stores by name..."_s);
    setEmptyText(u"No stores match your filters."_s, u"Try another search or status."_s);
    setErrorTitle(u"Failed to load stores"_s);
    setItemLabel(u"stores"_s);
    model()->setPageSize(10);
    tableView()->setColumnHidden(kStoreCardName, true);
    tableView()->setColumnHidden(kStoreCardDescription, true);

    setPills({{u"all"_s, u"All"_s}, {u"active"_s, u"Active"_s}, {u"inactive"_s, u"Inactive"_s}}, _statusFilter);
    connect(this, &ListPage::pillChosen, this, &StoresListPage::setStatusFilter);

    // The view switch: the table, or cards at any width.
    auto* separator = new QFrame;
    separator->setFrameShape(QFrame::VLine);
    separator->setFixedHeight(26);
    addFilterWidget(separator);
    const auto viewButton = [this](const QString& text, const QString& tip, const QString& name) {
        auto* b = new QToolButton;
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setMinimumHeight(32);
        addFilterWidget(b);
        return b;
    };
    _tableButton = viewButton(u"Table"_s, u"Table Listing View"_s, u"storesTableView"_s);
    _cardsButton = viewButton(u"Cards"_s, u"Cards Grid View"_s, u"storesCardsView"_s);
    connect(_tableButton, &QToolButton::clicked, this, [this] { setTableView(true); });
    connect(_cardsButton, &QToolButton::clicked, this, [this] { setTableView(false); });
    _syncViewButtons();
    // The cards stand one, two or three to a row by the room they have.
    setCardColumns([](int width) { return width >= 1150 ? 3 : width >= 750 ? 2 : 1; });

    // The search applies as it is typed; Enter changes nothing more.
    connect(searchField(), &QLineEdit::textChanged, this, &StoresListPage::_applyFilter);
    connect(this, &ListPage::actionTriggered, this, [this](int recordIndex, const QString& key) {
        const BusinessModel store = model()->record<BusinessModel>(recordIndex);
        if (key == "edit"_L1)
            quickEdit(store);
        else if (key == "delete"_L1)
            deleteStore(store);
        else if (key == "manage"_L1 && store.hasReadableId)
            Q_EMIT openStore(store);
    });
    connect(this, &ListPage::recordActivated, this, [this](int recordIndex) {
        const BusinessModel store = model()->record<BusinessModel>(recordIndex);
        if (store.hasReadableId)
            Q_EMIT openStore(store);
    });
    _applyFilter();
    reload();
}

const std::vector<BusinessModel>& StoresListPage::stores() const {
    return model()->typed<BusinessModel>().records();
}

void StoresListPage::setStatusFilter(const QString& key) {
    _statusFilter = key;
    setSelectedPill(key);
    _applyFilter();
}

void StoresListPage::setTableView(bool table) {
    _isTableView = table;
    setCardsPreferred(!table);
    _syncViewButtons();
}

void StoresListPage::_syncViewButtons() {
    _tableButton->setChecked(_isTableView);
    _cardsButton->setChecked(!_isTableView);
}

void StoresListPage::_applyFilter() {
    // A search or a tab keeps the page asked for; the model brings it back to the last page there is.
    const int page = model()->page();
    model()->setFilter<BusinessModel>([query = searchField()->text(), status = _statusFilter](const BusinessModel& s) {
        return storeMatches(s, query, status);
    });
    model()->setPage(page);
}

void StoresListPage::addStore() {
    runFor(this, _showAddOrQuickEditStoreDialog(std::nullopt), "create store");
}

void StoresListPage::quickEdit(const BusinessModel& store) {
    if (store.hasReadableId)
        runFor(this, _showAddOrQuickEditStoreDialog(store), "edit store");
}

void StoresListPage::deleteStore(const BusinessModel& store) {
    if (store.hasReadableId)
        runFor(this, _confirmDeleteStore(store), "delete store");
}

QCoro::Task<> StoresListPage::_showAddOrQuickEditStoreDialog(std::optional<BusinessModel> store) {
    if (!store) {
        StoreCreateWording w;
        w.message = u"Set up a new isolated business tenant. The store owner / admin account is optional."_s;
        w.nameLabel = u"STORE / BUSINESS &NAME *"_s;
        w.nameHint = u"e.g. Pizza Palace Cafe"_s;
        w.descriptionLabel = u"&DESCRIPTION / LOCATION (OPTIONAL)"_s;
        w.descriptionHint = u"e.g. Downtown Branch"_s;
        w.adminHeading = u"Store Owner / Admin Account (Optional)"_s;
        w.adminNameLabel = u"&OWNER NAME"_s;
        w.adminNameHint = u"e.g. Priya Sharma"_s;
        w.adminEmailLabel = u"OWNER &USERNAME / EMAIL"_s;
        w.adminEmailHint = u"e.g. storeowner1"_s;
        w.adminPasswordLabel = u"OWNER &PASSWORD"_s;
        w.adminPasswordHint = u"••••••••"_s;
        w.emptyAsNull = false; // the listing sends an empty field as an empty text
        QPointer<StoresListPage> self(this);
        const std::function<void()> reloadList = [self] {
            if (self)
                self->reload();
        };
        co_await createStoreWithDialog(this, _repository, w, reloadList, stateReader());
        co_return;
    }
    auto* dialog = new FormDialog(u"Edit Store #"_s + QString::number(store->id), u"Save Changes"_s, this);
    dialog->setObjectName(u"storeDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(480);
    dialog->addMessage(u"Update store properties and status"_s);
    auto* name = oneLine(u"e.g. Pizza Palace Cafe"_s, store->name);
    auto* description = oneLine(u"e.g. Downtown Branch"_s, descriptionOf(*store));
    dialog->addField(u"name"_s, u"STORE / BUSINESS &NAME *"_s, name);
    dialog->addField(u"description"_s, u"&DESCRIPTION / LOCATION (OPTIONAL)"_s, description);
    auto* status = new QComboBox;
    status->addItem(u"Active"_s, 1);
    status->addItem(u"Disabled / Inactive"_s, 0);
    status->setCurrentIndex(store->isActive ? 0 : 1);
    dialog->addField(u"status"_s, u"STORE &STATUS"_s, status);
    dialog->setValidator([name] {
        QMap<QString, QString> errors;
        if (name->text().trimmed().isEmpty())
            errors.insert(u"name"_s, u"Please enter store name"_s);
        return errors;
    });
    // The answer is told in a notice once the dialog has closed, whatever it was; a lost answer
    // keeps the dialog open with what was typed, over the stores as the service now has them.
    auto ok = std::make_shared<bool>(false);
    QPointer<StoresListPage> self(this);
    const StateReader readState = stateReader();
    dialog->setSubmit([=]() -> QCoro::Task<std::optional<QString>> {
        if (!self)
            co_return std::nullopt;
        // The quick edit changes name, description and status only. The store's GST number,
        // GST type, colour and logo go as null, which the service reads as "unchanged": the
        // listing's copies may be older than what the store's administrator has saved since.
        BusinessUpdate u;
        u.name = name->text().trimmed();
        u.description = description->text().trimmed();
        u.isActive = status->currentData().toInt() == 1;
        const StateReader readAgain = readState;
        DataRepository& repository = self->_repository;
        bool lost = false;
        try {
            co_await repository.updateBusinessChecked(store->id, u);
            *ok = true;
        } catch (const std::exception& e) {
            lost = answerLost(e); // a refusal is told once the dialog has closed
        }
        if (lost)
            co_return co_await detail::readStateAfterLostAnswer(readAgain);
        co_return std::nullopt;
    });
    const std::optional<bool> saved = co_await whileAlive(this, dialog->run());
    if (!saved || !*saved)
        co_return;
    if (!*ok) {
        Notices::show(this, u"Failed to update store"_s, Notices::failure);
        co_return;
    }
    Notices::show(this, u"Store updated successfully"_s, Notices::success);
    reload();
}

QCoro::Task<> StoresListPage::_confirmDeleteStore(BusinessModel store) {
    const QString text =
        u"Are you sure you want to permanently delete \""_s + store.name + u"\" (Store #"_s +
        QString::number(store.id) +
        u")?\n\n\u26A0\uFE0F THIS WILL PERMANENTLY PURGE FROM DATABASE:\n"
        "• All Products, Barcodes, Inventory & Categories\n"
        "• All Customer Orders, Thermal Receipts & Bill Items\n"
        "• All Registered Customers, Suppliers & Recorded Expenses\n"
        "• All Store Admin, Manager & Cashier User Accounts\n"
        "• All Custom Store Logos & Store Settings\n\n"
        "This action cannot be undone. All tenant data will be completely erased."_s;
    const std::optional<bool> yes = co_await whileAlive(
        this, confirm(this, u"Delete Store & All Data?"_s, text, u"Permanently Delete Store"_s, true));
    if (!yes || !*yes)
        co_return;
    body()->setEnabled(false);
    bool deleted = false;
    std::optional<QString> lost;
    try {
        const ChangeOutcome<bool> change =
            co_await awaitChange(this, _repository.deleteBusinessChecked(store.id), stateReader());
        if (change.ownerGone())
            co_return;
        deleted = change.answer.has_value();
        lost = change.lostText;
    } catch (const std::exception&) {
        // Refused by the service: the page's own message below.
    }
    body()->setEnabled(true);
    if (lost) {
        tellLostAnswer(this, *lost);
        co_return;
    }
    if (!deleted) {
        Notices::show(this, u"Failed to delete store. Please check server logs."_s, Notices::failure);
        co_return;
    }
    Notices::show(this, u"Store \""_s + store.name + u"\" and all its database records were successfully deleted."_s,
                  Notices::success);
    reload();
}

} // namespace veskora

#include "stores_list_page.h"

#include "config/style_tokens.h"
#include "models/business_update.h"
#include "services/data_repository.h"
#include "utils/money_formatter.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/dialogs/store_create_dialog.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"
#include "views/common/tables/change_request.h"
#include "views/stores/store_card_delegate.h"
#include "views/stores/store_name_cell.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kStoreName = 1;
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
    // The name with the default store's badge, and the description under it (its own cell
    // painter). The name, the status and the figures share what the number and the buttons leave
    // (three parts to the name, two to the status and the revenue, one to each count), so the table
    // fits the page at any width, its titles and cells ending in "…" where they must.
    c.push_back({.header = u"STORE / TENANT"_s, .text = [](const BusinessModel& s) { return s.name; },
                 .card = CardSlot::Hidden, .stretch = 3});
    // Name and description feed the cards only.
    c.push_back({.header = u"NAME"_s, .text = [](const BusinessModel& s) {
                     return s.hasReadableId ? u"#"_s + QString::number(s.id) + u"  "_s + s.name : s.name;
                 }, .card = CardSlot::Title, .exported = false});
    c.push_back({.header = u"DESCRIPTION"_s, .text = descriptionOf, .card = CardSlot::Subtitle, .exported = false});
    c.push_back({.header = u"STATUS"_s, .text = statusText,
                 .tone = [](const BusinessModel& s) { return s.isActive ? CellTone::Success : CellTone::Muted; },
                 .kind = CellKind::Badge, .card = CardSlot::Badge, .stretch = 2});
    c.push_back({.header = u"REVENUE"_s,
                 .text = [](const BusinessModel& s) { return MoneyFormatter::wholeRupees(s.totalRevenue); },
                 .kind = CellKind::Amount, .card = CardSlot::Amount, .alignment = Qt::AlignLeft | Qt::AlignVCenter,
                 .stretch = 2});
    c.push_back({.header = u"ORDERS"_s, .text = [](const BusinessModel& s) { return QString::number(s.totalBills); },
                 .stretch = 1});
    c.push_back({.header = u"PRODUCTS / USERS"_s, .text = [](const BusinessModel& s) {
                     return QString::number(s.productCount) + u" / "_s + QString::number(s.userCount);
                 }, .tone = [](const BusinessModel&) { return CellTone::Muted; }, .stretch = 1});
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
    // The table or the cards is the user's choice, at any width.
    setTableFrom(0);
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
    // The cards stand one, two or three to a row by the room the grid has.
    cardList()->setItemDelegate(new StoreCardDelegate(cardList()));
    setCardColumns([list = cardList()](int) {
        return StoreCardDelegate::columnsFor(StoreCardDelegate::gridWidth(list));
    });
    tableView()->setItemDelegateForColumn(kStoreName, new StoreNameCellDelegate(tableView()));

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
        w.infoHeading = u"Store Information"_s;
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
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* dialog = new FormDialog(u"Delete Store & All Data?"_s, u"Permanently Delete Store"_s, this);
    dialog->setObjectName(u"confirmDialog"_s); // the kit's name for a confirmation
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(480);
    dialog->setPrimaryDanger(true);
    QLabel* question = dialog->addMessage(QString());
    question->setObjectName(u"storeDeleteQuestion"_s);
    question->setTextFormat(Qt::RichText);
    const QString named = u"\""_s + store.name + u"\" (Store #"_s + QString::number(store.id) + u")"_s;
    question->setText(u"Are you sure you want to permanently delete <b><span style=\"color: %1;\">%2</span></b>?"_s.arg(
        t.danger.name(), named.toHtmlEscaped()));
    question->setAccessibleName(u"Are you sure you want to permanently delete "_s + named + u"?"_s);
    QLabel* purge = dialog->addMessage(
        u"\u26A0\uFE0F THIS WILL PERMANENTLY PURGE FROM DATABASE:\n"
        "• All Products, Barcodes, Inventory & Categories\n"
        "• All Customer Orders, Thermal Receipts & Bill Items\n"
        "• All Registered Customers, Suppliers & Recorded Expenses\n"
        "• All Store Admin, Manager & Cashier User Accounts\n"
        "• All Custom Store Logos & Store Settings"_s);
    purge->setObjectName(u"storeDeletePurgeList"_s);
    // Margins rather than style-sheet padding: the label's height for its width counts them.
    purge->setContentsMargins(12, 10, 12, 10);
    purge->setStyleSheet(u"#storeDeletePurgeList { background: %1; border: 1px solid %2; border-radius: 10px;"
                         " color: %3; font-weight: 600; }"_s.arg(
                             t.dangerSurface.name(), t.dangerBorder.name(), t.dangerOnSurface.name()));
    QLabel* note = dialog->addMessage(u"This action cannot be undone. All tenant data will be completely erased."_s);
    note->setObjectName(u"storeDeleteNote"_s);
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    QPalette notePalette = note->palette();
    notePalette.setColor(QPalette::WindowText, t.mutedText);
    note->setPalette(notePalette);

    // While the request runs the button reads "Deleting..." with a spinner where its bin was.
    QPushButton* yes = dialog->primaryButton();
    yes->setObjectName(u"storeDeleteConfirm"_s);
    const QIcon bin = glyphIcon(ComponentGlyph::Trash, t.onDanger, 16);
    yes->setIcon(bin);
    auto* spinner = new ModernButtonSpinner(14, t.onDanger, yes);
    spinner->hide();
    const QPointer<FormDialog> shown(dialog);
    const std::function<void(bool)> showBusy = [shown, yes, spinner, bin](bool busy) {
        if (!shown)
            return;
        // The dialog's own spinner beside the actions would say the same twice.
        for (auto* s : shown->findChildren<ModernButtonSpinner*>(Qt::FindDirectChildrenOnly))
            s->setVisible(false);
        // The button keeps its width, so the actions do not move under the pointer.
        yes->setMinimumWidth(busy ? yes->width() : 0);
        yes->setText(busy ? u"Deleting..."_s : u"Permanently Delete Store"_s);
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        yes->setIcon(busy ? QIcon(blank) : bin);
        const int content = yes->iconSize().width() + 4 + yes->fontMetrics().horizontalAdvance(yes->text());
        spinner->move(std::max(4, (yes->width() - content) / 2), (yes->height() - spinner->height()) / 2);
        spinner->setVisible(busy);
    };

    // The outcome is told in the page's notices, even when the dialog was taken away meanwhile; the
    // dialog closes once the answer is in. A lost answer closes it over the stores as the service
    // now has them: the store may be gone already.
    QPointer<StoresListPage> self(this);
    const StateReader readState = stateReader();
    dialog->setSubmit([=]() -> QCoro::Task<std::optional<QString>> {
        showBusy(true);
        if (!self)
            co_return std::nullopt;
        const QString refused = u"Failed to delete store. Please check server logs."_s;
        bool refusal = false;
        std::optional<QString> lost;
        bool deleted = false;
        try {
            const ChangeOutcome<bool> change =
                co_await awaitChange(self, self->_repository.deleteBusinessChecked(store.id), readState);
            deleted = change.answer.has_value();
            lost = change.lostText;
        } catch (const std::exception&) {
            refusal = true;
        }
        showBusy(false);
        if (!self)
            co_return std::nullopt;
        if (refusal) {
            Notices::show(self, refused, Notices::failure);
            co_return std::nullopt;
        }
        if (lost) {
            tellLostAnswer(self, *lost);
        } else if (deleted) {
            Notices::show(self, u"Store \""_s + store.name + u"\" and all its database records were successfully deleted."_s,
                          Notices::success);
            self->reload();
        }
        co_return std::nullopt;
    });
    const std::optional<bool> closed = co_await whileAlive(this, dialog->run());
    Q_UNUSED(closed);
}

} // namespace veskora

/*
 * Lists the product categories of the till's catalogue with search, store filter, add, edit and
 * delete. The rows are not fetched by the page: filterRows() derives them from what PosProvider
 * holds, both in the loader and whenever the search, the store or the catalogue changes. Changes
 * go to the repository first and become visible once the catalogue has been read again. Waiting
 * work runs in coroutines that may outlive the page, so they check for that before using members
 * again. Cashiers get the list without actions, and super admins also get the store column and
 * filter.
 */
#include "categories_screen.h"

#include "config/style_tokens.h"
#include "providers/catalogue_index.h"
#include "providers/pos_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "views/common/dialogs/category_create_dialog.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/notices.h"
#include "views/common/tables/catalogue_state.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/record_delegates.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

// The constructor passes the super admin flag as withStore and the opposite of the cashier flag as
// withActions. The order in which columns are pushed is the order in the table.
std::vector<ColumnSpec<CategoryRow>> categoryColumns(bool withStore, bool withActions) {
    std::vector<ColumnSpec<CategoryRow>> c;
    // A name as long as most shops' stays whole where the table is tight (a 1024 window beside
    // the sidebar); the description gives way.
    c.push_back({.header = u"CATEGORY NAME"_s, .text = [](const CategoryRow& r) { return r.category.name; },
                 .card = CardSlot::Title, .stretch = 14, .minimumWidth = cellTextRoom(u"Personal Care"_s, true)});
    if (withStore) {
        c.push_back({.header = u"STORE"_s, .text = [](const CategoryRow& r) { return r.storeName; },
                     .tone = [](const CategoryRow&) { return CellTone::Success; }, .kind = CellKind::Badge,
                     .stretch = 9});
    }
    c.push_back({.header = u"DESCRIPTION"_s, .text = [](const CategoryRow& r) {
                     return r.category.description.isEmpty() ? u"Default category for uncategorized products"_s
                                                             : r.category.description;
                 }, .tone = [](const CategoryRow&) { return CellTone::Muted; }, .card = CardSlot::Subtitle,
                 .stretch = 22});
    // Sorting needs the number itself: compared as text, "12%" would come before "5%".
    c.push_back({.header = u"GST RATE"_s,
                 .text = [](const CategoryRow& r) { return QString::number(r.category.gstPercentage) + u"%"_s; },
                 .sortKey = [](const CategoryRow& r) { return QVariant(r.category.gstPercentage); },
                 .kind = CellKind::Badge, .width = 110});
    // Sorted by the count for the same reason, as "100 products" would otherwise come before "20
    // products".
    c.push_back({.header = u"PRODUCTS"_s,
                 .text = [](const CategoryRow& r) { return QString::number(r.productCount) + u" products"_s; },
                 .sortKey = [](const CategoryRow& r) { return QVariant(r.productCount); },
                 .kind = CellKind::Badge, .card = CardSlot::Badge, .width = 130});
    // The record carries no creation time, so there is no date to show.
    c.push_back({.header = u"CREATED"_s, .text = [](const CategoryRow&) { return u"-"_s; },
                 .tone = [](const CategoryRow&) { return CellTone::Muted; }, .width = 100,
                 .sortable = false});
    if (withActions) {
        // The keys "edit" and "delete" are compared literally in the constructor's actionTriggered
        // handler, so both places have to change together.
        c.push_back({.header = u"ACTIONS"_s, .kind = CellKind::Actions,
                     .alignment = Qt::AlignRight | Qt::AlignVCenter, .width = 160,
                     .actions = {{u"edit"_s, u"Edit"_s}, {u"delete"_s, u"Delete"_s, true}}});
    }
    return c;
}

// The fallback, such as "Store #7", is what rows carry until the store list has arrived, and what
// they keep if it could not be read or lacks the id.
QString CategoriesScreen::storeName(const QList<BusinessModel>& stores, qint64 businessId) {
    for (const BusinessModel& b : stores)
        if (b.id == businessId)
            return b.name;
    return u"Store #"_s + QString::number(businessId);
}

// Works on its arguments alone and keeps the order of the categories. A row must pass both
// filters; no store id means all stores and an empty query matches everything. Case is ignored,
// and a match in either the name or the description is enough: "snack" finds a category named
// "Snacks" as well as one that only mentions snacks in its description.
std::vector<CategoryRow> CategoriesScreen::filterRows(const QList<Category>& categories,
                                                      const CatalogueIndex& catalogue, const QString& query,
                                                      std::optional<qint64> storeId,
                                                      const QList<BusinessModel>& stores) {
    // As typed: a blank at the start is part of what is looked for.
    const QString q = query.toLower();
    std::vector<CategoryRow> rows;
    for (const Category& c : categories) {
        if (storeId && c.businessId != *storeId)
            continue;
        if (!q.isEmpty() && !c.name.toLower().contains(q) && !c.description.toLower().contains(q))
            continue;
        // The count covers all products the catalogue lists under the category; the search text
        // does not reduce it.
        rows.push_back({c, catalogue.productsInCategory(c.id), storeName(stores, c.businessId)});
    }
    return rows;
}

// The loader, the signal connections and the total label must be in place before the reload() at
// the end, because the load and its loadFinished handler use them.
CategoriesScreen::CategoriesScreen(PosProvider& pos, DataRepository& repository, bool isCashier, bool isSuperAdmin,
                                   QWidget* parent)
    : ListPage(u"Categories"_s, u"Organize products into categories for POS filtering & reports"_s,
               RecordTableModel::create(categoryColumns(isSuperAdmin, !isCashier)), parent),
      _pos(pos), _repository(repository), _isCashier(isCashier), _isSuperAdmin(isSuperAdmin) {
    setObjectName(u"categoriesScreen"_s);
    // The page shows the till's catalogue: a load waits for a catalogue read under way to end.
    setLoader<CategoryRow>([this]() -> QCoro::Task<std::vector<CategoryRow>> {
        // A false answer means the page was destroyed during the wait. The empty list is then just
        // a way to end the task without reading a member.
        const bool alive = co_await whileAlive(this, _catalogueSettled(QPointer<PosProvider>(&_pos)));
        if (!alive)
            co_return std::vector<CategoryRow>{};
        // Search text and store are read after the wait, so whatever was typed or chosen meanwhile
        // already counts.
        co_return filterRows(_pos.categories(), _pos.catalogue(), searchField()->text(),
                             _selectedStoreId, _stores);
    });
    if (!_isCashier) {
        QPushButton* primary = setPrimaryAction(u"Add Category"_s);
        primary->setObjectName(u"categoriesAdd"_s);
        connect(this, &ListPage::primaryTriggered, this, &CategoriesScreen::add);
    }
    setSearchPlaceholder(u"Search categories..."_s);
    setEmptyText(u"No categories found"_s, QString());
    setErrorTitle(u"Could not load categories"_s);
    setItemLabel(u"categories"_s);
    // The same limit as in resizeEvent(), so the table and the longer header texts change over at
    // one width.
    setTableFrom(768);
    model()->setPageSize(10);

    _total = new KitLabel(this);
    _total->setObjectName(u"categoriesTotal"_s);
    _total->setTextFormat(Qt::PlainText);
    {
        const StyleTokens t = StyleTokens::forWidget(this);
        _total->setStyleSheet(u"QLabel { border: 1px solid %1; border-radius: 10px; padding: 6px 12px; }"_s.arg(
            t.border.name()));
    }
    addFilterWidget(_total);

    if (_isSuperAdmin) {
        // The filter starts without stores and is filled by _loadStores(). Lightness runs from 0
        // to 255, so a window colour below 128 counts as dark.
        _storeFilter = new StoreFilterDropdown({}, std::nullopt,
                                               [this](std::optional<qint64> id) { setSelectedStore(id); },
                                               palette().color(QPalette::Window).lightness() < 128, true, true);
        _storeFilter->setObjectName(u"categoriesStoreFilter"_s);
        setStoreFilter(_storeFilter);
        // Started only after _storeFilter is set, because the task uses the dropdown from its
        // first line.
        runFor(this, _loadStores(), "load stores");
    }

    // The search applies as it is typed (untrimmed) and keeps the page asked for.
    connect(searchField(), &QLineEdit::textChanged, this, [this] { _applyFilter(); });
    connect(this, &ListPage::searchSubmitted, this, [this] { _applyFilter(); });
    connect(&_pos, &PosProvider::changed, this, &CategoriesScreen::_onCatalogueChanged);
    // Refresh reads the till's catalogue again: the page has nothing of its own to fetch.
    connect(refreshButton(), &QPushButton::clicked, this, [this] {
        // A click during a running read is ignored. Otherwise the page follows through the
        // provider's changed signal, which leads to _onCatalogueChanged().
        if (!_pos.isLoading())
            runFor(this, _pos.loadCatalog(), "reload catalogue");
    });
    connect(this, &ListPage::actionTriggered, this, [this](int recordIndex, const QString& key) {
        // The index is turned into a category id at once, since it refers to the records the model
        // holds now and those are replaced whenever the filter is applied.
        const qint64 id = model()->record<CategoryRow>(recordIndex).category.id;
        if (key == "edit"_L1)
            edit(id);
        else if (key == "delete"_L1)
            remove(id);
    });
    // Filters again after a load, because the search or the store may have changed since the
    // loader built its rows; it also brings the total up to date.
    connect(this, &ListPage::loadFinished, this, [this] { _applyFilter(); });
    // Before the first load has finished this sets just the total text; the rows arrive through
    // the reload() that follows.
    _applyFilter();
    reload();
}

void CategoriesScreen::resizeEvent(QResizeEvent* event) {
    ListPage::resizeEvent(event);
    // The header's shorter texts below 768, changed only when the size class changes.
    const bool narrow = width() < 768;
    // Resizing delivers many events, and the texts are touched only when the limit is crossed: 767
    // is narrow, 768 is not.
    if (_narrow == narrow)
        return;
    _narrow = narrow;
    // The check matters for cashiers, who have no such button: the constructor creates it through
    // the same setPrimaryAction() call, so calling it here regardless could give them one.
    if (primaryButton())
        setPrimaryAction(narrow ? u"Add"_s : u"Add Category"_s);
    if (auto* subtitle = findChild<QLabel*>(u"listPageSubtitle"_s))
        subtitle->setText(narrow ? u"Organize products for POS filtering & reports"_s
                                 : u"Organize products into categories for POS filtering & reports"_s);
}

// Works on its own guarded pointer and touches no member, so it does not need the page to exist.
// It ends when the read is over or the provider is gone; the pointer is tested again after each
// pause for that reason.
QCoro::Task<> CategoriesScreen::_catalogueSettled(QPointer<PosProvider> pos) {
    // Looked at again after a short pause rather than resumed from inside the till's change
    // notice: a change while loading notifies more than once, and waiting anew from within a
    // signal's own delivery frees the awaiter under it.
    while (pos && pos->isLoading())
        co_await QCoro::sleepFor(std::chrono::milliseconds(30));
}

void CategoriesScreen::_onCatalogueChanged() {
    // A catalogue read that starts shows the placeholder rows until it ends.
    if (_pos.isLoading()) {
        // A read can notify several times. Once the page shows its loading state, further notices
        // start no new load; the one under way waits in _catalogueSettled().
        if (bodyState() != BodyState::Loading)
            reload();
        return;
    }
    _applyFilter();
}

// Rebuilds the rows from the current catalogue, search and store. Until the first load has
// finished the model is left alone, so the loading state is not replaced by an early list, but the
// total is already written.
void CategoriesScreen::_applyFilter() {
    std::vector<CategoryRow> rows = filterRows(_pos.categories(), _pos.catalogue(),
                                               searchField()->text(), _selectedStoreId, _stores);
    // Counted before the rows are moved into the model, after which the vector must not be relied
    // on.
    const int count = int(rows.size());
    if (hasLoaded()) {
        // The page is remembered across the exchange of records and asked for again, so a
        // catalogue change does not send the user back to the start.
        const int page = model()->page();
        model()->setRecords<CategoryRow>(std::move(rows));
        model()->setPage(page);
    }
    _total->setText(u"Total: "_s + QString::number(count) + u" categories"_s);
}

// Runs for super admins only, the one case in which _storeFilter is created. An empty answer from
// whileAlive means the page is gone, so the function returns without resetting the dropdown.
QCoro::Task<> CategoriesScreen::_loadStores() {
    _storeFilter->setLoading(true);
    std::optional<QList<BusinessModel>> answer;
    try {
        answer = co_await whileAlive(this, _repository.getBusinesses());
        if (!answer)
            co_return;
    } catch (const std::exception&) {
        answer = QList<BusinessModel>{}; // the filter then offers only "All Stores"
    }
    // An empty list, whether answered or put in after a failure, leaves _stores and the dropdown
    // as they were.
    if (!answer->isEmpty()) {
        _stores = *answer;
        _storeFilter->setBusinesses(_stores);
    }
    _storeFilter->setLoading(false);
    // The rows are rebuilt because their store names were resolved without the list: "Store #7"
    // now becomes the store's name.
    _applyFilter();
}

// Called by the dropdown and usable from outside, so the choice is also written back to the
// dropdown where there is one.
void CategoriesScreen::setSelectedStore(std::optional<qint64> storeId) {
    _selectedStoreId = storeId;
    if (_storeFilter)
        _storeFilter->setSelectedBusinessId(storeId);
    _applyFilter();
    // Must follow _applyFilter(), which restores the old page: page 4 of all stores means nothing
    // in the list of a single store.
    model()->setPage(1);
}

// Gives a copy instead of a reference, so the caller keeps its values when the catalogue is read
// again. The result is empty once the category has left the catalogue.
std::optional<Category> CategoriesScreen::_listed(qint64 categoryId) const {
    for (const Category& c : _pos.categories())
        if (c.id == categoryId)
            return c;
    return std::nullopt;
}

// Blocks the list and the add button together, while add(), edit() and remove() check _busy
// themselves because they can also be called without a click.
void CategoriesScreen::_setBusy(bool busy) {
    _busy = busy;
    body()->setEnabled(!busy);
    if (primaryButton())
        primaryButton()->setEnabled(!busy);
}

void CategoriesScreen::add() {
    if (!_isCashier && !_busy)
        runFor(this, _add(), "add category");
}

// An id that is no longer listed, a cashier or a running deletion makes the call do nothing,
// without a message. The role is tested here as well, not just by hiding the actions column.
void CategoriesScreen::edit(qint64 categoryId) {
    if (const auto c = _listed(categoryId); c && !_isCashier && !_busy)
        runFor(this, _edit(*c), "edit category");
}

void CategoriesScreen::remove(qint64 categoryId) {
    if (const auto c = _listed(categoryId); c && !_isCashier && !_busy)
        runFor(this, _remove(*c), "delete category");
}

QCoro::Task<> CategoriesScreen::_add() {
    auto* dialog = new CategoryCreateDialog(_repository, &_pos, this);
    // The dialog deletes itself when it closes, so nothing after the wait may use it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The reloaded catalogue shows the new category; nothing else is said.
    co_await dialog->run();
}

// The category is taken by value because a coroutine can outlive the caller's arguments; a
// reference would dangle after the first wait.
QCoro::Task<> CategoriesScreen::_edit(Category category) {
    auto* dialog = new FormDialog(u"Edit Category"_s, u"Save Changes"_s, this);
    dialog->setObjectName(u"categoryEditDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFixedWidth(440);
    auto* name = new QLineEdit(category.name);
    name->setObjectName(u"categoryNameField"_s);
    auto* description = new QLineEdit(category.description);
    description->setObjectName(u"categoryDescriptionField"_s);
    auto* gst = new QLineEdit(QString::number(category.gstPercentage));
    gst->setObjectName(u"categoryGstField"_s);
    gst->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    dialog->addField(u"name"_s, u"Category &Name *"_s, name);
    dialog->addField(u"description"_s, u"&Description"_s, description);
    dialog->addField(u"gst"_s, u"&GST Rate %"_s, gst);
    name->setFocus(Qt::OtherFocusReason);
    // The rules are those of the create dialog, so a category cannot be edited into something that
    // dialog would turn down.
    dialog->setValidator([name, gst]() { return CategoryCreateDialog::fieldErrors(name->text(), gst->text()); });
    // Repository, provider and id are put into locals so that the submit function captures these
    // instead of the page itself.
    DataRepository* repository = &_repository;
    QPointer<PosProvider> pos(&_pos);
    const qint64 id = category.id;
    dialog->setSubmit([=]() -> QCoro::Task<std::optional<QString>> {
        QPointer<FormDialog> self(dialog);
        // The fields are read before the first wait, while the dialog and its inputs are certain
        // to exist. Blanks around name and description are not stored.
        const QString n = name->text().trimmed();
        const QString d = description->text().trimmed();
        const qint64 rate = CategoryCreateDialog::readGstRate(gst->text()).whole();
        // C++ does not allow co_await inside a catch handler, so the flag carries the lost answer
        // out to where the state can be read again.
        bool lost = false;
        try {
            co_await repository->updateCategory(id, n, d, rate);
            // The catalogue is read after the service has taken the change, so the list behind
            // already shows the new values when the submission reports success with an empty
            // optional.
            if (pos)
                co_await pos->loadCatalog();
            co_return std::nullopt;
        } catch (const std::exception& e) {
            // A refusal keeps the dialog open with what was typed.
            lost = answerLost(e);
            if (self && !lost)
                Notices::show(self, u"Error updating: "_s + ServiceError::describe(e));
        }
        if (lost && pos) { // the list behind shows what the service holds; what was typed stays
            const StateReader readState = catalogueStateReader(*pos);
            co_return co_await detail::readStateAfterLostAnswer(readState);
        }
        // An empty text still counts as a refusal, so the dialog stays open, but it adds no
        // message because the notice above has already told the reason.
        co_return QString();
    });
    co_await dialog->run();
}

QCoro::Task<> CategoriesScreen::_remove(Category category) {
    // Two answers are nested here: the outer optional is empty when the page went away during the
    // question, and the inner bool is false when the user declined. Nothing has been changed in
    // either case.
    const std::optional<bool> yes = co_await whileAlive(
        this, confirm(this, u"Delete Category"_s,
                      u"Are you sure you want to permanently delete \""_s + category.name +
                          u"\"? Products under it will be uncategorized."_s,
                      u"Delete"_s, true));
    if (!yes || !*yes)
        co_return;
    // Set only after the user agreed, so a declined question leaves the page usable. The later
    // returns skip the reset because the page no longer exists there.
    _setBusy(true);
    QString failure;
    std::optional<QString> lost;
    // A lost answer may still have deleted it: the catalogue is read again and shown as it is.
    const StateReader readState = catalogueStateReader(_pos);
    try {
        const ChangeOutcome<bool> change = co_await awaitChange(this, _repository.deleteCategory(category.id), readState);
        // Tested before anything else, as the lines below use members. A lost answer comes back as
        // lostText, while a refusal arrives as an exception.
        if (change.ownerGone())
            co_return;
        lost = change.lostText;
    } catch (const std::exception& e) {
        failure = u"Delete error: "_s + ServiceError::describe(e);
    }
    // Only a confirmed deletion needs this read: after a lost answer readState has already done
    // it, and after a refusal the list stays as it is.
    if (failure.isEmpty() && !lost) {
        const bool alive = co_await whileAlive(this, _pos.loadCatalog());
        if (!alive)
            co_return;
    }
    _setBusy(false);
    // At most one of the two texts is set: lost is filled as the last step of the try, failure
    // only in the handler. A plain success says nothing, as the row has gone from the list.
    if (lost)
        tellLostAnswer(this, *lost);
    else if (!failure.isEmpty())
        Notices::show(this, failure);
}

} // namespace veskora

#include "inventory_screen.h"

#include "app_context.h"
#include "models/json_readers.h"
#include "providers/auth_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/money_formatter.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/searchable_category_selector.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/notices.h"
#include "views/common/tables/catalogue_state.h"
#include "views/inventory/modern_product_dialog.h"
#include "views/navigation/navigator.h"

#include <QCoro/QCoroSignal>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <stdexcept>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kIndividual = u"INDIVIDUAL"_s;
const QString kCategory = u"CATEGORY"_s;
const QString kGlobal = u"GLOBAL"_s;

} // namespace

QString GstInfo::percentText(double rate) {
    if (std::isfinite(rate) && rate == std::floor(rate) && std::abs(rate) < 1e15)
        return QString::number(qint64(rate)) + u"%"_s;
    return QString::number(rate, 'g', QLocale::FloatingPointShortest) + u"%"_s;
}

GstInfo GstInfo::of(const Product& product, const QList<Category>& categories, double storeRate) {
    return of(product.gstPercentage, product.categoryId, categories, storeRate);
}

GstInfo GstInfo::of(std::optional<double> ownRate, std::optional<qint64> categoryId,
                    const QList<Category>& categories, double storeRate) {
    // The till charges a line of rate 0 at the store's rate, so an own rate of 0 is listed so too.
    if (ownRate && *ownRate > 0)
        return {percentText(*ownRate), kIndividual};
    if (!ownRate && categoryId) {
        for (const Category& c : categories)
            if (c.id == *categoryId) {
                if (c.gstPercentage > 0)
                    return {QString::number(c.gstPercentage) + u"%"_s, kCategory};
                break;
            }
    }
    return {percentText(storeRate), kGlobal};
}

std::vector<ColumnSpec<InventoryRow>> inventoryColumns(bool withStore, bool withActions) {
    std::vector<ColumnSpec<InventoryRow>> c;
    c.push_back({.header = u"PRODUCT NAME"_s,
                 .text = [](const InventoryRow& r) { return r.catalogue->nameAt(r.at); },
                 .card = CardSlot::Title, .stretch = 20});
    if (withStore) {
        c.push_back({.header = u"STORE"_s, .text = [](const InventoryRow& r) { return r.store; },
                     .tone = [](const InventoryRow&) { return CellTone::Success; }, .kind = CellKind::Badge,
                     .stretch = 10});
    }
    c.push_back({.header = u"PRODUCT TYPE"_s,
                 .text = [](const InventoryRow& r) { return r.catalogue->typeAt(r.at).toUpper(); },
                 .tone = [](const InventoryRow&) { return CellTone::Success; }, .kind = CellKind::Badge,
                 .stretch = 9});
    c.push_back({.header = u"CATEGORY"_s, .text = [](const InventoryRow& r) { return r.category; },
                 .card = CardSlot::Subtitle, .stretch = 10});
    c.push_back({.header = u"GST RATE"_s, .text = [](const InventoryRow& r) {
                     return r.gst.type == kIndividual ? r.gst.rate : r.gst.rate + u" "_s + r.gst.type;
                 }, .tone = [](const InventoryRow& r) {
                     if (r.gst.type == kIndividual)
                         return CellTone::Accent;
                     return r.gst.type == kCategory ? CellTone::Info : CellTone::Amount;
                 }, .kind = CellKind::Badge, .stretch = 14});
    c.push_back({.header = u"NORMAL PRICE"_s,
                 .text = [](const InventoryRow& r) { return MoneyFormatter::wholeRupees(r.catalogue->priceAt(r.at)); },
                 .sortKey = [](const InventoryRow& r) { return QVariant(r.catalogue->priceAt(r.at)); },
                 .kind = CellKind::Amount, .card = CardSlot::Amount, .stretch = 10});
    c.push_back({.header = u"SALE PRICE"_s, .text = [](const InventoryRow& r) {
                     return r.catalogue->salePriceAt(r.at) > 0 ? MoneyFormatter::wholeRupees(r.catalogue->salePriceAt(r.at)) : u"—"_s;
                 },
                 .tone = [](const InventoryRow& r) { return r.catalogue->salePriceAt(r.at) > 0 ? CellTone::Success : CellTone::Muted; },
                 .sortKey = [](const InventoryRow& r) { return QVariant(r.catalogue->salePriceAt(r.at)); },
                 .alignment = Qt::AlignRight | Qt::AlignVCenter, .stretch = 9});
    c.push_back({.header = u"STOCK BALANCE"_s, .text = [](const InventoryRow& r) {
                     return QString::number(r.catalogue->stockAt(r.at)) + (r.catalogue->stockAt(r.at) > 0 ? u" in stock"_s : u" left"_s);
                 },
                 .tone = [](const InventoryRow& r) { return r.catalogue->stockAt(r.at) > 0 ? CellTone::Success : CellTone::Danger; },
                 .sortKey = [](const InventoryRow& r) { return QVariant(r.catalogue->stockAt(r.at)); },
                 .kind = CellKind::Badge, .card = CardSlot::Badge, .stretch = 11});
    if (withActions) {
        c.push_back({.header = u"ACTIONS"_s, .kind = CellKind::Actions,
                     .alignment = Qt::AlignRight | Qt::AlignVCenter, .width = 140,
                     .actions = {{u"edit"_s, u"Edit"_s}, {u"delete"_s, u"Delete"_s, true}}});
    }
    return c;
}

InventoryScreen::Counts InventoryScreen::countsOf(const CatalogueIndex& catalogue) {
    Counts c;
    c.total = int(catalogue.size());
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        const qint64 stock = catalogue.stockAt(i);
        if (stock >= 1 && stock <= 9)
            ++c.low;
        else if (stock <= 0)
            ++c.out;
    }
    return c;
}

InventoryScreen::Counts InventoryScreen::counts() const { return countsOf(_s.pos.catalogue()); }

bool InventoryScreen::passes(const Product& p, const Filters& f) {
    if (f.storeId && p.businessId != *f.storeId)
        return false;
    if (f.stock == "low"_L1 && !(p.stock >= 1 && p.stock <= 9))
        return false;
    if (f.stock == "out"_L1 && p.stock > 0)
        return false;
    if (f.type != "all"_L1 && p.type != f.type)
        return false;
    if (f.categoryId && p.categoryId != f.categoryId)
        return false;
    // As typed, lower-cased, not trimmed.
    const QString query = f.search.toLower();
    if (query.isEmpty())
        return true;
    return p.name.toLower().contains(query) || p.barcode.value_or(QString()).toLower().contains(query);
}

InventoryScreen::InventoryScreen(Services services, UserSession user, QWidget* parent)
    : ListPage(u"Product Catalog & Inventory"_s, u"Manage store products, catalog categories, and real-time stock balances"_s,
               RecordTableModel::create(inventoryColumns(user.isSuperAdmin(), !user.isCashier())), parent),
      _s(services), _user(std::move(user)) {
    setObjectName(u"inventoryScreen"_s);
    setLoader<InventoryRow>([this]() -> QCoro::Task<std::vector<InventoryRow>> {
        // A load already running (the main screen starts one on arrival) is waited for.
        if (_s.pos.isLoading()) {
            const bool alive = co_await whileAlive(this, _untilCatalogueLoaded());
            if (!alive)
                co_return std::vector<InventoryRow>{};
        } else if (_wantCatalogue || _s.pos.catalogueLoadFailed()) {
            _wantCatalogue = false;
            // This load's own end is not a change to follow: it is this answer.
            _ownLoad = true;
            const bool alive = co_await whileAlive(this, _s.pos.loadCatalog());
            if (!alive)
                co_return std::vector<InventoryRow>{};
            _ownLoad = false;
        }
        // Shown as the error with Retry, or over kept rows as "Not refreshed".
        if (_s.pos.catalogueLoadFailed())
            throw std::runtime_error("The products could not be loaded.");
        co_return _rows();
    });
    if (!_user.isCashier()) {
        QPushButton* add = setPrimaryAction(u"Add New Product"_s);
        add->setObjectName(u"inventoryAddProduct"_s);
        connect(this, &ListPage::primaryTriggered, this, &InventoryScreen::addProduct);
    }
    setSearchPlaceholder(u"Search products..."_s);
    setEmptyText(u"No products found matching filters"_s, QString());
    setErrorTitle(u"Could not load products"_s);
    setItemLabel(u"products"_s);
    model()->setPageSize(10);

    _cards = new SummaryCards(u"inventoryCards"_s, this);
    _cards->addCard(u"all"_s, u"TOTAL PRODUCTS"_s);
    _cards->addCard(u"low"_s, u"LOW STOCK (< 10)"_s, CellTone::Warning);
    _cards->addCard(u"out"_s, u"OUT OF STOCK (0)"_s, CellTone::Danger);
    // The three cards stay on one row down to a phone's width, as the filters they stand for.
    _cards->setColumnRule([](int width, int count) { return width >= 720 ? count : 1; });
    _cards->setChoosable(true);
    _cards->setSelectedCard(_filters.stock);
    connect(_cards, &SummaryCards::cardChosen, this, &InventoryScreen::setStockFilter);
    setSummary(_cards);

    setPills({{u"all"_s, u"All Inventory"_s}, {u"low"_s, u"Low Stock"_s}, {u"out"_s, u"Out of Stock (0)"_s}},
             _filters.stock);
    connect(this, &ListPage::pillChosen, this, &InventoryScreen::setStockFilter);
    for (const auto& [key, label] : {std::pair{u"all"_s, u"All Types"_s}, std::pair{u"package"_s, u"Package"_s},
                                     std::pair{u"cooked"_s, u"Cooked"_s}}) {
        auto* pill = new ModernFilterPill(label, key == _filters.type, [this, key = key] { setTypeFilter(key); },
                                          std::nullopt, std::nullopt, 34, 12, 18);
        pill->setObjectName(u"inventoryType_"_s + key);
        pill->setProperty("typeKey", key);
        pill->setFocusPolicy(Qt::StrongFocus);
        pill->setAccessibleName(key == "all"_L1 ? label : label + u" products"_s);
        pill->installEventFilter(this);
        addFilterWidget(pill);
        _typePills << pill;
    }
    _categoryFilter = new SearchableCategorySelector(
        std::nullopt, _s.pos.categories(), [this](std::optional<qint64> id) { setCategoryFilter(id); },
        palette().color(QPalette::Window).lightness() < 128, u"All Categories"_s, true, 38);
    _categoryFilter->setObjectName(u"inventoryCategoryFilter"_s);
    _categoryFilter->setAccessibleName(u"Category filter"_s);
    addFilterWidget(_categoryFilter);

    if (_user.isSuperAdmin()) {
        _storeFilter = new StoreFilterDropdown({}, std::nullopt,
                                               [this](std::optional<qint64> id) { setStoreChoice(id); },
                                               palette().color(QPalette::Window).lightness() < 128, false, true);
        _storeFilter->setObjectName(u"inventoryStoreFilter"_s);
        ListPage::setStoreFilter(_storeFilter);
        runFor(this, _loadStores(), "load stores");
    }

    // The search applies as it is typed; on a narrow page (cards) it starts again from the
    // first page, on a wide one it keeps the page.
    connect(searchField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        _filters.search = text;
        _applyFilters(isWide());
    });
    // Refresh reads the catalogue again (the list page's own reload only re-shows it).
    connect(refreshButton(), &QPushButton::clicked, this, [this] {
        _wantCatalogue = true;
        reload();
    });
    connect(&_s.pos, &PosProvider::changed, this, [this] {
        _categoryFilter->setCategories(_s.pos.categories());
        if (!_s.pos.isLoading() && !_ownLoad)
            reload();
    });
    connect(&_s.settings, &SettingsProvider::changed, this, &ListPage::reload);
    connect(this, &ListPage::loadFinished, this, [this] {
        _applyFilters(true);
        _refreshCounts();
    });
    connect(this, &ListPage::actionTriggered, this, [this](int recordIndex, const QString& key) {
        const qint64 id = model()->record<InventoryRow>(recordIndex).id();
        if (key == "edit"_L1)
            editProduct(id);
        else if (key == "delete"_L1)
            deleteProduct(id);
    });
    connect(this, &ListPage::recordActivated, this, [this](int recordIndex) {
        if (!_user.isCashier())
            editProduct(model()->record<InventoryRow>(recordIndex).id());
    });
    model()->setFilter<InventoryRow>([this](const InventoryRow& r) { return _passes(r); });
    _refreshCounts();
    reload();
}

InventoryScreen* InventoryScreen::forContext(AppContext& c) {
    return new InventoryScreen({*c.pos(), *c.settings(), c.repository()}, c.auth()->user());
}

bool InventoryScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && _typePills.contains(qobject_cast<ModernFilterPill*>(watched))) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            setTypeFilter(watched->property("typeKey").toString());
            return true;
        }
    }
    return ListPage::eventFilter(watched, event);
}

QCoro::Task<> InventoryScreen::_untilCatalogueLoaded() {
    PosProvider& pos = _s.pos;
    while (pos.isLoading())
        co_await qCoro(&pos, &PosProvider::changed);
}

QString InventoryScreen::storeName(qint64 businessId) const {
    for (const BusinessModel& b : _stores)
        if (b.id == businessId)
            return b.name;
    return u"Store #"_s + QString::number(businessId);
}

std::vector<InventoryRow> InventoryScreen::_rows() const {
    const QList<Category>& categories = _s.pos.categories();
    const double storeRate = _s.settings.storeSettings().gstPercentage;
    const std::shared_ptr<const CatalogueIndex> catalogue = _s.pos.sharedCatalogue();
    // Rows with the same category or rate share one text of it.
    QHash<qint64, QString> categoryNames;
    // Backwards, so a repeated id keeps its first name, as a look-up from the front finds it.
    for (auto it = categories.crbegin(); it != categories.crend(); ++it)
        categoryNames.insert(it->id, it->name);
    QHash<double, GstInfo> byOwnRate;
    QHash<qint64, GstInfo> byCategory;
    const GstInfo global = GstInfo::of(std::nullopt, std::nullopt, categories, storeRate);
    std::vector<InventoryRow> rows;
    rows.reserve(size_t(catalogue->size()));
    for (int i = 0; i < int(catalogue->size()); ++i) {
        InventoryRow r;
        r.catalogue = catalogue;
        r.at = i;
        const std::optional<qint64> categoryId = catalogue->categoryIdAt(i);
        r.category = categoryId ? categoryNames.value(*categoryId, u"Uncategorized"_s) : u"Uncategorized"_s;
        const std::optional<double> ownRate = catalogue->gstPercentageAt(i);
        if (ownRate && *ownRate > 0) {
            auto found = byOwnRate.find(*ownRate);
            if (found == byOwnRate.end())
                found = byOwnRate.insert(*ownRate, GstInfo::of(ownRate, categoryId, categories, storeRate));
            r.gst = *found;
        } else if (!ownRate && categoryId) {
            auto found = byCategory.find(*categoryId);
            if (found == byCategory.end())
                found = byCategory.insert(*categoryId, GstInfo::of(ownRate, categoryId, categories, storeRate));
            r.gst = *found;
        } else {
            r.gst = global;
        }
        if (_user.isSuperAdmin())
            r.store = storeName(catalogue->businessIdAt(i));
        rows.push_back(std::move(r));
    }
    return rows;
}

bool InventoryScreen::_passes(const InventoryRow& r) const {
    if (r.catalogue != _matchedIn)
        return passes(r.product(), _filters);
    const CatalogueIndex& c = *r.catalogue;
    if (_filters.storeId && c.businessIdAt(r.at) != *_filters.storeId)
        return false;
    const qint64 stock = c.stockAt(r.at);
    if (_filters.stock == "low"_L1 && !(stock >= 1 && stock <= 9))
        return false;
    if (_filters.stock == "out"_L1 && stock > 0)
        return false;
    return _matched[size_t(r.at)] != 0;
}

void InventoryScreen::_applyFilters(bool keepPage) {
    const int page = model()->page();
    // The search, type and category over the catalogue's columns in one pass (as typed,
    // lower-cased, not trimmed; the type exactly; the category by id).
    _matchedIn = _s.pos.sharedCatalogue();
    _matched.assign(size_t(_matchedIn->size()), 0);
    for (int at : _matchedIn->filter({_filters.search.toLower(), _filters.type, _filters.categoryId}))
        _matched[size_t(at)] = 1;
    model()->setFilter<InventoryRow>([this](const InventoryRow& r) { return _passes(r); });
    // A kept page beyond the new last one shows as the last (the model holds it in range).
    model()->setPage(keepPage ? page : 1);
}

void InventoryScreen::_refreshCounts() {
    const Counts c = counts();
    _cards->setValue(u"all"_s, QString::number(c.total));
    _cards->setValue(u"low"_s, QString::number(c.low));
    _cards->setValue(u"out"_s, QString::number(c.out));
    _cards->setSelectedCard(_filters.stock);
    const QList<ModernFilterPill*> stockPills = pills();
    if (stockPills.size() == 3) {
        stockPills[1]->setLabel(u"Low Stock ("_s + QString::number(c.low) + u")"_s);
        stockPills[2]->setLabel(u"Out of Stock (0) ("_s + QString::number(c.out) + u")"_s);
        stockPills[1]->setAccessibleName(stockPills[1]->label());
        stockPills[2]->setAccessibleName(stockPills[2]->label());
    }
}

void InventoryScreen::setStockFilter(const QString& stock) {
    _filters.stock = stock;
    setSelectedPill(stock);
    _cards->setSelectedCard(stock);
    _applyFilters(true);
}

void InventoryScreen::setTypeFilter(const QString& type) {
    _filters.type = type;
    for (ModernFilterPill* pill : std::as_const(_typePills))
        pill->setSelected(pill->property("typeKey").toString() == type);
    _applyFilters(true);
}

void InventoryScreen::setCategoryFilter(std::optional<qint64> categoryId) {
    _filters.categoryId = categoryId;
    _categoryFilter->setSelectedCategoryId(categoryId);
    _applyFilters(false);
}

void InventoryScreen::setStoreChoice(std::optional<qint64> storeId) {
    _filters.storeId = storeId;
    if (_storeFilter)
        _storeFilter->setSelectedBusinessId(storeId);
    _applyFilters(false);
}

QCoro::Task<> InventoryScreen::_loadStores() {
    _storeFilter->setLoading(true);
    std::optional<QList<BusinessModel>> stores;
    try {
        stores = co_await whileAlive(this, _s.repository.getBusinesses());
        if (!stores)
            co_return;
    } catch (const std::exception&) {
        // The filter then offers only "All Stores", and STORE cells read "Store #" and the id.
    }
    if (stores) {
        _stores = *stores;
        _storeFilter->setBusinesses(_stores);
        reload();
    }
    _storeFilter->setLoading(false);
}

std::shared_ptr<const Product> InventoryScreen::_find(qint64 productId) const {
    return _s.pos.catalogue().findById(productId);
}

void InventoryScreen::_openEditor(std::optional<Product> product) {
    if (_user.isCashier())
        return;
    auto* dialog = new ModernProductDialog({_s.repository, _s.pos, _s.settings}, std::move(product), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void InventoryScreen::addProduct() {
    _openEditor(std::nullopt);
}

void InventoryScreen::editProduct(qint64 productId) {
    if (const auto p = _find(productId))
        _openEditor(*p);
}

void InventoryScreen::deleteProduct(qint64 productId) {
    const auto p = _find(productId);
    if (!p || _busy || _user.isCashier())
        return;
    runFor(this, _delete(*p), "delete product");
}

QCoro::Task<> InventoryScreen::_delete(Product product) {
    const std::optional<bool> yes = co_await whileAlive(
        this, confirm(this, u"Delete Product"_s,
                      u"Are you sure you want to permanently delete \""_s + product.name + u"\"?"_s, u"Delete"_s, true));
    if (!yes || !*yes)
        co_return;
    // The list's actions are off while the request runs.
    _busy = true;
    body()->setEnabled(false);
    std::optional<QString> failure;
    std::optional<QString> lost;
    try {
        const StateReader readState = catalogueStateReader(_s.pos);
        const ChangeOutcome<bool> change = co_await awaitChange(this, _s.repository.deleteProduct(product.id), readState);
        if (change.ownerGone())
            co_return;
        lost = change.lostText;
        if (!lost) {
            const bool alive2 = co_await whileAlive(this, _s.pos.loadCatalog());
            if (!alive2)
                co_return;
        }
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    }
    _busy = false;
    body()->setEnabled(true);
    if (lost)
        tellLostAnswer(this, *lost);
    else if (failure)
        Notices::show(this, u"Delete error: "_s + *failure, std::nullopt, 4000);
}

} // namespace veskora

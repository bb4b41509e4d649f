#include "inventory_screen.h"

#include "app_context.h"
#include "config/app_style.h"
#include "config/style_tokens.h"
#include "models/json_readers.h"
#include "providers/auth_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/answer_worker.h"
#include "services/data_repository.h"
#include "services/image_cache.h"
#include "services/service_error.h"
#include "utils/finish_within.h"
#include "utils/money_formatter.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/searchable_category_selector.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/notices.h"
#include "views/common/tables/cached_shape.h"
#include "views/common/tables/catalogue_state.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/common/tables/record_delegates.h"
#include "views/inventory/modern_product_dialog.h"
#include "views/navigation/navigator.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableView>
#include <cmath>
#include <stdexcept>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kIndividual = u"INDIVIDUAL"_s;
const QString kCategory = u"CATEGORY"_s;
const QString kGlobal = u"GLOBAL"_s;

// Columns only the narrow cards show; the table hides them.
const QStringList kCardOnly{u"Stock"_s, u"Category and type"_s, u"Price to pay"_s, u"Store"_s,
                            u"Regular Price"_s, u"Sale Price"_s, u"GST Rate"_s, u"Category"_s};

const InventoryRow* rowAt(const QModelIndex& index) {
    const auto* m = qobject_cast<const RecordTableModel*>(index.model());
    if (!m)
        return nullptr;
    return &m->record<InventoryRow>(index.data(RecordTableModel::RecordIndexRole).toInt());
}

// The product's picture covering a rounded box, or a plain icon while it loads, when it fails or
// when the product has none. Each is drawn once and kept: rounding it costs far more than a blit.
void paintThumbnail(QPainter* painter, const QRect& box, const QModelIndex& index, ComponentGlyph placeholder,
                    const QWidget* view) {
    const InventoryRow* row = rowAt(index);
    if (!row)
        return;
    // The window's palette: a view's own may be emptied by a transparent style sheet.
    const StyleTokens t = StyleTokens::current(view && AppStyle::isDark(view->window()->palette()));
    const QString url = row->catalogue->imageUrlAt(row->at).value_or(QString()).trimmed();
    const QImage image = url.isEmpty() ? QImage() : ImageCache::instance().image(url);
    const QString look = shapeKeyOf(t.border) + u":"_s + shapeKeyOf(t.surfaceAlt) + u":"_s + shapeKeyOf(t.mutedText);
    const QString key = image.isNull() ? u"thumb:"_s + QString::number(int(placeholder)) + u":"_s + look
                                       : u"thumb:"_s + QString::number(image.cacheKey()) + u":"_s + look;
    paintCachedShape(*painter, box, key, [&](QPainter& p, const QRectF& area) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath rounded;
        rounded.addRoundedRect(area, 8, 8);
        p.setClipPath(rounded);
        // The box's own centre pixel, as the box on the row places it.
        const QPoint centre = QRect(QPoint(0, 0), box.size()).center();
        if (!image.isNull()) {
            const QSize covering = image.size().scaled(box.size(), Qt::KeepAspectRatioByExpanding);
            const QRect target(centre.x() - covering.width() / 2 + 1, centre.y() - covering.height() / 2 + 1,
                               covering.width(), covering.height());
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(target, image);
        } else {
            p.fillRect(area, t.surfaceAlt);
            const qreal side = area.width() * 0.55;
            paintGlyph(p, placeholder, QRectF(centre.x() + 0.5 - side / 2, centre.y() + 0.5 - side / 2, side, side),
                       t.mutedText);
        }
        p.setClipping(false);
        p.setPen(QPen(t.border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    });
}

// The table with a 32 by 32 picture before each product's name.
class InventoryCellDelegate : public RecordCellDelegate {
public:
    using RecordCellDelegate::RecordCellDelegate;
    int leadingWidth(const QModelIndex& index) const override { return index.column() == 0 ? 32 : 0; }
    void paintLeading(QPainter* painter, const QRect& box, const QModelIndex& index) const override {
        paintThumbnail(painter, box, index, ComponentGlyph::Image, qobject_cast<const QWidget*>(parent()));
    }
};

// The cards with a 38 by 38 picture at their top left.
class InventoryCardDelegate : public RecordCardDelegate {
public:
    using RecordCardDelegate::RecordCardDelegate;
    int leadingWidth(const QModelIndex&) const override { return 38; }
    void paintLeading(QPainter* painter, const QRect& box, const QModelIndex& index) const override {
        paintThumbnail(painter, box, index, ComponentGlyph::Inventory, qobject_cast<const QWidget*>(parent()));
    }
};

QString gstText(const GstInfo& gst) {
    return gst.rate + u" "_s + gst.type;
}

qint64 stockOf(const InventoryRow& r) {
    return r.catalogue->stockAt(r.at);
}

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
    const auto success = [](const InventoryRow&) { return CellTone::Success; };
    c.push_back({.header = u"PRODUCT NAME"_s,
                 .text = [](const InventoryRow& r) { return r.catalogue->nameAt(r.at); },
                 .card = CardSlot::Title, .stretch = 20});
    if (withStore) {
        c.push_back({.header = u"STORE"_s, .text = [](const InventoryRow& r) { return r.store(); }, .tone = success,
                     .kind = CellKind::Badge, .card = CardSlot::Hidden, .stretch = 10});
    }
    c.push_back({.header = u"PRODUCT TYPE"_s,
                 .text = [](const InventoryRow& r) { return r.catalogue->typeAt(r.at).toUpper(); }, .tone = success,
                 .kind = CellKind::Badge, .card = CardSlot::Hidden, .stretch = 9});
    c.push_back({.header = u"CATEGORY"_s, .text = [](const InventoryRow& r) { return r.category(); },
                 .card = CardSlot::Hidden, .stretch = 10});
    // Wide enough for the longest badge, "12.5% CATEGORY", whatever the window.
    c.push_back({.header = u"GST RATE"_s, .text = [](const InventoryRow& r) {
                     return r.gst().type == kIndividual ? r.gst().rate : gstText(r.gst());
                 }, .tone = [](const InventoryRow& r) {
                     if (r.gst().type == kIndividual)
                         return CellTone::Accent;
                     return r.gst().type == kCategory ? CellTone::Info : CellTone::Primary;
                 }, .kind = CellKind::Badge, .card = CardSlot::Hidden, .width = 168});
    c.push_back({.header = u"NORMAL PRICE"_s,
                 .text = [](const InventoryRow& r) { return MoneyFormatter::wholeRupees(r.catalogue->priceAt(r.at)); },
                 .sortKey = [](const InventoryRow& r) { return QVariant(r.catalogue->priceAt(r.at)); },
                 .kind = CellKind::Amount, .card = CardSlot::Hidden, .stretch = 10});
    c.push_back({.header = u"SALE PRICE"_s, .text = [](const InventoryRow& r) {
                     return r.catalogue->salePriceAt(r.at) > 0 ? MoneyFormatter::wholeRupees(r.catalogue->salePriceAt(r.at)) : u"—"_s;
                 },
                 .tone = [](const InventoryRow& r) { return r.catalogue->salePriceAt(r.at) > 0 ? CellTone::Success : CellTone::Muted; },
                 .sortKey = [](const InventoryRow& r) { return QVariant(r.catalogue->salePriceAt(r.at)); },
                 .card = CardSlot::Hidden, .alignment = Qt::AlignRight | Qt::AlignVCenter, .stretch = 9});
    const auto stockTone = [](const InventoryRow& r) { return stockOf(r) > 0 ? CellTone::Success : CellTone::Danger; };
    c.push_back({.header = u"STOCK BALANCE"_s, .text = [](const InventoryRow& r) {
                     return QString::number(stockOf(r)) + (stockOf(r) > 0 ? u" in stock"_s : u" left"_s);
                 },
                 .tone = stockTone, .sortKey = [](const InventoryRow& r) { return QVariant(stockOf(r)); },
                 .kind = CellKind::Badge, .card = CardSlot::Hidden, .stretch = 11});
    if (withActions) {
        c.push_back({.header = u"ACTIONS"_s, .kind = CellKind::Actions,
                     .alignment = Qt::AlignRight | Qt::AlignVCenter, .width = 140,
                     .actions = {{u"edit"_s, u"Edit"_s}, {u"delete"_s, u"Delete"_s, true}}});
    }
    // What a narrow card shows; hidden in the table and left out of exports.
    const auto cardOnly = [&c](ColumnSpec<InventoryRow> spec) {
        spec.sortable = false;
        spec.exported = false;
        c.push_back(std::move(spec));
    };
    cardOnly({.header = u"Stock"_s, .text = [](const InventoryRow& r) {
                  return stockOf(r) > 0 ? QString::number(stockOf(r)) + u" IN STOCK"_s : u"OUT OF STOCK"_s;
              }, .tone = stockTone, .card = CardSlot::Badge});
    cardOnly({.header = u"Category and type"_s, .text = [withStore](const InventoryRow& r) {
                  const QString own = r.category() + u" • "_s + r.catalogue->typeAt(r.at).toUpper();
                  return withStore ? r.store() + u" • "_s + own : own;
              }, .card = CardSlot::Subtitle});
    // The sale price when it is an offer below the list price, else the list price.
    cardOnly({.header = u"Price to pay"_s, .text = [](const InventoryRow& r) {
                  const double sale = r.catalogue->salePriceAt(r.at);
                  const double price = r.catalogue->priceAt(r.at);
                  return MoneyFormatter::wholeRupees(sale > 0 && sale < price ? sale : price);
              }, .tone = [](const InventoryRow&) { return CellTone::Primary; }, .card = CardSlot::Amount});
    if (withStore)
        cardOnly({.header = u"Store"_s, .text = [](const InventoryRow& r) { return r.store(); }});
    cardOnly({.header = u"Regular Price"_s,
              .text = [](const InventoryRow& r) { return MoneyFormatter::wholeRupees(r.catalogue->priceAt(r.at)); }});
    cardOnly({.header = u"Sale Price"_s, .text = [](const InventoryRow& r) {
                  return r.catalogue->salePriceAt(r.at) > 0 ? MoneyFormatter::wholeRupees(r.catalogue->salePriceAt(r.at))
                                                             : QString();
              }});
    cardOnly({.header = u"GST Rate"_s, .text = [](const InventoryRow& r) { return gstText(r.gst()); }});
    cardOnly({.header = u"Category"_s, .text = [](const InventoryRow& r) { return r.category(); }});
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
        // The rows, and the filters over this catalogue before its rows land so that they are
        // filtered in one quick pass. A large shop's are made on the answer worker, so the page
        // shows (and keeps painting) while its hundreds of thousands of rows are made.
        std::shared_ptr<const CatalogueIndex> catalogue = _s.pos.sharedCatalogue();
        const Filters filters = _filters;
        std::function<Listed()> list = [catalogue, categories = _s.pos.categories(),
                                        storeRate = _s.settings.storeSettings().gstPercentage,
                                        stores = _user.isSuperAdmin() ? std::optional(_stores) : std::nullopt,
                                        filters] { return listCatalogue(catalogue, categories, storeRate, stores, filters); };
        Listed listed;
        if (catalogue->size() >= listOnWorkerFrom) {
            std::optional<Listed> made = co_await whileAlive(this, onAnswerWorker<Listed>(std::move(list)));
            if (!made)
                co_return std::vector<InventoryRow>{};
            listed = std::move(*made);
        } else {
            listed = list();
        }
        _nextListing = listed.listing;
        _matchedIn = catalogue;
        _matched = std::move(listed.matched);
        // A filter changed while the rows were made: they are matched again.
        if (!(filters == _filters))
            _match();
        co_return std::move(listed.rows);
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
    setTableFromListWidth(tableFrom);
    tableView()->setItemDelegate(new InventoryCellDelegate(tableView()));
    cardList()->setItemDelegate(new InventoryCardDelegate(cardList()));
    for (int c = 0; c < model()->columnCount(); ++c)
        tableView()->setColumnHidden(c, kCardOnly.contains(model()->source().header(c)));
    // A picture that arrives is painted where its product is shown.
    connect(&ImageCache::instance(), &ImageCache::imageReady, this, [this] {
        tableView()->viewport()->update();
        cardList()->viewport()->update();
    });

    _cards = new SummaryCards(u"inventoryCards"_s, sectionHost());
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
    connect(this, &ListPage::loadFinished, this, [this](bool ok) {
        if (ok) {
            // The rows listed from the last one are gone.
            if (_listing && _listing != _nextListing)
                releaseOnAnswerWorker(std::move(_listing));
            _listing = std::move(_nextListing);
        } else {
            // The rows kept may be of an older catalogue than the till's.
            _applyFilters(true);
        }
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
    _orderTabStops();
    _applyHeaderSize();
    _refreshCounts();
    reload();
}

InventoryScreen::~InventoryScreen() {
    // The rows point into the listings the page holds: they go first.
    model()->setRecords<InventoryRow>({});
}

void InventoryScreen::_orderTabStops() {
    // Tab follows the layout: header, figure cards, the filter bar (search, store, pills, type,
    // category), then the list and its paging. The filters are made after the list, so Qt's own
    // order would put them last.
    QList<QWidget*> chain{refreshButton(), primaryButton(), _cards, searchField(), _storeFilter};
    for (ModernFilterPill* pill : pills())
        chain << pill;
    for (ModernFilterPill* pill : std::as_const(_typePills))
        chain << pill;
    chain << _categoryFilter << tableView() << cardList() << paginationBar();
    chain.removeAll(nullptr);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void InventoryScreen::resizeEvent(QResizeEvent* event) {
    ListPage::resizeEvent(event);
    _applyHeaderSize();
}

void InventoryScreen::_applyHeaderSize() {
    const bool compact = width() < compactHeaderBelow;
    if (_compactHeader == compact)
        return;
    _compactHeader = compact;
    if (auto* title = findChild<QLabel*>(u"listPageTitle"_s))
        title->setText(compact ? u"Products & Stock"_s : u"Product Catalog & Inventory"_s);
    setSubtitle(compact ? u"Manage catalog, categories & real-time stock"_s
                        : u"Manage store products, catalog categories, and real-time stock balances"_s);
    if (QPushButton* add = primaryButton()) {
        add->setText(compact ? u"Add"_s : u"Add New Product"_s);
        add->setAccessibleName(u"Add New Product"_s);
    }
}

InventoryScreen* InventoryScreen::forContext(AppContext& c, QWidget* parent) {
    return new InventoryScreen({*c.pos(), *c.settings(), c.repository()}, c.auth()->user(), parent);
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
    // Each wait listens through a relay of its own: the awaited signal's connection is not undone
    // when the wait is dropped with its page, so a change of the provider (which outlives every
    // page) would call into the wait after it was gone. The relay goes with the wait. The wait
    // resumes from a queued event and may outlive its page, and the provider may be gone by then
    // (the session's context torn down): it holds the provider by a guarded pointer and also ends
    // when the provider is destroyed.
    QPointer<PosProvider> pos(&_s.pos);
    while (pos && pos->isLoading()) {
        StepDone relay;
        connect(pos.data(), &PosProvider::changed, &relay, &StepDone::finished);
        connect(pos.data(), &QObject::destroyed, &relay, &StepDone::finished);
        co_await qCoro(&relay, &StepDone::finished);
    }
}

namespace {

QString storeNameIn(const QList<BusinessModel>& stores, qint64 businessId) {
    for (const BusinessModel& b : stores)
        if (b.id == businessId)
            return b.name;
    return u"Store #"_s + QString::number(businessId);
}

} // namespace

QString InventoryScreen::storeName(qint64 businessId) const {
    return storeNameIn(_stores, businessId);
}

InventoryScreen::Listed InventoryScreen::listCatalogue(std::shared_ptr<const CatalogueIndex> shared,
                                                       const QList<Category>& categories, double storeRate,
                                                       const std::optional<QList<BusinessModel>>& stores,
                                                       const Filters& filters) {
    Listed listed;
    // Kept by the page while rows listed from it may be shown (see the loader).
    listed.listing = std::make_shared<InventoryListing>();
    InventoryListing* listing = listed.listing.get();
    listing->catalogue = std::move(shared);
    const CatalogueIndex& catalogue = *listing->catalogue;
    // Slot 0 of each: "Uncategorized", the store's rate, no store.
    listing->categories.push_back(u"Uncategorized"_s);
    listing->rates.push_back(GstInfo::of(std::nullopt, std::nullopt, categories, storeRate));
    listing->stores.emplace_back();
    // A repeated category id keeps its first name, as a look-up from the front finds it.
    QHash<qint64, quint32> categoryNames;
    for (const Category& c : categories) {
        if (categoryNames.contains(c.id))
            continue;
        categoryNames.insert(c.id, quint32(listing->categories.size()));
        listing->categories.push_back(c.name);
    }
    // For each category id met, its name's slot and the slot of the rate its products without
    // an own rate are charged at.
    struct CategorySlots {
        quint32 name = 0;
        quint32 rate = 0;
    };
    QHash<qint64, CategorySlots> byCategory;
    QHash<double, quint32> byOwnRate;
    QHash<qint64, quint32> byStore;
    // Neighbouring products mostly share a category, rate and store: the last of each found is
    // kept, so most rows need no look-up.
    std::optional<qint64> lastCategory;
    CategorySlots lastCategorySlots;
    std::optional<double> lastRate;
    quint32 lastRateSlot = 0;
    std::optional<qint64> lastStore;
    quint32 lastStoreSlot = 0;
    const bool withStore = stores.has_value();
    std::vector<InventoryRow>& rows = listed.rows;
    rows.resize(size_t(catalogue.size()));
    for (int i = 0; i < int(catalogue.size()); ++i) {
        InventoryRow& r = rows[size_t(i)];
        r.catalogue = &catalogue;
        r.at = i;
        r.listing = listing;
        const std::optional<qint64> categoryId = catalogue.categoryIdAt(i);
        if (categoryId && categoryId != lastCategory) {
            auto found = byCategory.constFind(*categoryId);
            if (found == byCategory.cend()) {
                const CategorySlots made{categoryNames.value(*categoryId, 0), quint32(listing->rates.size())};
                listing->rates.push_back(GstInfo::of(std::nullopt, categoryId, categories, storeRate));
                found = byCategory.insert(*categoryId, made);
            }
            lastCategory = categoryId;
            lastCategorySlots = *found;
        }
        if (categoryId)
            r.categorySlot = lastCategorySlots.name;
        const std::optional<double> ownRate = catalogue.gstPercentageAt(i);
        if (ownRate && *ownRate > 0) {
            if (ownRate != lastRate) {
                auto found = byOwnRate.constFind(*ownRate);
                if (found == byOwnRate.cend()) {
                    found = byOwnRate.insert(*ownRate, quint32(listing->rates.size()));
                    listing->rates.push_back(GstInfo::of(ownRate, categoryId, categories, storeRate));
                }
                lastRate = ownRate;
                lastRateSlot = *found;
            }
            r.rateSlot = lastRateSlot;
        } else if (!ownRate && categoryId) {
            r.rateSlot = lastCategorySlots.rate;
        }
        if (withStore) {
            const qint64 business = catalogue.businessIdAt(i);
            if (business != lastStore) {
                auto found = byStore.constFind(business);
                if (found == byStore.cend()) {
                    found = byStore.insert(business, quint32(listing->stores.size()));
                    listing->stores.push_back(storeNameIn(*stores, business));
                }
                lastStore = business;
                lastStoreSlot = *found;
            }
            r.storeSlot = lastStoreSlot;
        }
    }
    listed.matched = matchesIn(catalogue, filters);
    return listed;
}

bool InventoryScreen::_passes(const InventoryRow& r) const {
    if (r.catalogue != _matchedIn.get())
        return passes(r.product(), _filters);
    return _matched[size_t(r.at)] != 0;
}

std::vector<char> InventoryScreen::matchesIn(const CatalogueIndex& c, const Filters& filters) {
    // The search, type and category over the catalogue's columns in one pass (as typed,
    // lower-cased, not trimmed; the type exactly; the category by id), then store and stock.
    std::vector<char> matched(size_t(c.size()), 0);
    const bool low = filters.stock == "low"_L1;
    const bool out = filters.stock == "out"_L1;
    for (int at : c.filter({filters.search.toLower(), filters.type, filters.categoryId})) {
        if (filters.storeId && c.businessIdAt(at) != *filters.storeId)
            continue;
        const qint64 stock = c.stockAt(at);
        if ((low && !(stock >= 1 && stock <= 9)) || (out && stock > 0))
            continue;
        matched[size_t(at)] = 1;
    }
    return matched;
}

void InventoryScreen::_match() {
    _matchedIn = _s.pos.sharedCatalogue();
    _matched = matchesIn(*_matchedIn, _filters);
}

void InventoryScreen::_applyFilters(bool keepPage) {
    const int page = model()->page();
    _match();
    // The model's filter (set once) reads the matches: setting the page lists the rows anew, in
    // one pass over them. A kept page beyond the new last one shows as the last (the model holds
    // it in range).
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

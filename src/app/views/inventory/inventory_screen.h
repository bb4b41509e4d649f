#pragma once

#include "app_export.h"
#include "models/business_model.h"
#include "models/category.h"
#include "models/product.h"
#include "models/user_session.h"
#include "providers/catalogue_index.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

namespace veskora {

class AppContext;
class DataRepository;
class ModernFilterPill;
class PosProvider;
class SearchableCategorySelector;
class SettingsProvider;
class StoreFilterDropdown;
class SummaryCards;

// The rate a product is taxed at and where it comes from: "INDIVIDUAL", "CATEGORY" or "GLOBAL".
struct VESKORA_APP_EXPORT GstInfo {
    QString rate; // "18%", "12.5%"
    QString type;
    bool operator==(const GstInfo&) const = default;

    // The rate the till charges for the product: its own when above 0, else its category's when
    // above 0, else the store's. An own rate of 0 is charged at the store's rate, so it is
    // listed as the store's.
    static GstInfo of(const Product& product, const QList<Category>& categories, double storeRate);
    // The same from the product's own rate and category.
    static GstInfo of(std::optional<double> ownRate, std::optional<qint64> categoryId,
                      const QList<Category>& categories, double storeRate);
    // 18 gives "18%", 12.5 gives "12.5%".
    static QString percentText(double rate);
};

// What the rows listed from one catalogue share: the catalogue, and each distinct category
// name, tax rate and store name once.
struct VESKORA_APP_EXPORT InventoryListing {
    std::shared_ptr<const CatalogueIndex> catalogue;
    std::vector<QString> categories;
    std::vector<GstInfo> rates;
    std::vector<QString> stores;
};

// One listed product: its place in the catalogue it was listed from, which the row keeps (a
// reload may replace the till's), and which of the listing's texts its row shows besides the
// product's own columns. No record is made per row: a large shop lists 100,000 of them, so a
// row is a few plain values, and the page keeps the listing its rows point into.
struct VESKORA_APP_EXPORT InventoryRow {
    const CatalogueIndex* catalogue = nullptr; // the listing's
    int at = 0;
    quint32 categorySlot = 0;
    quint32 rateSlot = 0;
    quint32 storeSlot = 0;
    const InventoryListing* listing = nullptr;

    const QString& category() const { return listing->categories[categorySlot]; }
    const GstInfo& gst() const { return listing->rates[rateSlot]; }
    const QString& store() const { return listing->stores[storeSlot]; }
    qint64 id() const { return catalogue->idAt(at); }
    // A copy of the product's record.
    Product product() const { return catalogue->productAt(at); }
};

// The columns of the products list: STORE only for a super-admin, ACTIONS not for a cashier.
VESKORA_APP_EXPORT std::vector<ColumnSpec<InventoryRow>> inventoryColumns(bool withStore, bool withActions);

// "Product Catalog & Inventory": the till's catalogue with figure cards that filter by stock,
// stock, type, category and (for a super-admin) store filters, a search by name or barcode,
// paging, and adding, editing and deleting products (not for a cashier). It loads no products
// of its own: it shows the till's catalogue and follows its changes.
class VESKORA_APP_EXPORT InventoryScreen : public ListPage {
    Q_OBJECT
public:
    struct Services {
        PosProvider& pos;
        SettingsProvider& settings;
        DataRepository& repository;
    };
    InventoryScreen(Services services, UserSession user, QWidget* parent = nullptr);
    ~InventoryScreen() override;
    // The page over the run's shared state, for the signed-in user.
    static InventoryScreen* forContext(AppContext& context, QWidget* parent = nullptr);

    // Counts over the whole catalogue, whatever the filters.
    struct Counts {
        int total = 0;
        int low = 0; // stock 1 to 9
        int out = 0; // stock 0 or below
        bool operator==(const Counts&) const = default;
    };
    static Counts countsOf(const CatalogueIndex& catalogue);
    // Whether a product passes the filters (store, stock, type, category, search, in that order).
    struct Filters {
        QString stock = QStringLiteral("all");
        QString type = QStringLiteral("all");
        std::optional<qint64> categoryId;
        std::optional<qint64> storeId;
        QString search;
        bool operator==(const Filters&) const = default;
    };
    static bool passes(const Product& product, const Filters& filters);

    // The rows of a catalogue, what they point into and which pass the filters, by position.
    // Made from copies of what they read, so that a large shop's can be made off the UI thread.
    struct Listed {
        std::shared_ptr<InventoryListing> listing;
        std::vector<InventoryRow> rows;
        std::vector<char> matched;
    };
    // stores: the store names for a STORE column, none without one.
    static Listed listCatalogue(std::shared_ptr<const CatalogueIndex> catalogue, const QList<Category>& categories,
                                double storeRate, const std::optional<QList<BusinessModel>>& stores,
                                const Filters& filters);
    static std::vector<char> matchesIn(const CatalogueIndex& catalogue, const Filters& filters);
    // From this many products the rows are made on the answer worker; a smaller shop's are made
    // at once, in well under a frame.
    static inline int listOnWorkerFrom = 20000;

    Counts counts() const;
    const Filters& filters() const { return _filters; }
    void setStockFilter(const QString& stock);
    void setTypeFilter(const QString& type);
    void setCategoryFilter(std::optional<qint64> categoryId);
    void setStoreChoice(std::optional<qint64> storeId);
    QString storeName(qint64 businessId) const;

    SummaryCards* summaryCards() const { return _cards; }
    QList<ModernFilterPill*> typePills() const { return _typePills; }
    SearchableCategorySelector* categoryFilter() const { return _categoryFilter; }
    StoreFilterDropdown* storeFilter() const { return _storeFilter; }
    bool isCashier() const { return _user.isCashier(); }
    bool isBusy() const { return _busy; }

    // The actions, by product id.
    void addProduct();
    void editProduct(qint64 productId);
    void deleteProduct(qint64 productId);

    // Below this page width the header reads "Products & Stock" and its button "Add".
    static constexpr int compactHeaderBelow = 600;
    // The list's own width from which the products show as a table: beside the sidebar of a
    // 1024 window the list is 736 wide, too narrow for the table's eight columns.
    static constexpr int tableFrom = 768;
    bool isCompactHeader() const { return _compactHeader.value_or(false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _orderTabStops();
    void _applyHeaderSize();
    // Which products of the till's catalogue pass the filters, by position.
    void _match();
    bool _passes(const InventoryRow& row) const;
    void _applyFilters(bool keepPage);
    void _refreshCounts();
    void _openEditor(std::optional<Product> product);
    std::shared_ptr<const Product> _find(qint64 productId) const;
    QCoro::Task<> _loadStores();
    QCoro::Task<> _delete(Product product);
    QCoro::Task<> _untilCatalogueLoaded();

    Services _s;
    UserSession _user;
    Filters _filters;
    QList<BusinessModel> _stores;
    // The filters over one catalogue, by position (for rows listed from it).
    std::shared_ptr<const CatalogueIndex> _matchedIn;
    std::vector<char> _matched;
    // What the rows shown were listed from, and what the rows of the load under way are;
    // when new rows replace the shown ones, theirs is let go on the answer worker, so a replaced
    // catalogue is not freed on the UI thread.
    std::shared_ptr<const InventoryListing> _listing;
    std::shared_ptr<const InventoryListing> _nextListing;
    bool _wantCatalogue = false;
    bool _ownLoad = false;
    bool _busy = false;
    std::optional<bool> _compactHeader;
    SummaryCards* _cards = nullptr;
    QList<ModernFilterPill*> _typePills;
    SearchableCategorySelector* _categoryFilter = nullptr;
    StoreFilterDropdown* _storeFilter = nullptr;
};

} // namespace veskora

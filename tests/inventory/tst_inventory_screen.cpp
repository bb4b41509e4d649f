// The products page over the till's catalogue from the fake service: figure cards and filters,
// GST sources, search, paging, what a cashier and a platform administrator see, deleting, the
// catalogue read again while filters change, and pictures in both themes and widths.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "config/style_tokens.h"
#include "services/answer_worker.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/searchable_category_selector.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/notices.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/common/tables/record_delegates.h"
#include "views/inventory/inventory_screen.h"
#include "views/inventory/modern_product_dialog.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Drinks 12 %, Misc 0 %, Bakery 5 %.
const QByteArray kCategories = R"([{"id":1,"name":"Drinks","gst_percentage":12},
 {"id":2,"name":"Misc","gst_percentage":0},{"id":3,"name":"Bakery","gst_percentage":5}])";

// Stock 0 and -3 (out), 1 and 9 (low), 10 and 25 (neither); an own rate of 0 and of 12.5; a
// category that is not loaded; an offer above the list price; one product of shop 13.
const QByteArray kProducts = R"([
 {"id":1,"business_id":12,"name":"Apple Juice","type":"package","category_id":1,"stock":0,"price":120,"sale_price":99,"barcode":"ABC-1"},
 {"id":2,"business_id":12,"name":"Brown Bread","type":"cooked","category_id":3,"stock":-3,"price":40,"sale_price":0},
 {"id":3,"business_id":12,"name":"Cola","type":"package","category_id":2,"stock":1,"price":50,"sale_price":60,"gst_percentage":0},
 {"id":4,"business_id":12,"name":"Dosa","type":"cooked","stock":9,"price":80,"gst_percentage":12.5},
 {"id":5,"business_id":12,"name":"Eclair","type":"package","category_id":99,"stock":10,"price":30,"barcode":"xabcx"},
 {"id":6,"business_id":13,"name":"Fudge abc","type":"package","category_id":1,"stock":25,"price":200}
])";

// 25 products; four of them carry the barcode KEEP.
QByteArray manyProducts() {
    QByteArray out = "[";
    for (int i = 1; i <= 25; ++i) {
        // A comma goes before each entry but the first. The barcode falls on 6, 12, 18 and 24, and
        // each name starts with "Item", so a search for "item" keeps the 25 while "keep" leaves 4.
        out += QByteArray(i > 1 ? "," : "") + R"({"id":)" + QByteArray::number(i) + R"(,"business_id":12,"name":"Item )" +
               QByteArray::number(i) + R"(","type":"package","stock":5,"price":10)" +
               (i % 6 == 0 ? R"(,"barcode":"KEEP")" : "") + "}";
    }
    return out + "]";
}

// Gives back the response itself, so that a test can still set hold on it before it is scripted.
test::ScriptedResponse answer(const QByteArray& body, int status = 200) {
    test::ScriptedResponse r;
    r.status = status;
    r.body = body;
    return r;
}

// The tests vary the role alone; the user's shop stays 12, so the one product of shop 13 belongs
// to another store.
UserSession userOf(const QString& role) {
    return UserSession{.id = 3, .name = u"Asha"_s, .email = u"asha@example.invalid"_s, .role = role, .businessId = 12};
}

} // namespace

// Each test starts with a fresh fake service and fresh providers whose catalogue is already read.
// A page is then built on those providers, driven through its own methods or by clicks, and
// checked through its table model, which feeds the table as well as the narrow cards. To change
// the catalogue a test scripts a new answer for the same path and has it read again.
class TestInventoryScreen : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Pages are built on these providers, so a page has to be gone before they are. The tests keep
    // their pages in local variables, which end before cleanup() runs.
    std::unique_ptr<test::AppProviders> app;

    // Shows the page 900 high and waits until it reports that it has loaded, which a failed
    // catalogue read counts as too. It returns null when that does not happen in time, so callers
    // check the pointer before using it. The default width of 1300 gives the table, 600 gives
    // cards.
    std::unique_ptr<InventoryScreen> makePage(const QString& role = u"admin"_s, int width = 1300) {
        auto page = std::make_unique<InventoryScreen>(
            InventoryScreen::Services{app->pos, app->settings, app->repo()}, userOf(role));
        if (!test::showAndSettle(page.get(), width, 900, [&] { return page->hasLoaded(); }))
            return nullptr;
        return page;
    }
    // Names in the order shown, for the current page of the list alone: the model's rowCount()
    // stops at the page size, and recordAt() leads from a row to its record.
    QStringList shownNames(InventoryScreen& page) {
        QStringList names;
        RecordTableModel* m = page.model();
        for (int row = 0; row < m->rowCount(); ++row)
            names << m->record<InventoryRow>(m->recordAt(row)).product().name;
        return names;
    }
    QString cell(InventoryScreen& page, const QString& product, const QString& header) {
        RecordTableModel* m = page.model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == header)
                for (int row = 0; row < m->rowCount(); ++row)
                    if (m->record<InventoryRow>(m->recordAt(row)).product().name == product)
                        return m->index(row, c).data().toString();
        return u"<none>"_s;
    }
    // The headers the table shows (the cards' own columns are hidden in it).
    QStringList headers(InventoryScreen& page) {
        QStringList h;
        for (int c = 0; c < page.model()->columnCount(); ++c)
            if (!page.tableView()->isColumnHidden(c))
                h << page.model()->headerData(c, Qt::Horizontal).toString();
        return h;
    }
    // Looks through hidden columns as well, which tableCells() needs to ask whether a card column
    // is hidden. Gives -1 for an unknown header.
    int columnOf(InventoryScreen& page, const QString& header) {
        for (int c = 0; c < page.model()->columnCount(); ++c)
            if (page.model()->headerData(c, Qt::Horizontal).toString() == header)
                return c;
        return -1;
    }
    // The row on the current page, or -1 when the product is filtered out or stands on another
    // page.
    int rowOf(InventoryScreen& page, const QString& product) {
        RecordTableModel* m = page.model();
        for (int row = 0; row < m->rowCount(); ++row)
            if (m->record<InventoryRow>(m->recordAt(row)).product().name == product)
                return row;
        return -1;
    }
private Q_SLOTS:
    // The routes are scripted first, since the catalogue is read right here and the pages list
    // what the till's provider already holds.
    void init() {
        fx.setUp();
        fx.fake->on("GET", "/api/categories", 200, kCategories);
        fx.fake->on("GET", "/api/products", 200, kProducts);
        // Only shop 12 is in the list of stores, so the product of shop 13 has no store name to
        // show.
        fx.fake->on("GET", "/api/superadmin/businesses", 200, R"([{"id":12,"name":"Main Road"}])");
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
        QCoro::waitFor(app->pos.loadCatalog());
        // Drops the requests made by this setup, so that a test counts its own from zero.
        fx.fake->clearRequests();
    }
    void cleanup() {
        // The providers hold the address of the fixture's service, so they go first.
        app.reset();
        fx.tearDown();
    }

    // The cards count the whole catalogue; the pills say the same counts.
    void cardsCountTheWholeCatalogue() {
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        // Low counts the stocks 1 and 9, out counts 0 and -3; 10 and 25 belong to neither, which
        // leaves 2 and 2 of 6.
        QCOMPARE((QStringList{page->summaryCards()->value(u"all"_s), page->summaryCards()->value(u"low"_s),
                              page->summaryCards()->value(u"out"_s)}),
                 (QStringList{u"6"_s, u"2"_s, u"2"_s}));
        QCOMPARE(page->pills().at(1)->label(), u"Low Stock (2)"_s);
        // The first bracket is part of the pill's name, the second is the count.
        QCOMPARE(page->pills().at(2)->label(), u"Out of Stock (0) (2)"_s);
        // Filters leave the counts alone.
        page->setTypeFilter(u"cooked"_s);
        // The cooked products, Brown Bread and Dosa, are both of shop 12, so asking for shop 13 as
        // well leaves no row while the cards go on counting six.
        page->setStoreChoice(13);
        test::step();
        QCOMPARE(page->summaryCards()->value(u"all"_s), u"6"_s);
        QCOMPARE(page->summaryCards()->value(u"out"_s), u"2"_s);
        QCOMPARE(page->paginationBar()->isVisible(), false); // nothing shown
        QCOMPARE(page->bodyState(), ListPage::BodyState::Empty);
    }

    // A category or store of 0 means that the filter is not touched. The expected names stand in
    // the order of the catalogue, since filtering must not reorder it.
    void filters_data() {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("store");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        const QStringList all{u"Apple Juice"_s, u"Brown Bread"_s, u"Cola"_s, u"Dosa"_s, u"Eclair"_s, u"Fudge abc"_s};
        QTest::newRow("nothing chosen") << u"all"_s << u"all"_s << 0 << 0 << QString() << all;
        QTest::newRow("low: 1 to 9") << u"low"_s << u"all"_s << 0 << 0 << QString()
                                     << QStringList{u"Cola"_s, u"Dosa"_s};
        QTest::newRow("out: 0 and below") << u"out"_s << u"all"_s << 0 << 0 << QString()
                                          << QStringList{u"Apple Juice"_s, u"Brown Bread"_s};
        QTest::newRow("cooked") << u"all"_s << u"cooked"_s << 0 << 0 << QString()
                                << QStringList{u"Brown Bread"_s, u"Dosa"_s};
        // Filters narrow each other: out of stock gives Apple Juice and Brown Bread, and of these
        // only Apple Juice is a package.
        QTest::newRow("package and out") << u"out"_s << u"package"_s << 0 << 0 << QString()
                                         << QStringList{u"Apple Juice"_s};
        QTest::newRow("category Drinks") << u"all"_s << u"all"_s << 1 << 0 << QString()
                                         << QStringList{u"Apple Juice"_s, u"Fudge abc"_s};
        QTest::newRow("store 13") << u"all"_s << u"all"_s << 0 << 13 << QString() << QStringList{u"Fudge abc"_s};
        // Case is ignored and either field may match: Apple Juice by its barcode ABC-1, Eclair by
        // xabcx, and Fudge abc by its name.
        QTest::newRow("ABC in names and barcodes") << u"all"_s << u"all"_s << 0 << 0 << u"ABC"_s
                                                   << QStringList{u"Apple Juice"_s, u"Eclair"_s, u"Fudge abc"_s};
        // The leading space is part of the search. It occurs in "Fudge abc" but not in the
        // barcodes ABC-1 and xabcx, so two of the three matches above drop out.
        QTest::newRow("search is not trimmed") << u"all"_s << u"all"_s << 0 << 0 << u" abc"_s
                                               << QStringList{u"Fudge abc"_s};
        QTest::newRow("by name only without a barcode") << u"all"_s << u"all"_s << 0 << 0 << u"bread"_s
                                                        << QStringList{u"Brown Bread"_s};
        QTest::newRow("no match") << u"all"_s << u"all"_s << 0 << 0 << u"zzz"_s << QStringList{};
    }
    void filters() {
        QFETCH(QString, stock);
        QFETCH(QString, type);
        QFETCH(int, category);
        QFETCH(int, store);
        QFETCH(QString, search);
        QFETCH(QStringList, names);
        // A platform administrator sees products of more than one store, which the store case
        // needs.
        auto page = makePage(u"superadmin"_s);
        QVERIFY(page);
        page->setStockFilter(stock);
        page->setTypeFilter(type);
        if (category)
            page->setCategoryFilter(category);
        if (store)
            page->setStoreChoice(store);
        page->searchField()->setText(search);
        test::step();
        QCOMPARE(shownNames(*page), names);
        // A filter without a match gives the empty state with its own text, not a table without
        // rows.
        QCOMPARE(page->bodyState(), names.isEmpty() ? ListPage::BodyState::Empty : ListPage::BodyState::Table);
        if (names.isEmpty())
            QVERIFY(test::findByText(page.get(), u"No products found matching filters"_s));
    }

    // A card and a pill set the same filter; the chosen card is the selected one.
    void cardsFilterByStock() {
        auto page = makePage();
        QVERIFY(page);
        QWidget* out = page->summaryCards()->card(u"out"_s);
        QVERIFY(test::click(out));
        test::step();
        // One click has to show in three places: the filter itself, the selected card and the
        // selected pill.
        QCOMPARE(page->filters().stock, u"out"_s);
        QCOMPARE(page->summaryCards()->selectedCard(), u"out"_s);
        QCOMPARE(page->selectedPill(), u"out"_s);
        QCOMPARE(shownNames(*page), (QStringList{u"Apple Juice"_s, u"Brown Bread"_s}));
        out->setFocus();
        // The key goes to the card named here, whichever widget has the focus. Space works like a
        // click and brings the filter back to "all".
        QTest::keyClick(page->summaryCards()->card(u"all"_s), Qt::Key_Space);
        test::step();
        QCOMPARE(page->filters().stock, u"all"_s);
    }

    // Stock reads "left" at 0 and below and "in stock" from 1. A sale price of 0 or none is a
    // dash, while one above the list price is still shown, as with Cola's ₹60. The rate is
    // followed by its source when it comes from the category or the store; a product's own rate
    // stands alone.
    void rowTexts_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("gst");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("stock");
        QTest::newRow("category rate") << u"Apple Juice"_s << u"Drinks"_s << u"12% CATEGORY"_s << u"₹99"_s
                                       << u"0 left"_s;
        QTest::newRow("negative stock") << u"Brown Bread"_s << u"Bakery"_s << u"5% CATEGORY"_s << u"—"_s
                                        << u"-3 left"_s;
        // Taxed at the store's rate by the till, so listed as the store's.
        QTest::newRow("own rate of 0") << u"Cola"_s << u"Misc"_s << u"18% GLOBAL"_s << u"₹60"_s << u"1 in stock"_s;
        QTest::newRow("own rate with a fraction") << u"Dosa"_s << u"Uncategorized"_s << u"12.5%"_s << u"—"_s
                                                  << u"9 in stock"_s;
        // Category 99 is not in the loaded list, so the product counts as uncategorized and takes
        // the store's rate.
        QTest::newRow("category not loaded") << u"Eclair"_s << u"Uncategorized"_s << u"18% GLOBAL"_s << u"—"_s
                                             << u"10 in stock"_s;
    }
    void rowTexts() {
        QFETCH(QString, product);
        QFETCH(QString, category);
        QFETCH(QString, gst);
        QFETCH(QString, sale);
        QFETCH(QString, stock);
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(cell(*page, product, u"CATEGORY"_s), category);
        QCOMPARE(cell(*page, product, u"GST RATE"_s), gst);
        QCOMPARE(cell(*page, product, u"SALE PRICE"_s), sale);
        QCOMPARE(cell(*page, product, u"STOCK BALANCE"_s), stock);
    }

    // Three steps decide the rate: a product's own rate above 0, then a category rate above 0,
    // then the store's. An own rate of 0 does not go on to the category: with category 1 at 12 %
    // the result is still the store's 18.
    void gstSources_data() {
        QTest::addColumn<QByteArray>("product");
        QTest::addColumn<double>("storeRate");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("type");
        QTest::newRow("own 12.5") << QByteArray(R"({"gst_percentage":12.5,"category_id":1})") << 18.0 << u"12.5%"_s
                                  << u"INDIVIDUAL"_s;
        QTest::newRow("own 28") << QByteArray(R"({"gst_percentage":28})") << 18.0 << u"28%"_s << u"INDIVIDUAL"_s;
        QTest::newRow("own 0 takes the store's") << QByteArray(R"({"gst_percentage":0,"category_id":1})") << 18.0
                                                 << u"18%"_s << u"GLOBAL"_s;
        // No own rate is given here, which differs from an own rate of 0: now the category's 12
        // counts.
        QTest::newRow("category 12") << QByteArray(R"({"category_id":1})") << 18.0 << u"12%"_s << u"CATEGORY"_s;
        // Category 2 has a rate of 0, which counts as no rate and leads to the store's 18.
        QTest::newRow("category 0") << QByteArray(R"({"category_id":2})") << 18.0 << u"18%"_s << u"GLOBAL"_s;
        QTest::newRow("store rate with a fraction") << QByteArray(R"({})") << 2.5 << u"2.5%"_s << u"GLOBAL"_s;
    }
    void gstSources() {
        QFETCH(QByteArray, product);
        QFETCH(double, storeRate);
        QFETCH(QString, rate);
        QFETCH(QString, type);
        const auto doc = JsonDocument::parse(product);
        const Product p = Product::fromMap(doc->root());
        // The categories are those read in init(), so ids 1 and 2 mean Drinks and Misc.
        const GstInfo info = GstInfo::of(p, app->pos.categories(), storeRate);
        QCOMPARE(info.rate, rate);
        QCOMPARE(info.type, type);
    }

    // The last page holds the remainder: 25 products by 10 make 3 pages, and page 3 has rows 21 to
    // 25. By 20 they make 2 pages, again with 5 rows on the last.
    void paging_data() {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("range");
        QTest::newRow("25 by 10, page 3") << 10 << 3 << QString() << 5 << 3 << u"Showing 21-25 of 25 products"_s;
        QTest::newRow("25 by 10, page 1") << 10 << 1 << QString() << 10 << 3 << u"Showing 1-10 of 25 products"_s;
        QTest::newRow("25 by 20, page 2") << 20 << 2 << QString() << 5 << 2 << u"Showing 21-25 of 25 products"_s;
        QTest::newRow("25 by 50") << 50 << 1 << QString() << 25 << 1 << u"Showing 1-25 of 25 products"_s;
        // The search matches the barcode KEEP of four products. They fit on one page, so page 3 no
        // longer exists and the list moves to page 1.
        QTest::newRow("filtered to 4 from page 3") << 10 << 3 << u"keep"_s << 4 << 1 << u"Showing 1-4 of 4 products"_s;
    }
    void paging() {
        QFETCH(int, pageSize);
        QFETCH(int, page);
        QFETCH(QString, search);
        QFETCH(int, rows);
        QFETCH(int, pages);
        QFETCH(QString, range);
        // Replaces the answer scripted in init(), and the catalogue is read again before the page
        // is built, so the page starts with the 25 products.
        fx.fake->on("GET", "/api/products", 200, manyProducts());
        QCoro::waitFor(app->pos.loadCatalog());
        auto p = makePage();
        QVERIFY(p);
        QCOMPARE(p->model()->pageSize(), 10);
        p->model()->setPageSize(pageSize);
        p->model()->setPage(page);
        // The search comes last on purpose: the page is already chosen when the list shrinks, so
        // the model has to bring it back into range.
        p->searchField()->setText(search);
        test::step();
        QCOMPARE(p->model()->rowCount(), rows);
        QCOMPARE(p->model()->pageCount(), pages);
        QCOMPARE(p->paginationBar()->rangeText(), range);
    }

    // Typing a search keeps the page on a wide page and starts from the first on a narrow one.
    void searchAndThePage_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("page");
        QTest::newRow("wide keeps page 2") << 1300 << 2;
        QTest::newRow("narrow starts at page 1") << 600 << 1;
    }
    void searchAndThePage() {
        QFETCH(int, width);
        QFETCH(int, page);
        fx.fake->on("GET", "/api/products", 200, manyProducts());
        QCoro::waitFor(app->pos.loadCatalog());
        auto p = makePage(u"admin"_s, width);
        QVERIFY(p);
        p->model()->setPage(2);
        // "item" matches the 25 names, so page 2 exists before and after. A change of page can
        // therefore come only from the rule for narrow pages and not from a shorter list.
        p->searchField()->setText(u"item"_s);
        test::step();
        QCOMPARE(p->model()->page(), page);
        QCOMPARE(p->model()->filteredCount(), 25);
    }

    // An empty catalogue: cards of 0, the empty text, no paging.
    void emptyCatalogue() {
        // An empty list is a successful read and gives the empty state, unlike the unreadable
        // answer in failedCatalogueSaysSo(), which gives the error state.
        fx.fake->on("GET", "/api/products", 200, "[]");
        QCoro::waitFor(app->pos.loadCatalog());
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->summaryCards()->value(u"all"_s), u"0"_s);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Empty);
        QVERIFY(!page->paginationBar()->isVisible());
    }

    // A cashier reads the same list with the same filters, and nothing to change it with.
    void cashiersSeeNoActions() {
        auto page = makePage(u"cashier"_s);
        QVERIFY(page);
        QVERIFY(page->isCashier());
        QVERIFY(!page->primaryButton());
        QVERIFY(!headers(*page).contains(u"ACTIONS"_s));
        QCOMPARE(headers(*page), (QStringList{u"PRODUCT NAME"_s, u"PRODUCT TYPE"_s, u"CATEGORY"_s, u"GST RATE"_s,
                                             u"NORMAL PRICE"_s, u"SALE PRICE"_s, u"STOCK BALANCE"_s}));
        // The actions are called directly, past the missing buttons: the page itself has to turn
        // them down for a cashier, so neither the editor nor the delete question may appear.
        page->editProduct(1);
        page->addProduct();
        page->deleteProduct(1);
        test::step();
        QVERIFY(!page->findChild<ModernProductDialog*>());
        QVERIFY(!page->findChild<FormDialog*>());
        page->setStockFilter(u"low"_s);
        test::step();
        QCOMPARE(shownNames(*page), (QStringList{u"Cola"_s, u"Dosa"_s}));
        // Narrow: cards, still without actions.
        page->resize(600, 900);
        test::step();
        QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
        // The page lists what the provider already holds. Showing, filtering and resizing it must
        // not read the products again; the count starts at zero after init().
        QCOMPARE(fx.fake->requestsTo("/api/products").size(), 0);
    }

    void adminAndSuperAdminColumns() {
        auto admin = makePage(u"admin"_s);
        QVERIFY(admin);
        QCOMPARE(headers(*admin).last(), u"ACTIONS"_s);
        QVERIFY(!headers(*admin).contains(u"STORE"_s));
        QVERIFY(admin->primaryButton());
        QCOMPARE(admin->primaryButton()->text(), u"Add New Product"_s);
        // The first page is closed before the second one is shown on the same providers.
        admin.reset();
        auto super = makePage(u"superadmin"_s);
        QVERIFY(super);
        // The store names come with an answer of their own, which may land after the page has
        // loaded, so the cell is polled.
        QVERIFY(test::waitUntil([&] { return cell(*super, u"Apple Juice"_s, u"STORE"_s) == u"Main Road"_s; }));
        // A store the list does not hold.
        QCOMPARE(cell(*super, u"Fudge abc"_s, u"STORE"_s), u"Store #13"_s);
        QVERIFY(super->storeFilter());
    }

    // Edit opens the editor with the product; Add opens it empty.
    void addAndEditOpenTheEditor() {
        auto page = makePage();
        QVERIFY(page);
        // The argument is a product id and not a row: id 4 is Dosa.
        page->editProduct(4);
        test::step();
        auto* editor = page->findChild<ModernProductDialog*>();
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), u"Edit Product"_s);
        QCOMPARE(editor->nameField()->text(), u"Dosa"_s);
        // A whole price is put into the field without decimals.
        QCOMPARE(editor->priceField()->text(), u"80"_s);
        // The first editor has to be gone before the next search, because findChild() could return
        // it in place of the one opened by the button.
        editor->reject();
        test::step();
        QVERIFY(test::click(page->primaryButton()));
        test::step();
        editor = page->findChild<ModernProductDialog*>();
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), u"Add New Product"_s);
        editor->reject();
        test::step();
    }

    // Delete asks, sends the request, reads the catalogue again; a refusal shows the notice.
    void deleting_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("notice");
        QTest::newRow("deleted") << 200 << true << QString();
        QTest::newRow("refused") << 403 << true << u"Delete error: Exception: Not allowed"_s;
        QTest::newRow("cancelled") << 200 << false << QString();
    }
    void deleting() {
        QFETCH(int, status);
        QFETCH(bool, confirmed);
        QFETCH(QString, notice);
        // Only the route for product 2 is scripted for DELETE, so a request for another id would
        // get the service's 404 instead.
        fx.fake->on("DELETE", "/api/products/2", status, status == 200 ? "{}" : R"({"error":"Not allowed"})");
        auto page = makePage();
        QVERIFY(page);
        page->deleteProduct(2);
        FormDialog* ask = nullptr;
        // The dialog is looked up by its object name and kept by the same expression that waits
        // for it, so ask is set once the wait succeeds.
        QVERIFY(test::waitUntil([&] { return (ask = page->findChild<FormDialog*>(u"confirmDialog"_s)) != nullptr; }));
        QCOMPARE(ask->windowTitle(), u"Delete Product"_s);
        QVERIFY(test::findByText(ask, u"Are you sure you want to permanently delete \"Brown Bread\"?"_s));
        QVERIFY(test::clickText(ask, confirmed ? u"Delete"_s : u"Cancel"_s));
        // Cancelling starts no work, so there is nothing to wait for in that case.
        if (confirmed)
            QVERIFY(test::waitUntil([&] { return !page->isBusy(); }));
        test::step();
        // Leaves time for a request that should not be sent. Without the pause a count of 0 could
        // be right merely because it was read too early.
        QTest::qWait(50);
        QCOMPARE(fx.fake->requestsTo("/api/products/2").size(), confirmed ? 1 : 0);
        // Only a completed deletion reads the catalogue again.
        QCOMPARE(fx.fake->requestsTo("/api/products").size(), confirmed && status == 200 ? 1 : 0);
        QCOMPARE(test::noticeOn(page.get()), notice);
        // The page must be usable again after each of the three outcomes, a refusal included.
        QVERIFY(page->body()->isEnabled());
    }

    // A catalogue read that is out while the filters change shows, when it lands, under the
    // filters chosen last.
    void lateCatalogueAnswerKeepsTheNewestFilters() {
        auto page = makePage();
        QVERIFY(page);
        // The new answer renames Cola, which tells rows of the old catalogue from rows of the new
        // one. The replacement works on a copy, as replace() changes the array it is called on.
        test::ScriptedResponse held = answer(QByteArray(kProducts).replace("\"Cola\"", "\"Cola Zero\""));
        held.hold = true;
        fx.fake->on("GET", "/api/products", held);
        QVERIFY(test::click(page->refreshButton()));
        // The filters may change only once the request is at the service, or the read would not be
        // under way and the test would prove nothing.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        page->searchField()->setText(u"co"_s);
        page->setStockFilter(u"low"_s);
        test::step();
        // While the answer is held, the new filters work on the old catalogue: "co" together with
        // low stock leaves Cola.
        QCOMPARE(shownNames(*page), QStringList{u"Cola"_s});
        fx.fake->releaseAllHeld();
        QVERIFY(test::waitUntil([&] { return !app->pos.isLoading(); }));
        test::step();
        // The same two filters now pick the renamed product, so the late answer brought new rows
        // without bringing back the filters that held when it was asked for.
        QCOMPARE(shownNames(*page), QStringList{u"Cola Zero"_s});
        QCOMPARE(page->filters().search, u"co"_s);
        QCOMPARE(page->filters().stock, u"low"_s);
    }

    // A catalogue read again by the till (a sale's reload) is listed anew with the filters kept,
    // and the one it replaced is not held on to by the page once its rows are gone.
    void tillReloadReplacesTheListing() {
        auto page = makePage();
        QVERIFY(page);
        page->setTypeFilter(u"cooked"_s);
        test::step();
        QCOMPARE(shownNames(*page), (QStringList{u"Brown Bread"_s, u"Dosa"_s}));
        // A weak pointer watches the old catalogue without keeping it alive. It expires once the
        // provider, the page and its rows have let go.
        std::weak_ptr<const CatalogueIndex> replaced = app->pos.sharedCatalogue();
        // Besides the new name, the replacement moves Brown Bread, the one product in category 3,
        // to category 1. Its category and rate must then change from Bakery and 5 % to Drinks and
        // 12 %, which shows that derived texts are made anew too.
        fx.fake->on("GET", "/api/products", 200,
                    QByteArray(kProducts).replace("\"Dosa\"", "\"Masala Dosa\"").replace("\"category_id\":3", "\"category_id\":1"));
        QCoro::waitFor(app->pos.loadCatalog());
        test::step();
        QCOMPARE(shownNames(*page), (QStringList{u"Brown Bread"_s, u"Masala Dosa"_s}));
        QCOMPARE(cell(*page, u"Brown Bread"_s, u"CATEGORY"_s), u"Drinks"_s);
        QCOMPARE(cell(*page, u"Brown Bread"_s, u"GST RATE"_s), u"12% CATEGORY"_s);
        // Polled, since the last holder may let go a little after the new rows are shown.
        QVERIFY(test::waitUntil([&] { return replaced.expired(); }));
    }

    // A large shop's rows are made on the answer worker: a filter chosen while they are made is
    // applied to them when they land, and a page left meanwhile takes nothing.
    void largeShopListedOnTheWorker() {
        // The threshold is static and shared by the pages, so the guard puts it back even when a
        // check ends the test early.
        const int usual = InventoryScreen::listOnWorkerFrom;
        // With a limit of 1 the six products already count as a large shop, so no big catalogue is
        // needed.
        InventoryScreen::listOnWorkerFrom = 1;
        const auto restore = qScopeGuard([usual] { InventoryScreen::listOnWorkerFrom = usual; });
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(shownNames(*page).size(), 6);
        QCOMPARE(cell(*page, u"Brown Bread"_s, u"GST RATE"_s), u"5% CATEGORY"_s);
        // The worker is held busy, so the new rows wait behind it.
        QSemaphore release;
        runOnAnswerWorker([&release] { release.acquire(); });
        fx.fake->on("GET", "/api/products", 200,
                    QByteArray(kProducts).replace("\"Dosa\"", "\"Masala Dosa\"").replace("\"category_id\":3", "\"category_id\":1"));
        QCoro::waitFor(app->pos.loadCatalog());
        test::step();
        QVERIFY(shownNames(*page).contains(u"Dosa"_s)); // the old rows, until the new land
        // Chosen after the new rows were asked for and before they are made. They must be listed
        // under this filter when they arrive.
        page->setTypeFilter(u"cooked"_s);
        release.release();
        QVERIFY(test::waitUntil([&] { return shownNames(*page).contains(u"Masala Dosa"_s); }));
        // Apart from the cooked products nothing may show, so the filter was applied to the new
        // rows and not just to the old ones.
        QCOMPARE(shownNames(*page), (QStringList{u"Brown Bread"_s, u"Masala Dosa"_s}));
        QCOMPARE(cell(*page, u"Brown Bread"_s, u"GST RATE"_s), u"12% CATEGORY"_s);

        // The second half blocks the worker again, this time to remove the page while its rows are
        // still waiting to be made.
        runOnAnswerWorker([&release] { release.acquire(); });
        fx.fake->on("GET", "/api/products", 200, kProducts);
        QCoro::waitFor(app->pos.loadCatalog());
        test::step();
        // The page goes before the worker is let on, so the result has no page left to land on.
        page.reset();
        release.release();
        // First the worker has to run dry, then one more step gives the main thread the chance to
        // handle what it posted. A result that still reached for the page would do so here.
        QVERIFY(test::waitUntil([] { return answerWorker().activeThreadCount() == 0; }));
        test::step();
    }

    // Leaving during a catalogue read: the answer lands on nothing.
    void pageGoneDuringLoad() {
        // The answer is held, so the read is surely unfinished when the page is shown and when it
        // is destroyed.
        test::ScriptedResponse held = answer(kProducts);
        held.hold = true;
        fx.fake->on("GET", "/api/products", held);
        // A QCoro task starts running when it is called, so the read is already under way when the
        // page is built. The task is kept in order to be awaited after the page is gone.
        auto task = app->pos.loadCatalog();
        // Built by hand because makePage() waits for a loaded page, while this test needs one that
        // is still loading.
        auto page = std::make_unique<InventoryScreen>(InventoryScreen::Services{app->pos, app->settings, app->repo()},
                                                      userOf(u"admin"_s));
        page->show();
        test::step();
        QCOMPARE(page->bodyState(), ListPage::BodyState::Loading);
        page.reset();
        test::step();
        fx.fake->releaseAllHeld();
        // The read belongs to the provider and has to complete without the page. The task is moved
        // in, as it cannot be copied.
        QCoro::waitFor(std::move(task));
        test::step();
    }

    // A catalogue that cannot be read says so, with Retry.
    void failedCatalogueSaysSo() {
        // The status is 200, so the failure comes from reading the body and not from the HTTP
        // answer. The provider keeps it for the page to show and does not throw it at the caller.
        fx.fake->on("GET", "/api/products", 200, "not json");
        QCoro::waitFor(app->pos.loadCatalog());
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Error);
        QVERIFY(page->errorText().contains(u"The products could not be loaded."_s));
        // The good answer is in place before Retry is pressed, so that one press is enough to
        // reach the table.
        fx.fake->on("GET", "/api/products", 200, kProducts);
        QVERIFY(test::clickText(page.get(), u"Retry"_s));
        QVERIFY(test::waitUntil([&] { return page->bodyState() == ListPage::BodyState::Table; }));
    }

    // A narrow card: the stock badge ("OUT OF STOCK" at 0 and below), the category and type, the
    // price to pay (an offer only when below the list price) and the detail lines.
    void cardTexts_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("details");
        QTest::newRow("out of stock, on offer")
            << u"Apple Juice"_s << u"OUT OF STOCK"_s << u"Drinks • PACKAGE"_s << u"₹99"_s
            << u"Regular Price: ₹120  ·  Sale Price: ₹99  ·  GST Rate: 12% CATEGORY  ·  Category: Drinks"_s;
        QTest::newRow("negative stock, no sale price")
            << u"Brown Bread"_s << u"OUT OF STOCK"_s << u"Bakery • COOKED"_s << u"₹40"_s
            << u"Regular Price: ₹40  ·  GST Rate: 5% CATEGORY  ·  Category: Bakery"_s;
        QTest::newRow("sale price above the price")
            << u"Cola"_s << u"1 IN STOCK"_s << u"Misc • PACKAGE"_s << u"₹50"_s
            << u"Regular Price: ₹50  ·  Sale Price: ₹60  ·  GST Rate: 18% GLOBAL  ·  Category: Misc"_s;
        QTest::newRow("own rate, no category")
            << u"Dosa"_s << u"9 IN STOCK"_s << u"Uncategorized • COOKED"_s << u"₹80"_s
            << u"Regular Price: ₹80  ·  GST Rate: 12.5% INDIVIDUAL  ·  Category: Uncategorized"_s;
    }
    void cardTexts() {
        QFETCH(QString, product);
        QFETCH(QString, badge);
        QFETCH(QString, subtitle);
        QFETCH(QString, amount);
        QFETCH(QString, details);
        auto page = makePage(u"admin"_s, 600);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
        const int row = rowOf(*page, product);
        // A missing product gives -1, and an index made from that would be invalid and yield no
        // texts to compare.
        QVERIFY(row >= 0);
        // Reads the texts the card delegate takes from the model, so the wording is checked
        // without comparing pixels.
        const RecordCardDelegate::Texts t = RecordCardDelegate::textsOf(page->model()->index(row, 0));
        QCOMPARE(t.title, product);
        QCOMPARE(t.badge, badge);
        QCOMPARE(t.subtitle, subtitle);
        QCOMPARE(t.amount, amount);
        QCOMPARE(t.details, details);
    }

    // A platform administrator's card names the store first.
    void superAdminCardNamesTheStore() {
        auto page = makePage(u"superadmin"_s, 600);
        QVERIFY(page);
        // "Store" in this spelling is the column meant for cards. Its name comes with the list of
        // stores, so the card's texts are read only after that has arrived.
        QVERIFY(test::waitUntil([&] { return cell(*page, u"Cola"_s, u"Store"_s) == u"Main Road"_s; }));
        const RecordCardDelegate::Texts t = RecordCardDelegate::textsOf(page->model()->index(rowOf(*page, u"Cola"_s), 0));
        QCOMPARE(t.subtitle, u"Main Road • Misc • PACKAGE"_s);
        QVERIFY2(t.details.startsWith(u"Store: Main Road  ·  Regular Price: ₹50"_s), qPrintable(t.details));
    }

    // The table: a picture box before each name, the store's rate in the shop's colour, and the
    // GST badge whole ("5% CATEGORY", not "5% CATEGO…") at every table width.
    void tableCells_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("1024") << 1024;
        QTest::newRow("1440") << 1440;
    }
    void tableCells() {
        QFETCH(int, width);
        // This role has the store column in addition, which leaves the rate column less room than
        // an administrator's table does.
        auto page = makePage(u"superadmin"_s, width);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        const int gst = columnOf(*page, u"GST RATE"_s);
        // The tone tells the source of the rate: Cola takes the store's and is Primary, Apple
        // Juice takes its category's and is Info.
        QCOMPARE(page->model()->index(rowOf(*page, u"Cola"_s), gst).data(RecordTableModel::ToneRole).toInt(),
                 int(CellTone::Primary));
        QCOMPARE(page->model()->index(rowOf(*page, u"Apple Juice"_s), gst).data(RecordTableModel::ToneRole).toInt(),
                 int(CellTone::Info));
        // The width is measured in 9 point bold; a lighter or smaller font would give too low a
        // limit.
        QFont badgeFont = QApplication::font();
        badgeFont.setPointSizeF(9);
        badgeFont.setWeight(QFont::Bold);
        // The badge's padding (8 each side plus 2) and the cell's (12 each side).
        const int needed = QFontMetrics(badgeFont).horizontalAdvance(u"12.5% CATEGORY"_s) + 20 + 24;
        QVERIFY2(page->tableView()->columnWidth(gst) >= needed,
                 qPrintable(QString::number(page->tableView()->columnWidth(gst)) + u" < "_s + QString::number(needed)));
        // The cards' own columns are not in the table.
        for (const QString& cardOnly : {u"Regular Price"_s, u"Stock"_s, u"Price to pay"_s})
            QVERIFY(page->tableView()->isColumnHidden(columnOf(*page, cardOnly)));
        // The placeholder picture: a filled box left of the name, in the first row.
        QTableView* table = page->tableView();
        const QRect cell = table->visualRect(page->model()->index(0, 0));
        const QImage shot = table->viewport()->grab().toImage();
        // The grabbed image counts device pixels and visualRect() logical ones, so the position is
        // scaled. At a ratio of 2 the logical x of 16 is pixel 32.
        const qreal dpr = shot.devicePixelRatio();
        // Past the cell's padding of 12 and 4 further in, at half height: a point inside the box,
        // clear of its left edge.
        const QColor fill = shot.pixelColor(int((cell.left() + 12 + 4) * dpr), int(cell.center().y() * dpr));
        QCOMPARE(fill, StyleTokens::forWidget(page.get()).surfaceAlt);
    }

    // Tab follows the layout: the search, the stock pills, the type pills and the category come
    // before the table.
    void tabOrderFollowsTheLayout() {
        auto page = makePage();
        QVERIFY(page);
        const QList<QWidget*> stops = test::tabStops(page.get());
        const qsizetype search = stops.indexOf(page->searchField());
        const qsizetype stock = stops.indexOf(page->pills().first());
        const qsizetype type = stops.indexOf(page->typePills().first());
        const qsizetype category = stops.indexOf(page->categoryFilter());
        const qsizetype table = stops.indexOf(page->tableView());
        // indexOf() gives -1 for a widget off the Tab path. Without this check a missing search
        // field would pass the comparison below, as -1 is less than any position.
        QVERIFY(search >= 0 && stock >= 0 && type >= 0 && category >= 0 && table >= 0);
        QVERIFY2(search < stock && stock < type && type < category && category < table,
                 qPrintable(u"%1 %2 %3 %4 %5"_s.arg(search).arg(stock).arg(type).arg(category).arg(table)));
    }

    // Below 600 the header is compact.
    void compactHeader_data() {
        // The two widths lie either side of the limit: 599 still has the short texts, 600 the long
        // ones.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("add");
        QTest::newRow("599") << 599 << u"Products & Stock"_s << u"Manage catalog, categories & real-time stock"_s
                             << u"Add"_s;
        QTest::newRow("600") << 600 << u"Product Catalog & Inventory"_s
                             << u"Manage store products, catalog categories, and real-time stock balances"_s
                             << u"Add New Product"_s;
    }
    void compactHeader() {
        QFETCH(int, width);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, add);
        auto page = makePage(u"admin"_s, width);
        QVERIFY(page);
        QVERIFY(test::findByText(page.get(), title));
        QVERIFY(test::findByText(page.get(), subtitle));
        QCOMPARE(page->primaryButton()->text(), add);
        // The short "Add" is for the eye only; a screen reader gets the full name at both widths.
        QCOMPARE(page->primaryButton()->accessibleName(), u"Add New Product"_s);
    }

    // The page at 720, 1024 and 1440 wide in both themes, and either side of a 768-wide list (the
    // page less its 24 margins each side, so a page of 816): cards below, the table from there,
    // and no label cut without "…".
    void pictures_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("table");
        // Less the margins of 48 the list is 672, 976 or 1392 wide, so of these three only 720
        // falls under 768 and shows cards.
        for (int width : {720, 1024, 1440})
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(u"%1 %2"_s.arg(width).arg(dark ? u"dark"_s : u"light"_s)))
                    << width << dark << (width != 720);
        QTest::newRow("815 light") << 815 << false << false;
        QTest::newRow("816 light") << 816 << false << true;
    }

    // In the main window beside its 240-wide sidebar the list measures itself, not the window:
    // at 1024 it is 736 wide and shows cards (the table's eight columns were cut to "Bas…"),
    // at 1280 it is 992 and shows the table.
    void besideTheSidebar_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("table");
        QTest::newRow("1024 light") << 1024 << false << false;
        QTest::newRow("1024 dark") << 1024 << true << false;
        QTest::newRow("1280 light") << 1280 << false << true;
    }
    void besideTheSidebar() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(bool, table);
        test::applyTheme(dark);
        // The theme holds for the whole application. The guard brings back the light one even when
        // a check leaves the test early.
        auto restore = qScopeGuard([] { test::applyTheme(false); });
        QWidget window;
        auto* page = new InventoryScreen(InventoryScreen::Services{app->pos, app->settings, app->repo()},
                                         userOf(u"admin"_s));
        // The width is that of the window; the sidebar and the page's margins come off it before
        // the list is measured.
        QVERIFY(test::showBesideSidebar(window, page, width, 700, [&] { return page->hasLoaded(); }));
        QCOMPARE(page->bodyState(), table ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        // Gives the text of a label that is cut off, or nothing, so a failure names the label at
        // fault.
        const QString clipped = test::clippedLabel(page);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
        test::saveScreenshot(&window, u"products_in_window_%1_%2"_s.arg(width).arg(dark ? u"dark"_s : u"light"_s));
    }
    void pictures() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(bool, table);
        test::applyTheme(dark);
        // Built after the theme is applied, so the page is made in the colours it is pictured in.
        auto page = makePage(u"admin"_s, width);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), table ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        if (table) {
            QCOMPARE(headers(*page), (QStringList{u"PRODUCT NAME"_s, u"PRODUCT TYPE"_s, u"CATEGORY"_s, u"GST RATE"_s,
                                                 u"NORMAL PRICE"_s, u"SALE PRICE"_s, u"STOCK BALANCE"_s,
                                                 u"ACTIONS"_s}));
        } else {
            QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
            // The first row is enough here: the wording of cards is covered by cardTexts(), and
            // this only shows that the cards have their detail line.
            const RecordCardDelegate::Texts t = RecordCardDelegate::textsOf(page->model()->index(0, 0));
            QVERIFY2(t.details.contains(u"Regular Price: "_s), qPrintable(t.details));
        }
        const QString clipped = test::clippedLabel(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
        test::saveScreenshot(page.get(), u"products_%1_%2"_s.arg(width).arg(dark ? u"dark"_s : u"light"_s));
        test::applyTheme(false);
    }

    // Four rows mix theme, width and role instead of trying each combination. Each theme meets
    // both widths, and each of the three roles occurs at least once.
    void lookAndReach_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("role");
        QTest::newRow("light wide") << false << 1300 << u"superadmin"_s;
        QTest::newRow("dark wide") << true << 1300 << u"admin"_s;
        QTest::newRow("light narrow") << false << 600 << u"admin"_s;
        QTest::newRow("dark narrow") << true << 600 << u"cashier"_s;
    }
    void lookAndReach() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        QFETCH(QString, role);
        test::applyTheme(dark);
        auto page = makePage(role, width);
        QVERIFY(page);
        const bool wide = width == 1300; // 600: cards
        QCOMPARE(page->bodyState(), wide ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        // Runs on the page as this role sees it, so controls that exist for one role alone are
        // covered by that role's row.
        QVERIFY_CONTROLS_NAMED(page.get());
        // The Tab path is collected once, and the checks below ask only whether a control is on
        // it; its order is the matter of tabOrderFollowsTheLayout().
        const QList<QWidget*> stops = test::tabStops(page.get());
        for (ModernFilterPill* pill : page->typePills())
            QVERIFY2(stops.contains(static_cast<QWidget*>(pill)), "type pill off the Tab path");
        for (ModernFilterPill* pill : page->pills())
            QVERIFY2(stops.contains(static_cast<QWidget*>(pill)), "stock pill off the Tab path");
        QVERIFY(stops.contains(page->categoryFilter()));
        QVERIFY(stops.contains(page->summaryCards()->card(u"low"_s)));
        QVERIFY(stops.contains(page->searchField()));
        // The store filter is not there for each role, so its place on the path is checked only
        // where it exists.
        if (page->storeFilter())
            QVERIFY(stops.contains(page->storeFilter()));
        // Says both things at once: a cashier must not have the button, and the other roles must.
        QCOMPARE(page->primaryButton() != nullptr, role != "cashier"_L1);
        const QString path = test::saveScreenshot(
            page.get(), u"products_page_%1_%2"_s.arg(wide ? u"wide"_s : u"narrow"_s, dark ? u"dark"_s : u"light"_s));
        QVERIFY(QFile::exists(path));
        test::applyTheme(false);
    }
};

QTEST_MAIN(TestInventoryScreen)
#include "tst_inventory_screen.moc"

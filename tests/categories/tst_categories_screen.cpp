// The categories page over the till's catalogue: filtering and counts as a table, what each role
// sees, paging, and editing and deleting against the fake service with the catalogue read again
// after every change and a refusal told in a notice.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "text_fit.h"
#include "widget_helpers.h"

#include "views/categories/categories_screen.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/notices.h"
#include "views/common/tables/modern_pagination_bar.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Shop 12: Dairy (milk in its description), Bakery (no description), Snacks; shop 13: Drinks.
// Products: two in Dairy (one of them from shop 13), one in Drinks, one without a category.
const QByteArray kCategories = R"([
 {"id":1,"business_id":12,"name":"Dairy","description":"Milk and curd","gst_percentage":5},
 {"id":2,"business_id":12,"name":"Bakery","gst_percentage":18},
 {"id":3,"business_id":12,"name":"Snacks","description":"Dairy-free chips","gst_percentage":12},
 {"id":4,"business_id":13,"name":"Drinks","description":" cold","gst_percentage":0}
])";
// Curd belongs to shop 13 but sits in Dairy, a category of shop 12, so a count narrowed by store
// would show 1 instead of 2. Loose has no category_id and must add to no row.
const QByteArray kProducts = R"([
 {"id":10,"business_id":12,"name":"Milk","category_id":1,"price":30,"stock":5},
 {"id":11,"business_id":13,"name":"Curd","category_id":1,"price":40,"stock":5},
 {"id":12,"business_id":13,"name":"Cola","category_id":4,"price":20,"stock":5},
 {"id":13,"business_id":12,"name":"Loose","price":10,"stock":5}
])";
// Answers the super-admin's request for businesses; the ids match the business_id values above, so
// the STORE column can be checked by name.
const QByteArray kStores = R"([{"id":12,"name":"Main Road"},{"id":13,"name":"Lake View"}])";

// Builds a JSON array of n categories named C1 to Cn, all in shop 12, with rate 0 and no
// description. The comma goes before each item but the first, so n = 0 gives a valid "[]".
QByteArray manyCategories(int n) {
    QByteArray out = "[";
    for (int i = 1; i <= n; ++i)
        out += (i > 1 ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) +
               R"(,"business_id":12,"name":"C)" + QByteArray::number(i) + R"(","gst_percentage":0})";
    return out + "]";
}

} // namespace

// Each test scripts the fake server through fx, drives the page or its dialogs, then compares the
// rows shown with the requests the fake recorded. An answer must be scripted before the step that
// asks for it, and the recorded requests are cleared just before the action whose traffic is
// checked.
class TestCategoriesScreen : public QObject {
    Q_OBJECT
    test::ShopFixture fx;

    // Reads the catalogue to its end before the page is built, so the page opens on data already
    // there. Gives null when the page does not report itself loaded, which is why callers check
    // the result before using it.
    std::unique_ptr<CategoriesScreen> makePage(bool cashier = false, bool superAdmin = false, int width = 1300) {
        QCoro::waitFor(fx.pos->loadCatalog());
        auto page = std::make_unique<CategoriesScreen>(*fx.pos, *fx.repo, cashier, superAdmin);
        if (!test::showAndSettle(page.get(), width, 900, [&] { return page->hasLoaded(); }))
            return nullptr;
        return page;
    }
    // Reads the text of one column from the model, top to bottom. The model's rows are those of
    // the current page after filtering, so with 12 categories page 2 yields just two entries.
    static QStringList column(CategoriesScreen& page, int c) {
        QStringList out;
        for (int r = 0; r < page.model()->rowCount(); ++r)
            out << page.model()->data(page.model()->index(r, c)).toString();
        return out;
    }
    static QStringList headers(CategoriesScreen& page) {
        QStringList out;
        for (int c = 0; c < page.model()->columnCount(); ++c)
            out << page.model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // Waits for a visible dialog with this title among the page's descendants and gives null if
    // none turns up. Visibility is checked because a closed dialog can remain a child until it is
    // deleted.
    static FormDialog* openForm(QWidget* page, const QString& title) {
        FormDialog* found = nullptr;
        test::waitUntil([&] {
            for (FormDialog* d : page->findChildren<FormDialog*>())
                if (d->isVisible() && d->windowTitle() == title)
                    found = d;
            return found != nullptr;
        });
        return found;
    }
    // The edit dialog of a listed category, with the requests so far forgotten.
    FormDialog* openEdit(CategoriesScreen* page, qint64 id) {
        fx.fake->clearRequests();
        page->edit(id);
        return openForm(page, u"Edit Category"_s);
    }
    // Lists the category requests in the order recorded, as "METHOD path". Reading the catalogue
    // asks for more than categories, so the filter on the path leaves one "GET /api/categories" to
    // stand for one read.
    QStringList trail() const {
        QStringList out;
        for (const test::RecordedRequest& r : fx.fake->requests())
            if (r.path().startsWith("/api/categories"))
                out << QString::fromLatin1(r.method + ' ' + r.path());
        return out;
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so answers
    // overridden by one row do not reach the next. The stores are scripted after setUp, on the
    // fake that belongs to this run.
    void init() {
        test::ShopScript script;
        script.categories = kCategories;
        script.products = kProducts;
        script.withTill = true;
        fx.setUp(script);
        fx.fake->on("GET", "/api/superadmin/businesses", 200, kStores);
    }
    // Also runs after a test that a failed check ended early. Pages held in a test's locals are
    // destroyed by then, so they go before the services they refer to.
    void cleanup() {
        test::step();
        fx.tearDown();
    }

    // The names and counts lists run in parallel: entry i of one belongs to entry i of the other,
    // in the order of the catalogue.
    void filtering_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("store"); // 0: all stores
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("everything") << QString() << 0 << QStringList{"Dairy", "Bakery", "Snacks", "Drinks"}
                                    << QList<int>{2, 0, 0, 1};
        // Case is ignored and either field is enough: Dairy matches by its name, Snacks by
        // "Dairy-free chips".
        QTest::newRow("upper case finds name and description")
            << u"DAIRY"_s << 0 << QStringList{"Dairy", "Snacks"} << QList<int>{2, 0};
        QTest::newRow("description only") << u"curd"_s << 0 << QStringList{"Dairy"} << QList<int>{2};
        // The query is not trimmed. The description of Drinks begins with a blank, so " cold"
        // matches it as typed.
        QTest::newRow("leading blank must match") << u" cold"_s << 0 << QStringList{"Drinks"} << QList<int>{1};
        // "Milk and curd" has no blank before Milk. Trimming the query would wrongly bring up
        // Dairy here.
        QTest::newRow("leading blank matches nothing else") << u" milk"_s << 0 << QStringList{} << QList<int>{};
        // The count still takes products of every store.
        QTest::newRow("store 12 keeps all counts") << QString() << 12 << QStringList{"Dairy", "Bakery", "Snacks"}
                                                   << QList<int>{2, 0, 0};
        // Both conditions must hold: "dairy" alone finds two categories, but both are in shop 12,
        // and shop 13 has just Drinks.
        QTest::newRow("store and search") << u"dairy"_s << 13 << QStringList{} << QList<int>{};
    }
    void filtering() {
        QFETCH(QString, query);
        QFETCH(int, store);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, counts);
        QCoro::waitFor(fx.pos->loadCatalog());
        // The filter is a static function over plain lists, so no page is needed. The table's 0
        // becomes an empty optional, meaning no limit by store.
        const auto rows = CategoriesScreen::filterRows(fx.pos->categories(), fx.pos->catalogue(), query,
                                                       store ? std::optional<qint64>(store) : std::nullopt, {});
        QStringList gotNames;
        QList<int> gotCounts;
        for (const CategoryRow& r : rows) {
            gotNames << r.category.name;
            gotCounts << r.productCount;
        }
        QCOMPARE(gotNames, names);
        QCOMPARE(gotCounts, counts);
    }

    // An id missing from the list still gets a readable name made from its number, as 99 becomes
    // "Store #99".
    void storeNames_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("known") << qint64(13) << u"Lake View"_s;
        QTest::newRow("unknown") << qint64(99) << u"Store #99"_s;
    }
    void storeNames() {
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QList<BusinessModel> stores;
        BusinessModel a;
        a.id = 12;
        a.name = u"Main Road"_s;
        BusinessModel b;
        b.id = 13;
        b.name = u"Lake View"_s;
        stores << a << b;
        QCOMPARE(CategoriesScreen::storeName(stores, id), name);
    }

    // A cashier loses the ACTIONS column; a super-admin gains STORE as the second column, which
    // moves everything after it one place to the right.
    void rolesAndCells_data() {
        QTest::addColumn<bool>("cashier");
        QTest::addColumn<bool>("superAdmin");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("manager") << false << false
                                 << QStringList{"CATEGORY NAME", "DESCRIPTION", "GST RATE", "PRODUCTS", "CREATED", "ACTIONS"};
        QTest::newRow("cashier") << true << false
                                 << QStringList{"CATEGORY NAME", "DESCRIPTION", "GST RATE", "PRODUCTS", "CREATED"};
        QTest::newRow("super-admin") << false << true
                                     << QStringList{"CATEGORY NAME", "STORE", "DESCRIPTION", "GST RATE", "PRODUCTS", "CREATED", "ACTIONS"};
    }
    void rolesAndCells() {
        QFETCH(bool, cashier);
        QFETCH(bool, superAdmin);
        QFETCH(QStringList, headers);
        auto page = makePage(cashier, superAdmin);
        QVERIFY(page);
        // The fetched local named headers hides the method, hence the explicit this.
        QCOMPARE(this->headers(*page), headers);
        // A cashier's page has no primary button at all, rather than a disabled one, so the
        // pointer itself is compared.
        QCOMPARE(page->primaryButton() != nullptr, !cashier);
        if (page->primaryButton())
            QCOMPARE(page->primaryButton()->text(), u"Add Category"_s);
        // The remaining columns are addressed from DESCRIPTION, which is column 1 for manager and
        // cashier and 2 for super-admin. One set of checks then serves all three roles.
        const int d = headers.indexOf(u"DESCRIPTION"_s);
        QCOMPARE(column(*page, d), (QStringList{"Milk and curd", "Default category for uncategorized products",
                                                "Dairy-free chips", " cold"}));
        QCOMPARE(column(*page, d + 1), (QStringList{"5%", "18%", "12%", "0%"}));
        // Dairy counts Milk and Curd although Curd is from another shop; Loose, having no
        // category, appears in no count.
        QCOMPARE(column(*page, d + 2), (QStringList{"2 products", "0 products", "0 products", "1 products"}));
        // The scripted categories carry no creation date, which the cell shows as a dash.
        QCOMPARE(column(*page, d + 3), (QStringList{"-", "-", "-", "-"}));
        QCOMPARE(page->totalChip()->text(), u"Total: 4 categories"_s);
        if (superAdmin) {
            // The store names arrive by a request separate from the catalogue, so the STORE column
            // can be read only once the filter has stopped loading.
            QVERIFY(test::waitUntil([&] { return !page->storeFilter()->isShowingLoading(); }));
            test::step();
            QCOMPARE(column(*page, 1), (QStringList{"Main Road", "Main Road", "Main Road", "Lake View"}));
            page->setSelectedStore(13);
            test::step();
            QCOMPARE(column(*page, 0), (QStringList{"Drinks"}));
            QCOMPARE(page->totalChip()->text(), u"Total: 1 categories"_s);
        }
        // The search applies as it is typed.
        page->searchField()->setText(u"BAK"_s);
        test::step();
        // Store and search apply together: the super-admin still has store 13 chosen, and Bakery
        // is in 12, so nothing remains. The other roles have no store chosen and find it.
        QCOMPARE(column(*page, 0), superAdmin ? QStringList{} : QStringList{"Bakery"});
    }

    // Ten rows fit on a page, so 12 categories make two pages and the second holds C11 and C12.
    void paging() {
        fx.fake->on("GET", "/api/categories", 200, manyCategories(12));
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->model()->pageCount(), 2);
        QCOMPARE(page->paginationBar()->rangeText(), u"Showing 1-10 of 12 categories"_s);
        page->model()->setPage(2);
        test::step();
        QCOMPARE(column(*page, 0), (QStringList{"C11", "C12"}));
        // A search keeps the page asked for; the shown page is held to the pages there are.
        page->searchField()->setText(u"c1"_s); // C1, C10, C11, C12
        test::step();
        // Page 2 was asked for, but four matches fill only one page, so page 1 is shown instead of
        // an empty table.
        QCOMPARE(column(*page, 0), (QStringList{"C1", "C10", "C11", "C12"}));
    }

    // Opened while the till reads its catalogue: the placeholder rows, then the list; a later
    // read keeps the rows shown until its answer is in.
    void whileCatalogueLoads() {
        // The last value, true, makes the fake hold its answer until releaseAllHeld, which keeps
        // the catalogue read unfinished for as long as the test needs.
        fx.fake->on("GET", "/api/categories", test::ScriptedResponse{200, kCategories, "application/json", {}, 0, true});
        // The task is started but not waited for; it is kept in a variable so that it can be
        // finished after the release.
        auto reload = fx.pos->loadCatalog();
        // Built by hand because makePage waits for the catalogue first, and that read cannot end
        // while its answer is held.
        auto page = std::make_unique<CategoriesScreen>(*fx.pos, *fx.repo, false, false);
        page->resize(1300, 900);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        test::step();
        QCOMPARE(page->bodyState(), ListPage::BodyState::Loading);
        // The request must have reached the fake before the release. Releasing earlier would free
        // nothing, and the answer held afterwards would leave the wait below without an end.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        fx.fake->releaseAllHeld();
        QCoro::waitFor(std::move(reload));
        QVERIFY(test::waitUntil([&] { return page->bodyState() == ListPage::BodyState::Table; }));
        QCOMPARE(page->model()->filteredCount(), 4);
        // Two categories in place of four, so the row count tells the old list from the new one.
        fx.fake->on("GET", "/api/categories", test::ScriptedResponse{200, manyCategories(2), "application/json", {}, 0, true});
        auto second = fx.pos->loadCatalog();
        test::step();
        // The second read has begun but its answer is held: the four old rows must still be there,
        // not the loading placeholder.
        QCOMPARE(page->model()->filteredCount(), 4);
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        fx.fake->releaseAllHeld();
        QCoro::waitFor(std::move(second));
        test::step();
        QCOMPARE(column(*page, 0), (QStringList{"C1", "C2"}));
    }

    // The page fetches nothing of its own: Refresh reads the till's catalogue again.
    void refreshReadsTheCatalogue() {
        auto page = makePage();
        QVERIFY(page);
        // Forgets the read done by makePage, so the trail holds only what the click causes.
        fx.fake->clearRequests();
        fx.fake->on("GET", "/api/categories", 200, manyCategories(3));
        QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
        // Three rows differ from the four shown before, so the count proves the new answer
        // arrived. Waiting for the loading to end as well lets the whole catalogue read finish
        // before the trail is compared.
        QVERIFY(test::waitUntil([&] { return page->model()->filteredCount() == 3 && !fx.pos->isLoading(); }));
        test::step();
        QCOMPARE(trail(), (QStringList{"GET /api/categories"}));
        QCOMPARE(column(*page, 0), (QStringList{"C1", "C2", "C3"}));
    }

    // A 200 must close the dialog and read the catalogue again; a 400 must leave it open with the
    // notice and read nothing.
    void editSendsAndReloads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice"); // empty: saved, the dialog closes
        QTest::newRow("saved") << 200 << QString();
        QTest::newRow("refused") << 400 << u"Error updating: Exception: Failed to update category"_s;
    }
    void editSendsAndReloads() {
        QFETCH(int, status);
        QFETCH(QString, notice);
        fx.fake->on("PUT", "/api/categories/1", status, "{}");
        auto page = makePage();
        QVERIFY(page);
        FormDialog* d = openEdit(page.get(), 1);
        QVERIFY(d);
        auto* name = test::findByName<QLineEdit>(d, u"categoryNameField"_s);
        auto* gst = test::findByName<QLineEdit>(d, u"categoryGstField"_s);
        QCOMPARE(name->text(), u"Dairy"_s);
        QCOMPARE(gst->text(), u"5"_s);
        // Blanks around both values check the trimming: the body must carry "Dairy & Eggs" and the
        // number 18, not a string.
        name->setText(u"  Dairy & Eggs "_s);
        gst->setText(u" 18 "_s);
        // A successful save destroys the dialog, after which d, name and gst dangle. The guarded
        // pointer turns null instead, so it is what the checks after the click must ask.
        QPointer<FormDialog> guard(d);
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        QVERIFY(fx.fake->waitForRequests(1));
        QVERIFY(test::waitUntil([&] { return !guard || !guard->isSaving(); }));
        test::step();
        const test::RecordedRequest put = fx.fake->requestsTo("/api/categories/1").first();
        QCOMPARE(put.method, QByteArray("PUT"));
        // Compared byte for byte, so key order counts too. The untouched description is sent along
        // with the changed fields.
        QCOMPARE(put.body, QByteArray(R"({"name":"Dairy & Eggs","description":"Milk and curd","gst_percentage":18})"));
        if (notice.isEmpty()) {
            QVERIFY(test::waitUntil([&] { return !guard; }));
            QCOMPARE(trail(), (QStringList{"PUT /api/categories/1", "GET /api/categories"}));
        } else {
            // After a refusal the typed text stays exactly as entered, blanks included, and the
            // button works again, so the user can correct and retry.
            QVERIFY(guard && guard->isVisible());
            QVERIFY(Notices::current(guard));
            QCOMPARE(Notices::current(guard)->text(), notice);
            QCOMPARE(name->text(), u"  Dairy & Eggs "_s);
            QVERIFY(guard->primaryButton()->isEnabled());
            QCOMPARE(trail(), (QStringList{"PUT /api/categories/1"}));
            guard->reject();
        }
    }

    // An edit the fields do not take sends nothing and says why under the field.
    void editRefusesWhatTheFieldsDoNotTake_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gst");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("error");
        const QString rule = u"GST Rate %: a whole number from 0 to 100."_s;
        // Two blanks count as no name, so the check looks at the trimmed text.
        QTest::newRow("blank name") << u"  "_s << u"5"_s << u"name"_s << u"Category name is required"_s;
        QTest::newRow("negative rate") << u"Dairy"_s << u"-1"_s << u"gst"_s << rule;
        // The value has twenty digits and exceeds the largest signed 64-bit integer,
        // 9223372036854775807. It must be refused by the same rule as -1, not wrapped or cut to
        // something in range.
        QTest::newRow("twenty-digit rate") << u"Dairy"_s << u"12345678901234567890"_s << u"gst"_s << rule;
        QTest::newRow("fractional rate") << u"Dairy"_s << u"12.5"_s << u"gst"_s << rule;
    }
    void editRefusesWhatTheFieldsDoNotTake() {
        QFETCH(QString, name);
        QFETCH(QString, gst);
        QFETCH(QString, field);
        QFETCH(QString, error);
        // The PUT would succeed if it were sent, so only the field checks can keep the dialog
        // open.
        fx.fake->on("PUT", "/api/categories/1", 200, "{}");
        auto page = makePage();
        QVERIFY(page);
        FormDialog* d = openEdit(page.get(), 1);
        QVERIFY(d);
        test::findByName<QLineEdit>(d, u"categoryNameField"_s)->setText(name);
        test::findByName<QLineEdit>(d, u"categoryGstField"_s)->setText(gst);
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        test::step();
        QVERIFY(d->isVisible());
        QCOMPARE(d->fieldError(field), error);
        // Counts requests to any path since openEdit cleared them, so this is stricter than an
        // empty trail.
        QCOMPARE(fx.fake->requestCount(), 0);
        d->reject();
    }

    void deleteConfirmsSendsAndReloads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("deleted") << 200 << QString();
        QTest::newRow("refused") << 409 << u"Delete error: Exception: Failed to delete category"_s;
    }
    // The DELETE answer is held so that the page can be examined in the middle of the request.
    // Released, it leads to a fresh catalogue read on 200, or to a notice on the page and no read
    // on 409.
    void deleteConfirmsSendsAndReloads() {
        QFETCH(int, status);
        QFETCH(QString, notice);
        fx.fake->on("DELETE", "/api/categories/2",
                    test::ScriptedResponse{status, "{}", "application/json", {}, 0, true});
        auto page = makePage();
        QVERIFY(page);
        fx.fake->clearRequests();
        // This only opens the confirmation; the request goes out when the dialog's primary button
        // is clicked.
        page->remove(2);
        FormDialog* d = openForm(page.get(), u"Delete Category"_s);
        QVERIFY(d);
        QVERIFY2(test::visibleTexts(d).contains(
                     u"Are you sure you want to permanently delete \"Bakery\"? Products under it will be uncategorized."_s),
                 qPrintable(test::visibleTexts(d).join(u'|')));
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        QVERIFY(fx.fake->waitForRequests(1));
        test::step();
        // While the request runs the page offers nothing that sends another.
        QVERIFY(page->isBusy());
        QVERIFY(!page->primaryButton()->isEnabled());
        fx.fake->releaseAllHeld();
        QVERIFY(test::waitUntil([&] { return !page->isBusy(); }));
        test::step();
        if (notice.isEmpty()) {
            QCOMPARE(trail(), (QStringList{"DELETE /api/categories/2", "GET /api/categories"}));
            // Success shows no notice; the renewed list is the only sign of it.
            QCOMPARE(Notices::current(page.get()), static_cast<QLabel*>(nullptr));
        } else {
            QCOMPARE(trail(), (QStringList{"DELETE /api/categories/2"}));
            QVERIFY(Notices::current(page.get()));
            QCOMPARE(Notices::current(page.get())->text(), notice);
        }
        // The button must come back after either outcome, or a refused delete would leave the page
        // unusable.
        QVERIFY(page->primaryButton()->isEnabled());
    }

    // Cancelling the confirmation sends nothing.
    void deleteCancelled() {
        auto page = makePage();
        QVERIFY(page);
        fx.fake->clearRequests();
        page->remove(2);
        FormDialog* d = openForm(page.get(), u"Delete Category"_s);
        QVERIFY(d);
        d->reject();
        test::step();
        QCOMPARE(trail(), QStringList{});
    }

    // The page is destroyed while its DELETE is unanswered, and the answer arrives afterwards.
    // There is nothing to compare: the test fails by crashing if the continuation touches the
    // destroyed page.
    void leavingDuringDelete() {
        fx.fake->on("DELETE", "/api/categories/2", test::ScriptedResponse{200, "{}", "application/json", {}, 0, true});
        auto page = makePage();
        QVERIFY(page);
        page->remove(2);
        FormDialog* d = openForm(page.get(), u"Delete Category"_s);
        QVERIFY(d);
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        QVERIFY(fx.fake->waitForRequests(1));
        // The dialog is a descendant of the page and goes with it, so d must not be used from here
        // on.
        page.reset();
        test::step();
        fx.fake->releaseAllHeld();
        // Lets the event loop run for a while, so the late answer is handled inside this test and
        // not after it.
        QTest::qWait(50);
        test::step();
    }

    // In a 1024 window beside the sidebar the page is 784 wide and shows the table: a name as long
    // as "Personal Care" is read whole (the description gives way), and nothing is pushed out of
    // sight.
    void besideTheSidebar_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void besideTheSidebar() {
        QFETCH(bool, dark);
        // init has already started the fixture with the standard catalogue. It is taken down and
        // set up again with longer texts, and cleanup then takes down this second one.
        fx.tearDown();
        test::ShopScript script;
        script.categories = R"([
 {"id":1,"business_id":12,"name":"Personal Care","description":"Soaps, shampoo and toothpaste","gst_percentage":18},
 {"id":2,"business_id":12,"name":"Beverages","description":"Tea, coffee and soft drinks","gst_percentage":12}
])";
        script.products = kProducts;
        script.withTill = true;
        fx.setUp(script);
        QCoro::waitFor(fx.pos->loadCatalog());
        test::applyTheme(dark);
        // Puts the light theme back on every way out, including the early return of a failed
        // check.
        auto restore = qScopeGuard([] { test::applyTheme(false); });
        QWidget window;
        auto* page = new CategoriesScreen(*fx.pos, *fx.repo, false, false);
        QVERIFY(test::showBesideSidebar(window, page, 1024, 700, [&] { return page->hasLoaded(); }));
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        // Column 0 holds the names; an empty list means none of them is cut off.
        QCOMPARE(test::cutCells(page->tableView(), 0, true), QStringList{});
        // A scroll range of 0 means all columns fit in the width, so the actions at the right end
        // can be reached without scrolling.
        QCOMPARE(page->tableView()->horizontalScrollBar()->maximum(), 0);
        test::saveScreenshot(&window, u"categories_in_window_1024_%1"_s.arg(dark ? u"dark"_s : u"light"_s));
    }

    void screenshots_data() {
        test::addLookRows(1300, 700);
    }
    void screenshots() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        // Opened as super-admin, so the store filter and the STORE column are in the picture. The
        // theme is applied beforehand so that the page is built with it.
        auto page = makePage(false, true, width);
        QVERIFY(page);
        QVERIFY(test::waitUntil([&] { return !page->storeFilter()->isShowingLoading(); }));
        test::step();
        // From 1000 pixels on the page is a table with the full button text; below that, as with
        // 700, it shows cards and the button says just "Add".
        const bool wide = width >= 1000;
        QCOMPARE(page->bodyState(), wide ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        QCOMPARE(page->totalChip()->text(), u"Total: 4 categories"_s);
        QCOMPARE(page->paginationBar()->rangeText(), u"Showing 1-4 of 4 categories"_s);
        QCOMPARE(page->primaryButton()->text(), wide ? u"Add Category"_s : u"Add"_s);
        // The accessible name must follow the shortened text, so that a screen reader says what is
        // on the button.
        QCOMPARE(page->primaryButton()->accessibleName(), page->primaryButton()->text());
        QVERIFY_CONTROLS_NAMED(page.get());
        // The search, the button and the store filter must all be reachable with the Tab key in
        // both layouts.
        const QList<QWidget*> stops = test::tabStops(page.get());
        QVERIFY(stops.contains(page->searchField()));
        QVERIFY(stops.contains(page->primaryButton()));
        QVERIFY(stops.contains(page->storeFilter()));
        const QString path = test::saveScreenshot(
            page.get(), u"categories_page_%1_%2"_s.arg(wide ? u"wide"_s : u"narrow"_s, dark ? u"dark"_s : u"light"_s));
        QVERIFY(QFile::exists(path));
        if (wide) {
            page->edit(1);
            FormDialog* d = openForm(page.get(), u"Edit Category"_s);
            QVERIFY(d);
            QVERIFY(QFile::exists(test::saveScreenshot(d, u"category_edit_dialog_%1"_s.arg(dark ? u"dark"_s : u"light"_s))));
            // Closed before the next dialog opens, so the two do not stand over the page together.
            d->reject();
            page->add();
            FormDialog* a = openForm(page.get(), u"Add New Category"_s);
            QVERIFY(a);
            QVERIFY(QFile::exists(test::saveScreenshot(a, u"category_create_dialog_%1"_s.arg(dark ? u"dark"_s : u"light"_s))));
            a->reject();
            test::step();
        }
        test::applyTheme(false);
    }
};

// Supplies main with an application object and runs the slots above. The class is declared in a
// .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestCategoriesScreen)
#include "tst_categories_screen.moc"

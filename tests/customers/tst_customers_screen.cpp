// The customer directory against the fake service: the client-side store filter, search and
// paging, the walk-in rules, the actions each role gets, the purchase totals from the loaded
// bills, and the editor and the deletion with their request bodies and refusals.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "text_fit.h"
#include "widget_helpers.h"

#include "models/user_session.h"
#include "providers/bills_provider.h"
#include "views/common/dialogs/contact_form_dialog.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/notices.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/common/tables/record_delegates.h"
#include "views/customers/customers_screen.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Shop 12 and shop 13; Priya's address holds "ram", Sita's name ends with it, id 7 is walk-in by name.
const QByteArray kCustomers = R"([
 {"id":1,"business_id":12,"name":"Walk-in Customer","phone":"0000000000","email":null,"address":null},
 {"id":2,"business_id":12,"name":"Ramesh Kumar","phone":"9876500001","email":"ramesh@x.in","address":"MG Road"},
 {"id":3,"business_id":13,"name":"Sita Ram","phone":null,"email":"sita@y.in","address":null},
 {"id":4,"business_id":12,"name":"Priya","phone":"9123456780","email":"","address":"Ramnagar"},
 {"id":7,"business_id":13,"name":"Counter Walk-In","phone":"","email":null,"address":"Back room"}
])";

// Ramesh: 1200 paid + 300 due, 500 cancelled; one sale without a customer is the walk-in's.
const QByteArray kBills = R"([
 {"id":1,"bill_number":"B1","customer_id":2,"total_amount":1200,"is_paid":true,"is_cancelled":false,"created_at":"2026-03-10T10:00:00Z"},
 {"id":2,"bill_number":"B2","customer_id":2,"total_amount":300,"is_paid":false,"is_cancelled":false,"created_at":"2026-03-10T11:00:00Z"},
 {"id":3,"bill_number":"B3","customer_id":2,"total_amount":500,"is_paid":true,"is_cancelled":true,"created_at":"2026-03-10T12:00:00Z"},
 {"id":4,"bill_number":"B4","total_amount":250,"is_paid":true,"is_cancelled":false,"created_at":"2026-03-10T13:00:00Z"}
])";

// 25 customers of shop 12; four of them are "Zeta".
QByteArray manyCustomers() {
    // The ids run from 101 to 125, clear of id 1, which would count as the walk-in customer. The
    // names carry the plain counter: 6, 12, 18 and 24 divide by six and become "Zeta 6" to "Zeta
    // 24", so a search for "zeta" leaves four rows that fit on one page.
    QByteArray out = "[";
    for (int i = 1; i <= 25; ++i) {
        if (i > 1)
            out += ',';
        const QByteArray name = (i % 6 == 0 ? "Zeta " : "Customer ") + QByteArray::number(i);
        out += R"({"id":)" + QByteArray::number(100 + i) + R"(,"business_id":12,"name":")" + name + R"("})";
    }
    return out + "]";
}

// Added to the wanted body width to get the width of the whole page: a test that wants a body of
// 700 resizes the page to 748.
constexpr int kSideMargins = 48;

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each row of its _data
// function, so a row starts with fresh providers and the standard answers. A test that needs other
// answers registers them before makePage(), because the page reads the customers as it loads, and
// calls clearRequests() after it when only later requests should count.
class TestCustomersScreen : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // init() makes this before the bills provider, which is built on its repository.
    std::unique_ptr<test::AppProviders> app;
    std::unique_ptr<BillsProvider> bills;
    // What the page's select callback was given. init() empties it, so a test can expect exactly
    // one entry after one selection.
    QList<Customer> selected;

    // Signs in first, since the page takes its role and business from the auth state, and loads
    // the bills before the page exists when they are wanted. Gives null if the page does not
    // settle, so callers check the pointer before using it.
    std::unique_ptr<CustomersScreen> makePage(const QString& role = u"admin"_s, int bodyWidth = 1200,
                                              bool withBills = false) {
        // The business is the same shop for each role, a super-admin included; only the role
        // changes what the page offers.
        QCoro::waitFor(app->auth.setUser(
            UserSession{.id = 7, .name = u"Asha"_s, .email = u"a@x.in"_s, .role = role, .businessId = test::kShop}));
        if (withBills)
            QCoro::waitFor(bills->loadBills());
        auto page = std::make_unique<CustomersScreen>(
            CustomersScreen::Services{app->repo(), app->auth, bills.get()},
            [this](const Customer& c) { selected << c; });
        // An error state ends the wait just as a finished load does. Without that, a test of a
        // failed read would get null instead of a page to inspect.
        if (!test::showAndSettle(page.get(), bodyWidth + kSideMargins, 860, [&] { return page->hasLoaded() || page->bodyState() == ListPage::BodyState::Error; }))
            return nullptr;
        return page;
    }
    // Names in the order shown, for the rows of the current page only. The row number is not the
    // record's number: recordAt() translates it, which matters once a filter or a later page is in
    // force.
    static QStringList shownNames(CustomersScreen* page) {
        QStringList out;
        RecordTableModel* m = page->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->record<Customer>(m->recordAt(r)).name;
        return out;
    }
    static int rowOf(CustomersScreen* page, qint64 id) { return test::rowWithId<Customer>(page->model(), id); }
    // Looks the column up by its exact header because the set of columns depends on the role. -1
    // means the page has no such column, and actionsByRole() relies on that for STORE.
    static int columnOf(CustomersScreen* page, const QString& header) {
        const RecordColumns& s = page->model()->source();
        for (int c = 0; c < s.columnCount(); ++c)
            if (s.header(c) == header)
                return c;
        return -1;
    }
    // Reads the text from the model and not from the view, so it also works for a hidden column
    // and while the page shows cards.
    static QString cell(CustomersScreen* page, qint64 id, const QString& header) {
        return page->model()->index(rowOf(page, id), columnOf(page, header)).data().toString();
    }

private Q_SLOTS:
    // The answers are registered before the providers are made, so none of them can ask the fake
    // service too early. A later on() for the same method and path takes the place of the one
    // given here, which is how tests change an answer midway.
    void init() {
        fx.setUp();
        fx.fake->on("GET", "/api/customers", 200, kCustomers);
        fx.fake->on("GET", "/api/bills", 200, kBills);
        // These names fill the STORE column, which only a super-admin sees.
        fx.fake->on("GET", "/api/superadmin/businesses", 200,
                    R"([{"id":12,"name":"Main Road"},{"id":13,"name":"Lake View"}])");
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
        bills = std::make_unique<BillsProvider>(app->repo());
        selected.clear();
    }
    void cleanup() {
        app.reset();
        bills.reset();
        fx.tearDown();
        test::step();
    }

    // The whole list once, for the active business, without a search.
    void oneReadForTheActiveBusiness() {
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        const QList<test::RecordedRequest> reads = fx.fake->requestsTo("GET", "/api/customers");
        QCOMPARE(reads.size(), 1);
        // The business goes to the server as a query parameter, while the search text has no part
        // in the request.
        QCOMPARE(reads.at(0).target, QByteArray("/api/customers?business_id=12"));
        page->searchField()->setText(u"ram"_s);
        test::step();
        QCOMPARE(fx.fake->requestsTo("GET", "/api/customers").size(), 1); // the search is the page's own
    }

    // Store and search on the client, in the loaded order; the key is lower-cased, not trimmed.
    void filter_data() {
        QTest::addColumn<qint64>("store"); // 0: all stores
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        const QStringList all{u"Walk-in Customer"_s, u"Ramesh Kumar"_s, u"Sita Ram"_s, u"Priya"_s, u"Counter Walk-In"_s};
        QTest::newRow("all") << qint64(0) << QString() << all;
        // The key becomes "ram" and is found in "Ramesh Kumar" and at the end of "Sita Ram". Priya
        // stays out although her address is Ramnagar.
        QTest::newRow("capitals find small letters")
            << qint64(0) << u"RAM"_s << QStringList{u"Ramesh Kumar"_s, u"Sita Ram"_s};
        // "ram " with its blank occurs in no name, phone or e-mail: "Ramesh" goes on with an "e"
        // and "Sita Ram" ends there. A trimmed key would have found both.
        QTest::newRow("a trailing blank is kept") << qint64(0) << u"ram "_s << QStringList{};
        // The digits begin Ramesh's 9876500001; Priya's 9123456780 does not contain them.
        QTest::newRow("by phone") << qint64(0) << u"98765"_s << QStringList{u"Ramesh Kumar"_s};
        QTest::newRow("by e-mail") << qint64(0) << u"@Y.IN"_s << QStringList{u"Sita Ram"_s};
        QTest::newRow("the address is not searched") << qint64(0) << u"ramnagar"_s << QStringList{};
        QTest::newRow("store 13") << qint64(13) << QString()
                                  << QStringList{u"Sita Ram"_s, u"Counter Walk-In"_s};
        // Both conditions must hold: Ramesh matches the text but belongs to shop 12, and Counter
        // Walk-In is in shop 13 but lacks the text.
        QTest::newRow("store 13 and a search") << qint64(13) << u"ram"_s << QStringList{u"Sita Ram"_s};
        // The text alone would match two customers, ids 1 and 7; the store leaves out id 7, which
        // belongs to shop 13.
        QTest::newRow("store 12, walk") << qint64(12) << u"walk"_s
                                        << QStringList{u"Walk-in Customer"_s};
    }
    void filter() {
        QFETCH(qint64, store);
        QFETCH(QString, search);
        QFETCH(QStringList, names);
        // A super-admin is the role that gets the store filter, so the store rows run with it.
        auto page = makePage(u"superadmin"_s);
        QVERIFY(page);
        // Test data has no empty optional here, so 0 stands for it and is turned back into "no
        // store chosen".
        page->setSelectedStore(store ? std::optional<qint64>(store) : std::nullopt);
        page->searchField()->setText(search);
        test::step();
        QCOMPARE(shownNames(page.get()), names);
        // The chip counts what the filter leaves, not what was loaded: store 13 gives 2, not 5.
        QCOMPARE(page->countChip()->text(), u"Total Customers: "_s + QString::number(names.size()));
        QCOMPARE(page->bodyState(), names.isEmpty() ? ListPage::BodyState::Empty : ListPage::BodyState::Table);
        // An empty result replaces the table with a message, so there is a title to check instead
        // of a range. No row has more than five matches, so the range always starts at 1 and ends
        // at the total.
        if (names.isEmpty())
            QCOMPARE(test::findByName<QLabel>(page.get(), u"listPageEmptyTitle"_s)->text(), u"No customers found"_s);
        else
            QCOMPARE(page->paginationBar()->rangeText(),
                     u"Showing 1-%1 of %1 customers"_s.arg(names.size()));
    }

    // 25 customers: the page asked for is kept through a search and held to the pages there are.
    void paging_data() {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // The page the user asked for, as currentPage() tells it. It can differ from the page
        // shown when a search leaves fewer pages.
        QTest::addColumn<int>("askedFor");
        // 25 customers at 10 a page make pages of 10, 10 and 5, so the third holds 21 to 25.
        QTest::newRow("page 3 of 3") << 10 << 3 << QString() << u"Showing 21-25 of 25 customers"_s << 5 << 3 << 3;
        QTest::newRow("page 2 of 3") << 10 << 2 << QString() << u"Showing 11-20 of 25 customers"_s << 10 << 3 << 2;
        // At 20 a page there are two pages, and the second holds the remaining five.
        QTest::newRow("20 a page, then page 2") << 20 << 2 << QString() << u"Showing 21-25 of 25 customers"_s << 5 << 2 << 2;
        // Four matches fit on one page, so that page is shown, yet 3 is still remembered as the
        // page asked for. searchKeepsThePageAskedFor() shows what this is good for.
        QTest::newRow("page 3, then a search of 4") << 10 << 3 << u"zeta"_s << u"Showing 1-4 of 4 customers"_s << 4 << 1 << 3;
        // Here the request itself is held to the last page: 9 becomes 3, and 9 is not remembered.
        // That differs from the row above, where the pages shrank only after a valid request.
        QTest::newRow("a page past the end") << 10 << 9 << QString() << u"Showing 21-25 of 25 customers"_s << 5 << 3 << 3;
    }
    void paging() {
        QFETCH(int, pageSize);
        QFETCH(int, page);
        QFETCH(QString, search);
        QFETCH(QString, range);
        QFETCH(int, rows);
        QFETCH(int, pages);
        QFETCH(int, askedFor);
        // Replaces the five customers from init(). It has to come before makePage(), as the page
        // loads the list once and pages through it on the client.
        fx.fake->on("GET", "/api/customers", 200, manyCustomers());
        auto p = makePage();
        QVERIFY(p);
        QCOMPARE(p->paginationBar()->rangeText(), u"Showing 1-10 of 25 customers"_s);
        // What the bar's size box and page buttons do.
        p->model()->setPageSize(pageSize);
        // Comes after the page size, since setting a new size goes back to the first page and
        // would undo this choice.
        p->model()->setPage(page);
        test::step();
        p->searchField()->setText(search);
        test::step();
        QCOMPARE(p->paginationBar()->rangeText(), range);
        QCOMPARE(p->model()->rowCount(), rows);
        QCOMPARE(p->model()->pageCount(), pages);
        QCOMPARE(p->currentPage(), askedFor);
    }

    // Follows the remembered page through a search and back, then through the two actions that do
    // reset it.
    void searchKeepsThePageAskedFor() {
        fx.fake->on("GET", "/api/customers", 200, manyCustomers());
        auto p = makePage();
        QVERIFY(p);
        p->model()->setPage(3);
        test::step();
        p->searchField()->setText(u"zeta"_s);
        test::step();
        QCOMPARE(p->paginationBar()->rangeText(), u"Showing 1-4 of 4 customers"_s);
        // With the search gone there are three pages again, and page 3 returns without being asked
        // for a second time.
        p->searchField()->clear();
        test::step();
        QCOMPARE(p->paginationBar()->rangeText(), u"Showing 21-25 of 25 customers"_s);
        // A new page size and a store choice go back to the first page.
        p->model()->setPageSize(20);
        test::step();
        QCOMPARE(p->currentPage(), 1);
        QCOMPARE(p->paginationBar()->rangeText(), u"Showing 1-20 of 25 customers"_s);
        p->model()->setPage(2);
        // All 25 customers belong to shop 12, so the choice filters nothing out. The range can
        // change from 21-25 to 1-20 only because the page was reset.
        p->setSelectedStore(12);
        test::step();
        QCOMPARE(p->paginationBar()->rangeText(), u"Showing 1-20 of 25 customers"_s);
    }

    // Walk-in by id 1 or by name: "Default", the counter's address, no delete.
    void walkIn_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("wideActions");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QStringList>("cardActions");
        // Recognised by its id. It has a phone number, so the card shows that number below the
        // name.
        QTest::newRow("id 1") << qint64(1) << u"Default"_s << u"In-Store Cash Counter"_s << u"Edit"_s
                              << u"0000000000"_s << QStringList{u"Select for Bill"_s, u"Edit"_s};
        // Recognised by its name, whatever the capitals. The stored address "Back room" gives way
        // to the counter's text, and with a blank phone the card says "Walk-in Customer" where an
        // ordinary one says "No phone".
        QTest::newRow("id 7 named Walk-In") << qint64(7) << u"Default"_s << u"In-Store Cash Counter"_s << u"Edit"_s
                                            << u"Walk-in Customer"_s << QStringList{u"Select for Bill"_s, u"Edit"_s};
        QTest::newRow("ordinary") << qint64(2) << QString() << u"MG Road"_s << u"Edit, Delete"_s << u"9876500001"_s
                                  << QStringList{u"Select for Bill"_s, u"Edit"_s, u"Delete"_s};
        // Neither phone nor address is stored, which covers both replacement texts: a dash in the
        // table and "No phone" on the card. The customer is of shop 13, but the fake service gives
        // the same five customers to each role.
        QTest::newRow("ordinary without phone") << qint64(3) << QString() << u"—"_s << u"Edit, Delete"_s
                                                << u"No phone"_s
                                                << QStringList{u"Select for Bill"_s, u"Edit"_s, u"Delete"_s};
    }
    void walkIn() {
        QFETCH(qint64, id);
        QFETCH(QString, badge);
        QFETCH(QString, address);
        QFETCH(QString, wideActions);
        QFETCH(QString, subtitle);
        QFETCH(QStringList, cardActions);
        auto page = makePage();
        QVERIFY(page);
        // The badge column has no header text, so it is looked up by an empty one.
        QCOMPARE(cell(page.get(), id, QString()), badge);
        QCOMPARE(cell(page.get(), id, u"ADDRESS"_s), address);
        QCOMPARE(cell(page.get(), id, u"ACTIONS"_s), wideActions);
        // A body of 700 is too narrow for the table, so the page changes to cards. The table's
        // texts are therefore checked before this and the card's after it.
        page->resize(700 + kSideMargins, 860);
        test::step();
        QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
        // Asks the delegate for the texts it would draw. The card list has the same row order as
        // the page's model, so a row found there can be used here.
        const auto t = RecordCardDelegate::textsOf(page->cardList()->model()->index(rowOf(page.get(), id), 0));
        QCOMPARE(t.subtitle, subtitle);
        QCOMPARE(t.badge, badge);
        QStringList labels;
        for (const RowAction& a : t.actions)
            labels << a.label;
        QCOMPARE(labels, cardActions);
        // Asking anyway deletes no walk-in customer.
        page->confirmDelete(id);
        test::step();
        // A badge marks a walk-in customer, so the dialog must appear exactly when there is none.
        // This calls confirmDelete() directly, which shows that the rule holds there too and not
        // only in the missing button.
        QCOMPARE(page->findChild<QDialog*>(u"confirmDialog"_s) != nullptr, badge.isEmpty());
        if (auto* d = page->findChild<QDialog*>(u"confirmDialog"_s))
            d->reject();
    }

    // Wide and narrow actions, the store column and the count chip by role.
    void actionsByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("wideActions");
        // Whether the ACTIONS column is visible, which is separate from the text in its cells.
        QTest::addColumn<bool>("actionColumn");
        QTest::addColumn<QStringList>("cardActions");
        QTest::addColumn<bool>("storeColumn");
        QTest::newRow("admin") << u"admin"_s << u"Edit, Delete"_s << true
                               << QStringList{u"Select for Bill"_s, u"Edit"_s, u"Delete"_s} << false;
        QTest::newRow("manager") << u"manager"_s << u"Edit, Delete"_s << true
                                 << QStringList{u"Select for Bill"_s, u"Edit"_s, u"Delete"_s} << false;
        // A cashier may pick a customer for a bill but not change one, so the column is hidden and
        // the card keeps its single action.
        QTest::newRow("cashier") << u"cashier"_s << QString() << false << QStringList{u"Select for Bill"_s} << false;
        QTest::newRow("super-admin") << u"superadmin"_s << u"Edit, Delete"_s << true
                                     << QStringList{u"Select for Bill"_s, u"Edit"_s, u"Delete"_s} << true;
    }
    void actionsByRole() {
        QFETCH(QString, role);
        QFETCH(QString, wideActions);
        QFETCH(bool, actionColumn);
        QFETCH(QStringList, cardActions);
        QFETCH(bool, storeColumn);
        auto page = makePage(role);
        QVERIFY(page);
        QCOMPARE(cell(page.get(), 2, u"ACTIONS"_s), wideActions);
        // The ACTIONS column is in the model for each role and is only hidden in the view. STORE
        // works differently: without a super-admin it is not in the model at all, hence the check
        // against -1 below.
        QCOMPARE(page->tableView()->isColumnHidden(columnOf(page.get(), u"ACTIONS"_s)), !actionColumn);
        QCOMPARE(columnOf(page.get(), u"STORE"_s) >= 0, storeColumn);
        QCOMPARE(page->storeFilter() != nullptr, storeColumn);
        QVERIFY(page->primaryButton()->isVisible());
        QCOMPARE(page->primaryButton()->text(), u"Add Customer"_s);
        QCOMPARE(page->countChip()->text(), u"Total Customers: 5"_s);
        if (storeColumn) {
            // The store names come from a read of their own, which may finish after the customers
            // are shown, so this waits for the name. Customer 3 is of shop 13, "Lake View".
            QVERIFY(test::waitUntil([&] { return cell(page.get(), 3, u"STORE"_s) == u"Lake View"_s; }));
            // Needs no wait of its own, because both names come in the same answer.
            QCOMPARE(cell(page.get(), 2, u"STORE"_s), u"Main Road"_s);
        }
        // The narrow layout also shortens the chip and the button, so both are checked again after
        // the change.
        page->resize(700 + kSideMargins, 860);
        test::step();
        QCOMPARE(page->countChip()->text(), u"5 Customers"_s);
        QCOMPARE(page->primaryButton()->text(), u"Add"_s);
        const auto t = RecordCardDelegate::textsOf(page->cardList()->model()->index(rowOf(page.get(), 2), 0));
        QStringList labels;
        for (const RowAction& a : t.actions)
            labels << a.label;
        QCOMPARE(labels, cardActions);
        // On a card the store has no column, so its name goes in front of the phone number.
        if (storeColumn)
            QCOMPARE(t.subtitle, u"Main Road • 9876500001"_s);
        // "Select for Bill" hands the customer to the callback.
        page->model()->triggerAction(rowOf(page.get(), 2), u"select"_s);
        // Selecting works for each role, the cashier included.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.at(0).id, qint64(2));
        QCOMPARE(selected.at(0).name, u"Ramesh Kumar"_s);
    }

    // The totals come from the order history when it is loaded, else "—".
    void totalPurchases_data() {
        QTest::addColumn<bool>("withBills");
        QTest::addColumn<QStringList>("totals"); // customers 1, 2, 3
        QTest::addColumn<QString>("cardAmount"); // customer 2
        // Customer 2 has 1200 + 300 = 1500 from two bills, with the cancelled 500 left out of both
        // sum and count. Bill B4 names no customer and goes to customer 1. Customer 3 has bought
        // nothing, which is a true zero.
        QTest::newRow("bills at hand") << true
                                       << QStringList{u"₹250 (1 Bills)"_s, u"₹1,500 (2 Bills)"_s, u"₹0 (0 Bills)"_s}
                                       << u"₹1,500"_s;
        // A dash means that the history is not known, and must not be mistaken for ₹0, which says
        // that there were no purchases.
        QTest::newRow("no bills loaded") << false << QStringList{u"—"_s, u"—"_s, u"—"_s} << u"—"_s;
    }
    void totalPurchases() {
        QFETCH(bool, withBills);
        QFETCH(QStringList, totals);
        QFETCH(QString, cardAmount);
        // With the flag set the bills are loaded before the page is made; without it the provider
        // is there but holds nothing yet.
        auto page = makePage(u"admin"_s, 1200, withBills);
        QVERIFY(page);
        QCOMPARE((QStringList{cell(page.get(), 1, u"TOTAL PURCHASES"_s), cell(page.get(), 2, u"TOTAL PURCHASES"_s),
                              cell(page.get(), 3, u"TOTAL PURCHASES"_s)}),
                 totals);
        page->resize(700 + kSideMargins, 860);
        test::step();
        const auto t = RecordCardDelegate::textsOf(page->cardList()->model()->index(rowOf(page.get(), 2), 0));
        QCOMPARE(t.amount, cardAmount);
        const auto w = RecordCardDelegate::textsOf(page->cardList()->model()->index(rowOf(page.get(), 1), 0));
        QCOMPARE(w.amount, QString()); // the walk-in card shows "Default" instead
        if (!withBills) { // bills arriving later are summed then
            // The page must follow the provider's change by itself, with no new read of the
            // customers. It shows cards by now, but cell() reads the model and so still finds the
            // total.
            QCoro::waitFor(bills->loadBills());
            test::step();
            QCOMPARE(cell(page.get(), 2, u"TOTAL PURCHASES"_s), u"₹1,500 (2 Bills)"_s);
        }
    }

    // A directory that cannot be read says so, with Retry, not the walk-in customer alone.
    void failedReadSaysSo() {
        // Set before the page exists, so that its very first read fails.
        fx.fake->on("GET", "/api/customers", 500, R"({"error":"down"})");
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Error);
        QCOMPARE(page->errorText(), u"Exception: The customers could not be loaded."_s);
        // The working answer must be in place before Retry is pressed, because the press sends the
        // new read.
        fx.fake->on("GET", "/api/customers", 200, kCustomers);
        QVERIFY(test::click(test::findByName(page.get(), u"listPageRetry"_s)));
        QVERIFY(test::waitUntil([&] { return page->bodyState() == ListPage::BodyState::Table; }));
        // The retry has to bring the whole list, not only the walk-in customer.
        QCOMPARE(page->model()->filteredCount(), 5);
    }

    // Destroys the page while its read is still out and then lets the answer arrive. There is no
    // result to compare at the end: the test passes if nothing touches the destroyed page.
    // makePage() cannot be used, as it waits for the load to finish.
    void leavingDuringALoad() {
        // The last argument holds the answer back until releaseAllHeld().
        fx.fake->on("GET", "/api/customers", test::ScriptedResponse{200, kCustomers, "application/json", {}, 0, true});
        QCoro::waitFor(app->auth.setUser(UserSession{.id = 7, .role = u"admin"_s, .businessId = test::kShop}));
        auto page = std::make_unique<CustomersScreen>(CustomersScreen::Services{app->repo(), app->auth, nullptr},
                                                      [](const Customer&) {});
        // Makes sure that the read is really on its way; otherwise the page could be gone before
        // it had asked for anything.
        QVERIFY(fx.fake->waitForRequests(1));
        page.reset();
        fx.fake->releaseAllHeld();
        // Gives the released answer time to arrive and anything still waiting for it time to run.
        QTest::qWait(100);
        test::step();
    }

    // What the dialogs send: trimmed values, blanks as null; the list is read again.
    void editorBodies_data() {
        // Says whether the customer 2 is changed or a new one is added. The typed texts are name,
        // phone, e-mail and address, in that order.
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        // The name loses its blanks, and the other three fields are empty or blank, so each goes
        // out as null and not as an empty string. A new customer carries the business id.
        QTest::newRow("add, name only")
            << false << QStringList{u" Meera "_s, u" "_s, u""_s, u"  "_s} << QByteArray("POST")
            << QByteArray("/api/customers")
            << QByteArray(R"({"business_id":12,"name":"Meera","phone":null,"email":null,"address":null})");
        QTest::newRow("add, every field")
            << false << QStringList{u"Meera Iyer"_s, u" 9000000001"_s, u"meera@x.in "_s, u" 4 Lake Road "_s}
            << QByteArray("POST") << QByteArray("/api/customers")
            << QByteArray(
                   R"({"business_id":12,"name":"Meera Iyer","phone":"9000000001","email":"meera@x.in","address":"4 Lake Road"})");
        // Emptying a field has to clear the stored value, so the e-mail is sent as null and not
        // left out. A change names the customer in the path and sends no business id.
        QTest::newRow("edit, e-mail emptied")
            << true << QStringList{u"Ramesh K "_s, u"9876500001"_s, u"  "_s, u"MG Road"_s} << QByteArray("PUT")
            << QByteArray("/api/customers/2")
            << QByteArray(R"({"name":"Ramesh K","phone":"9876500001","email":null,"address":"MG Road"})");
    }
    void editorBodies() {
        QFETCH(bool, editing);
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        auto page = makePage();
        QVERIFY(page);
        // The answer needs an id: refusedSaveIsTold() shows that an add answered without one
        // counts as failed.
        fx.fake->on("POST", "/api/customers", 201, R"({"id":30,"business_id":12,"name":"Meera"})");
        fx.fake->on("PUT", "/api/customers/2", 200, "{}");
        // Forgets the first load, so the one customer read awaited below can only be the one that
        // follows the save.
        fx.fake->clearRequests();
        if (editing)
            page->model()->triggerAction(rowOf(page.get(), 2), u"edit"_s);
        else
            QVERIFY(test::click(page->primaryButton()));
        test::step();
        auto* d = page->findChild<ContactFormDialog*>();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), editing ? u"Edit Customer"_s : u"Add New Customer"_s);
        QCOMPARE(d->primaryButton()->text(), editing ? u"Save Changes"_s : u"Save Customer"_s);
        QCOMPARE(d->labelFor(u"phone"_s)->text(), editing ? u"&Phone Number"_s : u"&Phone Number *"_s);
        // The dialog opens ready for typing the name. The cast gives both sides of the comparison
        // the same type.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->nameField()));
        if (editing)
            QCOMPARE(d->nameField()->text(), u"Ramesh Kumar"_s);
        d->nameField()->setText(typed[0]);
        d->phoneField()->setText(typed[1]);
        d->emailField()->setText(typed[2]);
        d->setExtraText(typed[3]);
        QVERIFY(test::click(d->primaryButton()));
        // The list is read again only after the save has succeeded, so once this read is seen the
        // write has been recorded too.
        QVERIFY(test::waitUntil([&] { return fx.fake->requestsTo("GET", "/api/customers").size() == 1; }));
        const QList<test::RecordedRequest> writes = fx.fake->requestsTo(method, path);
        QCOMPARE(writes.size(), 1);
        // Compared byte for byte, so the order of the keys counts as well as their values.
        QCOMPARE(writes.at(0).body, body);
        test::step();
        // A successful save also closes the dialog and removes it from the page.
        QVERIFY(!page->findChild<ContactFormDialog*>());
    }

    // Three ways to end without a request: a name of blanks only, Cancel in the editor, and Cancel
    // in the question before a deletion. One count at the end covers them all.
    void blankNameAndCancelSendNothing() {
        auto page = makePage();
        QVERIFY(page);
        fx.fake->clearRequests();
        ContactFormDialog* d = page->openAddDialog();
        d->nameField()->setText(u"   "_s);
        // The phone is filled in so that the name is the only thing left to complain about.
        d->phoneField()->setText(u"9000000001"_s);
        QVERIFY(test::click(d->primaryButton()));
        test::step();
        QCOMPARE(d->fieldError(u"name"_s), u"Please enter customer name"_s);
        QVERIFY(d->isVisible());
        QVERIFY(test::click(d->cancelButton()));
        test::step();
        QVERIFY(!page->findChild<ContactFormDialog*>());
        page->confirmDelete(2);
        QDialog* ask = test::confirmDialogOf(page.get());
        QVERIFY(ask);
        QVERIFY(test::clickText(ask, u"Cancel"_s));
        // Leaves time for a request sent by mistake to reach the fake service before the count is
        // taken.
        QTest::qWait(50);
        QCOMPARE(fx.fake->requestCount(), 0);
    }

    // A refused add or change keeps the dialog open with what was typed and says why.
    void refusedSaveIsTold_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");
        // A failed add shows a fixed sentence; the server's own "down" does not appear in it.
        QTest::newRow("add refused") << false << 500 << QByteArray(R"({"error":"down"})")
                                     << u"Error adding customer: Exception: Failed to add customer. Please try again."_s;
        // The status says success, but without an id there is no new customer to speak of, so the
        // user gets the same message as for a refusal.
        QTest::newRow("add answered without an id")
            << false << 201 << QByteArray(R"({"name":"Meera"})")
            << u"Error adding customer: Exception: Failed to add customer. Please try again."_s;
        // A failed change passes on the server's reason, unlike a failed add.
        QTest::newRow("change refused") << true << 409 << QByteArray(R"({"error":"Phone already used"})")
                                        << u"Error updating customer: Exception: Phone already used"_s;
        // With no reason in the answer, a general sentence takes its place.
        QTest::newRow("change refused without a reason") << true << 500 << QByteArray("{}")
                                                         << u"Error updating customer: Exception: Failed to update customer"_s;
    }
    void refusedSaveIsTold() {
        QFETCH(bool, editing);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        auto page = makePage();
        QVERIFY(page);
        // Both methods get the row's answer, though each row uses only the one that fits its
        // dialog.
        fx.fake->on("POST", "/api/customers", status, answer);
        fx.fake->on("PUT", "/api/customers/2", status, answer);
        fx.fake->clearRequests();
        ContactFormDialog* d = editing ? page->openEditDialog(2) : page->openAddDialog();
        QVERIFY(d);
        d->nameField()->setText(u"Meera"_s);
        d->phoneField()->setText(u"9000000001"_s);
        QVERIFY(test::click(d->primaryButton()));
        QVERIFY(test::waitUntil([&] { return !d->formError().isEmpty(); }));
        QCOMPARE(d->formError(), error);
        QVERIFY(d->isVisible());
        // The button is disabled while a save runs, so it must come back after a refusal or the
        // user could not try again.
        QVERIFY(d->primaryButton()->isEnabled());
        QCOMPARE(d->phoneField()->text(), u"9000000001"_s);
        // Nothing was changed, so the list is not read again.
        QCOMPARE(fx.fake->requestsTo("GET", "/api/customers").size(), 0);
        d->reject();
    }

    // Save is disabled while its request runs: a double press adds one customer.
    void doublePressAddsOnce() {
        auto page = makePage();
        QVERIFY(page);
        // The answer is delayed so that the second click and the Return key come while the first
        // request is still out.
        fx.fake->on("POST", "/api/customers",
                    test::ScriptedResponse{201, R"({"id":30,"name":"Meera"})", "application/json", {}, 300});
        fx.fake->clearRequests();
        ContactFormDialog* d = page->openAddDialog();
        d->nameField()->setText(u"Meera"_s);
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        // Return goes to the dialog and not to the button, which covers saving from the keyboard
        // too.
        QTest::keyClick(d, Qt::Key_Return);
        // Still disabled after all three presses, which shows that the request had not finished
        // while they were made.
        QVERIFY(!d->primaryButton()->isEnabled());
        // The new read of the list marks the end of the save; only then is it sound to count how
        // many adds were sent.
        QVERIFY(test::waitUntil([&] { return fx.fake->requestsTo("GET", "/api/customers").size() == 1; }));
        QCOMPARE(fx.fake->requestsTo("POST", "/api/customers").size(), 1);
    }

    void deleteFlow_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        // How many times the list is read after the attempt: once when the customer is gone, not
        // at all when the deletion was refused.
        QTest::addColumn<int>("reads");
        QTest::newRow("deleted") << 200 << QByteArray("{}") << QString() << 1;
        // The server's reason is shown to the user, behind the page's own opening words.
        QTest::newRow("refused") << 409 << QByteArray(R"({"error":"Customer has bills"})")
                                 << u"Delete error: Exception: Customer has bills"_s << 0;
        QTest::newRow("refused without a reason")
            << 500 << QByteArray("{}") << u"Delete error: Exception: Failed to delete customer"_s << 0;
    }
    void deleteFlow() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        QFETCH(int, reads);
        auto page = makePage();
        QVERIFY(page);
        fx.fake->on("DELETE", "/api/customers/2", status, answer);
        fx.fake->clearRequests();
        // Takes the way a press on the row's button takes, where walkIn() calls confirmDelete()
        // directly.
        page->model()->triggerAction(rowOf(page.get(), 2), u"delete"_s);
        QDialog* ask = test::confirmDialogOf(page.get());
        QVERIFY(ask);
        QCOMPARE(ask->windowTitle(), u"Delete Customer"_s);
        // The question names the customer, so the user can see which row was hit.
        QVERIFY(test::visibleTexts(ask).contains(u"Are you sure you want to delete \"Ramesh Kumar\"?"_s));
        QVERIFY(test::clickText(ask, u"Delete"_s));
        // A second press on the row while the first is out asks nothing.
        QVERIFY(test::waitUntil([&] { return fx.fake->requestsTo("DELETE", "/api/customers/2").size() == 1; }));
        if (notice.isEmpty()) {
            // The outcome decides what to wait for: a new read of the list after success, a notice
            // after a refusal.
            QVERIFY(test::waitUntil([&] { return fx.fake->requestsTo("GET", "/api/customers").size() == 1; }));
        } else {
            QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
            QCOMPARE(test::noticeOn(page.get()), notice);
        }
        // Waiting a little longer lets a surplus read or a second deletion show up before the
        // exact counts are checked.
        QTest::qWait(50);
        QCOMPARE(fx.fake->requestsTo("GET", "/api/customers").size(), reads);
        QCOMPARE(fx.fake->requestsTo("DELETE", "/api/customers/2").size(), 1);
        // The page has to be usable again after a refusal as well as after a success.
        QVERIFY(page->body()->isEnabled());
    }

    // In a 1024 window beside the sidebar the page is 784 wide and shows the table: a phone number
    // is read whole (the customer is found by it) while the other texts give way, and the row's
    // buttons stay in sight, a super-admin's STORE column included.
    void besideTheSidebar_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("dark");
        QTest::newRow("admin light") << u"admin"_s << false;
        QTest::newRow("admin dark") << u"admin"_s << true;
        QTest::newRow("super-admin light") << u"superadmin"_s << false;
        QTest::newRow("cashier light") << u"cashier"_s << false;
    }
    void besideTheSidebar() {
        QFETCH(QString, role);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        // Runs on each way out, also when a failed check returns early, so the dark theme cannot
        // leak into the next test. The window is declared later and is therefore destroyed before
        // the theme changes back.
        auto restore = qScopeGuard([] { test::applyTheme(false); });
        QCoro::waitFor(app->auth.setUser(
            UserSession{.id = 7, .name = u"Asha"_s, .email = u"a@x.in"_s, .role = role, .businessId = test::kShop}));
        // With the bills loaded the table shows sums in place of dashes, so the widths are checked
        // with the longer texts.
        QCoro::waitFor(bills->loadBills());
        QWidget window;
        auto* page = new CustomersScreen(CustomersScreen::Services{app->repo(), app->auth, bills.get()},
                                         [](const Customer&) {});
        // makePage() shows the page by itself at a width of its own choosing; here it has to share
        // a real window with the sidebar, so it is built by hand.
        QVERIFY(test::showBesideSidebar(window, page, 1024, 700, [&] { return page->hasLoaded(); }));
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        // An empty list means that no phone number is cut short. Only this column is checked,
        // since the others may give way.
        QCOMPARE(test::cutCells(page->tableView(), columnOf(page, u"PHONE NUMBER"_s)), QStringList{});
        // A maximum of 0 means that there is nothing to scroll to, so the action buttons at the
        // end of the row are within the window.
        QCOMPARE(page->tableView()->horizontalScrollBar()->maximum(), 0);
        test::saveScreenshot(&window, u"customers_in_window_1024_%1_%2"_s.arg(role, dark ? u"dark"_s : u"light"_s));
    }

    void screenshots_data() {
        // Provides the rows for the two body widths and the dark flag that screenshots() fetches.
        test::addLookRows(1200, 640, "bodyWidth");
    }
    void screenshots() {
        QFETCH(int, bodyWidth);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        // A super-admin with loaded bills gives the fullest page: store filter, STORE column and
        // purchase totals. The theme is applied first, so the page is built in its final colours.
        auto page = makePage(u"superadmin"_s, bodyWidth, true);
        QVERIFY(page);
        // Otherwise the picture could be taken before the store names have arrived.
        QVERIFY(test::waitUntil([&] { return cell(page.get(), 3, u"STORE"_s) == u"Lake View"_s; }));
        // Uses the page's own limit, so the expected layout follows if that limit is moved.
        const bool wide = bodyWidth >= ListPage::wideFrom;
        QCOMPARE(page->bodyState(), wide ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        QCOMPARE(page->countChip()->text(), wide ? u"Total Customers: 5"_s : u"5 Customers"_s);
        QCOMPARE(page->storeFilter()->fieldLabel(), u"All Stores"_s);
        QVERIFY_CONTROLS_NAMED(page.get());
        // The search, the add button and the store filter must be reachable with the Tab key. The
        // casts give the list one element type, and a failure names the control that is missing.
        const QList<QWidget*> stops = test::tabStops(page.get());
        for (QWidget* w : {static_cast<QWidget*>(page->searchField()), static_cast<QWidget*>(page->primaryButton()),
                           static_cast<QWidget*>(page->storeFilter())})
            QVERIFY2(stops.contains(w), qPrintable(w->objectName()));
        const QString name = u"customers_page_%1_%2"_s.arg(wide ? u"wide"_s : u"narrow"_s, dark ? u"dark"_s : u"light"_s);
        // Checking for the file makes a picture that could not be written fail the test.
        QVERIFY(QFile::exists(test::saveScreenshot(page.get(), name)));
        // The dialog gets a picture of its own. Its name holds only the theme, so the wide and
        // narrow rows write to the same name.
        ContactFormDialog* d = page->openAddDialog();
        test::step();
        QVERIFY_CONTROLS_NAMED(d);
        QCOMPARE(d->labelFor(u"email"_s)->text(), u"&Email Address (optional)"_s);
        QVERIFY(QFile::exists(test::saveScreenshot(d, u"customer_add_dialog_%1"_s.arg(dark ? u"dark"_s : u"light"_s))));
        d->reject();
        test::applyTheme(false);
    }
};

// Makes the QApplication that widgets need. The generated moc code is included below because the
// class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestCustomersScreen)
#include "tst_customers_screen.moc"

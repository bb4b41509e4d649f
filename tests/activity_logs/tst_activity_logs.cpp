// The activity log page: the label, icon and colour rules of an action, record categories and
// network locations, its times as the service wrote them, the filters as requests, a late answer
// to an older filter, and the details of one entry.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "painted_texts.h"
#include "shop_fixture.h"
#include "test_records.h"
#include "test_theme.h"
#include "text_fit.h"
#include "widget_helpers.h"

#include "models/activity_log.h"
#include "models/user_session.h"
#include "views/activity_logs/activity_log_action_box.h"
#include "views/activity_logs/activity_log_card.h"
#include "views/activity_logs/activity_log_details_dialog.h"
#include "views/activity_logs/activity_log_display.h"
#include "views/activity_logs/activity_logs_screen.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/common/tables/record_table_model.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <ctime>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;
namespace D = ActivityLogDisplay;

namespace {

// The default log. Entry 1 has the text fields filled and an IPv4 address in its mapped form;
// entry 2 has only an id, an action and a time; entry 3 has an empty user name, a number as its
// entity_id and a business_id without a store name. Several tests count on these three and their
// order.
const QByteArray kLogs = R"({"data":[
 {"id":1,"store_name":"Asha Stores","user_name":"Ravi","action":"BILL_CANCEL","entity_type":"bill","entity_id":"INV-204",
  "details":"Bill INV-204 cancelled","ip_address":"::ffff:10.0.0.5","created_at":"2025-03-06T13:30:00Z"},
 {"id":2,"action":"USER_LOGOUT","created_at":"2025-03-07T00:05:00Z"},
 {"id":3,"user_name":"","action":"BILL_ITEM_DELETE","entity_type":"bill_item","entity_id":57,"business_id":7,
  "created_at":"2025-12-31T23:59:00Z"}
]})";

// An answer with a single entry, whose id tells the test which answer the page is showing. The
// action is put into the JSON unescaped, so it must hold no quotes or backslashes.
QByteArray logsWith(qint64 id, const QByteArray& action) {
    return R"({"data":[{"id":)" + QByteArray::number(id) + R"(,"action":")" + action +
           R"(","created_at":"2025-03-06T13:30:00Z"}]})";
}

} // namespace

// The macro has to stand at global scope, so it comes after the anonymous namespace has closed.
Q_DECLARE_METATYPE(UserSession)
Q_DECLARE_METATYPE(D::Icon)

class TestActivityLogs : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Made anew for each test. The page is built from its auth and settings, and as a local of the
    // test function it is gone before cleanup resets this.
    std::unique_ptr<test::AppProviders> app;
    // Dialogs the page has announced during the current test. Entries are not taken out when a
    // dialog closes, so the size counts openings; the QPointer turns null once its dialog is
    // deleted.
    QList<QPointer<QDialog>> opened;

    // Signs the user in, builds the page and shows it 900 high until its body has left the Loading
    // state. Gives null when that does not happen, so callers check the page before using it.
    std::unique_ptr<ActivityLogsScreen> makePage(const UserSession& user, int width = 1300) {
        // Waited for here, because the page's first request already depends on who is signed in:
        // the admin's store 7 becomes business_id=7.
        QCoro::waitFor(app->auth.setUser(user, u"Asha Stores"_s, u"tok"_s));
        auto page = std::make_unique<ActivityLogsScreen>(ActivityLogsScreen::Services{app->auth, app->settings});
        // Connected before the page is shown, so that a dialog opened at any later point is
        // recorded.
        connect(page.get(), &ActivityLogsScreen::dialogOpened, this, [this](QDialog* d) { opened << d; });
        if (!test::showAndSettle(page.get(), width, 900, [&] { return page->bodyState() != ListPage::BodyState::Loading; }))
            return nullptr;
        return page;
    }

    // The path and query of the log requests recorded since the last clearRequests. Tests compare
    // the whole list, so a request too many fails them just as a missing one does.
    QByteArrayList logTargets() {
        QByteArrayList out;
        for (const test::RecordedRequest& r : fx.fake->requestsTo("/api/logs"))
            out << r.target;
        return out;
    }

    // Has a store of their own, so the log is asked for with business_id=7 without any choice
    // being made.
    const UserSession admin{.id = 2, .name = u"Meena"_s, .email = u"m"_s, .role = u"admin"_s, .businessId = 7};
    // Has no businessId, so the page must take its store from the list of businesses.
    const UserSession root{.id = 1, .name = u"Root"_s, .email = u"r"_s, .role = u"superadmin"_s};

private Q_SLOTS:
    // Sets the answers most tests need. A test that wants another log answer registers it before
    // makePage, since the page reads the log as soon as it is shown. Store 7 stands first in the
    // list of businesses, and the super-admin tests rely on that.
    void init() {
        fx.setUp();
        opened.clear();
        fx.fake->on("GET", "/api/logs", 200, kLogs);
        fx.fake->on("GET", "/api/superadmin/businesses", 200,
                    R"([{"id":7,"name":"Asha Stores"},{"id":9,"name":"Ganga Mart"}])");
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
    }
    void cleanup() {
        // A dialog that has already been deleted left a null pointer here, and deleting null does
        // nothing.
        for (const QPointer<QDialog>& d : std::as_const(opened))
            delete d.data();
        // The providers talk to the fixture's server, so they go before it is taken down.
        app.reset();
        fx.tearDown();
        // The zone belongs to the whole process: without this, the last one set by times() would
        // carry over into the tests after it. tzset makes the C library read the variable again.
        qputenv("TZ", "UTC");
        tzset();
        // The theme outlives the page too, so a dark row must not colour the next test.
        test::applyTheme(false);
    }

    // Label, icon and colour of an action code: exact, case-sensitive rules, first match wins.
    void actionRules_data() {
        // Label, icon and colour are decided separately, so one code can have a label of its own
        // and still take the general icon, or the general icon with a particular colour.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<D::Icon>("icon");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("USER_LOGIN") << u"USER_LOGIN"_s << u"Staff Login"_s << D::Icon::SignIn << QColor(0x2563EB);
        QTest::newRow("BILL_EDIT") << u"BILL_EDIT"_s << u"Invoice Modified"_s << D::Icon::EditNote << QColor(0xD97706);
        QTest::newRow("BILL_ITEM_ADD") << u"BILL_ITEM_ADD"_s << u"Item Added to Bill"_s << D::Icon::AddCircle
                                       << QColor(0x059669);
        QTest::newRow("BILL_ITEM_DELETE") << u"BILL_ITEM_DELETE"_s << u"Item Removed from Bill"_s
                                          << D::Icon::RemoveCircle << QColor(0xDC2626);
        QTest::newRow("BILL_CANCEL") << u"BILL_CANCEL"_s << u"Bill Cancelled"_s << D::Icon::CancelCircle
                                     << QColor(0xDC2626);
        QTest::newRow("PRODUCT_DELETE") << u"PRODUCT_DELETE"_s << u"Product Removed"_s << D::Icon::Bin
                                        << QColor(0xDC2626);
        QTest::newRow("MEDIA_DELETE") << u"MEDIA_DELETE"_s << u"Image Removed"_s << D::Icon::Bin << QColor(0xDC2626);
        // LOGOUT does not contain LOGIN: the rules give the history clock in violet.
        QTest::newRow("USER_LOGOUT") << u"USER_LOGOUT"_s << u"User Logout"_s << D::Icon::History << QColor(0x7C3AED);
        // No label of its own, so the code is turned into words. The icon is the general one, but
        // ADD still gives the green: PRODUCT_ADD has the colour of BILL_ITEM_ADD without its icon.
        QTest::newRow("PRODUCT_ADD") << u"PRODUCT_ADD"_s << u"Product Add"_s << D::Icon::History << QColor(0x059669);
        // None of the words the colour rules look for, so it gets both the general icon and the
        // violet.
        QTest::newRow("STOCK_ADJUST") << u"STOCK_ADJUST"_s << u"Stock Adjust"_s << D::Icon::History << QColor(0x7C3AED);
        // The same letters as USER_LOGIN, yet neither its label nor its icon or blue: only the
        // fallback that makes words of a code is left.
        QTest::newRow("lower case is no match") << u"user_login"_s << u"User Login"_s << D::Icon::History
                                                << QColor(0x7C3AED);
        // Splitting at each underscore gives BULK, an empty word and EDIT; joined with spaces that
        // leaves two spaces in the label. EDIT still gives the amber.
        QTest::newRow("double underscore keeps an empty word") << u"BULK__EDIT"_s << u"Bulk  Edit"_s
                                                               << D::Icon::History << QColor(0xD97706);
        QTest::newRow("UNKNOWN") << u"UNKNOWN"_s << u"Unknown"_s << D::Icon::History << QColor(0x7C3AED);
        // Holds both LOGIN and EDIT. Were EDIT tested first, the colour would be the amber of
        // BILL_EDIT.
        QTest::newRow("ADMIN_LOGIN_EDIT: login first") << u"ADMIN_LOGIN_EDIT"_s << u"Admin Login Edit"_s
                                                       << D::Icon::SignIn << QColor(0x2563EB);
    }
    void actionRules() {
        QFETCH(QString, code);
        QFETCH(QString, label);
        QFETCH(D::Icon, icon);
        QFETCH(QColor, colour);
        QCOMPARE(D::actionLabel(code), label);
        QCOMPARE(D::actionIcon(code), icon);
        QCOMPARE(D::actionColour(code), colour);
    }

    // Compares the labels in the order of actionCodes, so moving a code fails here as surely as
    // renaming one. The entry for all activities comes first.
    void filterLabels() {
        QStringList labels;
        for (const QString& code : D::actionCodes())
            labels << D::filterLabel(code);
        QCOMPARE(labels, (QStringList{u"All Activities"_s, u"Staff Login"_s, u"Invoice Modified"_s,
                                      u"Item Added to Bill"_s, u"Item Removed from Bill"_s, u"Bill Cancelled"_s,
                                      u"Product Removed"_s, u"Category Removed"_s, u"Customer Removed"_s,
                                      u"Supplier Removed"_s, u"Image Removed"_s}));
    }

    void categories_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("bill_item") << u"bill_item"_s << u"Invoice Item"_s;
        // Known types are matched whatever their case.
        QTest::newRow("upper case") << u"SUPPLIER"_s << u"Vendor / Supplier"_s;
        QTest::newRow("media") << u"media"_s << u"Media File"_s;
        // An unknown type only has its first letter raised; the underscore and the capitals after
        // it stay, unlike in the words made of an action code.
        QTest::newRow("other keeps its rest") << u"stock_ADJ"_s << u"Stock_ADJ"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void categories() {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QCOMPARE(D::categoryLabel(type), label);
    }

    void addresses_data() {
        QTest::addColumn<QString>("address"); // "none" for absent
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << u"none"_s << u"Local Network"_s;
        QTest::newRow("empty") << QString() << u"Local Network"_s;
        QTest::newRow("::1") << u"::1"_s << u"Localhost"_s;
        QTest::newRow("127.0.0.1") << u"127.0.0.1"_s << u"Localhost"_s;
        QTest::newRow("mapped 10.0.0.5") << u"::ffff:10.0.0.5"_s << u"10.0.0.5"_s;
        QTest::newRow("mapped loopback stays") << u"::ffff:127.0.0.1"_s << u"127.0.0.1"_s;
        QTest::newRow("other") << u"192.168.1.9"_s << u"192.168.1.9"_s;
    }
    void addresses() {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        // Keeps an absent address apart from an empty one, so that both ways to "Local Network"
        // are tried.
        const std::optional<QString> a = address == u"none"_s ? std::nullopt : std::optional<QString>(address);
        QCOMPARE(D::cleanIpAddress(a), shown);
    }

    // Times read as the service wrote them, the same on a machine in any zone.
    void times_data() {
        QTest::addColumn<QByteArray>("zone");
        // One zone at UTC, one ahead of it and one behind, so a conversion in either direction
        // would show.
        for (const char* z : {"UTC", "Asia/Kolkata", "America/New_York"})
            QTest::newRow(z) << QByteArray(z);
    }
    void times() {
        QFETCH(QByteArray, zone);
        // Set before the record is read, so that both the reading and the formatting run in this
        // zone.
        qputenv("TZ", zone);
        tzset();
        const ActivityLog log = test::recordFrom<ActivityLog>(R"({"action":"X","created_at":"2025-03-06T13:30:00Z"})");
        // Converted to local time, 13:30Z would read 07:00 PM in Kolkata and 08:30 AM in New York;
        // 01:30 PM in all three shows that the written time is kept.
        QCOMPARE(D::cardTime(log.createdAt), u"06 Mar, 01:30 PM"_s);
        QCOMPARE(D::dialogTime(log.createdAt), u"06 Mar 2025, 01:30 PM"_s);
    }

    // The detail rows of three entries.
    void detailRows() {
        const QList<ActivityLog> logs = test::recordsFrom<ActivityLog>(
            R"([{"store_name":"Asha Stores","user_name":"Ravi","action":"BILL_CANCEL","entity_type":"bill","entity_id":"INV-204","ip_address":"::ffff:10.0.0.5"},
                {"action":"USER_LOGOUT"},
                {"user_name":"","action":"BILL_ITEM_DELETE","entity_type":"bill_item","entity_id":57,"business_id":7}])");
        // Joins each label and value into one line, so a failed comparison shows the rows as a
        // reader would see them.
        const auto rows = [&](int i) {
            QStringList out;
            for (const auto& [label, value] : ActivityLogDetailsDialog::rowsOf(logs[i]))
                out << label + u": "_s + value;
            return out;
        };
        QCOMPARE(rows(0), (QStringList{u"Store Outlet: Asha Stores"_s, u"Performed By: Ravi"_s,
                                       u"Network Location: 10.0.0.5"_s, u"Record Category: Invoice / Order"_s,
                                       u"Reference Number: INV-204"_s}));
        // With neither a store name nor a business id the outlet falls back to Store #1, and an
        // absent user name to System Administrator. Category and reference have no fallback: their
        // rows are left out.
        QCOMPARE(rows(1), (QStringList{u"Store Outlet: Store #1"_s, u"Performed By: System Administrator"_s,
                                       u"Network Location: Local Network"_s}));
        // An empty user name is not an absent one and stays empty. The store is named by its
        // business_id, and the number 57 is shown as text.
        QCOMPARE(rows(2), (QStringList{u"Store Outlet: Store #7"_s, u"Performed By: "_s,
                                       u"Network Location: Local Network"_s, u"Record Category: Invoice Item"_s,
                                       u"Reference Number: 57"_s}));
    }

    // The filters as requests: ALL sends no action, a code is sent as it is, a search only once
    // submitted and trimmed, a search of blanks not at all.
    void filtersAsRequests() {
        auto page = makePage(admin);
        QVERIFY(page);
        // Opening the page sends exactly one request, with no action in it.
        QCOMPARE(logTargets(), QByteArrayList{"/api/logs?limit=100&offset=0&business_id=7"});
        QCOMPARE(page->model()->filteredCount(), 3);
        // From here the counts given to waitForRequests start at zero again.
        fx.fake->clearRequests();
        page->setActionFilter(u"BILL_CANCEL"_s);
        QVERIFY(fx.fake->waitForRequests(1));
        // Choosing the current one again loads nothing.
        page->setActionFilter(u"BILL_CANCEL"_s);
        // Text put into the field without Return must not reach the request that Refresh sends
        // next.
        page->searchField()->setText(u"typed only"_s);
        QVERIFY(test::click(page->refreshButton()));
        QVERIFY(fx.fake->waitForRequests(2));
        // Selects the text left from before, so that the keys typed next replace it and do not add
        // to it.
        QTest::keyClick(page->searchField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(page->searchField(), u"  Ravi "_s);
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QVERIFY(fx.fake->waitForRequests(3));
        // After trimming nothing is left, so the request goes out without a search, which also
        // drops the earlier "Ravi".
        page->searchField()->setText(u"   "_s);
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QVERIFY(fx.fake->waitForRequests(4));
        // Four requests for five actions after the clear: the filter, Refresh and two submitted
        // searches. Had choosing the same filter again sent one, it would appear here as an extra
        // line.
        QCOMPARE(logTargets(), (QByteArrayList{"/api/logs?limit=100&offset=0&business_id=7&action=BILL_CANCEL",
                                               "/api/logs?limit=100&offset=0&business_id=7&action=BILL_CANCEL",
                                               "/api/logs?limit=100&offset=0&business_id=7&action=BILL_CANCEL&search=Ravi",
                                               "/api/logs?limit=100&offset=0&business_id=7&action=BILL_CANCEL"}));
    }

    // A late answer to an older filter never replaces the newer one's.
    void lateAnswerDropped() {
        // Answers by the action asked for. The answer with id 10 is held back while the one with
        // id 20 comes at once, so they arrive in the reverse order of their requests.
        fx.fake->route("GET", "/api/logs", [](const test::RecordedRequest& r) {
            const QString action = r.queryItems().queryItemValue(u"action"_s);
            if (action == u"BILL_EDIT"_s)
                return test::ScriptedResponse{200, logsWith(10, "BILL_EDIT"), "application/json", {}, 400};
            if (action == u"BILL_CANCEL"_s)
                return test::ScriptedResponse{200, logsWith(20, "BILL_CANCEL")};
            // The page's opening request, which has no action, gets the three default entries.
            return test::ScriptedResponse{200, kLogs};
        });
        auto page = makePage(admin);
        QVERIFY(page);
        page->setActionFilter(u"BILL_EDIT"_s);
        page->setActionFilter(u"BILL_CANCEL"_s);
        // The opening answer had three entries, so a count of one means that a filtered answer has
        // been taken in.
        QVERIFY(test::waitUntil([&] { return page->model()->filteredCount() == 1; }));
        // Gives the held-back answer time to arrive. Without this wait the checks below would run
        // before it and prove nothing.
        QTest::qWait(600);
        test::step();
        QCOMPARE(page->model()->filteredCount(), 1);
        // Both filtered answers have one entry, so the count cannot tell them apart; the id can.
        QCOMPARE(page->model()->record<ActivityLog>(0).id, 20);
        QCOMPARE(page->actionChooser()->currentData().toString(), u"BILL_CANCEL"_s);
    }

    // A super-admin with no store of their own (none chosen) sees the log of the store the
    // header names, the first one, and no other read goes out before it.
    void superAdminWithoutAStoreSeesTheFirstStoresLog() {
        auto page = makePage(root);
        QVERIFY(page);
        QVERIFY(test::waitUntil([&] { return page->hasLoaded(); }));
        QCOMPARE(page->storeName(), u"Asha Stores"_s);
        // The first of the two businesses set in init is taken as the selected store, not merely
        // shown in the header.
        QCOMPARE(page->selectedStore(), std::optional<qint64>(7));
        // A read sent before the store was known would stand here as a second target, without
        // business_id=7.
        QCOMPARE(logTargets(), QByteArrayList{"/api/logs?limit=100&offset=0&business_id=7"});
    }

    // A super-admin's store choice changes the header's store and the list's request together.
    void superAdminStore() {
        auto page = makePage(root);
        QVERIFY(page);
        // The names come from the list of businesses, so the test waits for them before it chooses
        // another store.
        QVERIFY(test::waitUntil([&] { return page->storeName() == u"Asha Stores"_s; }));
        QVERIFY(page->storeFilter());
        // Drops the opening read for store 7, so that only what the choice causes is compared.
        fx.fake->clearRequests();
        page->setSelectedStore(9);
        QVERIFY(fx.fake->waitForRequests(1));
        QCOMPARE(page->storeName(), u"Ganga Mart"_s);
        QCOMPARE(logTargets(), QByteArrayList{"/api/logs?limit=100&offset=0&business_id=9"});
    }

    // An empty log shows the empty box; a failed read says so, with Retry, and never shows an
    // empty log.
    void emptyAndFailed_data() {
        // The state is held as an int and cast back for the comparison, which keeps the column a
        // plain type.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << 200 << QByteArray(R"({"data":[]})") << int(ListPage::BodyState::Empty)
                               << u"No Activity Records Found"_s;
        QTest::newRow("refused") << 500 << QByteArray(R"({"error":"down"})") << int(ListPage::BodyState::Error)
                                 << u"Could not load the activity log"_s;
        // The status is 200, but data is an object where a list belongs. That must count as a
        // failure and not as a log without entries.
        QTest::newRow("no list under data") << 200 << QByteArray(R"({"data":{}})") << int(ListPage::BodyState::Error)
                                            << u"Could not load the activity log"_s;
    }
    void emptyAndFailed() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, state);
        QFETCH(QString, shown);
        // Takes the place of the answer from init, and has to be set before makePage sends the
        // first request.
        fx.fake->on("GET", "/api/logs", status, answer);
        auto page = makePage(admin);
        QVERIFY(page);
        QCOMPARE(int(page->bodyState()), state);
        QVERIFY(test::findByText(page.get(), shown));
        // Both failures give the same text: the service's own "down" does not appear in it.
        if (state == int(ListPage::BodyState::Error))
            QCOMPARE(page->errorText(), u"Exception: The activity log could not be read"_s);
    }

    // The whole answer of the service (it is asked for 100 entries) as cards, with no paging bar
    // and nothing that offers more, narrow or wide.
    void everyEntryWithoutPaging_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1300;
        QTest::newRow("narrow") << 600;
    }
    void everyEntryWithoutPaging() {
        QFETCH(int, width);
        QByteArray many = R"({"data":[)";
        // A comma goes before every entry but the first, so the ids 1 to 100 form one valid list.
        for (int i = 1; i <= 100; ++i)
            many += QByteArray(i > 1 ? "," : "") + R"({"id":)" + QByteArray::number(i) +
                    R"(,"action":"USER_LOGIN","created_at":"2025-03-06T13:30:00Z"})";
        many += "]}";
        fx.fake->on("GET", "/api/logs", 200, many);
        auto page = makePage(admin, width);
        QVERIFY(page);
        QCOMPARE(logTargets(), QByteArrayList{"/api/logs?limit=100&offset=0&business_id=7"});
        QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
        QCOMPARE(page->model()->rowCount(), 100);
        // The model's row is turned into the index of a record first. Id 100 in the last row shows
        // that nothing was cut off and that the order was kept.
        QCOMPARE(page->model()->record<ActivityLog>(page->model()->recordAt(99)).id, qint64(100));
        QVERIFY(!page->paginationBar()->isVisible());
        // Refreshing keeps it so.
        page->reload();
        // The request is recorded before its answer is shown, so the test waits for the second
        // target and for the cards together.
        QVERIFY(test::waitUntil([&] { return logTargets().size() == 2 && page->bodyState() == ListPage::BodyState::Cards; }));
        test::step();
        QCOMPARE(page->model()->rowCount(), 100);
        QVERIFY(!page->paginationBar()->isVisible());
    }

    // Cards and table, details dialog narrow and wide, light and dark.
    // One click on a row (or a tap on a card) opens the entry's details; the second click of a
    // double click opens no second dialog.
    void singleClickOpensDetails_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1300;
        QTest::newRow("narrow") << 700;
    }
    void singleClickOpensDetails() {
        QFETCH(int, width);
        auto page = makePage(admin, width);
        QVERIFY(page);
        QAbstractItemView* view = page->cardList();
        QVERIFY(view->isVisible());
        // The click goes to the middle of the first card, in the coordinates of the viewport,
        // which is the widget that takes an item view's mouse events.
        const QRect cell = view->visualRect(page->model()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(test::waitUntil([&] { return !opened.isEmpty() && opened.last() && opened.last()->isVisible(); }));
        QCOMPARE(opened.size(), 1);
        // Sent while the dialog is still open. Since opened only grows, a size still at 1 means
        // that no second dialog was announced, not even one that closed again.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        test::step();
        QCOMPARE(opened.size(), 1);
        auto* details = qobject_cast<ActivityLogDetailsDialog*>(opened.last().data());
        QVERIFY(details);
        QVERIFY(test::click(details->closeButton()));
        // Lets the closing run to its end; only then may the same row open its details again.
        test::step();
        // Enter on the current row opens it again once the first has closed.
        view->setFocus();
        view->setCurrentIndex(page->model()->index(0, 0));
        QTest::keyClick(view, Qt::Key_Return);
        // A size of 2 shows a new dialog, not the first one shown again.
        QVERIFY(test::waitUntil([&] { return opened.size() == 2 && opened.last() && opened.last()->isVisible(); }));
        opened.last()->close();
        test::step();
    }

    // A short window (1024 x 700 less the sidebar and the top bar) scrolls the page.
    void shortWindowScrolls() {
        auto page = makePage(admin, 784);
        QVERIFY(page);
        // The page has settled at 900 high and is shortened only now, so it is the resize that
        // must bring the scrolling.
        page->resize(784, 400);
        test::step();
        // An empty string means no problem; otherwise the text says what is wrong and becomes the
        // failure message.
        const QString problem = test::shortWindowProblem(page.get(), 400, u"listPageScroll"_s);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The search and the action filter: side by side on a wide window, the search taking three
    // times the filter's room and both filling the row (the page's width less 24 of margin on
    // each side and 12 between them); on a narrow one stacked, each across the row.
    void filterRow_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("searchWidth");
        QTest::addColumn<int>("actionWidth");
        // Whether the filter's longest label, "Item Removed from Bill", shows whole (else it ends
        // in "…"): not in the 165 of a 720 window.
        QTest::addColumn<bool>("labelWhole");
        // 720: 720 - 48 = 672 wide, 660 to share: 495 and 165.
        QTest::newRow("light 720") << false << 720 << 495 << 165 << false;
        QTest::newRow("dark 720") << true << 720 << 495 << 165 << false;
        // 1024: 976 wide, 964 to share.
        QTest::newRow("light 1024") << false << 1024 << 723 << 241 << true;
        QTest::newRow("dark 1024") << true << 1024 << 723 << 241 << true;
        // 1440: 1392 wide, 1380 to share.
        QTest::newRow("light 1440") << false << 1440 << 1035 << 345 << true;
        QTest::newRow("dark 1440") << true << 1440 << 1035 << 345 << true;
        // Narrow: each of them the whole 560 - 48 = 512.
        QTest::newRow("light 560") << false << 560 << 512 << 512 << true;
        QTest::newRow("dark 560") << true << 560 << 512 << 512 << true;
    }
    void filterRow() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        QFETCH(int, searchWidth);
        QFETCH(int, actionWidth);
        QFETCH(bool, labelWhole);
        // Applied before the page is built, so that the page starts out in the theme of the row.
        test::applyTheme(dark);
        auto page = makePage(admin, width);
        QVERIFY(page);
        QWidget* search = page->searchField();
        QWidget* action = page->actionChooser();
        QVERIFY(search->isVisible() && action->isVisible());
        QWidget* content = page->findChild<QWidget*>(u"listPageContent"_s);
        // Both are measured against the content widget, since their own positions are relative to
        // their parents and could not be compared.
        const QRect s(search->mapTo(content, QPoint(0, 0)), search->size());
        const QRect a(action->mapTo(content, QPoint(0, 0)), action->size());
        const QString places = u"search %1,%2 %3x%4; filter %5,%6 %7x%8"_s.arg(s.x()).arg(s.y()).arg(s.width())
                                   .arg(s.height()).arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height());
        QVERIFY2(s.width() == searchWidth && a.width() == actionWidth, qPrintable(places));
        QCOMPARE(s.left(), 24);
        if (width < 680) {
            // QRect's bottom() is the last row of pixels inside, top + height - 1, so the first
            // free one is bottom() + 1.
            QVERIFY2(a.left() == 24 && a.top() >= s.bottom() + 1, qPrintable(places));
        } else {
            // At 720 the search runs from 24 to 518, that is 24 + 495 - 1. The filter starts at
            // 518 + 1 + 12 = 531 and ends at 531 + 165 - 1 = 695, which is 720 - 24 - 1.
            QVERIFY2(a.top() == s.top() && a.left() == s.right() + 1 + 12, qPrintable(places));
            QCOMPARE(a.right(), width - 24 - 1);
        }
        // The filter still comes right after the search with Tab.
        QCOMPARE(search->nextInFocusChain(), action);
        // The row's name becomes part of a file name: "light 720" gives light_720.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        page->setActionFilter(u"BILL_ITEM_DELETE"_s);
        test::step();
        const QString shown = page->actionChooser()->shownText();
        // A cut label must still begin with enough words to be recognised, not just end in the
        // ellipsis.
        if (labelWhole)
            QCOMPARE(shown, u"Item Removed from Bill"_s);
        else
            QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.startsWith(u"Item Removed"_s), qPrintable(shown));
        QVERIFY(!test::saveScreenshot(page.get(), u"activity_logs_filters_"_s + tag).isEmpty());
    }

    // A super-admin's store filter stands in the title's row, before Refresh, on a wide window
    // and under that row, over the search, on a narrow one; Tab reaches it before the search.
    void superAdminStoreFilterPlace_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("560") << 560;
        QTest::newRow("720") << 720;
        QTest::newRow("1440") << 1440;
    }
    void superAdminStoreFilterPlace() {
        QFETCH(int, width);
        auto page = makePage(root, width);
        QVERIFY(page);
        QVERIFY(test::waitUntil([&] { return page->storeName() == u"Asha Stores"_s; }));
        test::step();
        QWidget* store = page->storeFilter();
        QWidget* refresh = page->refreshButton();
        QWidget* search = page->searchField();
        QWidget* content = page->findChild<QWidget*>(u"listPageContent"_s);
        QVERIFY(store->isVisible());
        const QRect s(store->mapTo(content, QPoint(0, 0)), store->size());
        const QRect r(refresh->mapTo(content, QPoint(0, 0)), refresh->size());
        const QRect f(search->mapTo(content, QPoint(0, 0)), search->size());
        const QString places = u"store %1,%2 %3x%4; refresh %5,%6; search %7,%8"_s.arg(s.x()).arg(s.y()).arg(s.width())
                                   .arg(s.height()).arg(r.x()).arg(r.y()).arg(f.x()).arg(f.y());
        if (width < 680) {
            // Strict on both sides, so the filter may not overlap the button above it or the
            // search below it.
            QVERIFY2(s.top() > r.bottom() && s.bottom() < f.top(), qPrintable(places));
        } else {
            // The centre is compared, not the top, so the two may differ in height and still count
            // as one row.
            QVERIFY2(s.center().y() >= r.top() && s.center().y() <= r.bottom() && s.right() < r.left(),
                     qPrintable(places));
        }
        const QList<QWidget*> stops = test::tabStops(page.get());
        // Checked before the order, because indexOf gives -1 for a missing widget and a missing
        // store filter would then pass as coming first.
        QVERIFY(stops.contains(store) && stops.contains(search));
        QVERIFY(stops.indexOf(store) < stops.indexOf(search));
        const QStringList clipped = test::clippedTexts(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u" | "_s)));
        QVERIFY(!test::saveScreenshot(page.get(), u"activity_logs_store_filter_%1"_s.arg(width)).isEmpty());
    }

    void looks_data() {
        // Four widths in two themes make eight rows, with names such as "light 560".
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        for (const int w : {560, 720, 1024, 1440})
            for (const bool dark : {false, true})
                QTest::newRow(qPrintable(u"%1 %2"_s.arg(dark ? u"dark"_s : u"light"_s).arg(w))) << dark << w;
    }
    void looks() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        test::applyTheme(dark);
        auto page = makePage(admin, width);
        QVERIFY(page);
        // The page turns narrow below 680, so only the 560 rows are narrow here.
        QCOMPARE(page->isNarrow(), width < 680);
        QCOMPARE(page->searchField()->placeholderText(),
                 width < 680 ? u"Search logs..."_s : u"Search by staff name, bill number, or action..."_s);
        // Cards at every width, every entry on them, each with its action's mark.
        QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
        QCOMPARE(page->model()->rowCount(), 3);
        QVERIFY(!page->paginationBar()->isVisible());
        QVERIFY(qobject_cast<ActivityLogCardDelegate*>(page->cardList()->itemDelegate()));
        // Cards 86 high, 8 apart on a narrow window and 10 on a wide one.
        const int pitch = page->cardList()->visualRect(page->model()->index(1, 0)).top() -
                          page->cardList()->visualRect(page->model()->index(0, 0)).top();
        // Measured from top to top, so it holds a card and its gap: 86 + 8 = 94 or 86 + 10 = 96.
        QCOMPARE(pitch, width < 680 ? 94 : 96);
        // Each card paints its badge, time line and details whole or ending in "…", inside the
        // card, none over another.
        for (int r = 0; r < 3; ++r) {
            const QModelIndex index = page->model()->index(r, 0);
            const ActivityLog& log = page->model()->record<ActivityLog>(page->model()->recordAt(r));
            const QStringList whole{D::actionLabel(log.action), ActivityLogCardDelegate::metaLine(log),
                                    D::detailsOr(log, u"Operation completed"_s)};
            QStringList painted;
            for (const test::PaintedText& p : test::paintedTexts(page->cardList(), index))
                painted << p.text;
            // The action's label must be painted in full, while the other two texts may end in an
            // ellipsis, which the next check allows.
            QVERIFY2(painted.contains(whole.at(0)), qPrintable(painted.join(u" | "_s)));
            const QStringList wrong = test::cutPaintedTexts(page->cardList(), index, whole);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u" | "_s)));
        }
        QCOMPARE(ActivityLogCardDelegate::metaLine(page->model()->record<ActivityLog>(0)), u"06 Mar, 01:30 PM  • Ravi"_s);
        // The third entry's user name is empty, so the line ends after the time, with no dot left
        // over.
        QCOMPARE(ActivityLogCardDelegate::metaLine(page->model()->record<ActivityLog>(2)), u"31 Dec, 11:59 PM"_s);
        const QStringList clipped = test::clippedTexts(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u" | "_s)));
        // The entry without a user name shows no staff part.
        const RecordColumns& s = page->model()->source();
        QCOMPARE(s.text(0, 2), u"Ravi"_s);
        QCOMPARE(s.text(1, 2), QString());
        QCOMPARE(s.text(1, 3), u"Operation completed"_s);
        // Goes through the accessible tree and asks a name only of the controls that are visible;
        // describeNode tells which one lacks it.
        for (const test::AccessibleNode& n : test::accessibleTree(page.get()))
            if (auto* w = qobject_cast<QWidget*>(n.object); w && w->isVisible() && test::isAccessibleControl(n.role))
                QVERIFY2(!n.name.isEmpty(), qPrintable(test::describeNode(n)));
        QStringList stops;
        for (QWidget* w : test::tabStops(page.get()))
            stops << w->accessibleName();
        // Looked up by accessible name, so a control fails both when Tab skips it and when its
        // name changes.
        for (const QString& name : {u"Refresh Logs"_s, u"Search logs"_s, u"Activity type"_s})
            QVERIFY2(stops.contains(name), qPrintable(name + u" not in "_s + stops.join(u", "_s)));
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        QVERIFY(!test::saveScreenshot(page.get(), u"activity_logs_"_s + tag).isEmpty());

        // The task ends only when the dialog does, so it is kept and not awaited here; waiting now
        // would block before the test could look at the dialog and close it.
        auto running = page->showDetailsDialog(page->model()->record<ActivityLog>(0));
        QVERIFY(test::waitUntil([&] { return !opened.isEmpty() && opened.last()->isVisible(); }));
        auto* details = qobject_cast<ActivityLogDetailsDialog*>(opened.last().data());
        QVERIFY(details);
        // The dialog has its own limit of 600, apart from the page's 680. Among the widths used
        // here only 560 lies below either.
        QCOMPARE(details->isNarrow(), width < 600);
        QVERIFY(details->width() <= 520);
        QVERIFY(test::findByText(details, u"06 Mar 2025, 01:30 PM"_s));
        QVERIFY(test::findByText(details, u"Bill INV-204 cancelled"_s));
        QVERIFY(!test::saveScreenshot(details, u"activity_logs_details_"_s + tag).isEmpty());
        QVERIFY(test::click(details->closeButton()));
        // Closing the dialog lets the task finish, and it is seen through to its end while the
        // page still exists.
        QCoro::waitFor(std::move(running));
    }
};

// Gives the widgets the application object they need. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestActivityLogs)
#include "tst_activity_logs.moc"

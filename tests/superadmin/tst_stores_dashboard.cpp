// The super-admin's stores dashboard against the fake service: its figures, the top five with
// their shares, the health percentage, the strict width thresholds, the directory's filter and
// its "SELECTED" mark, the shared create-store dialog, loads that fail, stale answers, and
// screenshots.

#include "accessible_tree.h"
#include "dialog_helpers.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/look/notices.h"
#include "views/common/tables/record_table_model.h"
#include "views/superadmin/super_admin_stores_dashboard.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <qcoro/qcorotimer.h>
#include <memory>
#include <stdexcept>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A store as the service sends it.
QByteArray store(int id, const QByteArray& name, bool active, const QByteArray& revenue, int bills = 0,
                 int users = 0, int products = 0, const QByteArray& extra = {}) {
    // The pieces go into the JSON as they are given. Revenue is raw, so a caller can send a number
    // (1000.4) or, with its own quotes, a string ("49.2"), and a name must not hold a quote or
    // backslash. An extra field has to bring its own leading comma, as in ,"description":"Gate
    // 42", because it is set right before the closing brace.
    return "{\"id\":" + QByteArray::number(id) + ",\"name\":\"" + name + "\",\"is_active\":" +
           (active ? "1" : "0") + ",\"total_revenue\":" + revenue + ",\"total_bills\":" +
           QByteArray::number(bills) + ",\"user_count\":" + QByteArray::number(users) +
           ",\"product_count\":" + QByteArray::number(products) + extra + "}";
}

// Joins the stores into one JSON array in the order given, which several tests rely on when they
// compare ids or rows. An empty list gives [], the same answer the "no stores" rows write by hand.
QByteArray list(const QList<QByteArray>& stores) {
    QByteArray out = "[";
    for (int i = 0; i < stores.size(); ++i)
        out += (i ? "," : "") + stores.at(i);
    return out + "]";
}

// Counts the list reads since the fake service was set up, so the first load made by makePage is
// in it. Tests therefore take the number before a step and compare the difference, not the total.
int readsOfStores(const test::FakeService& fake) {
    return int(fake.requestsTo("GET", "/api/superadmin/businesses").size());
}

// Keeps the order of the filtered list, so a comparison with the expected ids checks the order as
// well as which stores got through.
QStringList directoryIds(SuperAdminStoresDashboard* page) {
    QStringList out;
    for (const BusinessModel& s : page->filteredStores())
        out << QString::number(s.id);
    return out;
}

} // namespace

// Qt Test runs init and cleanup around each test function and around each row of its data, so
// every row gets its own fake service, providers and sign-in. The test object itself is one and
// the same throughout, which is why init has to set the counter back.
class TestStoresDashboard : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Held by pointer because it can be built only once the fake service has an address, and has
    // to go before that service is torn down.
    std::unique_ptr<test::AppProviders> app;
    // How often the page called the callback that makePage hands it, the one for going to the
    // stores page.
    int opened = 0;

    // Waits until the user is set before returning, so what follows sees the new user. It may be
    // called again over an earlier sign-in: init signs in without a business, and some tests then
    // replace that user with one who has a business id.
    void signIn(std::optional<qint64> businessId) {
        QCoro::waitFor(app->auth.setUser(UserSession{.id = 1,
                                                     .name = u"Platform"_s,
                                                     .email = u"super@example.test"_s,
                                                     .role = u"superadmin"_s,
                                                     .businessId = businessId}));
    }

    // Gives a page whose first load has ended, or null. A helper that returns a value can't use
    // QVERIFY itself, so each caller checks the pointer. The page is built on the providers'
    // repository and sign-in state; as a local of the test it is gone before cleanup resets them.
    std::unique_ptr<SuperAdminStoresDashboard> makePage(const QByteArray& stores, int width = 1400,
                                                        int status = 200) {
        // Registered before the page exists, so the first read can't miss its answer. The answer
        // stays registered for later reads until a test sets another one for the same path.
        fx.fake->on("GET", "/api/superadmin/businesses", status, stores);
        auto page = std::make_unique<SuperAdminStoresDashboard>(app->repo(), app->auth, [this] { ++opened; });
        // Loading is asked once more after the wait, so a page still busy counts as a failure too
        // and no test judges half-loaded content.
        if (!test::showAndSettle(page.get(), width, 900, [&] { return !page->isLoading(); }) || page->isLoading())
            return nullptr;
        return page;
    }

private Q_SLOTS:
    void init() {
        // The order matters: the service must run before its address is handed to the providers,
        // and the providers must exist before anyone can sign in. The default user has no
        // business, so no store is marked unless a test signs in again.
        fx.setUp();
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
        signIn(std::nullopt);
        opened = 0;
    }
    void cleanup() {
        // Undoes init from the top down: dialogs first, then the providers, then the service they
        // talk to. It also runs after a check has failed and left its test early, so a dialog left
        // open there doesn't reach the next test.
        test::closeDialogs();
        app.reset();
        fx.tearDown();
    }

    // The four cards: values and the lines under them.
    void figures_data() {
        QTest::addColumn<QByteArray>("stores");
        // Values and notes are in the order of the keys in figures(): stores, revenue, orders,
        // users. A new card has to be added at the same place in all three lists.
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("no stores") << QByteArray("[]") << QStringList{u"0"_s, u"₹0"_s, u"0"_s, u"0"_s}
                                   << QStringList{u"0 Active · 0 Inactive"_s, u"Across all registered stores"_s,
                                                  u"Across all branches"_s, u"0 Products registered"_s};
        // Revenue is 1000.4 + 250 + 0 + 49.2 = 1299.6, shown as ₹1,300, so rounding comes after
        // the sum, and the last amount counts although it is sent as a string. Orders are 10 + 3 +
        // 0 + 2 = 15, users 2 + 1 + 0 + 4 = 7, products 5 + 7 + 0 + 1 = 13.
        QTest::newRow("three active, one inactive")
            << list({store(1, "A", true, "1000.4", 10, 2, 5), store(2, "B", true, "250", 3, 1, 7),
                     store(3, "C", false, "0", 0, 0, 0), store(4, "D", true, "\"49.2\"", 2, 4, 1)})
            << QStringList{u"4"_s, u"₹1,300"_s, u"15"_s, u"7"_s}
            << QStringList{u"3 Active · 1 Inactive"_s, u"Across all registered stores"_s, u"Across all branches"_s,
                           u"13 Products registered"_s};
        // Orders group in threes, rupees the Indian way.
        QTest::newRow("large sums") << list({store(1, "A", true, "1234567", 1234567, 3, 2)})
                                    << QStringList{u"1"_s, u"₹12,34,567"_s, u"1,234,567"_s, u"3"_s}
                                    << QStringList{u"1 Active · 0 Inactive"_s, u"Across all registered stores"_s,
                                                   u"Across all branches"_s, u"2 Products registered"_s};
    }
    void figures() {
        QFETCH(QByteArray, stores);
        QFETCH(QStringList, values);
        QFETCH(QStringList, notes);
        auto page = makePage(stores);
        QVERIFY(page);
        // An empty list is content too: the "no stores" row expects the normal view with zeros.
        QCOMPARE(page->view(), SuperAdminStoresDashboard::View::Content);
        const QStringList keys{u"stores"_s, u"revenue"_s, u"orders"_s, u"users"_s};
        for (int i = 0; i < keys.size(); ++i) {
            QCOMPARE(page->figureCards()->value(keys[i]), values[i]);
            QCOMPARE(page->figureCards()->note(keys[i]), notes[i]);
        }
    }

    // The leaderboard: the five highest revenues of all stores with their shares and bars.
    void leaderboard_data() {
        QTest::addColumn<QByteArray>("stores");
        QTest::addColumn<QString>("count");
        // A row reads rank|name|orders|revenue|(share)|bar. The bar runs from 0 to 1000, a tenth
        // of a percent per step: 5000 of 9000 is 55.56 %, shown as 55.6% with a bar of 556.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("emptyShown");
        // The empty notice belongs to a list without stores. Stores that have earned nothing still
        // fill rows, as the "all zero" row shows, and then the notice stays hidden.
        QTest::newRow("none") << QByteArray("[]") << u"Top 0 of 0"_s << QStringList{} << true;
        // Twelve stores, 9000 in all: 5000 is 55.6 %, 2000 22.2 %, 1000 11.1 %, 500 5.6 %, 250 2.8 %.
        QTest::newRow("twelve stores")
            << list({store(1, "S1", true, "0"), store(2, "S2", true, "1000", 4), store(3, "S3", true, "250"),
                     store(4, "S4", true, "50"), store(5, "S5", true, "5000", 12), store(6, "S6", false, "10"),
                     store(7, "S7", true, "2000", 8), store(8, "S8", true, "500", 1), store(9, "S9", true, "0"),
                     store(10, "S10", true, "100"), store(11, "S11", true, "40"), store(12, "S12", true, "50")})
            << u"Top 5 of 12"_s
            << QStringList{u"1|S5|12 orders|₹5,000|(55.6%)|556"_s, u"2|S7|8 orders|₹2,000|(22.2%)|222"_s,
                           u"3|S2|4 orders|₹1,000|(11.1%)|111"_s, u"4|S8|1 orders|₹500|(5.6%)|56"_s,
                           u"5|S3|0 orders|₹250|(2.8%)|28"_s}
            << false;
        // Nothing earned: listed all the same, each with an empty bar, in the answer's order.
        QTest::newRow("all zero") << list({store(4, "Z4", true, "0"), store(2, "Z2", true, "0"), store(9, "Z9", false, "0")})
                                  << u"Top 3 of 3"_s
                                  << QStringList{u"1|Z4|0 orders|₹0|(0.0%)|0"_s, u"2|Z2|0 orders|₹0|(0.0%)|0"_s,
                                                 u"3|Z9|0 orders|₹0|(0.0%)|0"_s}
                                  << false;
        // The upper end of the scale: 800 of 800 is 100.0% and a full bar of 1000.
        QTest::newRow("one store holds it all") << list({store(1, "Only", true, "800", 2)}) << u"Top 1 of 1"_s
                                                << QStringList{u"1|Only|2 orders|₹800|(100.0%)|1000"_s} << false;
        // A negative revenue is no share at all; the other store's share is capped at 100.
        QTest::newRow("negative revenue") << list({store(1, "Up", true, "300"), store(2, "Down", true, "-100")})
                                          << u"Top 2 of 2"_s
                                          << QStringList{u"1|Up|0 orders|₹300|(100.0%)|1000"_s,
                                                         u"2|Down|0 orders|-₹100|(0.0%)|0"_s}
                                          << false;
    }
    void leaderboard() {
        QFETCH(QByteArray, stores);
        QFETCH(QString, count);
        QFETCH(QStringList, rows);
        QFETCH(bool, emptyShown);
        auto page = makePage(stores);
        QVERIFY(page);
        QCOMPARE(page->leaderboardCount()->text(), count);
        // Compares whole rows at once, so a wrong order, a sixth row or a missing one fails just
        // as a wrong share does.
        QCOMPARE(page->leaderboardRows(), rows);
        QCOMPARE(page->leaderboardEmpty()->isVisible(), emptyShown);
    }

    // The share of active stores, rounded to whole percent with halves going up.
    void health_data() {
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("inactive");
        QTest::addColumn<QString>("percent");
        // With no stores the share would be 0 divided by 0; the page has to show 0% instead.
        QTest::newRow("no stores") << 0 << 0 << u"0%"_s;
        // This row tells halves going up from halves going to the even number: 12.5 becomes 13
        // here but would become 12 the other way. The 37.5 below gives 38 by both rules.
        QTest::newRow("1 of 8 is 12.5") << 1 << 7 << u"13%"_s;
        QTest::newRow("2 of 3 is 66.7") << 2 << 1 << u"67%"_s;
        QTest::newRow("1 of 3 is 33.3") << 1 << 2 << u"33%"_s;
        QTest::newRow("3 of 8 is 37.5") << 3 << 5 << u"38%"_s;
        QTest::newRow("none active") << 0 << 4 << u"0%"_s;
        QTest::newRow("all active") << 4 << 0 << u"100%"_s;
    }
    void health() {
        QFETCH(int, active);
        QFETCH(int, inactive);
        QFETCH(QString, percent);
        QList<QByteArray> stores;
        // The first stores are the active ones: for 1 and 7, store 1 is active and stores 2 to 8
        // are not. All share a name and earn nothing, since only the active flag matters here.
        for (int i = 0; i < active + inactive; ++i)
            stores << store(i + 1, "H", i < active, "0");
        auto page = makePage(list(stores));
        QVERIFY(page);
        QCOMPARE(page->healthPercent(), percent);
        // The second number is the total and not the inactive count: for 1 and 7 the line says "1
        // of 8 branches".
        QCOMPARE(page->healthDetail(), u"%1 of %2 branches actively taking orders and processing POS billing."_s.arg(
                                           active)
                                           .arg(active + inactive));
        QCOMPARE(page->activeCount(), QString::number(active));
        QCOMPARE(page->inactiveCount(), QString::number(inactive));
    }

    // The strict thresholds, at the widths the sections are given: figure columns and card height
    // (width ÷ ratio), the middle row, the title card's buttons.
    void thresholds_data() {
        // The widths come in pairs on both sides of a limit: 1101 and 1100, 901 and 900, 700 and
        // 699, 601 and 600. A comparison that is off by one, such as >= in place of >, makes one
        // row of a pair fail.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cardHeight");
        // Whether the two parts of the middle row stand next to each other, which needs more than
        // 900.
        QTest::addColumn<bool>("sideBySide");
        // Whether the title card's buttons are spread over the width, which starts below 700: 700
        // itself still keeps them together.
        QTest::addColumn<bool>("spread");
        // 1101: 4 columns of (1101 - 48) / 4 = 263, 263 / 2.1 = 125.2.
        QTest::newRow("1101") << 1101 << 4 << 125 << true << false;
        // 1100: 2 columns of (1100 - 16) / 2 = 542, 542 / 2.3 = 235.7.
        QTest::newRow("1100") << 1100 << 2 << 236 << true << false;
        // 901 and 900: (900 or 901 - 16) / 2 = 442, 442 / 2.3 = 192.2; the middle row splits above 900.
        QTest::newRow("901") << 901 << 2 << 192 << true << false;
        QTest::newRow("900") << 900 << 2 << 192 << false << false;
        // 700: 342 / 2.3 = 148.7; 699: 341 / 2.3 = 148.3, and the buttons spread below 700.
        QTest::newRow("700") << 700 << 2 << 149 << false << false;
        QTest::newRow("699") << 699 << 2 << 148 << false << true;
        // 601: 292 / 2.3 = 127.0.
        QTest::newRow("601") << 601 << 2 << 127 << false << true;
        // 600: 1 column of 600, 600 / 2.5 = 240.
        QTest::newRow("600") << 600 << 1 << 240 << false << true;
    }
    void thresholds() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, cardHeight);
        QFETCH(bool, sideBySide);
        QFETCH(bool, spread);
        auto page = makePage(list({store(1, "A", true, "10"), store(2, "B", false, "5")}), 1400);
        QVERIFY(page);
        // The sections stand in one column: they all get the page's width less the same margins.
        // A vertical scroll bar may come or go with the height the cards take: settle the width.
        for (int i = 0; i < 3 && page->figureCards()->width() != width; ++i) {
            // Corrects the page by what the cards are off. If the cards were 1350 wide in a page
            // of 1400 and 1101 is wanted, the page becomes 1400 + 1101 - 1350 = 1151. When a
            // scroll bar then comes or goes, the next pass corrects the rest; three passes are the
            // limit.
            page->resize(page->width() + width - page->figureCards()->width(), 900);
            test::step();
        }
        // Checked before anything else, so that a width that never settled is reported as such and
        // not as a wrong column count or height.
        QCOMPARE(page->figureCards()->width(), width);
        QCOMPARE(page->middleRow()->width(), width);
        QCOMPARE(page->header()->width(), width);
        QCOMPARE(page->figureCards()->columnCount(), columns);
        // The height is the card's own width divided by the ratio, rounded to whole pixels: 542 /
        // 2.3 = 235.7 gives 236.
        QCOMPARE(page->figureCards()->card(u"revenue"_s)->height(), cardHeight);
        QCOMPARE(page->analyticsSideBySide(), sideBySide);
        QCOMPARE(page->headerButtonsSpread(), spread);
    }

    // The directory: the status tab, then the search, lower-cased but untrimmed, within the name,
    // the description or the id's digits; the badge counts the rows shown.
    void directoryFilter_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("query");
        // Ids in the order of the service's answer, which the filter must keep: 142 stays before
        // 7.
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("all") << u"all"_s << QString() << QStringList{u"142"_s, u"420"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s};
        // One search, four ways to match: 142 and 420 by their digits, 7 by its name "Shop 42", 8
        // by its description "Gate 42".
        QTest::newRow("42 in ids, a name and a description")
            << u"all"_s << u"42"_s << QStringList{u"142"_s, u"420"_s, u"7"_s, u"8"_s};
        QTest::newRow("any case") << u"all"_s << u"LAKE"_s << QStringList{u"9"_s, u"10"_s};
        // The trailing blank is part of the search: only "Lake View" has a blank after "lake".
        QTest::newRow("trailing blank") << u"all"_s << u"lake "_s << QStringList{u"9"_s};
        QTest::newRow("leading blank") << u"all"_s << u" view"_s << QStringList{u"9"_s};
        // Both conditions must hold: of the four stores that match 42, 420 and 8 are inactive and
        // drop out.
        QTest::newRow("active with a search") << u"active"_s << u"42"_s << QStringList{u"142"_s, u"7"_s};
        QTest::newRow("inactive") << u"inactive"_s << QString() << QStringList{u"420"_s, u"8"_s, u"10"_s};
        QTest::newRow("nothing matches") << u"all"_s << u"zzz"_s << QStringList{};
    }
    void directoryFilter() {
        QFETCH(QString, tab);
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        auto page = makePage(list({store(142, "North", true, "0"), store(420, "South", false, "0"),
                                   store(7, "Shop 42", true, "0"),
                                   store(8, "East", false, "0", 0, 0, 0, ",\"description\":\"Gate 42\""),
                                   store(9, "Lake View", true, "0"), store(10, "Lakeside", false, "0")}));
        QVERIFY(page);
        // As the user does it: a tab pressed, the text typed.
        for (ModernFilterPill* pill : page->findChildren<ModernFilterPill*>())
            if (pill->objectName() == u"storesDashboardTab_"_s + tab)
                QVERIFY(test::click(pill));
        test::step();
        page->searchField()->setFocus();
        // An empty query types nothing, so those rows show the effect of the tab alone.
        QTest::keyClicks(page->searchField(), query);
        test::step();
        // First make sure that the click and the typing arrived, blanks included; otherwise a
        // wrong list below could not be told from a lost key.
        QCOMPARE(page->statusFilter(), tab);
        QCOMPARE(page->searchQuery(), query);
        QCOMPARE(directoryIds(page.get()), ids);
        // The table's model, the badge and the filtered list must agree, or the page would count
        // other rows than it shows.
        QCOMPARE(page->directoryModel()->rowCount(), ids.size());
        QCOMPARE(page->directoryBadge(), QString::number(ids.size()) + u" found"_s);
        // The table and the empty notice take turns: exactly one of them is visible in each row of
        // the data.
        QCOMPARE(page->directoryTable()->isVisible(), !ids.isEmpty());
        QCOMPARE(page->directoryEmpty()->isVisible(), ids.isEmpty());
        if (ids.isEmpty())
            QCOMPARE(page->directoryEmpty()->text(), u"No stores match the current filter or search."_s);
    }

    // "SELECTED" marks the signed-in user's business; without one, no store (not even store 1).
    void selectedMark_data() {
        QTest::addColumn<std::optional<qint64>>("businessId");
        // The text of the first column for each store: the name, then the mark if there is one,
        // then the id.
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("business 7") << std::optional<qint64>(7)
                                    << QStringList{u"Main Road   ·   Store ID #1"_s,
                                                   u"Lake   SELECTED   ·   Store ID #7"_s,
                                                   u"S   ·   Store ID #12"_s};
        QTest::newRow("no business id") << std::optional<qint64>()
                                        << QStringList{u"Main Road   ·   Store ID #1"_s, u"Lake   ·   Store ID #7"_s,
                                                       u"S   ·   Store ID #12"_s};
        // An id that matches no listed store must leave every row unmarked instead of falling back
        // to some other one.
        QTest::newRow("a business not listed") << std::optional<qint64>(99)
                                               << QStringList{u"Main Road   ·   Store ID #1"_s,
                                                              u"Lake   ·   Store ID #7"_s, u"S   ·   Store ID #12"_s};
    }
    void selectedMark() {
        QFETCH(std::optional<qint64>, businessId);
        QFETCH(QStringList, cells);
        // Replaces the user from init before the page is built, so the mark has to be right from
        // the first load. A change under a page already shown is tested in markFollowsTheUser.
        signIn(businessId);
        auto page = makePage(list({store(1, "Main Road", true, "0", 0, 0, 0, ",\"created_at\":\"2025-03-05 04:30:00\""),
                                   store(7, "Lake", false, "1234.5", 3, 2, 9), store(12, "", true, "0")}));
        QVERIFY(page);
        QStringList shown;
        for (int r = 0; r < page->directoryModel()->rowCount(); ++r)
            shown << page->directoryModel()->index(r, 0).data().toString();
        QCOMPARE(shown, cells);
        // The other columns of the store in the middle, and the creation dates.
        RecordTableModel* m = page->directoryModel();
        QStringList second;
        // Starts at 1 because column 0, with the name and the mark, was compared above.
        for (int c = 1; c < m->columnCount(); ++c)
            second << m->index(1, c).data().toString();
        // Status, users, products, orders, revenue, creation date. The 1234.5 is rounded up to
        // ₹1,235, and a store sent without a creation date shows N/A.
        QCOMPARE(second, (QStringList{u"INACTIVE"_s, u"2 staff"_s, u"9 items"_s, u"3"_s, u"₹1,235"_s, u"N/A"_s}));
        // 04:30 UTC is 10:00 in India, on the same day.
        QCOMPARE(m->index(0, 6).data().toString(), u"05 Mar 2025"_s);
        // Rows are for reading only.
        QCOMPARE(page->directoryTable()->selectionMode(), QAbstractItemView::NoSelection);
    }

    // A later sign-in change moves the mark without a reload.
    void markFollowsTheUser() {
        auto page = makePage(list({store(1, "One", true, "0"), store(2, "Two", true, "0")}));
        QVERIFY(page);
        // The mark must be absent first; otherwise finding it later would prove nothing about the
        // sign-in.
        QVERIFY(!page->directoryModel()->index(1, 0).data().toString().contains(u"SELECTED"_s));
        const int reads = readsOfStores(*fx.fake);
        signIn(2);
        test::step();
        QVERIFY(page->directoryModel()->index(1, 0).data().toString().contains(u"SELECTED"_s));
        // An unchanged count shows that the page redrew from the stores it already had.
        QCOMPARE(readsOfStores(*fx.fake), reads);
    }

    // The two ways to the stores page.
    void openStores() {
        auto page = makePage(list({store(1, "One", true, "0")}));
        QVERIFY(page);
        QVERIFY(test::click(test::findByName(page.get(), u"storesDashboardOpenConfiguration"_s)));
        QVERIFY(test::click(test::findByName(page.get(), u"storesDashboardOpenStores"_s)));
        // The stores figure card leads to the same place as the two buttons, so the count reaches
        // 3.
        QVERIFY(test::click(page->figureCards()->card(u"stores"_s)));
        test::step();
        QCOMPARE(opened, 3);
        // The other cards lead nowhere.
        QVERIFY(test::click(page->figureCards()->card(u"revenue"_s)));
        test::step();
        // Still 3: the revenue card accepted the click without calling the callback.
        QCOMPARE(opened, 3);
    }

    // The service's failures read as no stores: the content with zeros, never the error view.
    void failedReadShowsZeros() {
        // The service answers 500 with an error object in place of a list. Loading must still come
        // to an end, or makePage would return null.
        auto page = makePage("{\"error\":\"down\"}", 1400, 500);
        QVERIFY(page);
        QCOMPARE(page->view(), SuperAdminStoresDashboard::View::Content);
        QCOMPARE(page->figureCards()->value(u"stores"_s), u"0"_s);
        QCOMPARE(page->leaderboardCount()->text(), u"Top 0 of 0"_s);
        QVERIFY(page->directoryEmpty()->isVisible());
    }

    // A load that throws shows the error view; Try Again reads again and shows the content.
    void thrownLoadAndRetry() {
        // A good load comes first, so that there is a list for the failed one to leave alone.
        auto page = makePage(list({store(1, "One", true, "0")}));
        QVERIFY(page);
        page->setStoresLoader([]() -> QCoro::Task<QList<BusinessModel>> {
            // The wait makes the lambda a coroutine and puts the throw after a suspension. The
            // error thus travels through the awaited task, as it would from a real request, and is
            // not thrown at the moment of the call.
            co_await QCoro::sleepFor(1ms);
            throw std::runtime_error("no repository");
        });
        // The page has to catch the error itself: were it to leave loadStoresData, it would
        // surface here and the error view would never be checked.
        QCoro::waitFor(page->loadStoresData());
        test::step();
        QCOMPARE(page->view(), SuperAdminStoresDashboard::View::Error);
        QCOMPARE(page->errorLabel()->text(), u"Error: Exception: no repository"_s);
        // The list of the last good load stays in the state.
        QCOMPARE(page->stores().size(), 1);
        // The working loader goes back in before the click, since Try Again uses whichever loader
        // is set. The answer with one store is still registered at the service.
        page->setStoresLoader([this]() { return app->repo().getBusinesses(); });
        QVERIFY(test::click(test::findByName(page.get(), u"storesDashboardRetry"_s)));
        QVERIFY(test::waitUntil([&] { return page->view() == SuperAdminStoresDashboard::View::Content; }));
        QCOMPARE(page->figureCards()->value(u"stores"_s), u"1"_s);
    }

    // An older answer that comes after a newer one is dropped; a page gone before its answer
    // takes nothing.
    void staleAnswersAndClosedPage() {
        auto page = makePage(list({store(1, "One", true, "0")}));
        QVERIFY(page);
        // Makes loaders that answer with a chosen number of stores after a chosen wait. Both
        // values are captured by copy because the call that received them has returned long before
        // the loader runs.
        const auto answerAfter = [](std::chrono::milliseconds wait, int count) {
            return [wait, count]() -> QCoro::Task<QList<BusinessModel>> {
                co_await QCoro::sleepFor(wait);
                QList<BusinessModel> out;
                for (int i = 0; i < count; ++i) {
                    BusinessModel b;
                    b.id = i + 1;
                    b.name = u"Store"_s;
                    out << b;
                }
                co_return out;
            };
        };
        // The first load needs 300 ms and brings five stores, the second 10 ms and brings two. The
        // second is started last but answers first, so the number on the card tells whose answer
        // was taken.
        page->setStoresLoader(answerAfter(300ms, 5));
        page->reload();
        page->setStoresLoader(answerAfter(10ms, 2));
        page->reload();
        QVERIFY(test::waitUntil([&] { return !page->isLoading(); }));
        QCOMPARE(page->figureCards()->value(u"stores"_s), u"2"_s);
        // Longer than the 300 ms of the older load, so its five stores have come due by now. The
        // card must still say 2.
        QTest::qWait(400);
        test::step();
        QCOMPARE(page->figureCards()->value(u"stores"_s), u"2"_s);

        // A held response keeps the request open at the service until the test releases it, so the
        // page can be destroyed at a known moment in between.
        test::ScriptedResponse held;
        held.body = list({store(1, "One", true, "0")});
        held.hold = true;
        fx.fake->on("GET", "/api/superadmin/businesses", held);
        page->setStoresLoader([this]() { return app->repo().getBusinesses(); });
        page->reload();
        // Waits until the request has reached the service; without this the page could be gone
        // before it had asked anything.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        page.reset();
        test::step();
        // True means that an answer was really waiting. It now goes out to a page that no longer
        // exists, and the short wait below gives it time to arrive.
        QVERIFY(fx.fake->releaseHeld());
        QTest::qWait(50);
        test::step();
    }

    // The shared create-store dialog with this page's words: a blank name is refused, empty admin
    // fields go as null, the password as typed, only 201 is a success, and only a success reads
    // the list again and closes the dialog.
    void createStore_data() {
        QTest::addColumn<int>("status");
        // In the order of the keys in createStore(): name, description, owner name, owner email,
        // owner password. The form says "owner" where the request body says "admin".
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        // The name loses its outer blanks and a description of blanks alone becomes null, but " pw
        // " keeps both of its blanks, as they may be part of the password. The body is compared
        // byte for byte, so the order of the keys counts as well.
        QTest::newRow("only a password")
            << 201 << QStringList{u"  City Mart "_s, u"   "_s, QString(), QString(), u" pw "_s}
            << QByteArray("{\"name\":\"City Mart\",\"description\":null,\"adminName\":null,\"adminEmail\":null,\"adminPassword\":\" pw \"}")
            << u"Store created successfully!"_s;
        QTest::newRow("everything")
            << 201 << QStringList{u"City Mart"_s, u" Gate 2 "_s, u"Asha Rao"_s, u"asha@city"_s, u"secret"_s}
            << QByteArray("{\"name\":\"City Mart\",\"description\":\"Gate 2\",\"adminName\":\"Asha Rao\",\"adminEmail\":\"asha@city\",\"adminPassword\":\"secret\"}")
            << u"Store created successfully!"_s;
        // A 200 means success in general, yet here it must give the failure notice, keep the
        // dialog open and cause no new read.
        QTest::newRow("200 is no creation")
            << 200 << QStringList{u"City Mart"_s, QString(), QString(), QString(), QString()}
            << QByteArray("{\"name\":\"City Mart\",\"description\":null,\"adminName\":null,\"adminEmail\":null,\"adminPassword\":null}")
            << u"Failed to create store"_s;
    }
    void createStore() {
        QFETCH(int, status);
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        fx.fake->on("POST", "/api/superadmin/businesses", status, "{}");
        auto page = makePage(list({store(1, "One", true, "0")}));
        QVERIFY(page);
        QVERIFY(test::click(test::findByName(page.get(), u"storesDashboardAddStore"_s)));
        FormDialog* d = test::shownFormDialog(u"storeDialog"_s);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Create New Store"_s);
        QCOMPARE(qobject_cast<QLineEdit*>(d->field(u"name"_s))->placeholderText(), u"e.g. City Supermarket - Branch 2"_s);
        QCOMPARE(qobject_cast<QLineEdit*>(d->field(u"ownerPassword"_s))->echoMode(), QLineEdit::Password);
        const QStringList keys{u"name"_s, u"description"_s, u"ownerName"_s, u"ownerEmail"_s, u"ownerPassword"_s};
        qobject_cast<QLineEdit*>(d->field(u"name"_s))->setText(u"   "_s);
        // Counts requests of every kind, so the comparison below shows that the blank name was
        // stopped before anything was sent.
        const int before = fx.fake->requestCount();
        QVERIFY(test::click(d->primaryButton()));
        test::step();
        QCOMPARE(d->fieldError(u"name"_s), u"Please enter store name"_s);
        QCOMPARE(fx.fake->requestCount(), before);
        for (int i = 0; i < keys.size(); ++i)
            qobject_cast<QLineEdit*>(d->field(keys[i]))->setText(typed[i]);
        // Taken after the page's first load and before the submit, so that only a read caused by
        // the creation adds to it.
        const int reads = readsOfStores(*fx.fake);
        QVERIFY(test::click(d->primaryButton()));
        // The notice appears for success and refusal alike, which makes it the sign that the
        // answer has been dealt with.
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), notice);
        QCOMPARE(fx.fake->requestsTo("POST", "/api/superadmin/businesses").last().body, body);
        QVERIFY(test::waitUntil([&] { return !page->isLoading(); }));
        test::step();
        QCOMPARE(readsOfStores(*fx.fake), reads + (status == 201 ? 1 : 0));
        // A creation closes the dialog; a refusal keeps it, with the same words above its actions.
        test::step();
        // Looks for the dialog among the top-level windows instead of asking the pointer: after a
        // success the dialog may already be deleted. The pointer is used again only when the
        // dialog was found open.
        bool open = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            open = open || (w->objectName() == u"storeDialog"_s && w->isVisible());
        QCOMPARE(open, status != 201);
        if (open)
            QCOMPARE(d->formError(), notice);
    }

    // While the request runs nothing closes the dialog; taken away all the same (as the session's
    // end closes every dialog), the store it created is still announced and the list read again.
    void createWhileTheDialogGoes() {
        test::ScriptedResponse held;
        held.status = 201;
        held.hold = true;
        fx.fake->on("POST", "/api/superadmin/businesses", held);
        auto page = makePage(list({store(1, "One", true, "0")}));
        QVERIFY(page);
        page->showCreateStoreDialog();
        // A guarded pointer: it turns null when the dialog is deleted, which is what the check
        // after deleteLater relies on.
        QPointer<FormDialog> d = test::shownFormDialog(u"storeDialog"_s);
        QVERIFY(d);
        qobject_cast<QLineEdit*>(d->field(u"name"_s))->setText(u"Cafe"_s);
        d->submit();
        // From here on the request is out and unanswered, the state in which closing must be
        // refused.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        // Three ways to close: the dialog's own reject, the Escape key and the window's close.
        // None may have an effect while the request runs.
        d->reject();
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();
        test::step();
        QVERIFY(d && d->isVisible());
        // Taken away while the answer is out.
        d->hide();
        // Hiding and deleting go round the refusal to close, so the dialog really disappears
        // before the answer. What follows must therefore come from the page and not from the
        // dialog.
        d->deleteLater();
        test::step();
        QVERIFY(!d);
        const int reads = readsOfStores(*fx.fake);
        // The longer list has to be in place before the release, because the new read may follow
        // the creation's answer at once.
        fx.fake->on("GET", "/api/superadmin/businesses", 200, list({store(1, "One", true, "0"), store(2, "Cafe", true, "0")}));
        QVERIFY(fx.fake->releaseHeld());
        QVERIFY(test::waitUntil([&] { return test::noticeOn(page.get()) == u"Store created successfully!"_s; }));
        // Exactly one more read, and finished: the list is read again once although the dialog
        // that started the creation is gone.
        QVERIFY(test::waitUntil([&] { return readsOfStores(*fx.fake) == reads + 1 && !page->isLoading(); }));
        QVERIFY(test::waitUntil([&] { return page->figureCards()->value(u"stores"_s) == u"2"_s; }));
    }

    // Every control is named, and Tab reaches the page's own controls.
    void accessibility() {
        auto page = makePage(list({store(1, "One", true, "10"), store(2, "Two", false, "5")}));
        QVERIFY(page);
        for (const test::AccessibleNode& n : test::accessibleTree(page.get()))
            if (test::isAccessibleControl(n.role))
                QVERIFY2(!n.name.isEmpty(), qPrintable(test::describeNode(n)));
        // Only presence is checked, not the order of the stops, so controls may move without
        // breaking this test.
        const QList<QWidget*> stops = test::tabStops(page.get());
        QStringList names;
        for (QWidget* w : stops)
            names << w->objectName();
        for (const QString& name : {u"storesDashboardRefresh"_s, u"storesDashboardAddStore"_s,
                                    u"storesDashboardOpenStores"_s, u"storesDashboardOpenConfiguration"_s,
                                    u"storesDashboardTab_all"_s, u"storesDashboardTab_active"_s,
                                    u"storesDashboardTab_inactive"_s, u"storesDashboardSearch"_s})
            QVERIFY2(names.contains(name), qPrintable(name + u" not in "_s + names.join(u", "_s)));
        // Space on a focused tab presses it.
        auto* inactive = test::findByName(page.get(), u"storesDashboardTab_inactive"_s);
        inactive->setFocus();
        QTest::keyClick(inactive, Qt::Key_Space);
        test::step();
        QCOMPARE(page->statusFilter(), u"inactive"_s);
    }

    // A theme switched while the page is shown reaches every figure: values stay readable.
    void followsALiveThemeChange() {
        // Sets the light theme explicitly, so that the switch below is a real change whatever was
        // set before.
        test::applyTheme(false);
        auto page = makePage(list({store(1, "One", true, "10"), store(2, "Two", false, "5")}));
        QVERIFY(page);
        test::applyTheme(true);
        test::step();
        // Light text on the dark theme, dark text back on the light one.
        for (const QString& key : {u"stores"_s, u"revenue"_s, u"orders"_s, u"users"_s}) {
            // Reads the colour from the label's palette, where lightness runs from 0 to 255. Above
            // 150 counts as light text and below 100 as dark, so a middle grey passes neither
            // check.
            const QColor value = page->figureCards()->valueLabel(key)->palette().color(QPalette::WindowText);
            QVERIFY2(value.lightness() > 150, qPrintable(key + u" "_s + value.name()));
        }
        test::applyTheme(false);
        test::step();
        QVERIFY(page->figureCards()->valueLabel(u"stores"_s)->palette().color(QPalette::WindowText).lightness() < 100);
    }

    // Both themes, each in a width with the middle row side by side (1400) and in one with it
    // stacked (640).
    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light wide") << false << 1400;
        QTest::newRow("dark wide") << true << 1400;
        QTest::newRow("light narrow") << false << 640;
        QTest::newRow("dark narrow") << true << 640;
    }
    void screenshots() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        test::applyTheme(dark);
        // Business 7 is the last of the seven stores, so the pictures show the "SELECTED" mark as
        // well.
        signIn(7);
        QList<QByteArray> stores;
        const QList<QByteArray> names{"Main Road Mart", "Lake View Cafe", "City Supermarket - Branch 2", "Hill Top Store",
                                      "Old Town Bakery", "Harbour Foods", "Green Grocer"};
        // Store 4 is the inactive one. Revenue falls from 250000 to 35714 by whole-number
        // division, so the leaderboard follows the list's order. The store's number is also the
        // month of its date, put after a fixed 0, so the list can't grow past nine names without
        // changing that.
        for (int i = 0; i < names.size(); ++i)
            stores << store(i + 1, names[i], i != 3, QByteArray::number(250000 / (i + 1)), 120 - i * 9, 2 + i, 40 + i * 7,
                            ",\"created_at\":\"2025-0" + QByteArray::number(i + 1) + "-05 04:30:00\"");
        auto page = makePage(list(stores), width);
        QVERIFY(page);
        // Taller than the 900 the page was opened with, so that more of the sections fit into the
        // picture.
        page->resize(width, 1500);
        test::step();
        QCOMPARE(page->figureCards()->value(u"stores"_s), u"7"_s);
        QCOMPARE(page->leaderboardCount()->text(), u"Top 5 of 7"_s);
        // Six of seven stores are active: 85.7 %, rounded to 86%.
        QCOMPARE(page->healthPercent(), u"86%"_s);
        QCOMPARE(page->analyticsSideBySide(), width > 900);
        // Theme and width are part of the name, so the four rows give four different names.
        const QString name = u"stores_dashboard_%1_%2"_s.arg(dark ? u"dark"_s : u"light"_s).arg(width);
        QVERIFY(!test::saveScreenshot(page.get(), name).isEmpty());
        // Leaves the light theme behind, since the theme is set outside this page and would
        // otherwise carry over.
        test::applyTheme(false);
    }
};

// Creates the application object the widgets need and runs the test slots. The .moc include after
// it is required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestStoresDashboard)
#include "tst_stores_dashboard.moc"

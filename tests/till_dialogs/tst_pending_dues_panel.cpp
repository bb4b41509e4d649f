// The pending-dues slide-in: grouping, order and search over small bill sets, the figures, the
// load and its empty states, and settling one due (request body, refresh order, refusal).

#include "dialogs_fixture.h"
#include "widget_helpers.h"

#include "models/json_readers.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"
#include "views/sale_dialogs/customer_bills_dialog.h"
#include "views/sale_dialogs/pending_dues_modal.h"
#include "views/sale_dialogs/settle_due_dialog.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace veskora;
using namespace veskora::dialogs_test;
using namespace Qt::StringLiterals;

namespace {

// Runs the pending-dues panel against a fake server, and its grouping and search rules without any
// panel. Bills come from JSON text and groups are flattened to strings, so the tables for grouping
// and search compare plain text. The panel tests script the server's replies first, open the panel
// inside a plain window, and then follow a group into the settle dialog, directly or by way of the
// customer's bills. What they check is both what the widgets show and which requests reached the
// server, how often and in what order.
QList<Bill> billsFrom(const QByteArray& json) {
    // The parse result is used without a check, so this helper is meant for well-formed JSON whose
    // root is an array, like the literals below.
    auto doc = JsonDocument::parse(json);
    QList<Bill> out;
    for (const JsonValue& v : doc->root().items())
        out.append(Bill::fromMap(v));
    return out;
}

// One group as "name|phone|count|total|bill numbers", for table comparisons.
QStringList describe(const QList<CustomerDuesGroup>& groups) {
    QStringList out;
    for (const CustomerDuesGroup& g : groups) {
        QStringList numbers;
        // The numbers keep the order of the bills inside the group, so a table row also fixes that
        // order.
        for (const Bill& b : g.bills)
            numbers << b.billNumber;
        // A missing phone is written as "-", which keeps it apart from an empty one. Whole totals
        // come out without decimals: the three bills of customer 7 in kDues give
        // "Asha|98765|3|400|ORD-11,ORD-12,ORD-13".
        out << g.customerName + u"|"_s + g.phone.value_or(u"-"_s) + u"|"_s + QString::number(g.bills.size()) +
                   u"|"_s + QString::number(g.totalDue) + u"|"_s + numbers.join(u',');
    }
    return out;
}

// Five bills in three groups: Ravi 900, Asha 100 + 250 + 50 = 400, walk-in 20, together 1,320.
// Sorted by total they are groups 0, 1 and 2, the indexes that the tests pass to openGroup(). The
// bills of customer 7 differ on purpose in name and phone, and the third has neither. A changed
// amount, name or number here shifts expected values in most of the tests below.
const QByteArray kDues = R"([
 {"id":11,"bill_number":"ORD-11","customer_id":7,"customer_name":"Asha","customer_phone":"98765","total_amount":100,"created_at":"2026-03-04 08:35:00"},
 {"id":12,"bill_number":"ORD-12","customer_id":7,"customer_name":"Asha K","customer_phone":"111","total_amount":250,"created_at":"2026-03-04 09:00:00"},
 {"id":13,"bill_number":"ORD-13","customer_id":7,"total_amount":50},
 {"id":21,"bill_number":"ORD-21","customer_name":"Ravi","customer_phone":"0000000000","total_amount":900},
 {"id":31,"bill_number":"ORD-31","customer_id":1,"customer_name":"Walk-in Customer","total_amount":20}
])";

} // namespace

// Each test gets a fresh fixture and a fresh window; the panel and the dialogs it opens live under
// that window, where openDialog() looks for them. Showing the panel starts its load, so a test has
// to script "/api/pending-bills" before it calls openPanel(), and wait for isLoading() to end
// before it reads figures or opens a group.
class TestPendingDuesPanel : public QObject {
    Q_OBJECT
    DialogsFixture f;
    QWidget* window = nullptr;

    // The window owns the returned panel, so callers don't delete it. The panel is a child outside
    // any layout and gets its size from the window once, here; a test that needs another window
    // size has to resize before calling this.
    PendingDuesModal* openPanel() {
        auto* panel = new PendingDuesModal(*f.repo, f.pos.get(), nullptr, window);
        panel->setGeometry(window->rect());
        panel->show();
        return panel;
    }
    // Waits up to two seconds for a visible dialog of type D anywhere under the window, letting
    // events run meanwhile, and returns null if none appears, so callers check the result before
    // using it. If several are visible, the last one found is returned.
    template <class D> D* openDialog() {
        D* found = nullptr;
        test::waitUntil(
            [&] {
                for (D* d : window->findChildren<D*>())
                    if (d->isVisible())
                        found = d;
                return found != nullptr;
            },
            2000);
        return found;
    }

private slots:
    void initTestCase() {
        applyTheme(false);
        // The duration is static and holds for every panel of the run. At zero the panel needs no
        // wait for its slide before its final geometry is read.
        PendingDuesModal::setSlideDuration(std::chrono::milliseconds(0));
    }
    void init() {
        f.setUp();
        // At 900 wide the window is past the 540 at which the panel stops filling it, so the panel
        // is 480 wide in these tests.
        window = new QWidget;
        window->resize(900, 760);
        window->show();
    }
    void cleanup() {
        // Takes the panel and any open dialogs with it, also after a test that failed halfway. It
        // comes before tearDown() because the panel was given the fixture's repository and till.
        delete window;
        f.tearDown();
    }

    // Each expected group is a string in the form that describe() builds, listed in the order the
    // panel would show.
    void grouping_data() {
        QTest::addColumn<QByteArray>("bills");
        QTest::addColumn<QStringList>("groups");
        // All three bills carry the phone 0000000000, yet the group is expected to have none; the
        // total is 10 + 20 + 30 = 60.
        QTest::newRow("walk-in bills form one group without phone")
            << QByteArray(
                   R"([{"id":1,"bill_number":"A","customer_id":1,"customer_name":"Walk-in Customer","customer_phone":"0000000000","total_amount":10},
                {"id":2,"bill_number":"B","customer_id":1,"customer_name":"Walk-in Customer","customer_phone":"0000000000","total_amount":20},
                {"id":3,"bill_number":"C","customer_id":1,"customer_name":"Walk-in Customer","customer_phone":"0000000000","total_amount":30}])")
            << QStringList{"Walk-in Customer|-|3|60|A,B,C"};
        // The first bill has neither name nor phone, and the second bill's "Meera" and "9" don't
        // fill the gap: the group keeps what its first bill gave.
        QTest::newRow("id group named after its first bill")
            << QByteArray(R"([{"id":1,"bill_number":"A","customer_id":7,"total_amount":10},
                {"id":2,"bill_number":"B","customer_id":7,"customer_name":"Meera","customer_phone":"9","total_amount":5}])")
            << QStringList{"Walk-in Customer|-|2|15|A,B"};
        // "  Ravi " and "ravi" meet under one key, while the name shown is the first bill's,
        // trimmed but with its capitals.
        QTest::newRow("no id: by trimmed name in any case")
            << QByteArray(
                   R"([{"id":1,"bill_number":"A","customer_name":"  Ravi ","customer_phone":"55","total_amount":10},
                {"id":2,"bill_number":"B","customer_name":"ravi","total_amount":5}])")
            << QStringList{"Ravi|55|2|15|A,B"};
        // "WALK-IN" counts as no name. Bills without an id or a name can't be told to be one
        // person's, so they stay apart, and B with 30 comes before A with 10.
        QTest::newRow("no id, no name: a group each")
            << QByteArray(R"([{"id":1,"bill_number":"A","total_amount":10},
                {"id":2,"bill_number":"B","customer_name":"WALK-IN","total_amount":30}])")
            << QStringList{"Walk-in Customer|-|1|30|B", "Walk-in Customer|-|1|10|A"};
        // Read as real ids, 0 and -3 would make two groups; ignored, both bills fall back to the
        // name and add up to 25.
        QTest::newRow("id 0 or below counts as none")
            << QByteArray(
                   R"([{"id":1,"bill_number":"A","customer_id":0,"customer_name":"Zed","total_amount":10},
                {"id":2,"bill_number":"B","customer_id":-3,"customer_name":"zed","total_amount":15}])")
            << QStringList{"Zed|-|2|25|A,B"};
        // Asha's bills come first in the data but Ravi's 900 exceeds her 400, so this row fails if
        // groups keep the order of loading.
        QTest::newRow("largest first")
            << kDues
            << QStringList{"Ravi|-|1|900|ORD-21", "Asha|98765|3|400|ORD-11,ORD-12,ORD-13",
                           "Walk-in Customer|-|1|20|ORD-31"};
    }
    void grouping() {
        QFETCH(QByteArray, bills);
        QFETCH(QStringList, groups);
        // Grouping is a static function over a list of bills, so this test needs neither a panel
        // nor a scripted reply.
        QCOMPARE(describe(PendingDuesModal::groupBillsByCustomer(billsFrom(bills))), groups);
    }

    void search_data() {
        // The names are expected in the order of the groups, largest due first, since filtering
        // only leaves groups out.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty") << "" << QStringList{"Ravi", "Asha", "Walk-in Customer"};
        QTest::newRow("blanks only") << "   " << QStringList{"Ravi", "Asha", "Walk-in Customer"};
        QTest::newRow("name any case") << "ASH" << QStringList{"Asha"};
        // Part of a phone is enough: 987 is found in 98765, the phone of Asha's group.
        QTest::newRow("phone") << "987" << QStringList{"Asha"};
        // Trimmed and compared in any case, "ord-3" is part of ORD-31 but not of ORD-13, so only
        // the walk-in group remains.
        QTest::newRow("bill number with blanks") << "  ord-3 " << QStringList{"Walk-in Customer"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        QStringList shown;
        for (const CustomerDuesGroup& g :
             PendingDuesModal::filterGroups(PendingDuesModal::groupBillsByCustomer(billsFrom(kDues)), query))
            shown << g.customerName;
        QCOMPARE(shown, names);
    }

    void panelWidth() {
        // Below 540 the panel takes the whole width, from 540 on a fixed 480, so 539 and 540 are
        // the two sides of the switch.
        QCOMPARE(PendingDuesModal::panelWidthFor(500), 500);
        QCOMPARE(PendingDuesModal::panelWidthFor(539), 539);
        QCOMPARE(PendingDuesModal::panelWidthFor(540), 480);
        QCOMPARE(PendingDuesModal::panelWidthFor(1400), 480);
    }

    // The figures follow the shown groups, the badge and the bill count all loaded bills.
    void loadsAndShowsFigures() {
        f.fake->on("GET", "/api/pending-bills", 200, kDues);
        PendingDuesModal* panel = openPanel();
        // The load has already begun when show() returns. Without that, the wait on the next line
        // could end before any request was made.
        QVERIFY(panel->isLoading());
        QVERIFY(test::waitUntil([&] { return !panel->isLoading(); }));
        QCOMPARE(panel->panel()->width(), 480);
        // QRect::right() is left + width - 1, so a panel flush with the right edge of a 900 wide
        // window ends at 899.
        QCOMPARE(panel->panel()->geometry().right(), window->width() - 1);
        auto text = [&](const char* name) {
            return test::findByName<QLabel>(panel, QString::fromLatin1(name))->text();
        };
        QCOMPARE(text("duesCountBadge"), u"5"_s);
        QCOMPARE(text("duesTotal"), u"₹1,320"_s);
        QCOMPARE(text("duesCounts"), u"3 Customers (5 Bills)"_s);
        QTest::qWait(30);
        test::saveScreenshot(window, u"pending_dues_panel_light"_s);

        auto* search = test::findByName<QLineEdit>(panel, u"duesSearchField"_s);
        // The search leaves only Asha's group, so the total falls from 1,320 to her 400.
        search->setText(u"asha"_s);
        QCOMPARE(text("duesTotal"), u"₹400"_s);
        QCOMPARE(text("duesCounts"), u"1 Customers (5 Bills)"_s);
        QCOMPARE(text("duesCountBadge"), u"5"_s);
        search->setText(u"nobody"_s);
        QCOMPARE(text("duesEmptyTitle"), u"No matching pending dues"_s);
        QVERIFY(test::click(test::findByName(panel, u"duesSearchClear"_s)));
        QCOMPARE(search->text(), QString());
        QCOMPARE(panel->shownGroups().size(), 3);
        // The one request is the load made on opening.
        QCOMPARE(f.fake->requestsTo("/api/pending-bills").size(), 1); // searching never fetches
        // Opening the panel doesn't refresh the till's own dues figures; that request belongs to a
        // settlement.
        QCOMPARE(f.fake->requestsTo("/api/dues").size(), 0);

        QSignalSpy closed(panel, &PendingDuesModal::closed);
        // The key goes to the search field, which has to let Escape through to the panel.
        QTest::keyClick(search, Qt::Key_Escape);
        QCOMPARE(closed.size(), 1);
    }

    void emptyAndClosedEarly() {
        test::ScriptedResponse held;
        held.body = kDues;
        // The fake server keeps this reply back until releaseHeld(), which lets the test close the
        // panel while its request is still running.
        held.hold = true;
        f.fake->on("GET", "/api/pending-bills", held);
        // A closed panel is expected to delete itself, so it is watched through a QPointer; the
        // late reply must arrive without reaching a panel that is gone.
        QPointer<PendingDuesModal> panel = openPanel();
        QVERIFY(test::waitUntil([&] { return f.fake->heldCount() == 1; }));
        panel->close();
        f.fake->releaseHeld();
        QVERIFY(test::waitUntil([&] { return panel.isNull(); }));

        f.fake->on("GET", "/api/pending-bills", 500, "{}");
        PendingDuesModal* second = openPanel();
        QVERIFY(test::waitUntil([&] { return !second->isLoading(); }));
        QCOMPARE(test::findByName<QLabel>(second, u"duesEmptyTitle"_s)->text(),
                 u"All Clear! No Pending Dues"_s);
        QCOMPARE(test::findByName<QLabel>(second, u"duesEmptyText"_s)->text(),
                 u"All customer credit sales and pay-later orders are fully settled."_s);
    }

    // Settling with UPI sends only the method; the sidebar's figures refresh, then the dialog
    // closes and the panel reloads.
    void settlesOneBill() {
        f.fake->on("GET", "/api/pending-bills", 200, kDues);
        f.fake->on("POST", "/api/bills/21/settle", 200, R"({"success":true})");
        // The figures left after Ravi's bill: 5 - 1 = 4 bills and 1,320 - 900 = 420. The list
        // itself is still answered with kDues, so the reload is seen by its request and not by a
        // shorter list.
        f.fake->on("GET", "/api/dues", 200, R"({"count":4,"total":420})");
        PendingDuesModal* panel = openPanel();
        QVERIFY(test::waitUntil([&] { return !panel->isLoading(); }));
        panel->openGroup(0); // Ravi: one bill, straight to the settle dialog
        auto* dialog = openDialog<SettleDueDialog>();
        QVERIFY(dialog);
        QCOMPARE(test::findByName<QLabel>(dialog, u"settleCustomer"_s)->text(), u"Ravi"_s);
        // Cash is preselected, so "upi" in the request body below can only come from the click on
        // that method.
        QCOMPARE(dialog->method(), u"cash"_s);
        QVERIFY(test::click(test::findByName(dialog, u"payMethod_upi"_s)));
        test::saveScreenshot(dialog, u"settle_due_dialog_light"_s);
        QPointer<SettleDueDialog> guard(dialog);
        QVERIFY(test::click(test::findByName(dialog, u"confirmPaymentButton"_s)));
        // The second list request is the last step of a settlement; once it is there, the
        // settlement and the figures have been asked for and can be checked without further
        // waiting.
        QVERIFY(test::waitUntil([&] { return f.fake->requestsTo("/api/pending-bills").size() == 2; }));
        const auto settle = f.fake->requestsTo("/api/bills/21/settle");
        QCOMPARE(settle.size(), 1);
        QCOMPARE(settle.first().body, QByteArray(R"({"payment_method":"upi"})"));
        QCOMPARE(f.pos->pendingDuesCount(), 4);
        QCOMPARE(f.pos->pendingDuesTotal(), 420.0);
        // After success the dialog may be hidden or already deleted, and either counts as closed.
        QVERIFY(!guard || !guard->isVisible());
        // The figures were refreshed before the panel's list.
        const auto all = f.fake->requests();
        // The loop keeps the last match of each path, so reloadAt is the reload and not the load
        // on opening. Without a request for the figures duesAt stays -1 and the check fails.
        int duesAt = -1, reloadAt = -1;
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].path() == "/api/dues")
                duesAt = i;
            if (all[i].path() == "/api/pending-bills")
                reloadAt = i;
        }
        QVERIFY(duesAt >= 0 && duesAt < reloadAt);
    }

    // From the keyboard: the panel starts on its search, Tab goes round the panel only (never to the
    // page behind), each customer's card is named with its figures and what Enter on it does, Enter
    // settles, and Escape closes the panel from any of its controls.
    void keyboardStaysInside() {
        // A field next to the panel that can take the focus: without it, a Tab leaving the panel
        // would have nowhere to go and the test would prove little.
        auto* behind = new QLineEdit(window);
        behind->setObjectName(u"behindField"_s);
        behind->show();
        f.fake->on("GET", "/api/pending-bills", 200, kDues);
        PendingDuesModal* panel = openPanel();
        QVERIFY(test::waitUntil([&] { return !panel->isLoading(); }));
        // A widget has the keyboard focus only in the active window, so the focus checks below
        // depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* search = panel->findChild<QLineEdit*>();
        search->setFocus(Qt::OtherFocusReason);
        QVERIFY(test::waitUntil([&] { return search->hasFocus(); }));
        auto* list = test::findByName<QListView>(panel, u"duesGroupList"_s);
        // The cards are rows of a list view and not widgets, so their names are read through the
        // list's accessible children, as a screen reader would.
        QAccessibleInterface* cards = QAccessible::queryAccessibleInterface(list);
        QStringList said;
        for (int i = 0; i < cards->childCount(); ++i)
            said << cards->child(i)->text(QAccessible::Name);
        // A missing phone is left out of the name, "bill" or "bills" follows the count, and the
        // last part names the action: one bill is settled directly, several open the customer's
        // bills first.
        QCOMPARE(said, (QStringList{u"Ravi, ₹900 due, 1 bill, Settle"_s,
                                    u"Asha, 98765, ₹400 due, 3 bills, Settle Bills"_s,
                                    u"Walk-in Customer, ₹20 due, 1 bill, Settle"_s}));
        bool reachedList = false;
        for (int i = 0; i < 12; ++i) {
            // Each Tab goes to whichever widget has the focus at that moment, so the loop walks
            // the real tab order instead of sending every key to one field.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            test::step();
            QWidget* at = QApplication::focusWidget();
            QVERIFY2(at && panel->isAncestorOf(at), at ? qPrintable(at->objectName()) : "no focus");
            reachedList = reachedList || at == list;
        }
        QVERIFY(reachedList);
        // Coming into the list names the card the keyboard is on, after the list itself.
        search->setFocus(Qt::OtherFocusReason);
        // Lets the move back to the search finish before announcements are followed, so that only
        // those of entering the list are collected.
        test::step();
        QList<int> named;
        followAnnouncements([&](const QAccessibleEvent& e) {
            // For an event about the list itself child() is -1, for a card it is the card's index.
            // Both are collected, and only the last has to be a card.
            if (e.type() == QAccessible::Focus && e.object() == list)
                named << e.child();
        });
        list->setFocus(Qt::TabFocusReason);
        test::step();
        // Takes the lambda out again, as it refers to the local list of indexes and must not be
        // called after this test returns.
        followAnnouncements({});
        // last() must not be called on an empty list, so this check has to come first.
        QVERIFY(!named.isEmpty());
        QCOMPARE(cards->child(named.last())->text(QAccessible::Name), u"Ravi, ₹900 due, 1 bill, Settle"_s);
        // Shift+Tab reaches Qt widgets as Key_Backtab. Going backwards from the list has to stay
        // inside the panel too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        test::step();
        QVERIFY(panel->isAncestorOf(QApplication::focusWidget()));
        list->setFocus(Qt::TabFocusReason);
        // Makes the first card current explicitly, so Enter acts on Ravi whatever the focus moves
        // above left behind.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        auto* dialog = openDialog<SettleDueDialog>();
        QVERIFY(dialog);
        QCOMPARE(test::findByName<QLabel>(dialog, u"settleCustomer"_s)->text(), u"Ravi"_s);
        // Closes the settle dialog without a payment, so that the Escape below is a matter for the
        // panel alone.
        dialog->reject();
        test::step();
        QPointer<PendingDuesModal> guard(panel);
        QWidget* refresh = test::findByName(panel, u"refreshDuesButton"_s);
        refresh->setFocus(Qt::TabFocusReason);
        QTest::keyClick(refresh, Qt::Key_Escape);
        QVERIFY(test::waitUntil([&] { return !guard || !guard->isVisible(); }));
    }

    // A refused settlement keeps the dialog open with a red notice; the button is off only while
    // the request runs; nothing else is fetched.
    void refusedSettlement() {
        f.fake->on("GET", "/api/pending-bills", 200, kDues);
        test::ScriptedResponse refused;
        refused.status = 500;
        refused.body = R"({"error":"no"})";
        // Holding the reply makes the time between click and refusal long enough to see the button
        // switched off.
        refused.hold = true;
        f.fake->on("POST", "/api/bills/31/settle", refused);
        PendingDuesModal* panel = openPanel();
        QVERIFY(test::waitUntil([&] { return !panel->isLoading(); }));
        // Group 2 is the walk-in customer with the single bill 31, so the settle dialog opens
        // without the list of bills between.
        panel->openGroup(2);
        auto* dialog = openDialog<SettleDueDialog>();
        QVERIFY(dialog);
        QVERIFY(!test::findByName(dialog, u"settleCustomer"_s)); // a walk-in bill shows no name line
        auto* confirm = test::findByName<QPushButton>(dialog, u"confirmPaymentButton"_s);
        QVERIFY(test::click(confirm));
        QVERIFY(test::waitUntil([&] { return f.fake->heldCount() == 1; }));
        QVERIFY(!confirm->isEnabled());
        f.fake->releaseHeld();
        QVERIFY(test::waitUntil([&] { return confirm->isEnabled(); }));
        QVERIFY(dialog->isVisible());
        QLabel* notice = Notices::current(dialog);
        QVERIFY(notice);
        QCOMPARE(notice->text(), SettleDueDialog::refusedNotice);
        // A refusal changes nothing on the server, so neither the figures nor the list is fetched
        // again; the one list request is the opening load.
        QCOMPARE(f.fake->requestsTo("/api/dues").size(), 0);
        QCOMPARE(f.fake->requestsTo("/api/pending-bills").size(), 1);
        QVERIFY(test::click(test::findByName(dialog, u"settleCancel"_s)));
        // Still the single refused attempt: neither the refusal nor "Cancel" sends the settlement
        // again.
        QCOMPARE(f.fake->requestsTo("/api/bills/31/settle").size(), 1);
    }

    // A group of three: the customer's bills dialog, and "Pay" on the second row settles that bill.
    void payFromCustomerBills() {
        f.fake->on("GET", "/api/pending-bills", 200, kDues);
        f.fake->on("POST", "/api/bills/12/settle", 200, "{}");
        PendingDuesModal* panel = openPanel();
        QVERIFY(test::waitUntil([&] { return !panel->isLoading(); }));
        // Group 1 holds three bills, so a dialog listing them opens first instead of the settle
        // dialog.
        panel->openGroup(1);
        auto* bills = openDialog<CustomerBillsDialog>();
        QVERIFY(bills);
        QCOMPARE(test::findByName<QLabel>(bills, u"customerBillsCount"_s)->text(), u"Total Dues (3 bills)"_s);
        QCOMPARE(test::findByName<QLabel>(bills, u"customerBillsTotal"_s)->text(), u"₹400"_s);
        test::saveScreenshot(bills, u"customer_bills_dialog_light"_s);
        QListView* list = bills->list();
        // Row 1 is ORD-12, as the group keeps its bills in loading order. visualRect() is in
        // viewport coordinates, which is why the click below goes to the viewport and not to the
        // list.
        const QRect row = list->visualRect(list->model()->index(1, 0));
        // "Pay" sits at the right of the row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 50, row.top() + 32));
        QVERIFY(test::waitUntil([&] { return !bills->isVisible(); }));
        auto* settle = openDialog<SettleDueDialog>();
        QVERIFY(settle);
        QCOMPARE(test::findByName<QLabel>(settle, u"settleBillNumber"_s)->text(), u"ORD-12"_s);
        // The settle dialog takes name and phone from the bill itself: ORD-12 says "Asha K" and
        // 111, while the group is headed by the first bill's "Asha" and 98765.
        QCOMPARE(test::findByName<QLabel>(settle, u"settleCustomer"_s)->text(), u"Asha K (111)"_s);
        QVERIFY(test::click(test::findByName(settle, u"confirmPaymentButton"_s)));
        QVERIFY(test::waitUntil([&] { return f.fake->requestsTo("/api/bills/12/settle").size() == 1; }));
    }

    // Eight bills of one customer in a window 500 high: the dialog takes at most 85 % of the
    // window (425), of which 230 are its header, totals and margins, so the list gets 195 and
    // scrolls; the screen's height plays no part.
    void customerBillsFitTheWindow() {
        const QByteArray many = R"([
 {"id":41,"bill_number":"ORD-41","customer_id":7,"customer_name":"Asha","total_amount":10},
 {"id":42,"bill_number":"ORD-42","customer_id":7,"customer_name":"Asha","total_amount":10},
 {"id":43,"bill_number":"ORD-43","customer_id":7,"customer_name":"Asha","total_amount":10},
 {"id":44,"bill_number":"ORD-44","customer_id":7,"customer_name":"Asha","total_amount":10},
 {"id":45,"bill_number":"ORD-45","customer_id":7,"customer_name":"Asha","total_amount":10},
 {"id":46,"bill_number":"ORD-46","customer_id":7,"customer_name":"Asha","total_amount":10},
 {"id":47,"bill_number":"ORD-47","customer_id":7,"customer_name":"Asha","total_amount":10},
 {"id":48,"bill_number":"ORD-48","customer_id":7,"customer_name":"Asha","total_amount":10}
])";
        f.fake->on("GET", "/api/pending-bills", 200, many);
        // Has to come before openPanel(), which copies the window's size to the panel once.
        window->resize(900, 500);
        PendingDuesModal* panel = openPanel();
        QVERIFY(test::waitUntil([&] { return !panel->isLoading(); }));
        panel->openGroup(0);
        auto* bills = openDialog<CustomerBillsDialog>();
        QVERIFY(bills);
        // The dialog's parent is the window and not the panel, and its height limit is taken from
        // the window.
        QCOMPARE(bills->parentWidget(), window);
        QCOMPARE(bills->list()->height(), 195);
    }

    void darkScreenshots() {
        // Set before the panel is built, so the panel and both dialogs start out dark.
        applyTheme(true);
        f.fake->on("GET", "/api/pending-bills", 200, kDues);
        PendingDuesModal* panel = openPanel();
        QVERIFY(test::waitUntil([&] { return !panel->isLoading(); }));
        QTest::qWait(30);
        test::saveScreenshot(window, u"pending_dues_panel_dark"_s);
        panel->openGroup(1);
        auto* bills = openDialog<CustomerBillsDialog>();
        QVERIFY(bills);
        test::saveScreenshot(bills, u"customer_bills_dialog_dark"_s);
        // Calls the action of the first row, ORD-11, directly; the click on "Pay" has its own test
        // above.
        bills->pay(0);
        auto* settle = openDialog<SettleDueDialog>();
        QVERIFY(settle);
        test::saveScreenshot(settle, u"settle_due_dialog_dark"_s);
        // initTestCase() sets the light theme once for the whole run, so a test that changes it
        // has to put it back.
        applyTheme(false);
    }
};

QTEST_MAIN(TestPendingDuesPanel)
#include "tst_pending_dues_panel.moc"

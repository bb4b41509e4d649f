// The order history state: which bills each filter keeps, the figures over the loaded bills
// ("today" is the Indian calendar date), and what cancel and settle send and reload.

#include "shop_fixture.h"
#include "widget_helpers.h"

#include "providers/bills_provider.h"
#include "utils/app_clock.h"

#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotask.h>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Eight bills. "Now" is fixed at 2026-03-10 20:00 UTC = 2026-03-11 01:30 in India.
// B1 paid today (00:45 India, the day before in UTC), B2 pending today, B3 paid and cancelled
// today, B4 paid on 10 Mar in India (23:50 India), B5 split and pending yesterday, b6 paid today
// by upi with no customer, B7 cancelled unpaid today, B8 without a creation time.
const QByteArray kBills = R"([
 {"id":1,"bill_number":"INV-A1","customer_name":"Asha Rao","customer_phone":"9876500001","total_amount":1200,
  "payment_method":"cash","is_paid":true,"is_cancelled":false,"created_at":"2026-03-10T19:15:00Z","business_id":12},
 {"id":2,"bill_number":"INV-A2","customer_name":"Ravi Kumar","customer_phone":"9876500002","total_amount":800,
  "payment_method":"card","is_paid":false,"is_cancelled":false,"created_at":"2026-03-11T01:00:00+05:30","business_id":12},
 {"id":3,"bill_number":"INV-A3","customer_name":"Meena Shah","total_amount":500,
  "payment_method":"UPI","is_paid":true,"is_cancelled":true,"created_at":"2026-03-10T19:00:00Z","business_id":12},
 {"id":4,"bill_number":"INV-A4","customer_name":"Asha Rao","total_amount":300,
  "payment_method":"cash","is_paid":true,"is_cancelled":false,"created_at":"2026-03-10T18:20:00Z","business_id":13},
 {"id":5,"bill_number":"INV-A5","customer_name":"Dev Nair","customer_phone":"9000000005","total_amount":999.5,
  "payment_method":"split","is_paid":false,"is_cancelled":false,"created_at":"2026-03-09T10:00:00Z","business_id":13},
 {"id":6,"bill_number":"inv-b6","total_amount":250.25,
  "payment_method":"upi","is_paid":true,"is_cancelled":false,"created_at":"2026-03-10T19:30:00Z","business_id":12},
 {"id":7,"bill_number":"INV-A7","customer_name":"Kiran Das","total_amount":100,
  "payment_method":"cash","is_paid":false,"is_cancelled":true,"created_at":"2026-03-10T19:20:00Z","business_id":12},
 {"id":8,"bill_number":"INV A8","customer_name":"Sam Joy","total_amount":40,
  "payment_method":"cash","is_paid":true,"is_cancelled":false,"business_id":12}
])";

// Keeps the order of the list, so comparing the result with an expected list checks both which
// bills a filter keeps and that their loaded order survives.
QStringList numbersOf(const QList<Bill>& bills) {
    QStringList out;
    for (const Bill& b : bills)
        out << b.billNumber;
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, feeds each one from the slot of the same name ending in
// _data, and calls init and cleanup around every data row. The fixture is a shared member, so each
// row relies on that pair for a fresh start.
class TestBillsProvider : public QObject {
    Q_OBJECT
    test::ShopFixture fx;

    // Declared before the slots section, so Qt Test does not run it as a test. waitFor blocks
    // until the load has finished, which means a spy attached to the returned provider misses the
    // signals of this first load. The provider is a local in each test and is gone before cleanup
    // tears the fixture down.
    std::unique_ptr<BillsProvider> loaded() {
        auto p = std::make_unique<BillsProvider>(*fx.repo);
        QCoro::waitFor(p->loadBills());
        return p;
    }

private Q_SLOTS:
    void init() {
        // At this moment the UTC and Indian dates differ, which is what gives the day tests their
        // force. Going by the UTC date, B4 would also count as today, making 5 orders and 1790.25
        // instead of 4 and 1490.25.
        AppClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(20, 0), Qt::UTC));
        fx.setUp();
        // Has to follow setUp, and stands as the default answer. A test that wants another one
        // registers it for the same path before its own load.
        fx.fake->on("GET", "/api/bills", 200, kBills);
    }
    // Runs after a failed check too, so the fixed clock does not leak into the next row.
    void cleanup() {
        fx.tearDown();
        AppClock::reset();
    }

    // Constructing a provider sends nothing; bills arrive only once loadBills is called.
    void startsEmptyWithAllFilters() {
        BillsProvider p(*fx.repo);
        QVERIFY(p.bills().isEmpty());
        QVERIFY(!p.isLoading());
        QCOMPARE(p.searchQuery(), QString());
        QCOMPARE(p.statusFilter(), u"all"_s);
        QCOMPARE(p.paymentFilter(), u"all"_s);
        QCOMPARE(fx.fake->requestCount(), 0);
    }

    void loadAsksForTheLatestHundred() {
        auto p = loaded();
        // B4 and B5 carry business_id 13 although the request asks for 12, and they are still
        // kept: the provider takes the server's list as it comes.
        QCOMPARE(p->bills().size(), 8);
        // value(0) yields a default request if none was sent, so the test then fails on the
        // comparisons below instead of on an index out of range.
        const auto q = fx.fake->requestsTo("/api/bills").value(0).queryItems();
        QCOMPARE(q.queryItemValue(u"limit"_s), u"100"_s);
        QCOMPARE(q.queryItemValue(u"business_id"_s), u"12"_s);
    }

    void filters_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{u"INV-A1"_s, u"INV-A2"_s, u"INV-A3"_s, u"INV-A4"_s,
                              u"INV-A5"_s, u"inv-b6"_s, u"INV-A7"_s, u"INV A8"_s};
        // Expected lists follow the order of the loaded bills, and the comparison is sensitive to
        // order.
        QTest::newRow("all") << u"all"_s << u"all"_s << QString() << all;
        QTest::newRow("unknown status lets all pass") << u"weird"_s << u"all"_s << QString() << all;
        QTest::newRow("paid leaves out paid-and-cancelled")
            << u"paid"_s << u"all"_s << QString() << QStringList{u"INV-A1"_s, u"INV-A4"_s, u"inv-b6"_s, u"INV A8"_s};
        // B7 is unpaid as well, but being cancelled takes it out of pending, just as B3 is kept
        // out of paid.
        QTest::newRow("pending") << u"pending"_s << u"all"_s << QString() << QStringList{u"INV-A2"_s, u"INV-A5"_s};
        QTest::newRow("cancelled whatever the paid flag")
            << u"cancelled"_s << u"all"_s << QString() << QStringList{u"INV-A3"_s, u"INV-A7"_s};
        // B3 stores "UPI" and b6 stores "upi"; both must match, whichever case the filter is given
        // in.
        QTest::newRow("UPI matches upi in any case")
            << u"all"_s << u"UPI"_s << QString() << QStringList{u"INV-A3"_s, u"inv-b6"_s};
        // B5, paid by split, belongs to no single method and drops out here. B7 stays because the
        // status filter is "all", which includes cancelled bills.
        QTest::newRow("split only under all") << u"all"_s << u"cash"_s << QString()
                                              << QStringList{u"INV-A1"_s, u"INV-A4"_s, u"INV-A7"_s, u"INV A8"_s};
        QTest::newRow("card") << u"all"_s << u"card"_s << QString() << QStringList{u"INV-A2"_s};
        QTest::newRow("number ignores case") << u"all"_s << u"all"_s << u"INV-B"_s << QStringList{u"inv-b6"_s};
        QTest::newRow("customer name") << u"all"_s << u"all"_s << u"asha"_s << QStringList{u"INV-A1"_s, u"INV-A4"_s};
        QTest::newRow("phone") << u"all"_s << u"all"_s << u"00005"_s << QStringList{u"INV-A5"_s};
        // b6 is the one bill left out: its number has no space and it has no customer name. Were
        // the query trimmed to nothing, all eight would pass.
        QTest::newRow("one space is not trimmed")
            << u"all"_s << u"all"_s << u" "_s
            << QStringList{u"INV-A1"_s, u"INV-A2"_s, u"INV-A3"_s, u"INV-A4"_s, u"INV-A5"_s, u"INV-A7"_s, u"INV A8"_s};
        QTest::newRow("no name or phone: number only") << u"all"_s << u"all"_s << u"b6"_s << QStringList{u"inv-b6"_s};
        // The filters combine with "and": paid leaves B1, B4, b6 and B8, cash then removes b6, and
        // "rao" removes B8 (Sam Joy).
        QTest::newRow("all three together")
            << u"paid"_s << u"cash"_s << u"rao"_s << QStringList{u"INV-A1"_s, u"INV-A4"_s};
        // The pending bills are B2 by card and B5 by split, so no bill is left for upi.
        QTest::newRow("nothing") << u"pending"_s << u"upi"_s << QString() << QStringList{};
    }
    void filters() {
        QFETCH(QString, status);
        QFETCH(QString, payment);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        auto p = loaded();
        QSignalSpy spy(p.get(), &BillsProvider::changed);
        p->setStatusFilter(status);
        p->setPaymentFilter(payment);
        p->setSearchQuery(search);
        // One signal per setter, counted even in rows where the value set is the "all" already in
        // place.
        QCOMPARE(spy.count(), 3);
        QCOMPARE(p->searchQuery(), search);
        QCOMPARE(numbersOf(p->filteredBills()), expected);
        QCOMPARE(p->bills().size(), 8); // the list itself is untouched
    }

    void settersNotifyEvenWhenUnchanged() {
        BillsProvider p(*fx.repo);
        QSignalSpy spy(&p, &BillsProvider::changed);
        p.setStatusFilter(u"all"_s);
        p.setPaymentFilter(u"all"_s);
        p.setSearchQuery(QString());
        QCOMPARE(spy.count(), 3);
    }

    // Worked by hand from the eight bills with "now" 11 Mar 01:30 in India:
    // paid = B1, B4, b6, B8 -> 4; pending = B2, B5 -> 2;
    // today (not cancelled) = B1, B2, b6, B8 -> 4 (B4 is 10 Mar in India, B3 and B7 cancelled);
    // revenue today = B1 1200 + b6 250.25 + B8 40 = 1490.25.
    void figuresOverAllLoadedBills() {
        auto p = loaded();
        // Taken from the filtered list, which holds just B3 and B7, all four figures would be 0.
        p->setStatusFilter(u"cancelled"_s); // the figures ignore the filters
        QCOMPARE(p->totalPaidOrdersCount(), 4);
        QCOMPARE(p->pendingOrdersCount(), 2);
        QCOMPARE(p->todayOrdersCount(), 4);
        // B2 is one of today's four orders, but its 800 is unpaid and stays out of the revenue. B8
        // shows that a bill without a creation time counts as today's.
        QCOMPARE(p->todayRevenue(), 1490.25);
    }

    void todayIsTheIndianDate_data() {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<bool>("today");
        // now: 2026-03-10 20:00 UTC, 11 Mar 01:30 in India
        QTest::newRow("00:00 India today, still 10 Mar in UTC") << u"2026-03-10T18:30:00Z"_s << true;
        QTest::newRow("23:59 India yesterday") << u"2026-03-10T18:29:00Z"_s << false;
        QTest::newRow("offset form") << u"2026-03-11T00:05:00+05:30"_s << true;
        QTest::newRow("tomorrow in India") << u"2026-03-11T18:30:00Z"_s << false;
    }
    void todayIsTheIndianDate() {
        QFETCH(QString, createdAt);
        QFETCH(bool, today);
        // Replaces the eight bills from init, so it must come before loaded(). The bill has no
        // is_cancelled field and is expected to count as not cancelled.
        fx.fake->on("GET", "/api/bills", 200,
                    R"([{"id":1,"bill_number":"X","total_amount":10,"payment_method":"cash","is_paid":true,"created_at":")" +
                        createdAt.toUtf8() + R"("}])");
        auto p = loaded();
        QCOMPARE(p->todayOrdersCount(), today ? 1 : 0);
        QCOMPARE(p->todayRevenue(), today ? 10.0 : 0.0);
    }

    // A failed read is told apart from "no bills": the bills already shown stay (with their
    // figures) and the failure is kept for the page to show, instead of zeros that read as success.
    void failedReadKeepsTheListAndSaysSo() {
        auto p = loaded();
        QCOMPARE(p->bills().size(), 8);
        const int paid = p->totalPaidOrdersCount();
        QVERIFY(p->loadError().isEmpty());
        fx.fake->on("GET", "/api/bills", 500, R"({"error":"down"})");
        QCoro::waitFor(p->loadBills());
        QCOMPARE(p->bills().size(), 8);
        QCOMPARE(p->totalPaidOrdersCount(), paid);
        // The exact wording is checked, so changing the message in the provider means changing it
        // here.
        QCOMPARE(p->loadError(), u"The bills could not be loaded."_s);
        QVERIFY(!p->isLoading());
        // The next good read clears it.
        fx.fake->on("GET", "/api/bills", 200, "[]");
        QCoro::waitFor(p->loadBills());
        QVERIFY(p->bills().isEmpty());
        QVERIFY(p->loadError().isEmpty());
    }

    void cancelAndSettle_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("cancel accepted") << u"cancel"_s << 200 << true << QByteArray("/api/bills/2/cancel") << QByteArray();
        QTest::newRow("cancel refused") << u"cancel"_s << 400 << false << QByteArray("/api/bills/2/cancel") << QByteArray();
        QTest::newRow("settle accepted") << u"settle"_s << 200 << true << QByteArray("/api/bills/2/settle")
                                         << QByteArray(R"({"payment_method":"upi"})");
        QTest::newRow("settle refused") << u"settle"_s << 500 << false << QByteArray("/api/bills/2/settle")
                                        << QByteArray(R"({"payment_method":"upi"})");
    }
    void cancelAndSettle() {
        QFETCH(QString, op);
        QFETCH(int, status);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        auto p = loaded();
        fx.fake->on("POST", path, status, "{}");
        // Forgets the GET made by loaded(), so that any request to /api/bills counted below is the
        // reload after the action.
        fx.fake->clearRequests();
        QList<bool> loadingSeen;
        // Records the loading flag as a listener would read it at each signal; a plain count would
        // not show the order of the states.
        connect(p.get(), &BillsProvider::changed, p.get(), [&] { loadingSeen << p->isLoading(); });
        const bool answer = op == "cancel"_L1 ? QCoro::waitFor(p->cancelBill(2)) : QCoro::waitFor(p->settleBill(2, u"upi"_s));
        QCOMPARE(answer, accepted);
        QCOMPARE(fx.fake->requestsTo(path).size(), 1);
        // Cancel rows leave the body empty, which here means "not checked". Settle without a split
        // must send the method alone, with no payments key.
        if (!body.isEmpty())
            QCOMPARE(fx.fake->requestsTo(path).at(0).body, body);
        // A refused action returns false and does not reload, so the list stays as it was.
        QCOMPARE(fx.fake->requestsTo("/api/bills").size(), accepted ? 1 : 0);
        // When accepted, the reload announces its own start and end between those of the action.
        // The flag must hold true through both starts and be false by the time either end is
        // signalled.
        QCOMPARE(loadingSeen, accepted ? QList<bool>({true, true, false, false}) : QList<bool>({true, false}));
        QVERIFY(!p->isLoading());
    }

    void settleSendsTheSplit() {
        auto p = loaded();
        fx.fake->on("POST", "/api/bills/5/settle", 200, "{}");
        BillPayment cash;
        cash.paymentMethod = u"cash"_s;
        cash.amount = 499.5;
        BillPayment upi;
        upi.paymentMethod = u"upi"_s;
        upi.amount = 500;
        // The parts, 499.5 and 500, add up to the 999.5 total of bill 5.
        QVERIFY(QCoro::waitFor(p->settleBill(5, u"split"_s, std::vector<BillPayment>{cash, upi})));
        // Compared byte for byte, so the key order, the order of the parts and the form 500.0 are
        // all fixed by this test.
        QCOMPARE(fx.fake->requestsTo("/api/bills/5/settle").at(0).body,
                 QByteArray(R"({"payment_method":"split","payments":[{"payment_method":"cash","amount":499.5},{"payment_method":"upi","amount":500.0}]})"));
    }

    void lineLoadChangesNothing() {
        auto p = loaded();
        fx.fake->on("GET", "/api/bills/4", 200,
                    R"({"id":4,"items":[{"id":9,"product_id":3,"product_name":"Tea","quantity":2,"unit_price":150,"total_price":300}]})");
        QSignalSpy spy(p.get(), &BillsProvider::changed);
        const QList<BillItem> items = QCoro::waitFor(p->loadBillItems(4));
        QCOMPARE(items.size(), 1);
        // Lines go back to the caller alone; with no changed signal, listeners are not made to
        // refresh when one bill's lines are read.
        QCOMPARE(spy.count(), 0);
        fx.fake->on("GET", "/api/bills/4", 500, "{}");
        // A failed read gives an empty list, the same answer as a bill without lines.
        QVERIFY(QCoro::waitFor(p->loadBillItems(4)).isEmpty());
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below, after
// the class.
QTEST_MAIN(TestBillsProvider)
#include "tst_bills_provider.moc"

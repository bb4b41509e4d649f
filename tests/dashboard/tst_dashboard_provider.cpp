// The dashboard's state against the fake service: the order of its requests (the dashboard, then
// the bills, then the two reports requests together); what each answer fills (the series from the
// reports answers of the last 7 and 30 days, and nothing of their product rows); failed or
// unreadable answers; view choices that notify once and send nothing; loads that overlap, where
// only the newest one's answers are kept; and answers that come after a sign-out or after the
// state has gone.

#include "dashboard_answers.h"
#include "log_capture.h"
#include "shop_fixture.h"
#include "widget_helpers.h"

#include "providers/dashboard_provider.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <malloc.h>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

bool isWeek(const test::RecordedRequest& r) {
    return r.queryItems().queryItemValue(u"startDate"_s) == u"2026-03-04"_s;
}

QStringList targets(const QList<test::RecordedRequest>& requests) {
    QStringList out;
    for (const test::RecordedRequest& r : requests)
        out << QString::fromLatin1(r.method + ' ' + r.target);
    return out;
}

QList<double> revenuesOf(const std::vector<TrendDataPoint>& points) {
    QList<double> out;
    for (const TrendDataPoint& p : points)
        out << p.revenue;
    return out;
}

QStringList categoriesOf(const std::vector<CategorySalesItem>& items) {
    QStringList out;
    for (const CategorySalesItem& i : items)
        out << i.category + u'=' + QString::number(i.totalSales);
    return out;
}

QStringList sharesOf(const std::vector<ProductShareItem>& items) {
    QStringList out;
    for (const ProductShareItem& i : items)
        out << i.productType + u'=' + QString::number(i.total);
    return out;
}

// Bytes of the heap in use, over all threads' heaps and the blocks mapped on their own.
qint64 heapInUse() {
    const auto m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

} // namespace

class TestDashboardProvider : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    std::unique_ptr<DashboardProvider> provider;

    void scriptGoodAnswers() {
        fx.fake->on("GET", "/api/dashboard", 200, test::dashboardAnswer());
        fx.fake->on("GET", "/api/bills", 200, test::kTenBills);
        fx.fake->route("GET", "/api/reports", [](const test::RecordedRequest& r) {
            return test::ScriptedResponse{200, test::reportsAnswer(isWeek(r))};
        });
    }
    void load() { QCoro::waitFor(provider->loadDashboard()); }
    // Both reports answers are held until released; with rows, each has a sales row for each of
    // that many products.
    void holdReports(int rows = 0) {
        fx.fake->route("GET", "/api/reports", [rows](const test::RecordedRequest& r) {
            test::ScriptedResponse s{200, rows ? test::reportsAnswerWithRows(isWeek(r), rows)
                                               : test::reportsAnswer(isWeek(r))};
            s.hold = true;
            return s;
        });
    }

private Q_SLOTS:
    void init() {
        // 10 March 2026, 17:30 in India.
        AppClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
        fx.setUp();
        provider = std::make_unique<DashboardProvider>(*fx.repo);
    }
    void cleanup() {
        provider.reset();
        fx.tearDown();
        AppClock::reset();
    }

    void freshStateIsEmpty() {
        QCOMPARE(provider->isLoading(), false);
        QCOMPARE(provider->data().summary.totalRevenue, 0.0);
        QVERIFY(provider->recentBills().isEmpty());
        QCOMPARE(provider->trendTimeframe(), u"weekly"_s);
        QCOMPARE(provider->shareTimeframe(), u"today"_s);
        QCOMPARE(provider->categoryTimeframe(), u"today"_s);
        QVERIFY(provider->showRevenue() && provider->showExpenses() && provider->showNetProfit());
        QVERIFY(provider->activeTrendPoints().empty());
        QCOMPARE(provider->activeTrendTotal(), 0.0);
        QVERIFY(!provider->seriesFailure(u"weekly"_s) && !provider->seriesFailure(u"monthly"_s));
    }

    void requestsGoOneAfterTheOther() {
        scriptGoodAnswers();
        // Each answer is held until released, to see that the next request waits for it.
        for (const QByteArray& path : {QByteArray("/api/dashboard"), QByteArray("/api/bills")}) {
            test::ScriptedResponse held{200, path == "/api/bills" ? test::kTenBills : test::dashboardAnswer()};
            held.hold = true;
            fx.fake->on("GET", path, held);
        }
        QSignalSpy changed(provider.get(), &DashboardProvider::changed);
        auto task = provider->loadDashboard();
        QVERIFY(provider->isLoading());
        QCOMPARE(changed.size(), 1);
        QVERIFY(fx.fake->waitForRequests(1));
        QTest::qWait(150);
        QCOMPARE(fx.fake->requestCount(), 1);
        QVERIFY(fx.fake->releaseHeld());
        QVERIFY(fx.fake->waitForRequests(2));
        QTest::qWait(150);
        QCOMPARE(fx.fake->requestCount(), 2);
        // Nothing is taken before both the dashboard and the bills have answered.
        QCOMPARE(provider->data().summary.totalRevenue, 0.0);
        QVERIFY(fx.fake->releaseHeld());
        QCoro::waitFor(std::move(task));
        // The two reports requests go together, so either may arrive first.
        QStringList sent = targets(fx.fake->requests());
        QCOMPARE(sent.size(), 4);
        std::sort(sent.begin() + 2, sent.end());
        QCOMPARE(sent, (QStringList{u"GET /api/dashboard?business_id=12"_s, u"GET /api/bills?business_id=12&limit=10"_s,
                                    u"GET /api/reports?business_id=12&startDate=2026-02-09&endDate=2026-03-10"_s,
                                    u"GET /api/reports?business_id=12&startDate=2026-03-04&endDate=2026-03-10"_s}));
        for (const test::RecordedRequest& r : fx.fake->requests())
            QCOMPARE(r.header("x-business-id"), QByteArray("12"));
        QVERIFY(!provider->isLoading());
        QCOMPARE(changed.size(), 3); // started, figures taken, finished
    }

    void answersFillTheState() {
        scriptGoodAnswers();
        load();
        const DashboardSummary& s = provider->data().summary;
        QCOMPARE(s.totalRevenue, 152000.0);
        QCOMPARE(s.todayRevenue, 1234.5);
        QCOMPARE(s.draftPoCount, qint64(1));
        QCOMPARE(provider->data().topProducts.size(), size_t(2));
        QCOMPARE(provider->data().pendingBills.size(), size_t(2));
        QCOMPARE(provider->recentBills().size(), 3);
        QCOMPARE(provider->recentBills().first().billNumber, u"INV-0101"_s);

        // The week's trend by default; its total adds up the revenue.
        QCOMPARE(revenuesOf(provider->activeTrendPoints()), (QList<double>{2000, 1500.5, 3500}));
        QCOMPARE(provider->activeTrendTotal(), 7000.5);
        QCOMPARE(sharesOf(provider->activeProductShare()), (QStringList{u"package=3000"_s, u"cooked=1000"_s}));
        QCOMPARE(categoriesOf(provider->activeCategorySales()), QStringList{u"Drinks=900"_s});

        provider->setTrendTimeframe(u"monthly"_s);
        QCOMPARE(revenuesOf(provider->activeTrendPoints()), (QList<double>{10000, 20000}));
        QCOMPARE(provider->activeTrendTotal(), 30000.0);
        provider->setShareTimeframe(u"weekly"_s);
        QCOMPARE(sharesOf(provider->activeProductShare()), (QStringList{u"package=5000"_s, u"cooked=2000"_s}));
        provider->setShareTimeframe(u"monthly"_s);
        QCOMPARE(sharesOf(provider->activeProductShare()), (QStringList{u"package=21000"_s, u"cooked=9000"_s}));
        provider->setCategoryTimeframe(u"weekly"_s);
        QCOMPARE(categoriesOf(provider->activeCategorySales()), (QStringList{u"Drinks=4000"_s, u"Snacks=3000"_s}));
        provider->setCategoryTimeframe(u"monthly"_s);
        QCOMPARE(categoriesOf(provider->activeCategorySales()),
                 (QStringList{u"Drinks=18000"_s, u"Snacks=9000"_s, u"Bakery=3000"_s}));
        QVERIFY(!provider->seriesFailure(u"today"_s));
        QVERIFY(!provider->seriesFailure(u"monthly"_s));
    }

    void reportsRequestsGoTogether() {
        scriptGoodAnswers();
        holdReports();
        auto task = provider->loadDashboard();
        // Both are asked for while neither has been answered.
        QVERIFY(fx.fake->waitForRequests(4));
        QCOMPARE(fx.fake->heldCount(), 2);
        QVERIFY(provider->isLoading());
        QVERIFY(provider->activeTrendPoints().empty());
        fx.fake->releaseAllHeld();
        QCoro::waitFor(std::move(task));
        QVERIFY(!provider->isLoading());
        QCOMPARE(revenuesOf(provider->activeTrendPoints()), (QList<double>{2000, 1500.5, 3500}));
        provider->setTrendTimeframe(u"monthly"_s);
        QCOMPARE(revenuesOf(provider->activeTrendPoints()), (QList<double>{10000, 20000}));
    }

    void keepsTheSeriesAndNoProductRows() {
        // Answers with a sales row for each of 30,000 products: about 6 MB of rows, were they kept.
        constexpr int products = 30000;
        const QByteArray week = test::reportsAnswerWithRows(true, products);
        const QByteArray month = test::reportsAnswerWithRows(false, products);
        scriptGoodAnswers();
        fx.fake->route("GET", "/api/reports", [&](const test::RecordedRequest& r) {
            return test::ScriptedResponse{200, isWeek(r) ? week : month};
        });
        // A first load by another state warms what a load leaves behind for the next one (the
        // connection, the reading thread and its parser).
        {
            DashboardProvider warm(*fx.repo);
            QCoro::waitFor(warm.loadDashboard());
            QVERIFY(!warm.data().trendWeekly.empty());
        }
        test::step();
        const qint64 before = heapInUse();
        load();
        test::step();
        const qint64 grown = heapInUse() - before;

        // What the charts draw is there.
        QCOMPARE(revenuesOf(provider->activeTrendPoints()), (QList<double>{2000, 1500.5, 3500}));
        QCOMPARE(sharesOf(provider->activeProductShare()), (QStringList{u"package=3000"_s, u"cooked=1000"_s}));
        QCOMPARE(categoriesOf(provider->activeCategorySales()), QStringList{u"Drinks=900"_s});
        provider->setTrendTimeframe(u"monthly"_s);
        QCOMPARE(revenuesOf(provider->activeTrendPoints()), (QList<double>{10000, 20000}));
        provider->setCategoryTimeframe(u"monthly"_s);
        QCOMPARE(categoriesOf(provider->activeCategorySales()),
                 (QStringList{u"Drinks=18000"_s, u"Snacks=9000"_s, u"Bakery=3000"_s}));
        // The rows are not: the state grew by far less than the rows of one answer take.
        QVERIFY2(grown < 1024 * 1024, qPrintable(u"the heap grew by %1 bytes"_s.arg(grown)));
    }

    void lateReportsAnswersAfterSignOutAreDropped() {
        scriptGoodAnswers();
        holdReports();
        auto task = provider->loadDashboard();
        QVERIFY(fx.fake->waitForRequests(4));
        QCOMPARE(provider->data().summary.totalRevenue, 152000.0);
        // Signed out while both answers are out: they come, are read, and change nothing.
        provider->reset();
        QSignalSpy changed(provider.get(), &DashboardProvider::changed);
        fx.fake->releaseAllHeld();
        QCoro::waitFor(std::move(task));
        test::step();
        QCOMPARE(changed.size(), 0);
        QVERIFY(!provider->isLoading());
        QCOMPARE(provider->data().summary.totalRevenue, 0.0);
        QVERIFY(provider->activeTrendPoints().empty());
        QVERIFY(provider->activeProductShare().empty());
        QVERIFY(provider->data().trendMonthly.empty() && provider->data().categorySalesWeekly.empty());
        QVERIFY(!provider->seriesFailure(u"weekly"_s) && !provider->seriesFailure(u"monthly"_s));
    }

    void goneWhileTheReportsAreOut() {
        scriptGoodAnswers();
        holdReports(20000);
        auto task = provider->loadDashboard();
        QVERIFY(fx.fake->waitForRequests(4));
        // One answer comes while the state is there and is read; the state goes while the other
        // is still out and then while the first is read.
        QVERIFY(fx.fake->releaseHeld());
        QTest::qWait(20);
        provider.reset();
        fx.fake->releaseAllHeld();
        QCoro::waitFor(std::move(task));
        QTest::qWait(100);
        test::step();
        QCOMPARE(fx.fake->requestCount(), 4);
    }

    void viewChoicesNotifyOnceAndSendNothing_data() {
        QTest::addColumn<int>("choice");
        QTest::newRow("trend timeframe") << 0;
        QTest::newRow("share timeframe") << 1;
        QTest::newRow("category timeframe") << 2;
        QTest::newRow("revenue switch") << 3;
        QTest::newRow("expenses switch") << 4;
        QTest::newRow("net profit switch") << 5;
        QTest::newRow("the same timeframe again") << 6;
    }
    void viewChoicesNotifyOnceAndSendNothing() {
        QFETCH(int, choice);
        scriptGoodAnswers();
        load();
        const int before = fx.fake->requestCount();
        QSignalSpy changed(provider.get(), &DashboardProvider::changed);
        switch (choice) {
        case 0: provider->setTrendTimeframe(u"monthly"_s); break;
        case 1: provider->setShareTimeframe(u"weekly"_s); break;
        case 2: provider->setCategoryTimeframe(u"monthly"_s); break;
        case 3: provider->toggleRevenue(); break;
        case 4: provider->toggleExpenses(); break;
        case 5: provider->toggleNetProfit(); break;
        case 6: provider->setShareTimeframe(u"today"_s); break;
        }
        QCOMPARE(changed.size(), 1);
        QTest::qWait(50);
        QCOMPARE(fx.fake->requestCount(), before);
        QCOMPARE(provider->showRevenue(), choice != 3);
        QCOMPARE(provider->showExpenses(), choice != 4);
        QCOMPARE(provider->showNetProfit(), choice != 5);
        // A second flip puts a switch back.
        if (choice >= 3 && choice <= 5) {
            (choice == 3 ? provider->toggleRevenue() : choice == 4 ? provider->toggleExpenses() : provider->toggleNetProfit());
            QVERIFY(provider->showRevenue() && provider->showExpenses() && provider->showNetProfit());
        }
    }

    void choicesOutliveALoad() {
        scriptGoodAnswers();
        provider->setTrendTimeframe(u"monthly"_s);
        provider->toggleExpenses();
        load();
        QCOMPARE(provider->trendTimeframe(), u"monthly"_s);
        QVERIFY(!provider->showExpenses());
    }

    void failures_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("log");
        QTest::newRow("dashboard refused") << QByteArray("/api/dashboard") << 500 << QByteArray(R"({"error":"boom"})")
                                           << QString();
        QTest::newRow("summary figure not a number")
            << QByteArray("/api/dashboard") << 200 << QByteArray(R"({"summary":{"todayRevenue":"12"}})")
            << u"API fetchDashboardData error: "_s;
        QTest::newRow("low stock as text")
            << QByteArray("/api/dashboard") << 200 << QByteArray(R"({"lowStockProducts":[{"stock":"3"}]})")
            << u"API fetchDashboardData error: "_s;
        QTest::newRow("bills refused") << QByteArray("/api/bills") << 500 << QByteArray("{}") << QString();
    }
    void failures() {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, log);
        scriptGoodAnswers();
        load();
        QCOMPARE(provider->data().summary.todayRevenue, 1234.5);
        test::LogCapture capture;
        fx.fake->on("GET", path, status, body);
        load();
        QVERIFY(!provider->isLoading());
        // A failed read replaces what was shown: zeros and empty lists, no error of its own.
        QCOMPARE(provider->data().readFailed, path == "/api/dashboard");
        if (path == "/api/dashboard") {
            QCOMPARE(provider->data().summary.todayRevenue, 0.0);
            QCOMPARE(provider->data().summary.totalRevenue, 0.0);
            QVERIFY(provider->data().topProducts.empty() && provider->data().pendingBills.empty());
            QCOMPARE(provider->recentBills().size(), 3);
        } else {
            QCOMPARE(provider->data().summary.todayRevenue, 1234.5);
            QVERIFY(provider->recentBills().isEmpty());
        }
        if (!log.isEmpty())
            QVERIFY2(test::logged(log), qPrintable(capture.lines().join(u'\n')));
        // The series are read all the same.
        QCOMPARE(provider->activeTrendTotal(), 7000.5);
    }

    void failedReportsAnswer_data() {
        QTest::addColumn<bool>("week");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("week refused") << true << 500 << QByteArray(R"({"error":"boom"})");
        QTest::newRow("week not an object") << true << 200 << QByteArray("[]");
        QTest::newRow("month refused") << false << 503 << QByteArray("{}");
        QTest::newRow("month not JSON") << false << 200 << QByteArray("<html>");
    }
    void failedReportsAnswer() {
        QFETCH(bool, week);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        scriptGoodAnswers();
        fx.fake->route("GET", "/api/reports", [=](const test::RecordedRequest& r) {
            if (isWeek(r) == week)
                return test::ScriptedResponse{status, body};
            return test::ScriptedResponse{200, test::reportsAnswer(isWeek(r))};
        });
        load();
        QVERIFY(!provider->isLoading());
        // Today's and this week's series come from the week's answer, the month's from its own.
        QCOMPARE(provider->seriesFailure(u"today"_s).has_value(), week);
        QCOMPARE(provider->seriesFailure(u"weekly"_s).has_value(), week);
        QCOMPARE(provider->seriesFailure(u"monthly"_s).has_value(), !week);
        QCOMPARE(provider->seriesFailure(week ? u"weekly"_s : u"monthly"_s).value_or(QString()),
                 u"Could not load the sales figures for this period. Refresh to try again."_s);
        provider->setTrendTimeframe(week ? u"weekly"_s : u"monthly"_s);
        QVERIFY(provider->activeTrendPoints().empty());
        provider->setTrendTimeframe(week ? u"monthly"_s : u"weekly"_s);
        QVERIFY(!provider->activeTrendPoints().empty());
        // Today's split of an answer not read is that of an empty one.
        if (week)
            QCOMPARE(sharesOf(provider->activeProductShare()), (QStringList{u"package=0"_s, u"cooked=0"_s}));
        // The dashboard's own figures do not depend on it.
        QCOMPARE(provider->data().summary.todayRevenue, 1234.5);
        // A later load that reads it clears the failure.
        scriptGoodAnswers();
        load();
        QVERIFY(!provider->seriesFailure(u"weekly"_s) && !provider->seriesFailure(u"monthly"_s));
    }

    void lateAnswerNeverReplacesANewerOne() {
        // The first load's dashboard answer is slow; a second load starts and is answered at once.
        int calls = 0;
        fx.fake->route("GET", "/api/dashboard", [&calls](const test::RecordedRequest&) {
            test::ScriptedResponse s{200, test::dashboardAnswer(++calls == 1 ? 111 : 222)};
            s.delayMs = calls == 1 ? 600 : 0;
            return s;
        });
        fx.fake->on("GET", "/api/bills", 200, test::kTenBills);
        fx.fake->route("GET", "/api/reports", [](const test::RecordedRequest& r) {
            return test::ScriptedResponse{200, test::reportsAnswer(isWeek(r))};
        });
        auto first = provider->loadDashboard();
        QVERIFY(fx.fake->waitForRequests(1));
        auto second = provider->loadDashboard();
        QCoro::waitFor(std::move(second));
        QCOMPARE(provider->data().summary.totalRevenue, 222.0);
        QVERIFY(!provider->isLoading());
        QCoro::waitFor(std::move(first));
        test::step();
        QCOMPARE(provider->data().summary.totalRevenue, 222.0);
        QVERIFY(!provider->isLoading());
        // The overtaken load stopped at its answer and asked for nothing more.
        QCOMPARE(fx.fake->requestsTo("/api/dashboard").size(), 2);
        QCOMPARE(fx.fake->requestsTo("/api/bills").size(), 1);
        QCOMPARE(fx.fake->requestsTo("/api/reports").size(), 2);
    }

    void olderLoadEndingFirstKeepsTheFlag() {
        // The first load is answered quickly, the second slowly: the first ends while the second
        // runs, and neither its figures nor its end count.
        int calls = 0;
        fx.fake->route("GET", "/api/dashboard", [&calls](const test::RecordedRequest&) {
            ++calls;
            test::ScriptedResponse s{200, test::dashboardAnswer(calls == 1 ? 111 : 222)};
            s.delayMs = calls == 1 ? 50 : 700;
            return s;
        });
        fx.fake->on("GET", "/api/bills", 200, test::kTenBills);
        fx.fake->route("GET", "/api/reports", [](const test::RecordedRequest& r) {
            return test::ScriptedResponse{200, test::reportsAnswer(isWeek(r))};
        });
        auto first = provider->loadDashboard();
        auto second = provider->loadDashboard();
        QCoro::waitFor(std::move(first));
        QVERIFY(provider->isLoading());
        QCOMPARE(provider->data().summary.totalRevenue, 0.0);
        QCoro::waitFor(std::move(second));
        QCOMPARE(provider->data().summary.totalRevenue, 222.0);
        QVERIFY(!provider->isLoading());
    }

    void goneDuringALoad() {
        test::ScriptedResponse held{200, test::dashboardAnswer()};
        held.hold = true;
        fx.fake->on("GET", "/api/dashboard", held);
        auto task = provider->loadDashboard();
        QVERIFY(fx.fake->waitForRequests(1));
        provider.reset();
        QVERIFY(fx.fake->releaseHeld());
        QCoro::waitFor(std::move(task));
        test::step();
        QCOMPARE(fx.fake->requestCount(), 1);
    }
};

QTEST_MAIN(TestDashboardProvider)
#include "tst_dashboard_provider.moc"

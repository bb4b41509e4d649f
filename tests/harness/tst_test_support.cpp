// The shared test support itself: the log capture keeps what it is asked to and passes the rest
// on, the failure helpers carry a task's failure out of QCoro::waitFor, and the shop fixture and
// the wired providers talk to the fake service for shop 12.

#include "fake_platform.h"
#include "fake_service.h"
#include "log_capture.h"
#include "shop_fixture.h"
#include "task_failures.h"
#include "test_records.h"

#include "models/bill.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <stdexcept>

using namespace veskora;
using namespace Qt::StringLiterals;

namespace {

// What reached the handler that was in place before a capture.
QStringList g_outer;
void outerHandler(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_outer << message;
}

QCoro::Task<int> succeeds() {
    co_return 7;
}
QCoro::Task<int> refused() {
    throw ServiceError(u"Not allowed"_s);
    co_return 0;
}
QCoro::Task<> breaks() {
    throw std::runtime_error("disk full");
    co_return;
}

} // namespace

class TestTestSupport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        g_outer.clear();
        qInstallMessageHandler(outerHandler);
    }
    void cleanup() { qInstallMessageHandler(nullptr); }

    void captureKeepsDebugLinesAndPassesTheRestOn() {
        {
            test::LogCapture log;
            qDebug("[Shop] read 3");
            qWarning("a warning");
            qDebug("[Till] added");
            QCOMPARE(log.lines(), (QStringList{u"[Shop] read 3"_s, u"[Till] added"_s}));
            QCOMPARE(log.linesStartingWith(u"[Till]"_s), QStringList{u"[Till] added"_s});
            QVERIFY(test::logged(u"[Shop]"_s));
            QVERIFY(!test::logged(u"a warning"_s));
            QCOMPARE(g_outer, QStringList{u"a warning"_s});
        }
        // Gone: the handler before it has everything again.
        qDebug("after");
        QCOMPARE(g_outer, (QStringList{u"a warning"_s, u"after"_s}));
    }

    void captureByPrefixTakesEveryKind() {
        test::LogCapture log(test::LogCapture::kEveryKind, u"[SecureSession]"_s);
        qWarning("[SecureSession] Error saving session");
        qDebug("[SecureSession] loaded");
        qWarning("[Other] not ours");
        QCOMPARE(log.lines(),
                 (QStringList{u"[SecureSession] Error saving session"_s, u"[SecureSession] loaded"_s}));
        QCOMPARE(g_outer, QStringList{u"[Other] not ours"_s});
    }

    void aNewCaptureStartsEmpty() {
        {
            test::LogCapture first;
            qDebug("one");
        }
        test::LogCapture second;
        QCOMPARE(second.lines(), QStringList());
    }

    void failures() {
        QVERIFY(!test::failureOf(succeeds()));
        const std::optional<ServiceError> failure = test::failureOf(refused());
        QVERIFY(failure);
        QCOMPARE(failure->message(), u"Not allowed"_s);

        QCOMPARE(QCoro::waitFor(test::failureTextOf(succeeds())), QString());
        QCOMPARE(QCoro::waitFor(test::failureTextOf(refused())), u"Exception: Not allowed"_s);
        QCOMPARE(QCoro::waitFor(test::failureTextOf(breaks())), u"Exception: disk full"_s);

        QString text;
        QCOMPARE(QCoro::waitFor(test::valueOrFailure(succeeds(), &text)), std::optional<int>(7));
        QCOMPARE(text, QString());
        QCOMPARE(QCoro::waitFor(test::valueOrFailure(refused(), &text)), std::nullopt);
        QCOMPARE(text, u"Not allowed"_s);
    }

    void recordsFromJson() {
        const QList<Bill> bills =
            test::recordsFrom<Bill>(R"([{"id":5,"bill_number":"B-5"},{"id":6,"bill_number":"B-6"}])");
        QCOMPARE(bills.size(), 2);
        QCOMPARE(bills[1].billNumber, u"B-6"_s);
        QCOMPARE(test::recordFrom<Bill>(R"({"id":9,"bill_number":"B-9"})").id, 9);
        QCOMPARE(test::opt(std::optional<double>(2.5)), u"2.5"_s);
        QCOMPARE(test::opt(std::optional<QString>()), u"none"_s);
    }

    // The till of the fixture reads the catalogue the script gives, from shop 12.
    void shopFixtureServesTheTillCatalogue() {
        test::ShopFixture f;
        f.setUp(test::ShopScript::tillCatalogue());
        std::unique_ptr<PosProvider> till = f.makeTill();
        QCoro::waitFor(till->loadCatalog());
        QCOMPARE(int(till->products().size()), 6);
        QCOMPARE(f.fake->requestsTo("/api/products").value(0).header("x-business-id"), QByteArray("12"));
        QVERIFY(!f.pos);
        f.tearDown();
    }

    // As the application frame wires them: the settings read goes to the service for shop 12,
    // and the till reads the settings as they are at each use (a product without a rate of its
    // own takes the store's 5 % read after the till was made).
    void providersShareOneRepository() {
        test::FakeService fake;
        QVERIFY(fake.start());
        test::FakePlatform platform;
        fake.on("GET", "/api/settings", 200,
                R"({"storeName":"Corner Mart","gstPercentage":5,"gstType":"excluded","siteColor":"blue"})");
        test::AppProviders p(fake.baseUrl());
        QCoro::waitFor(p.settings.refreshStoreSettings());
        QVERIFY(p.settings.hasLoadedSettings());
        QCOMPARE(fake.requestsTo("/api/settings").value(0).header("x-business-id"), QByteArray("12"));
        p.pos.addToCart(test::productOf(4, u"Tea"_s, 100));
        QCOMPARE(p.pos.cartItems().at(0).gstPercentage, 5.0);
        QCOMPARE(&p.repo(), &p.settings.repository());
    }
};

QTEST_GUILESS_MAIN(TestTestSupport)
#include "tst_test_support.moc"

// The figures a bill request may send and the statuses a settings save counts as saved: a figure
// that is not finite or lies beyond ±2^53 refuses the bill before anything is sent; any 2xx
// answer to a settings save is a save; GST rates the service sends are used only within 0-100.

#include "fake_service.h"
#include "service_config.h"
#include "task_failures.h"
#include "test_records.h"

#include "config/db_config.h"
#include "models/bill.h"
#include "models/bill_draft.h"
#include "models/store_settings.h"
#include "services/api_service.h"

#include <QCoro/QCoroTask>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace veskora;
using namespace Qt::StringLiterals;
using veskora::test::FakeService;
using veskora::test::caught;

namespace {
const QByteArray kTestKey = test::kTestApiKey;
constexpr double kInf = std::numeric_limits<double>::infinity();

std::shared_ptr<const Product> tea() {
    return test::sharedProduct(7, u"Tea"_s, 100);
}

// One line of 2 x 100 at 5 % GST, worked by hand: subtotal 200, GST 10, total 210.
BillDraft plainDraft() {
    BillDraft d;
    d.billNumber = u"B-7"_s;
    // Discounts and payments stay at their defaults, so a test that sets one field has spoiled a
    // single figure of a bill that could otherwise be sent.
    d.items.push_back(CartItem(tea(), 2, 100.0, 5.0));
    d.subtotal = 200;
    d.gstAmount = 10;
    d.totalAmount = 210;
    d.userId = 9;
    return d;
}
} // namespace

// The refusal tests prove that nothing went out by asking the fake how many requests it saw; the
// others read the recorded body or the result. QtTest calls init() before each data row, so a row
// gets its own client and newly scripted routes.
class TestBillFigures : public QObject {
    Q_OBJECT

    FakeService m_fake;
    // Declared after the fake, so it is destroyed first: the client goes before the server it
    // talks to.
    std::unique_ptr<ApiService> m_api;

private Q_SLOTS:
    void initTestCase() {
        // Set here because init() builds the first ApiService afterwards, and the key has to be in
        // the environment by then.
        qputenv("VESKORA_API_KEY", kTestKey);
        QVERIFY(m_fake.start());
    }
    void init() {
        m_fake.reset();
        m_api = std::make_unique<ApiService>(test::configFor(m_fake.baseUrl(), 3));
        // Success is scripted even for the refusal tests: a bill that slipped out would be
        // answered well, and the expected failure would be missing.
        m_fake.on("POST", "/api/bills", 201, R"({"id":1,"bill_number":"B-7"})");
        m_fake.on("PUT", "/api/bills/5", 200, R"({"id":5,"bill_number":"B-5"})");
        m_fake.on("POST", "/api/bills/5/settle", 200, "{}");
    }

    // Each row spoils one figure of the worked bill.
    void unsendableFiguresRefuseTheBill_data() {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<double>("value");
        // Doubles above 2^53 are 2 apart, so 2^53 + 1 has no double of its own and this is the
        // nearest value past the limit.
        const double beyond = 9007199254740994.0; // 2^53 + 2
        QTest::newRow("total inf") << "total" << kInf;
        QTest::newRow("total -inf") << "total" << -kInf;
        QTest::newRow("total nan") << "total" << std::nan("");
        QTest::newRow("total 2^53 + 2") << "total" << beyond;
        QTest::newRow("total -(2^53 + 2)") << "total" << -beyond;
        QTest::newRow("subtotal inf") << "subtotal" << kInf;
        QTest::newRow("GST amount nan") << "gst" << std::nan("");
        QTest::newRow("discount amount -inf") << "discount" << -kInf;
        QTest::newRow("bill discount value inf") << "discountValue" << kInf;
        // A rate of 1e308 makes the line's GST 200 x 1e308 / 100: infinite.
        QTest::newRow("line GST rate 1e308") << "lineRate" << 1e308;
        // 1e308 is finite but far past 2^53, and the line's two pieces make 2e308, which overflows
        // a double to infinity.
        QTest::newRow("line price 1e308") << "linePrice" << 1e308;
        QTest::newRow("line discount value nan") << "lineDiscount" << std::nan("");
        // The spoiled payment is the second of two, after a good one of 10, so a check that
        // stopped at the first would miss it.
        QTest::newRow("payment nan") << "payment" << std::nan("");
        QTest::newRow("payment 2^53 + 2") << "payment" << beyond;
    }
    void unsendableFiguresRefuseTheBill() {
        QFETCH(QString, figure);
        QFETCH(double, value);
        BillDraft d = plainDraft();
        if (figure == u"total")
            d.totalAmount = value;
        else if (figure == u"subtotal")
            d.subtotal = value;
        else if (figure == u"gst")
            d.gstAmount = value;
        else if (figure == u"discount")
            d.discountAmount = value;
        else if (figure == u"discountValue")
            d.discountValue = value;
        else if (figure == u"lineRate")
            d.items[0].gstPercentage = value;
        else if (figure == u"linePrice")
            d.items[0].priceUsed = value;
        else if (figure == u"lineDiscount")
            d.items[0].discountValue = value;
        else if (figure == u"payment")
            d.payments = {BillPayment{u"cash"_s, 10}, BillPayment{u"upi"_s, value}};

        const auto created = QCoro::waitFor(caught(m_api->createBill(3, d)));
        QVERIFY(created);
        QCOMPARE(created->kind(), ServiceError::Kind::Refused);
        QCOMPARE(created->message(), u"The bill has an amount that cannot be sent"_s);

        // An update with an unreadable answer gives back no bill (see "update: not JSON" in
        // tst_shop_api.cpp), but one refused for its figures throws, with the same text as a
        // create.
        const auto updated = QCoro::waitFor(caught(m_api->updateBill(3, 5, d)));
        QVERIFY(updated);
        QCOMPARE(updated->message(), u"The bill has an amount that cannot be sent"_s);

        // The wait runs the event loop, so a request still on its way would reach the fake and be
        // counted; a count taken at once could be zero too early.
        QTest::qWait(50);
        QCOMPARE(m_fake.requestCount(), 0);
    }

    // A settlement with an unsendable payment is a failed write: false, nothing sent.
    void unsendablePaymentRefusesTheSettlement() {
        const std::vector<BillPayment> payments{BillPayment{u"cash"_s, kInf}};
        // The settle route is scripted to answer 200, so the false comes from the client's own
        // refusal.
        QCOMPARE(QCoro::waitFor(m_api->settleBill(5, u"split"_s, payments)), false);
        QTest::qWait(50);
        QCOMPARE(m_fake.requestCount(), 0);
    }

    // The limits themselves go out: 2^53 and -2^53 whole rupees.
    void largestExactFiguresAreSent() {
        BillDraft d = plainDraft();
        d.totalAmount = 9007199254740992.0;
        d.discountAmount = -9007199254740992.0;
        QCOMPARE(QCoro::waitFor(m_api->createBill(3, d)).billNumber, u"B-7"_s);
        const QByteArray body = m_fake.lastRequest().body;
        // The comma in the pattern pins the end of the number: a fraction such as ".0" or an
        // exponent would not match.
        QVERIFY2(body.contains("\"discount_amount\":-9007199254740992,"), body.constData());
        QVERIFY2(body.contains("\"total_amount\":9007199254740992,"), body.constData());
    }

    // A quantity beyond 32 bits goes out whole.
    void quantityBeyond32BitsIsSent() {
        BillDraft d = plainDraft();
        // This is 2^32 + 1; cut to 32 bits it would become 1, a plausible quantity that nobody
        // would notice.
        d.items[0].quantity = 4294967297LL;
        QCOMPARE(QCoro::waitFor(m_api->createBill(3, d)).billNumber, u"B-7"_s);
        const QByteArray body = m_fake.lastRequest().body;
        QVERIFY2(body.contains("\"quantity\":4294967297,"), body.constData());
    }

    // Any 2xx answer means the settings were saved.
    void saveSettingsStatuses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("saved");
        QTest::newRow("200") << 200 << QByteArray(R"({"success":true})") << true;
        QTest::newRow("201") << 201 << QByteArray(R"({"success":true})") << true;
        // The empty body shows that success rests on the status and not on a readable answer.
        QTest::newRow("204") << 204 << QByteArray() << true;
        QTest::newRow("400") << 400 << QByteArray(R"({"error":"bad"})") << false;
        QTest::newRow("401") << 401 << QByteArray(R"({"error":"expired"})") << false;
        QTest::newRow("500") << 500 << QByteArray(R"({"error":"down"})") << false;
    }
    void saveSettingsStatuses() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, saved);
        // The callback is static and outlives a single client, so it is cleared before the 401 row
        // runs.
        ApiService::onSessionExpired = nullptr;
        m_fake.on("POST", "/api/settings", status, body);
        QCOMPARE(QCoro::waitFor(m_api->saveSettings(3, StoreSettings{})), saved);
        // One request whatever the status: a failed save is not sent again.
        QCOMPARE(m_fake.requestsTo("/api/settings").size(), 1);
    }

    // The shop's GST rate is used only within 0-100; outside it reads like an unreadable rate.
    void settingsGstRate_data() {
        QTest::addColumn<QByteArray>("rate");
        QTest::addColumn<double>("read");
        QTest::newRow("12") << QByteArray("12") << 12.0;
        QTest::newRow("0") << QByteArray("0") << 0.0;
        QTest::newRow("100") << QByteArray("100") << 100.0;
        // A valid, finite JSON number, so it is the range check and not the parsing that turns it
        // into 18.
        QTest::newRow("1e308") << QByteArray("1e308") << 18.0;
        QTest::newRow("150") << QByteArray("150") << 18.0;
        QTest::newRow("-1") << QByteArray("-1") << 18.0;
    }
    void settingsGstRate() {
        QFETCH(QByteArray, rate);
        QFETCH(double, read);
        // The rate is spliced in without quotes, so the service sends a JSON number and not a
        // text.
        m_fake.on("GET", "/api/settings", 200, R"({"storeName":"Shop","gstPercentage":)" + rate + "}");
        // The result is optional, so it is checked first: a fetch that failed cannot pass for one
        // that fell back to 18.
        const std::optional<StoreSettings> s = QCoro::waitFor(m_api->tryFetchSettings(3));
        QVERIFY(s);
        QCOMPARE(s->gstPercentage, read);
    }
};

QTEST_GUILESS_MAIN(TestBillFigures)
#include "tst_bill_figures.moc"

// Saving a sale when the service's answer is lost: the look-up of the bill's number among the
// latest bills, the kept bill number of a retried sale, the refusal of figures no request can
// carry, and the parking of the open sale when the session ends.

#include "till_fixture.h"

#include "models/bill.h"
#include "models/json_readers.h"
#include "services/service_error.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTask>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace veskora;
using namespace veskora::till_test;
using namespace Qt::StringLiterals;
using veskora::test::RecordedRequest;
using veskora::test::ScriptedResponse;

namespace {

// Bill look-ups and bill saves share the path /api/bills, so the path alone can't tell them apart.
// Requests keep the order requestsTo gives them in, and tests lean on that when they read sent[0],
// sent[1] or last() as successive sends.
QList<RecordedRequest> requestsOf(test::FakeService& fake, const QByteArray& method, const QByteArray& path) {
    QList<RecordedRequest> out;
    for (const RecordedRequest& r : fake.requestsTo(path))
        if (r.method == method)
            out.append(r);
    return out;
}

// The till picks the bill number itself, so tests can't know it beforehand and read it back from
// the JSON body that was sent.
QString billNumberOf(const RecordedRequest& r) {
    const OrderedJson body = OrderedJson::parse(r.body.toStdString());
    return QString::fromStdString(body.at("bill_number").get<std::string>());
}

// Lets a route handler return a plain answer in one expression; fields other than status and body
// keep their defaults, so it neither holds nor drops the connection.
ScriptedResponse answer(int status, const QByteArray& body) {
    ScriptedResponse r;
    r.status = status;
    r.body = body;
    return r;
}

// The number here is fixed and not copied from the request. Tests that follow a sale's number must
// therefore take it from the POST with billNumberOf, not from this answer.
const QByteArray kSavedBill = R"({"id":88,"bill_number":"ORD-9","total_amount":118})";

} // namespace

// Each test scripts the fake service's answers, runs checkout or holdForEndedSession on a new
// till, then checks three sides: the message the cashier would get, the requests that went out,
// and what is left in the cart or among the held bills.
class TestUncertainCheckout : public QObject {
    Q_OBJECT

    TillFixture f;

    // The latest bills: with the number of the last bill sent among them, without it, or a failed read.
    void routeLatestBills(const QString& mode) {
        // The handler runs long after this function has returned, so it captures a copy of the
        // pointer and of mode, not references to locals. It reads the recorded requests at the
        // time of the GET, when the POST being looked up is already among them.
        test::FakeService* fake = f.fake.get();
        f.fake->route("GET", "/api/bills", [fake, mode](const RecordedRequest&) {
            ScriptedResponse r;
            // A failed read is a case apart from a list without the bill: the first leaves the
            // outcome unknown, the second says the bill isn't there.
            if (mode == u"fails"_s) {
                r.status = 500;
                r.body = R"({"error":"database down"})";
                return r;
            }
            // The first entry is always some other sale, so a look-up that took the newest or
            // first bill without comparing numbers would return id 70 and fail. The array stays
            // open here because a second entry may follow.
            QByteArray list = R"([{"id":70,"bill_number":"ORD-000001-1000","total_amount":10})";
            if (mode == u"present"_s) {
                QByteArray number;
                // Runs through all the sends without stopping, so the number left is that of the
                // last POST.
                for (const RecordedRequest& sent : fake->requestsTo("/api/bills"))
                    if (sent.method == "POST")
                        number = billNumberOf(sent).toUtf8();
                // Id 71 occurs only in this entry. A test that gets it back knows the bill came
                // from the look-up and not from the answer to the POST, which would give 88.
                list += R"(,{"id":71,"bill_number":")" + number +
                        R"(","total_amount":118,"is_paid":1,"items":[{"id":9,"product_id":1,)"
                        R"("product_name":"Tea","price_used":100,"quantity":1,"total_price":100}]})";
            }
            // Closes the array for both remaining modes: two bills for "present", one for
            // "absent".
            r.body = list + "]";
            return r;
        });
    }

    // Sets how every following POST is answered until it is called again, as the retry test does
    // to go from time-outs to a saved bill. A mode not named in the branches, such as "saved",
    // gets the normal 201.
    void routeCreate(const QString& mode) {
        ScriptedResponse r;
        if (mode == u"time-out"_s) {
            // The answer is kept back until releaseAllHeld, so the till's own time limit is what
            // ends the wait.
            r.hold = true;
        } else if (mode == u"dropped"_s) {
            r.dropConnection = true;
        } else if (mode == u"500"_s) {
            r.status = 500;
            r.body = R"({"error":"db down"})";
        } else if (mode == u"not JSON"_s) {
            // The status says saved but the body holds no bill to read, so the till must look the
            // bill up just as if the answer had been lost.
            r.status = 201;
            r.body = "<html>saved</html>";
            r.contentType = "text/html";
        } else {
            r.status = 201;
            r.body = kSavedBill;
        }
        f.fake->on("POST", "/api/bills", r);
    }

private slots:
    void initTestCase() {
        qInstallMessageHandler(collectDebug);
        // Held bills record local times; the test fixes the zone so their stored text is known.
        qputenv("TZ", "UTC");
    }
    void init() {
        f.setUp();
        // Keeps the time-out rows quick. The value is repeated in the expected text "timed out
        // after 300 ms", and the delayed answer in endedSessionDuringTheSave has to stay below it;
        // change them together.
        ApiService::timeLimits().standard = std::chrono::milliseconds(300);
    }
    // A clock fixed by one test must not reach the next. Held answers are released while the fake
    // service still exists, so this has to come before tearDown.
    void cleanup() {
        AppClock::reset();
        f.fake->releaseAllHeld();
        f.tearDown();
    }

    void unansweredSaveLooksTheBillUp_data() {
        QTest::addColumn<QString>("create");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("failure"); // a prefix; empty when the sale counts as saved
        QTest::addColumn<int>("lookUps");

        // The three time-out rows differ only in the look-up: bill found means saved, bill not
        // found gives the time-out as the failure, and a failed look-up gives the warning to check
        // Orders first.
        QTest::newRow("time-out, bill among the latest") << u"time-out"_s << u"present"_s << QString() << 1;
        QTest::newRow("time-out, bill not among the latest")
            << u"time-out"_s << u"absent"_s << u"Exception: The request timed out after 300 ms"_s << 1;
        QTest::newRow("time-out, the look-up fails too")
            << u"time-out"_s << u"fails"_s
            << u"Exception: The bill may have been saved. Check Orders before saving again."_s << 1;
        QTest::newRow("connection dropped, bill among the latest") << u"dropped"_s << u"present"_s << QString() << 1;
        // The expected text stops after the colon because only a prefix is compared; the rest of
        // the message is left open.
        QTest::newRow("connection dropped, bill not among the latest")
            << u"dropped"_s << u"absent"_s << u"Exception: Connection failed: "_s << 1;
        QTest::newRow("unreadable 201 answer, bill among the latest")
            << u"not JSON"_s << u"present"_s << QString() << 1;
        // The bill is among the latest on purpose: a look-up made here by mistake would find it
        // and turn the failure into a saved sale, besides breaking the count of 0.
        QTest::newRow("the service answers 500: no look-up")
            << u"500"_s << u"present"_s << uR"(Exception: Failed to create bill: {"error":"db down"})"_s << 0;
    }

    void unansweredSaveLooksTheBillUp() {
        QFETCH(QString, create);
        QFETCH(QString, latest);
        QFETCH(QString, failure);
        QFETCH(int, lookUps);
        routeCreate(create);
        routeLatestBills(latest);
        auto pos = f.makeTill();
        pos->addToCart(makeProduct(1, u"Tea"_s, 100, 18.0));

        Bill saved;
        // Written out instead of using failureOf because the test also needs the Bill that
        // checkout returns. The captures live in the lambda object, not in the coroutine, so run
        // must stay alive until waitFor has finished.
        auto run = [&]() -> QCoro::Task<QString> {
            try {
                saved = co_await pos->checkout(true, u"cash"_s, 1);
            } catch (const std::exception& e) {
                co_return ServiceError::describe(e);
            }
            co_return QString();
        };
        const QString message = QCoro::waitFor(run());

        // Counts the look-ups exactly, so one that is repeated fails as well as one that is left
        // out.
        QCOMPARE(requestsOf(*f.fake, "GET", "/api/bills").size(), lookUps);
        QVERIFY(!pos->isSaving());
        if (failure.isEmpty()) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            // Id, number and items all come from the entry in the list of latest bills, which
            // shows that the found bill is returned whole and can stand in for the lost answer.
            QCOMPARE(saved.id, 71);
            QCOMPARE(saved.billNumber, billNumberOf(requestsOf(*f.fake, "POST", "/api/bills").last()));
            QCOMPARE(saved.items.size(), size_t(1));
            QCOMPARE(saved.items[0].productName, u"Tea"_s);
            // The normal end of a sale: catalogue reloaded, cart emptied.
            QVERIFY(pos->cartItems().empty());
            QCOMPARE(requestsOf(*f.fake, "GET", "/api/products").size(), 1);
        } else {
            // After a failure the cart must be as it was, or the cashier could not save the same
            // sale again. The catalogue isn't reloaded either, as that belongs to a finished sale.
            QVERIFY2(message.startsWith(failure), qPrintable(message));
            QCOMPARE(pos->cartItems().size(), size_t(1));
            QCOMPARE(pos->cartItems()[0].quantity, 1);
            QCOMPARE(requestsOf(*f.fake, "GET", "/api/products").size(), 0);
        }
    }

    // The same sale sent again keeps its number; a changed cart, or the next sale, gets a new one.
    void retryOfTheSameSaleKeepsItsNumber() {
        // With the bill never among the latest, each look-up reports it as not stored, so each
        // further Save really sends again and leaves a POST whose number can be compared.
        routeCreate(u"time-out"_s);
        routeLatestBills(u"absent"_s);
        auto pos = f.makeTill();
        pos->addToCart(makeProduct(1, u"Tea"_s, 100, 18.0));
        pos->setCustomerDetails(u"Walk-in Customer"_s, u"0000000000"_s);

        QVERIFY(!QCoro::waitFor(failureOf(pos->checkout(true, u"cash"_s, 1))).isEmpty());
        QVERIFY(!QCoro::waitFor(failureOf(pos->checkout(true, u"cash"_s, 1))).isEmpty());
        QList<RecordedRequest> sent = requestsOf(*f.fake, "POST", "/api/bills");
        QCOMPARE(sent.size(), 2);
        const QString first = billNumberOf(sent[0]);
        QVERIFY(first.startsWith(u"ORD-"_s));
        QCOMPARE(billNumberOf(sent[1]), first);

        // A changed cart is another sale.
        pos->addToCart(makeProduct(2, u"Cab"_s, 50, 5.0));
        // The sale before it was never confirmed, yet its number isn't carried over: the kept
        // number belongs to the contents of the cart, not to the till.
        QVERIFY(!QCoro::waitFor(failureOf(pos->checkout(true, u"cash"_s, 1))).isEmpty());
        sent = requestsOf(*f.fake, "POST", "/api/bills");
        QCOMPARE(sent.size(), 3);
        const QString changed = billNumberOf(sent[2]);
        QVERIFY(changed != first);

        // Saved at last under that number; the next sale starts a new one.
        routeCreate(u"saved"_s);
        // Same cart as the failed third send, so the fourth must repeat that number. Success also
        // empties the cart and ends the use of the number.
        QCOMPARE(QCoro::waitFor(failureOf(pos->checkout(true, u"cash"_s, 1))), QString());
        sent = requestsOf(*f.fake, "POST", "/api/bills");
        QCOMPARE(billNumberOf(sent[3]), changed);
        // Rebuilds the very cart that was just saved, one Tea and one Cab. A different number can
        // then only come from its being a new sale, not from different contents.
        pos->addToCart(makeProduct(1, u"Tea"_s, 100, 18.0));
        pos->addToCart(makeProduct(2, u"Cab"_s, 50, 5.0));
        QCOMPARE(QCoro::waitFor(failureOf(pos->checkout(true, u"cash"_s, 1))), QString());
        sent = requestsOf(*f.fake, "POST", "/api/bills");
        QVERIFY(billNumberOf(sent[4]) != changed);
    }

    // A service that stores every bill it is sent, repeated numbers included, and then answers
    // as the row says: each sale must be stored exactly once however the answers went. posts and
    // gets are the answers in turn (the last one repeats); each Save is one attempt.
    void oneBillPerSale_data() {
        // A word beginning with "store" makes the service keep the bill; the ending says how it
        // answers. "store, drop" is thus a saved bill whose answer is lost, while "drop" alone
        // loses both.
        QTest::addColumn<QStringList>("posts");
        QTest::addColumn<QStringList>("gets");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("lastFailure"); // a prefix; empty when the last Save counts as saved

        const QString mayBe = u"Exception: The bill may have been saved. Check Orders before saving again."_s;
        // First Save: the POST is stored, its answer dropped, the look-up fails. Second Save: the
        // look-up runs before any send and finds the bill, so two attempts make one POST and one
        // stored bill.
        QTest::newRow("dropped, look-up fails, Save again finds it")
            << QStringList{u"store, drop"_s} << QStringList{u"fails"_s, u"works"_s} << 2 << 1 << 1 << QString();
        // The single "fails" repeats, so the second Save still can't learn what happened and must
        // not send: a second POST would store the sale twice.
        QTest::newRow("dropped, look-up fails, and fails again: nothing re-sent")
            << QStringList{u"store, drop"_s} << QStringList{u"fails"_s} << 2 << 1 << 1 << mayBe;
        // Here the second Save's look-up works and shows an empty list, which is what allows the
        // second POST.
        QTest::newRow("dropped before storing, look-up fails, Save again sends it once")
            << QStringList{u"drop"_s, u"store, answer"_s} << QStringList{u"fails"_s, u"works"_s} << 2 << 1 << 2
            << QString();
        QTest::newRow("201 {} but stored: found at once")
            << QStringList{u"store, empty"_s} << QStringList{u"works"_s} << 1 << 1 << 1 << QString();
        // A 201 alone doesn't count as saved: the answer has no bill, the look-up finds none, and
        // the cart must stay.
        QTest::newRow("201 {} and not stored: not a saved sale")
            << QStringList{u"empty"_s} << QStringList{u"works"_s} << 1 << 0 << 1
            << u"Exception: The service's answer did not include the saved bill"_s;
        QTest::newRow("201 {} and not stored, Save again sends it once")
            << QStringList{u"empty"_s, u"store, answer"_s} << QStringList{u"works"_s} << 2 << 1 << 2 << QString();
        // A 500 can come after the bill was stored. The first Save just fails; it is the look-up
        // at the start of the second that keeps the sale from being stored twice.
        QTest::newRow("500 after storing, Save again finds it")
            << QStringList{u"store, 500"_s} << QStringList{u"works"_s} << 2 << 1 << 1 << QString();
        QTest::newRow("500 without storing, Save again sends it once")
            << QStringList{u"500"_s, u"store, answer"_s} << QStringList{u"works"_s} << 2 << 1 << 2 << QString();
        // Unlike the first Save's plain 500, the message of the second is the "may have been
        // saved" warning, since the look-up it depends on failed.
        QTest::newRow("500, Save again while the look-up fails: nothing re-sent")
            << QStringList{u"store, 500"_s} << QStringList{u"fails"_s} << 2 << 1 << 1 << mayBe;
        QTest::newRow("time-out after storing, look-up fails, Save again finds it")
            << QStringList{u"store, hold"_s} << QStringList{u"fails"_s, u"works"_s} << 2 << 1 << 1 << QString();
        QTest::newRow("time-out without storing, Save again sends it once")
            << QStringList{u"hold"_s, u"store, answer"_s} << QStringList{u"works"_s} << 2 << 1 << 2 << QString();
    }

    void oneBillPerSale() {
        QFETCH(QStringList, posts);
        QFETCH(QStringList, gets);
        QFETCH(int, attempts);
        QFETCH(int, stored);
        QFETCH(int, sent);
        QFETCH(QString, lastFailure);

        // The handlers capture by value and are not mutable, so plain counters would be constant
        // copies. Shared pointers let them change the values, let the test read the list
        // afterwards, and keep the data alive as long as the handlers.
        auto storedBills = std::make_shared<QByteArrayList>(); // the stored bills' numbers
        auto postsSeen = std::make_shared<int>(0);
        auto getsSeen = std::make_shared<int>(0);
        f.fake->route("POST", "/api/bills", [=](const RecordedRequest& r) {
            // The index stops at the last entry: with two answers, calls 1, 2 and 3 use entries 0,
            // 1 and 1.
            const QString mode = posts.at(std::min(int(posts.size()) - 1, (*postsSeen)++));
            const QByteArray number = billNumberOf(r).toUtf8();
            if (mode.startsWith(u"store"_s))
                storedBills->append(number);
            // 201 is set first because the "empty" and normal answers both use it; only the 500
            // replaces the whole answer.
            ScriptedResponse out;
            out.status = 201;
            if (mode.endsWith(u"drop"_s))
                out.dropConnection = true;
            else if (mode.endsWith(u"hold"_s))
                out.hold = true;
            else if (mode.endsWith(u"500"_s))
                out = answer(500, R"({"error":"db down"})");
            else if (mode.endsWith(u"empty"_s))
                out.body = "{}";
            else
                out.body = R"({"id":)" + QByteArray::number(100 + storedBills->size()) + R"(,"bill_number":")" +
                           number + R"(","total_amount":118})";
            return out;
        });
        // The list is built from what the POST handler really stored, so whether a look-up finds
        // the sale follows from the posts column and can't contradict it.
        f.fake->route("GET", "/api/bills", [=](const RecordedRequest&) {
            const QString mode = gets.at(std::min(int(gets.size()) - 1, (*getsSeen)++));
            if (mode == u"fails"_s)
                return answer(500, R"({"error":"database down"})");
            // Ids match those given on creation: the first stored bill gets 100 + 1 there and 101
            // + 0 here. With nothing stored the result is an empty array, a valid answer meaning
            // "not there".
            QByteArray list = "[";
            for (int i = 0; i < storedBills->size(); ++i)
                list += QByteArray(i ? "," : "") + R"({"id":)" + QByteArray::number(101 + i) + R"(,"bill_number":")" +
                        storedBills->at(i) +
                        R"(","total_amount":118,"items":[{"id":9,"product_id":1,"product_name":"Tea",)"
                        R"("price_used":100,"quantity":1,"total_price":100}]})";
            return answer(200, list + "]");
        });
        auto pos = f.makeTill();
        pos->addToCart(makeProduct(1, u"Tea"_s, 100, 18.0));

        QString failure;
        // Only the message of the last attempt is kept, as lastFailure describes that one.
        // Releasing held answers after each attempt leaves no connection waiting when the next
        // begins, and saving must have ended every time or the next Save could not be judged.
        for (int i = 0; i < attempts; ++i) {
            failure = QCoro::waitFor(failureOf(pos->checkout(true, u"cash"_s, 1)));
            f.fake->releaseAllHeld();
            QVERIFY(!pos->isSaving());
        }

        // The two counts differ on purpose: sent may be 2 where the first POST was lost before
        // storing, but stored may never pass 1.
        QCOMPARE(int(storedBills->size()), stored);
        QCOMPARE(int(requestsOf(*f.fake, "POST", "/api/bills").size()), sent);
        // Every send of the sale carried one number.
        for (const RecordedRequest& r : requestsOf(*f.fake, "POST", "/api/bills"))
            QCOMPARE(billNumberOf(r), billNumberOf(requestsOf(*f.fake, "POST", "/api/bills").first()));
        if (lastFailure.isEmpty()) {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QVERIFY(pos->cartItems().empty());
        } else {
            QVERIFY2(failure.startsWith(lastFailure), qPrintable(failure));
            QCOMPARE(pos->cartItems().size(), size_t(1));
        }
    }

    // A service answer to the retry is a definite failure; the number stays for the same sale.
    void figuresNoRequestCanCarry_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<double>("lineGst");
        QTest::addColumn<double>("storeGst");
        QTest::addColumn<double>("billDiscount");
        QTest::addColumn<bool>("refused");
        const double nan = std::numeric_limits<double>::quiet_NaN();

        // Twice 1e308 is 2e308, beyond the largest double of about 1.8e308, so the sum becomes
        // infinity.
        QTest::newRow("price 1e308 twice: the subtotal is infinite") << 1e308 << 2 << 5.0 << 18.0 << 0.0 << true;
        QTest::newRow("GST rate 1e308 from the service") << 100.0 << 1 << 1e308 << 18.0 << 0.0 << true;
        // From 2^53 on, doubles are 2 apart, so 2^53 + 2 is the very next value above the limit.
        // With the GST rates at 0 the total equals the price exactly, here and in the row for 2^53
        // itself.
        QTest::newRow("total 2^53 + 2") << 9007199254740994.0 << 1 << 0.0 << 0.0 << 0.0 << true;
        // NaN makes every ordered comparison false, so a check that only asks whether an amount is
        // above the limit would let it through.
        QTest::newRow("bill discount not a number") << 100.0 << 1 << 5.0 << 18.0 << nan << true;
        QTest::newRow("total exactly 2^53 goes out") << 9007199254740992.0 << 1 << 0.0 << 0.0 << 0.0 << false;
    }

    void figuresNoRequestCanCarry() {
        QFETCH(double, price);
        QFETCH(int, quantity);
        QFETCH(double, lineGst);
        QFETCH(double, storeGst);
        QFETCH(double, billDiscount);
        QFETCH(bool, refused);
        // The service would accept the bill, so a refusal can only come from the till.
        routeCreate(u"saved"_s);
        f.settings.gstPercentage = storeGst;
        auto pos = f.makeTill();
        auto product = makeProduct(3, u"Gold Bar"_s, price, lineGst);
        // Adding the same product again raises the quantity of its line; the checks below expect
        // one line with the full quantity.
        for (int i = 0; i < quantity; ++i)
            pos->addToCart(product);
        pos->setDiscount(u"fixed"_s, billDiscount);
        // A customer to resolve: not even that request may go out.
        pos->setCustomerDetails(u"Asha"_s, u"9876543210"_s);

        const QString message = QCoro::waitFor(failureOf(pos->checkout(true, u"cash"_s, 1)));
        if (refused) {
            QCOMPARE(message, u"Exception: The bill was not saved: an amount is not a number or is too large. "
                              "Check the prices, quantities and discounts."_s);
            // Counts requests to every path, so a customer look-up or a catalogue reload would
            // fail this too.
            QCOMPARE(f.fake->requestCount(), 0);
            QCOMPARE(pos->cartItems().size(), size_t(1));
            QCOMPARE(pos->cartItems()[0].quantity, quantity);
            QCOMPARE(pos->customerName(), u"Asha"_s);
            QVERIFY(!pos->isSaving());
        } else {
            QCOMPARE(message, QString());
            const QList<RecordedRequest> sent = requestsOf(*f.fake, "POST", "/api/bills");
            QCOMPARE(sent.size(), 1);
            // Compared as text to pin how the number is written: in full, with no exponent. The
            // comma after it rules out further digits or a decimal part.
            QVERIFY2(sent[0].body.contains(R"("subtotal":9007199254740992,)"), sent[0].body.constData());
            QVERIFY2(sent[0].body.contains(R"("total_amount":9007199254740992,)"), sent[0].body.constData());
        }
    }

    // The session ends with a sale open: it is parked under the shop, stored as written below.
    void endedSessionHoldsTheOpenSale() {
        // The held bill's id and held_at both come from the clock, so the stored text can only be
        // compared whole with the time fixed.
        AppClock::setNow(QDateTime(QDate(2026, 12, 31), QTime(10, 15, 30, 250), Qt::UTC));
        auto pos = f.makeTill();
        pos->addToCart(makeProduct(2, u"Cab"_s, 50, 5.0));
        pos->addToCart(makeProduct(2, u"Cab"_s, 50, 5.0));
        pos->setCustomerDetails(u"Meera"_s, u"9000000001"_s);
        pos->setDiscount(u"percentage"_s, 10);
        pos->setIsPaid(true);
        pos->setPaymentMethod(u"upi"_s);
        const quint64 generation = pos->saleGeneration();

        // Holding and clearing are done when the call returns; nothing is awaited before the
        // checks.
        const SessionEndHold held = pos->holdForEndedSession();
        QCOMPARE(held.kind, SessionEndHold::Kind::Held);
        QCOMPARE(held.title, u"Hold #1 - Meera"_s);
        QVERIFY(pos->cartItems().empty());
        QCOMPARE(pos->customerName(), QString());
        QVERIFY(pos->saleGeneration() != generation);
        QCOMPARE(pos->heldBills().size(), 1);

        // 2026-12-31T10:15:30.250Z is 1798712130250 ms after the epoch.
        const QString expected =
            uR"([{"id":"HOLD-1798712130250","title":"Hold #1 - Meera",)"
            uR"("customer":{"id":1,"business_id":1,"name":"Walk-in Customer","phone":"0000000000","email":null,"address":"In-Store Cash Counter"},)"
            uR"("customer_name":"Meera","customer_phone":"9000000001",)"
            uR"("items":[{"product":{"id":2,"business_id":12,"name":"Cab","type":"package","category_id":null,)"
            uR"("media_id":null,"stock":0,"price":50.0,"sale_price":0.0,"gst_percentage":5.0,"barcode":null},)"
            uR"("quantity":2,"price_used":50.0,"gst_percentage":5.0,"discount_type":"fixed","discount_value":0.0}],)"
            uR"("discount_value":10.0,"discount_type":"percentage","payment_method":"upi","is_paid":true,)"
            uR"("split_payments":[],"held_at":"2026-12-31T10:15:30.250"}])"_s;
        // A comparison of the whole text also pins the order of the keys, the form of numbers
        // (50.0, not 50) and the nulls for absent values. A change to any of them changes what is
        // kept on the device and shows up here.
        QCOMPARE(f.prefs().values.value(u"held_bills_12"_s).toString(), expected);

        // Nothing open: nothing held.
        QCOMPARE(pos->holdForEndedSession().kind, SessionEndHold::Kind::Nothing);
        // The second call neither repeats the held sale nor adds an empty one.
        QCOMPARE(pos->heldBills().size(), 1);
    }

    // An edited bill is on the service already; a held copy would be saved a second time.
    void endedSessionDropsAnEdit() {
        auto pos = f.makeTill();
        auto doc = JsonDocument::parse(QByteArray(
            R"({"id":55,"business_id":12,"bill_number":"ORD-1","items":[{"id":501,"product_id":2,"product_name":"Cab","price_used":50,"quantity":2}]})"));
        pos->loadBillForEditing(Bill::fromMap(doc->root()));
        // The kind differs from Held and carries the bill's number, so the caller can say which
        // edit was dropped.
        const SessionEndHold held = pos->holdForEndedSession();
        QCOMPARE(held.kind, SessionEndHold::Kind::EditDropped);
        QCOMPARE(held.billNumber, u"ORD-1"_s);
        QVERIFY(!pos->editingBill());
        QVERIFY(pos->cartItems().empty());
        QVERIFY(pos->heldBills().isEmpty());
        // The key must be absent altogether; an empty list written under it would fail.
        QVERIFY(!f.prefs().values.contains(u"held_bills_12"_s));
    }

    // The session ends while the bill is on its way and the service refuses it: the held sale stays.
    // Had it been saved, the held copy would go.
    void endedSessionDuringTheSave_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("heldAfter");
        QTest::newRow("refused: the held sale stays") << 422 << 1;
        QTest::newRow("saved after all: its held copy goes") << 201 << 0;
    }

    void endedSessionDuringTheSave() {
        QFETCH(int, status);
        QFETCH(int, heldAfter);
        ScriptedResponse r;
        r.status = status;
        r.body = status == 201 ? kSavedBill : QByteArray(R"({"error":"no"})");
        // Long enough for the session to end while the save is under way, yet below the 300 ms
        // limit, so the till gets the real answer and not a time-out.
        r.delayMs = 150;
        f.fake->on("POST", "/api/bills", r);
        auto pos = f.makeTill();
        pos->addToCart(makeProduct(1, u"Tea"_s, 100, 18.0));
        auto task = failureOf(pos->checkout(true, u"cash"_s, 1));
        // The hold must come after the POST has reached the service; any earlier and this would
        // only be an open sale being parked, as in endedSessionHoldsTheOpenSale.
        QVERIFY(f.fake->waitForRequests(1, 2000));
        QCOMPARE(pos->holdForEndedSession().kind, SessionEndHold::Kind::Held);
        // A QCoro task can be moved but not copied. Waiting for it lets the late answer arrive,
        // which decides what becomes of the held copy.
        QCoro::waitFor(std::move(task));
        // With 422 the held copy is the only record of the sale, so 1 remains; with 201 the
        // service has the bill, and keeping the copy would invite a second save.
        QCOMPARE(int(pos->heldBills().size()), heldAfter);
        // Holds for the refusal too: the sale stays among the held bills and isn't put back in the
        // cart as well.
        QVERIFY(pos->cartItems().empty());
        QVERIFY(!pos->isSaving());
    }
};

// No widgets are used, so a core application is enough: it supplies the event loop that the
// requests, timers and waitFor run on, without a display.
QTEST_GUILESS_MAIN(TestUncertainCheckout)
#include "tst_uncertain_checkout.moc"

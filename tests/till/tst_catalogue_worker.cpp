// The till's catalogue read on its worker thread: an older reload finishing last is dropped, a
// failed reload keeps the catalogue it had, a till gone while the worker builds is no crash, a
// save clears its cart only once the reload's catalogue is in, and a gzip answer reads the same.

#include "till_fixture.h"

#include "fake_service.h"
#include "widget_helpers.h"

#include "models/bill.h"
#include "providers/catalogue_index.h"

#include <QCoro/QCoroTask>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

using namespace veskora;
using namespace veskora::till_test;
using namespace Qt::StringLiterals;
using veskora::test::ScriptedResponse;

namespace {

// Neither id nor barcode matches what the tests look up in the fixture's six products, so names
// and a scan of 7001 or 8901 tell which of the two catalogues is in place.
const QByteArray kTwoProducts = R"([
 {"id":21,"business_id":12,"name":"Filter Coffee","type":"cooked","stock":3,"price":30,"barcode":"7001"},
 {"id":22,"business_id":12,"name":"Rusk","type":"package","stock":9,"price":45}
])";

const QByteArray kSavedBill = R"({"id":88,"bill_number":"ORD-9","total_amount":249})";

// Joined in catalogue order, so one comparison checks which products are there and their order.
QString namesOf(const PosProvider& pos) {
    QStringList names;
    for (const auto& p : pos.products())
        names << p->name;
    return names.join(u',');
}

ScriptedResponse answer(const QByteArray& body, bool held = false, int status = 200) {
    ScriptedResponse r;
    r.status = status;
    r.body = body;
    r.hold = held;
    return r;
}

// Holds the catalogue worker's one thread until released, so a build waits in its queue.
class WorkerBlock {
public:
    // Returns only once the task is running, hence after any work queued earlier. From then on a
    // build started by a load has to queue behind it. The task uses this object's semaphores, so
    // the block has to outlive the task's wait.
    WorkerBlock() {
        catalogueWorker().start([this] {
            m_started.release();
            m_release.acquire();
        });
        m_started.acquire();
    }
    ~WorkerBlock() { release(); }
    void release() {
        // The flag makes a second call do nothing: the tests release by hand, and the destructor
        // then calls this again. It also lets the worker go when a failed check leaves the scope
        // early.
        if (!m_released) {
            m_released = true;
            m_release.release();
        }
    }

private:
    QSemaphore m_started;
    QSemaphore m_release;
    bool m_released = false;
};

// Lets the client take every answer the fake service has sent.
void settle(int ms = 150) {
    // Runs the event loop while it waits, so replies are taken in; a plain sleep would hold them
    // back.
    QTest::qWait(ms);
}

} // namespace

class TestCatalogueWorker : public QObject {
    Q_OBJECT

    TillFixture f;

private slots:
    void initTestCase() { qInstallMessageHandler(collectDebug); }
    void init() { f.setUp(); }
    // The worker is drained before the fixture is taken down, so a build still queued by one test
    // cannot run on into the next.
    void cleanup() {
        catalogueWorker().waitForDone();
        f.tearDown();
    }

    void olderReloadFinishingLastIsDropped_data();
    void olderReloadFinishingLastIsDropped();
    void failedReloadKeepsCatalogue_data();
    void failedReloadKeepsCatalogue();
    void tillGoneWhileWorkerBuilds();
    void saveClearsCartAfterReloadIsIn();
    void gzipAnswerReadsTheSame_data();
    void gzipAnswerReadsTheSame();
};

// The 600 ms gap fixes which load ends first. In the first row the newer is answered at once and
// the older 600 ms later, so the two products must be in after both steps. In the second row the
// six products show first and the two replace them.
void TestCatalogueWorker::olderReloadFinishingLastIsDropped_data() {
    QTest::addColumn<int>("olderDelayMs");
    QTest::addColumn<int>("newerDelayMs");
    QTest::addColumn<QString>("afterFirstDone");
    // The older load asks first and is answered the six products, the newer the two.
    QTest::newRow("older answer comes last: dropped") << 600 << 0 << u"Filter Coffee,Rusk"_s;
    QTest::newRow("older answer comes first: the newer replaces it")
        << 0 << 600 << u"Masala Tea,Cab,Soap Bar,Dup code,Plain,Offer Pack"_s;
}

void TestCatalogueWorker::olderReloadFinishingLastIsDropped() {
    QFETCH(int, olderDelayMs);
    QFETCH(int, newerDelayMs);
    QFETCH(QString, afterFirstDone);
    int asked = 0;
    // The answer goes by order of arrival: the first request gets the six products and the older
    // delay, a later one the two products and the newer delay.
    f.fake->route("GET", "/api/products", [&](const test::RecordedRequest&) {
        ScriptedResponse r = answer(++asked == 1 ? kProducts : kTwoProducts);
        r.delayMs = asked == 1 ? olderDelayMs : newerDelayMs;
        return r;
    });
    auto pos = f.makeTill();
    auto older = pos->loadCatalog();
    // The second load may start only when the first request has arrived; otherwise the two could
    // swap answers.
    QVERIFY(test::waitUntil([&] { return asked == 1; }));
    auto newer = pos->loadCatalog();
    // Either load may be the first to end, depending on the row, so the wait takes whichever is
    // ready.
    QVERIFY(test::waitUntil([&] { return older.isReady() || newer.isReady(); }));
    QCOMPARE(namesOf(*pos), afterFirstDone);
    QVERIFY(pos->isLoading()); // the other load still runs
    QVERIFY(test::waitUntil([&] { return older.isReady() && newer.isReady(); }));
    QCOMPARE(namesOf(*pos), u"Filter Coffee,Rusk"_s);
    // A scan has to follow the same catalogue as the product list: the new code is found and the
    // replaced one is gone.
    QCOMPARE(pos->productForBarcode(u"7001"_s)->id, qint64(21));
    QVERIFY(!pos->productForBarcode(u"8901"_s));
    QVERIFY(!pos->isLoading());
    QVERIFY(!pos->catalogueLoadFailed());
}

void TestCatalogueWorker::failedReloadKeepsCatalogue_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("requestLog"); // "" when the request logs nothing
    QTest::newRow("refused") << 500 << QByteArray(R"({"error":"down"})") << false << QString();
    QTest::newRow("not JSON") << 200 << QByteArray("<html>busy</html>") << false
                              << u"API fetchProducts error: "_s;
    // The first element is a sound product, yet the 7 after it fails the whole list, so Tea must
    // not show up in the till.
    QTest::newRow("element not an object") << 200 << QByteArray(R"([{"id":1,"name":"Tea"},7])") << false
                                           << u"API fetchProducts error: "_s;
    QTest::newRow("not a list") << 200 << QByteArray(R"({"data":[]})") << false << QString();
    QTest::newRow("connection dropped") << 200 << QByteArray() << true << u"API fetchProducts error: "_s;
}

void TestCatalogueWorker::failedReloadKeepsCatalogue() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, drop);
    QFETCH(QString, requestLog);
    auto pos = f.makeTill();
    QCoro::waitFor(pos->loadCatalog());
    // Makes sure there is a catalogue to keep before the bad answer is set up.
    QCOMPARE(pos->products().size(), size_t(6));

    ScriptedResponse bad = answer(body, false, status);
    bad.dropConnection = drop;
    f.fake->on("GET", "/api/products", bad);
    // Drops the lines of the first load, so the log checks below can only be met by the failed
    // one.
    debugLines().clear();
    QCoro::waitFor(pos->loadCatalog());
    QVERIFY(pos->catalogueLoadFailed());
    QVERIFY(!pos->isLoading());
    QCOMPARE(namesOf(*pos), u"Masala Tea,Cab,Soap Bar,Dup code,Plain,Offer Pack"_s);
    QCOMPARE(pos->productForBarcode(u"8901"_s)->id, qint64(1));
    QVERIFY(logged(u"Error loading POS catalog: "_s));
    if (!requestLog.isEmpty())
        QVERIFY(logged(requestLog));

    // A later good answer must clear the failure mark and replace the kept catalogue.
    f.fake->on("GET", "/api/products", 200, kTwoProducts);
    QCoro::waitFor(pos->loadCatalog());
    QVERIFY(!pos->catalogueLoadFailed());
    QCOMPARE(namesOf(*pos), u"Filter Coffee,Rusk"_s);
}

void TestCatalogueWorker::tillGoneWhileWorkerBuilds() {
    auto pos = f.makeTill();
    // Declared outside the block's scope and filled inside it, so the load outlives both the till
    // and the block.
    std::optional<QCoro::Task<>> load;
    {
        WorkerBlock block;
        load.emplace(pos->loadCatalog());
        // Products, categories and dues answered and taken: the build waits for the worker.
        QVERIFY(f.fake->waitForRequests(3));
        settle();
        // Proves the build is still pending, so the till really goes away in the middle of a load.
        QVERIFY(!load->isReady());
        pos.reset();
        block.release();
    }
    // The build ends on the worker first; the wait after it runs the event loop so the load can
    // finish on this thread.
    catalogueWorker().waitForDone();
    QVERIFY(test::waitUntil([&] { return load->isReady(); }));
}

void TestCatalogueWorker::saveClearsCartAfterReloadIsIn() {
    f.fake->on("POST", "/api/bills", 200, kSavedBill);
    auto pos = f.makeTill();
    QCoro::waitFor(pos->loadCatalog());
    pos->addToCart(pos->products().front());
    // Set after the first load, so only the reload that follows the save gets the two products.
    f.fake->on("GET", "/api/products", 200, kTwoProducts);

    std::optional<QCoro::Task<Bill>> save;
    {
        WorkerBlock block;
        save.emplace(pos->checkout(true, u"cash"_s, 1));
        // The first of the two requests is the load above, the second the reload made by the
        // checkout.
        QVERIFY(test::waitUntil([&] { return f.fake->requestsTo("/api/products").size() == 2; }));
        settle();
        // The bill is saved and the reload's answer is here, but its catalogue is not built yet.
        QVERIFY(!save->isReady());
        QVERIFY(pos->isSaving());
        QCOMPARE(pos->cartItems().size(), size_t(1));
        QCOMPARE(namesOf(*pos), u"Masala Tea,Cab,Soap Bar,Dup code,Plain,Offer Pack"_s);
        block.release();
    }
    QVERIFY(test::waitUntil([&] { return save->isReady(); }));
    QVERIFY(pos->cartItems().empty());
    QVERIFY(!pos->isSaving());
    QCOMPARE(namesOf(*pos), u"Filter Coffee,Rusk"_s);
}

void TestCatalogueWorker::gzipAnswerReadsTheSame_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("lastBarcode");
    QTest::newRow("six products") << kProducts << 6 << u"Offer Pack"_s << QString();
    // 13 MB that compress far better than 40 to 1, past the size where Qt starts checking the
    // ratio of a decompressed answer.
    QByteArray large = "[";
    const QByteArray filler(600, 'x');
    // Ids count from 1 but names and barcodes from 0: the last product has id 20000, name Item
    // 19999 and barcode B19999. The filler alone comes to 600 x 20000 = 12 million bytes.
    for (int i = 0; i < 20000; ++i) {
        if (i)
            large += ',';
        large += R"({"id":)" + QByteArray::number(i + 1) + R"(,"business_id":12,"name":"Item )" +
                 QByteArray::number(i) + R"(","type":"package","stock":1,"price":10,"barcode":"B)" +
                 QByteArray::number(i) + R"(","description":")" + filler + R"("})";
    }
    large += "]";
    QTest::newRow("20,000 products, 13 MB") << large << 20000 << u"Item 19999"_s << u"B19999"_s;
}

void TestCatalogueWorker::gzipAnswerReadsTheSame() {
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    QFETCH(QString, lastName);
    QFETCH(QString, lastBarcode);
    ScriptedResponse compressed = answer(body);
    compressed.gzip = true;
    f.fake->on("GET", "/api/products", compressed);
    auto pos = f.makeTill();
    QCoro::waitFor(pos->loadCatalog());

    const test::RecordedRequest request = f.fake->requestsTo("/api/products").value(0);
    // Shows that the client itself offered gzip, not merely that it coped with a compressed body.
    QVERIFY2(request.header("accept-encoding").contains("gzip"), request.header("accept-encoding").constData());
    QVERIFY(!pos->catalogueLoadFailed());
    QCOMPARE(pos->products().size(), size_t(count));
    QCOMPARE(pos->products().back()->name, lastName);
    // A product without a barcode counts as an empty text here, which is what the six-product row
    // expects of its last one.
    QCOMPARE(pos->products().back()->barcode.value_or(QString()), lastBarcode);
    QCOMPARE(pos->products().front()->id, qint64(1));
}

QTEST_GUILESS_MAIN(TestCatalogueWorker)
#include "tst_catalogue_worker.moc"

// The catalogue answer read as it arrives: a list fed in pieces gives the elements and outcome
// of the same text read whole, however it is cut; the HTTP client hands a 200 body to its stream
// and keeps other bodies in the answer; and the till reads a large answer that comes over many
// reads into the same catalogue, while one that turns out malformed late fails cleanly and
// keeps the catalogue the till had.

#include "till_fixture.h"

#include "fake_service.h"

#include "models/json_readers.h"
#include "services/auth_http_client.h"

#include <QCoro/QCoroTask>
#include <QtTest>

using namespace veskora;
using namespace veskora::till_test;
using namespace Qt::StringLiterals;
using veskora::test::ScriptedResponse;

namespace {

using ArrayRead = JsonDocument::ArrayRead;

// The ids of `count` objects as a list's text: [{"id":1,"name":"P1"},...].
QByteArray listOf(int count) {
    QByteArray text = "[";
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            text += ',';
        text += R"({"id":)" + QByteArray::number(i) + R"(,"name":"P)" + QByteArray::number(i) + R"("})";
    }
    return text + ']';
}

// A large shop's answer: products "Item 1" to "Item <count>", each with a barcode "B<id>".
QByteArray shopAnswerWithBarcodes(int count) {
    QByteArray text = "[";
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            text += ',';
        text += R"({"id":)" + QByteArray::number(i) + R"(,"business_id":12,"name":"Item )" + QByteArray::number(i) +
                R"(","type":"package","stock":4,"price":"10.50","barcode":"B)" + QByteArray::number(i) +
                R"(","description":"Packed fresh, keep in a cool and dry place"})";
    }
    return text + ']';
}

struct StreamRead {
    ArrayRead outcome;
    QString ids;
    int slices = 0;
};

StreamRead readInPieces(const QByteArray& text, int pieceBytes, size_t sliceBytes) {
    StreamRead out;
    QStringList ids;
    JsonDocument::ArrayStream stream(
        [&](const std::vector<JsonValue>& elements, size_t) {
            ++out.slices;
            for (const JsonValue& e : elements)
                ids << (e.isObject() ? e["id"].textForm() : e.textForm());
        },
        sliceBytes);
    for (qsizetype at = 0; at < text.size(); at += pieceBytes) {
        const QByteArray piece = text.mid(at, pieceBytes);
        stream.feed(std::string_view(piece.constData(), size_t(piece.size())));
    }
    out.outcome = stream.finish();
    out.ids = ids.join(u',');
    return out;
}

// Records what the client hands it; takes the bodies of the statuses it is told to.
class RecordingStream : public BodyStream {
public:
    explicit RecordingStream(int takes) : m_takes(takes) {}
    bool begin(int status, qint64 announcedBytes) override {
        ++begun;
        this->status = status;
        announced = announcedBytes;
        return status == m_takes;
    }
    void take(QByteArray piece) override {
        ++pieces;
        body += piece;
    }
    int begun = 0, status = 0, pieces = 0;
    qint64 announced = 0;
    QByteArray body;

private:
    int m_takes;
};

QString namesOf(const PosProvider& pos) {
    QStringList names;
    for (const auto& p : pos.products())
        names << p->name;
    return names.join(u',');
}

} // namespace

class TestCatalogueStream : public QObject {
    Q_OBJECT

    TillFixture f;

private slots:
    void initTestCase() { qInstallMessageHandler(collectDebug); }
    void init() { f.setUp(); }
    void cleanup() {
        catalogueWorker().waitForDone();
        f.tearDown();
    }

    void piecesReadAsTheWholeText_data();
    void piecesReadAsTheWholeText();
    void clientHandsTheBodyToItsStream();
    void largeAnswerOverManyReads();
    void lateFaultKeepsCatalogue_data();
    void lateFaultKeepsCatalogue();
};

void TestCatalogueStream::piecesReadAsTheWholeText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("pieceBytes");
    QTest::addColumn<int>("sliceBytes");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("ids");
    QTest::addColumn<bool>("manySlices");
    const QString twelve = u"1,2,3,4,5,6,7,8,9,10,11,12"_s;
    QTest::newRow("a byte a piece") << listOf(12) << 1 << 40 << int(ArrayRead::Read) << twelve << true;
    QTest::newRow("pieces of 7") << listOf(12) << 7 << 40 << int(ArrayRead::Read) << twelve << true;
    QTest::newRow("one piece") << listOf(12) << 100000 << 40 << int(ArrayRead::Read) << twelve << true;
    QTest::newRow("mark, spaces and line ends")
        << QByteArray("\xEF\xBB\xBF \n [ {\"id\":1} ,\n {\"id\":2},{\"id\":3}\n ] \n") << 2 << 4
        << int(ArrayRead::Read) << u"1,2,3"_s << false;
    // A cut inside a text does not parse: the rest is read in one piece, with the same result.
    QTest::newRow("a name holding },{")
        << QByteArray(R"([{"id":1,"name":"a"},{"id":2,"name":"x},{y},{z},{w},{v},{u"},{"id":3},{"id":4}])") << 3
        << 8 << int(ArrayRead::Read) << u"1,2,3,4"_s << false;
    QTest::newRow("not a list") << QByteArray(R"({"data":[{"id":1}]})") << 3 << 4 << int(ArrayRead::NotArray)
                                << QString() << false;
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << 3 << 4 << int(ArrayRead::NotJson) << QString()
                              << false;
    QTest::newRow("nothing") << QByteArray("  ") << 1 << 4 << int(ArrayRead::NotJson) << QString() << false;
    QTest::newRow("empty list") << QByteArray("[ ]") << 1 << 4 << int(ArrayRead::Read) << QString() << false;
    // Slices were given before the end shows the text is no JSON: the caller drops them.
    // In one piece, slices of two elements each (1-2, ..., 7-8, then 9-10) are cut before the
    // last 44 bytes are left, which hold 11 and the unfinished 12.
    QTest::newRow("cut short") << listOf(12).chopped(2) << 100000 << 40 << int(ArrayRead::NotJson)
                               << u"1,2,3,4,5,6,7,8,9,10"_s << true;
    QTest::newRow("a number among objects") << QByteArray(R"([{"id":1},7,{"id":3}])") << 2 << 4
                                            << int(ArrayRead::Read) << u"1,7,3"_s << false;
}

void TestCatalogueStream::piecesReadAsTheWholeText() {
    QFETCH(QByteArray, text);
    QFETCH(int, pieceBytes);
    QFETCH(int, sliceBytes);
    QFETCH(int, outcome);
    QFETCH(QString, ids);
    QFETCH(bool, manySlices);
    const StreamRead read = readInPieces(text, pieceBytes, size_t(sliceBytes));
    QCOMPARE(int(read.outcome), outcome);
    QCOMPARE(read.ids, ids);
    if (manySlices)
        QVERIFY2(read.slices > 2, qPrintable(QString::number(read.slices)));
}

void TestCatalogueStream::clientHandsTheBodyToItsStream() {
    // Some 2.5 MB, half of it sent a moment after the rest: more than one read.
    const QByteArray body = shopAnswerWithBarcodes(20000);
    ScriptedResponse slow;
    slow.body = body;
    slow.bodyDelayMs = 100;
    f.fake->on("GET", "/api/big", slow);
    f.fake->on("GET", "/api/missing", 404, R"({"error":"no such thing"})");
    AuthHttpClient& client = AuthHttpClient::instance();

    auto taking = std::make_shared<RecordingStream>(200);
    const HttpAnswer big = QCoro::waitFor(
        client.get(QUrl(f.fake->baseUrl() + u"/api/big"_s), HttpHeaders(), std::chrono::seconds(10), taking));
    QCOMPARE(big.status, 200);
    QVERIFY(big.streamed);
    QVERIFY(big.body.isEmpty());
    QCOMPARE(taking->begun, 1);
    QCOMPARE(taking->announced, qint64(body.size()));
    QVERIFY2(taking->pieces > 1, qPrintable(QString::number(taking->pieces)));
    QVERIFY(taking->body == body);

    auto refusing = std::make_shared<RecordingStream>(200);
    const HttpAnswer missing = QCoro::waitFor(
        client.get(QUrl(f.fake->baseUrl() + u"/api/missing"_s), HttpHeaders(), std::chrono::seconds(10), refusing));
    QCOMPARE(missing.status, 404);
    QVERIFY(!missing.streamed);
    QCOMPARE(missing.body, QByteArray(R"({"error":"no such thing"})"));
    QCOMPARE(refusing->status, 404);
    QCOMPARE(refusing->pieces, 0);
}

void TestCatalogueStream::largeAnswerOverManyReads() {
    ScriptedResponse slow;
    slow.body = shopAnswerWithBarcodes(20000);
    slow.bodyDelayMs = 100;
    f.fake->on("GET", "/api/products", slow);
    auto pos = f.makeTill();
    QCoro::waitFor(pos->loadCatalog());
    QVERIFY(!pos->catalogueLoadFailed());
    QCOMPARE(pos->products().size(), size_t(20000));
    QCOMPARE(pos->products().front()->name, u"Item 1"_s);
    QCOMPARE(pos->products()[9999]->name, u"Item 10000"_s);
    QCOMPARE(pos->products().back()->name, u"Item 20000"_s);
    QCOMPARE(pos->products().back()->price, 10.5);
    QCOMPARE(pos->productForBarcode(u"B12345"_s)->id, qint64(12345));
    pos->setSearchQuery(u"item 1999"_s);
    // Item 1999 and Item 19990 to 19999.
    QCOMPARE(pos->filteredIndices().size(), size_t(11));
}

void TestCatalogueStream::lateFaultKeepsCatalogue_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("requestLog");
    const QByteArray good = shopAnswerWithBarcodes(20000);
    QTest::newRow("cut short") << good.chopped(40) << u"API fetchProducts error: "_s;
    QByteArray number = good;
    number.insert(number.size() - 1, ",7");
    QTest::newRow("a number as the last element") << number << u"API fetchProducts error: "_s;
    QTest::newRow("text after the list") << good + " trailing" << u"API fetchProducts error: "_s;
}

void TestCatalogueStream::lateFaultKeepsCatalogue() {
    QFETCH(QByteArray, body);
    QFETCH(QString, requestLog);
    auto pos = f.makeTill();
    QCoro::waitFor(pos->loadCatalog());
    QCOMPARE(pos->products().size(), size_t(6));

    ScriptedResponse bad;
    bad.body = body;
    bad.bodyDelayMs = 50;
    f.fake->on("GET", "/api/products", bad);
    debugLines().clear();
    QCoro::waitFor(pos->loadCatalog());
    QVERIFY(pos->catalogueLoadFailed());
    QVERIFY(!pos->isLoading());
    QCOMPARE(namesOf(*pos), u"Masala Tea,Cab,Soap Bar,Dup code,Plain,Offer Pack"_s);
    QCOMPARE(pos->productForBarcode(u"8901"_s)->id, qint64(1));
    QVERIFY(logged(u"Error loading POS catalog: "_s));
    QVERIFY(logged(requestLog));
    QVERIFY(!pos->productForBarcode(u"B5"_s));
}

QTEST_MAIN(TestCatalogueStream)
#include "tst_catalogue_stream.moc"

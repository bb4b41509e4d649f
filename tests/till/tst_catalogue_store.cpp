// The till's compact catalogue: each product read from the answer straight into its columns gives
// back the record the product reader makes, a search and a scan find what they found before, and
// a record handed out is one shared record while anyone holds it.

#include "models/json_readers.h"
#include "models/product.h"
#include "providers/catalogue_index.h"
#include "services/api_answer.h"

#include <QtTest>

using namespace veskora;
using namespace Qt::StringLiterals;

namespace {

// (The slashes of the addresses are escaped, as JSON allows, so that moc does not read them as a
// comment.) Texts, numbers as text, a key given twice, the image keys in their order of precedence, values
// of the wrong kind and a non-ASCII name.
const std::string_view kAnswer = R"([
 {"id":7,"business_id":12,"name":"Filter Coffee","type":"cooked","category_id":3,"media_id":null,
  "stock":"14","price":"30.50","sale_price":25,"gst_percentage":"5","barcode":" AB-7001 ",
  "image_url":"uploads/coffee.png"},
 {"id":8,"name":null,"stock":12.0,"price":45,"gst_percentage":140,"url":"https:\/\/cdn.example/r.png",
  "image_url":null,"barcode":"ab-7001"},
 {"id":9,"id":99,"name":1234,"type":"package","category_id":"4","barcode":"","media_url":"  "},
 {"id":10,"name":"ÄPFEL Saft","type":"package","category_id":3,"barcode":"ÄB9","image_url":"http:\/\/x/a.png"}
])";

// Each element read with addRecord, as the product reader reads one record.
CatalogueIndex readRecords(std::string_view answer) {
    auto doc = JsonDocument::parse(answer);
    CatalogueIndex::Builder builder;
    for (const JsonValue& v : doc->root().items())
        builder.addRecord(v);
    return builder.finish();
}

CatalogueIndex readAnswer() { return readRecords(kAnswer); }

// Texts read as arrays a slice at a time, with slices of one byte so each element end that can be a
// cut is tried. "slices": how many slices were given, worked out by hand: a cut inside a text or
// a nested list fails its slice's parse, and the rest comes as one. Kept out of the test class, as
// moc misreads some of these texts.
struct ArrayCase {
    const char* name;
    std::string_view text;
    JsonDocument::ArrayRead read;
    const char* elements; // each element's compact JSON, joined by "|"
    int slices;
};
const ArrayCase kArrayCases[] = {
    {"objects, a slice each", R"([{"a":1},{"b":"x"},{"c":[1,2]}])", JsonDocument::ArrayRead::Read,
     R"({"a":1}|{"b":"x"}|{"c":[1,2]})", 3},
    {"white space around the cuts", "[\n {\"a\":1} ,\n\t{\"b\":2}\r\n]\n", JsonDocument::ArrayRead::Read,
     R"({"a":1}|{"b":2})", 2},
    {"a cut inside a text", R"([{"n":"a},{b"},{"n":"c"}])", JsonDocument::ArrayRead::Read,
     R"({"n":"a},{b"}|{"n":"c"})", 1},
    {"a cut inside a text with escaped quotes", "[{\"n\":\"a\\\"},{\\\"b\"},{\"n\":\"c\"}]",
     JsonDocument::ArrayRead::Read, "{\"n\":\"a\\\"},{\\\"b\"}|{\"n\":\"c\"}", 1},
    {"a cut inside a nested list", R"([{"v":[{"x":1},{"x":2}]},{"y":3}])", JsonDocument::ArrayRead::Read,
     R"({"v":[{"x":1},{"x":2}]}|{"y":3})", 1},
    {"values that are no objects", R"([1,"two",{"a":1},{"b":null},3])", JsonDocument::ArrayRead::Read,
     R"(1|two|{"a":1}|{"b":null}|3)", 2},
    {"byte-order mark", "\xEF\xBB\xBF[{\"a\":1},{\"a\":2}]", JsonDocument::ArrayRead::Read,
     R"({"a":1}|{"a":2})", 2},
    {"empty", " [ ] ", JsonDocument::ArrayRead::Read, "", 1},
    {"an object", R"({"a":[1]})", JsonDocument::ArrayRead::NotArray, "", 0},
    {"a text", R"("[1]")", JsonDocument::ArrayRead::NotArray, "", 0},
    {"cut off in the last element", R"([{"a":1},{"a":2},{"a":)", JsonDocument::ArrayRead::NotJson, "", -1},
    {"no closing bracket", R"([{"a":1},{"a":2})", JsonDocument::ArrayRead::NotJson, "", -1},
    {"more after the end", R"([{"a":1},{"a":2}] x)", JsonDocument::ArrayRead::NotJson, "", -1},
    {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[1]", JsonDocument::ArrayRead::NotJson, "", 0},
    {"nothing", "", JsonDocument::ArrayRead::NotJson, "", 0},
};

QString ids(const std::vector<int>& positions, const CatalogueIndex& c) {
    QStringList out;
    for (int at : positions)
        out << QString::number(c.idAt(at));
    return out.join(u',');
}

} // namespace

class TestCatalogueStore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("VESKORA_API_BASE_URL", "http://shop.test"); }

    void readsEachFieldAsTheProductReaderDoes() {
        const CatalogueIndex c = readAnswer();
        QCOMPARE(c.size(), qsizetype(4));

        const Product a = c.productAt(0);
        QCOMPARE(a.id, qint64(7));
        QCOMPARE(a.businessId, qint64(12));
        QCOMPARE(a.name, u"Filter Coffee"_s);
        QCOMPARE(a.type, u"cooked"_s);
        QCOMPARE(a.categoryId, std::optional<qint64>(3));
        QCOMPARE(a.mediaId, std::optional<qint64>());
        QCOMPARE(a.stock, qint64(14));
        QCOMPARE(a.price, 30.5);
        QCOMPARE(a.salePrice, 25.0);
        QCOMPARE(a.gstPercentage, std::optional<double>(5.0));
        QCOMPARE(a.barcode, std::optional<QString>(u" AB-7001 "_s));
        QCOMPARE(a.imageUrl, std::optional<QString>(u"http://shop.test/uploads/coffee.png"_s));

        // Defaults for what is null or missing; a rate past 100 is none; "url" holds the first value.
        const Product b = c.productAt(1);
        QCOMPARE(b.name, u"Unnamed Product"_s);
        QCOMPARE(b.type, u"package"_s);
        QCOMPARE(b.businessId, qint64(1));
        QCOMPARE(b.stock, qint64(12));
        QCOMPARE(b.price, 45.0);
        QCOMPARE(b.gstPercentage, std::optional<double>());
        QCOMPARE(b.categoryId, std::optional<qint64>());
        QCOMPARE(b.imageUrl, std::optional<QString>(u"https://cdn.example/r.png"_s));

        // The first of a repeated key; a number's text form as the name; a blank image is none.
        const Product d = c.productAt(2);
        QCOMPARE(d.id, qint64(9));
        QCOMPARE(d.name, u"1234"_s);
        QCOMPARE(d.categoryId, std::optional<qint64>(4));
        QCOMPARE(d.barcode, std::optional<QString>(u""_s));
        QCOMPARE(d.imageUrl, std::optional<QString>());

        const Product e = c.productAt(3);
        QCOMPARE(e.name, u"ÄPFEL Saft"_s);
        QCOMPARE(e.imageUrl, std::optional<QString>(u"http://x/a.png"_s));
        QCOMPARE(c.nameAt(3), u"ÄPFEL Saft"_s);
        QCOMPARE(c.typeAt(3), u"package"_s);
    }

    void scanFindsTheFirstProductOfATrimmedLowerCaseCode_data() {
        QTest::addColumn<QString>("scan");
        QTest::addColumn<qint64>("id"); // 0: none
        QTest::newRow("as stored, spaces and case aside") << u"ab-7001"_s << qint64(7);
        QTest::newRow("upper case with spaces") << u"  AB-7001\t"_s << qint64(7);
        QTest::newRow("non-ASCII lowered") << u"äb9"_s << qint64(10);
        QTest::newRow("blank") << u"   "_s << qint64(0);
        QTest::newRow("unknown") << u"7001"_s << qint64(0);
    }
    void scanFindsTheFirstProductOfATrimmedLowerCaseCode() {
        QFETCH(QString, scan);
        QFETCH(qint64, id);
        const CatalogueIndex c = readAnswer();
        const auto found = c.findByBarcode(scan);
        QCOMPARE(found ? found->id : qint64(0), id);
    }

    void searchMatchesLowerCaseNamesAndCodes_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("ids");
        QTest::newRow("every product") << u""_s << u"all"_s << u"7,8,9,10"_s;
        QTest::newRow("name part") << u"coffee"_s << u"all"_s << u"7"_s;
        QTest::newRow("code part") << u"ab-70"_s << u"all"_s << u"7,8"_s;
        QTest::newRow("non-ASCII") << u"äpfel s"_s << u"all"_s << u"10"_s;
        QTest::newRow("number name") << u"23"_s << u"all"_s << u"9"_s;
        QTest::newRow("with a type") << u"a"_s << u"package"_s << u"8,10"_s;
        QTest::newRow("type nobody has") << u""_s << u"frozen"_s << u""_s;
        QTest::newRow("across name and code is no match") << u"saftä"_s << u"all"_s << u""_s;
    }
    void searchMatchesLowerCaseNamesAndCodes() {
        QFETCH(QString, query);
        QFETCH(QString, type);
        QFETCH(QString, ids);
        const CatalogueIndex c = readAnswer();
        QCOMPARE(::ids(c.filter({query, type, std::nullopt}), c), ids);
    }

    void categoryFilterAndIdLookUp() {
        const CatalogueIndex c = readAnswer();
        QCOMPARE(ids(c.filter({u""_s, u"all"_s, qint64(3)}), c), u"7,10"_s);
        QCOMPARE(c.indexOfId(10), qsizetype(3));
        QCOMPARE(c.indexOfId(99), qsizetype(-1)); // the second "id" of a record is not read
        QVERIFY(!c.findById(1000));
    }

    void aRecordHandedOutIsSharedWhileHeld() {
        const CatalogueIndex c = readAnswer();
        const std::shared_ptr<const Product> held = c.findById(8);
        QVERIFY(held);
        QCOMPARE(c.at(1).get(), held.get());
        qsizetype n = 0;
        for (const auto& p : c.products())
            n += p.get() == held.get() ? 1 : 0;
        QCOMPARE(n, qsizetype(1));
        QCOMPARE(c.products().back()->id, qint64(10));
    }

    void anArrayIsReadASliceAtATime_data() {
        QTest::addColumn<int>("which");
        for (int i = 0; i < int(std::size(kArrayCases)); ++i)
            QTest::newRow(kArrayCases[i].name) << i;
    }
    void anArrayIsReadASliceAtATime() {
        QFETCH(int, which);
        const ArrayCase& c = kArrayCases[which];
        QStringList elements;
        int slices = 0;
        size_t lastRead = 0;
        const auto read = JsonDocument::readArray(
            c.text,
            [&](const std::vector<JsonValue>& slice, size_t bytesRead) {
                ++slices;
                QVERIFY(bytesRead > lastRead);
                lastRead = bytesRead;
                for (const JsonValue& e : slice)
                    elements << e.textForm();
            },
            1);
        QCOMPARE(read, c.read);
        if (c.slices < 0)
            return; // a text that is no JSON: what came before the fault is dropped by the caller
        QCOMPARE(elements.join(u'|'), QString::fromUtf8(c.elements));
        QCOMPARE(slices, c.slices);
    }

    // A products answer larger than two slices of the real size, read as the till reads it.
    void aLargeAnswerReadsEveryProduct() {
        QByteArray body = "[";
        for (int i = 1; i <= 3000; ++i) {
            if (i > 1)
                body += ",\n";
            body += "{\"id\":" + QByteArray::number(i) +
                    ",\"name\":\"Product },{ number " + QByteArray::number(i) +
                    "\",\"variants\":[{\"size\":1},{\"size\":2}],\"price\":\"12.50\",\"barcode\":\"C" +
                    QByteArray::number(i) + "\",\"description\":\"" + QByteArray(200, 'x') + "\"}";
        }
        body += "]";
        QVERIFY(size_t(body.size()) > 2 * JsonDocument::kSliceBytes);
        HttpAnswer http;
        http.status = 200;
        http.body = body;
        CatalogueIndex::Builder builder;
        QVERIFY(builder.addList(ApiAnswer(std::move(http))));
        const CatalogueIndex c = builder.finish();
        QCOMPARE(c.size(), qsizetype(3000));
        QCOMPARE(c.idAt(2999), qint64(3000));
        QCOMPARE(c.nameAt(1499), u"Product },{ number 1500"_s);
        QCOMPARE(c.priceAt(0), 12.5);
        QCOMPARE(c.findByBarcode(u"c2001"_s)->id, qint64(2001));
    }

    void aListAnswerThatCannotBeReadFails_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // empty: read as no list
        QTest::newRow("not JSON") << QByteArray("[{\"id\":1},") << u"The answer is not JSON (HTTP 200)"_s;
        QTest::newRow("an element no object") << QByteArray("[{\"id\":1},7]") << u"An element of the list is not a JSON object (HTTP 200)"_s;
        QTest::newRow("an object") << QByteArray("{\"products\":[]}") << QString();
    }
    void aListAnswerThatCannotBeReadFails() {
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        HttpAnswer http;
        http.status = 200;
        http.body = body;
        CatalogueIndex::Builder builder;
        try {
            const bool list = builder.addList(ApiAnswer(std::move(http)));
            QVERIFY2(failure.isEmpty(), "the read should have failed");
            QVERIFY(!list);
        } catch (const std::exception& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(failure) && !failure.isEmpty(), e.what());
        }
    }

    // The first product with an id is the one found, whether the ids come in order or not.
    void idLookUpFindsTheFirstProductWithTheId_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<qsizetype>("at");
        const QByteArray ordered = R"([{"id":3},{"id":5},{"id":5},{"id":9}])";
        const QByteArray unordered = R"([{"id":9},{"id":5},{"id":3},{"id":5},{"id":-2}])";
        QTest::newRow("in order") << ordered << qint64(5) << qsizetype(1);
        QTest::newRow("in order, last") << ordered << qint64(9) << qsizetype(3);
        QTest::newRow("in order, none") << ordered << qint64(4) << qsizetype(-1);
        QTest::newRow("in order, past the end") << ordered << qint64(10) << qsizetype(-1);
        QTest::newRow("out of order") << unordered << qint64(5) << qsizetype(1);
        QTest::newRow("out of order, negative") << unordered << qint64(-2) << qsizetype(4);
        QTest::newRow("out of order, none") << unordered << qint64(4) << qsizetype(-1);
    }
    void idLookUpFindsTheFirstProductWithTheId() {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, id);
        QFETCH(qsizetype, at);
        const CatalogueIndex c = readRecords(std::string_view(answer.constData(), size_t(answer.size())));
        QCOMPARE(c.indexOfId(id), at);
    }

    void builtFromRecordsKeepsThemAsGiven() {
        Product p;
        p.id = 5;
        p.name = u"Chai"_s;
        p.imageUrl = u"http://shop.test/c.png"_s;
        p.barcode = u"C5"_s;
        const CatalogueIndex c(QList<Product>{p});
        QCOMPARE(c.productAt(0).imageUrl, std::optional<QString>(u"http://shop.test/c.png"_s));
        QCOMPARE(c.findByBarcode(u"c5"_s)->name, u"Chai"_s);
    }
};

QTEST_GUILESS_MAIN(TestCatalogueStore)
#include "tst_catalogue_store.moc"

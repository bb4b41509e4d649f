// The till's compact catalogue: each product read from the answer straight into its columns gives
// back the record the product reader makes, a search and a scan find what they found before, and
// a record handed out is one shared record while anyone holds it.

#include "models/json_readers.h"
#include "models/product.h"
#include "providers/catalogue_index.h"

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

CatalogueIndex readAnswer() {
    auto doc = JsonDocument::parse(kAnswer);
    CatalogueIndex::Builder builder;
    for (const JsonValue& v : doc->root().items())
        builder.addRecord(v);
    return builder.finish();
}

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

// The catalogue's id and barcode look-ups when its answer comes in many pieces whose first slice
// foretells far fewer products than the answer holds: the look-ups are built as the slices come,
// and each finds what it finds in a catalogue read in one go.

#include "providers/catalogue_index.h"

#include <QtTest>

using namespace veskora;
using namespace Qt::StringLiterals;

namespace {

// 80 products with long descriptions (more than the first slice), then 20,000 short ones. Ids
// rise from 1 but for three products near the end: one repeats id 7, one has id 3, one has id
// 900000 before larger ids; barcodes are "CODE<n>" but for a few given below.
QByteArray answer() {
    QByteArray body = "[";
    const auto add = [&](qint64 id, const QByteArray& name, const QByteArray& barcode, int description) {
        if (body.size() > 1)
            body += ',';
        body += "{\"id\":" + QByteArray::number(id) + ",\"name\":\"" + name + "\"";
        if (!barcode.isNull())
            body += ",\"barcode\":\"" + barcode + "\"";
        body += ",\"description\":\"" + QByteArray(description, 'd') + "\"}";
    };
    for (int i = 1; i <= 80; ++i)
        add(i, "Big " + QByteArray::number(i), "CODE" + QByteArray::number(i), 4000);
    for (int i = 81; i <= 20080; ++i) {
        if (i == 15000)
            add(7, "Second seven", " code7 ", 0); // an earlier id and code: the first product keeps both
        else if (i == 15001)
            add(3, "Late three", "  Late-X\\t", 0); // out of order; a code found only once trimmed
        else if (i == 15002)
            add(900000, "Far", QByteArray(), 0);
        else if (i == 17000)
            add(i, "Blank code", "   ", 0); // no code once trimmed
        else
            add(i, "P" + QByteArray::number(i), "CODE" + QByteArray::number(i), 0);
    }
    return body + "]";
}

CatalogueIndex readInPieces(const QByteArray& body, qint64 announced, int pieceBytes) {
    CatalogueIndex::Builder builder;
    builder.beginList(200, announced);
    for (qsizetype at = 0; at < body.size(); at += pieceBytes)
        builder.addListPiece(std::string_view(body.constData() + at,
                                              size_t(std::min<qsizetype>(pieceBytes, body.size() - at))));
    if (!builder.endList())
        return {};
    return builder.finish();
}

} // namespace

class TestCataloguePieces : public QObject {
    Q_OBJECT

private slots:
    void lookUpsOfAnAnswerLargerThanForetold_data() {
        QTest::addColumn<bool>("announced");
        QTest::addColumn<int>("pieceBytes");
        QTest::newRow("length announced, small pieces") << true << 1000;
        QTest::newRow("length announced, one piece") << true << (1 << 30);
        QTest::newRow("no length, small pieces") << false << 777;
    }

    void lookUpsOfAnAnswerLargerThanForetold() {
        QFETCH(bool, announced);
        QFETCH(int, pieceBytes);
        const QByteArray body = answer();
        QVERIFY(size_t(body.size()) > 3 * JsonDocument::kSliceBytes);
        const CatalogueIndex c = readInPieces(body, announced ? body.size() : 0, pieceBytes);
        QCOMPARE(c.size(), qsizetype(20080));

        // Ids: positions are 0-based, product i (of the rising ids) at i - 1.
        QCOMPARE(c.indexOfId(1), qsizetype(0));
        QCOMPARE(c.indexOfId(7), qsizetype(6));
        QCOMPARE(c.indexOfId(3), qsizetype(2));
        QCOMPARE(c.indexOfId(80), qsizetype(79));
        QCOMPARE(c.indexOfId(81), qsizetype(80));
        QCOMPARE(c.indexOfId(14999), qsizetype(14998));
        QCOMPARE(c.indexOfId(15000), qsizetype(-1)); // its place holds the second seven
        QCOMPARE(c.indexOfId(900000), qsizetype(15001));
        QCOMPARE(c.indexOfId(15003), qsizetype(15002));
        QCOMPARE(c.indexOfId(20080), qsizetype(20079));
        QCOMPARE(c.indexOfId(20081), qsizetype(-1));

        // Codes, scanned as a cashier types them.
        const std::pair<QString, qint64> scans[] = {
            {u"CODE1"_s, 1},          {u"code80"_s, 80},     {u" code81 "_s, 81},
            {u"code7"_s, 7},          {u"late-x"_s, 3},      {u"CODE14999"_s, 14999},
            {u"code20080"_s, 20080},  {u"CODE16999"_s, 16999},
        };
        for (const auto& [scan, id] : scans) {
            const auto found = c.findByBarcode(scan);
            QVERIFY2(found, qPrintable(scan));
            QCOMPARE(found->id, id);
        }
        QCOMPARE(c.findByBarcode(u"code7"_s)->name, u"Big 7"_s);
        for (const QString& none : {u"CODE15000"_s, u"CODE17000"_s, u"CODE20081"_s, u"late"_s})
            QVERIFY2(!c.findByBarcode(none), qPrintable(none));

        // The search keys of the last products are whole.
        const std::vector<int> hits = c.filter({u"p20080"_s, u"all"_s, std::nullopt});
        QCOMPARE(hits, std::vector<int>{20079});
        const std::vector<int> late = c.filter({u"late-x"_s, u"all"_s, std::nullopt});
        QCOMPARE(late, std::vector<int>{15000});
    }
};

QTEST_GUILESS_MAIN(TestCataloguePieces)
#include "tst_catalogue_pieces.moc"

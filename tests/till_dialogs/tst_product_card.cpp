// The product tile: price, category label, badge and saved look against the till, and the one
// image cache (addresses it fetches, headers it sends, decode limits, failures). The grid is
// painted in both themes for people to look at.

#include "dialogs_fixture.h"
#include "widget_helpers.h"

#include "models/bill.h"
#include "models/json_readers.h"
#include "services/image_cache.h"
#include "views/till/product_card.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using namespace veskora;
using namespace veskora::dialogs_test;
using namespace Qt::StringLiterals;

namespace {

// Checks how a product becomes what its tile shows, and how the image cache loads pictures. The
// look tests serve these products from the fixture's fake service, load them into the till and
// read the look without drawing. The cache tests use an ImageCache of their own and watch its
// state, its signals and the requests that arrive. The last test joins both halves: a list view
// paints through the card, and a click hands back a product.
const QByteArray kProducts = R"([
 {"id":1,"business_id":12,"name":"Masala Tea","type":"cooked","category_id":1,"stock":5,"price":120,"sale_price":99.99},
 {"id":2,"business_id":12,"name":"Cab","type":"package","category_id":42,"stock":5,"price":120,"sale_price":0},
 {"id":3,"business_id":12,"name":"Soap Bar With A Very Long Name Indeed","type":"package","stock":0,"price":120,"sale_price":130},
 {"id":4,"business_id":12,"name":"Photo Item","type":"package","category_id":1,"stock":5,"price":45,"image_url":"IMAGE"},
 {"id":5,"business_id":12,"name":"Broken Image","type":"package","category_id":1,"stock":5,"price":60,"image_url":"BROKEN"}
])";
const QByteArray kCategories = R"([{"id":1,"business_id":12,"name":"Drinks","gst_percentage":12}])";

// Encodes a one-colour image in memory, so no picture files are needed. The fill matters because a
// new QImage of a given size holds undefined pixels.
QByteArray pngBytes(QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

Bill billFrom(const QByteArray& json) {
    auto doc = JsonDocument::parse(json);
    return Bill::fromMap(doc->root());
}

} // namespace

// QtTest calls init() and cleanup() around each test function and each data row, so every row
// starts on a newly set up fixture and loads the catalogue itself if it needs one.
class TestProductCard : public QObject {
    Q_OBJECT
    DialogsFixture f;

    void loadCatalogue() {
        QByteArray products = kProducts;
        // The service's address is known only at run time. The replacement is case-sensitive, so
        // the name "Broken Image" and the key image_url stay untouched.
        products.replace("IMAGE", (f.fake->baseUrl() + u"/img/tea.png"_s).toUtf8());
        products.replace("BROKEN", (f.fake->baseUrl() + u"/img/broken.png"_s).toUtf8());
        f.fake->on("GET", "/api/products", 200, products);
        f.fake->on("GET", "/api/categories", 200, kCategories);
        // The routes must be registered before this call, which runs the event loop until the load
        // coroutine has finished.
        QCoro::waitFor(f.pos->loadCatalog());
    }
    // The id must be in the loaded catalogue, since the lookup is dereferenced unchecked; call
    // loadCatalogue() first.
    const Product& product(qint64 id) { return *f.pos->catalogue().findById(id); }

private slots:
    void initTestCase() { applyTheme(false); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void priceAndCategory_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("category");
        // 99.99 shows as ₹99: the fraction is dropped, where rounding would give ₹100.
        QTest::newRow("offer cut, not rounded") << qint64(1) << "₹99"
                                                << "DRINKS";
        // A sale price of 0 means no offer, so 120 stands; category 42 is not in kCategories.
        QTest::newRow("no offer; unknown category") << qint64(2) << "₹120"
                                                    << "UNCATEGORIZED";
        // 130 is above the list price of 120, so it is not taken as an offer.
        QTest::newRow("offer above list; no category") << qint64(3) << "₹120"
                                                       << "UNCATEGORIZED";
    }
    void priceAndCategory() {
        QFETCH(qint64, id);
        QFETCH(QString, price);
        QFETCH(QString, category);
        loadCatalogue();
        const ProductCard::Look look = ProductCard::lookFor(product(id), *f.pos);
        QCOMPARE(look.priceText, price);
        QCOMPARE(look.categoryLabel, category);
        QVERIFY(!look.inCart);
    }

    // While a saved bill is edited, a saved line of 2 and a new line of 1 show 3 and the saved
    // look; a cancelled saved line adds nothing.
    void badgeAndSavedLook() {
        loadCatalogue();
        f.pos->addToCart(f.pos->catalogue().findById(2));
        ProductCard::Look look = ProductCard::lookFor(product(2), *f.pos);
        QCOMPARE(look.inCartQuantity, 1);
        QVERIFY(look.inCart && !look.saved);
        QCOMPARE(ProductCard::accentFor(look), AppTheme::dynamicPrimary());

        f.pos->loadBillForEditing(billFrom(R"({"id":55,"bill_number":"ORD-1","items":[
            {"id":501,"product_id":2,"product_name":"Cab","price_used":120,"quantity":2},
            {"id":502,"product_id":1,"product_name":"Masala Tea","price_used":99,"quantity":4,"is_cancelled":1}]})"));
        // The bill brings 2 and this adds 1, giving 3. The unit added before the bill was loaded
        // is not counted, or the sum would be 4.
        f.pos->addToCart(f.pos->catalogue().findById(2));
        look = ProductCard::lookFor(product(2), *f.pos);
        QCOMPARE(look.inCartQuantity, 3);
        QVERIFY(look.saved);
        QCOMPARE(ProductCard::accentFor(look), QColor(0xD9, 0x77, 0x06));
        look = ProductCard::lookFor(product(1), *f.pos);
        QCOMPARE(look.inCartQuantity, 0);
        QVERIFY(!look.inCart);
    }

    void fetchableAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("fetchable");
        QTest::newRow("https") << "https://cdn.example.com/a.png" << true;
        QTest::newRow("http") << "http://127.0.0.1:9/a.png" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("data") << "data:image/png;base64,AAAA" << false;
        QTest::newRow("ftp") << "ftp://example.com/a.png" << false;
        QTest::newRow("relative") << "/uploads/a.png" << false;
    }
    // The static check and the cache must agree. image() returns a null image in both cases, so
    // the state tells them apart: a fetchable address is loading as soon as the call returns, and
    // a refused one is already marked failed. The test never waits for a reply, so the hosts need
    // not exist.
    void fetchableAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, fetchable);
        QCOMPARE(ImageCache::isFetchable(QUrl(url)), fetchable);
        ImageCache cache;
        QSignalSpy failed(&cache, &ImageCache::imageFailed);
        QVERIFY(cache.image(url).isNull());
        QCOMPARE(cache.isLoading(url), fetchable);
        QCOMPARE(cache.hasFailed(url), !fetchable);
    }

    void decodeLimits() {
        QVERIFY(!ImageCache::decode(pngBytes(QSize(40, 30), Qt::red)).isNull());
        // Twice as wide as high: with the longer side cut to maxSide, the height must be half of
        // that.
        const QImage big = ImageCache::decode(pngBytes(QSize(1600, 800), Qt::blue));
        QCOMPARE(big.size(), QSize(ImageCache::maxSide, ImageCache::maxSide / 2)); // scaled down
        // A header claiming 7000 × 7000 pixels is refused before anything is decoded.
        QVERIFY(ImageCache::decode(QByteArray("P4\n7000 7000\n") + QByteArray(64, '\0')).isNull());
        QVERIFY(ImageCache::decode("not an image").isNull());
    }

    // The service's headers go only to the service's own origin; another host gets none. An image
    // is fetched once and then served from memory; a failed one is not fetched again.
    void headersOnlyToTheService() {
        // The foreign host serves the same path as the till's own service, so only the origin
        // differs between the two addresses.
        test::FakeService other;
        QVERIFY(other.start());
        const QByteArray png = pngBytes(QSize(20, 20), Qt::green);
        test::ScriptedResponse image;
        image.body = png;
        image.contentType = "image/png";
        f.fake->on("GET", "/img/tea.png", image);
        other.on("GET", "/img/tea.png", image);
        f.fake->on("GET", "/img/broken.png", 404, "no");

        ImageCache cache;
        cache.setServiceAccess(QUrl(f.fake->baseUrl()), [] {
            return QList<QPair<QByteArray, QByteArray>>{{"x-api-key", "secret"},
                                                        {"Authorization", "Bearer t"}};
        });
        QSignalSpy ready(&cache, &ImageCache::imageReady);
        QSignalSpy failed(&cache, &ImageCache::imageFailed);
        const QString own = f.fake->baseUrl() + u"/img/tea.png"_s;
        const QString foreign = other.baseUrl() + u"/img/tea.png"_s;
        const QString broken = f.fake->baseUrl() + u"/img/broken.png"_s;
        cache.image(own);
        cache.image(foreign);
        cache.image(broken);
        // Both good images and the one failure, a 404, must be in before the requests are
        // examined.
        QVERIFY(test::waitUntil([&] { return ready.size() == 2 && failed.size() == 1; }, 5000));
        QCOMPARE(f.fake->requestsTo("/img/tea.png").first().header("x-api-key"), QByteArray("secret"));
        QVERIFY(!other.lastRequest().hasHeader("x-api-key"));
        QVERIFY(!other.lastRequest().hasHeader("authorization"));
        QCOMPARE(cache.image(own).size(), QSize(20, 20));
        QVERIFY(cache.image(broken).isNull());
        // Gives a wrongly repeated request time to arrive; without the pause the counts of 1 could
        // pass too early.
        QTest::qWait(50);
        QCOMPARE(f.fake->requestsTo("/img/tea.png").size(), 1);
        QCOMPARE(f.fake->requestsTo("/img/broken.png").size(), 1);
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        applyTheme(dark);
        test::ScriptedResponse image;
        image.body = pngBytes(QSize(64, 64), QColor(0xF9, 0x73, 0x16));
        image.contentType = "image/png";
        f.fake->on("GET", "/img/tea.png", image);
        f.fake->on("GET", "/img/broken.png", 500, "x");
        loadCatalogue();
        f.pos->addToCart(f.pos->catalogue().findById(1));
        f.pos->addToCart(f.pos->catalogue().findById(1));
        f.pos->loadBillForEditing(
            billFrom(R"({"id":55,"items":[{"id":1,"product_id":2,"price_used":120,"quantity":1}]})"));
        f.pos->addToCart(f.pos->catalogue().findById(4));

        QListView view;
        view.setViewMode(QListView::IconMode);
        view.setResizeMode(QListView::Adjust);
        view.setSpacing(0);
        view.setUniformItemSizes(true);
        QStandardItemModel model;
        for (const auto& p : f.pos->products()) {
            auto* item = new QStandardItem;
            // A row holds only the product's id; the card gets the product through the lookup
            // function passed to it below.
            item->setData(QVariant::fromValue(p->id), Qt::UserRole);
            model.appendRow(item);
        }
        view.setModel(&model);
        ImageCache cache;
        PosProvider* pos = f.pos.get();
        auto* card = new ProductCard(
            pos,
            [pos](const QModelIndex& i) {
                return pos->catalogue().findById(i.data(Qt::UserRole).toLongLong());
            },
            &view, &cache);
        std::shared_ptr<const Product> tapped;
        card->setTapAction([&](const std::shared_ptr<const Product>& p) { tapped = p; });
        view.setItemDelegate(card);
        // Three columns and two rows with 24 pixels to spare each way, so the five products fit in
        // six places.
        view.resize(3 * ProductCard::tileSize.width() + 24, 2 * ProductCard::tileSize.height() + 24);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Nothing in this wait asks for the broken picture; that request comes from the card as it
        // paints, so the view must be on screen first.
        QVERIFY(test::waitUntil([&] {
            return cache.hasFailed(f.fake->baseUrl() + u"/img/broken.png"_s) &&
                   !cache.image(f.fake->baseUrl() + u"/img/tea.png"_s).isNull();
        }));
        QTest::qWait(50);
        test::saveScreenshot(&view, dark ? u"product_grid_dark"_s : u"product_grid_light"_s);

        // Row 1 is the second product, id 2. visualRect() gives viewport coordinates, so the click
        // goes to the viewport.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(1, 0)).center());
        QVERIFY(tapped);
        QCOMPARE(tapped->id, 2);
        // initTestCase() sets the light theme only once, so the dark row has to put it back.
        applyTheme(false);
    }
};

QTEST_MAIN(TestProductCard)
#include "tst_product_card.moc"

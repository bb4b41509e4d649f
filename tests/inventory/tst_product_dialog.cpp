// The product editor against the fake service: the bodies it creates and updates with (nulls,
// trims, the exact price), values it refuses, the GST tabs and presets, generated barcodes, the
// image from the media library, quick category creation, and pictures in both themes and widths.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "views/common/dialogs/category_create_dialog.h"
#include "views/common/dialogs/media_library_dialog.h"
#include "views/common/inputs/searchable_category_selector.h"
#include "views/common/look/notices.h"
#include "views/inventory/modern_product_dialog.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;
using Source = ModernProductDialog::GstSource;

namespace {

// Drinks 12 %, Misc 0 %, Bakery 5 %.
const QByteArray kCategories = R"([{"id":1,"name":"Drinks","gst_percentage":12},
 {"id":2,"name":"Misc","gst_percentage":0},{"id":3,"name":"Bakery","gst_percentage":5}])";

// Priced 12.4 with no offer, an own rate of 7.25, a category the list does not hold, an image.
const QByteArray kEdited = "{\"id\":7,\"business_id\":12,\"name\":\"Truffle\",\"type\":\"cooked\",\"category_id\":99,"
                           "\"media_id\":4,\"stock\":3,\"price\":12.4,\"sale_price\":0,\"gst_percentage\":7.25,"
                           "\"barcode\":\"ABC\",\"image_url\":\"https://cdn.example.invalid/t.png\"}";

// Lets a test state a stored product as the service's JSON, so the dialog is filled through the
// same mapping from named keys. The text has to be valid JSON, because the parse result is used
// without a check.
Product productFrom(const QByteArray& json) {
    const auto doc = JsonDocument::parse(json);
    return Product::fromMap(doc->root());
}

// Builds a reply for the fake service. A delay in milliseconds holds the reply back, which the
// saving tests use to look at the dialog while its request is still running.
test::ScriptedResponse answer(const QByteArray& body, int status = 200, int delayMs = 0) {
    test::ScriptedResponse r;
    r.status = status;
    r.body = body;
    r.delayMs = delayMs;
    return r;
}

} // namespace

// The tests share one pattern: init prepares the fake service and the loaded catalogue, open()
// shows a dialog, the test works its widgets, and bodyOf() gives the JSON that was sent for an
// exact comparison. The fixture, providers and window are members of one object that lives through
// the whole run, so init and cleanup have to renew them around each test.
class TestProductDialog : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Holds the repository, POS and settings objects handed to the dialog, so it has to outlive
    // the window. The member order gives the same sequence on destruction: window, then app, then
    // fx.
    std::unique_ptr<test::AppProviders> app;
    // Parent of the dialog under test and so its owner. It stays alive after the dialog has
    // closed, which lets closedDuringSave look for a notice on it.
    std::unique_ptr<QWidget> window;

    // Shows a dialog that creates when no product is given and edits otherwise. The width is that
    // of the parent window, and imageFromTheMediaLibrary relies on it to get the narrow layout.
    // QDialog::open returns at once, so the test carries on with the dialog on screen. The
    // returned pointer is good until the dialog closes; tests that look at it after that keep it
    // in a QPointer.
    ModernProductDialog* open(std::optional<Product> product = std::nullopt, int width = 1300) {
        // Replacing the window also destroys the previous one together with a dialog still
        // parented to it.
        window = std::make_unique<QWidget>();
        window->resize(width, 900);
        window->show();
        auto* d = new ModernProductDialog({app->repo(), app->pos, app->settings}, std::move(product), window.get());
        // Closing by accept or reject then deletes the dialog, which is what the tests check when
        // they expect their QPointer to be null.
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->open();
        test::step();
        return d;
    }
    // Returns the body of the first request with this method and exact path, so "/api/products"
    // does not match "/api/products/7". With several matches the later ones are ignored.
    QByteArray bodyOf(const QByteArray& method, const QByteArray& path) {
        for (const test::RecordedRequest& r : fx.fake->requests())
            if (r.method == method && r.path() == path)
                return r.body;
        // An empty result means "not sent yet", and the tests poll on that inside waitUntil.
        return {};
    }

private Q_SLOTS:
    // The answers are scripted before the catalogue is loaded, because that load already asks for
    // the categories. A test may script the same path again to replace an answer given here.
    void init() {
        fx.setUp();
        fx.fake->on("GET", "/api/categories", 200, kCategories);
        fx.fake->on("POST", "/api/products", 201, R"({"id":50,"name":"x"})");
        fx.fake->on("PUT", "/api/products/7", 200, "{}");
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
        // Blocks until the coroutine is done, so the dialog opens on a catalogue that already
        // holds the three categories.
        QCoro::waitFor(app->pos.loadCatalog());
        // Drops the requests of the catalogue load. The tests count requests from zero and take
        // the first one seen to be the save.
        fx.fake->clearRequests();
    }
    // Tears down in reverse order of dependence: the window with its dialog uses the providers,
    // and the providers talk to the fake service.
    void cleanup() {
        window.reset();
        test::step();
        app.reset();
        fx.tearDown();
    }

    void opensEmptyToCreate() {
        ModernProductDialog* d = open();
        QCOMPARE(d->windowTitle(), u"Add New Product"_s);
        QCOMPARE(d->nameField()->text(), QString());
        QCOMPARE(d->barcodeField()->text(), QString());
        // The extra parentheses around both lists are needed: the preprocessor does not treat
        // braces as grouping, so the commas inside would otherwise split the macro's arguments.
        QCOMPARE((QStringList{d->stockField()->text(), d->priceField()->text(), d->salePriceField()->text()}),
                 (QStringList{u"0"_s, u"0"_s, u"0"_s}));
        QVERIFY(d->typeCard(u"package"_s)->isChecked());
        QVERIFY(!d->typeCard(u"cooked"_s)->isChecked());
        QCOMPARE(d->categorySelector()->fieldLabel(), u"Uncategorized"_s);
        QVERIFY(!d->hasImage());
        QCOMPARE(d->imageStatus()->text(), u"No image selected yet"_s);
        QCOMPARE(d->gstSource(), Source::Global);
        QCOMPARE(d->saveButton()->text(), u"Create Product"_s);
        // The cast gives both sides the same type, which QCOMPARE needs. The check itself means a
        // user can type the name straight away.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->nameField()));
    }

    // What "Create Product" sends for what was typed, and that the catalogue is read again.
    void createBodies_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("category");
        QTest::addColumn<QByteArray>("body");
        // The spaces around the name go, and a barcode of spaces alone becomes null rather than an
        // empty string. Stock is written as a whole number, while prices are written as decimals,
        // so a sale price of 0 goes out as 0.0.
        QTest::newRow("trimmed name, blank barcode, nulls")
            << u"  Chocolate Cake  "_s << u"   "_s << u"5"_s << u"12.4"_s << u"0"_s << u"package"_s << 0
            << QByteArray(R"({"business_id":12,"name":"Chocolate Cake","type":"package","category_id":null,)"
                          R"("media_id":null,"stock":5,"price":12.4,"sale_price":0.0,"gst_percentage":null,"barcode":null})");
        // Stock is trimmed as well, so " 0 " is sent as 0. The barcode stays a string in the body
        // even though it is made of digits.
        QTest::newRow("barcode trimmed, cooked, a category, an offer")
            << u"Tea"_s << u" 8901 "_s << u" 0 "_s << u"250"_s << u"199.5"_s << u"cooked"_s << 3
            << QByteArray(R"({"business_id":12,"name":"Tea","type":"cooked","category_id":3,"media_id":null,)"
                          R"("stock":0,"price":250.0,"sale_price":199.5,"gst_percentage":null,"barcode":"8901"})");
        // An empty sale price is taken as 0.0, whereas an empty price or an empty stock is refused
        // in badValuesAreRefused.
        QTest::newRow("empty sale price is no offer")
            << u"Bun"_s << QString() << u"12"_s << u"0.05"_s << QString() << u"package"_s << 0
            << QByteArray(R"({"business_id":12,"name":"Bun","type":"package","category_id":null,"media_id":null,)"
                          R"("stock":12,"price":0.05,"sale_price":0.0,"gst_percentage":null,"barcode":null})");
        // The upper limits themselves are accepted. Ten digits before the point and two after must
        // come through without an exponent and without losing the last paisa.
        QTest::newRow("the largest figures the fields take")
            << u"Gold"_s << QString() << u"999999999"_s << u"9999999999.99"_s << u" 9999999999.99 "_s << u"package"_s
            << 0
            << QByteArray(R"({"business_id":12,"name":"Gold","type":"package","category_id":null,"media_id":null,)"
                          R"("stock":999999999,"price":9999999999.99,"sale_price":9999999999.99,"gst_percentage":null,)"
                          R"("barcode":null})");
    }
    void createBodies() {
        QFETCH(QString, name);
        QFETCH(QString, barcode);
        QFETCH(QString, stock);
        QFETCH(QString, price);
        QFETCH(QString, sale);
        QFETCH(QString, type);
        QFETCH(int, category);
        QFETCH(QByteArray, body);
        // A successful save closes and deletes the dialog, so a QPointer is needed for the null
        // check at the end.
        QPointer<ModernProductDialog> d = open();
        d->nameField()->setText(name);
        d->barcodeField()->setText(barcode);
        d->stockField()->setText(stock);
        d->priceField()->setText(price);
        d->salePriceField()->setText(sale);
        // For the "package" rows the card is already checked when the dialog opens, so this click
        // also shows that a second press does not switch it off.
        QVERIFY(test::click(d->typeCard(type)));
        // In the rows 0 stands for no category. The selector is then left alone and the body
        // carries null.
        if (category)
            d->setCategory(category);
        // The spy has to exist before the click, or an early signal would be missed.
        QSignalSpy done(d.data(), &QDialog::accepted);
        QVERIFY(test::click(d->saveButton()));
        QVERIFY(test::waitUntil([&] { return done.count() == 1; }));
        // The comparison is byte for byte, so the order of the keys and the way numbers are
        // written are part of what is tested.
        QCOMPARE(bodyOf("POST", "/api/products"), body);
        const QList<test::RecordedRequest> seen = fx.fake->requests();
        // The save has to be the first request after init cleared the list. The business goes in
        // the header as well as in the body, both times as 12.
        QCOMPARE(seen.first().path(), QByteArray("/api/products"));
        QCOMPARE(seen.first().header("x-business-id"), QByteArray("12"));
        // Then the catalogue is read again, before the dialog closes.
        QVERIFY(fx.fake->requestsTo("/api/products").size() >= 2);
        // Creating and reading the catalogue use the same path and differ by method: entry 0 is
        // the POST and entry 1 the GET that follows it.
        QCOMPARE(fx.fake->requestsTo("/api/products").at(1).method, QByteArray("GET"));
        // Deletion on close is deferred to the event loop, so the pointer is checked after a step
        // and not straight after the signal.
        test::step();
        QVERIFY(!d);
    }

    // Opening keeps the stored values exactly; saving untouched sends them back unchanged.
    void updateKeepsTheExactValues() {
        // The product's category 99 is not among the ids 1 to 3 of the catalogue, which is what
        // the selector check below depends on.
        QPointer<ModernProductDialog> d = open(productFrom(kEdited));
        QCOMPARE(d->windowTitle(), u"Edit Product"_s);
        QCOMPARE(d->saveButton()->text(), u"Save Changes"_s);
        QCOMPARE(d->priceField()->text(), u"12.4"_s);
        QCOMPARE(d->salePriceField()->text(), u"0"_s);
        QCOMPARE(d->stockField()->text(), u"3"_s);
        QVERIFY(d->typeCard(u"cooked"_s)->isChecked());
        // A category the list does not hold shows as none, but is sent back as it was.
        QCOMPARE(d->categorySelector()->fieldLabel(), u"Uncategorized"_s);
        QCOMPARE(d->gstSource(), Source::Custom);
        // One rate is shown at two precisions: the header gives 7.25, while the tab and the box
        // round it to 7. The body below still has 7.25, so the rounded text of an untouched box
        // must not be read back as the rate.
        QCOMPARE(d->gstHeaderText(), u"7.25% (Custom)"_s);
        QCOMPARE(d->gstTab(Source::Custom)->text(), u"CUSTOM\n7%"_s);
        QCOMPARE(d->customGstField()->text(), u"7"_s);
        // A rate of 7.25 matches no preset, so no chip may be lit.
        for (int preset : ModernProductDialog::presets)
            QVERIFY(!d->presetChip(preset)->isChecked());
        QCOMPARE(d->imageStatus()->text(), u"Image selected"_s);
        QSignalSpy done(d.data(), &QDialog::accepted);
        QVERIFY(test::click(d->saveButton()));
        QVERIFY(test::waitUntil([&] { return done.count() == 1; }));
        // Unlike the create body, the update body has no business_id. The category 99 that the
        // selector could not show is still sent, as is the media id 4.
        QCOMPARE(bodyOf("PUT", "/api/products/7"),
                 QByteArray(R"({"name":"Truffle","type":"cooked","category_id":99,"media_id":4,"stock":3,)"
                            R"("price":12.4,"sale_price":0.0,"gst_percentage":7.25,"barcode":"ABC"})"));
    }

    // Figures the service holds beyond what the fields take (a stock sold below zero, a price
    // with three decimals) go back unchanged while their fields are untouched; retyped, the
    // field's rule applies.
    void heldFiguresGoBackUntouched() {
        // Category, image, rate and barcode are left out of this product, and the body at the end
        // shows them sent as null.
        const QByteArray stored = "{\"id\":7,\"business_id\":12,\"name\":\"Truffle\",\"type\":\"package\","
                                  "\"stock\":-3,\"price\":12.345,\"sale_price\":0}";
        QPointer<ModernProductDialog> d = open(productFrom(stored));
        // The dialog shows the stored figures as they are, even though the same text typed into a
        // new product is refused.
        QCOMPARE(d->stockField()->text(), u"-3"_s);
        QCOMPARE(d->priceField()->text(), u"12.345"_s);
        // The value -4 differs from the stored -3, so it counts as typed and has to pass the 0 to
        // 999,999,999 rule.
        d->stockField()->setText(u"-4"_s);
        QVERIFY(test::click(d->saveButton()));
        test::step();
        QCOMPARE(d->fieldError(u"stock"_s), u"Stock: a whole number from 0 to 999,999,999."_s);
        // A refusal happens in the dialog itself, before a request goes out.
        QCOMPARE(fx.fake->requestCount(), 0);
        // Typing the stored figure again makes it acceptable. What counts is that the field agrees
        // with the held value, not whether it was ever edited.
        d->stockField()->setText(u"-3"_s);
        QSignalSpy done(d.data(), &QDialog::accepted);
        QVERIFY(test::click(d->saveButton()));
        QVERIFY(test::waitUntil([&] { return done.count() == 1; }));
        QCOMPARE(bodyOf("PUT", "/api/products/7"),
                 QByteArray(R"({"name":"Truffle","type":"package","category_id":null,"media_id":null,"stock":-3,)"
                            R"("price":12.345,"sale_price":0.0,"gst_percentage":null,"barcode":null})"));
    }

    // Taking the image off and the own rate away sends nulls.
    void updateClearsImageAndRate() {
        // The edited product starts with media id 4 and a rate of 7.25, so both nulls in the body
        // come from the two clicks below.
        ModernProductDialog* d = open(productFrom(kEdited));
        QVERIFY(test::click(d->removeImageButton()));
        QCOMPARE(d->imageStatus()->text(), u"No image selected yet"_s);
        // Choosing this tab gives up the product's own rate. The source becomes Global here
        // because category 99 is unknown and offers no rate; with a known category that has one,
        // the source would be Category, as a row of gstTabsAndPresets shows.
        QVERIFY(test::click(d->gstTab(Source::Global)));
        QCOMPARE(d->gstSource(), Source::Global);
        d->save();
        // Waits for the request and not for the dialog, because a finished save deletes the dialog
        // and d is a plain pointer. From here on d is not used.
        QVERIFY(test::waitUntil([&] { return !bodyOf("PUT", "/api/products/7").isEmpty(); }));
        QCOMPARE(bodyOf("PUT", "/api/products/7"),
                 QByteArray(R"({"name":"Truffle","type":"cooked","category_id":99,"media_id":null,"stock":3,)"
                            R"("price":12.4,"sale_price":0.0,"gst_percentage":null,"barcode":"ABC"})"));
    }

    // A bad value is named under its field and nothing is sent.
    void badValuesAreRefused_data() {
        // "field" picks the input the test fills and "key" names the place where the error is
        // expected. They differ for the sale price, which is "sale" in one and "salePrice" in the
        // other.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("error");
        const QString price = u"Price: 0 to 9,999,999,999.99, digits only, at most 2 decimals."_s;
        const QString sale = u"Sale Price: 0 to 9,999,999,999.99, digits only, at most 2 decimals."_s;
        const QString stock = u"Stock: a whole number from 0 to 999,999,999."_s;
        const QString rate = u"Custom GST %: 0 to 100, at most 2 decimals."_s;
        QTest::newRow("blank name") << u"name"_s << u"   "_s << u"name"_s << u"Product name is required"_s;
        // An empty price has a message of its own, while an empty stock further down gets the
        // general range message.
        QTest::newRow("empty price") << u"price"_s << u" "_s << u"price"_s << u"Required"_s;
        QTest::newRow("letters in the price") << u"price"_s << u"abc"_s << u"price"_s << price;
        QTest::newRow("negative price") << u"price"_s << u"-1"_s << u"price"_s << price;
        // Too large for a double, whose limit is about 1.8e308, so the text has to be refused and
        // not turned into infinity. The rate row with 1e309 does the same for the GST box.
        QTest::newRow("price too large for a number") << u"price"_s << u"1e400"_s << u"price"_s << price;
        QTest::newRow("twenty-digit price") << u"price"_s << u"12345678901234567890"_s << u"price"_s << price;
        // Has two decimals and plain digits, so the upper limit alone refuses it: 10000000000.00
        // is 0.01 above 9999999999.99.
        QTest::newRow("price a paisa past the largest") << u"price"_s << u"10000000000.00"_s << u"price"_s << price;
        // Lies well within the range, so the count of decimals alone refuses it. It is not rounded
        // to 10.01.
        QTest::newRow("price with three decimals") << u"price"_s << u"10.005"_s << u"price"_s << price;
        // The message itself groups its digits with commas, but typed text may not.
        QTest::newRow("grouped price") << u"price"_s << u"1,250"_s << u"price"_s << price;
        QTest::newRow("negative sale price") << u"sale"_s << u"-5"_s << u"salePrice"_s << sale;
        QTest::newRow("twenty-digit sale price") << u"sale"_s << u"12345678901234567890"_s << u"salePrice"_s << sale;
        QTest::newRow("fractional stock") << u"stock"_s << u"2.5"_s << u"stock"_s << stock;
        QTest::newRow("negative stock") << u"stock"_s << u"-3"_s << u"stock"_s << stock;
        QTest::newRow("empty stock") << u"stock"_s << QString() << u"stock"_s << stock;
        QTest::newRow("stock one past the largest") << u"stock"_s << u"1000000000"_s << u"stock"_s << stock;
        QTest::newRow("rate above 100") << u"gst"_s << u"150"_s << u"gst"_s << rate;
        QTest::newRow("negative rate") << u"gst"_s << u"-2"_s << u"gst"_s << rate;
        QTest::newRow("rate past a double") << u"gst"_s << u"1e309"_s << u"gst"_s << rate;
        QTest::newRow("rate in letters") << u"gst"_s << u"abc"_s << u"gst"_s << rate;
        // The box keeps showing the last rate taken, but the text on screen is what would go.
        QTest::newRow("letters after a rate") << u"gst"_s << u"7x"_s << u"gst"_s << rate;
        QTest::newRow("twenty-digit rate") << u"gst"_s << u"12345678901234567890"_s << u"gst"_s << rate;
    }
    void badValuesAreRefused() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, error);
        // If a bad value were saved, the dialog would delete itself. The QPointer turns that into
        // the "saved and closed" failure below instead of a call on a deleted object.
        QPointer<ModernProductDialog> d = open();
        // Name and price are made valid first, so that the one field under test is the sole reason
        // for a refusal.
        d->nameField()->setText(u"Cake"_s);
        d->priceField()->setText(u"10"_s);
        if (field == "name"_L1)
            d->nameField()->setText(text);
        else if (field == "price"_L1)
            d->priceField()->setText(text);
        else if (field == "sale"_L1)
            d->salePriceField()->setText(text);
        else if (field == "stock"_L1)
            d->stockField()->setText(text);
        else {
            // The box counts only while the custom rate is the source; with another source the
            // product's rate is sent as null.
            d->useCustomRate();
            d->customGstField()->setText(text);
        }
        QVERIFY(test::click(d->saveButton()));
        test::step();
        // Gives a request sent by mistake time to reach the fake service before the count is
        // compared with zero.
        QTest::qWait(50);
        QVERIFY2(d, "saved and closed");
        QCOMPARE(d->fieldError(key), error);
        QVERIFY(d->isVisible());
        QCOMPARE(fx.fake->requestCount(), 0);
        // Put right, it saves.
        if (field == "name"_L1)
            d->nameField()->setText(u"Cake"_s);
        else if (field == "price"_L1)
            d->priceField()->setText(u"10"_s);
        else if (field == "sale"_L1)
            d->salePriceField()->setText(u"5"_s);
        else if (field == "stock"_L1)
            d->stockField()->setText(u"4"_s);
        else
            d->customGstField()->setText(u"18"_s);
        // An earlier refusal must not block the next attempt, so the same dialog is saved again
        // once the value is good.
        QVERIFY(test::click(d->saveButton()));
        QVERIFY(test::waitUntil([&] { return !bodyOf("POST", "/api/products").isEmpty(); }));
    }

    // The tabs, the header and the chips, from the category and what was done in the box.
    void gstTabsAndPresets_data() {
        // "lit" is the tab expected to be checked, "chip" the preset expected to be lit, and
        // "sent" the exact text of gst_percentage in the body.
        QTest::addColumn<int>("category");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("lit");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("categoryTab");
        QTest::addColumn<bool>("categoryEnabled");
        QTest::addColumn<QString>("customTab");
        QTest::addColumn<int>("chip"); // -1: none lit
        QTest::addColumn<QByteArray>("sent");
        // With no own rate and no category, the store's 18 % applies. It is shown but not copied
        // into the product, which sends null.
        QTest::newRow("new product, no category") << 0 << QStringList{} << u"global"_s << u"18.0% (Global)"_s
                                                  << u"CATEGORY\nNone"_s << false << u"CUSTOM\nSet %"_s << -1
                                                  << QByteArray("null");
        // The category's 5 % is also shown without being copied: the product still sends null.
        QTest::newRow("category of 5") << 3 << QStringList{} << u"category"_s << u"5.0% (Category)"_s
                                       << u"CATEGORY\n5.0%"_s << true << u"CUSTOM\nSet %"_s << -1 << QByteArray("null");
        // A category rate of 0 counts as no rate, so the store's 18 % applies and the category tab
        // is disabled. A custom 0 is different, as the last row shows.
        QTest::newRow("category of 0 falls to the store") << 2 << QStringList{} << u"global"_s << u"18.0% (Global)"_s
                                                          << u"CATEGORY\nNone"_s << false << u"CUSTOM\nSet %"_s << -1
                                                          << QByteArray("null");
        // Switching to custom without typing anything starts at 12 %, and that is what a save
        // sends.
        QTest::newRow("first tap on custom") << 0 << QStringList{u"custom"_s} << u"custom"_s << u"12.00% (Custom)"_s
                                             << u"CATEGORY\nNone"_s << false << u"CUSTOM\n12%"_s << 12
                                             << QByteArray("12.0");
        QTest::newRow("preset 18") << 3 << QStringList{u"custom"_s, u"preset 18"_s} << u"custom"_s
                                   << u"18.00% (Custom)"_s << u"CATEGORY\n5.0%"_s << true << u"CUSTOM\n18%"_s << 18
                                   << QByteArray("18.0");
        // Tab and chip go by the rounded rate: 12.4 rounds to 12, so the chip of 12 stays lit
        // although 12.4 is sent.
        QTest::newRow("typed 12.4 keeps the chip of 12") << 0 << QStringList{u"custom"_s, u"type 12.4"_s} << u"custom"_s
                                                          << u"12.40% (Custom)"_s << u"CATEGORY\nNone"_s << false
                                                          << u"CUSTOM\n12%"_s << 12 << QByteArray("12.4");
        // Here 12.6 rounds to 13, for which no chip is lit.
        QTest::newRow("typed 12.6 lights none") << 0 << QStringList{u"custom"_s, u"type 12.6"_s} << u"custom"_s
                                                 << u"12.60% (Custom)"_s << u"CATEGORY\nNone"_s << false
                                                 << u"CUSTOM\n13%"_s << -1 << QByteArray("12.6");
        // Clearing forgets the typed 7, so the next tap starts from 12 again and does not bring
        // the 7 back.
        QTest::newRow("clear, then custom again starts at 12")
            << 0 << QStringList{u"custom"_s, u"type 7"_s, u"clear"_s, u"custom"_s} << u"custom"_s << u"12.00% (Custom)"_s
            << u"CATEGORY\nNone"_s << false << u"CUSTOM\n12%"_s << 12 << QByteArray("12.0");
        // Tapping global only drops the custom rate. The category's 5 % then comes before the
        // store's 18 %, so the category tab lights up and not the one tapped.
        QTest::newRow("global tap while the category has a rate") << 3 << QStringList{u"custom"_s, u"global"_s}
                                                                   << u"category"_s << u"5.0% (Category)"_s
                                                                   << u"CATEGORY\n5.0%"_s << true << u"CUSTOM\nSet %"_s
                                                                   << -1 << QByteArray("null");
        QTest::newRow("preset 0 is a rate of its own") << 1 << QStringList{u"custom"_s, u"preset 0"_s} << u"custom"_s
                                                        << u"0.00% (Custom)"_s << u"CATEGORY\n12.0%"_s << true
                                                        << u"CUSTOM\n0%"_s << 0 << QByteArray("0.0");
    }
    void gstTabsAndPresets() {
        QFETCH(int, category);
        QFETCH(QStringList, steps);
        QFETCH(QString, lit);
        QFETCH(QString, header);
        QFETCH(QString, categoryTab);
        QFETCH(bool, categoryEnabled);
        QFETCH(QString, customTab);
        QFETCH(int, chip);
        QFETCH(QByteArray, sent);
        ModernProductDialog* d = open();
        d->nameField()->setText(u"Cake"_s);
        if (category)
            d->setCategory(category);
        // Plays the row's words as user actions. The number follows the word: "preset 18" is cut
        // after 7 characters to give 18, and "type 12.4" after 5 to give 12.4.
        for (const QString& s : steps) {
            if (s == "custom"_L1)
                QVERIFY(test::click(d->gstTab(Source::Custom)));
            else if (s == "global"_L1)
                QVERIFY(test::click(d->gstTab(Source::Global)));
            else if (s == "clear"_L1)
                QVERIFY(test::click(d->clearCustomButton()));
            else if (s.startsWith("preset "_L1))
                QVERIFY(test::click(d->presetChip(s.mid(7).toInt())));
            else if (s.startsWith("type "_L1)) {
                // The text is entered key by key, which emits textEdited as a user's typing does;
                // setText would not. The box is cleared first because it already holds a rate by
                // then.
                d->customGstField()->clear();
                QTest::keyClicks(d->customGstField(), s.mid(5));
            }
            test::step();
        }
        const QMap<QString, Source> sources{{u"global"_s, Source::Global}, {u"category"_s, Source::Category},
                                            {u"custom"_s, Source::Custom}};
        // Checks the three tabs together, so a second tab left lit fails as well as the wrong one
        // being lit.
        for (auto it = sources.cbegin(); it != sources.cend(); ++it)
            QCOMPARE(d->gstTab(it.value())->isChecked(), it.key() == lit);
        QCOMPARE(d->gstHeaderText(), header);
        QCOMPARE(d->gstTab(Source::Global)->text(), u"GLOBAL\n18.0%"_s);
        QCOMPARE(d->gstTab(Source::Category)->text(), categoryTab);
        QCOMPARE(d->gstTab(Source::Category)->isEnabled(), categoryEnabled);
        QCOMPARE(d->gstTab(Source::Custom)->text(), customTab);
        // With chip at -1 no percentage matches, so the loop then demands that every chip is off.
        for (int preset : ModernProductDialog::presets)
            QCOMPARE(d->presetChip(preset)->isChecked(), preset == chip);
        // The presets belong to the custom row, which is shown only while the custom rate is the
        // source.
        QCOMPARE(d->presetChip(12)->isVisible(), lit == "custom"_L1);
        d->save();
        QVERIFY(test::waitUntil([&] { return !bodyOf("POST", "/api/products").isEmpty(); }));
        const QByteArray body = bodyOf("POST", "/api/products");
        // The comma ends the number, so 12.0 cannot pass by being the start of a longer figure
        // such as 12.05. It is there because barcode follows the rate in the body.
        QVERIFY2(body.contains("\"gst_percentage\":" + sent + ","), body.constData());
    }

    // Every press gives twelve digits from 100000000000 to 999999999999, and they vary.
    void generatedBarcodes() {
        ModernProductDialog* d = open();
        QSet<QString> seen;
        // One dialog is pressed 200 times, which also shows that a new press replaces the earlier
        // code and does not add to it.
        for (int i = 0; i < 200; ++i) {
            QVERIFY(test::click(d->generateButton()));
            const QString code = d->barcodeField()->text();
            QCOMPARE(code.size(), 12);
            QVERIFY2(code.at(0) != u'0', qPrintable(code));
            bool ok = false;
            const qint64 n = code.toLongLong(&ok);
            QVERIFY(ok);
            QVERIFY(n >= 100000000000LL && n <= 999999999999LL);
            seen.insert(code);
        }
        // Allows up to 9 repeats in 200 presses. With 900 billion possible codes even one repeat
        // is very unlikely, so a failure points to the generator and not to chance.
        QVERIFY(seen.size() > 190);
        d->nameField()->setText(u"Cake"_s);
        // Copied before the save, because the dialog and its fields may be gone once the request
        // has been answered.
        const QString last = d->barcodeField()->text();
        d->save();
        QVERIFY(test::waitUntil([&] { return !bodyOf("POST", "/api/products").isEmpty(); }));
        // The closing brace shows that barcode is the last key and that nothing follows the twelve
        // digits. The code is sent as a string, not a number.
        QVERIFY(bodyOf("POST", "/api/products").contains("\"barcode\":\"" + last.toLatin1() + "\"}"));
    }

    // "Create Category" opens the shared create dialog; the created category is selected and the
    // GST box follows its rate, after the catalogue holds it.
    void quickCategoryCreationSelectsIt_data() {
        // Both ways in have to lead to the same dialog and the same result.
        QTest::addColumn<bool>("fromSelector");
        QTest::newRow("from the link") << false;
        QTest::newRow("from the selector's list") << true;
    }
    void quickCategoryCreationSelectsIt() {
        QFETCH(bool, fromSelector);
        // Ties the two routes together: the category list contains id 4 only after the POST has
        // been received. The label "Sweets" can therefore appear only if the catalogue was read
        // again.
        bool created = false;
        fx.fake->route("POST", "/api/categories", [&created](const test::RecordedRequest&) {
            created = true;
            return answer(R"({"id":4,"business_id":12,"name":"Sweets","description":"","gst_percentage":5})", 201);
        });
        fx.fake->route("GET", "/api/categories", [&created](const test::RecordedRequest&) {
            // Works on a copy, as the shared list is constant. The last bracket is replaced by the
            // new entry and a bracket of its own, which keeps the array valid.
            QByteArray list = kCategories;
            if (created)
                list.replace(list.lastIndexOf(']'), 1, R"(,{"id":4,"name":"Sweets","gst_percentage":5}])");
            return answer(list);
        });
        ModernProductDialog* d = open();
        if (fromSelector)
            d->showAddCategoryDialog(); // what the list's "+ Create New Category" runs
        else
            QVERIFY(test::click(d->createCategoryButton()));
        CategoryCreateDialog* quick = nullptr;
        // The quick dialog is a child of the editor, so it is found there once it has been
        // created.
        QVERIFY(test::waitUntil([&] { return (quick = d->findChild<CategoryCreateDialog*>()) != nullptr; }));
        QCOMPARE(quick->windowTitle(), u"Add New Category"_s);
        // The spaces are typed on purpose; the body below has the trimmed name.
        quick->nameField()->setText(u" Sweets "_s);
        quick->gstField()->setText(u"5"_s);
        QVERIFY(test::click(quick->primaryButton()));
        // The selection changes only after the request and the new catalogue read, so the test
        // polls for id 4.
        QVERIFY(test::waitUntil([&] { return d->selectedCategoryId() == std::optional<qint64>(4); }));
        test::step();
        // The rate is written here as the whole number 5, unlike the product body, which writes 12
        // as 12.0.
        QCOMPARE(bodyOf("POST", "/api/categories"),
                 QByteArray(R"({"business_id":12,"name":"Sweets","description":"","gst_percentage":5})"));
        QCOMPARE(d->categorySelector()->fieldLabel(), u"Sweets"_s);
        // The product has no rate of its own, so the new category's 5 % takes over from the
        // store's rate without a further click.
        QCOMPARE(d->gstSource(), Source::Category);
        QCOMPARE(d->gstHeaderText(), u"5.0% (Category)"_s);
        // Being hidden is enough, since a closed dialog may still exist as a child of the editor.
        QVERIFY(!d->findChild<CategoryCreateDialog*>() || !d->findChild<CategoryCreateDialog*>()->isVisible());
    }

    // A refused save keeps the dialog open with what was typed and says why; the button is back.
    void refusedSaves_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("notice");
        // The two refusals read differently for the same reply: creating shows the whole response
        // body, updating only the text of its "error" entry.
        QTest::newRow("create") << false
                                << uR"(Error saving product: Exception: Failed to create product: {"error":"duplicate"})"_s;
        QTest::newRow("update") << true << u"Error saving product: Exception: duplicate"_s;
    }
    void refusedSaves() {
        QFETCH(bool, editing);
        QFETCH(QString, notice);
        // These answers replace the successful ones from init. Both are set, although a row uses
        // just one.
        fx.fake->on("POST", "/api/products", 409, R"({"error":"duplicate"})");
        fx.fake->on("PUT", "/api/products/7", 409, R"({"error":"duplicate"})");
        ModernProductDialog* d = editing ? open(productFrom(kEdited)) : open();
        d->nameField()->setText(u"Typed Name"_s);
        QVERIFY(test::click(d->saveButton()));
        // A failed save leaves the dialog open, so d stays usable for the checks that follow.
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(d).isEmpty(); }));
        QCOMPARE(test::noticeOn(d), notice);
        QVERIFY(d->isVisible());
        QVERIFY(d->saveButton()->isEnabled());
        QCOMPARE(d->nameField()->text(), u"Typed Name"_s);
        // The update goes to "/api/products/7" and is not counted here, hence 0. For a create the
        // one request is the POST itself; a catalogue read would make it 2.
        QCOMPARE(fx.fake->requestsTo("/api/products").size(), editing ? 0 : 1); // no catalogue read
    }

    // While the request runs the save button is off, so a second press sends nothing.
    void saveButtonOffWhileSaving() {
        // The answer takes 300 ms, which leaves room for the checks and the 50 ms wait below while
        // the first request is still running.
        fx.fake->on("POST", "/api/products", answer(R"({"id":50})", 201, 300));
        ModernProductDialog* d = open();
        d->nameField()->setText(u"Cake"_s);
        QVERIFY(test::click(d->saveButton()));
        QVERIFY(test::waitUntil([&] { return d->isSaving(); }));
        QVERIFY(!d->saveButton()->isEnabled());
        // Called directly because a disabled button takes no click. The method itself therefore
        // has to ignore a second call during a save.
        d->save();
        QTest::qWait(50);
        QVERIFY(fx.fake->waitForRequests(1));
        QCOMPARE(fx.fake->requestsTo("/api/products").size(), 1);
    }

    // Cancel during a save: the product is still sent, the catalogue is still read, nothing shows.
    void closedDuringSave() {
        // The 200 ms delay leaves time to cancel before the answer arrives.
        fx.fake->on("POST", "/api/products", answer(R"({"id":50})", 201, 200));
        QPointer<ModernProductDialog> d = open();
        d->nameField()->setText(u"Cake"_s);
        d->save();
        QVERIFY(test::waitUntil([&] { return d && d->isSaving(); }));
        // Cancelling deletes the dialog but does not withdraw the request already on its way.
        QVERIFY(test::click(d->cancelButton()));
        test::step();
        QVERIFY(!d);
        // The second request is the catalogue read. It comes after the dialog is gone, so the rest
        // of the save must not touch the dialog.
        QVERIFY(test::waitUntil([&] { return fx.fake->requestsTo("/api/products").size() == 2; }));
        // The dialog no longer exists, so its parent window is where a leftover notice could
        // appear.
        QCOMPARE(Notices::current(window.get()), nullptr);
    }

    // The media library's choice becomes the editor's image; nothing changes until the save.
    void imageFromTheMediaLibrary_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1300;
        QTest::newRow("narrow") << 600;
    }
    void imageFromTheMediaLibrary() {
        QFETCH(int, width);
        fx.fake->on("GET", "/api/media", 200, R"([{"id":4,"url":"/uploads/media/4/cake.png","filename":"cake.png"}])");
        ModernProductDialog* d = open(std::nullopt, width);
        // Taken from the dialog's own limit, so the expected texts below follow that constant and
        // not a copy of it.
        const bool narrow = width < ModernProductDialog::narrowBelow;
        QCOMPARE(d->isNarrow(), narrow);
        QCOMPARE(d->barcodeLabel()->text(), narrow ? u"Barcode / SKU"_s : u"Product Barcode / SKU"_s);
        QCOMPARE(d->imageButton()->text(), narrow ? u"Upload"_s : u"Media Library"_s);
        QCOMPARE(d->imageStatus()->text(), narrow ? u"No image uploaded"_s : u"No image selected yet"_s);
        QVERIFY(!d->removeImageButton()->isVisible());
        QVERIFY(test::click(d->imageButton()));
        MediaLibraryDialog* library = nullptr;
        // The library exists before its list has arrived. Choosing an entry has to wait until
        // loading is over, as there is nothing to select before that.
        QVERIFY(test::waitUntil([&] {
            library = d->findChild<MediaLibraryDialog*>();
            return library && !library->isLoading();
        }));
        library->selectShown(0);
        QVERIFY(test::click(library->insertButton()));
        test::step();
        QCOMPARE(d->mediaId(), std::optional<qint64>(4));
        QCOMPARE(d->imageUrl(), std::optional<QString>(u"/uploads/media/4/cake.png"_s));
        // The editor keeps the relative address it was given and adds the service's base address
        // only for the preview. An address that is already complete is used as it is, as
        // libraryClosedKeepsTheImage shows.
        QCOMPARE(d->previewUrl(), fx.fake->baseUrl() + u"/uploads/media/4/cake.png"_s);
        QCOMPARE(d->imageStatus()->text(), u"Image selected"_s);
        if (narrow)
            QCOMPARE(d->imageButton()->text(), u"Change"_s);
        QVERIFY(d->removeImageButton()->isVisible());
        // Choosing an image changes the editor alone; the product is not sent until the save
        // below.
        QCOMPARE(fx.fake->requestsTo("/api/products").size(), 0);
        d->nameField()->setText(u"Cake"_s);
        d->save();
        QVERIFY(test::waitUntil([&] { return !bodyOf("POST", "/api/products").isEmpty(); }));
        // The comma after the 4 rules out a longer id such as 40.
        QVERIFY(bodyOf("POST", "/api/products").contains(R"("media_id":4,)"));
    }

    // Closing the library without inserting leaves the image as it was.
    void libraryClosedKeepsTheImage() {
        // The library offers id 5 while the product has id 4, so a choice taken over by mistake
        // would show.
        fx.fake->on("GET", "/api/media", 200, R"([{"id":5,"url":"/uploads/x.png","filename":"x.png"}])");
        ModernProductDialog* d = open(productFrom(kEdited));
        QVERIFY(test::click(d->imageButton()));
        MediaLibraryDialog* library = nullptr;
        QVERIFY(test::waitUntil([&] { return (library = d->findChild<MediaLibraryDialog*>()) && !library->isLoading(); }));
        // An entry is selected before the cancel, because selecting alone must not change the
        // editor's image.
        library->selectShown(0);
        QVERIFY(test::click(library->cancelButton()));
        test::step();
        QCOMPARE(d->mediaId(), std::optional<qint64>(4));
        QCOMPARE(d->imageUrl(), std::optional<QString>(u"https://cdn.example.invalid/t.png"_s));
        QCOMPARE(d->previewUrl(), u"https://cdn.example.invalid/t.png"_s);
    }

    void lookAndReach_data() {
        test::addThemeLookRows(1300, 600);
    }
    void lookAndReach() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        // The theme is set before the dialog is built, so the dialog is created in the colours
        // being tested.
        test::applyTheme(dark);
        ModernProductDialog* d = open(productFrom(kEdited), width);
        // Category 3 has a rate of 5 %, yet the header checked below still reads 7.25: the
        // product's own rate comes before the category's.
        d->setCategory(3);
        QVERIFY_CONTROLS_NAMED(d);
        // Collects what the Tab key can reach; the list that follows names the controls that have
        // to be among them, so a control that drops out is reported by name.
        const QList<QWidget*> stops = test::tabStops(d);
        for (QWidget* w : QList<QWidget*>{d->nameField(), d->barcodeField(), d->generateButton(),
                                          d->typeCard(u"package"_s), d->typeCard(u"cooked"_s), d->createCategoryButton(),
                                          d->categorySelector(), d->stockField(), d->priceField(), d->salePriceField(),
                                          d->gstTab(Source::Global), d->gstTab(Source::Custom), d->presetChip(18),
                                          d->customGstField(), d->imageButton(), d->cancelButton(), d->saveButton(),
                                          d->closeButton()})
            QVERIFY2(stops.contains(w), qPrintable(w->objectName() + u" "_s + w->accessibleName()));
        QCOMPARE(d->gstHeaderText(), u"7.25% (Custom)"_s);
        // The 650 here only picks the word in the picture's file name, so that the runs for the
        // two widths and themes do not overwrite each other.
        const QString path = test::saveScreenshot(
            d, u"product_editor_%1_%2"_s.arg(width < 650 ? u"narrow"_s : u"wide"_s, dark ? u"dark"_s : u"light"_s));
        QVERIFY(QFile::exists(path));
        // The GST box at the foot of the form, with the custom row open.
        auto* scroll = d->findChild<QScrollArea*>(u"productScroll"_s);
        QVERIFY(scroll);
        // Scrolls to the end so that the second picture shows the GST box and not the top of the
        // form again.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        test::step();
        // isVisible is also true for a widget scrolled out of view, so this shows that the custom
        // row is open, not that it lies within the picture.
        QVERIFY(d->presetChip(5)->isVisible());
        const QString gstPath = test::saveScreenshot(
            d, u"product_editor_gst_%1_%2"_s.arg(width < 650 ? u"narrow"_s : u"wide"_s, dark ? u"dark"_s : u"light"_s));
        QVERIFY(QFile::exists(gstPath));
        // The theme outlives the dialog, so it is set back to light for whatever runs next.
        test::applyTheme(false);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestProductDialog)
#include "tst_product_dialog.moc"

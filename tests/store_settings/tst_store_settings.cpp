// The store settings page and its custom colour picker: which tile a stored colour selects, the
// HSL conversions against worked examples, the picker's hex field and swatches, and the page
// against the fake service (the exact save body, a refused save, the logo's upload, media choice
// and removal, a bad GST rate, the live colour preview).

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "views/common/dialogs/media_library_dialog.h"
#include "views/common/look/notices.h"
#include "views/settings/custom_colour_picker.h"
#include "views/settings/store_settings_screen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kSettings = R"({"storeName":"Asha Stores","storeDescription":"Fresh every day","gstNumber":"29ABCDE1234F1Z5",
 "gstPercentage":5,"gstType":"excluded","siteColor":"blue","logoUrl":"https:\/\/cdn.example.in\/logo.png"})";

} // namespace

class TestStoreSettings : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    std::unique_ptr<test::AppProviders> app;
    QList<QPointer<QDialog>> opened;

    // The page over settings read from the service's answer.
    std::unique_ptr<StoreSettingsScreen> makePage(const QByteArray& settings = kSettings, int width = 1200,
                                                  bool isPage = true) {
        fx.fake->on("GET", "/api/settings", 200, settings);
        QCoro::waitFor(app->settings.refreshStoreSettings());
        auto page = std::make_unique<StoreSettingsScreen>(app->settings, isPage);
        connect(page.get(), &StoreSettingsScreen::dialogOpened, this, [this](QDialog* d) { opened << d; });
        page->resize(width, 900);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return nullptr;
        test::step();
        fx.fake->clearRequests();
        return page;
    }

    QByteArray savedBody() {
        const QList<test::RecordedRequest> posts = fx.fake->requestsTo("/api/settings");
        for (const test::RecordedRequest& r : posts)
            if (r.method == "POST")
                return r.body;
        return {};
    }

private Q_SLOTS:
    void init() {
        fx.setUp();
        opened.clear();
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
        AppTheme::setCurrentSiteColor(u"emerald"_s);
    }
    void cleanup() {
        for (const QPointer<QDialog>& d : std::as_const(opened))
            delete d.data();
        app.reset();
        fx.tearDown();
        test::applyTheme(false);
    }

    // Which tile a stored site colour selects; the match is exact.
    void tileMatching_data() {
        QTest::addColumn<QString>("siteColor");
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("custom"); // the custom tile's label when active, else empty
        QTest::newRow("emerald") << u"emerald"_s << 0 << QString();
        QTest::newRow("teal, the last") << u"teal"_s << 6 << QString();
        QTest::newRow("capital Blue") << u"Blue"_s << -1 << QString();
        QTest::newRow("blank around") << u" blue"_s << -1 << QString();
        QTest::newRow("green has no tile") << u"green"_s << -1 << QString();
        QTest::newRow("hex lower case") << u"#1e90ff"_s << -1 << u"#1E90FF"_s;
        QTest::newRow("hex without #") << u"1E90FF"_s << -1 << u"#1E90FF"_s;
        QTest::newRow("hex with alpha") << u"801E90FF"_s << -1 << u"#1E90FF"_s;
        QTest::newRow("short hex") << u"#1E9"_s << -1 << QString();
        QTest::newRow("empty") << QString() << -1 << QString();
    }
    void tileMatching() {
        QFETCH(QString, siteColor);
        QFETCH(int, tile);
        QFETCH(QString, custom);
        QCOMPARE(StoreSettingsScreen::selectedThemeIndex(siteColor), tile);
        const std::optional<QColor> c = StoreSettingsScreen::customColourOf(siteColor);
        QCOMPARE(c.has_value(), !custom.isEmpty());
        if (c)
            QCOMPARE(AppTheme::colorToHex(*c), custom);
    }

    // The theme options and their colours, as the palettes name them.
    void themeOptions() {
        QStringList ids, names, colours;
        for (const StoreSettingsScreen::ThemeOption& o : StoreSettingsScreen::themes()) {
            ids << o.id;
            names << o.name;
            colours << o.color.name().toUpper();
        }
        QCOMPARE(ids, (QStringList{u"emerald"_s, u"blue"_s, u"purple"_s, u"rose"_s, u"orange"_s, u"indigo"_s, u"teal"_s}));
        QCOMPARE(names, (QStringList{u"Emerald Green"_s, u"Ocean Blue"_s, u"Royal Purple"_s, u"Crimson Rose"_s,
                                     u"Sunset Orange"_s, u"Midnight Indigo"_s, u"Cyan Teal"_s}));
        QCOMPARE(colours, (QStringList{u"#10B981"_s, u"#2563EB"_s, u"#7C3AED"_s, u"#E11D48"_s, u"#EA580C"_s,
                                       u"#4F46E5"_s, u"#0D9488"_s}));
        for (const StoreSettingsScreen::ThemeOption& o : StoreSettingsScreen::themes())
            QCOMPARE(AppTheme::getPalette(o.id).primary, o.color);
    }

    void gstRate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("rate");
        QTest::newRow("12.5 with blanks") << u"  12.5 "_s << true << 12.5;
        QTest::newRow("zero") << u"0"_s << true << 0.0;
        QTest::newRow("hundred") << u"100"_s << true << 100.0;
        QTest::newRow("18.00") << u"18.00"_s << true << 18.0;
        QTest::newRow("letters") << u"abc"_s << false << 0.0;
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("only blanks") << u"   "_s << false << 0.0;
        QTest::newRow("over 100") << u"100.01"_s << false << 0.0;
        QTest::newRow("negative") << u"-1"_s << false << 0.0;
        QTest::newRow("not a number") << u"nan"_s << false << 0.0;
        QTest::newRow("infinite") << u"inf"_s << false << 0.0;
        QTest::newRow("decimal comma") << u"12,5"_s << false << 0.0;
    }
    void gstRate() {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(double, rate);
        const std::optional<double> read = StoreSettingsScreen::readGstRate(typed);
        QCOMPARE(read.has_value(), valid);
        if (valid)
            QCOMPARE(*read, rate);
    }

    // HSL of colours worked out by hand: hue in degrees, saturation and lightness in percent.
    void hslOfColour_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("hue");
        QTest::addColumn<QString>("saturation");
        QTest::addColumn<QString>("brightness");
        QTest::newRow("emerald") << QColor(0x10B981) << u"Hue (160°)"_s << u"Saturation (84%)"_s << u"Brightness (39%)"_s;
        QTest::newRow("slate 0F172A") << QColor(0x0F172A) << u"Hue (222°)"_s << u"Saturation (47%)"_s
                                      << u"Brightness (11%)"_s;
        QTest::newRow("pure red") << QColor(0xFF0000) << u"Hue (0°)"_s << u"Saturation (100%)"_s << u"Brightness (50%)"_s;
        QTest::newRow("grey") << QColor(0x808080) << u"Hue (0°)"_s << u"Saturation (0%)"_s << u"Brightness (50%)"_s;
        QTest::newRow("black") << QColor(Qt::black) << u"Hue (0°)"_s << u"Saturation (0%)"_s << u"Brightness (0%)"_s;
        QTest::newRow("white") << QColor(0xFFFFFF) << u"Hue (0°)"_s << u"Saturation (0%)"_s << u"Brightness (100%)"_s;
        QTest::newRow("magenta wraps") << QColor(0xFF00FF) << u"Hue (300°)"_s << u"Saturation (100%)"_s
                                       << u"Brightness (50%)"_s;
    }
    void hslOfColour() {
        QFETCH(QColor, colour);
        QFETCH(QString, hue);
        QFETCH(QString, saturation);
        QFETCH(QString, brightness);
        CustomColourPickerDialog dialog(colour, false);
        QCOMPARE(dialog.hueLabel(), hue);
        QCOMPARE(dialog.saturationLabel(), saturation);
        QCOMPARE(dialog.brightnessLabel(), brightness);
        QCOMPARE(dialog.currentCode(), colour.name().toUpper());
    }

    // Back to RGB, each channel rounded to the nearest whole value.
    void colourOfHsl_data() {
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("saturation");
        QTest::addColumn<double>("lightness");
        QTest::addColumn<QString>("code");
        // C = 0.5, X = 0.25, m = 0.25: (0.25, 0.5, 0.75) x 255 = 63.75, 127.5, 191.25.
        QTest::newRow("210, 50 %, 50 %") << 210.0 << 0.5 << 0.5 << u"#4080BF"_s;
        QTest::newRow("120, 100 %, 25 %") << 120.0 << 1.0 << 0.25 << u"#008000"_s;
        QTest::newRow("no saturation") << 75.0 << 0.0 << 0.2 << u"#333333"_s;
        QTest::newRow("360 is 0") << 360.0 << 1.0 << 0.5 << u"#FF0000"_s;
    }
    void colourOfHsl() {
        QFETCH(double, hue);
        QFETCH(double, saturation);
        QFETCH(double, lightness);
        QFETCH(QString, code);
        const HslColour hsl{.alpha = 1, .hue = hue, .saturation = saturation, .lightness = lightness};
        QCOMPARE(AppTheme::colorToHex(hsl.toColour()), code);
    }

    // The hex field: a readable code moves the colour and the field keeps what was typed.
    void pickerHexField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<int>("alpha");
        QTest::newRow("lower case") << u"10b981"_s << u"#10B981"_s << 255;
        QTest::newRow("too short: nothing") << u"#12"_s << u"#2563EB"_s << 255;
        QTest::newRow("with alpha") << u"8010B981"_s << u"#10B981"_s << 0x80;
        QTest::newRow("two #") << u"##0f172a"_s << u"#0F172A"_s << 255;
    }
    void pickerHexField() {
        QFETCH(QString, typed);
        QFETCH(QString, badge);
        QFETCH(int, alpha);
        auto* dialog = new CustomColourPickerDialog(QColor(0x2563EB), false);
        opened << dialog;
        auto result = dialog->run();
        QVERIFY(test::waitUntil([&] { return dialog->isVisible(); }));
        dialog->hexField()->clear();
        QTest::keyClicks(dialog->hexField(), typed);
        test::step();
        QCOMPARE(dialog->hexField()->text(), typed);
        QCOMPARE(dialog->codeBadge()->text(), badge);
        QCOMPARE(dialog->currentColour().alpha(), alpha);
        QVERIFY(test::click(dialog->applyButton()));
        const std::optional<QString> chosen = QCoro::waitFor(std::move(result));
        QCOMPARE(chosen, std::optional<QString>(badge));
    }

    // A swatch keeps its exact colour, even when its lightness lies below the slider's range;
    // moving a slider then brings it inside and rewrites the field in upper case.
    void pickerSwatchAndSliders() {
        test::applyTheme(true);
        auto* dialog = new CustomColourPickerDialog(QColor(0x10B981), true);
        opened << dialog;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->swatches().size(), 12);
        QVERIFY(test::click(dialog->swatches().last()));
        test::step();
        QCOMPARE(dialog->currentCode(), u"#0F172A"_s);
        QCOMPARE(dialog->brightnessLabel(), u"Brightness (11%)"_s);
        QCOMPARE(dialog->brightnessSlider()->value(), dialog->brightnessSlider()->minimum());
        QVERIFY(dialog->swatches().last()->property("ringed").toBool());
        QVERIFY(!dialog->swatches().first()->property("ringed").toBool());
        // Lightness 0.5 at hue 222 and saturation 0.47.
        dialog->brightnessSlider()->setValue(500);
        test::step();
        QCOMPARE(dialog->brightnessLabel(), u"Brightness (50%)"_s);
        QCOMPARE(dialog->hexField()->text(), dialog->currentCode());
        QCOMPARE(dialog->hexField()->text(), dialog->hexField()->text().toUpper());
        QVERIFY(!dialog->swatches().last()->property("ringed").toBool());
        QVERIFY(!test::saveScreenshot(dialog, u"custom_colour_picker_dark"_s).isEmpty());
        QCOMPARE(dialog->codeBadge()->text(), dialog->currentCode());
    }

    void pickerCancelGivesNothing() {
        auto* dialog = new CustomColourPickerDialog(QColor(0x10B981), false);
        opened << dialog;
        auto result = dialog->run();
        QVERIFY(test::waitUntil([&] { return dialog->isVisible(); }));
        QTest::keyClicks(dialog->hexField(), u"FF0000"_s);
        QVERIFY(test::click(dialog->cancelButton()));
        QCOMPARE(QCoro::waitFor(std::move(result)), std::optional<QString>());
    }

    // The page fills its fields from the settings; a save sends them exactly so.
    void saveSendsTheFields() {
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->gstRateField()->text(), u"5.00"_s);
        QCOMPARE(page->nameField()->text(), u"Asha Stores"_s);
        QCOMPARE(page->siteColor(), u"blue"_s);
        QVERIFY(page->themeTiles()[1]->isChecked());
        fx.fake->on("POST", "/api/settings", 200, R"({"success":true})");
        page->nameField()->setText(u"  Asha Super Stores "_s);
        page->gstRateField()->setText(u" 12.5 "_s);
        page->gstTypeChooser()->setCurrentIndex(1);
        // The switch is the page's own: toggling it sends nothing different.
        QVERIFY(test::click(page->gstSwitch()));
        QVERIFY(test::click(page->saveButton()));
        QVERIFY(test::waitUntil([&] { return !page->isSaving() && !savedBody().isEmpty(); }));
        const QByteArray expected = QByteArray(R"({"business_id":12,"storeName":"Asha Super Stores","storeDescription":"Fresh every day",)"
                            R"("gstNumber":"29ABCDE1234F1Z5","gstPercentage":12.5,"gstType":"included","siteColor":"blue",)"
                            "\"logoUrl\":\"https://cdn.example.in/logo.png\"}");
        QCOMPARE(savedBody(), expected);
        QCOMPARE(test::noticeText(page.get()), u"Settings saved successfully!"_s);
        QCOMPARE(test::noticeColour(page.get()), Notices::success);
        QCOMPARE(app->settings.storeSettings().storeName, u"Asha Super Stores"_s);
        QCOMPARE(app->settings.storeSettings().gstPercentage, 12.5);
        // The fields keep what was typed.
        QCOMPARE(page->nameField()->text(), u"  Asha Super Stores "_s);
    }

    // An empty stored colour starts on emerald and is saved as emerald; "green" and "Blue" are
    // saved back as stored.
    void storedColourSavedBack_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("tile");
        QTest::newRow("empty") << QByteArray("") << QByteArray("emerald") << 0;
        QTest::newRow("green") << QByteArray("green") << QByteArray("green") << -1;
        QTest::newRow("Blue") << QByteArray("Blue") << QByteArray("Blue") << -1;
        QTest::newRow("hex") << QByteArray("#1e90ff") << QByteArray("#1e90ff") << -1;
    }
    void storedColourSavedBack() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, sent);
        QFETCH(int, tile);
        auto page = makePage(R"({"storeName":"S","storeDescription":"","gstNumber":"","gstPercentage":18,"gstType":"excluded","siteColor":")" +
                             stored + R"("})");
        QVERIFY(page);
        for (int i = 0; i < page->themeTiles().size(); ++i)
            QCOMPARE(page->themeTiles()[i]->isChecked(), i == tile);
        QCOMPARE(page->customTile()->text(), stored.startsWith('#') ? u"#1E90FF"_s : u"Custom Color"_s);
        fx.fake->on("POST", "/api/settings", 200, "{}");
        QCoro::waitFor(page->handleSave());
        const QByteArray expected = QByteArray(R"({"business_id":12,"storeName":"S","storeDescription":"","gstNumber":"",)"
                                         R"("gstPercentage":18.0,"gstType":"excluded","siteColor":")" +
                                         sent + R"("})");
        QCOMPARE(savedBody(), expected);
    }

    // A save the service did not take is told in red with its cause, and everything shown goes
    // back to the saved settings: the previewed colour (on the page and in the application), the
    // typed fields and an uploaded logo. The next save, after an unrelated logo upload, sends the
    // saved colour, never the refused one.
    void refusedSaveShowsTheSavedSettings_data() {
        QTest::addColumn<int>("status"); // 0: the connection is dropped
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("service's reason") << 500 << QByteArray(R"({"error":"db down"})")
                                          << u"Error saving: db down. The saved settings are shown again."_s;
        QTest::newRow("no reason") << 500 << QByteArray("{}")
                                   << u"Error saving: The store settings could not be saved. The saved settings are shown again."_s;
    }
    void refusedSaveShowsTheSavedSettings() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        auto page = makePage();
        QVERIFY(page);
        fx.fake->on("POST", "/api/settings", test::answerOrDrop(status, answer));
        QVERIFY(test::click(page->themeTiles()[2])); // purple, previewed at once
        QCOMPARE(app->settings.storeSettings().siteColor, u"purple"_s);
        page->nameField()->setText(u"Other"_s);
        page->gstRateField()->setText(u"12"_s);
        page->gstTypeChooser()->setCurrentIndex(1);
        QCoro::waitFor(page->handleSave());
        QCOMPARE(test::noticeText(page.get()), notice);
        QCOMPARE(test::noticeColour(page.get()), Notices::failure);
        QVERIFY(page->saveButton()->isEnabled());
        // The application and the page show the saved settings again.
        QCOMPARE(app->settings.storeSettings().siteColor, u"blue"_s);
        QCOMPARE(app->settings.storeSettings().storeName, u"Asha Stores"_s);
        QCOMPARE(page->siteColor(), u"blue"_s);
        QVERIFY(page->themeTiles()[1]->isChecked());
        QVERIFY(!page->themeTiles()[2]->isChecked());
        QCOMPARE(page->nameField()->text(), u"Asha Stores"_s);
        QCOMPARE(page->gstRateField()->text(), u"5.00"_s);
        QCOMPARE(page->gstType(), u"excluded"_s);
        QCOMPARE(page->gstTypeChooser()->currentData().toString(), u"excluded"_s);

        // An unrelated change next: a new logo, then a save that goes through.
        fx.fake->on("POST", "/api/media/upload", 201, R"({"data":{"id":4,"url":"https:\/\/cdn.example.in\/new.png"}})");
        fx.platform->fileChooser->next = engine::PickedFile{u"shop.png"_s, QByteArray("\x89PNG-bytes")};
        QCoro::waitFor(page->pickAndUploadLogo());
        fx.fake->on("POST", "/api/settings", 200, R"({"success":true})");
        fx.fake->clearRequests();
        QCoro::waitFor(page->handleSave());
        QCOMPARE(savedBody(),
                 QByteArray(R"({"business_id":12,"storeName":"Asha Stores","storeDescription":"Fresh every day",)"
                            R"("gstNumber":"29ABCDE1234F1Z5","gstPercentage":5.0,"gstType":"excluded","siteColor":"blue",)"
                            "\"logoUrl\":\"https://cdn.example.in/new.png\"}"));
        QCOMPARE(test::noticeText(page.get()), u"Settings saved successfully!"_s);
    }

    // A logo uploaded and then a refused save: the application's logo goes back to the saved one.
    void refusedSaveDropsAnUnsavedLogo() {
        auto page = makePage();
        QVERIFY(page);
        fx.fake->on("POST", "/api/media/upload", 201, R"({"data":{"id":4,"url":"https:\/\/cdn.example.in\/new.png"}})");
        fx.platform->fileChooser->next = engine::PickedFile{u"shop.png"_s, QByteArray("\x89PNG-bytes")};
        QCoro::waitFor(page->pickAndUploadLogo());
        QCOMPARE(app->settings.storeSettings().logoUrl, std::optional<QString>(u"https://cdn.example.in/new.png"_s));
        fx.fake->on("POST", "/api/settings", 503, R"({"error":"maintenance"})");
        QCoro::waitFor(page->handleSave());
        QCOMPARE(app->settings.storeSettings().logoUrl, std::optional<QString>(u"https://cdn.example.in/logo.png"_s));
        QCOMPARE(page->logoUrl(), std::optional<QString>(u"https://cdn.example.in/logo.png"_s));
    }

    // A rate that is no number from 0 to 100 is named and nothing is sent.
    void badRateSendsNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters") << u"abc"_s << u"GST rate \u201Cabc\u201D is not a number from 0 to 100."_s;
        QTest::newRow("over 100") << u"180"_s << u"GST rate \u201C180\u201D is not a number from 0 to 100."_s;
        QTest::newRow("blank") << u"  "_s << u"Enter a GST rate from 0 to 100."_s;
    }
    void badRateSendsNothing() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto page = makePage();
        QVERIFY(page);
        fx.fake->on("POST", "/api/settings", 200, "{}");
        page->gstRateField()->setText(typed);
        QVERIFY(test::click(page->saveButton()));
        test::step();
        QCOMPARE(fx.fake->requestsTo("/api/settings").size(), 0);
        QVERIFY(page->gstRateError()->isVisible());
        QCOMPARE(page->gstRateError()->text(), shown);
        QCOMPARE(test::noticeText(page.get()), shown);
        QCOMPARE(page->gstRateField()->text(), typed);
    }

    // Removing the logo is saved as an empty address; the application then has no logo.
    void removeThenSave() {
        auto page = makePage();
        QVERIFY(page);
        QVERIFY(page->removeButton()->isVisible());
        QVERIFY(test::click(page->removeButton()));
        test::step();
        QVERIFY(!page->removeButton()->isVisible());
        QCOMPARE(page->uploadButton()->text(), u"Upload Logo"_s);
        QCOMPARE(page->logoPreview()->property("logoState").toString(), u"placeholder"_s);
        fx.fake->on("POST", "/api/settings", 200, "{}");
        QCoro::waitFor(page->handleSave());
        const QByteArray expected = QByteArray(R"({"business_id":12,"storeName":"Asha Stores","storeDescription":"Fresh every day",)"
                                         R"("gstNumber":"29ABCDE1234F1Z5","gstPercentage":5.0,"gstType":"excluded",)"
                                         R"("siteColor":"blue","logoUrl":""})");
        QCOMPARE(savedBody(), expected);
        QVERIFY(!app->settings.storeSettings().logoUrl.has_value());
    }

    // An upload: the relative address is made absolute and adopted; an answer naming no address
    // is a failed upload and keeps the logo; a refusal is told in red.
    void logoUpload_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("logo"); // "base" stands for the service's address
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("success");
        QTest::newRow("relative address") << 201 << QByteArray(R"({"data":{"id":4,"url":"/uploads/logo-new.png"}})")
                                          << u"base/uploads/logo-new.png"_s << u"\u2713 Logo uploaded: shop.png"_s << true;
        QTest::newRow("no address") << 200 << QByteArray(R"({"data":{"id":4}})") << u"https://cdn.example.in/logo.png"_s
                                    << u"Failed to upload logo: the service named no address for the image"_s << false;
        QTest::newRow("refused") << 413 << QByteArray(R"(too big)") << u"https://cdn.example.in/logo.png"_s
                                 << u"Failed to upload logo: Exception: Failed to upload image: too big"_s << false;
        // The service's message, not the JSON it came in.
        QTest::newRow("refused with a message")
            << 413 << QByteArray(R"({"success":false,"error":"File too large: 2 MB at most"})")
            << u"https://cdn.example.in/logo.png"_s << u"Failed to upload logo: File too large: 2 MB at most"_s << false;
        // A dropped connection or a time-out reads the settings again: see the lost answers tests.
    }
    void logoUpload() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, logo);
        QFETCH(QString, notice);
        QFETCH(bool, success);
        auto page = makePage();
        QVERIFY(page);
        fx.fake->on("POST", "/api/media/upload", test::answerOrDrop(status, answer));
        fx.platform->fileChooser->next = engine::PickedFile{u"shop.png"_s, QByteArray("\x89PNG-bytes")};
        QCoro::waitFor(page->pickAndUploadLogo());
        logo.replace(u"base"_s, fx.fake->baseUrl());
        QCOMPARE(page->logoUrl(), std::optional<QString>(logo));
        QCOMPARE(test::noticeText(page.get()), notice);
        QCOMPARE(test::noticeColour(page.get()), success ? Notices::success : Notices::failure);
        QCOMPARE(app->settings.storeSettings().logoUrl, std::optional<QString>(logo));
        QVERIFY(page->uploadButton()->isEnabled());
        QCOMPARE(fx.fake->requestsTo("/api/settings").size(), 0);
    }

    // A logo chosen from the media library is made absolute and saved only with the next save.
    void mediaLibraryChoice() {
        auto page = makePage();
        QVERIFY(page);
        fx.fake->on("GET", "/api/media", 200, R"([{"id":9,"url":"uploads/brand.png","filename":"brand.png"}])");
        auto running = page->chooseFromMediaLibrary();
        QVERIFY(test::waitUntil([&] { return !opened.isEmpty() && opened.last()->isVisible(); }));
        auto* library = qobject_cast<MediaLibraryDialog*>(opened.last().data());
        QVERIFY(library);
        QVERIFY(test::waitUntil([&] { return library->shownEntries().size() == 1; }));
        library->selectShown(0);
        library->insert();
        QCoro::waitFor(std::move(running));
        QCOMPARE(page->logoUrl(), std::optional<QString>(fx.fake->baseUrl() + u"/uploads/brand.png"_s));
        QCOMPARE(app->settings.storeSettings().logoUrl, std::optional<QString>(u"https://cdn.example.in/logo.png"_s));
        QCOMPARE(fx.fake->requestsTo("/api/settings").size(), 0);
    }

    // A tile or a custom colour recolours the application at once; nothing is sent.
    void livePreview() {
        auto page = makePage();
        QVERIFY(page);
        QSignalSpy changed(&app->settings, &SettingsProvider::changed);
        QVERIFY(test::click(page->themeTiles()[3]));
        QCOMPARE(page->siteColor(), u"rose"_s);
        QCOMPARE(app->settings.storeSettings().siteColor, u"rose"_s);
        QCOMPARE(changed.count(), 1);
        QVERIFY(page->themeTiles()[3]->isChecked());
        QVERIFY(!page->themeTiles()[1]->isChecked());

        QVERIFY(test::click(page->customTile()));
        QVERIFY(test::waitUntil([&] { return !opened.isEmpty() && opened.last()->isVisible(); }));
        auto* picker = qobject_cast<CustomColourPickerDialog*>(opened.last().data());
        QVERIFY(picker);
        // Started from the accent, as "rose" is no hex code.
        QCOMPARE(picker->currentCode(), AppTheme::colorToHex(AppTheme::getPalette(AppTheme::currentSiteColor()).primary));
        picker->hexField()->clear();
        QTest::keyClicks(picker->hexField(), u"1e90ff"_s);
        QVERIFY(test::click(picker->applyButton()));
        QVERIFY(test::waitUntil([&] { return page->siteColor() == u"#1E90FF"_s; }));
        QCOMPARE(app->settings.storeSettings().siteColor, u"#1E90FF"_s);
        QCOMPARE(page->customTile()->text(), u"#1E90FF"_s);
        QVERIFY(page->customTile()->isChecked());
        QCOMPARE(fx.fake->requestsTo("/api/settings").size(), 0);
    }

    // As a dialog's content the page carries "Close Modal", which only asks to close.
    void dialogFormCloses() {
        auto page = makePage(kSettings, 800, false);
        QVERIFY(page);
        QVERIFY(page->closeButton());
        QCOMPARE(page->closeButton()->toolTip(), u"Close Modal"_s);
        QSignalSpy closing(page.get(), &StoreSettingsScreen::closeRequested);
        QVERIFY(test::click(page->closeButton()));
        QCOMPARE(closing.count(), 1);
        QCOMPARE(fx.fake->requestCount(), 0);
        auto asPage = makePage();
        QVERIFY(!asPage->closeButton());
    }

    // Wide and compact, light and dark: the layout class, names for every control, the Tab
    // order, and a picture to look at.
    // A theme switched while the page is shown restyles it whole: the title and the cards take the
    // new theme's tones at once, not when the page is next built.
    void themeSwitchWhileShown_data() {
        QTest::addColumn<bool>("startDark");
        QTest::newRow("light to dark") << false;
        QTest::newRow("dark to light") << true;
    }
    void themeSwitchWhileShown() {
        QFETCH(bool, startDark);
        test::applyTheme(startDark, u"blue"_s);
        auto page = makePage();
        QVERIFY(page);
        test::applyTheme(!startDark, u"blue"_s);
        test::step();
        const QString mismatch = test::themeMismatch(page.get(), u"storeSettingsTitle"_s, !startDark);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        test::saveScreenshot(page.get(), u"store_settings_theme_switched_"_s + (startDark ? u"light"_s : u"dark"_s));
    }

    // Another colour chosen (its live preview) keeps the page in the brightness it is in.
    void colourChosenWhileShown_data() {
        QTest::addColumn<bool>("builtDark");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true << true;
        QTest::newRow("light") << false << false;
        QTest::newRow("built light, switched to dark") << false << true;
        QTest::newRow("built dark, switched to light") << true << false;
    }
    void colourChosenWhileShown() {
        QFETCH(bool, builtDark);
        QFETCH(bool, dark);
        test::applyTheme(builtDark, u"blue"_s);
        auto page = makePage();
        QVERIFY(page);
        test::applyTheme(dark, u"blue"_s);
        test::step();
        test::applyTheme(dark, u"purple"_s);
        test::step();
        const QString mismatch = test::themeMismatch(page.get(), u"storeSettingsTitle"_s, dark);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Tab steps through the text fields and the GST mode first, then down the page from the
    // logo's buttons; the dialog form's close button comes before the logo's.
    // Tab goes down the page as it is laid out.
    void tabOrder_data() {
        QTest::addColumn<bool>("isPage");
        QTest::addColumn<QStringList>("first");
        QTest::newRow("page") << true << QStringList{};
        QTest::newRow("dialog form") << false << QStringList{u"Close Modal"_s};
    }
    void tabOrder() {
        QFETCH(bool, isPage);
        QFETCH(QStringList, first);
        auto page = makePage(kSettings, 1200, isPage);
        QVERIFY(page);
        const QStringList expected =
            first + QStringList{u"Change Logo"_s,     u"Choose from Media"_s,    u"Remove"_s,
                                u"Emerald Green"_s,   u"Ocean Blue, selected"_s, u"Royal Purple"_s,
                                u"Crimson Rose"_s,    u"Sunset Orange"_s,        u"Midnight Indigo"_s,
                                u"Cyan Teal"_s,       u"Custom Color"_s,         u"GST Enabled"_s,
                                u"GSTIN Number"_s,    u"GST Rate (%)"_s,         u"Calculation Type"_s,
                                u"Store Business Name"_s, u"Receipt Tagline / Subtitle"_s, u"Save Settings"_s};
        QStringList stops;
        for (QWidget* w : test::tabStops(page.get()))
            stops << w->accessibleName();
        QCOMPARE(stops, expected);
    }

    // Labels carry no mnemonic marks: Qt would underline their letters all the time.
    void labelsWithoutMnemonicMarks() {
        auto page = makePage();
        QVERIFY(page);
        static const QRegularExpression mark(u"&[A-Za-z]"_s);
        for (QLabel* label : page->findChildren<QLabel*>())
            QVERIFY2(!label->text().contains(mark), qPrintable(label->text()));
    }

    // On a 1200 wide page (a 1440 window beside the sidebar) the eight tiles fit the card: none
    // is cut at the card's edge, and every name is whole on its tile.
    void colourTilesFit() {
        auto page = makePage(kSettings, 1200);
        QVERIFY(page);
        auto* scroll = test::findByName<QScrollArea>(page.get(), u"storeSettingsTiles"_s);
        QVERIFY(scroll);
        QList<QAbstractButton*> tiles;
        for (const auto& o : StoreSettingsScreen::themes())
            tiles << test::findByName<QAbstractButton>(page.get(), u"storeSettingsTheme_"_s + o.id);
        tiles << test::findByName<QAbstractButton>(page.get(), u"storeSettingsCustomTile"_s);
        for (QAbstractButton* tile : std::as_const(tiles)) {
            QVERIFY(tile);
            const QRect inView(tile->mapTo(scroll->viewport(), QPoint()), tile->size());
            QVERIFY2(scroll->viewport()->rect().contains(inView), qPrintable(tile->accessibleName()));
            QFont f = tile->font();
            StyleTokens::forWidget(tile).caption.applyTo(f);
            f.setWeight(QFont::Bold);
            const QString name = tile->accessibleName().remove(u", selected"_s);
            QVERIFY2(QFontMetrics(f).horizontalAdvance(name) <= tile->width() - 6, qPrintable(name));
        }
    }

    void looks_data() {
        test::addThemeLookRows(1200, 460);
        for (int width : {720, 1024, 1440}) {
            QTest::newRow(qPrintable(u"light %1"_s.arg(width))) << false << width;
            QTest::newRow(qPrintable(u"dark %1"_s.arg(width))) << true << width;
        }
    }
    void looks() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        test::applyTheme(dark, u"blue"_s);
        auto page = makePage(kSettings, width);
        QVERIFY(page);
        QCOMPARE(page->isCompact(), width < 700);
        QCOMPARE(page->mediaButton()->text(), width < 700 ? u"Media Library"_s : u"Choose from Media"_s);
        QCOMPARE(page->gstTypeChooser()->itemText(0),
                 width < 700 ? u"Excluded (+ Extra)"_s : u"Excluded (+ Extra on Bill)"_s);
        for (const test::AccessibleNode& n : test::accessibleTree(page.get()))
            if (auto* w = qobject_cast<QWidget*>(n.object); w && w->isVisible() && test::isAccessibleControl(n.role))
                QVERIFY2(!n.name.isEmpty(), qPrintable(test::describeNode(n)));
        QStringList stops;
        for (QWidget* w : test::tabStops(page.get()))
            stops << w->accessibleName();
        for (const QString& name : {u"Change Logo"_s, u"Remove"_s, u"Ocean Blue, selected"_s, u"Cyan Teal"_s,
                                    u"Custom Color"_s, u"GST Enabled"_s, u"GSTIN Number"_s, u"GST Rate (%)"_s,
                                    u"Calculation Type"_s, u"Store Business Name"_s, u"Save Settings"_s})
            QVERIFY2(stops.contains(name), qPrintable(name + u" not in "_s + stops.join(u", "_s)));
        const QString clipped = test::clippedLabel(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        QVERIFY(!test::saveScreenshot(page.get(), u"store_settings_"_s + tag).isEmpty());
    }
};

QTEST_MAIN(TestStoreSettings)
#include "tst_store_settings.moc"

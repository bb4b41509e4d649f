#pragma once

// The signed-in main screen against the fake service: a saved session of the given role, the
// shell started on it, and the catalogue of a small shop.

#include "app_context.h"
#include "fake_platform.h"
#include "fake_service.h"
#include "general_pos_app.h"
#include "models/json_readers.h"
#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/auth_http_client.h"
#include "services/secure_session_storage.h"
#include "till_of.h"
#include "utils/app_clock.h"
#include "views/common/look/notices.h"
#include "views/navigation/navigator.h"
#include "views/shell/pos_screen.h"
#include "views/splash_screen/splash_screen.h"
#include "views/till/catalogue_pane.h"
#include "views/till/product_grid_view.h"
#include "widget_helpers.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QtTest>
#include <memory>

namespace veskora::main_screen_test {

using namespace Qt::Literals::StringLiterals;

inline const QByteArray kSettings =
    R"({"storeName":"Corner Mart","storeDescription":"","gstNumber":"29ABCDE1234F1Z5","gstPercentage":0,)"
    R"("gstType":"excluded","siteColor":"blue","logoUrl":null})";

// Ids 1 to 6; barcodes: 1 " ABC123 " (capitals and blanks), 2 none, 3 "8901234567890", 4 the same
// code as 3 (the first wins), 5 "4444" in a category the filters can hide, 6 none.
inline const QByteArray kProducts = R"([
 {"id":1,"business_id":12,"name":"Masala Tea","type":"cooked","category_id":1,"stock":50,"price":40,"sale_price":0,"gst_percentage":0,"barcode":" ABC123 "},
 {"id":2,"business_id":12,"name":"Cab","type":"package","category_id":2,"stock":50,"price":50,"sale_price":0,"gst_percentage":5,"barcode":null},
 {"id":3,"business_id":12,"name":"Soap Bar","type":"package","category_id":2,"stock":50,"price":120,"sale_price":0,"gst_percentage":0,"barcode":"8901234567890"},
 {"id":4,"business_id":12,"name":"Soap Twin","type":"package","category_id":2,"stock":50,"price":200,"sale_price":0,"gst_percentage":0,"barcode":"8901234567890"},
 {"id":5,"business_id":12,"name":"Paneer Roll","type":"cooked","category_id":1,"stock":50,"price":500,"sale_price":0,"gst_percentage":0,"barcode":"4444"},
 {"id":6,"business_id":12,"name":"Biscuits Family Pack","type":"package","category_id":null,"stock":50,"price":99.5,"sale_price":89.5,"gst_percentage":0,"barcode":null}
])";
inline const QByteArray kCategories =
    R"([{"id":1,"business_id":12,"name":"Kitchen","gst_percentage":0},{"id":2,"business_id":12,"name":"Grocery","gst_percentage":0}])";

inline Bill billFrom(const QByteArray& json) {
    auto doc = JsonDocument::parse(json);
    return Bill::fromMap(doc->root());
}

// The shown dialog of the type, waited for: a window of its own or a widget over the page.
template <typename T> T* openDialog() {
    T* found = nullptr;
    test::waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
                found = d;
        if (!found)
            for (QWidget* w : QApplication::allWidgets())
                if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
                    found = d;
        return found != nullptr;
    });
    return found;
}

struct MainScreenFixture {
    std::unique_ptr<test::FakeService> fake;
    std::unique_ptr<test::FakePlatform> platform;
    std::unique_ptr<GeneralPosApp> app;
    int closeRequests = 0;

    static void setUpOnce() {
        GeneralPosApp::installSessionExpiryHandler();
        ApiService::timeLimits().standard = std::chrono::milliseconds(3000);
        ApiService::timeLimits().health = std::chrono::milliseconds(1000);
        SplashScreen::timings() = SplashScreen::Timings{.startDelay = std::chrono::milliseconds(5),
                                                        .settingsLimit = std::chrono::milliseconds(400),
                                                        .sessionLimit = std::chrono::milliseconds(400),
                                                        .loginDelay = std::chrono::milliseconds(5)};
        Navigator::setFadeDuration(std::chrono::milliseconds(0));
        GeneralPosApp::setThemeFadeDuration(std::chrono::milliseconds(0));
    }

    void setUp() {
        fake = std::make_unique<test::FakeService>();
        QVERIFY(fake->start());
        qputenv("VESKORA_API_BASE_URL", fake->baseUrl().toUtf8());
        fake->on("GET", "/health", 200, "ok");
        fake->on("GET", "/api/settings", 200, kSettings);
        fake->on("GET", "/api/products", 200, kProducts);
        fake->on("GET", "/api/categories", 200, kCategories);
        fake->on("GET", "/api/dues", 200, R"({"count":0,"total":0})");
        fake->on("GET", "/api/customers", 200, "[]");
        platform = std::make_unique<test::FakePlatform>();
        AuthHttpClient::resetExpiryGuard();
        closeRequests = 0;
        PosScreen::closeApplication() = [this] { ++closeRequests; };
    }

    void tearDown() {
        app.reset();
        platform.reset();
        fake.reset();
        AppClock::reset();
    }

    // Signs in (through a saved session) and waits for the main screen with its catalogue (with
    // products unless withProducts is false).
    bool start(const QString& role, QSize size = QSize(1440, 900), const QString& name = u"Asha"_s,
               bool withProducts = true) {
        const UserSession user{.id = 7, .name = name, .email = u"a@x.in"_s, .role = role, .businessId = 12};
        QCoro::waitFor(SecureSessionStorage::saveSession(u"Corner Mart"_s, user.toMap(), u"tok"_s));
        app = std::make_unique<GeneralPosApp>();
        app->resize(size);
        app->show();
        app->activateWindow();
        (void)QTest::qWaitForWindowActive(app.get(), 2000);
        if (!test::waitUntil(
                [&] { return screen() && screen()->isBuilt() && app->navigator()->pageCount() == 1; }))
            return false;
        return test::waitUntil([&] {
            if (fake->requestsTo("/api/products").size() + (role == u"superadmin"_s) < 1 || pos()->isLoading())
                return false;
            if (role == u"superadmin"_s || !withProducts)
                return true;
            // The till's grid comes up in the frame after it took the catalogue in.
            CataloguePane* pane = test::cataloguePaneOf(screen());
            return !pos()->products().empty() && (!pane || (pane->grid() && pane->grid()->isVisible()));
        });
    }

    PosScreen* screen() const { return qobject_cast<PosScreen*>(app->navigator()->currentPage()); }
    AppContext* context() const { return app->context(); }
    PosProvider* pos() const { return app->context()->pos(); }
    QString noticeText() const {
        QLabel* bar = Notices::current(app.get());
        return bar ? bar->text() : QString();
    }
    std::shared_ptr<const Product> product(qint64 id) const { return pos()->catalogue().findById(id); }

    // Keys as the window system gives them to a window, each gapMs on the settable clock after
    // the one before, then Enter: a scanner's burst at 8 ms, a person's typing at 200.
    static void typeAndEnter(QWindow* window, const QString& text, int gapMs) {
        for (QChar c : text) {
            AppClock::advance(gapMs);
            QTest::keyClick(window, c.toLatin1());
        }
        AppClock::advance(gapMs);
        QTest::keyClick(window, Qt::Key_Return);
    }
    // Closes the dialogs a test left open, before the shell goes.
    static void rejectOpenDialogs() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
    }
};

} // namespace veskora::main_screen_test

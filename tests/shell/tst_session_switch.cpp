// One session's state never reaches the next: in one run, the admin of Alpha Mart (shop 12)
// uses every page, signs out, and the admin of Beta Mart (shop 34) or the platform's super-admin
// signs in. Each page's first load is compared: nothing of Alpha shows, neither before the
// service has answered nor after, and no request goes out for Alpha's shop.

#include "../main_screen/main_screen_fixture.h"

#include "app_context.h"
#include "config/app_theme.h"
#include "fake_platform.h"
#include "fake_service.h"
#include "general_pos_app.h"
#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "providers/bills_provider.h"
#include "providers/dashboard_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/auth_http_client.h"
#include "services/data_repository.h"
#include "utils/app_clock.h"
#include "views/activity_logs/activity_logs_screen.h"
#include "views/auth/login_screen.h"
#include "views/navigation/navigator.h"
#include "views/shell/pos_screen.h"
#include "views/shell/sidebar/desktop_sidebar.h"
#include "views/shell/sidebar/sidebar_action_button.h"
#include "views/shell/sidebar/sidebar_nav_item.h"
#include "views/splash_screen/splash_screen.h"
#include "widget_helpers.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QtTest>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// The shop a request is for, by its business header: "alpha" (12), "beta" (34) or "none".
QByteArray shopOf(const test::RecordedRequest& r) {
    QByteArray id = r.header("x-business-id");
    const QUrlQuery query = r.queryItems();
    if (query.hasQueryItem(u"business_id"_s))
        id = query.queryItemValue(u"business_id"_s).toUtf8();
    if (id == "12")
        return "alpha";
    if (id == "34")
        return "beta";
    return "none";
}

// "Alpha" or "Beta" for a shop's records; the platform's own for none.
QByteArray nameFor(const QByteArray& shop) {
    return shop == "alpha" ? "Alpha" : shop == "beta" ? "Beta" : "Platform";
}

QByteArray signInAnswer(const QByteArray& username) {
    if (username == "alpha")
        return R"({"success":true,"token":"tok-a","user":{"id":7,"name":"Asha","email":"a@alpha.in","role":"admin","business_id":12}})";
    if (username == "beta")
        return R"({"success":true,"token":"tok-b","user":{"id":8,"name":"Bala","email":"b@beta.in","role":"admin","business_id":34}})";
    return R"({"success":true,"token":"tok-r","user":{"id":9,"name":"Root","email":"r@platform.in","role":"superadmin","business_id":null}})";
}

} // namespace

class TestSessionSwitch : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakeService> fake;
    std::unique_ptr<test::FakePlatform> platform;
    std::unique_ptr<GeneralPosApp> app;
    // While set, every answer for a shop other than Alpha waits: what a page shows then is what
    // it brought from before.
    bool holdNewAnswers = false;

    AppContext* context() const { return app->context(); }
    PosScreen* screen() const { return qobject_cast<PosScreen*>(app->navigator()->currentPage()); }

    // Answers for each shop, named after it.
    void scriptShops() {
        const auto byShop = [this](std::function<QByteArray(const QByteArray& name)> body) {
            return [this, body](const test::RecordedRequest& r) {
                const QByteArray shop = shopOf(r);
                test::ScriptedResponse answer{200, body(nameFor(shop))};
                answer.hold = holdNewAnswers && shop != "alpha";
                return answer;
            };
        };
        fake->on("GET", "/health", 200, "ok");
        fake->route("POST", "/api/auth/login", [](const test::RecordedRequest& r) {
            const QByteArray user = QJsonDocument::fromJson(r.body).object().value(u"username"_s).toString().toUtf8();
            return test::ScriptedResponse{200, signInAnswer(user)};
        });
        // The sign-in waits for the shop's settings: they are answered at once.
        fake->route("GET", "/api/settings", [](const test::RecordedRequest& r) {
            const QByteArray n = nameFor(shopOf(r));
            return test::ScriptedResponse{200, R"({"storeName":")" + n + R"( Mart","gstNumber":")" + n +
                                                   R"(-GST","gstPercentage":5,"gstType":"excluded","siteColor":"blue"})"};
        });
        fake->route("GET", "/api/products", byShop([](const QByteArray& n) {
            return R"([{"id":1,"name":")" + n + R"( Tea","type":"package","category_id":1,"stock":9,"price":40}])";
        }));
        fake->route("GET", "/api/categories", byShop([](const QByteArray& n) {
            return R"([{"id":1,"name":")" + n + R"( Drinks","gst_percentage":5}])";
        }));
        fake->route("GET", "/api/dues", byShop([](const QByteArray&) { return QByteArray(R"({"count":0,"total":0})"); }));
        fake->route("GET", "/api/customers", byShop([](const QByteArray&) { return QByteArray("[]"); }));
        fake->route("GET", "/api/bills", byShop([](const QByteArray& n) {
            return R"([{"id":1,"bill_number":")" + n.toUpper() + R"(-0001","customer_name":")" + n +
                   R"( Customer","created_at":"2026-03-10 05:00:00","total_amount":120,"is_paid":1,"items":[]}])";
        }));
        fake->route("GET", "/api/dashboard", byShop([](const QByteArray& n) {
            return R"({"summary":{"todayRevenue":1},"pendingBills":[{"id":9,"bill_number":")" + n.toUpper() +
                   R"(-DUE","customer_name":")" + n + R"( Debtor","total_amount":50}]})";
        }));
        fake->route("GET", "/api/reports", byShop([](const QByteArray&) { return QByteArray("{}"); }));
        fake->route("GET", "/api/logs", byShop([](const QByteArray& n) {
            return R"({"data":[{"id":1,"action":"USER_LOGIN","store_name":")" + n + R"( Mart","user_name":")" + n +
                   R"( Staff","details":")" + n + R"( sign-in","created_at":"2026-03-10 05:00:00"}]})";
        }));
        fake->route("GET", "/api/superadmin/businesses", [this](const test::RecordedRequest&) {
            test::ScriptedResponse answer{200, R"([{"id":34,"name":"Beta Mart"},{"id":12,"name":"Alpha Mart"}])"};
            answer.hold = holdNewAnswers;
            return answer;
        });
    }

    void signIn(const QString& username) {
        auto* login = qobject_cast<LoginScreen*>(app->navigator()->currentPage());
        QVERIFY(test::waitUntil([&] {
            login = qobject_cast<LoginScreen*>(app->navigator()->currentPage());
            return login && app->navigator()->pageCount() == 1;
        }));
        test::findByName<QLineEdit>(login, u"usernameField"_s)->setText(username);
        test::findByName<QLineEdit>(login, u"passwordField"_s)->setText(u"secret"_s);
        QTest::keyClick(test::findByName<QLineEdit>(login, u"passwordField"_s), Qt::Key_Return);
        QVERIFY(test::waitUntil(
            [&] { return screen() && screen()->isBuilt() && app->navigator()->pageCount() == 1; }));
        test::step();
    }

    void signOut() {
        SidebarActionButton* button = screen()->sidebar()->findChild<SidebarActionButton*>();
        QVERIFY(button);
        button->activate();
        QVERIFY(test::waitUntil([&] {
            return qobject_cast<LoginScreen*>(app->navigator()->currentPage()) && app->navigator()->pageCount() == 1;
        }));
        test::step();
    }

    // Opens a page from the sidebar, opening its section first when it is closed.
    void open(const QString& label) {
        DesktopSidebar* sidebar = screen()->sidebar();
        for (const QString& section : {u"INVENTORY"_s, u"FINANCE & SALES"_s, u"SYSTEM & SETTINGS"_s}) {
            if (sidebar->navItem(label))
                break;
            if (auto* caption = sidebar->findChild<SidebarTapTarget*>(u"sidebarSection_"_s + section))
                caption->activate();
            test::step();
        }
        SidebarNavItem* item = sidebar->navItem(label);
        QVERIFY2(item, qPrintable(label));
        item->activate();
        test::step();
    }

    // Every text the screen shows: its widgets' and the rows of its lists and tables.
    QStringList shown() const {
        QStringList texts = test::visibleTexts(screen());
        for (QAbstractItemView* view : screen()->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible() || !view->model())
                continue;
            QAbstractItemModel* m = view->model();
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    texts << m->index(r, c).data().toString();
        }
        return texts;
    }
    // The texts naming Alpha's shop or its records. The platform's super-admin sees Alpha Mart
    // among the stores, as any store; nothing of what is inside it.
    QStringList alphaIn(const QStringList& texts, bool storesListed = false) const {
        QStringList out;
        for (QString t : texts) {
            if (storesListed)
                t.remove(u"Alpha Mart"_s);
            if (t.contains(u"Alpha"_s, Qt::CaseInsensitive))
                out << t;
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase() { main_screen_test::MainScreenFixture::setUpOnce(); }
    void init() {
        AppClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(6, 0), Qt::UTC));
        fake = std::make_unique<test::FakeService>();
        QVERIFY(fake->start());
        qputenv("VESKORA_API_BASE_URL", fake->baseUrl().toUtf8());
        platform = std::make_unique<test::FakePlatform>();
        AuthHttpClient::resetExpiryGuard();
        holdNewAnswers = false;
        scriptShops();
    }
    void cleanup() {
        if (fake)
            fake->releaseAllHeld();
        app.reset();
        platform.reset();
        fake.reset();
        AppClock::reset();
    }

    // Signing out leaves the main screen's style as it is (styling it all again as it goes took
    // some 80 ms), and the next sign-in to a shop of the same colour styles nothing either.
    void signOutAndInAgainRestylesNothing() {
        app = std::make_unique<GeneralPosApp>();
        app->resize(1440, 900);
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.get()));
        signIn(u"alpha"_s);
        QVERIFY(test::waitUntil([&] { return AppTheme::currentSiteColor() == u"blue"_s; }));
        const QString sheet = qApp->styleSheet();
        struct StyleChanges : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                count += e->type() == QEvent::StyleChange;
                return false;
            }
        } changes;
        app->installEventFilter(&changes);

        signOut();
        QCOMPARE(changes.count, 0);
        QCOMPARE(AppTheme::currentSiteColor(), u"blue"_s);
        signIn(u"beta"_s);
        QVERIFY(test::waitUntil([&] { return app->context()->settings()->hasLoadedSettings(); }));
        QCOMPARE(changes.count, 0);
        QCOMPARE(qApp->styleSheet(), sheet);
        QCOMPARE(AppTheme::currentSiteColor(), u"blue"_s);
    }

    // Each page the next user opens, first while the service has not answered yet, then once
    // it has: nothing of Alpha, and no request for Alpha's shop.
    void nextUsersFirstLoads_data() {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("theirs"); // a text the page shows once answered
        QTest::newRow("shop admin: till") << u"beta"_s << u"POS Terminal"_s << u"Beta Tea"_s;
        QTest::newRow("shop admin: orders") << u"beta"_s << u"Orders"_s << u"Beta Customer"_s;
        QTest::newRow("shop admin: dashboard") << u"beta"_s << u"Dashboard"_s << u"BETA-DUE"_s;
        QTest::newRow("shop admin: activity log") << u"beta"_s << u"Activity Logs"_s << u"Beta sign-in"_s;
        QTest::newRow("shop admin: store settings") << u"beta"_s << u"Store Settings"_s << u"Beta Mart"_s;
        QTest::newRow("super-admin: dashboard") << u"root"_s << u"Dashboard"_s << u"Beta Mart"_s;
        QTest::newRow("super-admin: activity log") << u"root"_s << u"Activity Logs"_s << u"Beta sign-in"_s;
    }
    void nextUsersFirstLoads() {
        QFETCH(QString, next);
        QFETCH(QString, page);
        QFETCH(QString, theirs);
        app = std::make_unique<GeneralPosApp>();
        app->resize(1440, 900);
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.get()));

        // Alpha's admin uses every page, so each state object holds Alpha's records.
        signIn(u"alpha"_s);
        for (const QString& label : {u"Orders"_s, u"Dashboard"_s, u"Activity Logs"_s, u"Store Settings"_s,
                                     u"POS Terminal"_s}) {
            open(label);
            QVERIFY(test::waitUntil([&] { return fake->heldCount() == 0 && !alphaIn(shown()).isEmpty(); }));
            test::waitUntil([&] { return !context()->pos()->isLoading(); });
        }
        context()->bills()->setSearchQuery(u"alpha"_s);
        context()->pos()->addToCart(*context()->pos()->products().front());
        context()->pos()->holdCurrentBill(u"Alpha table 4"_s);
        QCOMPARE(context()->pos()->heldBills().size(), qsizetype(1));
        // A sale still open at the sign-out is parked under Alpha, not handed to the next user.
        context()->pos()->addToCart(*context()->pos()->products().front());
        context()->pos()->setCustomerDetails(u"Alpha Walker"_s);
        signOut();

        holdNewAnswers = true;
        fake->clearRequests();
        signIn(next);
        const bool root = next == u"root"_s;
        // Before anything is answered, the shared state holds nothing of the last session.
        QVERIFY(context()->bills()->bills().isEmpty());
        QCOMPARE(context()->bills()->searchQuery(), QString());
        QVERIFY(context()->dashboard()->recentBills().isEmpty());
        QVERIFY(context()->dashboard()->data().pendingBills.empty());
        QVERIFY(!context()->settings()->storeSettings().storeName.contains(u"Alpha"_s));
        PosProvider* till = context()->pos();
        QVERIFY(till->filteredIndices().empty());
        QVERIFY(till->categories().isEmpty());
        QVERIFY(till->cartItems().empty());
        QCOMPARE(till->customerName(), QString());
        QVERIFY(till->heldBills().isEmpty());
        QVERIFY(!till->editingBill());
        QCOMPARE(till->pendingDuesCount(), 0);
        // Alpha's parked bills stay stored under Alpha: the one held by hand and the open sale.
        const QString alphaHeld = platform->preferences->values.value(u"held_bills_12"_s).toString();
        QVERIFY2(alphaHeld.contains(u"Alpha table 4"_s) && alphaHeld.contains(u"Alpha Walker"_s), qPrintable(alphaHeld));
        open(page);
        const QStringList before = alphaIn(shown(), root);
        QVERIFY2(before.isEmpty(), qPrintable(u"before the answers: "_s + before.join(u" | "_s)));
        holdNewAnswers = false;
        fake->releaseAllHeld();
        QVERIFY2(test::waitUntil([&] { return fake->heldCount() == 0 && shown().contains(theirs); }),
                 qPrintable(shown().join(u" | "_s)));
        test::step();
        const QStringList after = alphaIn(shown(), root);
        QVERIFY2(after.isEmpty(), qPrintable(u"after the answers: "_s + after.join(u" | "_s)));
        for (const test::RecordedRequest& r : fake->requests())
            QVERIFY2(shopOf(r) != "alpha", r.target.constData());
    }
};

QTEST_MAIN(TestSessionSwitch)
#include "tst_session_switch.moc"

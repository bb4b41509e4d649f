// The real client against the demo service: sign in through the login screen, sell by tap and by
// scan at the till, and check what the service did with the sale.

#include "../main_screen/till_of.h"

#include "app_context.h"
#include "config/db_config.h"
#include "demo_app_session.h"
#include "demo_service_process.h"
#include "fake_platform.h"
#include "general_pos_app.h"
#include "models/bill.h"
#include "models/bill_item.h"
#include "models/business_model.h"
#include "models/product.h"
#include "providers/auth_provider.h"
#include "providers/pos_provider.h"
#include "services/api_service.h"
#include "services/auth_http_client.h"
#include "services/data_repository.h"
#include "utils/app_clock.h"
#include "views/auth/login_screen.h"
#include "views/navigation/navigator.h"
#include "views/shell/pos_screen.h"
#include "views/splash_screen/splash_screen.h"
#include "views/till/product_grid_model.h"
#include "views/till/product_grid_view.h"
#include "widget_helpers.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimeZone>
#include <QtTest>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

// Signs in to a real application window, sells through its widgets, and compares what a second,
// separately signed-in repository reads from the service before and after. One service process
// runs from initTestCase to the end, so what a test changes there stays for the next one, while
// init and cleanup give each test its own fake platform, clock and window. The window exists only
// after a test has called signInThroughTheLoginScreen, so screen() and pos(), which go through
// m_app, must not be used before that.
class TestDemoEndToEnd : public QObject {
    Q_OBJECT
    test::DemoServiceProcess m_service;
    std::unique_ptr<test::FakePlatform> m_platform;
    // Declared after the platform, so that it is destroyed first even if cleanup() has not run.
    std::unique_ptr<GeneralPosApp> m_app;

    // Null when the current page is not the main screen.
    PosScreen* screen() const { return qobject_cast<PosScreen*>(m_app->navigator()->currentPage()); }
    PosProvider* pos() const { return m_app->context()->pos(); }

    bool signInThroughTheLoginScreen(const QString& login, const QString& password) {
        return test::signInThroughTheLoginScreen(m_app, login, password);
    }

    // Keys go to the window itself, not to a field. The clock steps by 8 before every key, Return
    // included, so the Return of a 13-character code comes 13 x 8 = 104 after its first key.
    void scan(const QString& code) {
        QWindow* window = m_app->windowHandle();
        for (QChar c : code) {
            AppClock::advance(8);
            QTest::keyClick(window, c.toLatin1());
        }
        AppClock::advance(8);
        QTest::keyClick(window, Qt::Key_Return);
    }

    // A repository of its own, signed in as the given account, to look at the service's state.
    std::unique_ptr<DataRepository> observer(const QString& login, const QString& password) {
        auto repo = std::make_unique<DataRepository>(DbConfig::fromSettings());
        const SignInResult result = QCoro::waitFor(repo->authenticateUser(login, password));
        if (result.user && result.user->businessId)
            repo->setBusinessId(*result.user->businessId);
        // A refused sign-in gives null, which the caller must check before using the repository.
        return result.success ? std::move(repo) : nullptr;
    }

    // A product missing from both lists cannot pass as sold: the check would compare -1 with -1 -
    // 1 = -2.
    static qint64 stockOf(const QList<Product>& products, qint64 id) {
        for (const Product& p : products)
            if (p.id == id)
                return p.stock;
        return -1;
    }

private slots:
    void initTestCase() {
        const QString url = m_service.start();
        QVERIFY2(!url.isEmpty(), qPrintable(m_service.error()));
        // Must come before the first window or repository is made, as both are meant to find the
        // address and the short time limits already set.
        test::useDemoService(url);
    }

    void init() {
        m_platform = std::make_unique<test::FakePlatform>(); // no saved session: the login screen
        AuthHttpClient::resetExpiryGuard();
        AppClock::setNow(QDateTime::fromMSecsSinceEpoch(1'700'000'000'000LL, QTimeZone::utc()));
    }

    void cleanup() {
        // The window goes while the platform it was created under still exists. Qt Test also calls
        // this after a failed test, when m_app may still be empty; resetting an empty pointer does
        // nothing.
        m_app.reset();
        m_platform.reset();
        AppClock::reset();
    }


    void cashierSellsByTapAndScanThenTheSaleIsCancelled() {
        QVERIFY(signInThroughTheLoginScreen(u"cashier"_s, u"cashier123"_s));
        // Sign-in is over as soon as the main screen shows, which can be before the products have
        // arrived.
        QVERIFY(test::waitUntil([&] { return !pos()->isLoading() && !pos()->products().empty(); }, 10000));
        PosScreen* s = screen();

        // The first tile, and another product that has a barcode, sold by scanning it.
        ProductGridView* grid = test::cataloguePaneOf(s)->grid();
        const QModelIndex first = grid->gridModel()->indexOfProduct(0);
        // The role carries the product as an untyped pointer, so the cast must name exactly this
        // type. Only the id is taken from it; the product is then looked up in the catalogue.
        const auto* shown = static_cast<const Product*>(first.data(ProductGridModel::ProductRole).value<const void*>());
        QVERIFY(shown);
        const auto tapped = pos()->catalogue().findById(shown->id);
        QVERIFY(tapped);
        std::shared_ptr<const Product> scanned;
        // It must differ from the tapped product, because the checks below expect two cart lines
        // and a drop of one in each stock.
        for (const auto& p : pos()->products())
            if (p->id != tapped->id && p->barcode && !p->barcode->trimmed().isEmpty() && p->stock > 0) {
                scanned = p;
                break;
            }
        QVERIFY(scanned);

        auto watcher = observer(u"admin"_s, u"admin123"_s);
        QVERIFY(watcher);
        const QList<Product> before = QCoro::waitFor(watcher->fetchProducts());

        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
        scan(scanned->barcode->trimmed());
        QVERIFY(test::waitUntil([&] { return pos()->cartItems().size() == 2; }));

        auto* save = test::findByName<QPushButton>(test::cartPanelOf(s), u"saveButton"_s);
        QVERIFY(save && save->isEnabled());
        test::click(save);
        // Waits for the end of the save as well as the empty cart, so that the service is not
        // asked about a sale still under way.
        QVERIFY(test::waitUntil([&] { return pos()->cartItems().empty() && !pos()->isSaving(); }, 10000));

        // The service took the two products out of stock and lists the bill.
        const QList<Product> after = QCoro::waitFor(watcher->fetchProducts());
        // Measured against the stock read just before the sale, so 12 must become 11 whatever
        // earlier tests sold.
        QCOMPARE(stockOf(after, tapped->id), stockOf(before, tapped->id) - 1);
        QCOMPARE(stockOf(after, scanned->id), stockOf(before, scanned->id) - 1);
        const QList<Bill> bills = QCoro::waitFor(watcher->fetchBillsWithItems());
        QVERIFY(!bills.isEmpty());
        const Bill& bill = bills.first(); // newest first
        const QList<BillItem> items = QCoro::waitFor(watcher->fetchBillItems(bill.id));
        QCOMPARE(items.size(), 2);

        // Cancelling it puts the stock back.
        QVERIFY(QCoro::waitFor(watcher->cancelBill(bill.id)));
        const QList<Product> restored = QCoro::waitFor(watcher->fetchProducts());
        QCOMPARE(stockOf(restored, tapped->id), stockOf(before, tapped->id));
        QCOMPARE(stockOf(restored, scanned->id), stockOf(before, scanned->id));
    }

    void superAdminSignsInAndTheShopsAreListed() {
        QVERIFY(signInThroughTheLoginScreen(u"superadmin"_s, u"super123"_s));
        QVERIFY(m_app->context()->auth()->user().isSuperAdmin());
        // screen() cannot be null here, since sign-in succeeds only once the main screen is the
        // current page.
        QCOMPARE(screen()->currentDestination(), SidebarDestination::dashboard);
        const QList<BusinessModel> shops = QCoro::waitFor(m_app->context()->repository().getBusinesses());
        QVERIFY2(shops.size() >= 2, "the platform's shops are listed");
    }
};

QTEST_MAIN(TestDemoEndToEnd)
#include "tst_demo_end_to_end.moc"

// The till's dialogs as the signed-in main screen opens them: the suggestions under the cart's
// customer row, the parked bills from "Parked (n)", the customer dialog and the dues slide-in from
// the sidebar's card.

#include "../main_screen/main_screen_fixture.h"

#include "views/sale_dialogs/pending_dues_modal.h"
#include "views/till/cart_panel.h"
#include "views/till/customer_select_modal.h"
#include "views/till/customer_suggestions_overlay.h"
#include "views/till/hold_bills_modal.h"
#include "views/till/till_dialogs.h"

#include <QSignalSpy>

using namespace veskora;
using namespace veskora::main_screen_test;
using namespace Qt::StringLiterals;

// Starts the main screen against a fake service, signed in as a cashier, and works it by typing
// and clicking, so the links between its parts are what is tested. Replies a test depends on are
// registered before the start. Each test then waits for an overlay or dialog to show, and reads
// the outcome from the till's state or the widgets.
class TestTillDialogsWiring : public QObject {
    Q_OBJECT
    MainScreenFixture f;

    CartPanel* panel() { return f.app->findChild<CartPanel*>(u"cartPanel"_s); }
    // Polls for up to three seconds, because the widget may appear some time after the click.
    // Returns null if no visible T turns up, so callers check the result; of several, the last one
    // found wins.
    template <class T> T* shown() {
        T* found = nullptr;
        test::waitUntil(
            [&] {
                for (T* w : f.app->findChildren<T*>())
                    if (w->isVisible())
                        found = w;
                return found != nullptr;
            },
            3000);
        return found;
    }

private slots:
    void initTestCase() {
        MainScreenFixture::setUpOnce();
        // With no slide time the tests need not wait for an animation. The setting is static, so
        // once per run is enough.
        PendingDuesModal::setSlideDuration(std::chrono::milliseconds(0));
    }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void suggestionsUnderTheCustomerRow() {
        f.fake->on("GET", "/api/customers", 200, R"([{"id":7,"name":"Ravi Kumar","phone":"98"}])");
        QVERIFY(f.start(u"cashier"_s));
        CartPanel* cart = panel();
        QVERIFY(cart);
        auto* overlay = cart->findChild<CustomerSuggestionsOverlay*>();
        QVERIFY(overlay);
        overlay->setDebounce(std::chrono::milliseconds(30));
        // Drops the requests made during start-up, which would otherwise satisfy the wait for one
        // request below.
        f.fake->clearRequests();
        cart->customerNameField()->setFocus();
        QTest::keyClicks(cart->customerNameField(), u"rav"_s);
        QCOMPARE(f.pos()->customerName(), u"rav"_s);
        QVERIFY(f.fake->waitForRequests(1, 2000));
        QVERIFY(test::waitUntil([&] { return overlay->shownMatches().size() == 1; }));
        // The list must not take the focus, or the next keystrokes would miss the name field.
        QVERIFY(cart->customerNameField()->hasFocus());
        test::saveScreenshot(f.app.get(), u"till_with_suggestions_light"_s);
        overlay->choose(0);
        QCOMPARE(f.pos()->selectedCustomer().id, 7);
        QCOMPARE(cart->customerPhoneField()->text(), u"98"_s);
    }

    void parkedBillsAndCustomerDialog() {
        QVERIFY(f.start(u"cashier"_s));
        f.pos()->addToCart(f.product(1));
        f.pos()->setCustomerDetails(u"Meera"_s, u"9000"_s);
        // The customer is parked with the bill: resuming it must bring Meera and 9000 back into
        // the cart's fields.
        f.pos()->holdCurrentBill(u"Table 2"_s);
        CartPanel* cart = panel();
        QVERIFY(test::click(test::findByName(cart, u"parkedButton"_s)));
        auto* dialog = shown<HoldBillsModal>();
        QVERIFY(dialog);
        test::saveScreenshot(dialog, u"till_parked_bills_light"_s);
        QVERIFY(test::click(dialog->findChild<QPushButton*>(u"resumeHeldButton"_s)));
        QVERIFY(test::waitUntil([&] { return cart->customerNameField()->text() == u"Meera"_s; }));
        QCOMPARE(cart->customerPhoneField()->text(), u"9000"_s);

        QDialog* chooser = TillDialogs::customerSelectDialog(f.context(), f.app.get());
        QVERIFY(qobject_cast<CustomerSelectModal*>(chooser));
        delete chooser;
    }

    void duesFromTheSidebar() {
        f.fake->on("GET", "/api/pending-bills", 200, R"([{"id":3,"bill_number":"ORD-3","total_amount":70}])");
        QVERIFY(f.start(u"cashier"_s));
        QWidget* card = test::findByName(f.app.get(), u"sidebarPendingDues"_s);
        QVERIFY(card);
        QVERIFY(test::click(card));
        // A guarded pointer, because closing the overlays may destroy the modal; the last check
        // accepts a destroyed or a hidden one.
        QPointer<PendingDuesModal> dues = shown<PendingDuesModal>();
        QVERIFY(dues);
        QVERIFY(test::waitUntil([&] { return !dues->isLoading() && dues->shownGroups().size() == 1; }));
        QCOMPARE(dues->panel()->width(), 480);
        test::saveScreenshot(f.app.get(), u"till_pending_dues_light"_s);
        // The session-expiry reset closes it with every other overlay.
        f.app->context()->navigator()->closeAllOverlays();
        QVERIFY(!dues || !dues->isVisible());
    }
};

QTEST_MAIN(TestTillDialogsWiring)
#include "tst_till_dialogs_wiring.moc"

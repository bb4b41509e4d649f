// The cart panel's customer and discount fields against the till state: they follow the till
// whenever its whole sale is replaced, so a previous customer never stays on screen while the
// till sells to walk-in.

#include "fake_platform.h"
#include "fake_service.h"
#include "widget_helpers.h"

#include "app_context.h"
#include "views/navigator.h"
#include "models/customer.h"
#include "models/product.h"
#include "providers/pos_provider.h"
#include "views/pos/cart_panel.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using namespace veskora;
using namespace Qt::StringLiterals;

class TestCartFields : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakeService> fake;
    std::unique_ptr<test::FakePlatform> platform;

    static void settle() {
        // What a running program's event loop does between steps: posted events and deferred deletions.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        fake = std::make_unique<test::FakeService>();
        QVERIFY(fake->start());
        qputenv("VESKORA_API_BASE_URL", fake->baseUrl().toUtf8());
        platform = std::make_unique<test::FakePlatform>();
    }
    void cleanup() {
        platform.reset();
        fake.reset();
    }

    // Signed out with a customer typed, signed in again: the new panel starts from the till as it
    // was, then the till's reload resets the sale and the fields follow.
    void fieldsFollowTheTillAfterItsReset() {
        AppContext context;
        PosProvider* pos = context.pos();
        Product tea;
        tea.id = 4;
        tea.name = u"Tea"_s;
        tea.price = 20;
        pos->addToCart(tea);
        pos->setCustomerDetails(u"Meera"_s, u"9000000001"_s);
        pos->setDiscount(u"fixed"_s, 15);

        auto* panel = new CartPanel(&context, false, {}, {});
        panel->resize(480, 800);
        panel->show();
        settle();
        QCOMPARE(panel->customerNameField()->text(), u"Meera"_s);
        QCOMPARE(panel->customerPhoneField()->text(), u"9000000001"_s);
        QCOMPARE(panel->discountField()->text(), u"15"_s);

        pos->clearCart(); // the till's reload on arrival
        settle();
        QCOMPARE(panel->customerNameField()->text(), QString());
        QCOMPARE(panel->customerPhoneField()->text(), QString());
        QCOMPARE(panel->discountField()->text(), QString());

        // A rebuild alone never empties a field the user typed in.
        QTest::keyClicks(panel->customerNameField(), u"Ravi"_s);
        QCOMPARE(pos->customerName(), u"Ravi"_s);
        pos->setIsPaid(true);
        settle();
        QCOMPARE(panel->customerNameField()->text(), u"Ravi"_s);

        // A held sale resumed brings its own customer, also an empty one.
        pos->addToCart(tea);
        pos->holdCurrentBill(u"Table 2"_s);
        settle();
        QCOMPARE(panel->customerNameField()->text(), QString());
        pos->setCustomerDetails(u"Someone"_s, std::nullopt);
        settle();
        pos->resumeHeldBill(pos->heldBills().front());
        settle();
        QCOMPARE(panel->customerNameField()->text(), u"Ravi"_s);
        QCOMPARE(panel->customerPhoneField()->text(), QString());
        delete panel;
        settle();
    }
};

QTEST_MAIN(TestCartFields)
#include "tst_cart_fields.moc"

// "Select for Bill" on the customer directory, in the signed-in main screen: the chosen customer
// reaches the till's cart and the sale being built is kept.

#include "../main_screen/main_screen_fixture.h"

#include "models/customer.h"
#include "views/common/tables/record_delegates.h"
#include "views/customers/customers_screen.h"
#include "views/till/cart_panel.h"

#include <QListView>

using namespace veskora;
using namespace veskora::main_screen_test;
using D = SidebarDestination;

class TestCustomersSelectForBill : public QObject {
    Q_OBJECT
    MainScreenFixture f;

    CustomersScreen* customersPage() const { return qobject_cast<CustomersScreen*>(f.screen()->currentPage()); }

private slots:
    void initTestCase() { MainScreenFixture::setUpOnce(); }
    void init() {
        f.setUp();
        f.fake->on("GET", "/api/customers", 200,
                   R"([{"id":1,"business_id":12,"name":"Walk-in Customer","phone":"0000000000"},)"
                   R"({"id":9,"business_id":12,"name":"Meera","phone":"9000000001","email":"meera@x.in"}])");
    }
    void cleanup() { f.tearDown(); }

    void selectForBillKeepsTheSale_data() {
        QTest::addColumn<QString>("role");
        QTest::newRow("cashier") << u"cashier"_s;
        QTest::newRow("admin") << u"admin"_s;
    }
    void selectForBillKeepsTheSale() {
        QFETCH(QString, role);
        // A window narrow enough for the directory's cards (below 768), which carry "Select for Bill".
        QVERIFY(f.start(role, QSize(720, 900)));
        f.pos()->addToCart(f.product(1));
        f.pos()->addToCart(f.product(3));
        f.screen()->_navigateToDestination(D::customers);
        CustomersScreen* page = customersPage();
        QVERIFY(page);
        QVERIFY(test::waitUntil([&] { return page->hasLoaded(); }));
        test::step();
        QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
        // The second card is Meera's; its actions start with "Select for Bill".
        const QModelIndex card = page->cardList()->model()->index(1, 0);
        const auto texts = RecordCardDelegate::textsOf(card);
        QCOMPARE(texts.title, u"Meera"_s);
        QVERIFY(!texts.actions.isEmpty());
        QCOMPARE(texts.actions.first().label, u"Select for Bill"_s);
        // What a click on the card's button reports.
        page->model()->triggerAction(1, u"select"_s);
        test::step();
        QCOMPARE(f.screen()->currentDestination(), D::pos);
        QCOMPARE(f.pos()->cartItems().size(), size_t(2));
        QCOMPARE(f.pos()->selectedCustomer().id, 9);
        QCOMPARE(f.pos()->customerName(), u"Meera"_s);
        QCOMPARE(f.pos()->customerPhone(), u"9000000001"_s);
    }
};

QTEST_MAIN(TestCustomersSelectForBill)
#include "tst_customers_select_for_bill.moc"

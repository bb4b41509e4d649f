// The cart panel's customer and discount fields against the till state: they follow the till
// whenever its whole sale is replaced, so a previous customer never stays on screen while the
// till sells to walk-in. The name and phone fields take only what a customer record can hold,
// and say so when they refuse a key or a paste.

#include "fake_platform.h"
#include "fake_service.h"
#include "widget_helpers.h"

#include "app_context.h"
#include "models/customer.h"
#include "models/product.h"
#include "providers/pos_provider.h"
#include "views/common/look/notices.h"
#include "views/navigation/navigator.h"
#include "views/till/cart_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace veskora;
using namespace Qt::StringLiterals;

class TestCartFields : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakeService> fake;
    std::unique_ptr<test::FakePlatform> platform;

    // A panel of its own window over a fresh till, laid out and shown.
    struct ShownPanel {
        AppContext context;
        CartPanel panel{&context, false, {}, {}};
        ShownPanel() {
            panel.resize(480, 800);
            panel.show();
            settle();
        }
    };

    static QString noticeOn(QWidget* panel) {
        QLabel* bar = Notices::current(panel);
        return bar && bar->isVisible() ? bar->text() : QString();
    }
    // Types the text key by key, or pastes it at once, into the field, as the cashier would.
    static void enter(QLineEdit* field, const QString& text, bool paste) {
        field->setFocus();
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keySequence(field, QKeySequence::Paste);
        } else {
            QTest::keyClicks(field, text);
        }
        settle();
    }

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

    void phoneField_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ten digits") << u"9876543210"_s << false << u"9876543210"_s << false;
        QTest::newRow("grouped, leading +") << u"+91 98765 43210"_s << false << u"+91 98765 43210"_s << false;
        QTest::newRow("15 digits") << u"123456789012345"_s << false << u"123456789012345"_s << false;
        QTest::newRow("16th digit") << u"1234567890123456"_s << false << u"123456789012345"_s << true;
        QTest::newRow("dash") << u"98765-43210"_s << false << u"9876543210"_s << true;
        QTest::newRow("letters") << u"98a7b6"_s << false << u"9876"_s << true;
        QTest::newRow("+ not first") << u"91+98"_s << false << u"9198"_s << true;
        QTest::newRow("second +") << u"++91"_s << false << u"+91"_s << true;
        QTest::newRow("brackets") << u"(022) 2345"_s << false << u"022 2345"_s << true;
        // 20 characters at most: ten digits spread by single spaces fill them.
        QTest::newRow("21st character") << u"+1 2 3 4 5 6 7 8 9 0 1"_s << false << u"+1 2 3 4 5 6 7 8 9 0"_s << true;
        QTest::newRow("pasted number") << u"+91 98765 43210"_s << true << u"+91 98765 43210"_s << false;
        QTest::newRow("pasted with a dash") << u"98765-43210"_s << true << u""_s << true;
        QTest::newRow("pasted 16 digits") << u"1234567890123456"_s << true << u""_s << true;
    }
    // What the phone field keeps is what the till gets; a refused key or paste says why.
    void phoneField() {
        QFETCH(QString, entered);
        QFETCH(bool, paste);
        QFETCH(QString, kept);
        QFETCH(bool, refused);
        ShownPanel shown;
        CartPanel& panel = shown.panel;
        AppContext& context = shown.context;
        enter(panel.customerPhoneField(), entered, paste);
        QCOMPARE(panel.customerPhoneField()->text(), kept);
        QCOMPARE(context.pos()->customerPhone(), kept);
        QCOMPARE(noticeOn(&panel),
                 refused ? u"A phone number takes digits, spaces and a leading + only, at most 15 digits."_s
                         : QString());
    }

    // A phone the program puts in (a customer of the service written with a dash) shows whole
    // and can be corrected key by key, without a notice.
    void phoneFromTheServiceIsShownAsItIs() {
        ShownPanel shown;
        CartPanel& panel = shown.panel;
        AppContext& context = shown.context;
        context.pos()->setCustomerDetails(u"Meera"_s, u"022-2345 6789"_s);
        settle();
        QLineEdit* phone = panel.customerPhoneField();
        QCOMPARE(phone->text(), u"022-2345 6789"_s);
        phone->setFocus();
        phone->setCursorPosition(4);
        QTest::keyClick(phone, Qt::Key_Backspace);
        settle();
        QCOMPARE(phone->text(), u"0222345 6789"_s);
        QCOMPARE(context.pos()->customerPhone(), u"0222345 6789"_s);
        QCOMPARE(noticeOn(&panel), QString());
    }

    void nameLength_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<int>("kept");
        QTest::newRow("100 typed") << 100 << false << 100;
        QTest::newRow("101 typed") << 101 << false << 100;
        QTest::newRow("100 pasted") << 100 << true << 100;
        QTest::newRow("101 pasted") << 101 << true << 100;
        QTest::newRow("500 pasted") << 500 << true << 100;
    }
    // The name field holds at most 100 characters, the till no more; the 101st is refused with a
    // notice.
    void nameLength() {
        QFETCH(int, length);
        QFETCH(bool, paste);
        QFETCH(int, kept);
        ShownPanel shown;
        CartPanel& panel = shown.panel;
        AppContext& context = shown.context;
        QString name;
        for (int i = 0; i < length; ++i)
            name += QChar(u'a' + i % 26);
        enter(panel.customerNameField(), name, paste);
        QCOMPARE(panel.customerNameField()->text(), name.left(kept));
        QCOMPARE(context.pos()->customerName(), name.left(kept));
        QCOMPARE(noticeOn(&panel),
                 length > kept ? u"A customer name can have at most 100 characters."_s : QString());
    }
};

QTEST_MAIN(TestCartFields)
#include "tst_cart_fields.moc"

// The settle dialog: the method and amounts it opens on, how a split matches (in the whole
// rupees the fields show), what Fill writes, and the request each confirmation sends.

#include "shop_fixture.h"
#include "accessible_tree.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "providers/bills_provider.h"
#include "views/bills/settle_payment_dialog.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// The id 41 is what puts these bills at /api/bills/41/settle, the path the fake service is
// scripted for and searched by below. A test varies the total, the method and the payments;
// without payments the dialog has to work out the split amounts itself.
Bill billOf(double total, const QString& method, std::vector<BillPayment> payments = {}) {
    Bill b;
    b.id = 41;
    b.billNumber = u"INV-41"_s;
    b.customerName = u"Asha Rao"_s;
    b.customerPhone = u"0000000000"_s;
    b.totalAmount = total;
    b.paymentMethod = method;
    b.isPaid = false;
    b.payments = std::move(payments);
    return b;
}

BillPayment part(const char* method, double amount) {
    return BillPayment{QString::fromLatin1(method), amount};
}

} // namespace

class TestSettlePaymentDialog : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Built on fx.repo, so it exists only between fx.setUp() and fx.tearDown().
    std::unique_ptr<BillsProvider> bills;

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each data row, not just each function, so no row
    // sees requests or scripted answers left by another.
    void init() {
        fx.setUp();
        bills = std::make_unique<BillsProvider>(*fx.repo);
    }
    // The reverse order of init(): the provider goes before the fixture whose repository it was
    // given.
    void cleanup() {
        bills.reset();
        fx.tearDown();
    }

    // The fields column holds what the split shows once it is selected, even for a bill that opens
    // on another method. Without usable payments the total is divided between cash and UPI, and
    // card stays empty.
    void opensOn_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("method");
        QTest::addColumn<std::vector<BillPayment>>("payments");
        QTest::addColumn<QString>("startMethod");
        QTest::addColumn<QStringList>("fields"); // cash, upi, card as shown
        QTest::addColumn<QString>("match");
        QTest::newRow("cash bill of 1000") << 1000.0 << u"cash"_s << std::vector<BillPayment>{} << u"cash"_s
                                          << QStringList{u"500"_s, u"500"_s, QString()} << u"Matched ✓"_s;
        // An odd total has no equal halves in whole rupees: cash gets 51 and UPI the other 50, so
        // the two still add up to 101.
        QTest::newRow("split bill of 101") << 101.0 << u"split"_s << std::vector<BillPayment>{} << u"split"_s
                                          << QStringList{u"51"_s, u"50"_s, QString()} << u"Matched ✓"_s;
        // Both fields show 500, which adds up to 1000 and not 999.50. It matches because the bill
        // is compared as whole rupees too, and 999.50 rounds to 1000.
        QTest::newRow("paise: 999.50 opens matched") << 999.5 << u"split"_s << std::vector<BillPayment>{}
                                                     << u"split"_s << QStringList{u"500"_s, u"500"_s, QString()}
                                                     << u"Matched ✓"_s;
        // More than one payment outweighs the bill's own method: it says card but opens on split.
        // The amounts land by method and not by position, UPI 500 and card 400, which makes 900.
        QTest::newRow("card with two payments opens on split")
            << 900.0 << u"card"_s << std::vector<BillPayment>{part("card", 400), part("upi", 500)} << u"split"_s
            << QStringList{QString(), u"500"_s, u"400"_s} << u"Matched ✓"_s;
        // The two cash payments are not added: the field shows 300, not 400. The gift payment has
        // no field and counts for nothing, so 700 - 300 leaves ₹400.
        QTest::newRow("last payment of a method wins")
            << 700.0 << u"split"_s << std::vector<BillPayment>{part("cash", 100), part("cash", 300), part("gift", 50)}
            << u"split"_s << QStringList{u"300"_s, QString(), QString()} << u"Remaining: ₹400"_s;
        // A method without a button of its own falls back to cash, and the halves of 250 are
        // prepared as for a cash bill.
        QTest::newRow("unknown method opens on cash") << 250.0 << u"voucher"_s << std::vector<BillPayment>{}
                                                      << u"cash"_s << QStringList{u"125"_s, u"125"_s, QString()}
                                                      << u"Matched ✓"_s;
        QTest::newRow("upi") << 80.0 << u"upi"_s << std::vector<BillPayment>{} << u"upi"_s
                             << QStringList{u"40"_s, u"40"_s, QString()} << u"Matched ✓"_s;
    }
    void opensOn() {
        QFETCH(double, total);
        QFETCH(QString, method);
        QFETCH(std::vector<BillPayment>, payments);
        QFETCH(QString, startMethod);
        QFETCH(QStringList, fields);
        QFETCH(QString, match);
        SettlePaymentDialog d(billOf(total, method, payments), *bills);
        // Read before the switch to split further down, which replaces the method the dialog
        // opened on.
        QCOMPARE(d.method(), startMethod);
        QVERIFY(d.methodButton(startMethod)->isChecked());
        // The dialog is never shown here, so isVisible() would be false for the box in each row.
        // isVisibleTo() asks whether it would appear if the dialog did.
        QCOMPARE(d.splitBox()->isVisibleTo(&d), startMethod == "split"_L1);
        // Selecting split makes the amounts decide whether Confirm is enabled, so the last checks
        // mean the same for a cash or UPI bill as for a split one.
        d.setMethod(u"split"_s);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        QCOMPARE((QStringList{d.field(SettlePaymentDialog::Cash)->text(), d.field(SettlePaymentDialog::Upi)->text(),
                              d.field(SettlePaymentDialog::Card)->text()}),
                 fields);
        QCOMPARE(d.matchText(), match);
        QCOMPARE(d.confirmButton()->isEnabled(), match == u"Matched ✓"_s);
    }

    void matching_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("match");
        QTest::newRow("short by 100") << 1000.0 << QStringList{u"600"_s, u"300"_s, QString()} << u"Entered: ₹900"_s
                                      << u"Remaining: ₹100"_s;
        // The sum is rounded before it is compared: 999.60 becomes 1000, and the missing 40 paise
        // do not block the settlement.
        QTest::newRow("999.60 of 1000 matches") << 1000.0 << QStringList{u"999.60"_s, QString(), QString()}
                                                << u"Entered: ₹1000"_s << u"Matched ✓"_s;
        // The other side of the rounding: 999.40 becomes 999, a full rupee short of 1000.
        QTest::newRow("999.40 of 1000 does not") << 1000.0 << QStringList{u"999.40"_s, QString(), QString()}
                                                 << u"Entered: ₹999"_s << u"Remaining: ₹1"_s;
        // A field with just a blank counts as empty and not as bad text, so the result is 700 +
        // 350 = 1050, or 50 over.
        QTest::newRow("over") << 1000.0 << QStringList{u"700"_s, u"350"_s, u" "_s} << u"Entered: ₹1050"_s
                              << u"Over: ₹50"_s;
        // A plain sum, 1100 - 100, would equal the bill exactly. The negative entry is left out of
        // the entered figure, which stays at 1100, and blocks the match by itself.
        QTest::newRow("negative amount never matches") << 1000.0 << QStringList{u"1100"_s, u"-100"_s, QString()}
                                                       << u"Entered: ₹1100"_s << u"Enter amounts of 0 or more"_s;
        // Qt reads "inf" as a number, so parsing alone does not refuse it. The 1000 in the other
        // field equals the bill, which shows that one bad entry is enough to prevent a match.
        QTest::newRow("infinite amount never matches") << 1000.0 << QStringList{u"inf"_s, u"1000"_s, QString()}
                                                       << u"Entered: ₹1000"_s << u"Enter amounts of 0 or more"_s;
        QTest::newRow("text that is no number never matches")
            << 1000.0 << QStringList{u"abc"_s, u"1000"_s, QString()} << u"Entered: ₹1000"_s
            << u"Enter amounts of 0 or more"_s;
        // Exactly taken this is 50 paise too much, but 999.50 rounds to 1000, so nothing is
        // reported as over.
        QTest::newRow("1000 against a 999.50 bill") << 999.5 << QStringList{u"1000"_s, QString(), QString()}
                                                    << u"Entered: ₹1000"_s << u"Matched ✓"_s;
    }
    void matching() {
        QFETCH(double, total);
        QFETCH(QStringList, entries);
        QFETCH(QString, entered);
        QFETCH(QString, match);
        SettlePaymentDialog d(billOf(total, u"split"_s), *bills);
        // Field(f) turns 0, 1 and 2 into cash, UPI and card, so the entries have to stand in that
        // order. All three are written, as the dialog opens with cash and UPI already filled with
        // halves.
        for (int f = 0; f < 3; ++f)
            d.field(SettlePaymentDialog::Field(f))->setText(entries.at(f));
        QCOMPARE(d.enteredText(), entered);
        QCOMPARE(d.matchText(), match);
        QCOMPARE(d.confirmButton()->isEnabled(), match == u"Matched ✓"_s);
        // The other methods need no amounts at all.
        d.setMethod(u"cash"_s);
        // This also holds in the rows that leave "abc" or "-100" in a field: amounts are checked
        // for split alone.
        QVERIFY(d.confirmButton()->isEnabled());
    }

    void fillWritesWhatTheOthersLeave() {
        SettlePaymentDialog d(billOf(1000, u"split"_s), *bills);
        d.field(SettlePaymentDialog::Cash)->setText(u"600"_s);
        d.field(SettlePaymentDialog::Upi)->setText(u"300"_s);
        d.field(SettlePaymentDialog::Card)->setText(QString());
        QVERIFY(test::click(d.fillButton(SettlePaymentDialog::Card)));
        // 1000 - 600 - 300 leaves 100 for card.
        QCOMPARE(d.field(SettlePaymentDialog::Card)->text(), u"100"_s);
        QCOMPARE(d.matchText(), u"Matched ✓"_s);
        // Already over: Fill gives 0, never a negative amount.
        d.field(SettlePaymentDialog::Cash)->setText(u"1200"_s);
        // Cash 1200 and the 100 filled into card above come to 1300, which would leave 1000 - 1300
        // = -300. The 300 in the UPI field itself is overwritten and plays no part.
        d.fill(SettlePaymentDialog::Upi);
        QCOMPARE(d.field(SettlePaymentDialog::Upi)->text(), u"0"_s);
    }

    // Bodies are compared byte for byte, so the order of the keys and the form of the numbers
    // (1000.0, not 1000) are part of what is tested.
    void confirmSends_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QByteArray>("body");
        // The amounts typed would match as a split of 1000, yet they stay out of the body because
        // the method is UPI.
        QTest::newRow("upi sends no payments") << u"upi"_s << QStringList{u"100"_s, u"900"_s, QString()}
                                               << QByteArray(R"({"payment_method":"upi"})");
        // The empty UPI field and the card field with 0 are both dropped, so the list names just
        // the methods that were paid with.
        QTest::newRow("split with one amount") << u"split"_s << QStringList{u"1000"_s, QString(), u"0"_s}
                                               << QByteArray(R"({"payment_method":"split","payments":[{"payment_method":"cash","amount":1000.0}]})");
        // Rounding serves the comparison and the display alone: 199.75 + 500 + 300.25 make 1000,
        // and the paise are sent as typed.
        QTest::newRow("split keeps decimals, cash upi card order")
            << u"split"_s << QStringList{u"199.75"_s, u"500"_s, u"300.25"_s}
            << QByteArray(R"({"payment_method":"split","payments":[{"payment_method":"cash","amount":199.75},{"payment_method":"upi","amount":500.0},{"payment_method":"card","amount":300.25}]})");
    }
    void confirmSends() {
        QFETCH(QString, method);
        QFETCH(QStringList, entries);
        QFETCH(QByteArray, body);
        // The answer is held back so that the dialog can be examined while its request is still
        // running.
        test::ScriptedResponse held;
        held.hold = true;
        fx.fake->on("POST", "/api/bills/41/settle", held);
        fx.fake->on("GET", "/api/bills", 200, "[]");
        // Made with new because WA_DeleteOnClose makes Qt delete the dialog when it closes, which
        // a dialog on the stack would not survive. The guard turns null at that moment and so
        // serves as the sign that it closed.
        auto* d = new SettlePaymentDialog(billOf(1000, u"cash"_s), *bills);
        d->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<SettlePaymentDialog> guard(d);
        QSignalSpy settled(d, &SettlePaymentDialog::settled);
        d->open();
        test::step();
        // The amounts are typed while the bill is still on cash, before the method is chosen, so
        // the split rows also show that a change of method keeps them.
        for (int f = 0; f < 3; ++f)
            d->field(SettlePaymentDialog::Field(f))->setText(entries.at(f));
        QVERIFY(test::click(d->methodButton(method)));
        QVERIFY(test::click(d->confirmButton()));
        // Confirming returns before the request has arrived. Without this wait, at(0) below could
        // read from an empty list.
        QVERIFY(fx.fake->waitForRequests(1));
        test::step();
        // While it runs nothing can be sent again, nor the dialog closed.
        QVERIFY(!d->confirmButton()->isEnabled());
        QVERIFY(!d->cancelButton()->isEnabled());
        // QDialog calls reject() for Escape as well, so a disabled Cancel button alone would not
        // keep the dialog open.
        d->reject();
        QVERIFY(d->isVisible());
        QCOMPARE(fx.fake->requestsTo("/api/bills/41/settle").at(0).body, body);
        fx.fake->releaseAllHeld();
        QVERIFY(test::waitUntil([&] { return settled.count() == 1; }));
        QCOMPARE(settled.at(0).at(0).toBool(), true);
        QCOMPARE(settled.at(0).at(1).toString(), method);
        // A successful settlement closes the dialog without another click, and closing deletes it.
        QVERIFY(test::waitUntil([&] { return guard.isNull(); }));
    }

    void refusedSettlementIsTold() {
        fx.fake->on("POST", "/api/bills/41/settle", 500, R"({"error":"no"})");
        auto* d = new SettlePaymentDialog(billOf(1000, u"cash"_s), *bills);
        d->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy settled(d, &SettlePaymentDialog::settled);
        d->open();
        test::step();
        d->confirm();
        QVERIFY(test::waitUntil([&] { return settled.count() == 1; }));
        QCOMPARE(settled.at(0).at(0).toBool(), false);
        // The count of 0 also relies on requestsTo() matching the whole path: the POST to
        // /api/bills/41/settle is not taken for a read of the list.
        QCOMPARE(fx.fake->requestsTo("/api/bills").size(), 0); // nothing reloaded
    }

    void customerBox_data() {
        QTest::addColumn<bool>("named");
        QTest::newRow("named, phone of zeros shown") << true;
        QTest::newRow("walk-in") << false;
    }
    void customerBox() {
        QFETCH(bool, named);
        Bill b = billOf(1499.5, u"cash"_s);
        // A walk-in is a bill whose name and phone hold no value, as opposed to empty texts.
        if (!named) {
            b.customerName.reset();
            b.customerPhone.reset();
        }
        SettlePaymentDialog d(b, *bills);
        QCOMPARE(test::findByName<QLabel>(&d, u"settleCustomer"_s)->text(), named ? u"Asha Rao"_s : u"Walk-in Customer"_s);
        auto* phone = test::findByName<QLabel>(&d, u"settlePhone"_s);
        // Without a phone the label is not there at all, rather than present and empty. A phone
        // made of zeros still counts as one and is shown.
        QCOMPARE(phone != nullptr, named);
        if (phone)
            QCOMPARE(phone->text(), u"0000000000"_s);
        // The pending amount is rounded to whole rupees and grouped: 1499.5 becomes ₹1,500.
        QCOMPARE(test::findByName<QLabel>(&d, u"settlePendingAmount"_s)->text(), u"₹1,500"_s);
    }

    void screenshot_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshot() {
        QFETCH(bool, dark);
        test::applyTheme(dark);
        SettlePaymentDialog d(billOf(1000, u"split"_s), *bills);
        d.field(SettlePaymentDialog::Cash)->setText(u"600"_s);
        d.field(SettlePaymentDialog::Upi)->setText(u"300"_s);
        d.show();
        // The window must be on screen before its Tab stops are collected and its picture is
        // taken.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        test::step();
        QCOMPARE(test::findByName<QLabel>(&d, u"settleMatch"_s)->text(), u"Remaining: ₹100"_s);
        QVERIFY(!d.confirmButton()->isEnabled());
        // Every control is named and on the Tab path.
        const QList<QWidget*> stops = test::tabStops(&d);
        // The casts give the buttons and the field one common type, without which the braced list
        // could not be looped over.
        for (QWidget* w : {static_cast<QWidget*>(d.methodButton(u"cash"_s)), static_cast<QWidget*>(d.field(SettlePaymentDialog::Card)),
                           static_cast<QWidget*>(d.fillButton(SettlePaymentDialog::Card)), static_cast<QWidget*>(d.cancelButton())})
            QVERIFY2(stops.contains(w), qPrintable(w->objectName()));
        QVERIFY_CONTROLS_NAMED(&d);
        const QString path = test::saveScreenshot(&d, u"settle_dialog_%1"_s.arg(dark ? u"dark"_s : u"light"_s));
        QVERIFY(QFile::exists(path));
        // The theme outlives this dialog, so it is set back to light for whatever runs next.
        test::applyTheme(false);
    }
};

// The class with Q_OBJECT stands in a .cpp, so its moc output has to be included below, after the
// class is complete.
QTEST_MAIN(TestSettlePaymentDialog)
#include "tst_settle_payment_dialog.moc"

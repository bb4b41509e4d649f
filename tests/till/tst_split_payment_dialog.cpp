// The split payment dialog: what it proposes, the paid and status figures, Fill, which amounts
// make "Apply Split" available (negative and unreadable ones never), and how it hands the split
// to the till. Writes screenshots of the dialog in the light and dark themes.

#include "till_fixture.h"
#include "widget_helpers.h"

#include "config/app_theme.h"
#include "views/till/split_payment_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAccessible>
#include <QtTest>

using namespace veskora;
using namespace veskora::till_test;
using namespace Qt::StringLiterals;

namespace {

// Parses "cash:200,card:800" into two parts, in text order. Empty text gives an empty list, which
// makes the dialog open with its own proposal. Each item needs a colon, because kv[1] is read
// without a check.
std::vector<BillPayment> partsFrom(const QString& text) {
    std::vector<BillPayment> parts;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList kv = item.split(u':');
        parts.push_back(BillPayment{kv[0], kv[1].toDouble()});
    }
    return parts;
}

// The reverse of partsFrom, so a split can be compared as one string, order included.
// QString::number keeps six significant digits: 500.75 stays "500.75", but a larger figure such as
// 1234567 would turn into exponent form and no longer match plain text.
QString partsText(const std::vector<BillPayment>& parts) {
    QStringList out;
    for (const BillPayment& p : parts)
        out << p.paymentMethod + u':' + QString::number(p.amount);
    return out.join(u',');
}

// Joins the raw texts in the order cash, UPI, card. Nothing is trimmed or parsed, so blanks and
// empty fields show: "500|500|" means that the card field is empty.
QString fieldTexts(SplitPaymentDialog& d) {
    return d.field(SplitPaymentDialog::Cash)->text() + u'|' + d.field(SplitPaymentDialog::Upi)->text() +
           u'|' + d.field(SplitPaymentDialog::Card)->text();
}

// The name must belong to a QLabel below root, since the pointer found is used unchecked.
QString labelText(QWidget* root, const QString& name) {
    return test::findByName<QLabel>(root, name)->text();
}

// Finds the dialog that showFor opened, as the caller gets only a task back and no pointer. The
// visibility test skips a dialog that is closed but not yet destroyed. Null means none is open,
// which lets the tests poll this function.
SplitPaymentDialog* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<SplitPaymentDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

} // namespace

// The fixture f is set up afresh before each test function and each data row. Only
// opensFromTheTill uses its till; the other tests build the dialog straight from a bill and a list
// of parts.
class TestSplitPaymentDialog : public QObject {
    Q_OBJECT

    TillFixture f;

private slots:
    // Applied once for the whole run, so a test that changes the theme has to put this one back,
    // as screenshots does at its end.
    void initTestCase() { AppTheme::getLightTheme(u"emerald"_s).apply(*qApp); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void rules_data();
    void rules();
    void suggestionApplies_data();
    void suggestionApplies();
    void enterAppliesOnlyWhenOffered();
    void opensFromTheTill();
    void screenshots();
};

void TestSplitPaymentDialog::rules_data() {
    QTest::addColumn<double>("bill");
    QTest::addColumn<QString>("prefill");
    QTest::addColumn<QStringList>("typed"); // "=" keeps the field as it opened
    QTest::addColumn<int>("fill");          // -1: none
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<bool>("error");
    // What splitParts() gives before Apply is pressed, so rows where Apply is unavailable have a
    // value here too.
    QTest::addColumn<QString>("result");

    const QStringList keep{u"="_s, u"="_s, u"="_s};
    const QString matched = u"Matched ✓"_s;
    QTest::newRow("half and half") << 1000.0 << u""_s << keep << -1 << u"500|500|"_s << u"Paid: ₹1000"_s
                                   << matched << true << false << u"cash:500,upi:500"_s;
    // Payable is 101; cash is 50.685 rounded to 51 and UPI is the other 50. The 0.37 between the
    // exact bill and the payable amount does not count as remaining.
    QTest::newRow("within half a rupee") << 101.37 << u""_s << keep << -1 << u"51|50|"_s << u"Paid: ₹101"_s
                                         << matched << true << false << u"cash:51,upi:50"_s;
    // A bill of 100.50 is paid as 101 (halves away from zero): the proposal adds up to what is shown.
    QTest::newRow("half a rupee bill") << 100.5 << u""_s << keep << -1 << u"50|51|"_s << u"Paid: ₹101"_s
                                       << matched << true << false << u"cash:50,upi:51"_s;
    // 50 + 50.5 equals the exact bill of 100.50, yet 0.50 remains, because the sum is measured
    // against the payable 101.
    QTest::newRow("fraction typed") << 100.5 << u""_s << QStringList{u"="_s, u"50.5"_s, u"="_s} << -1
                                    << u"50|50.5|"_s << u"Paid: ₹100.50"_s << u"Remaining: ₹0.50"_s << false
                                    << false << u"cash:50,upi:50.5"_s;
    // 500.75 + 500 is 0.75 above the bill. There is no tolerance for paise, and a sum that is
    // merely over is not an error.
    QTest::newRow("paise over") << 1000.0 << u""_s << QStringList{u"500.75"_s, u"500"_s, u""_s} << -1
                                << u"500.75|500|"_s << u"Paid: ₹1000.75"_s << u"Over by: ₹0.75"_s << false
                                << false << u"cash:500.75,upi:500"_s;
    // The empty texts matter: UPI opens with a proposed 500, which "=" would have kept.
    const QStringList cash300{u"300"_s, u""_s, u""_s};
    QTest::newRow("remaining") << 1000.0 << u""_s << cash300 << -1 << u"300||"_s << u"Paid: ₹300"_s
                               << u"Remaining: ₹700"_s << false << false << u"cash:300"_s;
    // Fill writes what the other fields leave open: 1000 - 300 = 700.
    QTest::newRow("fill the rest") << 1000.0 << u""_s << cash300 << int(SplitPaymentDialog::Upi)
                                   << u"300|700|"_s << u"Paid: ₹1000"_s << matched << true << false
                                   << u"cash:300,upi:700"_s;
    QTest::newRow("fill alone") << 1000.0 << u""_s << QStringList{u""_s, u""_s, u""_s}
                                << int(SplitPaymentDialog::Card) << u"||1000"_s << u"Paid: ₹1000"_s << matched
                                << true << false << u"card:1000"_s;
    // The others already come to 1300, so the rest would be -300; Fill writes 0 instead. A zero
    // part is left out of the split.
    QTest::newRow("fill when already over")
        << 1000.0 << u""_s << QStringList{u"800"_s, u"500"_s, u""_s} << int(SplitPaymentDialog::Card)
        << u"800|500|0"_s << u"Paid: ₹1300"_s << u"Over by: ₹300"_s << false << false
        << u"cash:800,upi:500"_s;
    // Counting the -500, the rest would be 1500; Fill writes no more than the bill, 1000. The paid
    // figure does include the negative amount (-500 + 1000 = 500), while the split leaves it out.
    QTest::newRow("fill is held at the bill")
        << 1000.0 << u""_s << QStringList{u"-500"_s, u""_s, u""_s} << int(SplitPaymentDialog::Upi)
        << u"-500|1000|"_s << u"Paid: ₹500"_s << u"Check Cash amount"_s << false << true << u"upi:1000"_s;
    // The readable amounts alone make up the bill, so this row proves that one unreadable field is
    // enough to withhold Apply and replace the matched status.
    QTest::newRow("unreadable amount")
        << 1000.0 << u""_s << QStringList{u"500"_s, u"500"_s, u"abc"_s} << -1 << u"500|500|abc"_s
        << u"Paid: ₹1000"_s << u"Check Card amount"_s << false << true << u"cash:500,upi:500"_s;
    // 1050 - 50 is exactly the bill, so a check of the sum alone would accept it. The sign of each
    // amount has to be checked as well.
    QTest::newRow("negative amount") << 1000.0 << u""_s << QStringList{u"1050"_s, u"-50"_s, u""_s} << -1
                                     << u"1050|-50|"_s << u"Paid: ₹1000"_s << u"Check UPI amount"_s << false
                                     << true << u"cash:1050"_s;
    // 1e999 is beyond the range of a double. It has to count as unreadable and add 0, or the paid
    // figure would be infinite.
    QTest::newRow("not finite") << 1000.0 << u""_s << QStringList{u"1e999"_s, u""_s, u""_s} << -1
                                << u"1e999||"_s << u"Paid: ₹0"_s << u"Check Cash amount"_s << false << true
                                << u""_s;
    // Blanks are ignored when the amount is read, but the text in the field stays as typed.
    QTest::newRow("blanks around") << 1000.0 << u""_s << QStringList{u" 250 "_s, u" 750"_s, u""_s} << -1
                                   << u" 250 | 750|"_s << u"Paid: ₹1000"_s << matched << true << false
                                   << u"cash:250,upi:750"_s;
    // 0.3 rounds to a payable 0, so the fields open empty, and the empty split matches and can be
    // applied.
    QTest::newRow("bill below half a rupee")
        << 0.3 << u""_s << keep << -1 << u"||"_s << u"Paid: ₹0"_s << matched << true << false << u""_s;
    // "x" adds nothing and "-1" is subtracted: 500 - 1 = 499. The status names both fields in
    // field order, with the plural "amounts".
    QTest::newRow("two unreadable") << 1000.0 << u""_s << QStringList{u"x"_s, u"500"_s, u"-1"_s} << -1
                                    << u"x|500|-1"_s << u"Paid: ₹499"_s << u"Check Cash, Card amounts"_s
                                    << false << true << u"upi:500"_s;
    QTest::newRow("reopened after a split")
        << 1000.0 << u"cash:200,card:800"_s << keep << -1 << u"200||800"_s << u"Paid: ₹1000"_s << matched
        << true << false << u"cash:200,card:800"_s;
    // The second cash part replaces the first instead of adding to it, and cheque has no field
    // here: 400 + 600 = 1000.
    QTest::newRow("later part wins, others ignored")
        << 1000.0 << u"cash:100,cheque:50,cash:400,upi:600"_s << keep << -1 << u"400|600|"_s
        << u"Paid: ₹1000"_s << matched << true << false << u"cash:400,upi:600"_s;
}

void TestSplitPaymentDialog::rules() {
    QFETCH(double, bill);
    QFETCH(QString, prefill);
    QFETCH(QStringList, typed);
    QFETCH(int, fill);
    QFETCH(bool, apply);
    SplitPaymentDialog dialog(bill, partsFrom(prefill));
    // The cast, like the arrays indexed by fill below, needs Cash, Upi and Card to be 0, 1 and 2.
    for (int m = 0; m < 3; ++m)
        if (typed[m] != u"="_s)
            dialog.field(SplitPaymentDialog::Method(m))->setText(typed[m]);
    dialog.show();
    if (fill >= 0) {
        const char* names[3] = {"splitCashFill", "splitUpiFill", "splitCardFill"};
        const char* spoken[3] = {"Fill cash", "Fill UPI", "Fill card"};
        QWidget* button = test::findByName(&dialog, QString::fromLatin1(names[fill]));
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), QString::fromUtf8(spoken[fill]));
        QVERIFY(test::click(button));
    }
    QTEST(fieldTexts(dialog), "fields");
    QTEST(labelText(&dialog, u"splitPaidLabel"_s), "paid");
    QTEST(labelText(&dialog, u"splitStatusLabel"_s), "status");
    QCOMPARE(test::findByName(&dialog, u"splitApplyButton"_s)->isEnabled(), apply);
    QTEST(!test::findByName(&dialog, u"splitErrorLabel"_s)->isHidden(), "error");
    QTEST(partsText(dialog.splitParts()), "result");
    // The title shows the rounded bill, halves away from zero: 100.5 reads 101 and 0.3 reads 0.
    QCOMPARE(labelText(&dialog, u"splitBillLabel"_s), u"Bill: ₹"_s + QString::number(qRound64(bill)));

    // Apply closes with the split only when it is offered.
    test::click(test::findByName(&dialog, u"splitApplyButton"_s));
    // A dialog that was never accepted reports Rejected, so clicking a disabled Apply must leave
    // this comparison false.
    QCOMPARE(dialog.QDialog::result() == QDialog::Accepted, apply);
    // splitParts() follows the fields at any time; appliedSplit() must stay empty until the split
    // is accepted.
    QCOMPARE(partsText(dialog.appliedSplit()), apply ? partsText(dialog.splitParts()) : QString());
}

void TestSplitPaymentDialog::suggestionApplies_data() {
    QTest::addColumn<double>("bill");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("result");
    // Worked by hand: payable = the bill in whole rupees (halves away from zero); cash = half the
    // bill rounded the same way; UPI = payable - cash.
    //   859.50 -> payable 860, cash round(429.75) = 430, UPI 860 - 430 = 430
    //   860    -> payable 860, cash 430, UPI 430
    //   10.50  -> payable 11, cash round(5.25) = 5, UPI 11 - 5 = 6
    QTest::newRow("859.50") << 859.5 << u"Bill: ₹860"_s << u"430|430|"_s << u"Paid: ₹860"_s
                            << u"cash:430,upi:430"_s;
    QTest::newRow("860") << 860.0 << u"Bill: ₹860"_s << u"430|430|"_s << u"Paid: ₹860"_s << u"cash:430,upi:430"_s;
    // UPI has to be the rest and not a second rounded half: 5 + 5 would be one rupee short of 11.
    QTest::newRow("10.50") << 10.5 << u"Bill: ₹11"_s << u"5|6|"_s << u"Paid: ₹11"_s << u"cash:5,upi:6"_s;
}

// The dialog's own proposal is always accepted: its title, fields and status agree, and Enter
// applies it from the first field.
void TestSplitPaymentDialog::suggestionApplies() {
    QFETCH(double, bill);
    SplitPaymentDialog dialog(bill, {});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTEST(labelText(&dialog, u"splitBillLabel"_s), "title");
    QTEST(fieldTexts(dialog), "fields");
    QTEST(labelText(&dialog, u"splitPaidLabel"_s), "paid");
    QCOMPARE(labelText(&dialog, u"splitStatusLabel"_s), u"Matched ✓"_s);
    QVERIFY(test::findByName(&dialog, u"splitApplyButton"_s)->isEnabled());
    dialog.field(SplitPaymentDialog::Cash)->setFocus();
    QTest::keyClick(dialog.field(SplitPaymentDialog::Cash), Qt::Key_Return);
    QCOMPARE(dialog.QDialog::result(), int(QDialog::Accepted));
    QTEST(partsText(dialog.appliedSplit()), "result");
}

void TestSplitPaymentDialog::enterAppliesOnlyWhenOffered() {
    SplitPaymentDialog dialog(1000, {});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.field(SplitPaymentDialog::Upi)->setText(u"abc"_s);
    dialog.field(SplitPaymentDialog::Upi)->setFocus();
    // Key_Enter is the keypad key; suggestionApplies covers Key_Return.
    QTest::keyClick(dialog.field(SplitPaymentDialog::Upi), Qt::Key_Enter);
    QVERIFY(dialog.isVisible());
    QCOMPARE(labelText(&dialog, u"splitStatusLabel"_s), u"Check UPI amount"_s);
    QVERIFY(dialog.appliedSplit().empty());
    // Cash still holds its proposed 500, so this makes the sum 1000 and the same key now applies
    // the split.
    dialog.field(SplitPaymentDialog::Upi)->setText(u"500"_s);
    QTest::keyClick(dialog.field(SplitPaymentDialog::Upi), Qt::Key_Enter);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(partsText(dialog.appliedSplit()), u"cash:500,upi:500"_s);
}

void TestSplitPaymentDialog::opensFromTheTill() {
    // Without tax the bill is just the product's price, which gives the 500 and 500 expected
    // below.
    f.settings.gstPercentage = 0;
    auto pos = f.makeTill();
    QStringList notices;
    auto notice = [&](const QString& text) { notices << text; };

    // Nothing to pay: only the notice.
    QCoro::waitFor(SplitPaymentDialog::showFor(nullptr, pos.get(), notice));
    QCOMPARE(notices, QStringList{u"Add items to cart before splitting payment."_s});
    QVERIFY(!openDialog());

    pos->addToCart(makeProduct(1, u"Tea"_s, 1000, 0.0));
    // The task is kept and not waited for yet: it ends after the dialog closes, and the click that
    // closes it comes only further down.
    auto applied = SplitPaymentDialog::showFor(nullptr, pos.get(), notice);
    QVERIFY(test::waitUntil([] { return openDialog() != nullptr; }, 2000));
    QVERIFY(test::click(test::findByName(openDialog(), u"splitApplyButton"_s)));
    QCoro::waitFor(std::move(applied));
    QCOMPARE(partsText(pos->splitPayments()), u"cash:500,upi:500"_s);
    QCOMPARE(pos->paymentMethod(), u"split"_s);

    // Reopened, it shows the applied split; Cancel leaves the till as it was.
    auto cancelled = SplitPaymentDialog::showFor(nullptr, pos.get(), notice);
    QVERIFY(test::waitUntil([] { return openDialog() != nullptr; }, 2000));
    SplitPaymentDialog* d = openDialog();
    QCOMPARE(fieldTexts(*d), u"500|500|"_s);
    // Cash 1000 alone would also match the bill, so if Cancel applied the fields, the till would
    // show "cash:1000" below.
    d->field(SplitPaymentDialog::Cash)->setText(u"1000"_s);
    d->field(SplitPaymentDialog::Upi)->clear();
    QVERIFY(test::click(test::findByName(d, u"splitCancelButton"_s)));
    QCoro::waitFor(std::move(cancelled));
    QCOMPARE(partsText(pos->splitPayments()), u"cash:500,upi:500"_s);
    // Still only the notice from the empty cart: opening with a bill gives none.
    QCOMPARE(notices.size(), 1);
}

// Screenshot steps: each picture is taken after asserting what it shows.
void TestSplitPaymentDialog::screenshots() {
    for (bool dark : {false, true}) {
        AppTheme::setCurrentSiteColor(u"emerald"_s);
        (dark ? AppTheme::getDarkTheme(u"emerald"_s) : AppTheme::getLightTheme(u"emerald"_s)).apply(*qApp);
        const QString theme = dark ? u"dark"_s : u"light"_s;
        {
            SplitPaymentDialog dialog(859.5, {});
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(labelText(&dialog, u"splitBillLabel"_s), u"Bill: ₹860"_s);
            QCOMPARE(fieldTexts(dialog), u"430|430|"_s);
            QCOMPARE(labelText(&dialog, u"splitStatusLabel"_s), u"Matched ✓"_s);
            QVERIFY(test::findByName(&dialog, u"splitApplyButton"_s)->isEnabled());
            // The theme in the name keeps the dark picture from overwriting the light one.
            const QString path = test::saveScreenshot(&dialog, u"split_payment_dialog_matched_"_s + theme);
            const QImage shot(path);
            QVERIFY2(!shot.isNull(), qPrintable(path));
            // The picture is measured in device pixels and the dialog in logical ones: at a ratio
            // of 2, a width of 400 gives 800.
            QCOMPARE(shot.size(), dialog.size() * dialog.devicePixelRatio());
        }
        {
            // Payable is 1500 and the sum 550, but the status must name the bad field and not the
            // 950 still open.
            SplitPaymentDialog dialog(1499.5, {});
            dialog.field(SplitPaymentDialog::Cash)->setText(u"600"_s);
            dialog.field(SplitPaymentDialog::Upi)->setText(u"-50"_s);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(labelText(&dialog, u"splitStatusLabel"_s), u"Check UPI amount"_s);
            QVERIFY(!test::findByName(&dialog, u"splitApplyButton"_s)->isEnabled());
            QVERIFY(!test::findByName(&dialog, u"splitErrorLabel"_s)->isHidden());
            QVERIFY(!QImage(test::saveScreenshot(&dialog, u"split_payment_dialog_unreadable_"_s + theme)).isNull());
        }
        {
            SplitPaymentDialog dialog(1000, {});
            dialog.field(SplitPaymentDialog::Cash)->setText(u"300"_s);
            dialog.field(SplitPaymentDialog::Upi)->clear();
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(labelText(&dialog, u"splitStatusLabel"_s), u"Remaining: ₹700"_s);
            QVERIFY(!test::findByName(&dialog, u"splitApplyButton"_s)->isEnabled());
            QVERIFY(!QImage(test::saveScreenshot(&dialog, u"split_payment_dialog_remaining_"_s + theme)).isNull());
        }
    }
    // The theme belongs to the application and would outlast this test.
    AppTheme::getLightTheme(u"emerald"_s).apply(*qApp);
}

QTEST_MAIN(TestSplitPaymentDialog)
#include "tst_split_payment_dialog.moc"

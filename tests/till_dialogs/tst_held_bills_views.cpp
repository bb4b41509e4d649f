// The parked bills as the cashier sees them: the dialog's figures, search, resume, discard and
// clear-all, and the strip of chips on the cart panel.

#include "dialogs_fixture.h"
#include "widget_helpers.h"

#include "models/cart_item.h"
#include "utils/app_clock.h"
#include "views/till/hold_bill_dialog.h"
#include "views/till/hold_bills_modal.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace veskora;
using namespace veskora::dialogs_test;
using namespace Qt::StringLiterals;

namespace {

CartItem line(qint64 id, const QString& name, double price, int quantity, double gst) {
    CartItem item(makeProduct(id, name, price, std::nullopt, 0, gst), quantity, price, gst);
    return item;
}

HeldBill heldBill(const QString& id, const QString& title, std::vector<CartItem> items, double discount = 0,
                  const QString& type = u"fixed"_s) {
    HeldBill b;
    b.id = id;
    b.title = title;
    b.items = std::move(items);
    b.discountValue = discount;
    b.discountType = type;
    b.heldAt = QDateTime(QDate(2026, 3, 4), QTime(14, 5));
    return b;
}

QStringList cardTitles(QWidget* root) {
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>(u"heldBillTitle"_s))
        if (l->isVisibleTo(root) && !l->parent()->property("deleted").toBool())
            out << l->toolTip();
    return out;
}

} // namespace

class TestHeldBillsViews : public QObject {
    Q_OBJECT
    DialogsFixture f;

    // Parks n carts through the till, the newest first, each with one line of its own product.
    void park(const QStringList& labels) {
        qint64 id = 100;
        for (const QString& label : labels) {
            f.pos->addToCart(makeProduct(++id, u"Item "_s + label, 10));
            f.pos->holdCurrentBill(label);
            AppClock::advance(5); // held-bill ids are made from the time
        }
    }

private slots:
    void initTestCase() { applyTheme(false); }
    void init() {
        f.setUp();
        AppClock::setNow(QDateTime(QDate(2026, 3, 4), QTime(14, 5), Qt::UTC));
    }
    void cleanup() {
        AppClock::reset();
        f.tearDown();
    }

    // Tea 100 at 18 % and Bun 50 x 2 at 5 %: subtotal 200; GST on top 18 + 5 = 23; inside
    // included prices 100 x 18 / 118 + 100 x 5 / 105 = 15.25 + 4.76, already in the 200.
    void figures_data() {
        QTest::addColumn<QString>("gstType");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("discountAmount");
        QTest::addColumn<double>("total");
        // 200 - 20 = 180; + 23 = 203.
        QTest::newRow("10 percent") << u"excluded"_s << 10.0 << "percentage" << 20.0 << 203.0;
        QTest::newRow("10 percent, included") << u"included"_s << 10.0 << "percentage" << 20.0 << 180.0;
        QTest::newRow("fixed 25, included") << u"included"_s << 25.0 << "fixed" << 25.0 << 175.0;
        QTest::newRow("fixed above subtotal") << u"excluded"_s << 500.0 << "fixed" << 200.0 << 23.0;
        QTest::newRow("fixed above subtotal, included") << u"included"_s << 500.0 << "fixed" << 200.0 << 0.0;
        // The parked figures are what the till would charge on resuming: the discount never
        // exceeds the subtotal and the GST is not reduced by it.
        QTest::newRow("150 percent") << u"excluded"_s << 150.0 << "percentage" << 200.0 << 23.0;
    }
    void figures() {
        QFETCH(QString, gstType);
        QFETCH(double, discount);
        QFETCH(QString, type);
        f.settings.gstType = gstType;
        const HeldBill b =
            heldBill(u"H1"_s, u"Hold #1 - Walk-in"_s,
                     {line(1, u"Tea"_s, 100, 1, 18), line(2, u"Bun"_s, 50, 2, 5)}, discount, type);
        QCOMPARE(b.subtotal(), 200.0);
        QFETCH(double, discountAmount);
        QFETCH(double, total);
        QCOMPARE(b.discountAmount(), discountAmount);
        QCOMPARE(b.total(f.settings), total);
        QVERIFY(HoldBillsModal::detailLine(b).startsWith(u"3 units • Parked at 02:05 PM"_s));
    }

    void chipsAndDetails() {
        std::vector<CartItem> five;
        for (int i = 1; i <= 5; ++i)
            five.push_back(line(i, u"P"_s + QString::number(i), 10, i, 0));
        five[4].isCancelled = true; // counts in the units, not in the money
        HeldBill b = heldBill(u"H"_s, u"T"_s, five, 12.6, u"percentage"_s);
        b.customerPhone = u"98765"_s;
        QCOMPARE(HoldBillsModal::chipTexts(b),
                 (QStringList{"P1 ×1", "P2 ×2", "P3 ×3", "+2 more", "Disc 13%"}));
        QCOMPARE(HoldBillsModal::detailLine(b), u"15 units • Parked at 02:05 PM • 98765"_s);
        QCOMPARE(b.subtotal(), 100.0);
        b.discountType = u"fixed"_s;
        QCOMPARE(HoldBillsModal::chipTexts(b).last(), u"Disc ₹13"_s);
    }

    // Three bills: no search; four: the search finds a bill by a product of its lines.
    void searchShowsFromFourBills() {
        park({u"One"_s, u"Two"_s, u"Three"_s});
        HoldBillsModal dialog(f.pos.get(), [this] { return f.settings; });
        dialog.open();
        auto* search = test::findByName<QLineEdit>(&dialog, u"heldBillsSearch"_s);
        QVERIFY(!search->isVisible());
        QCOMPARE(cardTitles(&dialog).size(), 3);
        park({u"Four"_s});
        QVERIFY(search->isVisible());
        QVERIFY(test::waitUntil([&] { return cardTitles(&dialog).size() == 4; }));
        search->setFocus();
        QTest::keyClicks(search, u" item tw "_s);
        QVERIFY(test::waitUntil([&] { return cardTitles(&dialog) == QStringList{u"Two"_s}; }));
        QTest::keyClicks(search, u"zz"_s);
        QVERIFY(test::waitUntil([&] {
            auto* l = test::findByName<QLabel>(&dialog, u"heldBillsEmptyText"_s);
            return l && l->text() == u"No parked bills match your search"_s;
        }));
    }

    // Resuming parks the open cart, closes the dialog as resumed and takes the bill's customer;
    // discarding the active bill keeps its lines in the cart; clear-all empties the list.
    void resumeDiscardAndClear() {
        park({u"Older"_s});
        f.pos->selectCustomer(Customer{.id = 5, .businessId = 12, .name = u"Asha"_s, .phone = u"999"_s});
        f.pos->addToCart(makeProduct(50, u"Soap"_s, 40));
        f.pos->holdCurrentBill(u"Asha bill"_s);
        AppClock::advance(5);
        f.pos->addToCart(makeProduct(51, u"Open cart"_s, 5));

        HoldBillsModal dialog(f.pos.get(), [this] { return f.settings; });
        dialog.open();
        auto* notice = test::findByName<QLabel>(&dialog, u"autoParkNotice"_s);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(),
                 u"Your active cart (1 items) will be auto-parked when you resume another bill."_s);
        test::saveScreenshot(&dialog, u"hold_bills_modal_light"_s);
        QSignalSpy finished(&dialog, &QDialog::finished);
        QList<QPushButton*> resumes = dialog.findChildren<QPushButton*>(u"resumeHeldButton"_s);
        QCOMPARE(resumes.size(), 2);
        QVERIFY(test::click(resumes.first())); // "Asha bill" is the newest, first
        QCOMPARE(finished.size(), 1);
        QVERIFY(dialog.resumed());
        QCOMPARE(f.pos->customerName(), u"Asha"_s);
        QCOMPARE(f.pos->customerPhone(), u"999"_s);
        QCOMPARE(f.pos->heldBills().size(), 3); // the open cart was parked at the end
        QVERIFY(f.pos->heldBills().last().id.endsWith(u"-AUTO"_s));

        HoldBillsModal again(f.pos.get(), [this] { return f.settings; });
        again.open();
        QVERIFY(test::findByName(&again, u"heldBillActive"_s));
        const qsizetype lines = f.pos->cartItems().size();
        QList<QPushButton*> discards = again.findChildren<QPushButton*>(u"discardHeldButton"_s);
        QVERIFY(test::click(discards.first()));
        QCOMPARE(f.pos->heldBills().size(), 2);
        QVERIFY(!f.pos->activeHeldBillId());
        QCOMPARE(f.pos->cartItems().size(), lines);
        QVERIFY(again.isVisible());

        QVERIFY(test::click(test::findByName(&again, u"clearAllHeldButton"_s)));
        QVERIFY(f.pos->heldBills().isEmpty());
        QVERIFY(test::waitUntil([&] {
            auto* l = test::findByName<QLabel>(&again, u"heldBillsEmptyText"_s);
            return l && l->text() == u"No bills currently on hold"_s;
        }));
        QVERIFY(!test::findByName(&again, u"clearAllHeldButton"_s)->isVisible());
        QVERIFY(test::click(test::findByName(&again, u"heldBillsClose"_s)));
        QVERIFY(!again.resumed());
    }

    void holdLabelLength_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<int>("kept");
        QTest::newRow("40 typed") << 40 << false << 40;
        QTest::newRow("41 typed") << 41 << false << 40;
        QTest::newRow("41 pasted") << 41 << true << 40;
        QTest::newRow("500 pasted") << 500 << true << 40;
    }
    // The label field holds at most 40 characters and says so under itself when a key or paste
    // goes past them; the bill is parked under what the field holds.
    void holdLabelLength() {
        QFETCH(int, length);
        QFETCH(bool, paste);
        QFETCH(int, kept);
        f.pos->addToCart(makeProduct(60, u"Tea"_s, 20));
        HoldBillDialog dialog(f.pos.get());
        dialog.open();
        QLineEdit* field = dialog.labelField();
        field->setFocus();
        field->selectAll();
        QString label;
        for (int i = 0; i < length; ++i)
            label += QChar(u'A' + i % 26);
        if (paste) {
            QGuiApplication::clipboard()->setText(label);
            QTest::keySequence(field, QKeySequence::Paste);
        } else {
            QTest::keyClicks(field, label);
        }
        test::step();
        QCOMPARE(field->text(), label.left(kept));
        QCOMPARE(dialog.label(), label.left(kept));
        auto* hint = test::findByName<QLabel>(&dialog, u"holdLabelHint"_s);
        QVERIFY(hint);
        QCOMPARE(hint->isVisible(), length > kept);
        if (length > kept)
            QCOMPARE(hint->text(), u"A hold label can have at most 40 characters."_s);
        f.pos->holdCurrentBill(dialog.label());
        QCOMPARE(f.pos->heldBills().first().title, label.left(kept));
    }

    // The suggested label names the customer: with a long name it is cut to 40 characters, its
    // last one "…", in the field, as its hint and as the label parked under.
    void longSuggestedLabelFits() {
        f.pos->addToCart(makeProduct(61, u"Tea"_s, 20));
        const QString name = u"Venkataraghavan Subramanyam Iyer of Thiruvananthapuram"_s;
        f.pos->setCustomerDetails(name, std::nullopt);
        QCOMPARE(f.pos->suggestedHoldLabel(), u"Hold #1 - Venkataraghavan Subramanyam I…"_s);
        HoldBillDialog dialog(f.pos.get());
        dialog.open();
        // "Hold #1 - " is 10 characters; 29 of the name and the "…" make 40.
        QCOMPARE(dialog.labelField()->text(), u"Hold #1 - Venkataraghavan Subramanyam I…"_s);
        QCOMPARE(dialog.labelField()->placeholderText(), dialog.labelField()->text());
        dialog.labelField()->clear();
        QCOMPARE(dialog.label(), u"Hold #1 - Venkataraghavan Subramanyam I…"_s);
        QVERIFY(!test::findByName<QLabel>(&dialog, u"holdLabelHint"_s)->isVisible());
    }

    // Screenshot step of the dialog in the dark theme, full and empty; it checks what the
    // pictures show: the cards newest first, the one active bill, the totals, the dark look.
    void darkScreenshots() {
        applyTheme(true);
        park({u"Table 4"_s, u"Hold #2 - Meera with a rather long label"_s, u"C"_s, u"D"_s});
        f.pos->resumeHeldBill(f.pos->heldBills().at(1));
        {
            HoldBillsModal dialog(f.pos.get(), [this] { return f.settings; });
            dialog.open();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(test::findByName<QLabel>(&dialog, u"heldBillsTitle"_s)->text(),
                     u"Parked / Held Bills (4)"_s);
            QCOMPARE(
                cardTitles(&dialog),
                QStringList({u"D"_s, u"C"_s, u"Hold #2 - Meera with a rather long label"_s, u"Table 4"_s}));
            // The resumed bill, and only it, carries the badge.
            const QList<QLabel*> badges = dialog.findChildren<QLabel*>(u"heldBillActive"_s);
            QCOMPARE(badges.size(), 1);
            QCOMPARE(badges[0]->parentWidget()->findChild<QLabel*>(u"heldBillTitle"_s)->toolTip(), u"C"_s);
            // One line of 10 each at the store's 18 % on top: 11.80, shown in whole rupees.
            const QList<QLabel*> totals = dialog.findChildren<QLabel*>(u"heldBillTotal"_s);
            QCOMPARE(totals.size(), 4);
            for (QLabel* total : totals)
                QCOMPARE(total->text(), u"₹12"_s);
            QVERIFY(test::findByName(&dialog, u"clearAllHeldButton"_s)->isVisible());
            checkDarkPicture(&dialog, u"hold_bills_modal_dark"_s);
        }
        f.pos->clearAllHeldBills();
        {
            HoldBillsModal empty(f.pos.get(), [this] { return f.settings; });
            empty.open();
            QVERIFY(QTest::qWaitForWindowExposed(&empty));
            QCOMPARE(test::findByName<QLabel>(&empty, u"heldBillsTitle"_s)->text(),
                     u"Parked / Held Bills (0)"_s);
            auto* text = test::findByName<QLabel>(&empty, u"heldBillsEmptyText"_s);
            QVERIFY(text && text->isVisible());
            QCOMPARE(text->text(), u"No bills currently on hold"_s);
            QVERIFY(cardTitles(&empty).isEmpty());
            QVERIFY(!test::findByName(&empty, u"clearAllHeldButton"_s)->isVisible());
            checkDarkPicture(&empty, u"hold_bills_modal_empty_dark"_s);
        }
        applyTheme(false);
    }

private:
    // The saved picture is the dialog, mostly dark.
    static void checkDarkPicture(QWidget* dialog, const QString& name) {
        const QImage shot(test::saveScreenshot(dialog, name));
        QVERIFY2(!shot.isNull(), qPrintable(name));
        QCOMPARE(shot.size(), dialog->size() * dialog->devicePixelRatio());
        qint64 sum = 0, count = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2, ++count)
                sum += qGray(shot.pixel(x, y));
        QVERIFY2(sum / count < 100, qPrintable(u"%1: mean grey %2"_s.arg(name).arg(sum / count)));
    }
};

QTEST_MAIN(TestHeldBillsViews)
#include "tst_held_bills_views.moc"

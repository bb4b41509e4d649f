// The checkout flow without any widget: what it tells the cart panel to show after a save, a
// refused save, a save that may or may not have reached the service, and which settings the
// receipt is shown with.

#include "fake_platform.h"
#include "fake_service.h"
#include "shop_fixture.h"
#include "test_records.h"

#include "models/bill.h"
#include "models/product.h"
#include "providers/auth_provider.h"
#include "providers/checkout_flow.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/api_service.h"
#include "services/data_repository.h"

#include <QCoro/QCoroTask>
#include <QtTest>

using namespace veskora;
using namespace Qt::StringLiterals;
using veskora::test::ScriptedResponse;

// Drives CheckoutFlow::run against a scripted local HTTP service and a fake platform, then
// compares the returned CheckoutOutcome, the cart and the print jobs. Each test scripts the answer
// to POST /api/bills, puts one Tea line in a cart and waits for the run. The callback handed to
// run tells the flow whether the screen is still there. Both fakes are rebuilt for every data row,
// so routes, preferences and recorded jobs do not carry over. The two enums are declared as
// metatypes so that they can be table columns.
Q_DECLARE_METATYPE(veskora::CheckoutOutcome::Kind)
Q_DECLARE_METATYPE(veskora::CheckoutNotice::Tone)

class TestCheckoutFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakeService> fake;
    // Carries the preferences a test sets before its run and the print jobs it counts afterwards.
    std::unique_ptr<test::FakePlatform> platform;

private slots:
    void init() {
        // One row holds its bill request unanswered; the short limit lets that row end quickly.
        ApiService::timeLimits().standard = std::chrono::milliseconds(300);
        fake = std::make_unique<test::FakeService>();
        QVERIFY(fake->start());
        // outcome() builds its SettingsProvider without an address, so the fake's address has to
        // be in the environment before a test body runs. The other tests also hand it to
        // AppProviders.
        qputenv("VESKORA_API_BASE_URL", fake->baseUrl().toUtf8());
        fake->on("GET", "/api/products", 200, "[]");
        fake->on("GET", "/api/categories", 200, "[]");
        fake->on("GET", "/api/dues", 200, R"({"count":0,"total":0})");
        // The rate of 5 on top of the price gives the scripted bill total: Tea 100 + 100 x 0.05 =
        // 105. The GST number is the one the rows expect on the receipt.
        fake->on("GET", "/api/settings", 200,
                 R"({"storeName":"Corner Mart","storeDescription":"","gstNumber":"29ABCDE1234F1Z5",)"
                 R"("gstPercentage":5,"gstType":"excluded","siteColor":"blue"})");
        platform = std::make_unique<test::FakePlatform>();
    }
    void cleanup() {
        // The time-out row leaves its POST held, so it is let go before the service is destroyed.
        fake->releaseAllHeld();
        platform.reset();
        fake.reset();
    }

    // A row with an empty notice expects no notice at all, and its tone is then not compared.
    // receiptGstin is compared for saved bills only, so its value in the two failed rows has no
    // effect.
    void outcome_data() {
        QTest::addColumn<QString>("create");     // "saved", "500", "time-out"
        QTest::addColumn<bool>("lookUpFails");
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("settingsRead");
        QTest::addColumn<CheckoutOutcome::Kind>("kind");
        QTest::addColumn<QString>("notice"); // empty: none
        QTest::addColumn<CheckoutNotice::Tone>("tone");
        QTest::addColumn<bool>("openReceipt");
        QTest::addColumn<bool>("orderSaved");
        QTest::addColumn<int>("linesLeft");
        QTest::addColumn<QString>("receiptGstin");

        using K = CheckoutOutcome::Kind;
        using T = CheckoutNotice::Tone;
        QTest::newRow("save") << u"saved"_s << false << false << true << K::Saved
                              << u"Order #ORD-9 saved successfully!"_s << T::Success << false << true << 0
                              << u"29ABCDE1234F1Z5"_s;
        // With printing asked for, the receipt stands in for the success notice: kind is Saved,
        // yet orderSaved is false and no notice is given.
        QTest::newRow("save and print, settings read") << u"saved"_s << false << true << true << K::Saved << QString()
                                                        << T::Plain << true << false << 0 << u"29ABCDE1234F1Z5"_s;
        // The scripted bill has a null gst_number and no settings were read, so the receipt must
        // show no number instead of a made-up one.
        QTest::newRow("save and print, settings never read: no fallback GST number")
            << u"saved"_s << false << true << false << K::Saved << QString() << T::Plain << true << false << 0
            << QString();
        // The service's raw body is part of the expected text, and the cart keeps its line so that
        // the sale can be tried again.
        QTest::newRow("refused with 500") << u"500"_s << false << false << true << K::Failed
                                          << uR"(Error: Exception: Failed to create bill: {"error":"db down"})"_s
                                          << T::Plain << false << false << 1 << u"29ABCDE1234F1Z5"_s;
        // The POST gets no answer and GET /api/bills fails too, so the flow cannot tell whether
        // the bill exists. It warns and keeps the line in the cart.
        QTest::newRow("no answer and no look-up") << u"time-out"_s << true << false << true << K::Failed
                                                  << u"The bill may have been saved. Check Orders before saving again."_s
                                                  << T::Warning << false << false << 1 << u"29ABCDE1234F1Z5"_s;
    }

    void outcome() {
        QFETCH(QString, create);
        QFETCH(bool, lookUpFails);
        QFETCH(bool, print);
        QFETCH(bool, settingsRead);
        QFETCH(CheckoutOutcome::Kind, kind);
        QFETCH(QString, notice);
        QFETCH(CheckoutNotice::Tone, tone);
        QFETCH(bool, openReceipt);
        QFETCH(bool, orderSaved);
        QFETCH(int, linesLeft);
        QFETCH(QString, receiptGstin);

        ScriptedResponse r;
        if (create == u"saved"_s) {
            r.status = 201;
            r.body = R"({"id":88,"bill_number":"ORD-9","total_amount":105,"gst_number":null})";
        } else if (create == u"500"_s) {
            r.status = 500;
            r.body = R"({"error":"db down"})";
        } else {
            // Neither a status nor a body is set here: the request is held until cleanup lets it
            // go.
            r.hold = true;
        }
        fake->on("POST", "/api/bills", r);
        if (lookUpFails)
            fake->on("GET", "/api/bills", 500, R"({"error":"down"})");

        SettingsProvider settings;
        settings.repository().setBusinessId(12);
        // The settings route answers in every row; what differs is whether it is asked. The check
        // below proves that the row really starts in the state it names.
        if (settingsRead)
            QCoro::waitFor(settings.refreshStoreSettings());
        QCOMPARE(settings.hasLoadedSettings(), settingsRead);
        AuthProvider auth(&settings.repository());
        // The lambda refers to the local settings object and reads it at each call, so settings
        // must be declared before pos and outlive it.
        PosProvider pos(settings.repository(), [&settings] { return settings.storeSettings(); });
        Product tea;
        tea.id = 4;
        tea.businessId = 12;
        tea.name = u"Tea"_s;
        tea.price = 100;
        tea.gstPercentage = 5.0;
        pos.addToCart(tea);

        CheckoutFlow flow(pos, settings, auth);
        const CheckoutOutcome out = QCoro::waitFor(flow.run(print, [] { return true; }));
        QCOMPARE(out.kind, kind);
        if (notice.isEmpty()) {
            QVERIFY(out.notices.isEmpty());
        } else {
            QCOMPARE(out.notices.size(), 1);
            QCOMPARE(out.notices[0].text, notice);
            QCOMPARE(out.notices[0].tone, tone);
        }
        QCOMPARE(out.openReceipt, openReceipt);
        QCOMPARE(out.orderSaved, orderSaved);
        QCOMPARE(out.clearFields, kind == CheckoutOutcome::Kind::Saved);
        QCOMPARE(int(pos.cartItems().size()), linesLeft);
        if (kind == CheckoutOutcome::Kind::Saved) {
            // QVERIFY leaves the test on failure, which keeps the next lines from reading an
            // absent bill.
            QVERIFY(out.bill);
            QCOMPARE(out.bill->billNumber, u"ORD-9"_s);
            QCOMPARE(out.receiptSettings.gstNumber, receiptGstin);
        }
    }

    // Save & Print set up to print silently says in the receipt dialog where the receipt was
    // printed, or why nothing was; with silent printing off the dialog is the normal road and
    // says neither.
    void printProblemIsSaid_data() {
        QTest::addColumn<bool>("direct");
        QTest::addColumn<QString>("printer"); // empty: none chosen
        QTest::addColumn<bool>("printerTakesJob");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("printedOn");
        QTest::addColumn<QString>("notice"); // empty: none
        QTest::addColumn<int>("jobs");
        QTest::newRow("direct printing off") << false << u"Counter"_s << true << QString() << QString()
                                             << QString() << 0;
        // A missing printer counts as a problem only when direct printing is on; compare the next
        // row.
        QTest::newRow("direct printing off, no printer chosen")
            << false << QString() << true << QString() << QString() << QString() << 0;
        // With no choice stored the listed printer is not used in its place, unlike a stored name
        // that is no longer listed.
        QTest::newRow("no printer chosen") << true << QString() << true
                                           << u"No printer selected in Print Settings."_s << QString()
                                           << QString() << 0;
        QTest::newRow("printed") << true << u"Counter"_s << true << QString() << u"Counter"_s
                                 << u"Order #ORD-9 printed directly to \"Counter\"!"_s << 1;
        // The chosen printer was removed: the listed one takes the receipt, and the notice and
        // the dialog name it.
        QTest::newRow("chosen printer gone") << true << u"Kitchen"_s << true << QString() << u"Counter"_s
                                             << u"Order #ORD-9 printed directly to \"Counter\"!"_s << 1;
        // The refused job still counts as one, because it reached the printing service; printedOn
        // stays empty.
        QTest::newRow("printer refuses the job")
            << true << u"Counter"_s << false << u"Printer \"Counter\" did not take the job."_s << QString()
            << QString() << 1;
    }
    void printProblemIsSaid() {
        QFETCH(bool, direct);
        QFETCH(QString, printer);
        QFETCH(bool, printerTakesJob);
        QFETCH(QString, problem);
        QFETCH(QString, printedOn);
        QFETCH(QString, notice);
        QFETCH(int, jobs);
        platform->preferences->values["qz_direct_print_enabled"] = direct;
        // For "none chosen" the key is left out, not stored as empty text.
        if (!printer.isEmpty())
            platform->preferences->values["qz_preferred_printer"] = printer;
        // Counter is the only printer listed, which is what makes the stored name Kitchen a
        // removed one.
        platform->pdfPrinting->printers = {{u"ipp://counter"_s, u"Counter"_s, true, true}};
        platform->pdfPrinting->directResult = printerTakesJob;
        fake->on("POST", "/api/bills", 201, R"({"id":88,"bill_number":"ORD-9","total_amount":105})");

        test::AppProviders shop(fake->baseUrl());
        shop.pos.addToCart(test::productOf(4, u"Tea"_s, 100));
        CheckoutFlow flow(shop.pos, shop.settings, shop.auth);
        const CheckoutOutcome out = QCoro::waitFor(flow.run(true, [] { return true; }));
        QCOMPARE(out.kind, CheckoutOutcome::Kind::Saved);
        // The receipt opens in every row, even after a silent print that worked.
        QVERIFY(out.openReceipt);
        QCOMPARE(out.printProblem, problem);
        QCOMPARE(out.printedOn, printedOn);
        // Comparing the whole list of texts also catches a notice too many.
        QStringList notices;
        for (const CheckoutNotice& n : out.notices)
            notices << n.text;
        QCOMPARE(notices, notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(int(platform->pdfPrinting->jobs.size()), jobs);
        // first() needs a non-empty list, hence the guard. The name is Counter even in the row
        // that chose Kitchen.
        if (jobs > 0)
            QCOMPARE(platform->pdfPrinting->jobs.first().printer, u"Counter"_s);
    }

    // A screen gone after the save: the sale is saved, nothing is printed or shown.
    void screenGoneAfterTheSave() {
        fake->on("POST", "/api/bills", 201, R"({"id":88,"bill_number":"ORD-9","total_amount":105})");
        test::AppProviders shop(fake->baseUrl());
        shop.pos.addToCart(test::productOf(4, u"Tea"_s, 100));
        CheckoutFlow flow(shop.pos, shop.settings, shop.auth);
        // Printing is asked for, but the callback answers false, so the outcome must carry neither
        // a receipt nor a notice.
        const CheckoutOutcome out = QCoro::waitFor(flow.run(true, [] { return false; }));
        QCOMPARE(out.kind, CheckoutOutcome::Kind::Saved);
        QVERIFY(!out.openReceipt);
        QVERIFY(out.notices.isEmpty());
        // The cart is emptied even without a screen; a line left behind could be sold a second
        // time.
        QVERIFY(shop.pos.cartItems().empty());
    }
};

// Printing builds the receipt PDF, which needs the fonts of a GUI application.
QTEST_MAIN(TestCheckoutFlow)
#include "tst_checkout_flow.moc"

// The customer search dialog: when it searches, which answers it takes, what it shows and what
// it gives back.

#include "accessible_tree.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "views/returns/customer_search_dialog.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <qcoro/qcorotask.h>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

// Runs a real CustomerSearchDialog against the fixture's scripted service and checks requests,
// shown body and rows. The init step scripts one default answer for the customers path, and a test
// that needs another scripts the same path again before it opens the dialog. Text put in the
// search field waits out a debounce pause, becomes a request, and its answer moves the dialog to
// the Results or NoMatch body. Timing carries much of the proof: fixed waits are chosen longer
// than the pause or the scripted delay, so that an unwanted request or a late answer has time to
// show.
class TestCustomerSearchDialog : public QObject {
    Q_OBJECT
    test::ShopFixture fx;

    // The dialog is built on the fixture's repo, so the caller must drop it before cleanup() tears
    // the fixture down; as a local of the test it does. The 60 ms pause keeps the tests short, and
    // the fixed waits below are measured against it.
    std::unique_ptr<CustomerSearchDialog> open() {
        auto d = std::make_unique<CustomerSearchDialog>(*fx.repo);
        d->setDebounceInterval(60);
        d->show();
        test::step();
        return d;
    }

private Q_SLOTS:
    void init() {
        fx.setUp();
        // The second customer has neither name nor phone. It feeds the fallback letter and the
        // missing phone label checked in the typing test.
        fx.fake->on("GET", "/api/customers", 200,
                    R"([{"id":31,"name":"Asha Rao","phone":"98450 12345"},{"id":32,"name":"","phone":""}])");
    }
    void cleanup() { fx.tearDown(); }

    void avatarLetter_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        QTest::newRow("name") << u"asha"_s << u"A"_s;
        // A null name must still give a letter, here C, so the avatar is not blank.
        QTest::newRow("empty") << QString() << u"C"_s;
    }
    void avatarLetter() {
        QFETCH(QString, name);
        QFETCH(QString, letter);
        QCOMPARE(CustomerSearchDialog::avatarLetter(name), letter);
    }

    void typingSearchesOnceAfterThePause() {
        auto d = open();
        // A longer pause than the 60 ms from open(), so that the key presses for "a" and "s" fall
        // within one pause and lead to one search.
        d->setDebounceInterval(150);
        test::typeText(d->searchField(), u"as"_s);
        QVERIFY(fx.fake->waitForRequests(1, 3000));
        // Waits past another whole 150 ms pause after the first request. A second search caused by
        // either key would have been counted by then.
        QTest::qWait(250);
        QCOMPARE(fx.fake->requestCount(), 1);
        QCOMPARE(fx.fake->lastRequest().target, QByteArray("/api/customers?business_id=12&search=as"));
        QVERIFY(test::waitUntil([&] { return d->body() == CustomerSearchDialog::Body::Results; }));
        QCOMPARE(d->rows().size(), 2);
        // Row 1 is customer 32, the one with an empty name and phone: it shows the fallback letter
        // and has no phone label at all, not an empty one.
        QCOMPARE(test::findByName<QLabel>(d->rows()[1], u"customerAvatar"_s)->text(), u"C"_s);
        QVERIFY(!test::findByName(d->rows()[1], u"customerPhone"_s));
        QCOMPARE(test::findByName<QLabel>(d->rows()[0], u"customerPhone"_s)->text(), u"98450 12345"_s);
    }

    void spacesOnlySendNothing() {
        auto d = open();
        test::typeText(d->searchField(), u"   "_s);
        // More than three times the pause, so a count of 0 means nothing was sent, not that a
        // search was still due.
        QTest::qWait(200);
        QCOMPARE(fx.fake->requestCount(), 0);
        QCOMPARE(d->body(), CustomerSearchDialog::Body::Prompt);
    }

    void lateAnswerForOlderTextIsDropped() {
        fx.fake->route("GET", "/api/customers", [](const test::RecordedRequest& r) {
            test::ScriptedResponse s;
            // The answer for "a" takes 400 ms and the one for "as" comes at once, so the older
            // answer arrives last.
            if (r.queryItems().queryItemValue(u"search"_s) == u"a"_s) {
                s.body = R"([{"id":40,"name":"Old"}])";
                s.delayMs = 400;
            } else {
                s.body = R"([{"id":31,"name":"Asha Rao"}])";
            }
            return s;
        });
        auto d = open();
        d->searchField()->setText(u"a"_s);
        // The new text may be set only after the first request has gone out. Set sooner, both
        // texts would fall in one pause and there would be no older answer to drop.
        QVERIFY(fx.fake->waitForRequests(1, 3000));
        d->searchField()->setText(u"as"_s);
        QVERIFY(test::waitUntil([&] { return d->body() == CustomerSearchDialog::Body::Results; }));
        // Outlasts the 400 ms delay, so customer 40 has had its chance to replace customer 31.
        QTest::qWait(600);
        QCOMPARE(d->results().size(), 1);
        QCOMPARE(d->results()[0].id, 31);
    }

    void clearingDuringASearchShowsThePrompt() {
        fx.fake->on("GET", "/api/customers", 200, "[]", 300);
        auto d = open();
        d->searchField()->setText(u"as"_s);
        QVERIFY(fx.fake->waitForRequests(1, 3000));
        d->searchField()->clear();
        // Checked straight after clear(), with no wait between: the prompt has to appear within
        // that call, while the search is still unanswered.
        QCOMPARE(d->body(), CustomerSearchDialog::Body::Prompt);
        // Lets the 300 ms answer come in. Its empty list must not turn the prompt into the
        // no-match text.
        QTest::qWait(500);
        QCOMPARE(d->body(), CustomerSearchDialog::Body::Prompt);
    }

    void noMatch() {
        fx.fake->on("GET", "/api/customers", 200, "[]");
        auto d = open();
        // The spaces around the text are cut before it is quoted back, so the label says "zed".
        d->searchField()->setText(u" zed "_s);
        QVERIFY(test::waitUntil([&] { return d->body() == CustomerSearchDialog::Body::NoMatch; }));
        QCOMPARE(d->noMatchLabel()->text(), u"No customers matched \"zed\""_s);
    }

    void pickGivesTheTappedCustomer_data() {
        QTest::addColumn<bool>("tapRow");
        QTest::newRow("row") << true;
        QTest::newRow("close") << false;
    }
    void pickGivesTheTappedCustomer() {
        QFETCH(bool, tapRow);
        QWidget host;
        host.show();
        // The task stays pending while the dialog is open. The test reaches the dialog as a child
        // of host, works it, and collects the answer afterwards.
        auto task = CustomerSearchDialog::pick(&host, *fx.repo);
        test::step();
        auto* d = host.findChild<CustomerSearchDialog*>();
        QVERIFY(d);
        d->setDebounceInterval(10);
        d->searchField()->setText(u"as"_s);
        QVERIFY(test::waitUntil([&] { return d->body() == CustomerSearchDialog::Body::Results; }));
        QVERIFY(test::click(tapRow ? d->rows()[0] : d->footerCloseButton()));
        const std::optional<Customer> got = QCoro::waitFor(std::move(task));
        QCOMPARE(got.has_value(), tapRow);
        // Closing gives an empty optional, so the customer is read only when a row was tapped.
        if (tapRow)
            QCOMPARE(got->id, 31);
    }

    void screenshot() {
        test::applyTheme(false);
        auto d = open();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        d->searchField()->setText(u"as"_s);
        QVERIFY(test::waitUntil([&] { return d->body() == CustomerSearchDialog::Body::Results; }));
        test::step();
        const QList<QWidget*> stops = test::tabStops(d.get());
        QVERIFY(stops.contains(d->searchField()));
        QVERIFY(stops.contains(d->rows()[0]));
        QVERIFY(stops.contains(d->footerCloseButton()));
        QVERIFY_CONTROLS_NAMED(d.get());
        QVERIFY(QFile::exists(test::saveScreenshot(d.get(), u"customer_search_dialog"_s)));
    }
};

QTEST_MAIN(TestCustomerSearchDialog)
#include "tst_customer_search_dialog.moc"

// The returns page: what it asks the service, the texts of its rows, its body states, viewing a
// return, and what follows a saved or a cancelled new return.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "views/common/look/notices.h"
#include "views/returns/return_detail_dialog.h"
#include "views/returns/return_items_dialog.h"
#include "views/returns/returns_screen.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

// Runs the returns page against a scripted local service and checks both sides: the requests that
// arrive there and what the page then shows. init() scripts the list answer and builds the
// providers on the fake's address; makePage() builds a page and waits until its first load has
// ended, so a case starts from a settled body. Rows that need another list answer script it again
// before the page is made. Request counts in the later cases include that opening load, which
// already accounts for one.
Q_DECLARE_METATYPE(ListPage::BodyState)

namespace {

// The three records differ in what they leave out. The second has no customer, user name or
// reason; the third has no user at all and an empty reason, which stays empty on screen while a
// missing one becomes "-". rowTexts() relies on this order and on these values.
const QByteArray kReturns = R"([
 {"id":5,"return_number":"RET-0005","customer_name":"Asha Rao","user_id":3,"user_name":"Meena",
  "return_date":"2025-03-14T09:35:00Z","reason":"Damaged box","total_amount":448,"item_count":2,"total_quantity":3},
 {"id":6,"return_number":"RET-0006","user_id":4,"return_date":"2025-03-15T20:00:00Z","total_amount":12.5,
  "item_count":1,"total_quantity":1},
 {"id":7,"return_number":"RET-0007","return_date":"2025-03-16T04:00:00Z","reason":"","total_amount":0,
  "item_count":1,"total_quantity":1}
])";

} // namespace

class TestReturnsScreen : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Built anew in init(), because its address comes from the running fake, and held by pointer
    // so that cleanup() can end it before the fixture is torn down.
    std::unique_ptr<test::AppProviders> app;

    // Gives null when the page is still loading after the helper's wait, so a caller must check
    // the result before using it. Any state but Loading counts as settled, which lets the empty
    // and the error answer through as well. The width picks the layout: 1300 shows the table, 700
    // the cards.
    std::unique_ptr<ReturnsScreen> makePage(int width = 1300) {
        auto page = std::make_unique<ReturnsScreen>(
            ReturnsScreen::Services{app->repo(), app->auth, app->settings, app->pos});
        if (!test::showAndSettle(page.get(), width, 900, [&] { return page->bodyState() != ListPage::BodyState::Loading; }))
            return nullptr;
        return page;
    }
    QString cell(ReturnsScreen& page, int row, int column) {
        return page.model()->index(row, column).data().toString();
    }

private Q_SLOTS:
    void init() {
        fx.setUp();
        fx.fake->on("GET", "/api/returns", 200, kReturns);
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
    }
    void cleanup() {
        test::step();
        // The providers talk to the fake's address, so they go first and the fixture after them.
        app.reset();
        fx.tearDown();
    }

    void listsWhatTheServiceAnswers() {
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        const auto asked = fx.fake->requestsTo("/api/returns");
        QCOMPARE(asked.size(), 1);
        // Comparing the whole target also shows that no search parameter is sent while the search
        // field is empty. The business id travels twice, in the address and in the header.
        QCOMPARE(asked[0].target, QByteArray("/api/returns?business_id=12"));
        QCOMPARE(asked[0].header("x-business-id"), QByteArray("12"));
        QCOMPARE(page->model()->rowCount(), 3);
    }

    void rowTexts_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("texts"); // number, customer, user, date, items, reason, summary, total, stock
        QTest::newRow("named everything")
            << 0 << QStringList{u"RET-0005"_s, u"Asha Rao"_s, u"Meena"_s, u"14 Mar 2025"_s, u"2 items (+3 qty)"_s,
                                u"Damaged box"_s, u"Asha Rao • 2 items (+3 qty) • ₹448.00"_s, u"₹448.00"_s, u"ADDED"_s};
        // 20:00 UTC on 15 March plus 5:30 hours is 01:30 on 16 March in India, hence the later
        // date. With a user id but no name the cell falls back to "User #4".
        QTest::newRow("walk-in, user id, no reason, late evening in India is the next day")
            << 1 << QStringList{u"RET-0006"_s, u"Walk-in"_s, u"User #4"_s, u"16 Mar 2025"_s, u"1 items (+1 qty)"_s,
                                u"-"_s, u"Walk-in • 1 items (+1 qty) • ₹12.50"_s, u"₹12.50"_s, u"ADDED"_s};
        QTest::newRow("no user at all")
            << 2 << QStringList{u"RET-0007"_s, u"Walk-in"_s, u"-"_s, u"16 Mar 2025"_s, u"1 items (+1 qty)"_s,
                                QString(), u"Walk-in • 1 items (+1 qty) • ₹0.00"_s, u"₹0.00"_s, u"ADDED"_s};
    }
    void rowTexts() {
        QFETCH(int, row);
        QFETCH(QStringList, texts);
        auto page = makePage();
        QVERIFY(page);
        // The texts are read from the model and not from the table, so column 6, the summary, can
        // be compared although the table hides it at this width.
        for (int c = 0; c < texts.size(); ++c)
            QCOMPARE(cell(*page, row, c), texts[c]);
        QVERIFY(page->tableView()->isColumnHidden(6));
    }

    void searchIsSentTrimmedOnEnter() {
        auto page = makePage();
        QVERIFY(page);
        page->searchField()->setText(u"  RET-5  "_s);
        test::step();
        QCOMPARE(fx.fake->requestsTo("/api/returns").size(), 1); // typing alone sends nothing
        // Return starts the second request. The blanks around "  RET-5  " are gone from the
        // address, so trimming happens before the text is encoded.
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QVERIFY(fx.fake->waitForRequests(2, 3000));
        QCOMPARE(fx.fake->requestsTo("/api/returns").last().target,
                 QByteArray("/api/returns?business_id=12&search=RET-5"));
    }

    void states_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("width");
        // QTest can carry the enum in a data column because of the metatype declaration at the
        // top.
        QTest::addColumn<ListPage::BodyState>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << 200 << QByteArray("[]") << 1300 << ListPage::BodyState::Empty
                               << u"Click \"New Return\" to return multiple items and automatically add them back to stock."_s;
        QTest::newRow("error") << 500 << QByteArray("{}") << 1300 << ListPage::BodyState::Error
                               << u"Exception: Failed to load return items (500)"_s;
        QTest::newRow("narrow cards") << 200 << kReturns << 700 << ListPage::BodyState::Cards << QString();
    }
    void states() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, width);
        QFETCH(ListPage::BodyState, state);
        QFETCH(QString, text);
        // Replaces the answer from init(). This has to come before makePage(), which waits for the
        // first load to finish with whatever is scripted by then.
        fx.fake->on("GET", "/api/returns", status, body);
        auto page = makePage(width);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), state);
        // The error text has its own accessor; the hint of the empty state is searched for among
        // the page's widgets. The cards row has no text, so its state alone is checked.
        if (state == ListPage::BodyState::Error)
            QCOMPARE(page->errorText(), text);
        else if (!text.isEmpty())
            QVERIFY2(test::findByText(page.get(), text), qPrintable(test::visibleTexts(page.get()).join(u" | "_s)));
    }

    void viewingAReturn_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("fetched") << 200 << QString();
        // The notice puts its own words before the displayed exception, whose message is the same
        // sentence. That is why it appears twice.
        QTest::newRow("refused") << 404 << u"Failed to load return details: Exception: Failed to load return details"_s;
    }
    void viewingAReturn() {
        QFETCH(int, status);
        QFETCH(QString, notice);
        fx.fake->on("GET", "/api/returns/5", status,
                    R"({"id":5,"return_number":"RET-0005","total_amount":448,"items":[
                        {"product_id":4,"product_name":"Coffee","quantity":2,"unit_price":99,"line_total":198}]})");
        auto page = makePage();
        QVERIFY(page);
        page->viewReturn(5);
        // Two requests: the list load from makePage() and the fetch of return 5.
        QVERIFY(fx.fake->waitForRequests(2, 3000));
        QCOMPARE(fx.fake->requestsTo("/api/returns/5").first().header("x-business-id"), QByteArray("12"));
        if (notice.isEmpty()) {
            QVERIFY(test::waitUntil([&] { return page->findChild<ReturnDetailDialog*>() != nullptr; }));
            QCOMPARE(page->findChild<ReturnDetailDialog*>()->itemReturn().items.size(), size_t(1));
        } else {
            QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
            QCOMPARE(test::noticeOn(page.get()), notice);
            // A refused fetch leaves the loaded list as it was.
            QCOMPARE(page->model()->rowCount(), 3);
        }
    }

    void cancelledNewReturnChangesNothing() {
        auto page = makePage();
        QVERIFY(page);
        QVERIFY(test::click(page->primaryButton()));
        test::step();
        auto* dialog = page->findChild<ReturnItemsDialog*>();
        QVERIFY(dialog);
        QVERIFY(test::click(dialog->cancelButton()));
        test::step();
        // Gives a wrongly sent reload or save time to arrive before the requests are counted.
        QTest::qWait(100);
        QCOMPARE(fx.fake->requestsTo("/api/returns").size(), 1);
        QVERIFY(test::noticeOn(page.get()).isEmpty());
    }

    void savedReturnReloadsThenTells() {
        fx.fake->on("POST", "/api/returns", 201, R"({"id":8,"items":[]})");
        auto page = makePage();
        QVERIFY(page);
        QVERIFY(test::click(page->primaryButton()));
        test::step();
        auto* dialog = page->findChild<ReturnItemsDialog*>();
        QVERIFY(dialog);
        // Puts a line straight into the dialog, so the case can save without picking a product by
        // hand.
        dialog->setLines({EditableReturnLine{4, u"Coffee"_s, 20, 1, 99, u"99.00"_s}});
        // The reloaded list answers late, so the notice must wait for it.
        test::ScriptedResponse late;
        late.body = kReturns;
        late.delayMs = 300;
        fx.fake->on("GET", "/api/returns", late);
        QVERIFY(test::click(dialog->saveButton()));
        // The fake counts by path and not by method: the opening GET, the POST of the save and the
        // GET of the reload make three.
        QVERIFY(test::waitUntil([&] { return fx.fake->requestsTo("/api/returns").size() == 3; }));
        QCOMPARE(fx.fake->requestsTo("/api/returns")[1].method, QByteArray("POST"));
        test::step();
        // The reload has been asked for but its answer is held back by 300 ms, so a notice at this
        // point would have come too early.
        QVERIFY(test::noticeOn(page.get()).isEmpty());
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), u"Return saved and items added back to stock."_s);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        // The catalogue was reloaded before the dialog closed.
        QVERIFY(!fx.fake->requestsTo("/api/categories").isEmpty());
    }

    void screenshot_data() {
        test::addLookRows(1300, 700);
    }
    void screenshot() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        auto page = makePage(width);
        QVERIFY(page);
        // Names the expected layout and also the picture's file, so wide and narrow pictures do
        // not overwrite each other.
        const bool wide = width >= 1000;
        QCOMPARE(page->bodyState(), wide ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        const QList<QWidget*> stops = test::tabStops(page.get());
        QVERIFY(stops.contains(page->searchField()));
        QVERIFY(stops.contains(page->primaryButton()));
        QVERIFY(stops.contains(page->refreshButton()));
        QVERIFY_CONTROLS_NAMED(page.get());
        const QString path = test::saveScreenshot(
            page.get(), u"returns_page_%1_%2"_s.arg(wide ? u"wide"_s : u"narrow"_s, dark ? u"dark"_s : u"light"_s));
        QVERIFY(QFile::exists(path));
        // The theme outlives the page, so the light look is put back for whatever runs next.
        test::applyTheme(false);
    }
};

QTEST_MAIN(TestReturnsScreen)
#include "tst_returns_screen.moc"

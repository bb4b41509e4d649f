// The super-admin's stores pages against the fake service: the listing's search, tabs and paging,
// the bodies of create, quick edit, settings save and staff add, their notices, the detail page's
// two-stage fill, answers for a store no longer shown, and screenshots.

#include "accessible_tree.h"
#include "dialog_helpers.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "widget_helpers.h"

#include "models/json_readers.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/inputs/site_colour_swatches.h"
#include "views/common/loaders/modern_button_spinner.h"
#include "views/common/look/notices.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/stores/store_card_delegate.h"
#include "views/stores/store_detail_page.h"
#include "views/stores/store_name_cell.h"
#include "views/stores/stores_list_page.h"
#include "views/stores/stores_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// 25 stores: ids 1..25, "Store N"; even ids are active; store 3 is "Lake View" in "Hill Road".
QByteArray manyStores() {
    // The comma goes in before every object but the first, which keeps the array valid JSON.
    // Revenue, bills, products and users are the same for all 25, so a search or tab can tell
    // stores apart by id, name, description and is_active alone. The counts matter to the tests:
    // even ids give 12 active stores, and 25 rows give three pages of ten with five rows on the
    // last.
    QByteArray out = "[";
    for (int i = 1; i <= 25; ++i) {
        if (i > 1)
            out += ',';
        const QByteArray name = i == 3 ? "Lake View" : "Store " + QByteArray::number(i);
        // is_active goes out as the number 1 or 0, and store 3 alone gets a description. For i = 4
        // the object starts {"id":4,"name":"Store 4","is_active":1 and goes straight on to the
        // figures.
        out += R"({"id":)" + QByteArray::number(i) + R"(,"name":")" + name + R"(","is_active":)" +
               (i % 2 == 0 ? "1" : "0") + (i == 3 ? R"(,"description":"Hill Road")" : "") +
               R"(,"total_revenue":1234567.5,"total_bills":4,"product_count":7,"user_count":2})";
    }
    return out + "]";
}

// Three stores in a fixed order, which tests address as records 0, 1 and 2. Store 1 has every key
// the forms read, store 7 lacks the description, GST, colour and logo keys, and the last has no id
// at all. Another object here would change the row counts, the "Showing 1-3 of 3 stores" text and
// the card rows that tests expect.
const QByteArray kTwoStores =
    R"([{"id":1,"name":"Main Road","description":"Flagship","is_active":1,"gst_number":"29ABCDE1234F1Z5",)"
    R"("gst_type":"included","site_color":"blue","logo_url":"/uploads/main.png","total_revenue":98765.4,)"
    R"("total_bills":12,"product_count":40,"user_count":3},)"
    R"({"id":7,"name":"Lake View","is_active":0,"total_revenue":0,"total_bills":0,"product_count":0,"user_count":0},)"
    R"({"name":"No Id Store","is_active":1}])";

// The detail answer differs from the listing's record of store 7 in name, status and figures, so a
// test can tell which of the two the page shows. Its values are deliberately uneven: is_active,
// total_revenue and total_bills are texts, user 32 has no name or email, user 33 has no role or
// email, and there is no user_count key.
const QByteArray kDetail7 =
    R"({"id":7,"name":"Lake View Cafe","description":"By the lake","gst_number":"27XYZ","gst_type":"included",)"
    R"("site_color":"rose","is_active":"true","logo_url":"https://cdn.example/l.png","total_revenue":"1234567.5",)"
    R"("total_bills":"12.0","product_count":9,)"
    R"("users":[{"id":31,"name":"Asha","email":"asha@lake","role":"admin"},{"id":32,"role":"manager"},{"id":33,"name":"Ravi"}]})";

// The service keeps this answer back until the test calls releaseHeld(). A test first waits for
// heldCount() to reach 1, so that the request is known to have arrived, then looks at the page as
// it stands while loading.
test::ScriptedResponse heldDetail() {
    test::ScriptedResponse r;
    r.body = kDetail7;
    r.hold = true;
    return r;
}

// Each match overwrites the one before it, so the newest recorded request wins. The result is
// empty when nothing matched and also when the matching request had no body; a test can therefore
// poll it until a body appears, as blankLogoAddressRemovesLogo does.
QByteArray lastBody(const test::FakeService& fake, const QByteArray& method, const QByteArray& path) {
    QByteArray body;
    for (const test::RecordedRequest& r : fake.requests())
        if (r.method == method && r.path() == path)
            body = r.body;
    return body;
}

// Counts over the whole life of the fake service, the screen's first read included. Callers that
// care about what one action caused take the count before it and compare afterwards.
int countOf(const test::FakeService& fake, const QByteArray& method, const QByteArray& path) {
    int n = 0;
    for (const test::RecordedRequest& r : fake.requests())
        if (r.method == method && r.path() == path)
            ++n;
    return n;
}

// The shown one-line labels under root whose text is wider than the label and not elided with
// "…"; each as "objectName: text".
QStringList clippedLabels(QWidget* root) {
    // Labels that wrap, hold rich text or contain a line break are skipped, because the width of
    // their text laid on one line says nothing about whether it fits. Hidden labels are skipped
    // too. Callers compare the result with an empty list, so a failure names the labels at fault
    // together with their texts.
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(root) || l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText ||
            l->text().contains(u'\n'))
            continue;
        // The margin and the indent are taken off on both sides. QLabel uses a negative indent to
        // mean an automatic one, and the factor (indent > 0) turns that into zero instead of
        // adding room. With a contents width of 100, a margin of 2 and an indent of 5 the room is
        // 100 - 4 - 10 = 86; with an indent of -1 it is 96.
        const int room = l->contentsRect().width() - 2 * l->margin() - 2 * l->indent() * (l->indent() > 0);
        if (l->fontMetrics().horizontalAdvance(l->text()) > room && !l->text().endsWith(u'…'))
            out << l->objectName() + u": "_s + l->text();
    }
    return out;
}

// A kit dialog with this object name shown right now (no waiting).
FormDialog* dialogShown(const QString& objectName) {
    // Looks once through the top-level windows, so a null answer means there is no such dialog at
    // this moment. That suits checks that a click opened nothing; call it after the click's events
    // have been handled, or a dialog about to open is missed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<FormDialog*>(w); d && d->isVisible() && d->objectName() == objectName)
            return d;
    return nullptr;
}

} // namespace

// Qt Test runs init() before and cleanup() after every data row, so each row gets its own fixture
// and providers. A slot named X_data supplies the rows for X, and the names and types in its
// addColumn calls must match the QFETCH lines there, or the row fails when it runs.
class TestStoresPage : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Built in init() from the fake service's address and released in cleanup() before that
    // service goes. The screens use its repo() and are locals of the test functions, so they are
    // gone before it is.
    std::unique_ptr<test::AppProviders> app;

    // Scripts the listing's answer, then builds and shows the screen and waits until the list has
    // loaded. The answer is registered before the screen exists, so the first read finds it no
    // matter how early it is sent. Answers for other addresses are scripted by the test itself,
    // usually before this call. The width decides the card columns and the detail page's layout.
    std::unique_ptr<StoresScreen> makeScreen(const QByteArray& stores, int width = 1300) {
        fx.fake->on("GET", "/api/superadmin/businesses", 200, stores);
        auto screen = std::make_unique<StoresScreen>(app->repo());
        screen->resize(width, 900);
        screen->show();
        // QVERIFY leaves its function with a plain return, which does not compile in a function
        // that returns a value. A window that never appears is therefore reported as null, and
        // each test starts by checking the pointer.
        if (!QTest::qWaitForWindowExposed(screen.get()))
            return nullptr;
        test::waitUntil([&] { return screen->listing()->hasLoaded(); });
        test::step();
        return screen;
    }

private Q_SLOTS:
    void init() {
        fx.setUp();
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
    }
    // Also runs after a failed check, when the test has returned early and may have left a dialog
    // open, so dialogs are closed first. The providers go next, while the service they were
    // pointed at is still there, and the fixture goes last.
    void cleanup() {
        test::closeDialogs();
        app.reset();
        fx.tearDown();
    }

    // Each row gives a query, a tab and the ids that should remain, joined with commas in list
    // order. An empty id text means that nothing matches.
    void searchAndStatus_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("ids");
        QTest::newRow("all") << u""_s << u"all"_s << u"1,2,3,7,10,21"_s;
        QTest::newRow("blanks and capitals") << u"  LAKE  "_s << u"all"_s << u"3"_s;
        QTest::newRow("description") << u"hill"_s << u"all"_s << u"3"_s;
        // No name or description in the list contains a digit, so this row can match through the
        // id alone. The id is searched as text: "1" is found in 1, 10 and 21, but not in 2, 3 or
        // 7.
        QTest::newRow("id digits") << u"1"_s << u"all"_s << u"1,10,21"_s;
        QTest::newRow("active only") << u""_s << u"active"_s << u"2"_s;
        // Stores 1, 10 and 21 have no is_active key, store 7 has 0 and store 3 has the text
        // "true". The listing counts all five as inactive. The detail page reads the same text as
        // active, which twoStageFill checks, so the two readings must not be merged without
        // thought.
        QTest::newRow("inactive, no is_active key") << u""_s << u"inactive"_s << u"1,3,7,10,21"_s;
        QTest::newRow("search and tab") << u"lake"_s << u"active"_s << u""_s;
    }
    // Needs no screen and no service: the list is parsed, each entry goes through
    // BusinessModel::fromMap as a record, and storeMatches decides on it. A failure here points at
    // the reading or the matching rule and not at the page.
    void searchAndStatus() {
        QFETCH(QString, query);
        QFETCH(QString, status);
        QFETCH(QString, ids);
        // 1 inactive (is_active absent), 2 active, 3 "Lake View"/"Hill Road" inactive, 7, 10, 21 inactive.
        const QByteArray list = R"([{"id":1,"name":"Alpha"},{"id":2,"name":"Beta","is_active":1},)"
                                R"({"id":3,"name":"Lake View","description":"Hill Road","is_active":"true"},)"
                                R"({"id":7,"name":"Gamma","is_active":0},{"id":10,"name":"Delta"},{"id":21,"name":"Eps"}])";
        QStringList got;
        const std::optional<JsonDocument> doc = JsonDocument::parse(list);
        QVERIFY(doc);
        for (const JsonValue& v : doc->root().items()) {
            const BusinessModel b = BusinessModel::fromMap(v);
            if (storeMatches(b, query, status))
                got << QString::number(b.id);
        }
        // Splitting an empty text gives a list with one empty entry, not an empty list, so the
        // "nothing matches" row needs its own case.
        const QStringList expected = ids.isEmpty() ? QStringList{} : ids.split(u',');
        QCOMPARE(got, expected);
    }

    // Each row starts on startPage of the 25 stores, then narrows the list or changes the page
    // size and names the range text expected afterwards. The rows pin down what happens to a page
    // number that no longer exists.
    void paging_data() {
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QString>("range");
        QTest::newRow("page 3 of 3") << 3 << u""_s << 10 << u"Showing 21-25 of 25 stores"_s;
        // "store 2": Store 2 and Store 20-25, one page.
        QTest::newRow("narrowed to one page") << 3 << u"store 2"_s << 10 << u"Showing 1-7 of 7 stores"_s;
        // "store 1": Store 1 and Store 10-19, two pages: the last one is shown.
        QTest::newRow("back to the last page") << 3 << u"store 1"_s << 10 << u"Showing 11-11 of 11 stores"_s;
        // A new page size goes back to the first page. Keeping to the nearest page that still
        // exists would give page 2 of 2 and "Showing 21-25", so this row tells the two rules
        // apart.
        QTest::newRow("20 per page on page 3") << 3 << u""_s << 20 << u"Showing 1-20 of 25 stores"_s;
        // An empty range stands for the empty state: the page shows its message and hides the
        // pagination bar, so there is no range text to compare.
        QTest::newRow("nothing found") << 2 << u"zzz"_s << 10 << u""_s;
    }
    // The page is set first and confirmed before the query is typed, because the point is how
    // narrowing treats a page that was already chosen. The typing goes through the real search
    // field, while page and page size are set on the model.
    void paging() {
        QFETCH(int, startPage);
        QFETCH(QString, query);
        QFETCH(int, pageSize);
        QFETCH(QString, range);
        auto screen = makeScreen(manyStores());
        QVERIFY(screen);
        StoresListPage* list = screen->listing();
        list->model()->setPage(startPage);
        test::step();
        QCOMPARE(list->model()->page(), startPage);
        test::typeText(list->searchField(), query);
        test::step();
        // Ten is the size the list starts with. It is not set again, so the rows that use it show
        // the effect of the search alone.
        if (pageSize != 10)
            list->model()->setPageSize(pageSize);
        test::step();
        if (range.isEmpty()) {
            QCOMPARE(list->bodyState(), ListPage::BodyState::Empty);
            QVERIFY(test::findByText(list, u"No stores match your filters."_s));
            QVERIFY(!list->paginationBar()->isVisible());
        } else {
            QCOMPARE(list->paginationBar()->rangeText(), range);
        }
    }

    // Changing the tab keeps the page number as long as that page still exists. Of 25 stores the
    // 12 with even ids are active, so page 2 remains with rows 11 and 12. The second half switches
    // between cards and table through the buttons and checks that the body follows each click.
    void tabsKeepPageAndViewSwitch() {
        auto screen = makeScreen(manyStores());
        QVERIFY(screen);
        StoresListPage* list = screen->listing();
        list->model()->setPage(2);
        // 12 active stores: page 2 of 2 stays.
        list->setStatusFilter(u"active"_s);
        test::step();
        QCOMPARE(list->model()->page(), 2);
        QCOMPARE(list->paginationBar()->rangeText(), u"Showing 11-12 of 12 stores"_s);
        QCOMPARE(list->bodyState(), ListPage::BodyState::Table);
        test::click(list->cardsViewButton());
        test::step();
        QCOMPARE(list->bodyState(), ListPage::BodyState::Cards);
        test::click(list->tableViewButton());
        test::step();
        QCOMPARE(list->bodyState(), ListPage::BodyState::Table);
    }

    void cardsGridColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("few");
        QTest::addColumn<int>("columns");
        // The card list is the page less its 24-wide margins on each side. A page of three stores
        // needs no scroll bar, but a wrapping list keeps room for one all the same.
        QTest::newRow("1300: three") << 1300 << false << 3;
        // With the margins of 48 taken off, the windows leave 1252, 952 and 712 for the cards, and
        // the last row leaves 897 - 48 = 849. The limits in cardGridRule are 750 and 1150, which
        // gives three, two, one and again two columns.
        QTest::newRow("1000: two") << 1000 << false << 2;
        QTest::newRow("760: one") << 760 << false << 1;
        QTest::newRow("1300, three stores: three") << 1300 << true << 3;
        QTest::newRow("1137 window less the sidebar, three stores: two") << 1137 - 240 << true << 2;
    }
    // Compares the column count that the list reports with where the cards actually lie. The two
    // can disagree when the view wraps earlier or later than the rule expects, for instance
    // because room for a scroll bar was counted differently.
    void cardsGridColumns() {
        QFETCH(int, width);
        QFETCH(bool, few);
        QFETCH(int, columns);
        auto screen = makeScreen(few ? kTwoStores : manyStores(), width);
        QVERIFY(screen);
        StoresListPage* list = screen->listing();
        list->setTableView(false);
        test::step();
        QCOMPARE(list->bodyState(), ListPage::BodyState::Cards);
        QCOMPARE(list->cardColumns(), columns);
        // The first row holds that many cards: the next card starts a new row.
        QListView* cards = list->cardList();
        const QRect first = cards->visualRect(list->model()->index(0, 0));
        // Card number `columns` is the first that must wrap. It is looked at only if it exists:
        // three stores in three columns fill one row and leave no next card.
        if (list->model()->rowCount() > columns) {
            const QRect after = cards->visualRect(list->model()->index(columns, 0));
            QVERIFY2(after.top() > first.top(), "the row holds more cards than its columns");
        }
        // The other half of the check: the last card of the first row still has the first card's
        // top. Without it, a view that wraps one card too early would pass, since the next card
        // would also lie lower.
        if (columns > 1)
            QCOMPARE(cards->visualRect(list->model()->index(columns - 1, 0)).top(), first.top());
        // Also in the plain style, without the program's theme and font.
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            // The layout is computed by the same delegate that paints the card, so the texts can
            // be compared without reading pixels. `shown` is the text after any cutting and `text`
            // the full one; equal means the status was not cut.
            const StoreCardDelegate::Layout l = StoreCardDelegate::layoutIn(cards, list->model()->index(i, 0));
            QCOMPARE(l.text(u"status"_s)->shown, l.text(u"status"_s)->text);
        }
        QVERIFY(QFile::exists(test::saveScreenshot(screen.get(), u"stores_cards_%1"_s.arg(width))));
    }

    // The grid's rule and a card's width, by hand: (width - (columns - 1) x 18) / columns.
    void cardGridRule_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cardWidth");
        QTest::newRow("749: one") << 749 << 1 << 749;
        QTest::newRow("750: two") << 750 << 2 << 366;
        // The rows sit on both sides of each limit: 749 and 750, then 1149 and 1150. The division
        // drops the remainder: (1149 - 18) / 2 = 565.5 becomes 565, and (1150 - 36) / 3 = 371.33
        // becomes 371. Rounding up instead would make a row of cards wider than the list and force
        // the last one to wrap.
        QTest::newRow("1149: two") << 1149 << 2 << 565;
        QTest::newRow("1150: three") << 1150 << 3 << 371;
        QTest::newRow("1392: three") << 1392 << 3 << 452;
    }
    void cardGridRule() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, cardWidth);
        QCOMPARE(StoreCardDelegate::columnsFor(width), columns);
        QCOMPARE(StoreCardDelegate::cardWidth(width, columns), cardWidth);
    }

    // What the listing shows at each width, light and dark: the table (at every width while it is
    // the chosen view) with the default store's badge, its columns inside the page, and the cards
    // with their panel and link, every text whole or ending in "…".
    void listingLooks_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("columns");
        // Less the margins of 48, these windows leave 672, 976 and 1392 for the cards, one width
        // for each column count. Each width is run in both themes, which gives six rows.
        for (const auto& [width, columns] : QList<std::pair<int, int>>{{720, 1}, {1024, 2}, {1440, 3}}) {
            QTest::addRow("%d light", width) << width << false << columns;
            QTest::addRow("%d dark", width) << width << true << columns;
        }
    }
    // One screen goes through both views: first the table with its columns and name cells, then
    // the cards. The theme is applied before the screen is built and set back to light at the end,
    // since it belongs to the whole program and not to this screen.
    void listingLooks() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QFETCH(int, columns);
        test::applyTheme(dark);
        auto screen = makeScreen(kTwoStores, width);
        QVERIFY(screen);
        StoresListPage* list = screen->listing();
        const QString theme = dark ? u"dark"_s : u"light"_s;
        {
            QCOMPARE(list->bodyState(), ListPage::BodyState::Table);
            QTableView* table = list->tableView();
            // The columns give way rather than push the row's buttons out of the page.
            QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
            // Adds up the columns that are shown and compares them with the visible width. The
            // scroll bar check above says that nothing can be scrolled; this one gives the two
            // numbers when the columns do not fit.
            int columnsWidth = 0;
            for (int c = 0; c < list->model()->columnCount(); ++c)
                if (!table->isColumnHidden(c))
                    columnsWidth += table->columnWidth(c);
            QVERIFY2(columnsWidth <= table->viewport()->width(),
                     qPrintable(u"%1 in %2"_s.arg(columnsWidth).arg(table->viewport()->width())));
            // Column 1 is the name. The layout is asked for with the very rectangle the table
            // gives that cell, so the positions it returns are those inside the real table at this
            // window width.
            const QModelIndex first = list->model()->index(0, 1);
            const auto cell = StoreNameCellDelegate::layoutOf(table->visualRect(first), list->stores().at(0),
                                                               table->font());
            // Where the cell is narrow the badge gives way to the name.
            QCOMPARE(cell.nameShown, u"Main Road"_s);
            QVERIFY(!cell.descriptionShown.isEmpty());
            QVERIFY2(cell.descriptionShown == u"Flagship"_s || cell.descriptionShown.endsWith(u'…'),
                     qPrintable(cell.descriptionShown));
            if (width >= 1440) {
                // The status reads whole on a wide window.
                const QRect status = table->visualRect(list->model()->index(0, 4));
                // The pill's font is rebuilt here as 9 point bold, so it has to follow any change
                // in how the pill is painted. If the text measured 80, the column would need 80 +
                // 20 + 24 = 124.
                QFont badgeFont = QApplication::font();
                badgeFont.setPointSizeF(9);
                badgeFont.setWeight(QFont::Bold);
                // The pill's own padding is 20, the cell's 12 on each side.
                const int need = QFontMetrics(badgeFont).horizontalAdvance(u"Active Store"_s) + 20 + 24;
                QVERIFY2(need <= status.width(), qPrintable(u"%1 in %2"_s.arg(need).arg(status.width())));
            }
            // The badge is demanded from 1024 upwards only. At 720 the name column may be too
            // narrow for it, and there the name alone is checked. The badge must start after the
            // name and stay inside the cell.
            if (width >= 1024) {
                QVERIFY2(!cell.badge.isEmpty(), "no DEFAULT badge on store 1");
                QVERIFY(cell.badge.left() > cell.name.right());
                QVERIFY(table->visualRect(first).contains(cell.badge));
            }
            // Store 7 is the opposite case: it gets no badge, and without a description key its
            // second line is empty.
            const auto other = StoreNameCellDelegate::layoutOf(table->visualRect(list->model()->index(1, 1)),
                                                               list->stores().at(1), table->font());
            QVERIFY(other.badge.isEmpty());
            QVERIFY(other.descriptionShown.isEmpty());
            QCOMPARE(clippedLabels(screen.get()), QStringList());
            QVERIFY(QFile::exists(test::saveScreenshot(screen.get(), u"stores_table_%1_%2"_s.arg(width).arg(theme))));
        }
        list->setTableView(false);
        test::step();
        QCOMPARE(list->bodyState(), ListPage::BodyState::Cards);
        QCOMPARE(list->cardColumns(), columns);
        QListView* cards = list->cardList();
        // Three stores: the first row holds min(3, columns) cards.
        const int top = cards->visualRect(list->model()->index(0, 0)).top();
        // A card shares the first card's top exactly when its number is below the column count.
        // With two columns that is true for cards 0 and 1 and must be false for card 2, so a view
        // that fits too many cards fails as well as one that fits too few.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(cards->visualRect(list->model()->index(i, 0)).top() == top, i < columns);
        // The texts that must not be empty on any of the three cards. The description is left out
        // because the second store has none.
        const QStringList lines{u"name"_s,         u"status"_s,      u"revenueLabel"_s, u"revenue"_s,
                                u"ordersLabel"_s,  u"orders"_s,      u"productsLabel"_s, u"products"_s,
                                u"usersLabel"_s,   u"users"_s,       u"link"_s};
        for (int i = 0; i < 3; ++i) {
            const StoreCardDelegate::Layout l = StoreCardDelegate::layoutIn(cards, list->model()->index(i, 0));
            // The visible area is stretched downwards by 4000, since cards in lower rows may lie
            // below the window's edge and be reached by scrolling. To the left, to the right and
            // above, the card must stay within the view.
            QVERIFY(cards->viewport()->rect().adjusted(0, 0, 0, 4000).contains(l.card));
            // Each text must be whole or visibly cut, must fit its own box when measured in its
            // own font, and that box must lie inside the card. The message carries the card
            // number, the key and both texts, so a failure can be placed without a debugger.
            for (const StoreCardDelegate::Text& t : l.texts) {
                const QString what = u"card %1 %2: \"%3\" as \"%4\""_s.arg(i).arg(t.key, t.text, t.shown);
                QVERIFY2(t.shown == t.text || t.shown.endsWith(u'…'), qPrintable(what));
                QVERIFY2(QFontMetrics(t.font).horizontalAdvance(t.shown) <= t.box.width(), qPrintable(what));
                QVERIFY2(l.card.contains(t.box), qPrintable(what));
                QVERIFY2(t.shown != u"DEFAULT"_s, "a card shows no DEFAULT badge");
            }
            // text() gives null for a key the layout does not have, so the pointer is tested
            // before its text is read.
            for (const QString& key : lines)
                QVERIFY2(l.text(key) && !l.text(key)->shown.isEmpty(), qPrintable(key));
            // The short texts are never cut at these widths.
            for (const QString& key : {u"status"_s, u"revenueLabel"_s, u"revenue"_s, u"link"_s})
                QCOMPARE(l.text(key)->shown, l.text(key)->text);
        }
        // The first card's texts follow from the first record. The revenue of 98765.4 is shown
        // without its fraction as ₹98,765, and the id gets a "#" in front.
        const StoreCardDelegate::Layout main = StoreCardDelegate::layoutIn(cards, list->model()->index(0, 0));
        QCOMPARE(main.text(u"id"_s)->shown, u"#1"_s);
        QCOMPARE(main.text(u"name"_s)->shown, u"Main Road"_s);
        QCOMPARE(main.text(u"status"_s)->shown, u"Active Store"_s);
        QCOMPARE(main.text(u"description"_s)->shown, u"Flagship"_s);
        QCOMPARE(main.text(u"revenueLabel"_s)->shown, u"₹ Revenue"_s);
        QCOMPARE(main.text(u"revenue"_s)->shown, u"₹98,765"_s);
        QCOMPARE(main.text(u"orders"_s)->shown, u"12"_s);
        QCOMPARE(main.text(u"products"_s)->shown, u"40"_s);
        QCOMPARE(main.text(u"users"_s)->shown, u"3"_s);
        QCOMPARE(main.text(u"link"_s)->shown, u"Store Dashboard & Users"_s);
        const StoreCardDelegate::Layout lake = StoreCardDelegate::layoutIn(cards, list->model()->index(1, 0));
        QCOMPARE(lake.text(u"status"_s)->shown, u"Inactive"_s);
        QVERIFY(!lake.edit.isEmpty() && !lake.remove.isEmpty());
        // The store without a readable id offers neither.
        const StoreCardDelegate::Layout noId = StoreCardDelegate::layoutIn(cards, list->model()->index(2, 0));
        QVERIFY(noId.edit.isEmpty() && noId.remove.isEmpty());
        QCOMPARE(lake.text(u"description"_s)->shown, QString());
        // Cards of a row keep one height, with or without a description.
        QCOMPARE(lake.card.height(), main.card.height());
        // QRect::right() is the last column inside the rectangle, one less than left plus width,
        // hence the extra 1. A card from 0 with width 479 has its right at 478; the next one
        // starts at 497, and 497 - 478 - 1 gives the gap of 18. In a single column there is no
        // neighbour to measure.
        if (columns > 1)
            QCOMPARE(lake.card.left() - main.card.right() - 1, 18);
        QCOMPARE(clippedLabels(screen.get()), QStringList());
        QVERIFY(QFile::exists(test::saveScreenshot(screen.get(), u"stores_cards_%1_%2"_s.arg(width).arg(theme))));
        test::applyTheme(false);
    }

    // On a card the pencil and the link open the store's page (not the quick edit); the bin asks
    // before deleting.
    void cardButtons_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opensDetail");
        QTest::newRow("pencil") << u"edit"_s << true;
        QTest::newRow("link") << u"link"_s << true;
        QTest::newRow("bin") << u"remove"_s << false;
    }
    // Clicks the place where the delegate lays the button out, as cards are painted and have no
    // button widgets to press. At a width of 1024 there are two columns, so store 7 is in the
    // first row and can be clicked without scrolling. The detail answer is scripted for the two
    // rows that open the page.
    void cardButtons() {
        QFETCH(QString, target);
        QFETCH(bool, opensDetail);
        fx.fake->on("GET", "/api/superadmin/businesses/7", 200, kDetail7);
        auto screen = makeScreen(kTwoStores, 1024);
        QVERIFY(screen);
        StoresListPage* list = screen->listing();
        list->setTableView(false);
        test::step();
        QListView* cards = list->cardList();
        const StoreCardDelegate::Layout l = StoreCardDelegate::layoutIn(cards, list->model()->index(1, 0));
        const QRect box = target == "edit"_L1 ? l.edit : target == "link"_L1 ? l.link : l.remove;
        // The layout's rectangles are in the viewport's coordinates, so the click goes to the
        // viewport and not to the list view around it.
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, box.center());
        test::step();
        QCOMPARE(screen->isShowingDetail(), opensDetail);
        if (opensDetail)
            QCOMPARE(screen->detail()->store().id, 7);
        QVERIFY(!dialogShown(u"storeDialog"_s));
        QCOMPARE(dialogShown(u"confirmDialog"_s) != nullptr, !opensDetail);
    }

    // The name cell by hand: the badge after the name while the cell holds the badge and the
    // name's first letters; narrower, the name alone, cut with "…".
    void nameCellGivesWay_data() {
        // The three widths stand for three stages: everything fits, the name is cut to make room
        // for the badge, and the badge is dropped. In the last stage the name is still too long
        // for the cell, so it stays cut even without the badge.
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<bool>("wholeName");
        QTest::newRow("roomy") << 300 << true << true;
        QTest::newRow("badge and first letters") << 170 << true << false;
        QTest::newRow("too narrow for both") << 110 << false << false;
    }
    void nameCellGivesWay() {
        QFETCH(int, cellWidth);
        QFETCH(bool, badge);
        QFETCH(bool, wholeName);
        // The record is filled by hand because no JSON is read here. It gets id 1, the store that
        // carries the badge in the listing, and its id is marked as readable.
        BusinessModel store;
        store.id = 1;
        store.hasReadableId = true;
        store.name = u"Main Road Superstore"_s;
        QFont font = QApplication::font();
        font.setPointSizeF(10);
        const auto l = StoreNameCellDelegate::layoutOf(QRect(0, 0, cellWidth, 48), store, font);
        QCOMPARE(!l.badge.isEmpty(), badge);
        QCOMPARE(l.nameShown == store.name, wholeName);
        // A cut name must keep at least "Main" in front of the "…". A cell that shrank the name to
        // the ellipsis alone would tell the user nothing.
        if (!wholeName) {
            QVERIFY2(l.nameShown.endsWith(u'…'), qPrintable(l.nameShown));
            QVERIFY2(l.nameShown.startsWith(u"Main"_s), qPrintable(l.nameShown));
        }
        // The cell keeps 12 free at its right edge, so in a cell 170 wide neither the badge nor
        // the name may reach beyond 158.
        if (badge)
            QVERIFY(l.badge.left() > l.name.right() && l.badge.right() <= cellWidth - 12);
        QVERIFY(l.name.right() <= cellWidth - 12);
    }

    void rowsDefaultBadgeAndUnreadableId() {
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        RecordTableModel* m = screen->listing()->model();
        // The store without an id still gets a row. The columns used below are 0 for the id, 1 for
        // the name, 4 for the status, 5 for the revenue and 8 for the actions; moving a column
        // means changing these numbers in several tests.
        QCOMPARE(m->rowCount(), 3);
        // Badge and description are painted by the cell (see listingLooks): the text is the name.
        QCOMPARE(m->index(0, 1).data().toString(), u"Main Road"_s);
        QCOMPARE(m->index(1, 1).data().toString(), u"Lake View"_s);
        QCOMPARE(m->index(0, 4).data().toString(), u"Active Store"_s);
        QCOMPARE(m->index(1, 4).data().toString(), u"Inactive"_s);
        QCOMPARE(m->index(0, 5).data().toString(), u"₹98,765"_s);
        // The third has no id: it names no store and offers no action at all.
        QCOMPARE(m->index(2, 0).data().toString(), u"-"_s);
        QCOMPARE(m->index(2, 1).data().toString(), u"No Id Store"_s);
        QCOMPARE(m->actionsAt(m->index(1, 8)).size(), 3);
        QVERIFY(m->actionsAt(m->index(2, 8)).isEmpty());
        // The row offers no buttons, so both methods are called directly. They must refuse the
        // record themselves, since an edit or a delete without an id has no store to go to. The
        // loop afterwards fails on any visible dialog, including a confirmation.
        screen->listing()->quickEdit(m->record<BusinessModel>(2));
        screen->listing()->deleteStore(m->record<BusinessModel>(2));
        test::step();
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QDialog*>(w) || !w->isVisible());
    }

    // The bodies are compared byte for byte, so the order of the keys and the lack of blanks
    // between them count too. The create rows have no is_active key, and the quick edit rows have
    // none of the administrator's keys.
    void createAndQuickEditBodies_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        // The password goes exactly as typed, blanks and all.
        QTest::newRow("create") << false << 201
            << QByteArray(R"({"name":"New Cafe","description":"","adminName":"Priya","adminEmail":"owner1","adminPassword":" pa ss "})")
            << u"Store created successfully!"_s;
        QTest::newRow("create refused") << false << 500
            << QByteArray(R"({"name":"New Cafe","description":"","adminName":"Priya","adminEmail":"owner1","adminPassword":" pa ss "})")
            << u"Failed to create store"_s;
        // The listing holds this store's GST number, GST type, colour and logo, but they may be
        // older than what its administrator saved since: the quick edit sends null for them, which
        // the service reads as "unchanged", and puts nothing of the listing's back.
        QTest::newRow("quick edit sends null for what it does not change") << true << 200
            << QByteArray(R"({"name":"New Cafe","description":"Flagship","is_active":true,"gst_number":null,"gst_type":null,"site_color":null,"logo_url":null})")
            << u"Store updated successfully"_s;
        QTest::newRow("quick edit refused") << true << 404
            << QByteArray(R"({"name":"New Cafe","description":"Flagship","is_active":true,"gst_number":null,"gst_type":null,"site_color":null,"logo_url":null})")
            << u"Failed to update store"_s;
    }
    // One flow for both modes: refuse a blank name, fill in the rest, send, then compare the
    // notice, the body and the number of list reads. Both addresses get the same scripted status,
    // though each row uses just one of them.
    void createAndQuickEditBodies() {
        QFETCH(bool, editing);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        fx.fake->on("POST", "/api/superadmin/businesses", status, "{}");
        fx.fake->on("PUT", "/api/superadmin/businesses/1", status, "{}");
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        StoresListPage* list = screen->listing();
        if (editing)
            list->quickEdit(list->model()->record<BusinessModel>(0));
        else
            list->addStore();
        FormDialog* d = test::shownFormDialog(u"storeDialog"_s);
        QVERIFY(d);
        // Creating, the store's fields stand under their own heading.
        auto* heading = test::findByName<QLabel>(d, u"storeDialogInfoHeading"_s);
        // A heading that is missing and one that is hidden both count as an empty text, so the
        // quick edit may do either.
        QCOMPARE(heading && heading->isVisible() ? heading->text() : QString(),
                 editing ? QString() : u"Store Information"_s);
        auto* name = qobject_cast<QLineEdit*>(d->field(u"name"_s));
        // A name of blanks is refused before anything is sent.
        name->setText(u"   "_s);
        d->submit();
        test::step();
        QCOMPARE(d->fieldError(u"name"_s), u"Please enter store name"_s);
        // The blanks around the name, the owner's name and the login are there to be trimmed: "
        // New Cafe " is sent as "New Cafe", " Priya" as "Priya" and "owner1 " as "owner1". The
        // password keeps its blanks, since a trimmed one would no longer be what the owner types
        // at login.
        name->setText(u"  New Cafe "_s);
        if (!editing) {
            qobject_cast<QLineEdit*>(d->field(u"ownerName"_s))->setText(u" Priya"_s);
            qobject_cast<QLineEdit*>(d->field(u"ownerEmail"_s))->setText(u"owner1 "_s);
            qobject_cast<QLineEdit*>(d->field(u"ownerPassword"_s))->setText(u" pa ss "_s);
        }
        // Taken after the list has loaded, so the reads counted further down are those that the
        // submit caused. The refused blank name above sent nothing.
        const int before = fx.fake->requestCount();
        d->submit();
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(list).isEmpty(); }));
        QCOMPARE(test::noticeOn(list), notice);
        QCOMPARE(lastBody(*fx.fake, editing ? "PUT" : "POST",
                          editing ? "/api/superadmin/businesses/1" : "/api/superadmin/businesses"),
                 body);
        // Only a success reads the list again.
        test::step();
        // Counts GET requests from the mark onwards. A created or updated store needs one new read
        // to appear in the list; a refusal changed nothing, and a read then would be wasted.
        int reads = 0;
        for (int i = before; i < fx.fake->requestCount(); ++i)
            if (fx.fake->requests().at(i).method == "GET")
                ++reads;
        QCOMPARE(reads, status < 300 ? 1 : 0);
    }

    // A refused create keeps the dialog open with everything typed and tells why, in the dialog
    // and in the page's notice; the list is not read again. A second try that goes through closes
    // it.
    void refusedCreateKeepsTheDialog_data() {
        QTest::addColumn<int>("status"); // 0: the connection is dropped
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");
        // A reason given in the answer's "error" goes after the general text and a colon. The next
        // row has an empty object, and then the general text stands alone without a colon.
        QTest::newRow("admin login taken")
            << 409 << QByteArray(R"({"success":false,"error":"An account with the login owner1 already exists"})")
            << u"Failed to create store: An account with the login owner1 already exists"_s;
        QTest::newRow("no reason") << 500 << QByteArray("{}") << u"Failed to create store"_s;
    }
    void refusedCreateKeepsTheDialog() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, text);
        fx.fake->on("POST", "/api/superadmin/businesses", test::answerOrDrop(status, answer));
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        StoresListPage* list = screen->listing();
        list->addStore();
        FormDialog* d = test::shownFormDialog(u"storeDialog"_s);
        QVERIFY(d);
        // Keys and typed texts are paired by position, so both lists must stay in the same order
        // and of the same length. The same pairs fill the fields now and check them after the
        // refusal.
        const QStringList keys{u"name"_s, u"description"_s, u"ownerName"_s, u"ownerEmail"_s, u"ownerPassword"_s};
        const QStringList typed{u"New Cafe"_s, u"Hill Road"_s, u"Priya"_s, u"owner1"_s, u"pass1234"_s};
        for (int i = 0; i < keys.size(); ++i)
            qobject_cast<QLineEdit*>(d->field(keys[i]))->setText(typed[i]);
        const int before = fx.fake->requestCount();
        d->submit();
        // Waits for both signs, the end of saving and the error text. An error alone could be seen
        // while the buttons are still disabled, and the checks on them below would then fail by
        // chance.
        QVERIFY(test::waitUntil([&] { return !d->isSaving() && !d->formError().isEmpty(); }));
        test::step();
        QVERIFY(d->isVisible());
        QCOMPARE(d->formError(), text);
        QCOMPARE(test::noticeOn(list), text);
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(qobject_cast<QLineEdit*>(d->field(keys[i]))->text(), typed[i]);
        QVERIFY(d->primaryButton()->isEnabled());
        QVERIFY(d->cancelButton()->isEnabled());
        if (status == 409) {
            for (const bool dark : {false, true}) {
                test::applyTheme(dark);
                test::step();
                QVERIFY(QFile::exists(test::saveScreenshot(d, dark ? u"store_create_refused_dark"_s
                                                                   : u"store_create_refused_light"_s)));
            }
            test::applyTheme(false);
        }
        // No read of the list may follow a refusal, so none of the requests recorded since the
        // mark may be a GET.
        for (int i = before; i < fx.fake->requestCount(); ++i)
            QVERIFY(fx.fake->requests().at(i).method != "GET");
        // Corrected and sent again: created, the dialog closes and the list is read again.
        fx.fake->on("POST", "/api/superadmin/businesses", 201, R"({"success":true})");
        qobject_cast<QLineEdit*>(d->field(u"ownerEmail"_s))->setText(u"owner2"_s);
        // The dialog may be deleted once it closes, so the later wait must not use the plain
        // pointer. QPointer turns null by itself when that happens, and null counts as closed just
        // as hidden does.
        QPointer<FormDialog> guard(d);
        d->submit();
        QVERIFY(test::waitUntil([&] { return test::noticeOn(list) == u"Store created successfully!"_s; }));
        QVERIFY(test::waitUntil([&] { return !guard || !guard->isVisible(); }));
        // The last POST is the second try. It carries the corrected login owner2 and the other
        // four values from the first, which shows that the refusal lost nothing the user had
        // typed.
        QCOMPARE(lastBody(*fx.fake, "POST", "/api/superadmin/businesses"),
                 QByteArray(R"({"name":"New Cafe","description":"Hill Road","adminName":"Priya","adminEmail":"owner2","adminPassword":"pass1234"})"));
    }

    // While a create runs, nothing closes its dialog: not Cancel, not Escape, not a close.
    void createRunningCannotBeClosed() {
        // The answer is a success that is held back, so the create stays under way for as long as
        // the test needs. The owner's fields are left empty: the name alone is enough for the
        // request to go out.
        test::ScriptedResponse held;
        held.status = 201;
        held.hold = true;
        fx.fake->on("POST", "/api/superadmin/businesses", held);
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        screen->listing()->addStore();
        FormDialog* d = test::shownFormDialog(u"storeDialog"_s);
        QVERIFY(d);
        qobject_cast<QLineEdit*>(d->field(u"name"_s))->setText(u"Cafe"_s);
        d->submit();
        // The request has to reach the service before the attempts to close. Otherwise they might
        // come too early and test a dialog that is not saving yet.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        QVERIFY(d->isSaving());
        QVERIFY(!d->cancelButton()->isEnabled());
        // Three separate ways out are tried: reject(), which is what a cancel ends in, the Escape
        // key, and closing the window. Each must be refused, or the answer would arrive with no
        // dialog left to show a refusal and keep what was typed.
        d->reject();
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();
        test::step();
        QVERIFY(d->isVisible());
        QVERIFY(fx.fake->releaseHeld());
        QVERIFY(test::waitUntil([&] { return test::noticeOn(screen->listing()) == u"Store created successfully!"_s; }));
    }

    // Opens the quick edit and submits it without touching anything. The status must come from the
    // record: a box that started on its active entry would switch the store on unasked. The
    // missing description is sent as an empty text, while GST, colour and logo go as null.
    void quickEditOfInactiveStore() {
        fx.fake->on("PUT", "/api/superadmin/businesses/7", 200, "{}");
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        screen->listing()->quickEdit(screen->listing()->model()->record<BusinessModel>(1));
        FormDialog* d = test::shownFormDialog(u"storeDialog"_s);
        QVERIFY(d);
        QCOMPARE(qobject_cast<QComboBox*>(d->field(u"status"_s))->currentText(), u"Disabled / Inactive"_s);
        d->submit();
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(screen->listing()).isEmpty(); }));
        QCOMPARE(lastBody(*fx.fake, "PUT", "/api/superadmin/businesses/7"),
                 QByteArray(R"({"name":"Lake View","description":"","is_active":false,"gst_number":null,"gst_type":null,"site_color":null,"logo_url":null})"));
    }

    void deleteNotices_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("deleted") << 200 << u"Store \"Lake View\" and all its database records were successfully deleted."_s;
        QTest::newRow("refused") << 500 << u"Failed to delete store. Please check server logs."_s;
    }
    void deleteNotices() {
        QFETCH(int, status);
        QFETCH(QString, notice);
        fx.fake->on("DELETE", "/api/superadmin/businesses/7", status, "{}");
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        screen->listing()->deleteStore(screen->listing()->model()->record<BusinessModel>(1));
        // The confirmation is found through its button's text among the visible top-level windows,
        // and the lambda is run again until the dialog is there. The text is also part of the
        // check, as a renamed button is never found.
        QPushButton* yes = nullptr;
        QVERIFY(test::waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    if (auto* b = test::findByText(w, u"Permanently Delete Store"_s))
                        yes = qobject_cast<QPushButton*>(b);
            return yes != nullptr;
        }));
        test::click(yes);
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(screen->listing()).isEmpty(); }));
        QCOMPARE(test::noticeOn(screen->listing()), notice);
        // The store is named by the address alone, and the DELETE carries no body.
        QCOMPARE(lastBody(*fx.fake, "DELETE", "/api/superadmin/businesses/7"), QByteArray());
    }

    // The confirmation stays open while the service has not answered: "Deleting...", a spinner,
    // nothing that closes it, the page behind it untouched. The answer closes it: a success reads the
    // list again, a refusal leaves the list as it is and says so in the page's red notice.
    void deleteWaitsForTheAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reloads");
        QTest::addColumn<QString>("notice");
        QTest::newRow("deleted") << 200 << true
                                 << u"Store \"Lake View\" and all its database records were successfully deleted."_s;
        QTest::newRow("refused") << 500 << false << u"Failed to delete store. Please check server logs."_s;
    }
    void deleteWaitsForTheAnswer() {
        QFETCH(int, status);
        QFETCH(bool, reloads);
        QFETCH(QString, notice);
        // Both outcomes are held back, so the part while the request runs is checked in the same
        // way for a deletion and for a refusal. The status takes effect only after releaseHeld().
        test::ScriptedResponse late;
        late.status = status;
        late.hold = true;
        fx.fake->on("DELETE", "/api/superadmin/businesses/7", late);
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        StoresListPage* list = screen->listing();
        list->deleteStore(list->model()->record<BusinessModel>(1));
        FormDialog* d = test::shownFormDialog(u"confirmDialog"_s);
        QVERIFY(d);
        // The answer closes the dialog and may delete it, so the checks after that go through this
        // pointer. The plain one is used while the dialog is known to be open.
        QPointer<FormDialog> dialog(d);
        auto* question = test::findByName<QLabel>(d, u"storeDeleteQuestion"_s);
        QVERIFY(question);
        // The question must name the store and its number, since two stores may bear the same name
        // and the deletion cannot be taken back.
        QCOMPARE(question->accessibleName(), u"Are you sure you want to permanently delete \"Lake View\" (Store #7)?"_s);
        QVERIFY(test::findByName(d, u"storeDeletePurgeList"_s));
        QPushButton* yes = d->primaryButton();
        QCOMPARE(yes->text(), u"Permanently Delete Store"_s);
        test::click(yes);
        QVERIFY(test::waitUntil([&] { return countOf(*fx.fake, "DELETE", "/api/superadmin/businesses/7") == 1; }));
        test::step();
        QVERIFY(dialog && dialog->isVisible());
        // The button is the same one that was clicked. Its text changes, it is disabled so that a
        // second click cannot send another DELETE, and the spinner must lie within its edges.
        QCOMPARE(yes->text(), u"Deleting..."_s);
        QVERIFY(!yes->isEnabled());
        QVERIFY(!d->cancelButton()->isEnabled());
        auto* spinner = yes->findChild<ModernButtonSpinner*>();
        QVERIFY(spinner && spinner->isVisible());
        QVERIFY(yes->rect().contains(spinner->geometry()));
        QVERIFY(QFile::exists(test::saveScreenshot(d, u"store_delete_deleting_%1"_s.arg(status))));
        // Neither Escape nor the window's close ends it while the request runs.
        test::pressKey(d, Qt::Key_Escape);
        d->close();
        test::step();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(list->body()->isEnabled());
        // Counted while the answer is still held, so that the reads before the deletion are known.
        // A success must add exactly one to this number and a refusal nothing.
        const int reads = countOf(*fx.fake, "GET", "/api/superadmin/businesses");
        QVERIFY(fx.fake->releaseHeld());
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(list).isEmpty(); }));
        QCOMPARE(test::noticeOn(list), notice);
        test::step();
        QVERIFY(test::waitUntil([&] { return !dialog || !dialog->isVisible(); }));
        if (reloads)
            QVERIFY(test::waitUntil([&] { return countOf(*fx.fake, "GET", "/api/superadmin/businesses") == reads + 1; }));
        else
            QCOMPARE(countOf(*fx.fake, "GET", "/api/superadmin/businesses"), reads);
    }

    // The page opens at once with the listing's record; the answer then replaces the form.
    void twoStageFill() {
        // The held answer splits the test in two. First the page must stand on the listing's
        // record with its loading state on; after releaseHeld() every field must come from the
        // answer.
        fx.fake->on("GET", "/api/superadmin/businesses/7", heldDetail());
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        BusinessModel lake = screen->listing()->model()->record<BusinessModel>(1);
        screen->openStoreDetail(lake);
        StoreDetailPage* d = screen->detail();
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        test::step();
        QVERIFY(screen->isShowingDetail());
        QVERIFY(d->isDetailLoading());
        // Store 7 has no gst_type or site_color in the listing, so the form falls back to
        // "excluded" and "purple". The logo is left unset here, as the record has none. The staff
        // figure is the listing's user_count of 0, because no users are known yet.
        StoreForm first;
        first.name = u"Lake View"_s;
        first.gstType = u"excluded"_s;
        first.siteColor = u"purple"_s;
        first.activeFlag = 0;
        QCOMPARE(d->form(), first);
        QCOMPARE(d->figureText(u"staff"_s), u"0"_s);
        QVERIFY(fx.fake->releaseHeld());
        QVERIFY(test::waitUntil([&] { return !d->isDetailLoading(); }));
        test::step();
        StoreForm second;
        second.name = u"Lake View Cafe"_s;
        second.description = u"By the lake"_s;
        second.gstNumber = u"27XYZ"_s;
        second.gstType = u"included"_s;
        second.siteColor = u"rose"_s;
        second.activeFlag = 1; // "true" counts as active
        second.logoUrl = u"https://cdn.example/l.png"_s;
        QCOMPARE(d->form(), second);
        QCOMPARE(d->swatches()->markedKey(), u"rose"_s);
        // "12.0" is not a whole number of orders; 1234567.5 rounds to ₹12,34,568.
        QCOMPARE((QStringList{d->figureText(u"revenue"_s), d->figureText(u"orders"_s), d->figureText(u"products"_s),
                              d->figureText(u"staff"_s)}),
                 (QStringList{u"₹12,34,568"_s, u"0"_s, u"9"_s, u"3"_s}));
        // The staff figure of 3 agrees with the three users, as the answer has no user_count.
        // Roles are shown in capitals, a missing role becomes CASHIER, a missing name becomes
        // "User" and a missing email stays empty.
        const QList<StoreStaffUser> users = d->users();
        QCOMPARE(users.size(), 3);
        QCOMPARE((QStringList{users[0].role, users[1].role, users[2].role}),
                 (QStringList{u"ADMIN"_s, u"MANAGER"_s, u"CASHIER"_s}));
        QCOMPARE(users[1].name, u"User"_s);
        QCOMPARE(users[2].email, QString());
    }

    void answerWithoutKeysKeepsRecord() {
        // No is_active, gst_type, site_color or gst_number: the record's values stay.
        fx.fake->on("GET", "/api/superadmin/businesses/1", 200, R"({"id":1,"name":"Main Road"})");
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        screen->openStoreDetail(screen->listing()->model()->record<BusinessModel>(0));
        StoreDetailPage* d = screen->detail();
        // The end of loading alone would not show that an answer was taken. detail() has a value
        // once it was, so the checks below see the form after the answer and not the one filled
        // from the record.
        QVERIFY(test::waitUntil([&] { return !d->isDetailLoading() && d->detail().has_value(); }));
        const StoreForm f = d->form();
        QCOMPARE(f.activeFlag, 1);
        QCOMPARE(f.gstType, u"included"_s);
        QCOMPARE(f.siteColor, u"blue"_s);
        QCOMPARE(f.gstNumber, u"29ABCDE1234F1Z5"_s);
        QCOMPARE(f.logoUrl, std::optional<QString>(u"/uploads/main.png"_s));
    }

    // An answer for a store no longer shown, or to an older opening, never replaces the newer one.
    void staleAnswersDropped() {
        // The order is what matters here: store 7 is opened and its answer held, the page is
        // closed, store 1 is opened and answered, and only then does the answer for store 7
        // arrive. Its name and its three users would be easy to recognise if they got in.
        fx.fake->on("GET", "/api/superadmin/businesses/7", heldDetail());
        fx.fake->on("GET", "/api/superadmin/businesses/1", 200,
                    R"({"id":1,"name":"Main Road HQ","users":[{"id":5,"name":"Zed","role":"cashier"}]})");
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        StoreDetailPage* d = screen->detail();
        screen->openStoreDetail(screen->listing()->model()->record<BusinessModel>(1));
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        screen->closeStoreDetail();
        screen->openStoreDetail(screen->listing()->model()->record<BusinessModel>(0));
        QVERIFY(test::waitUntil([&] { return !d->isDetailLoading(); }));
        QCOMPARE(d->form().name, u"Main Road HQ"_s);
        QVERIFY(fx.fake->releaseHeld());
        // Nothing is supposed to change, so there is no condition to wait for. A fixed pause gives
        // the late answer time to arrive and do its harm before the page is checked again.
        QTest::qWait(150);
        test::step();
        QCOMPARE(d->store().id, qint64(1));
        QCOMPARE(d->form().name, u"Main Road HQ"_s);
        QCOMPARE(d->users().size(), 1);
        QCOMPARE(d->figureText(u"staff"_s), u"1"_s);
    }

    void settingsSave_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QString>("notice");
        QTest::newRow("saved") << 200 << u"Store settings and branding saved successfully!"_s << QString();
        QTest::newRow("refused") << 500 << QString() << u"Failed to save store settings"_s;
    }
    // Goes through one whole edit: a blank name is refused, then name, colour, GST type, status
    // and logo are changed and sent together. The success is told in a banner on the page, the
    // failure in a notice; each row expects one and leaves the other empty.
    void settingsSave() {
        QFETCH(int, status);
        QFETCH(QString, banner);
        QFETCH(QString, notice);
        fx.fake->on("GET", "/api/superadmin/businesses/7", 200, R"({"id":7,"name":"Lake View","is_active":0})");
        fx.fake->on("PUT", "/api/superadmin/businesses/7", status, "{}");
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        StoreDetailPage* d = screen->detail();
        // Shortens the banner's life to 200 ms, so that the test can watch it go away within its
        // limit of 2000 ms. It is set before the save that shows the banner.
        d->setBannerDuration(200);
        screen->openStoreDetail(screen->listing()->model()->record<BusinessModel>(1));
        QVERIFY(test::waitUntil([&] { return !d->isDetailLoading() && d->detail().has_value(); }));
        // No GST number: the field is empty under its hint, and saves as "".
        QCOMPARE(d->form().gstNumber, QString());
        auto* name = test::findByName<QLineEdit>(d, u"storeSettingsName"_s);
        name->setText(u"  "_s);
        d->saveSettings();
        test::step();
        QCOMPARE(test::noticeOn(d), u"Store name is required"_s);
        name->setText(u" Lake View Cafe "_s);
        test::click(d->swatches()->tile(u"teal"_s));
        test::click(test::findByName<QPushButton>(d, u"storeSettingsGstIncluded"_s));
        // Entry 0 is the active state, as the body below shows with "is_active":true. The store
        // was opened as inactive, so this is a real change.
        qobject_cast<QComboBox*>(test::findByName(d, u"storeSettingsStatus"_s))->setCurrentIndex(0);
        d->setLogo(u"/uploads/l.png"_s);
        const int before = fx.fake->requestCount();
        d->saveSettings();
        // The two waits belong together: the first sees the request leave, the second sees its
        // answer dealt with. The second alone could already be true before saving had begun.
        QVERIFY(test::waitUntil([&] { return fx.fake->requestCount() > before; }));
        QVERIFY(test::waitUntil([&] { return !d->isSaving(); }));
        test::step();
        QCOMPARE(lastBody(*fx.fake, "PUT", "/api/superadmin/businesses/7"),
                 QByteArray(R"({"name":"Lake View Cafe","description":"","is_active":true,"gst_number":"","gst_type":"included","site_color":"teal","logo_url":"/uploads/l.png"})"));
        QCOMPARE(d->bannerText(), banner);
        if (!notice.isEmpty())
            QCOMPARE(test::noticeOn(d), notice);
        if (!banner.isEmpty())
            QVERIFY(test::waitUntil([&] { return d->bannerText().isEmpty(); }, 2000));
        // The form keeps every edit either way.
        QCOMPARE(d->form().siteColor, u"teal"_s);
    }

    // A logo address of blanks set through the dialog removes the logo: the save sends an empty
    // address, as null would keep the store's logo.
    void blankLogoAddressRemovesLogo() {
        // The answer has no logo_url, so the listing's /uploads/main.png stays in the form, and
        // there is a logo to remove. That is why the button first offers to change the logo and,
        // once it is gone, to upload one.
        fx.fake->on("GET", "/api/superadmin/businesses/1", 200, R"({"id":1,"name":"Main Road","is_active":1})");
        fx.fake->on("PUT", "/api/superadmin/businesses/1", 200, "{}");
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        StoreDetailPage* d = screen->detail();
        screen->openStoreDetail(screen->listing()->model()->record<BusinessModel>(0));
        QVERIFY(test::waitUntil([&] { return !d->isDetailLoading(); }));
        QCOMPARE(test::findByName<QPushButton>(d, u"storeSettingsLogo"_s)->text(), u"Change Store Logo"_s);
        d->showLogoDialog();
        FormDialog* dialog = test::shownFormDialog(u"storeLogoDialog"_s);
        QVERIFY(dialog);
        QCOMPARE(qobject_cast<QLineEdit*>(dialog->field(u"url"_s))->text(), u"/uploads/main.png"_s);
        qobject_cast<QLineEdit*>(dialog->field(u"url"_s))->setText(u"   "_s);
        dialog->submit();
        // In the form a removed logo is an optional without a value. The save turns it into an
        // empty text, while the quick edit's null leaves the store's logo alone.
        QVERIFY(test::waitUntil([&] { return !d->form().logoUrl.has_value(); }));
        test::step();
        QCOMPARE(test::findByName<QPushButton>(d, u"storeSettingsLogo"_s)->text(), u"Upload Store Logo"_s);
        QVERIFY(!test::findByName<QPushButton>(d, u"storeSettingsRemoveLogo"_s)->isVisibleTo(d));
        d->saveSettings();
        // lastBody is empty until the PUT has been recorded, so this waits for the request itself.
        // The rest of the body comes from the record, since the answer left out the description,
        // GST and colour.
        QVERIFY(test::waitUntil([&] { return !lastBody(*fx.fake, "PUT", "/api/superadmin/businesses/1").isEmpty(); }));
        QCOMPARE(lastBody(*fx.fake, "PUT", "/api/superadmin/businesses/1"),
                 QByteArray(R"({"name":"Main Road","description":"Flagship","is_active":true,"gst_number":"29ABCDE1234F1Z5","gst_type":"included","site_color":"blue","logo_url":""})"));
    }

    // Back while the detail loads shows the directory and reads the list again.
    void backWhileLoadingReloadsList() {
        fx.fake->on("GET", "/api/superadmin/businesses/7", heldDetail());
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        screen->openStoreDetail(screen->listing()->model()->record<BusinessModel>(1));
        // The detail request must be on its way before Back is pressed. Otherwise the test would
        // leave a page that is not loading yet, and the count taken next could still include that
        // request.
        QVERIFY(test::waitUntil([&] { return fx.fake->heldCount() == 1; }));
        const int before = fx.fake->requestCount();
        test::click(test::findByName<QPushButton>(screen->detail(), u"storeDetailBack"_s));
        test::step();
        QVERIFY(!screen->isShowingDetail());
        QVERIFY(test::waitUntil([&] { return fx.fake->requestCount() > before; }));
        // The request at position `before` is the first one sent after the click, and it must be
        // the directory's read. The late detail answer is let go afterwards and may not give the
        // page a detail.
        QCOMPARE(fx.fake->requests().at(before).path(), QByteArray("/api/superadmin/businesses"));
        // The late answer changes nothing on the page that was left.
        QVERIFY(fx.fake->releaseHeld());
        QTest::qWait(100);
        test::step();
        QVERIFY(!screen->detail()->detail().has_value());
    }

    void removeUserNotices_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("detailReads");
        QTest::newRow("removed") << 200 << u"User removed successfully"_s << 1;
        QTest::newRow("refused") << 500 << u"Failed to delete user"_s << 0;
        QTest::newRow("refused with a reason") << 403 << u"Failed to delete user: You may not delete this account"_s << 0;
    }
    void removeUserNotices() {
        QFETCH(int, status);
        QFETCH(QString, notice);
        QFETCH(int, detailReads);
        fx.fake->on("GET", "/api/superadmin/businesses/7", 200, kDetail7);
        // The 403 row has a reason in its answer, which appears after the colon in the notice. The
        // 500 row has an empty object and shows the general text alone.
        fx.fake->on("DELETE", "/api/superadmin/users/31", status,
                    status == 403 ? QByteArray(R"({"error":"You may not delete this account"})") : "{}");
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        StoreDetailPage* d = screen->detail();
        screen->openStoreDetail(screen->listing()->model()->record<BusinessModel>(1));
        QVERIFY(test::waitUntil([&] { return !d->isDetailLoading(); }));
        test::step();
        // The row's object name ends in the user's id, here Asha's 31. The remove button is looked
        // for inside that row, because its own name says nothing about the user.
        auto* row = test::findByName(d, u"storeStaffRow_31"_s);
        QVERIFY(row);
        test::click(test::findByName<QToolButton>(row, u"storeStaffRemove"_s));
        QPushButton* yes = nullptr;
        QVERIFY(test::waitUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != screen.get())
                    if (auto* b = test::findByText(w, u"Remove"_s))
                        yes = qobject_cast<QPushButton*>(b);
            return yes != nullptr;
        }));
        QVERIFY(test::findByText(yes->window(), u"Are you sure you want to remove user \"Asha\" from this store?"_s));
        const int before = fx.fake->requestCount();
        test::click(yes);
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(d).isEmpty(); }));
        QCOMPARE(test::noticeOn(d), notice);
        // A refusal must cause no read of the detail, and something that should not happen cannot
        // be waited for. The pause gives an unwanted read time to show up before the requests are
        // counted.
        QTest::qWait(100);
        test::step();
        int reads = 0;
        for (int i = before; i < fx.fake->requestCount(); ++i)
            if (fx.fake->requests().at(i).path() == "/api/superadmin/businesses/7")
                ++reads;
        QCOMPARE(reads, detailReads);
    }

    // A tile is marked only when the value is its key to the letter. "Emerald" is the name a tile
    // shows, not a key, and a colour in hex belongs to no tile. In both cases current() keeps the
    // value as given, so a save does not replace a colour the tiles cannot show.
    void swatchesMarkOnlyExactKeys_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("marked");
        QTest::newRow("key") << u"orange"_s << u"orange"_s;
        QTest::newRow("capital") << u"Emerald"_s << QString();
        QTest::newRow("hex") << u"#1A2B3C"_s << QString();
    }
    void swatchesMarkOnlyExactKeys() {
        QFETCH(QString, value);
        QFETCH(QString, marked);
        SiteColourSwatches s;
        s.setCurrent(value);
        QCOMPARE(s.markedKey(), marked);
        QCOMPARE(s.current(), value);
        QCOMPARE(s.tiles().size(), 7);
        QStringList names;
        for (QAbstractButton* t : s.tiles())
            names << t->accessibleName();
        // The names are compared in the order of the tiles. They are what assistive tools read
        // out, and they differ from the keys that are sent: "orange" and "teal" do not appear
        // among them.
        QCOMPARE(names, (QStringList{u"Emerald"_s, u"Ocean"_s, u"Royal"_s, u"Crimson"_s, u"Sunset"_s, u"Midnight"_s, u"Cyan"_s}));
    }

    void staffAdd_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cashier");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        // The password goes exactly as typed.
        QTest::newRow("admin added") << 201 << false
            << QByteArray(R"({"name":"Neha Rao","email":"neha","password":" s3cret ","role":"admin","business_id":7})")
            << u"User added successfully!"_s;
        QTest::newRow("cashier refused") << 400 << true
            << QByteArray(R"({"name":"Neha Rao","email":"neha","password":" s3cret ","role":"cashier","business_id":7})")
            << u"Failed to add user"_s;
        QTest::newRow("login taken") << 409 << false
            << QByteArray(R"({"name":"Neha Rao","email":"neha","password":" s3cret ","role":"admin","business_id":7})")
            << u"Failed to add user: An account with the login neha already exists"_s;
    }
    // The dialog is sent three times: with a blank name, with a password that is too short, and in
    // full. The first two must stop at their field. The third is compared with the scripted body,
    // in which business_id is the opened store's 7 as a number.
    void staffAdd() {
        QFETCH(int, status);
        QFETCH(bool, cashier);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        fx.fake->on("GET", "/api/superadmin/businesses/7", 200, kDetail7);
        fx.fake->on("POST", "/api/superadmin/users", status,
                    status == 409 ? QByteArray(R"({"error":"An account with the login neha already exists"})") : "{}");
        auto screen = makeScreen(kTwoStores);
        QVERIFY(screen);
        StoreDetailPage* d = screen->detail();
        screen->openStoreDetail(screen->listing()->model()->record<BusinessModel>(1));
        QVERIFY(test::waitUntil([&] { return !d->isDetailLoading(); }));
        d->addUser();
        FormDialog* dialog = test::shownFormDialog(u"storeAddUserDialog"_s);
        QVERIFY(dialog);
        qobject_cast<QLineEdit*>(dialog->field(u"name"_s))->setText(u"   "_s);
        qobject_cast<QLineEdit*>(dialog->field(u"email"_s))->setText(u"neha"_s);
        qobject_cast<QLineEdit*>(dialog->field(u"password"_s))->setText(u" s3cret "_s);
        dialog->submit();
        test::step();
        QCOMPARE(dialog->fieldError(u"name"_s), u"Please fill all fields"_s);
        // Four characters at least, counted as typed.
        qobject_cast<QLineEdit*>(dialog->field(u"name"_s))->setText(u" Neha Rao"_s);
        // With its leading blank " ab" has three characters, one short of the limit. The name is
        // valid by now, so the refusal can only come from the password.
        qobject_cast<QLineEdit*>(dialog->field(u"password"_s))->setText(u" ab"_s);
        dialog->submit();
        test::step();
        QCOMPARE(dialog->fieldError(u"password"_s), u"Password must be at least 4 characters long."_s);
        qobject_cast<QLineEdit*>(dialog->field(u"password"_s))->setText(u" s3cret "_s);
        // Admin is the role when the dialog opens, so the rows that expect "admin" touch nothing
        // and only the cashier row presses a button.
        if (cashier)
            test::click(test::findByName<QPushButton>(dialog, u"roleCashier"_s));
        const int before = fx.fake->requestCount();
        dialog->submit();
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(d).isEmpty(); }));
        QCOMPARE(test::noticeOn(d), notice);
        QCOMPARE(lastBody(*fx.fake, "POST", "/api/superadmin/users"), body);
        test::step();
        // The two refused rows expect no read of the detail, hence the fixed pause before
        // counting. A success reads it once, which is how the new user gets into the staff list.
        QTest::qWait(100);
        int detailReads = 0;
        for (int i = before; i < fx.fake->requestCount(); ++i)
            if (fx.fake->requests().at(i).path() == "/api/superadmin/businesses/7")
                ++detailReads;
        QCOMPARE(detailReads, status == 201 ? 1 : 0);
        // A refusal keeps the dialog with what was typed and why.
        if (status != 201) {
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->formError(), notice);
            QCOMPARE(qobject_cast<QLineEdit*>(dialog->field(u"password"_s))->text(), u" s3cret "_s);
        }
    }

    // One width on each side of the layout's limits. The wide page has its four figures in one row
    // and its cards next to each other; the narrow one has two rows of two figures and the cards
    // one below the other.
    void layoutThresholds_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("figureColumns");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("wide") << 1300 << 4 << true;
        QTest::newRow("narrow") << 700 << 2 << false;
    }
    void layoutThresholds() {
        QFETCH(int, width);
        QFETCH(int, figureColumns);
        QFETCH(bool, sideBySide);
        fx.fake->on("GET", "/api/superadmin/businesses/7", 200, kDetail7);
        auto screen = makeScreen(kTwoStores, width);
        QVERIFY(screen);
        screen->openStoreDetail(screen->listing()->model()->record<BusinessModel>(1));
        QVERIFY(test::waitUntil([&] { return !screen->detail()->isDetailLoading(); }));
        test::step();
        QCOMPARE(screen->detail()->figureCards()->columnCount(), figureColumns);
        QCOMPARE(screen->detail()->cardsSideBySide(), sideBySide);
    }

    void screenshots_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::newRow("wide light") << 1300 << false;
        QTest::newRow("wide dark") << 1300 << true;
        QTest::newRow("narrow light") << 760 << false;
        QTest::newRow("narrow dark") << 760 << true;
    }
    // Takes the list and then the detail page through the same checks: the figures shown, names
    // for assistive tools, the Tab order and a picture. The answer for store 1 has two users with
    // full data, so the picture shows a filled staff list.
    void screenshots() {
        QFETCH(int, width);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        fx.fake->on("GET", "/api/superadmin/businesses/1", 200,
                    R"({"id":1,"name":"Main Road","description":"Flagship","is_active":1,"gst_type":"included","site_color":"blue",)"
                    R"("total_revenue":98765.4,"total_bills":12,"product_count":40,)"
                    R"("users":[{"id":31,"name":"Asha","email":"asha@main","role":"admin"},{"id":32,"name":"Ravi","email":"ravi@main","role":"cashier"}]})");
        auto screen = makeScreen(kTwoStores, width);
        QVERIFY(screen);
        const bool wide = width >= 1000;
        const QString size = wide ? u"wide"_s : u"narrow"_s;
        const QString theme = dark ? u"dark"_s : u"light"_s;
        StoresListPage* list = screen->listing();
        QCOMPARE(list->bodyState(), ListPage::BodyState::Table);
        QCOMPARE(list->paginationBar()->rangeText(), u"Showing 1-3 of 3 stores"_s);
        // Walks the accessible tree and demands a name for every control, as a button that shows
        // only an icon would otherwise be read out as nothing. The message describes the node that
        // has none.
        for (const test::AccessibleNode& n : test::accessibleTree(screen.get()))
            if (test::isAccessibleControl(n.role))
                QVERIFY2(!n.name.trimmed().isEmpty(), qPrintable(test::describeNode(n)));
        // The controls that Tab reaches, in a list of plain widgets. The search field and the
        // switch to cards must be among them, or they could not be used without a mouse.
        const QList<QWidget*> stops = test::tabStops(screen.get());
        QVERIFY(stops.contains(list->searchField()));
        QVERIFY(stops.contains(static_cast<QWidget*>(list->cardsViewButton())));
        QVERIFY(QFile::exists(test::saveScreenshot(screen.get(), u"stores_list_%1_%2"_s.arg(size, theme))));

        screen->openStoreDetail(list->model()->record<BusinessModel>(0));
        StoreDetailPage* d = screen->detail();
        QVERIFY(test::waitUntil([&] { return !d->isDetailLoading(); }));
        test::step();
        QCOMPARE(d->figureText(u"revenue"_s), u"₹98,765"_s);
        QCOMPARE(d->swatches()->markedKey(), u"blue"_s);
        for (const test::AccessibleNode& n : test::accessibleTree(screen.get()))
            if (test::isAccessibleControl(n.role))
                QVERIFY2(!n.name.trimmed().isEmpty(), qPrintable(test::describeNode(n)));
        const QList<QWidget*> detailStops = test::tabStops(screen.get());
        // Each tile must be a Tab stop of its own. Putting the tiles into a group with a single
        // stop and arrow keys would fail here.
        for (QAbstractButton* t : d->swatches()->tiles())
            QVERIFY2(detailStops.contains(t), "swatch off the Tab path");
        QVERIFY(detailStops.contains(test::findByName(d, u"storeSettingsSave"_s)));
        QVERIFY(QFile::exists(test::saveScreenshot(screen.get(), u"stores_detail_%1_%2"_s.arg(size, theme))));
        test::applyTheme(false);
    }
};

// Supplies a main() that creates the QApplication the widgets need and runs the slots. The class
// is declared in this source file and not in a header, so the generated .moc has to be included
// after it, or its meta-object code would be missing when linking.
QTEST_MAIN(TestStoresPage)
#include "tst_stores_page.moc"

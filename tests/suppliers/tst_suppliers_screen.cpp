// The suppliers page against the fake service: figures, the search the service answers as it is
// typed (late answers dropped), the body by width, the actions each role gets, the store of a
// super-admin, and the editor and the deletion with their request bodies and refusals.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "text_fit.h"
#include "widget_helpers.h"

#include "models/user_session.h"
#include "views/common/dialogs/contact_form_dialog.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/notices.h"
#include "views/common/tables/record_delegates.h"
#include "views/suppliers/suppliers_screen.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// 1,000,000 + 234,567.6 + 0 = 12,34,567.6 spent over 3 + 4 + 0 purchases.
const QByteArray kSuppliers = R"([
 {"id":5,"business_id":12,"name":"Metro Wholesale","phone":"+91 9876543210","email":"orders@metro.in","description":"Weekly dry goods","expense_count":3,"total_spent":1000000},
 {"id":6,"business_id":12,"name":"Amul Dairy","phone":"","email":"milk@amul.in","description":null,"expense_count":4,"total_spent":234567.6},
 {"id":7,"business_id":99,"name":"Quiet Traders","phone":null,"email":null,"expense_count":0,"total_spent":0,"created_at":"2026-01-01T10:00:00Z"}
])";

// Added to the wanted body width to get the window width: a body of 720 needs a window of 768.
// bodyByWidth() compares the result with the real body, so a change of the page's margins shows up
// there.
constexpr int kSideMargins = 48; // the list page's own left and right margins

} // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so scripted
// answers and sign-ins do not carry over. A test scripts the fake service, drives the page, then
// compares what is visible with the requests the fake recorded. Answers arrive through the event
// loop, so a check on their effect has to wait for it first.
class TestSuppliersScreen : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Exists only between init() and cleanup(). Pages are built on its repository and sign-in
    // state, so a page must be gone before this is reset; the tests ensure that by owning the
    // page, or its window, locally.
    std::unique_ptr<test::AppProviders> app;

    // Waits for the sign-in coroutine to finish, so the user is in place before a page is built.
    // Every role gets the same store, 12 in the requests, a super-admin included;
    // superAdminStore() relies on that for its first read.
    void signIn(const QString& role) {
        QCoro::waitFor(app->auth.setUser(
            UserSession{.id = 7, .name = u"Asha"_s, .email = u"a@x.in"_s, .role = role, .businessId = test::kShop}));
    }
    // Gives a shown page whose first read has ended, or null when that takes too long. QVERIFY
    // cannot be used here because it returns without a value, so the callers check the pointer
    // themselves.
    std::unique_ptr<SuppliersScreen> makePage(const QString& role = u"admin"_s, int bodyWidth = 1200) {
        signIn(role);
        auto page = std::make_unique<SuppliersScreen>(SuppliersScreen::Services{app->repo(), app->auth});
        // A failed read counts as settled too; without the Error state here failedReadSaysSo()
        // would get null instead of a page to look at.
        if (!test::showAndSettle(page.get(), bodyWidth + kSideMargins, 860, [&] { return page->hasLoaded() || page->bodyState() == ListPage::BodyState::Error; }))
            return nullptr;
        return page;
    }
    // The list reads (GET) to the suppliers path.
    QList<test::RecordedRequest> supplierReads() const { return fx.fake->requestsTo("GET", "/api/suppliers"); }
    // Row actions are triggered by row number while the tests think in supplier ids; this
    // translates between the two.
    int rowOf(SuppliersScreen* page, qint64 id) { return test::rowWithId<Supplier>(page->model(), id); }
    // Finds the editor by its object name, waiting up to 2000 ms because it may open after the
    // click returns. The result is null when none appears, so callers verify it.
    ContactFormDialog* editorOf(SuppliersScreen* page) {
        ContactFormDialog* d = nullptr;
        // The assignment inside the condition is intended: the pointer found by the successful try
        // is the one returned.
        test::waitUntil([&] { return (d = page->findChild<ContactFormDialog*>(u"supplierEditor"_s)) != nullptr; }, 2000);
        return d;
    }
    // Overwrites all four fields, so in an edit nothing of the supplier's old values is left.
    // Passing {} gives an empty text.
    static void fill(ContactFormDialog* d, const QString& name, const QString& phone, const QString& email,
                     const QString& notes) {
        d->nameField()->setText(name);
        d->phoneField()->setText(phone);
        d->emailField()->setText(email);
        d->setExtraText(notes);
    }

private Q_SLOTS:
    void init() {
        fx.setUp();
        // Registered by path without a query, so the same three suppliers answer the reads for
        // stores 12, 13 and 14. A test that needs another answer registers its own over this one.
        fx.fake->on("GET", "/api/suppliers", 200, kSuppliers);
        // The signed-in user's store, 12, is absent from this list. That is what makes a
        // super-admin's page move on to store 13.
        fx.fake->on("GET", "/api/superadmin/businesses", 200,
                    R"([{"id":13,"name":"Lake View"},{"id":14,"name":"Hill Top"}])");
        // Needs the fake's address, so it comes after fx.setUp().
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
    }
    // The order matters: the providers go before the fake service they talk to is taken down.
    void cleanup() {
        Notices::hide(nullptr);
        app.reset();
        fx.tearDown();
        test::step();
    }

    // The figures over the list the last load returned; the first read goes to the user's store.
    void figuresAndFirstRead() {
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        QCOMPARE(page->cardValue(u"suppliers"_s), u"3"_s);
        QCOMPARE(page->cardValue(u"expenses"_s), u"7"_s);
        // The sum 1234567.6 is rounded to whole rupees, giving 1234568, and grouped the Indian
        // way: three digits, then pairs.
        QCOMPARE(page->cardValue(u"purchased"_s), u"₹12,34,568"_s);
        // Exactly one read: opening the page must not load the list twice for a user with a fixed
        // store.
        QCOMPARE(supplierReads().size(), 1);
        // The store travels twice, in the query and in the x-business-id header, and both have to
        // agree.
        QCOMPARE(supplierReads().at(0).target, QByteArray("/api/suppliers?business_id=12"));
        QCOMPARE(supplierReads().at(0).header("x-business-id"), QByteArray("12"));
        // The service's order, its figures in the cells.
        QAbstractItemModel* m = page->tableView()->model();
        // Metro before Amul shows that the page does not sort by name.
        QCOMPARE(m->index(0, 0).data().toString(), u"Metro Wholesale"_s);
        QCOMPARE(m->index(1, 0).data().toString(), u"Amul Dairy"_s);
        QCOMPARE(m->index(1, 2).data().toString(), u"Not specified"_s); // an empty phone
        // 234567.6 is rounded for display here as well, to 2,34,568; the total above is still
        // right because it is rounded after adding, not before.
        QCOMPARE(m->index(1, 5).data().toString(), u"₹2,34,568"_s);
        QCOMPARE(m->index(1, 6).data().toString(), u"4 purchases"_s);
        QVERIFY(page->tableView()->isColumnHidden(1)); // the cards' contact line
    }

    // The window's width decides (the body is 48 narrower): from 768 a table, below it cards.
    void bodyByWidth_data() {
        QTest::addColumn<int>("bodyWidth");
        QTest::addColumn<bool>("table");
        // The two rows sit on either side of the limit: 719 + 48 = 767 gives cards, 720 + 48 = 768
        // gives the table.
        QTest::newRow("767: cards") << 719 << false;
        QTest::newRow("768: table") << 720 << true;
    }
    void bodyByWidth() {
        QFETCH(int, bodyWidth);
        QFETCH(bool, table);
        auto page = makePage(u"admin"_s, bodyWidth);
        QVERIFY(page);
        // Confirms that the body really got the width asked for; otherwise the row would test some
        // other width and could pass by chance.
        QCOMPARE(page->body()->width(), bodyWidth);
        QCOMPARE(page->bodyState(), table ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        // The short caption is for the narrow layout only. The accessible name stays "Add
        // Supplier" in both, so a screen reader still hears what is added.
        QCOMPARE(page->primaryButton()->text(), table ? u"Add Supplier"_s : u"Add"_s);
        QCOMPARE(page->primaryButton()->accessibleName(), u"Add Supplier"_s);
    }

    // A supplier without phone and e-mail: "Supplier" under its name, "Not specified" twice.
    void cardsOnNarrowWindows() {
        // A body of 700 makes a window of 748, below the 768 limit.
        auto page = makePage(u"admin"_s, 700);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
        // One subtitle per fallback step: the first supplier has both contacts and shows the
        // phone, the second has an empty phone and shows the e-mail, the third has neither and
        // shows the plain word.
        const QStringList subtitles{u"+91 9876543210"_s, u"milk@amul.in"_s, u"Supplier"_s};
        for (int r = 0; r < 3; ++r) {
            const auto t = RecordCardDelegate::textsOf(page->cardList()->model()->index(r, 0));
            QCOMPARE(t.subtitle, subtitles[r]);
        }
        const auto quiet = RecordCardDelegate::textsOf(page->cardList()->model()->index(2, 0));
        QCOMPARE(quiet.title, u"Quiet Traders"_s);
        // Zero spending and zero purchases are printed as figures, not left blank.
        QCOMPARE(quiet.amount, u"₹0"_s);
        QCOMPARE(quiet.badge, u"0 purchases"_s);
        QCOMPARE(quiet.details, u"PHONE NUMBER: Not specified  ·  EMAIL ADDRESS: Not specified"_s);
        QCOMPARE(quiet.actions.size(), 2);
    }

    // Who gets which row actions; adding is for every role.
    void actionsByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<bool>("actionColumnShown");
        QTest::newRow("admin") << u"admin"_s << u"Edit, Delete"_s << true;
        QTest::newRow("manager") << u"manager"_s << u"Edit, Delete"_s << true;
        QTest::newRow("super-admin") << u"superadmin"_s << u"Edit, Delete"_s << true;
        // The cashier's cells are expected to be empty as well as hidden, so the actions are
        // missing from the model and not merely out of sight.
        QTest::newRow("cashier") << u"cashier"_s << QString() << false;
    }
    void actionsByRole() {
        QFETCH(QString, role);
        QFETCH(QString, actions);
        QFETCH(bool, actionColumnShown);
        auto page = makePage(role);
        QVERIFY(page);
        RecordTableModel* m = page->model();
        // The actions are in the last column whatever the role. For a cashier the column is hidden
        // but still counted, which is why its cells can be read below.
        const int column = m->columnCount() - 1;
        QCOMPARE(page->tableView()->isColumnHidden(column), !actionColumnShown);
        for (int r = 0; r < m->rowCount(); ++r)
            QCOMPARE(m->index(r, column).data().toString(), actions);
        QVERIFY(page->primaryButton()->isVisible());
        // Asking anyway does nothing for a cashier.
        page->confirmDelete(5);
        test::step();
        // One comparison covers both cases: the question appears for roles that may delete, and
        // must not appear for a cashier even though confirmDelete() was called directly.
        QCOMPARE(page->findChild<QDialog*>(u"confirmDialog"_s) != nullptr, actionColumnShown);
        if (auto* d = page->findChild<QDialog*>(u"confirmDialog"_s))
            d->reject();
        // The empty box offers the first supplier to every role.
        fx.fake->on("GET", "/api/suppliers", 200, "[]");
        // The empty list is scripted before the reload, so the read it starts gets the new answer.
        page->reload();
        QVERIFY(test::waitUntil([&] { return page->bodyState() == ListPage::BodyState::Empty; }));
        QVERIFY(page->emptyActionButton()->isVisible());
        QCOMPARE(page->emptyActionButton()->text(), u"Add First Supplier"_s);
        QVERIFY(test::click(page->emptyActionButton()));
        QVERIFY(editorOf(page.get()));
    }

    // Each change of the text asks the service at once; an answer to an older text that comes
    // late never replaces the newer one.
    void searchAsTypedDropsLateAnswers() {
        auto page = makePage();
        QVERIFY(page);
        // Replaces the fixed answer by one that depends on the query. The answer to "m" is held
        // back 400 ms and lists three suppliers, the one to "metro w" comes at once with one, so a
        // late overwrite would show as 3 instead of 1.
        fx.fake->route("GET", "/api/suppliers", [](const test::RecordedRequest& r) {
            const QByteArray q = r.query();
            if (q == "business_id=12&search=m")
                return test::ScriptedResponse{200, kSuppliers, "application/json", {}, 400};
            if (q == "business_id=12&search=metro%20w")
                return test::ScriptedResponse{200, R"([{"id":5,"name":"Metro Wholesale","business_id":12}])"};
            if (q == "business_id=12&search=zz")
                return test::ScriptedResponse{200, "[]"};
            // Reached when the search text is cleared: the query is then just business_id=12.
            return test::ScriptedResponse{200, kSuppliers};
        });
        // Forgets the opening read, so the counts below start at zero.
        fx.fake->clearRequests();
        page->searchField()->setText(u"m"_s);
        page->searchField()->setText(u"metro w"_s);
        // Two reads for two changes made back to back: typing is not gathered up behind a delay,
        // and the first request is still sent although the second follows at once.
        QVERIFY(test::waitUntil([&] { return supplierReads().size() == 2; }));
        QCOMPARE(supplierReads().at(0).target, QByteArray("/api/suppliers?business_id=12&search=m"));
        // The space in the typed text must arrive encoded as %20.
        QCOMPARE(supplierReads().at(1).target, QByteArray("/api/suppliers?business_id=12&search=metro%20w"));
        QVERIFY(test::waitUntil([&] { return page->model()->filteredCount() == 1; }));
        // 600 ms is longer than the 400 ms delay, so the old answer has had its chance to do harm
        // before the count is checked again.
        QTest::qWait(600); // the late answer to "m" arrives and is dropped
        test::step();
        QCOMPARE(page->model()->filteredCount(), 1);
        // The figures follow the search result, not the full list: one match, one supplier.
        QCOMPARE(page->cardValue(u"suppliers"_s), u"1"_s);

        // With a search text the empty box speaks of the search and not of a store without
        // suppliers.
        page->searchField()->setText(u"zz"_s);
        QVERIFY(test::waitUntil([&] { return page->bodyState() == ListPage::BodyState::Empty; }));
        QCOMPARE(test::findByName<QLabel>(page.get(), u"listPageEmptyTitle"_s)->text(),
                 u"No suppliers match your search"_s);
        QCOMPARE(test::findByName<QLabel>(page.get(), u"listPageEmptyText"_s)->text(),
                 u"Try adjusting your search query"_s);
        QCOMPARE(page->cardValue(u"purchased"_s), u"₹0"_s);
        page->searchField()->clear();
        QVERIFY(test::waitUntil([&] { return page->model()->filteredCount() == 3; }));
        // Clearing the field drops the search parameter altogether instead of sending it empty.
        QCOMPARE(supplierReads().last().target, QByteArray("/api/suppliers?business_id=12"));
    }

    // A list that could not be read says so, with Retry; never "No suppliers added yet".
    void failedReadSaysSo() {
        // Scripted before makePage(), because the page reads as soon as it is opened.
        fx.fake->on("GET", "/api/suppliers", 500, R"({"error":"down"})");
        auto page = makePage();
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Error);
        // The service's own word, "down", is not shown; a failed read has one fixed message.
        QCOMPARE(page->errorText(), u"Exception: The suppliers could not be loaded."_s);
        QCOMPARE(test::findByName<QLabel>(page.get(), u"listPageErrorTitle"_s)->text(), u"Failed to load suppliers"_s);
        // The good answer must be in place before Retry is pressed, since the press starts a new
        // read.
        fx.fake->on("GET", "/api/suppliers", 200, kSuppliers);
        QVERIFY(test::click(test::findByName(page.get(), u"listPageRetry"_s)));
        QVERIFY(test::waitUntil([&] { return page->bodyState() == ListPage::BodyState::Table; }));
    }

    // Destroys the page while its read is still under way, then lets the answer through. There is
    // nothing to compare: the test passes when the late answer touches nothing of the deleted
    // page.
    void leavingDuringALoad() {
        // The last value holds the answer back until releaseAllHeld().
        fx.fake->on("GET", "/api/suppliers", test::ScriptedResponse{200, kSuppliers, "application/json", {}, 0, true});
        signIn(u"admin"_s);
        // makePage() cannot be used here: it waits for the load to end, which a held answer
        // prevents.
        auto page = std::make_unique<SuppliersScreen>(SuppliersScreen::Services{app->repo(), app->auth});
        // Makes sure the request has reached the service before the page goes; otherwise there
        // would be no answer on its way.
        QVERIFY(fx.fake->waitForRequests(1));
        page.reset();
        fx.fake->releaseAllHeld();
        QTest::qWait(100);
        test::step();
    }

    // A super-admin's own store is not listed: the first store is chosen and read; the editor and
    // the deletion go to that store too.
    void superAdminStore() {
        auto page = makePage(u"superadmin"_s);
        QVERIFY(page);
        // The first read goes to the user's own store 12, the second to 13 once the store list is
        // known. makePage() may return after the first, so both are awaited here.
        QVERIFY(test::waitUntil([&] { return supplierReads().size() == 2 && page->hasLoaded(); }));
        test::step();
        QCOMPARE(page->selectedStore(), std::optional<qint64>(13));
        QCOMPARE(page->storeFilter()->fieldLabel(), u"Lake View"_s);
        QCOMPARE(supplierReads().at(0).target, QByteArray("/api/suppliers?business_id=12"));
        QCOMPARE(supplierReads().at(1).target, QByteArray("/api/suppliers?business_id=13"));
        // A store id that is not in the list falls back to its number.
        QCOMPARE(page->storeName(99), u"Store #99"_s);
        // Column 1 is the store for a super-admin, while for an admin it is the hidden contact
        // line. Row 2 is Quiet Traders, whose business_id is 99.
        QCOMPARE(page->tableView()->model()->index(2, 1).data().toString(), u"Store #99"_s);
        QCOMPARE(page->businessId(), 13);

        fx.fake->on("PUT", "/api/suppliers/6", 200, "{}");
        fx.fake->on("DELETE", "/api/suppliers/7", 200, "{}");
        page->openEditor(page->listed(6));
        ContactFormDialog* d = editorOf(page.get());
        QVERIFY(d);
        QVERIFY(test::click(d->primaryButton()));
        QVERIFY(test::waitUntil([&] { return !fx.fake->requestsTo("/api/suppliers/6").isEmpty(); }));
        // Supplier 6 carries business_id 12 in the data, yet the request names 13: the chosen
        // store decides, not the one in the record.
        QCOMPARE(fx.fake->requestsTo("/api/suppliers/6").at(0).header("x-business-id"), QByteArray("13"));
        page->confirmDelete(7);
        QDialog* ask = test::confirmDialogOf(page.get());
        QVERIFY(ask);
        QVERIFY(test::clickText(ask, u"Delete"_s));
        QVERIFY(test::waitUntil([&] { return !fx.fake->requestsTo("/api/suppliers/7").isEmpty(); }));
        // requestsTo() with a path alone returns requests of any method, so the method is checked
        // separately.
        QCOMPARE(fx.fake->requestsTo("/api/suppliers/7").at(0).method, QByteArray("DELETE"));
        QCOMPARE(fx.fake->requestsTo("/api/suppliers/7").at(0).header("x-business-id"), QByteArray("13"));
        // Choosing another store reads it.
        page->chooseStore(14);
        QVERIFY(test::waitUntil([&] { return supplierReads().last().target == "/api/suppliers?business_id=14"; }));
    }

    // What the editor sends: trimmed values, blanks as null.
    void editorBodies_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QByteArray>("path");
        // Compared byte for byte, so the order of the keys and the absence of spaces are part of
        // the expectation.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        // The name loses its outer spaces. A phone of two spaces, an empty e-mail and notes of
        // three spaces all become null, and the notice shows the trimmed name.
        QTest::newRow("create, name only")
            << false << QStringList{u"  Metro Wholesale "_s, u"  "_s, u""_s, u"   "_s} << QByteArray("/api/suppliers")
            << QByteArray(R"({"business_id":12,"name":"Metro Wholesale","phone":null,"email":null,"description":null})")
            << u"Supplier \"Metro Wholesale\" added successfully!"_s;
        // Trimming works on the ends only: the line break inside the notes stays, the space after
        // "packets" goes.
        QTest::newRow("create, every field")
            << false
            << QStringList{u"Amul Dairy"_s, u" +91 9000000001 "_s, u" milk@amul.in"_s, u"Daily milk\npackets "_s}
            << QByteArray("/api/suppliers")
            << QByteArray(
                   R"({"business_id":12,"name":"Amul Dairy","phone":"+91 9000000001","email":"milk@amul.in","description":"Daily milk\npackets"})")
            << u"Supplier \"Amul Dairy\" added successfully!"_s;
        // An edit sends no business_id in its body; the store is named by the header alone. The
        // emptied phone goes out as null, so the old number is cleared instead of being left out.
        QTest::newRow("edit, fields emptied")
            << true << QStringList{u"Metro Cash"_s, u""_s, u" a@b.in "_s, u" "_s} << QByteArray("/api/suppliers/5")
            << QByteArray(R"({"name":"Metro Cash","phone":null,"email":"a@b.in","description":null})")
            << u"Supplier \"Metro Cash\" updated successfully!"_s;
    }
    void editorBodies() {
        QFETCH(bool, editing);
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        auto page = makePage();
        QVERIFY(page);
        // A create counts as saved only with status 201 and an id in the answer;
        // refusedSaveIsTold() covers what happens without them.
        fx.fake->on("POST", "/api/suppliers", 201, R"({"id":40,"name":"x","business_id":12})");
        fx.fake->on("PUT", "/api/suppliers/5", 200, "{}");
        fx.fake->clearRequests();
        // Each way in is the user's own: an edit starts from the row's action, a new supplier from
        // the page's button.
        if (editing)
            page->model()->triggerAction(rowOf(page.get(), 5), u"edit"_s);
        else
            QVERIFY(test::click(page->primaryButton()));
        ContactFormDialog* d = editorOf(page.get());
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), editing ? u"Edit Supplier"_s : u"Add New Supplier"_s);
        QCOMPARE(d->primaryButton()->text(), editing ? u"Update Supplier"_s : u"Save Supplier"_s);
        if (editing) // filled from the supplier
            QCOMPARE(d->emailField()->text(), u"orders@metro.in"_s);
        fill(d, typed[0], typed[1], typed[2], typed[3]);
        QVERIFY(test::click(d->primaryButton()));
        // The notice is the sign that the save has been answered; the request and the reload are
        // examined after it.
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        QCOMPARE(test::noticeOn(page.get()), notice);
        QList<test::RecordedRequest> sent = fx.fake->requestsTo(path);
        // After a create the list is read again from the same path, so the reads are taken out
        // before counting what was sent.
        sent.removeIf([](const test::RecordedRequest& r) { return r.method == "GET"; });
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).method, editing ? QByteArray("PUT") : QByteArray("POST"));
        QCOMPARE(sent.at(0).body, body);
        QCOMPARE(sent.at(0).header("x-business-id"), QByteArray("12"));
        test::step();
        // A successful save closes the editor, and one new read brings the list up to date.
        QVERIFY(!page->findChild<ContactFormDialog*>());
        QVERIFY(test::waitUntil([&] { return supplierReads().size() == 1; })); // read again
    }

    // Below a 500 wide window the editor takes the whole width and stacks phone over e-mail.
    void editorByWindowWidth_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("narrow");
        // 499 and 500 are the two sides of the limit. Here it is the window's own width that
        // counts, not the body's.
        QTest::newRow("window 499") << 499 << true;
        QTest::newRow("window 500") << 500 << false;
        QTest::newRow("window 1248") << 1248 << false;
    }
    void editorByWindowWidth() {
        QFETCH(int, windowWidth);
        QFETCH(bool, narrow);
        signIn(u"admin"_s);
        QWidget window;
        window.setMinimumSize(0, 0);
        window.resize(windowWidth, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Guards against a platform that forces another window size, which would make the 499 row
        // meaningless.
        QCOMPARE(window.width(), windowWidth);
        auto* page = new SuppliersScreen(SuppliersScreen::Services{app->repo(), app->auth});
        // The window owns the page from here on and deletes it when the test ends.
        page->setParent(&window);
        ContactFormDialog* d = page->openEditor();
        test::step();
        QCOMPARE(d->isNarrow(), narrow);
        // Both positions are taken in the dialog's coordinates, so they can be compared even if
        // the fields have different parents.
        const QPoint phone = d->phoneField()->mapTo(d, QPoint(0, 0));
        const QPoint email = d->emailField()->mapTo(d, QPoint(0, 0));
        if (narrow) {
            QCOMPARE(phone.x(), email.x());
            QVERIFY(email.y() > phone.y());
        } else {
            QCOMPARE(phone.y(), email.y());
            QVERIFY(email.x() > phone.x());
        }
        d->reject();
        test::step();
    }

    // A name of spaces only counts as blank. The message appears at the name field, the editor
    // stays open and no request of any kind leaves.
    void blankNameSendsNothing() {
        auto page = makePage();
        QVERIFY(page);
        fx.fake->clearRequests();
        ContactFormDialog* d = page->openEditor();
        fill(d, u"   "_s, u"9000000001"_s, {}, {});
        QVERIFY(test::click(d->primaryButton()));
        test::step();
        QCOMPARE(d->fieldError(u"name"_s), u"Please enter supplier name"_s);
        QVERIFY(d->isVisible());
        // Gives a request sent by mistake time to reach the fake before the count is read.
        QTest::qWait(50);
        QCOMPARE(fx.fake->requestCount(), 0);
    }

    // A refusal keeps the dialog open and usable, with what was typed, and says why.
    void refusedSaveIsTold_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("error");
        // The same text for three different failures: the service's "down" is not passed on,
        // unlike in a refused deletion, which quotes the reason.
        const QString notSaved = u"Error saving supplier: Exception: Failed to save supplier. Please try again."_s;
        QTest::newRow("create refused") << false << 500 << QByteArray(R"({"error":"down"})") << notSaved;
        // A success status is not enough: a create has to be answered with 201 exactly.
        QTest::newRow("create answered 200, not 201") << false << 200 << QByteArray(R"({"id":41})") << notSaved;
        // The right status without an id is refused too, as there is no supplier to refer to.
        QTest::newRow("create without an id") << false << 201 << QByteArray(R"({"name":"Metro"})") << notSaved;
        QTest::newRow("update refused")
            << true << 409 << QByteArray(R"({"error":"no"})")
            << u"Error saving supplier: Exception: Failed to update supplier. Please try again."_s;
    }
    void refusedSaveIsTold() {
        QFETCH(bool, editing);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, error);
        auto page = makePage();
        QVERIFY(page);
        fx.fake->on("POST", "/api/suppliers", status, answer);
        fx.fake->on("PUT", "/api/suppliers/6", status, answer);
        fx.fake->clearRequests();
        // A supplier opens the editor for an update, nullopt opens it for a new one.
        ContactFormDialog* d = page->openEditor(editing ? page->listed(6) : std::nullopt);
        fill(d, u"Metro"_s, u"9000000001"_s, {}, u"Bulk rice"_s);
        QVERIFY(test::click(d->primaryButton()));
        QVERIFY(test::waitUntil([&] { return !d->formError().isEmpty(); }));
        QCOMPARE(d->formError(), error);
        QVERIFY(d->isVisible());
        // The button was disabled while the request ran; it must come back so that the user can
        // try again.
        QVERIFY(d->primaryButton()->isEnabled());
        QVERIFY(d->nameField()->isEnabled());
        QCOMPARE(d->nameField()->text(), u"Metro"_s);
        QCOMPARE(d->values().extra, std::optional<QString>(u"Bulk rice"_s));
        QCOMPARE(supplierReads().size(), 0); // nothing to read again
        d->reject();
    }

    // Save is disabled while its request runs: a double press sends one request.
    void doublePressSavesOnce() {
        auto page = makePage();
        QVERIFY(page);
        // The answer takes 300 ms, which keeps the request running while the further presses are
        // made.
        fx.fake->on("POST", "/api/suppliers",
                    test::ScriptedResponse{201, R"({"id":40,"name":"Metro","business_id":12})", "application/json", {}, 300});
        fx.fake->clearRequests();
        ContactFormDialog* d = page->openEditor();
        fill(d, u"Metro"_s, {}, {}, {});
        // Three tries in a row: two clicks and the Return key, which could reach the save by
        // another way than the button.
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        QTest::mouseClick(d->primaryButton(), Qt::LeftButton);
        QTest::keyClick(d, Qt::Key_Return);
        // Checked with no waiting in between, so the lock has to be set by the press itself.
        // Cancel is locked as well, so the editor cannot be dismissed in the middle of a save.
        QVERIFY(!d->primaryButton()->isEnabled());
        QVERIFY(!d->cancelButton()->isEnabled());
        QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
        // The reload uses the same path, so only the POST requests are counted.
        int posts = 0;
        for (const test::RecordedRequest& r : fx.fake->requestsTo("/api/suppliers"))
            posts += r.method == "POST";
        QCOMPARE(posts, 1);
    }

    // A refusal names the service's reason when it gives one; a dropped connection says the
    // service was not reached.
    void deleteFlow_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("status"); // 0: the connection is dropped
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        // How often the list is read after the question is answered: once when the supplier is or
        // may be gone, not at all after a plain refusal or a cancel.
        QTest::addColumn<int>("reads");
        QTest::newRow("deleted") << true << 200 << QByteArray("{}") << u"Supplier \"Amul Dairy\" removed"_s << 1;
        // The answer has no error text, so the notice ends without a reason; the next row has one
        // and it is added after a colon.
        QTest::newRow("refused") << true << 500 << QByteArray("{}") << u"Failed to delete supplier"_s << 0;
        QTest::newRow("refused with a reason")
            << true << 409 << QByteArray(R"({"success":false,"error":"Supplier has 3 purchase orders"})")
            << u"Failed to delete supplier: Supplier has 3 purchase orders"_s << 0;
        // The supplier may be gone all the same: the list is read again and says so.
        QTest::newRow("connection dropped")
            << true << 0 << QByteArray() << u"The change may have gone through; this is the current state."_s << 1;
        QTest::newRow("cancelled") << false << 200 << QByteArray("{}") << QString() << 0;
    }
    void deleteFlow() {
        QFETCH(bool, confirmed);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        QFETCH(int, reads);
        auto page = makePage();
        QVERIFY(page);
        // Registered even for the cancelled row, where the test then shows that it is not used.
        fx.fake->on("DELETE", "/api/suppliers/6", test::answerOrDrop(status, answer));
        fx.fake->clearRequests();
        page->model()->triggerAction(rowOf(page.get(), 6), u"delete"_s);
        QDialog* ask = test::confirmDialogOf(page.get());
        QVERIFY(ask);
        QCOMPARE(ask->windowTitle(), u"Delete Supplier?"_s);
        QVERIFY(test::visibleTexts(ask).contains(
            u"Are you sure you want to remove \"Amul Dairy\"? Past expenses linked to this vendor will remain preserved."_s));
        QVERIFY(test::clickText(ask, confirmed ? u"Delete"_s : u"Cancel"_s));
        if (confirmed) {
            QVERIFY(test::waitUntil([&] { return !test::noticeOn(page.get()).isEmpty(); }));
            QCOMPARE(test::noticeOn(page.get()), notice);
            const QList<test::RecordedRequest> sent = fx.fake->requestsTo("/api/suppliers/6");
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.at(0).method, QByteArray("DELETE"));
            QCOMPARE(sent.at(0).header("x-business-id"), QByteArray("12"));
        }
        // Leaves time for a reload to arrive, so that an unwanted one is counted as well as an
        // expected one.
        QTest::qWait(50);
        test::step();
        QCOMPARE(supplierReads().size(), reads);
        // A cancelled question sends nothing, neither the deletion nor a read.
        if (!confirmed)
            QCOMPARE(fx.fake->requestCount(), 0);
        // The page must be usable again however the deletion ended.
        QVERIFY(page->body()->isEnabled());
    }

    // In a 1024 window beside the sidebar the page is 784 wide and shows the table: a phone number
    // as long as "+91 9876543210" is read whole (the other texts give way), and the row's buttons
    // stay in sight, a super-admin's STORE column included.
    void besideTheSidebar_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("dark");
        QTest::newRow("admin light") << u"admin"_s << false;
        QTest::newRow("admin dark") << u"admin"_s << true;
        QTest::newRow("super-admin light") << u"superadmin"_s << false;
    }
    void besideTheSidebar() {
        QFETCH(QString, role);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        // The theme outlives the test, and a failing check returns early; the guard puts the light
        // theme back in either case.
        auto restore = qScopeGuard([] { test::applyTheme(false); });
        signIn(role);
        QWidget window;
        auto* page = new SuppliersScreen(SuppliersScreen::Services{app->repo(), app->auth});
        QVERIFY(test::showBesideSidebar(window, page, 1024, 700, [&] { return page->hasLoaded(); }));
        QCOMPARE(page->bodyState(), ListPage::BodyState::Table);
        // Looked up by its heading because the STORE column shifts the positions for a
        // super-admin.
        int phone = -1;
        for (int c = 0; c < page->model()->columnCount(); ++c)
            if (page->model()->source().header(c) == u"PHONE NUMBER"_s)
                phone = c;
        QCOMPARE(test::cutCells(page->tableView(), phone), QStringList{});
        // A maximum of 0 means there is nothing to scroll sideways, so the last column with its
        // buttons is in view.
        QCOMPARE(page->tableView()->horizontalScrollBar()->maximum(), 0);
        test::saveScreenshot(&window, u"suppliers_in_window_1024_%1_%2"_s.arg(role, dark ? u"dark"_s : u"light"_s));
    }

    void screenshots_data() {
        test::addLookRows(1200, 640, "bodyWidth");
    }
    void screenshots() {
        QFETCH(int, bodyWidth);
        QFETCH(bool, dark);
        test::applyTheme(dark);
        // A super-admin's page is the fullest one, with the store filter and the store column.
        auto page = makePage(u"superadmin"_s, bodyWidth);
        QVERIFY(page);
        // The second read belongs to store 13; a picture taken before it could show the page in
        // the middle of the change.
        QVERIFY(test::waitUntil([&] { return supplierReads().size() == 2 && page->hasLoaded(); }));
        test::step();
        const bool wide = bodyWidth >= ListPage::wideFrom;
        QCOMPARE(page->bodyState(), wide ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        // The same total as for store 12, since the fake gives the same suppliers for each store.
        QCOMPARE(page->cardValue(u"purchased"_s), u"₹12,34,568"_s);
        QCOMPARE(page->storeFilter()->fieldLabel(), u"Lake View"_s);
        QVERIFY_CONTROLS_NAMED(page.get());
        // Only membership is checked, not the order in which Tab visits the controls.
        const QList<QWidget*> stops = test::tabStops(page.get());
        for (QWidget* w : {static_cast<QWidget*>(page->searchField()), static_cast<QWidget*>(page->primaryButton()),
                           static_cast<QWidget*>(page->refreshButton()), static_cast<QWidget*>(page->storeFilter())})
            QVERIFY2(stops.contains(w), qPrintable(w->objectName()));
        const QString name = u"suppliers_page_%1_%2"_s.arg(wide ? u"wide"_s : u"narrow"_s, dark ? u"dark"_s : u"light"_s);
        QVERIFY(QFile::exists(test::saveScreenshot(page.get(), name)));
        // The editor over it.
        ContactFormDialog* d = page->openEditor(page->listed(5));
        test::step();
        // The editor keeps its wide form even over the cards: a body of 640 means a window of 688,
        // still above its limit of 500.
        QCOMPARE(d->isNarrow(), false);
        QCOMPARE(d->nameField()->text(), u"Metro Wholesale"_s);
        QVERIFY_CONTROLS_NAMED(d);
        const QList<QWidget*> formStops = test::tabStops(d);
        for (QWidget* w : {static_cast<QWidget*>(d->nameField()), static_cast<QWidget*>(d->phoneField()),
                           static_cast<QWidget*>(d->emailField()), d->extraField()})
            QVERIFY2(formStops.contains(w), qPrintable(w->accessibleName()));
        QVERIFY(QFile::exists(test::saveScreenshot(d, u"supplier_editor_%1"_s.arg(dark ? u"dark"_s : u"light"_s))));
        d->reject();
        test::applyTheme(false);
    }
};

// Supplies main() with an application object for the widgets. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSuppliersScreen)
#include "tst_suppliers_screen.moc"

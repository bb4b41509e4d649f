// The staff users page and its editor: how accounts read, which the filter keeps, which roles
// and actions a user is offered, the exact bodies the editor sends, the delete question, and the
// page for a user who may not see it.

#include "accessible_tree.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "test_theme.h"
#include "text_fit.h"
#include "widget_helpers.h"

#include "config/app_theme.h"
#include "models/user_session.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/look/notices.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_table_model.h"
#include "views/users/staff_account.h"
#include "views/users/staff_user_editor.h"
#include "views/users/users_management_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <memory>
#include <nlohmann/json.hpp>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// 1 a platform super-admin; 2 an admin of store 7 with its name; 3 a cashier of store 7 without a
// name of its store; 4 "MANAGER" of store 9; 5 no role, store 9; 6 an unknown role, id as text.
const char* kAccounts = R"([
 {"id":1,"name":"Root Admin","email":"root@platform.in","role":"superadmin","business_id":null},
 {"id":2,"name":"Meena Rao","email":"meena@asha.in","role":"admin","business_id":7,"business_name":"Asha Stores"},
 {"id":3,"name":"Ravi Kumar","email":"ravi","role":"cashier","business_id":7},
 {"id":4,"name":"Joseph D","email":"joe@ganga.in","role":"MANAGER","business_id":9,"business_name":"Ganga Mart"},
 {"id":5,"name":"Lata","business_id":"9"},
 {"id":"6","name":"Sam Ali","email":"sam","role":"owner","business_id":9}
])";

// Parses the JSON afresh on each call and keeps the array's order, so index n is the account with
// id n + 1: accounts()[2] is Ravi Kumar, id 3. The data rows below pick accounts by this index, so
// adding one in the middle of the array would shift them.
std::vector<StaffAccount> accounts() {
    std::vector<StaffAccount> out;
    for (const auto& a : nlohmann::ordered_json::parse(kAccounts))
        out.push_back(StaffAccount::fromMap(a));
    return out;
}

// The same person and store as the second account in kAccounts. The 7 here is what turns up as
// business_id in the read's query and in the bodies this user sends.
const UserSession kStoreAdmin{.id = 2, .name = u"Meena Rao"_s, .email = u"meena@asha.in"_s, .role = u"admin"_s,
                              .businessId = 7};
const UserSession kSuperAdmin{.id = 1, .name = u"Root Admin"_s, .email = u"root@platform.in"_s,
                              .role = u"superadmin"_s};
const UserSession kCashier{.id = 3, .name = u"Ravi Kumar"_s, .email = u"ravi"_s, .role = u"cashier"_s, .businessId = 7};

} // namespace

// Lets UserSession be stored in a QVariant, which is how addColumn and QFETCH carry it in
// loadsByRole and editorBodies. The macro has to stand at global scope, outside the unnamed
// namespace above.
Q_DECLARE_METATYPE(UserSession)

class TestUsers : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Built anew in init() for each data row, because it needs the base URL of that row's fake
    // server, and destroyed in cleanup() before that server is torn down.
    std::unique_ptr<test::AppProviders> app;
    // Dialogs the page announced through dialogOpened, oldest first. A QPointer turns null when
    // its dialog is destroyed elsewhere, so an entry can outlive its dialog without dangling.
    QList<QPointer<QDialog>> opened;

    // Signs the user in, shows the page and waits for its first load to settle. Returns null when
    // the window is not exposed, so each caller checks the pointer first. The default width of
    // 1300 gives the table layout; the compact tests pass less than 768 to get cards.
    std::unique_ptr<UsersManagementScreen> makePage(const UserSession& user, int width = 1300) {
        // The session has to be in place before the page exists, since the role and store decide
        // what the page requests and whether it is restricted at all.
        QCoro::waitFor(app->auth.setUser(user, u"Asha Stores"_s, u"tok"_s));
        auto page = std::make_unique<UsersManagementScreen>(
            UsersManagementScreen::Services{app->auth, app->settings, app->repo()});
        // Connected before the page is shown so that no dialog is missed; openEditor() and
        // cleanup() both depend on this list.
        connect(page.get(), &UsersManagementScreen::dialogOpened, this, [this](QDialog* d) { opened << d; });
        page->resize(width, 900);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            return nullptr;
        // A restricted page sends no request, so there is no load to wait for. The result of the
        // wait is not checked here; a page stuck in loading shows up in the caller's own
        // comparisons.
        if (!page->isRestricted())
            test::waitUntil([&] { return page->bodyState() != ListPage::BodyState::Loading; });
        test::step();
        return page;
    }

    // Opens the editor as the page does and fills it; the caller presses the main button.
    StaffUserEditor* openEditor(UsersManagementScreen* page, std::optional<StaffAccount> account,
                                QCoro::Task<>& running) {
        // The task stays unfinished while the dialog is open, so it is handed to the caller
        // instead of being awaited here. The caller keeps it alive, saves or rejects the dialog,
        // and then waits for it.
        running = page->showAddOrEditUserDialog(std::move(account));
        // The dialog arrives asynchronously through dialogOpened, so the wait covers both its
        // announcement and its becoming visible. A timeout gives null, which callers catch with
        // QVERIFY.
        if (!test::waitUntil([&] { return !opened.isEmpty() && opened.last()->isVisible(); }))
            return nullptr;
        // Also null when the newest dialog is of another type, so a test cannot go on to use a
        // wrong dialog as the editor.
        return qobject_cast<StaffUserEditor*>(opened.last().data());
    }

    // Walks the recorded requests from newest to oldest and returns the body of the first with
    // this method. Filtering by method matters because a successful save is followed by a GET that
    // reloads the list, which would otherwise be the last request. Empty when there is no match.
    QByteArray lastBody(const QByteArray& method) {
        const QList<test::RecordedRequest> all = fx.fake->requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->method == method)
                return it->body;
        return {};
    }
    // The same backward walk as lastBody(), so asking both for one method describes one and the
    // same request. Empty when no such request was made, which fails the comparison with an
    // expected target.
    QByteArray lastTarget(const QByteArray& method) {
        const QList<test::RecordedRequest> all = fx.fake->requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->method == method)
                return it->target;
        return {};
    }

private Q_SLOTS:
    // Runs before each data row. The fixture comes first because its fake server supplies the base
    // URL for the providers. The answers set here are defaults: a test that needs another one
    // registers it before calling makePage(), as the page loads when it is shown.
    void init() {
        fx.setUp();
        opened.clear();
        fx.fake->on("GET", "/api/superadmin/users", 200, kAccounts);
        fx.fake->on("GET", "/api/superadmin/businesses", 200,
                    R"([{"id":7,"name":"Asha Stores"},{"id":9,"name":"Ganga Mart"}])");
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
        // accountDisplay expects the admin colour to be the primary of this palette, so the site
        // colour is fixed for each row instead of being left over from elsewhere.
        AppTheme::setCurrentSiteColor(u"emerald"_s);
    }
    // Takes things down in the reverse order of their use: leftover dialogs, then the providers,
    // then the fake server they talk to. The light theme is put back because looks() may have
    // switched to the dark one.
    void cleanup() {
        // Matters mostly after a failed check, when a test returns before closing its dialog.
        // Entries already destroyed are null, and deleting null does nothing.
        for (const QPointer<QDialog>& d : std::as_const(opened))
            delete d.data();
        app.reset();
        fx.tearDown();
        test::applyTheme(false);
    }

    // How each account reads on the page.
    void accountDisplay_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("tenant");
        QTest::addColumn<QColor>("colour");
        // A null business_id reads as the platform itself, not as a store with number 0.
        QTest::newRow("platform account") << 0 << u"Root Admin"_s << u"root@platform.in"_s << u"SuperAdmin"_s
                                          << u"Global (Platform)"_s << QColor(0x10B981);
        QTest::newRow("store name given") << 1 << u"Meena Rao"_s << u"meena@asha.in"_s << u"Admin"_s << u"Asha Stores"_s
                                          << QColor(0x10B981); // the emerald palette's primary
        QTest::newRow("store by id") << 2 << u"Ravi Kumar"_s << u"ravi"_s << u"Cashier"_s << u"Store #7"_s
                                     << QColor(0x3B82F6);
        // The role is compared without regard to case: "MANAGER" gets the label and the colour of
        // a manager.
        QTest::newRow("manager in capitals") << 3 << u"Joseph D"_s << u"joe@ganga.in"_s << u"Manager"_s
                                             << u"Ganga Mart"_s << QColor(0x8B5CF6);
        // A missing email leaves the login empty, a missing role reads as cashier, and the store
        // id given as the text "9" reads like the number 9.
        QTest::newRow("no role, no login") << 4 << u"Lata"_s << QString() << u"Cashier"_s << u"Store #9"_s
                                           << QColor(0x3B82F6);
        // "owner" is not a known role and falls back to the cashier's label and colour. The store
        // shows as "Store #9" although account 4 names the same store "Ganga Mart": the name is
        // taken from the account's own record, not looked up in the others.
        QTest::newRow("unknown role") << 5 << u"Sam Ali"_s << u"sam"_s << u"Cashier"_s << u"Store #9"_s
                                      << QColor(0x3B82F6);
    }
    void accountDisplay() {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(QString, tenant);
        QFETCH(QColor, colour);
        const StaffAccount a = accounts().at(size_t(index));
        QCOMPARE(a.displayName(), name);
        QCOMPARE(a.login(), login);
        QCOMPARE(a.roleLabel(), role);
        QCOMPARE(a.tenantText(), tenant);
        // The colour is looked up by the normalised key, not by the stored role, which is why
        // "MANAGER", "owner" and a missing role each find one.
        QCOMPARE(StaffAccount::roleColour(a.roleKey()), colour);
    }

    // The fallbacks for a nearly empty record: a null name becomes "User", an id that is not a
    // number becomes 0, and a missing role becomes cashier.
    void nameless() {
        const StaffAccount a = StaffAccount::fromMap(nlohmann::ordered_json::parse(R"({"name":null,"id":"x"})"));
        QCOMPARE(a.displayName(), u"User"_s);
        QCOMPARE(a.idValue(), 0);
        QCOMPARE(a.roleKey(), u"cashier"_s);
    }

    // Which accounts the filter keeps, by id, in the answer's order.
    void staffFilter_data() {
        QTest::addColumn<bool>("superAdmin");
        QTest::addColumn<int>("store"); // 0: none chosen
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<qint64>>("kept");
        QTest::newRow("all") << true << 0 << QString() << QList<qint64>{1, 2, 3, 4, 5, 6};
        // Account 1 has a null business_id, which equals no chosen store, so choosing any store
        // drops it.
        QTest::newRow("store 7 drops the platform account") << true << 7 << QString() << QList<qint64>{2, 3};
        // Account 5 holds its store as the text "9" and accounts 4 and 6 as a number; all three
        // match, since the values are compared after conversion. Account 6 also shows its text id
        // "6" being read as 6.
        QTest::newRow("store 9, id as text counts") << true << 9 << QString() << QList<qint64>{4, 5, 6};
        // With superAdmin false the chosen 7 has no effect: accounts 4, 5 and 6 of store 9 stay,
        // and so does the platform account.
        QTest::newRow("store ignored for an admin") << false << 7 << QString() << QList<qint64>{1, 2, 3, 4, 5, 6};
        // The search ignores case and matches inside a word, so "ADMIN" is found in "superadmin".
        // Account 2 has it in neither name nor login, so it is kept through its role.
        QTest::newRow("ADMIN finds both admin roles") << true << 0 << u"ADMIN"_s << QList<qint64>{1, 2};
        // The stored role is matched: an account without one has none to match.
        QTest::newRow("cash: the stored cashier only") << true << 0 << u"cash"_s << QList<qint64>{3};
        QTest::newRow("by login") << true << 0 << u"@ganga"_s << QList<qint64>{4};
        // A single space is a real search text, unlike an empty one. It keeps the names written in
        // two words and drops account 5, "Lata", which has no space anywhere.
        QTest::newRow("a blank") << true << 0 << u" "_s << QList<qint64>{1, 2, 3, 4, 6};
        // "Ravi Kumar" ends right after the r, so "kumar " with its trailing space finds nothing.
        QTest::newRow("not trimmed") << true << 0 << u"kumar "_s << QList<qint64>{};
        QTest::newRow("store and search") << true << 9 << u"a"_s << QList<qint64>{4, 5, 6};
    }
    void staffFilter() {
        QFETCH(bool, superAdmin);
        QFETCH(int, store);
        QFETCH(QString, search);
        QFETCH(QList<qint64>, kept);
        QList<qint64> ids;
        // The data table writes "no store chosen" as 0, which becomes an empty optional here,
        // because the filter would take a plain 0 as a store to match.
        const std::optional<qint64> chosen = store ? std::optional<qint64>(store) : std::nullopt;
        for (const StaffAccount& a : accounts())
            if (passesStaffFilter(a, superAdmin, chosen, search))
                ids << a.idValue();
        QCOMPARE(ids, kept);
    }

    // The roles offered and which accounts may be managed.
    void rolesAndRights() {
        QStringList store, platform;
        // Key and label are joined so that one comparison covers both, along with their order. For
        // the super-admin below just the keys are compared; the difference is the extra
        // "superadmin" at the front.
        for (const auto& r : offeredStaffRoles(false))
            store << r.first + u"="_s + r.second;
        for (const auto& r : offeredStaffRoles(true))
            platform << r.first;
        QCOMPARE(store, (QStringList{u"admin=Admin (Full Access)"_s, u"manager=Manager (Reports & Catalog)"_s,
                                     u"cashier=Cashier (POS & Billing Only)"_s}));
        QCOMPARE(platform, (QStringList{u"superadmin"_s, u"admin"_s, u"manager"_s, u"cashier"_s}));
        const std::vector<StaffAccount> list = accounts();
        // The right depends on the account as well as on the user: the platform account is closed
        // to a store administrator and open to a super-admin, while a store administrator may
        // manage the admin of a store.
        QVERIFY(!mayManageAccount(list[0], false));
        QVERIFY(mayManageAccount(list[0], true));
        QVERIFY(mayManageAccount(list[1], false));
        // The editor needs a role that its chooser offers, so "MANAGER" becomes "manager", and
        // both the missing role and "owner" become "cashier".
        QCOMPARE(editorRoleOf(list[3]), u"manager"_s);
        QCOMPARE(editorRoleOf(list[4]), u"cashier"_s);
        QCOMPARE(editorRoleOf(list[5]), u"cashier"_s);
    }

    // The list's row actions: a store administrator gets none on a super-admin's row.
    void rowActions() {
        auto page = makePage(kStoreAdmin);
        QVERIFY(page);
        const RecordColumns& s = page->model()->source();
        // The actions sit in the last column, so its index is derived from the column count and
        // stays right when columns are added before it.
        const int actions = s.columnCount() - 1;
        // Source rows follow the answer's order: row 0 is the super-admin, row 1 the store's
        // admin. The fake server returns all six accounts whatever the query says, which is how a
        // platform account gets into a store administrator's list here.
        QCOMPARE(s.actionsOf(0, actions).size(), 0);
        QCOMPARE(s.actionsOf(1, actions).size(), 2);
        // Asking to edit or delete it anyway opens nothing.
        QCoro::waitFor(page->showAddOrEditUserDialog(accounts()[0]));
        QCoro::waitFor(page->confirmDeleteUser(accounts()[0]));
        // Two checks for two kinds of dialog: the delete question is searched for by its object
        // name, the same one deleteAccount uses, and the editor would have been announced through
        // dialogOpened.
        QVERIFY(!page->findChild<FormDialog*>(u"confirmDialog"_s));
        QVERIFY(opened.isEmpty());
    }

    // What the page asks for: a store's accounts for its administrator, every account for a
    // super-admin, nothing at all for a cashier.
    void loadsByRole_data() {
        QTest::addColumn<UserSession>("user");
        QTest::addColumn<QByteArrayList>("targets");
        QTest::newRow("store admin") << kStoreAdmin << QByteArrayList{"/api/superadmin/users?business_id=7"};
        // The session has no businessId, yet the request still names a store, 12, instead of
        // asking for the accounts of every store. The role is written "Admin" to show that its
        // case does not matter here either.
        QTest::newRow("store admin without a store")
            << UserSession{.id = 5, .name = u"A"_s, .email = u"a"_s, .role = u"Admin"_s}
            << QByteArrayList{"/api/superadmin/users?business_id=12"};
        QTest::newRow("super-admin") << kSuperAdmin
                                     << QByteArrayList{"/api/superadmin/businesses", "/api/superadmin/users"};
        QTest::newRow("cashier") << kCashier << QByteArrayList{};
    }
    void loadsByRole() {
        QFETCH(UserSession, user);
        QFETCH(QByteArrayList, targets);
        auto page = makePage(user);
        QVERIFY(page);
        // A lower bound: the wait ends as soon as the expected number has arrived, which for the
        // cashier's empty list is at once. A surplus request is caught by comparing the full lists
        // below.
        test::waitUntil([&] { return fx.fake->requestCount() >= targets.size(); }, 500);
        test::step();
        QByteArrayList seen;
        for (const test::RecordedRequest& r : fx.fake->requests())
            seen << r.target;
        // The super-admin's two reads may arrive in either order, so both sides are sorted and
        // only their content counts.
        std::sort(seen.begin(), seen.end());
        std::sort(targets.begin(), targets.end());
        QCOMPARE(seen, targets);
        QCOMPARE(page->isRestricted(), user.role == u"cashier"_s);
        if (page->isRestricted()) {
            QVERIFY(test::findByText(page.get(), u"Access Restricted"_s));
            QVERIFY(!page->refreshButton()->isVisible());
        } else {
            // Six for the store administrators too, because the fake server ignores business_id
            // and the count covers what was loaded.
            QCOMPARE(page->countText(), u"Total Staff Accounts: 6"_s);
        }
    }

    // A super-admin's store filter hides other stores and platform accounts; the count stays.
    void storeFilterOnPage() {
        auto page = makePage(kSuperAdmin);
        QVERIFY(page);
        QCOMPARE(page->scopeText(), u"Global Platform Users"_s);
        QCOMPARE(page->model()->filteredCount(), 6);
        page->setSelectedStore(9);
        // Accounts 4, 5 and 6 belong to store 9, so three of six remain in the filtered model. The
        // total checked next still counts the loaded accounts.
        QCOMPARE(page->model()->filteredCount(), 3);
        QCOMPARE(page->countText(), u"Total Staff Accounts: 6"_s);
        // The search is applied on top of store 9, which is still chosen. Nothing matches both, so
        // the page turns to its empty state and quotes the search text.
        page->searchField()->setText(u"zzz"_s);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Empty);
        QVERIFY(test::findByText(page.get(), u"No staff found matching \"zzz\""_s));
    }

    // A failed read says so instead of showing a store without staff.
    void failedReadSaysSo() {
        // Replaces the default answer from init(). It has to be registered before makePage(),
        // whose first load is the one meant to fail.
        fx.fake->on("GET", "/api/superadmin/users", 500, R"({"error":"down"})");
        auto page = makePage(kStoreAdmin);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Error);
        QVERIFY(test::findByText(page.get(), u"Error loading staff users"_s));
        // The message is the page's own wording; the "down" from the answer does not appear in it.
        QCOMPARE(page->errorText(), u"Exception: The staff accounts could not be read"_s);
    }

    // The bodies the editor sends, written out: who creates, what is typed, what is sent.
    void editorBodies_data() {
        QTest::addColumn<UserSession>("user");
        QTest::addColumn<int>("account"); // -1 creates
        QTest::addColumn<int>("store");   // the super-admin's store filter, 0 none
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("role"); // empty keeps the chooser's
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        // Compared byte for byte, so the order of the keys is part of the expectation, and a key
        // left out differs from one sent as null.
        QTest::addColumn<QByteArray>("body");
        // Name and login are trimmed; the password goes exactly as typed.
        QTest::newRow("admin creates a cashier")
            << kStoreAdmin << -1 << 0 << u"  Asha K "_s << u" asha1 "_s << u" pw12 "_s << QString() << QByteArray("POST")
            << QByteArray("/api/superadmin/users")
            << QByteArray(R"({"name":"Asha K","email":"asha1","password":" pw12 ","role":"cashier","business_id":7})");
        // Account index 2 is the record with id 3, hence the target. The empty role column leaves
        // the chooser on the account's own role, cashier.
        QTest::newRow("spaced password kept on edit")
            << kStoreAdmin << 2 << 0 << u"Ravi Kumar"_s << u"ravi"_s << u"  spaced pass  "_s << QString()
            << QByteArray("PUT") << QByteArray("/api/superadmin/users/3")
            << QByteArray(R"({"name":"Ravi Kumar","email":"ravi","password":"  spaced pass  ","role":"cashier","business_id":7})");
        // Store 9 is chosen in the filter, but a super-admin account belongs to no store, so
        // business_id goes out as null. The next row has the same filter with the role manager and
        // sends 9.
        QTest::newRow("super-admin creates a platform account")
            << kSuperAdmin << -1 << 9 << u"Ops"_s << u"ops@platform.in"_s << u"secret"_s << u"superadmin"_s
            << QByteArray("POST") << QByteArray("/api/superadmin/users")
            << QByteArray(R"({"name":"Ops","email":"ops@platform.in","password":"secret","role":"superadmin","business_id":null})");
        QTest::newRow("super-admin creates in the chosen store")
            << kSuperAdmin << -1 << 9 << u"Neel"_s << u"neel"_s << u"pass"_s << u"manager"_s << QByteArray("POST")
            << QByteArray("/api/superadmin/users")
            << QByteArray(R"({"name":"Neel","email":"neel","password":"pass","role":"manager","business_id":9})");
        // No store is chosen in the filter, so the 7 comes from the account being edited. An empty
        // password on edit means no change, and the key is left out of the body altogether.
        QTest::newRow("super-admin edits a cashier: its own store, no password")
            << kSuperAdmin << 2 << 0 << u"Ravi K"_s << u"ravi"_s << QString() << QString() << QByteArray("PUT")
            << QByteArray("/api/superadmin/users/3")
            << QByteArray(R"({"name":"Ravi K","email":"ravi","role":"cashier","business_id":7})");
        // Three spaces count as no password and the key is dropped, whereas "  spaced pass  "
        // above is sent with its spaces. Trimming decides whether there is a password, not what is
        // sent.
        QTest::newRow("blank password is none")
            << kStoreAdmin << 1 << 0 << u"Meena Rao"_s << u"meena@asha.in"_s << u"   "_s << u"admin"_s
            << QByteArray("PUT") << QByteArray("/api/superadmin/users/2")
            << QByteArray(R"({"name":"Meena Rao","email":"meena@asha.in","role":"admin","business_id":7})");
        // On edit a platform account's body has no business_id key at all, unlike on create, where
        // the key is sent as null.
        QTest::newRow("platform account edited: no business key")
            << kSuperAdmin << 0 << 0 << u"Root"_s << u"root@platform.in"_s << u"newpass"_s << QString()
            << QByteArray("PUT") << QByteArray("/api/superadmin/users/1")
            << QByteArray(R"({"name":"Root","email":"root@platform.in","password":"newpass","role":"superadmin"})");
        QTest::newRow("manager in capitals kept, id as text")
            << kSuperAdmin << 3 << 0 << u"Joseph D"_s << u"joe@ganga.in"_s << QString() << QString()
            << QByteArray("PUT") << QByteArray("/api/superadmin/users/4")
            << QByteArray(R"({"name":"Joseph D","email":"joe@ganga.in","role":"manager","business_id":9})");
        // The id stored as the text "6" still forms the target. The chooser falls back to cashier
        // for "owner", so saving sends cashier even though the role was not touched.
        QTest::newRow("unknown role saved as cashier")
            << kSuperAdmin << 5 << 0 << u"Sam Ali"_s << u"sam"_s << QString() << QString() << QByteArray("PUT")
            << QByteArray("/api/superadmin/users/6")
            << QByteArray(R"({"name":"Sam Ali","email":"sam","role":"cashier","business_id":9})");
    }
    void editorBodies() {
        QFETCH(UserSession, user);
        QFETCH(int, account);
        QFETCH(int, store);
        QFETCH(QString, name);
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, role);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        fx.fake->on("POST", "/api/superadmin/users", 201, R"({"id":40})");
        fx.fake->on("PUT", "/api/superadmin/users/*", 200, R"({"success":true})");
        auto page = makePage(user);
        QVERIFY(page);
        // Set before the editor opens, because a new account made by a super-admin takes its store
        // from this filter.
        if (store)
            page->setSelectedStore(store);
        const std::optional<StaffAccount> edited =
            account >= 0 ? std::optional<StaffAccount>(accounts().at(size_t(account))) : std::nullopt;
        QCoro::Task<> running;
        StaffUserEditor* editor = openEditor(page.get(), edited, running);
        QVERIFY(editor);
        editor->nameField()->setText(name);
        editor->loginField()->setText(login);
        editor->passwordField()->setText(password);
        // The role is chosen by its key, not by its label or position, so reordering the offered
        // roles does not disturb the rows.
        if (!role.isEmpty())
            editor->roleChooser()->setCurrentIndex(editor->roleChooser()->findData(role));
        // Drops the requests of the first load. Without this the last check would be met by the
        // read made when the page opened, and would not show a reload after the save.
        fx.fake->clearRequests();
        QVERIFY(test::click(editor->primaryButton()));
        // The task ends once the save is done and the dialog has closed, so the request and the
        // notice below are complete when they are read.
        QCoro::waitFor(std::move(running));
        QCOMPARE(lastTarget(method), target);
        QCOMPARE(lastBody(method), body);
        const QString verb = account >= 0 ? u" updated successfully!"_s : u" added successfully!"_s;
        // The notice uses the trimmed name: "  Asha K " is reported as "Asha K".
        QCOMPARE(test::noticeText(page.get()), u"Staff user \""_s + name.trimmed() + u"\""_s + verb);
        QCOMPARE(test::noticeColour(page.get()), Notices::success);
        // The list is read again.
        QVERIFY(test::waitUntil([&] { return !fx.fake->requestsTo("/api/superadmin/users").isEmpty(); }));
    }

    // Missing fields are told in red and nothing is sent; the dialog stays.
    void editorChecks_data() {
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("notice");
        // Two spaces are no name. The login and a password are present, so the notice can come
        // from the name alone.
        QTest::newRow("no name") << true << u"  "_s << u"x"_s << u"pw"_s << u"Name and Email are required"_s;
        QTest::newRow("no login") << false << u"A"_s << QString() << QString() << u"Name and Email are required"_s;
        // Two spaces on create count as a missing password, so the notice says it is required and
        // not that it is too short.
        QTest::newRow("no password on create") << true << u"A"_s << u"a"_s << u"  "_s
                                               << u"Password is required for new user"_s;
        // The profile's minimum of 4 characters, counted as typed.
        QTest::newRow("3 characters on create") << true << u"A"_s << u"a"_s << u"abc"_s
                                                << u"Password must be at least 4 characters long."_s;
        // On edit the password may stay empty, but one that is typed has to meet the same minimum.
        // The leading space counts, which makes " ab" three characters, one short of four.
        QTest::newRow("3 characters on edit") << false << u"A"_s << u"a"_s << u" ab"_s
                                              << u"Password must be at least 4 characters long."_s;
    }
    void editorChecks() {
        QFETCH(bool, create);
        QFETCH(QString, name);
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, notice);
        auto page = makePage(kStoreAdmin);
        QVERIFY(page);
        QCoro::Task<> running;
        StaffUserEditor* editor =
            openEditor(page.get(), create ? std::nullopt : std::optional<StaffAccount>(accounts()[2]), running);
        QVERIFY(editor);
        editor->nameField()->setText(name);
        editor->loginField()->setText(login);
        editor->passwordField()->setText(password);
        // Cleared just before the click so that the count of 0 below speaks for the refused save
        // alone.
        fx.fake->clearRequests();
        QVERIFY(test::click(editor->primaryButton()));
        test::step();
        QCOMPARE(test::noticeText(page.get()), notice);
        QCOMPARE(test::noticeColour(page.get()), Notices::failure);
        QCOMPARE(fx.fake->requestCount(), 0);
        QVERIFY(editor->isVisible());
        // The refused save leaves the dialog open and its task unfinished. Rejecting it lets the
        // wait on the next line come to an end.
        editor->reject();
        QCoro::waitFor(std::move(running));
    }

    // A refused save keeps the dialog and what was typed, and names the cause: the service's
    // reason, or the missing connection; only a refusal without a reason says no more.
    void refusedSaveKeepsTheDialog_data() {
        QTest::addColumn<int>("status"); // 0: the connection is dropped
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("text");
        // The service's "error" text is passed on behind "Error: ". The next row answers with an
        // empty object, which has no such text, and gets the general message.
        QTest::newRow("login taken") << 409
                                     << QByteArray(R"({"success":false,"error":"An account with the login asha already exists"})")
                                     << u"Error: An account with the login asha already exists"_s;
        QTest::newRow("no reason") << 500 << QByteArray("{}") << u"Action failed. Check server logs."_s;
    }
    void refusedSaveKeepsTheDialog() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, text);
        fx.fake->on("POST", "/api/superadmin/users", test::answerOrDrop(status, answer));
        auto page = makePage(kStoreAdmin);
        QVERIFY(page);
        QCoro::Task<> running;
        StaffUserEditor* editor = openEditor(page.get(), std::nullopt, running);
        QVERIFY(editor);
        editor->nameField()->setText(u"Asha"_s);
        editor->loginField()->setText(u"asha"_s);
        editor->passwordField()->setText(u"pw12"_s);
        QVERIFY(test::click(editor->primaryButton()));
        // The task cannot be waited for here, since the dialog stays open after a refusal. The end
        // of saving together with a filled form error marks the point where the answer has been
        // handled.
        QVERIFY(test::waitUntil([&] { return !editor->isSaving() && !editor->formError().isEmpty(); }));
        QCOMPARE(editor->formError(), text);
        // The same text is shown twice: inside the dialog and as the page's notice.
        QCOMPARE(test::noticeText(page.get()), text);
        QCOMPARE(test::noticeColour(page.get()), Notices::failure);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->nameField()->text(), u"Asha"_s);
        QCOMPARE(editor->loginField()->text(), u"asha"_s);
        QCOMPARE(editor->passwordField()->text(), u"pw12"_s);
        // The button is usable again after the refusal, so the user can correct the fields and
        // save without reopening the dialog.
        QVERIFY(editor->primaryButton()->isEnabled());
        editor->reject();
        QCoro::waitFor(std::move(running));
    }

    // Deleting asks first, then removes and reloads; a refusal is told and nothing reloads.
    void deleteAccount_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("deleted") << 200 << u"User \"Ravi Kumar\" deleted"_s << true;
        // The answer here is an empty object, so the notice stops after the general text. The row
        // below carries a reason, which is added after a colon.
        QTest::newRow("refused") << 403 << u"Failed to delete user"_s << false;
        QTest::newRow("refused with a reason") << 400 << u"Failed to delete user: You cannot delete your own account"_s
                                               << false;
        // The account may be gone all the same: the list is read again and says so.
        QTest::newRow("connection dropped")
            << 0 << u"The change may have gone through; this is the current state."_s << true;
    }
    void deleteAccount() {
        QFETCH(int, status);
        QFETCH(QString, notice);
        QFETCH(bool, reloads);
        // Only status 400 gets a body with a reason, and status 0 stands for a dropped connection.
        // The wildcard covers the account id at the end of the path.
        fx.fake->on("DELETE", "/api/superadmin/users/*",
                    test::answerOrDrop(status, status == 400 ? QByteArray(R"({"error":"You cannot delete your own account"})")
                                                             : QByteArray("{}")));
        auto page = makePage(kStoreAdmin);
        QVERIFY(page);
        // Held instead of awaited, because the task goes on only after the question has been
        // answered below.
        auto running = page->confirmDeleteUser(accounts()[2]);
        FormDialog* question = nullptr;
        QVERIFY(test::waitUntil([&] {
            question = page->findChild<FormDialog*>(u"confirmDialog"_s);
            return question && question->isVisible();
        }));
        QVERIFY(test::findByText(question, u"Are you sure you want to remove \"Ravi Kumar\"? They will no longer be able to log in to this store."_s));
        // Cleared after the first load and before the confirmation, so a read of the list found
        // later is a reload caused by the delete.
        fx.fake->clearRequests();
        QVERIFY(test::click(question->primaryButton()));
        QCoro::waitFor(std::move(running));
        QCOMPARE(lastTarget("DELETE"), QByteArray("/api/superadmin/users/3"));
        QCOMPARE(test::noticeText(page.get()), notice);
        // A reload that is expected gets up to 3000 ms and ends the wait as soon as it comes.
        // Where none is expected the full 200 ms pass, giving an unwanted one time to appear
        // before the comparison.
        test::waitUntil([&] { return !fx.fake->requestsTo("/api/superadmin/users").isEmpty(); }, reloads ? 3000 : 200);
        QCOMPARE(!fx.fake->requestsTo("/api/superadmin/users").isEmpty(), reloads);
    }

    // Below a 768 window: "Add", the short line, the "Staff: N" chip and cards with the login,
    // role and store lines and their own buttons.
    void compactHeaderAndCards_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("details");
        QTest::newRow("cashier with a login") << 2
            << QStringList{u"Email / Login ID: ravi"_s, u"Permission Role: Cashier"_s, u"Assigned Store Tenant: Store #7"_s};
        // The account's login() is empty, as accountDisplay shows; the card puts "No email
        // registered" in its place.
        QTest::newRow("no login, no role") << 4
            << QStringList{u"Email / Login ID: No email registered"_s, u"Permission Role: Cashier"_s,
                           u"Assigned Store Tenant: Store #9"_s};
        QTest::newRow("manager") << 3
            << QStringList{u"Permission Role: Manager"_s, u"Assigned Store Tenant: Ganga Mart"_s};
    }
    void compactHeaderAndCards() {
        QFETCH(int, index);
        QFETCH(QStringList, details);
        auto page = makePage(kSuperAdmin, 720);
        QVERIFY(page);
        QCOMPARE(page->bodyState(), ListPage::BodyState::Cards);
        QCOMPARE(page->primaryButton()->text(), u"Add"_s);
        const QStringList texts = test::visibleTexts(page.get());
        QVERIFY(texts.contains(u"Manage staff accounts & permissions"_s));
        QVERIFY2(texts.contains(u"Staff: 6"_s), qPrintable(texts.join(u" | "_s)));
        // The model may order its rows differently from the answer, so the row is found through
        // recordAt(). With index 2, the loop looks for the row that shows source record 2, Ravi
        // Kumar.
        int row = -1;
        for (int r = 0; r < page->model()->rowCount(); ++r)
            if (page->model()->recordAt(r) == index)
                row = r;
        QVERIFY(row >= 0);
        const RecordCardDelegate::Texts t = RecordCardDelegate::textsOf(page->model()->index(row, 0));
        // Each expected line must be among the card's details; further lines are allowed, which is
        // why the manager's row can leave out the login.
        for (const QString& d : details)
            QVERIFY2(t.details.contains(d), qPrintable(t.details));
        QStringList labels;
        for (const RowAction& a : t.actions)
            labels << a.label;
        QCOMPARE(labels, (QStringList{u"Edit Staff"_s, u"Delete"_s}));
        // Wide again: the table's header, chip and buttons come back.
        page->resize(1300, 900);
        test::step();
        QCOMPARE(page->primaryButton()->text(), u"Add Staff User"_s);
        QVERIFY(test::visibleTexts(page.get()).contains(u"Total Staff Accounts: 6"_s));
    }

    // The scope chip names the store even when the session carries no store name.
    void scopeChipNamesTheStore() {
        auto page = makePage(kStoreAdmin);
        QVERIFY(page);
        QCOMPARE(page->scopeText(), u"Store: Asha Stores"_s);
        // Signs the same user in again with an empty store name while the page is open, so the
        // chip has to follow a change of session without being rebuilt.
        QCoro::waitFor(app->auth.setUser(kStoreAdmin, QString(), u"tok"_s));
        test::step();
        // With no name in the session, the chip falls back to the store name from the settings.
        // The check that it is not empty keeps the comparison from passing on a bare "Store: ".
        const QString store = app->settings.storeSettings().storeName;
        QVERIFY(!store.isEmpty());
        QCOMPARE(page->scopeText(), u"Store: "_s + store);
        QVERIFY(test::visibleTexts(page.get()).contains(u"Store: "_s + store));
    }

    // A short window (1024 x 700 less the sidebar and the top bar) scrolls the page.
    void shortWindowScrolls() {
        QCoro::waitFor(app->auth.setUser(kSuperAdmin, u"Asha Stores"_s, u"tok"_s));
        auto page = std::make_unique<UsersManagementScreen>(
            UsersManagementScreen::Services{app->auth, app->settings, app->repo()});
        // Built here and not by makePage(), which fixes the height at 900. A width of 784 is still
        // above 768, so it is the table layout that has to scroll at a height of 520.
        QVERIFY(test::showAndSettle(page.get(), 784, 520,
                                    [&] { return page->bodyState() != ListPage::BodyState::Loading; }));
        const QString problem = test::shortWindowProblem(page.get(), 520, u"listPageScroll"_s);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // At 720, 1024 and 1440 in both themes, and either side of 768: cards at 767, the table with
    // its five columns from 768.
    void looks_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        for (const int w : {720, 1024, 1440})
            for (const bool dark : {false, true})
                QTest::newRow(qPrintable(u"%1 %2"_s.arg(dark ? u"dark"_s : u"light"_s).arg(w))) << dark << w;
        QTest::newRow("light 767") << false << 767;
        QTest::newRow("light 768") << false << 768;
    }
    void looks() {
        QFETCH(bool, dark);
        QFETCH(int, width);
        // Applied before the page is built, so the page is created in the theme under test.
        // cleanup() goes back to light.
        test::applyTheme(dark);
        auto page = makePage(kSuperAdmin, width);
        QVERIFY(page);
        // The boundary belongs to the table: 768 shows the table and 767 shows cards.
        QCOMPARE(page->bodyState(), width >= 768 ? ListPage::BodyState::Table : ListPage::BodyState::Cards);
        // Each visible control that the accessibility tree exposes must have a name, since a
        // screen reader has nothing else to announce for it.
        for (const test::AccessibleNode& n : test::accessibleTree(page.get()))
            if (auto* w = qobject_cast<QWidget*>(n.object); w && w->isVisible() && test::isAccessibleControl(n.role))
                QVERIFY2(!n.name.isEmpty(), qPrintable(test::describeNode(n)));
        QStringList stops;
        for (QWidget* w : test::tabStops(page.get()))
            stops << w->accessibleName();
        // These controls must be reachable with the Tab key. The add button is looked up by the
        // label of the current layout; other stops may exist besides these four.
        for (const QString& name : {u"Refresh"_s, width < 768 ? u"Add"_s : u"Add Staff User"_s, u"Search staff"_s,
                                    u"Store filter"_s})
            QVERIFY2(stops.contains(name), qPrintable(name + u" not in "_s + stops.join(u", "_s)));
        if (width >= 768) {
            QStringList shown;
            // Hidden columns are skipped, so the comparison covers exactly what the user sees, in
            // model order.
            for (int c = 0; c < page->model()->columnCount(); ++c)
                if (!page->tableView()->isColumnHidden(c))
                    shown << page->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(shown, (QStringList{u"STAFF NAME"_s, u"EMAIL / LOGIN ID"_s, u"ROLE PERMISSION"_s,
                                         u"STORE TENANT"_s, u"ACTIONS"_s}));
            // Nearer 768 the titles give way, ending in "…", before the columns leave the page.
            const QStringList cut = test::cutHeaders(page->tableView());
            // Cut titles are tolerated below a width of 1000, which among these rows means 768. At
            // 1024 and 1440 each title has to fit in full.
            QVERIFY2(cut.isEmpty() || width < 1000, qPrintable(cut.join(u" | "_s)));
            // A maximum of 0 means the columns fit the view and there is nothing to scroll
            // sideways.
            QCOMPARE(page->tableView()->horizontalScrollBar()->maximum(), 0);
        }
        const QStringList clipped = test::clippedTexts(page.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u" | "_s)));
        // The row's tag becomes part of the file names: "light 767" gives users_light_767 for the
        // page and users_editor_light_767 for the dialog.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        QVERIFY(!test::saveScreenshot(page.get(), u"users_"_s + tag).isEmpty());
        QCoro::Task<> running;
        // Account index 3 stores its role as "MANAGER", so this also shows that the chooser lands
        // on the manager entry instead of staying on another role.
        StaffUserEditor* editor = openEditor(page.get(), accounts()[3], running);
        QVERIFY(editor);
        QCOMPARE(editor->role(), u"manager"_s);
        QCOMPARE(editor->roleChooser()->currentText(), u"Manager (Reports & Catalog)"_s);
        QVERIFY(!test::saveScreenshot(editor, u"users_editor_"_s + tag).isEmpty());
        // Closes the editor so that its task can finish while the page it works on still exists.
        editor->reject();
        QCoro::waitFor(std::move(running));
    }
};

// Supplies main() with a QApplication and runs the private slots, calling each test once per row
// of its matching _data slot, with init() and cleanup() around each row.
QTEST_MAIN(TestUsers)
#include "tst_users.moc"

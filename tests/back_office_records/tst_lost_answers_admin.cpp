// The administration pages after a change whose answer never came back: the staff, supplier and
// store pages and the store settings read their records again, show what the service now holds
// and say the change may have gone through; an editor or dialog stays open with what was typed.
// A refusal keeps each page's own message and reads nothing again.

#include "dialog_helpers.h"
#include "page_helpers.h"
#include "shop_fixture.h"
#include "widget_helpers.h"

#include "models/business_model.h"
#include "models/supplier.h"
#include "models/user_session.h"
#include "providers/settings_provider.h"
#include "views/common/dialogs/contact_form_dialog.h"
#include "views/common/dialogs/form_dialog.h"
#include "views/common/tables/list_page.h"
#include "views/customers/customers_screen.h"
#include "views/profile/profile_screen.h"
#include "views/settings/store_settings_screen.h"
#include "views/stores/store_detail_page.h"
#include "views/stores/stores_list_page.h"
#include "views/stores/stores_screen.h"
#include "views/superadmin/super_admin_settings_screen.h"
#include "views/suppliers/suppliers_screen.h"
#include "views/users/staff_account.h"
#include "views/users/staff_user_editor.h"
#include "views/users/users_management_screen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;

namespace {

// The lost rows all expect this one sentence, compared whole, whichever page or dialog shows it.
const QString kLost = u"The change may have gone through; this is the current state."_s;

// What the service lists, before and after the change the row asks for.
QByteArray staffList(bool changed, const QString& changeKey) {
    // Meena is in the list in every state. Ravi, id 3, is the account that the update and delete
    // rows act on, so the id has to match the one in staffCase's paths.
    QByteArray list = R"([{"id":2,"name":"Meena Rao","email":"meena@asha.in","role":"admin","business_id":12})";
    // After a delete the list ends here with one account. Until the change is made, the list has
    // two accounts whatever the key, and staffCase waits for exactly that number.
    if (changed && changeKey == u"delete"_s)
        return list + "]";
    // The conditional binds more loosely than &&, so the new name needs both the change and the
    // "update" key. A changed list for "create" still says "Ravi Kumar".
    const QByteArray ravi = changed && changeKey == u"update"_s ? "Ravi K" : "Ravi Kumar";
    list += R"(,{"id":3,"name":")" + ravi + R"(","email":"ravi","role":"cashier","business_id":12})";
    if (changed && changeKey == u"create"_s)
        list += R"(,{"id":9,"name":"Asha","email":"asha","role":"cashier","business_id":12})";
    return list + "]";
}

// Id 6 is the supplier that gets renamed or deleted, and id 5 stays as it is. For "update" the
// list goes from Amul Dairy to Amul Dairy Ltd and still has two entries; for "create" it grows to
// three.
QByteArray supplierList(bool changed, const QString& changeKey) {
    QByteArray list = R"([{"id":5,"business_id":12,"name":"Metro Wholesale"})";
    if (changed && changeKey == u"delete"_s)
        return list + "]";
    // Both texts start with a comma because they follow the first record inside the open array.
    // The closing bracket is added only on return.
    list += changed && changeKey == u"update"_s ? R"(,{"id":6,"business_id":12,"name":"Amul Dairy Ltd"})"
                                                 : R"(,{"id":6,"business_id":12,"name":"Amul Dairy"})";
    if (changed && changeKey == u"create"_s)
        list += R"(,{"id":8,"business_id":12,"name":"Ganga Traders"})";
    return list + "]";
}

// Store 7 is second in the unchanged list, and storeDetailCase opens the store by that position.
// That case asks for this list with changed false and an empty key, so there it stays at these two
// stores.
QByteArray storeList(bool changed, const QString& changeKey) {
    QByteArray list = R"([{"id":1,"name":"Main Road","is_active":1})";
    if (changed && changeKey == u"delete"_s)
        return list + "]";
    // The rename is tied to the key "quick edit", not "update", because that is what the stores
    // rows call the change.
    list += changed && changeKey == u"quick edit"_s ? R"(,{"id":7,"name":"Lake View Cafe","is_active":1})"
                                                     : R"(,{"id":7,"name":"Lake View","is_active":1})";
    if (changed && changeKey == u"create"_s)
        list += R"(,{"id":9,"name":"New Cafe","is_active":1})";
    return list + "]";
}

// A change touches one field only. With logo false the name becomes Asha Fresh and the address
// stays at old.png; with logo true the address becomes new.png and the name stays Asha Stores, so
// a name typed during an upload cannot have come from the service.
QByteArray settingsOf(bool changed, bool logo = false) {
    const QByteArray name = changed && !logo ? "Asha Fresh" : "Asha Stores";
    const QByteArray url = changed && logo ? "new.png" : "old.png";
    return R"({"storeName":")" + name + R"(","gstPercentage":5,"gstType":"excluded","siteColor":"blue",)" +
           R"("logoUrl":"https://cdn.example.in/)" + url + R"("})";
}

// The signed-in admin's own account among the shop's staff.
QByteArray ownAccount(bool changed) {
    // The conditional yields a plain character pointer, and two of those cannot be joined with +.
    // Wrapping it in a QByteArray makes the whole chain a byte array join.
    return R"([{"id":2,"name":")" + QByteArray(changed ? "Meena R" : "Meena Rao") +
           R"(","email":"meena@asha.in","role":"admin","business_id":12}])";
}

// Id 9 is present only after the change, which is how customerCase tells a fresh list from the
// first one.
QByteArray customerList(bool changed) {
    QByteArray list = R"([{"id":2,"business_id":12,"name":"Ramesh"})";
    if (changed)
        list += R"(,{"id":9,"business_id":12,"name":"Kavya"})";
    return list + "]";
}

// One store's detail with its staff.
QByteArray storeDetail(bool changed, const QString& changeKey) {
    // The detail has keys of its own: "save" renames the store, "delete user" empties the staff
    // and "add user" extends it. At most one applies to a row, since changeKey holds a single
    // value.
    const QByteArray name = changed && changeKey == u"save"_s ? "Lake View Cafe" : "Lake View";
    QByteArray users;
    if (!(changed && changeKey == u"delete user"_s))
        users = R"({"id":3,"name":"Ravi","email":"ravi","role":"cashier"})";
    // The leading comma is valid JSON only because Ravi is already in the text: he is left out for
    // "delete user" alone, which cannot be the key here.
    if (changed && changeKey == u"add user"_s)
        users += R"(,{"id":9,"name":"Asha","email":"asha","role":"cashier"})";
    return R"({"id":7,"name":")" + name + R"(","is_active":1,"users":[)" + users + "]}";
}

// Only the platform name differs between the two states, so platformCase looks at that field.
QByteArray brandingOf(bool changed) {
    return R"({"platform_name":")" + QByteArray(changed ? "Veskora Plus" : "Veskora") +
           R"(","platform_title":"Billing","platform_tagline":"For shops"})";
}

// Sent with status 409. Some pages repeat "Not allowed" in their message and others show only
// their own words, as the expected texts in the refused rows show.
const QByteArray kRefusal = R"({"error":"Not allowed"})";
// The same id and name that supplierList adds after a create, so the answer and the list agree
// about the new supplier.
const QByteArray kSupplierCreated = R"({"id":8,"name":"Ganga Traders"})";

// How the fake service answers the change: the change is made on the service in every case but
// "refused".
test::ScriptedResponse answerFor(const QString& how, int acceptedStatus, const QByteArray& acceptedBody) {
    // Starts as the accepted answer, and the two lost forms keep its status and body and change
    // only the delivery. A refusal replaces it entirely, so acceptedStatus does not matter then.
    test::ScriptedResponse r{acceptedStatus, acceptedBody};
    if (how == u"dropped"_s)
        r.dropConnection = true;
    else if (how == u"timed out"_s)
        r.delayMs = 900; // the time limit is shortened to 300 ms
    else if (how == u"refused"_s)
        r = test::ScriptedResponse{409, kRefusal};
    return r;
}

// Id 2 is Meena in staffList and ownAccount, and also the id in the path profileCase expects the
// page to write to.
const UserSession kAdmin{.id = 2, .name = u"Meena Rao"_s, .email = u"meena@asha.in"_s, .role = u"admin"_s,
                         .businessId = test::kShop};
// Used for the platform settings only. It belongs to no shop, so businessId is left at its
// default.
const UserSession kSuperAdmin{.id = 1, .name = u"Root"_s, .email = u"root"_s, .role = u"superadmin"_s};

} // namespace

// Each data row names a page, a change and the fate of its answer. caseFor sets up the service's
// reads and builds the page, returning a Case; changeWithLostAnswer then adds the write route,
// shows the page, asks for the change and compares the result. The fake service's reads and the
// test share changed and changeKey: the write flips changed, and the next read answers with the
// new state.
class TestLostAnswersAdmin : public QObject {
    Q_OBJECT
    test::ShopFixture fx;
    // Declared after the fixture and reset before its tearDown, because the providers are built on
    // the address of the fixture's fake service.
    std::unique_ptr<test::AppProviders> app;
    // Whether the service has made the change the row asks for; its reads follow it.
    bool changed = false;

    // One change on one page: what it sends, where the list is read, how it is asked, and what
    // the page shows afterwards.
    struct Case {
        // Owns the widget. The functions below hold plain pointers to it or to its parts, so they
        // may be called only while the Case lives. Moving the Case does not move the widget, so
        // those pointers stay good when a builder returns it.
        std::unique_ptr<QWidget> page;
        QByteArray method;
        QByteArray path;
        // The address whose GET requests show that the page read its state again. It can equal
        // path, as for the store settings, because requests are counted by method as well.
        QByteArray listPath;
        // A QVERIFY that fails inside this function returns from the function only. The test then
        // goes on to wait for a message, with the failure already recorded.
        std::function<void()> ask;
        // The text the page or its dialog shows, once there is one.
        std::function<QString()> shown;
        // True when the page shows the changed record (false: the unchanged one).
        std::function<bool()> showsChange;
        // True when the editor is still open with what was typed (pages without one: true).
        std::function<bool()> keptInput = [] { return true; };
        // True once the page has read what it shows.
        std::function<bool()> loaded = [] { return true; };
    };

    // The names the page lists now.
    template <typename T>
    static std::function<QStringList()> namesOn(ListPage* page, std::function<QString(const T&)> name) {
        // The model is read on every call and not when the function is made, so one function
        // serves for the list before and after it is read again.
        return [page, name] {
            QStringList out;
            for (const T& record : page->model()->typed<T>().records())
                out << name(record);
            return out;
        };
    }
    // Looks the account up by its unchanged name, so it has to run before the service's rename is
    // shown. It returns a copy, which stays usable when the list is reloaded, or nothing if no
    // such account is listed.
    static std::optional<StaffAccount> ravi(UsersManagementScreen* page) {
        for (const StaffAccount& a : page->model()->typed<StaffAccount>().records())
            if (a.displayName() == u"Ravi Kumar"_s)
                return a;
        return std::nullopt;
    }

    // Builds the staff page for one change. Delete is asked and reported on the page itself, while
    // create and update share the editor path below and report in the editor.
    Case staffCase(const QString& change) {
        // The answer is composed at each request from the current changed and changeKey. Fixing
        // the text here would make the second read show the old list.
        fx.fake->route("GET", "/api/superadmin/users",
                       [this](const test::RecordedRequest&) { return test::ScriptedResponse{200, staffList(changed, changeKey)}; });
        // The session is waited for before the page is built, so the page starts with the admin
        // signed in.
        QCoro::waitFor(app->auth.setUser(kAdmin, u"Asha Stores"_s, u"tok"_s));
        auto* page = new UsersManagementScreen(UsersManagementScreen::Services{app->auth, app->settings, app->repo()});
        Case c;
        c.page.reset(page);
        c.listPath = "/api/superadmin/users";
        // The end of loading is not enough: the unchanged list has two accounts, Meena and Ravi,
        // so a page that stopped loading with nothing to show does not pass.
        c.loaded = [page] { return page->bodyState() != ListPage::BodyState::Loading && page->model()->rowCount() == 2; };
        // The editor exists only once the change is asked for, yet several functions made now need
        // it. They share this one holder, and the QPointer in it turns null when the dialog is
        // destroyed.
        auto editor = std::make_shared<QPointer<StaffUserEditor>>();
        // The page hands its dialog out through this signal. The cast yields null for a dialog of
        // another type, so the holder has either the staff editor or nothing.
        connect(page, &UsersManagementScreen::dialogOpened, this,
                [editor](QDialog* d) { *editor = qobject_cast<StaffUserEditor*>(d); });
        auto names = namesOn<StaffAccount>(page, [](const StaffAccount& a) { return a.displayName(); });
        if (change == u"delete"_s) {
            c.method = "DELETE";
            c.path = "/api/superadmin/users/3";
            c.ask = [page] {
                const std::optional<StaffAccount> account = ravi(page);
                QVERIFY(account);
                // The deletion waits for an answer to its question, so the task is only started
                // here. Waiting for it to finish before pressing the button below would never end.
                runFor(page, page->confirmDeleteUser(*account), "delete");
                FormDialog* question = nullptr;
                QVERIFY(test::waitUntil([&] { return (question = page->findChild<FormDialog*>(u"confirmDialog"_s)) != nullptr; }));
                test::step();
                QVERIFY(test::click(question->primaryButton()));
            };
            c.shown = [page] { return test::noticeOn(page); };
            // The list compares whole names, so this is true only once no account is called
            // exactly Ravi Kumar.
            c.showsChange = [names] { return !names().contains(u"Ravi Kumar"_s); };
            return c;
        }
        const bool creating = change == u"create"_s;
        c.method = creating ? "POST" : "PUT";
        c.path = creating ? "/api/superadmin/users" : "/api/superadmin/users/3";
        c.ask = [page, editor, creating] {
            std::optional<StaffAccount> account;
            // Stays empty for a create, which opens the editor for a new account. An update passes
            // Ravi's listed record instead.
            if (!creating)
                account = ravi(page);
            runFor(page, page->showAddOrEditUserDialog(account), "editor");
            // The editor arrives through dialogOpened and not as a return value, so it has to be
            // waited for before its fields are touched.
            QVERIFY(test::waitUntil([&] { return *editor && (*editor)->isVisible(); }));
            (*editor)->nameField()->setText(creating ? u"Asha"_s : u"Ravi K"_s);
            // An update leaves login and password as the editor filled them; only a new account
            // needs them typed.
            if (creating) {
                (*editor)->loginField()->setText(u"asha"_s);
                (*editor)->passwordField()->setText(u"pw12"_s);
            }
            QVERIFY(test::click((*editor)->primaryButton()));
        };
        // An empty text means "nothing shown yet" to the waiting test, so an editor that is not
        // there counts the same as one without an error.
        c.shown = [editor] { return *editor ? (*editor)->formError() : QString(); };
        c.showsChange = [names, creating] { return names().contains(creating ? u"Asha"_s : u"Ravi K"_s); };
        c.keptInput = [editor, creating] {
            return *editor && (*editor)->isVisible() && (*editor)->nameField()->text() == (creating ? u"Asha"_s : u"Ravi K"_s);
        };
        return c;
    }

    // Builds the suppliers page. Unlike the staff page, it returns its editor directly, so no
    // signal is needed to get hold of it.
    Case supplierCase(const QString& change) {
        fx.fake->route("GET", "/api/suppliers",
                       [this](const test::RecordedRequest&) { return test::ScriptedResponse{200, supplierList(changed, changeKey)}; });
        QCoro::waitFor(app->auth.setUser(kAdmin));
        auto* page = new SuppliersScreen(SuppliersScreen::Services{app->repo(), app->auth});
        Case c;
        c.page.reset(page);
        c.listPath = "/api/suppliers";
        c.loaded = [page] { return page->hasLoaded(); };
        auto names = namesOn<Supplier>(page, [](const Supplier& s) { return s.name; });
        if (change == u"delete"_s) {
            c.method = "DELETE";
            c.path = "/api/suppliers/6";
            c.ask = [page] {
                page->confirmDelete(6);
                QDialog* ask = test::confirmDialogOf(page);
                QVERIFY(ask);
                QVERIFY(test::clickText(ask, u"Delete"_s));
            };
            c.shown = [page] { return test::noticeOn(page); };
            // "Amul Dairy Ltd" would not count as "Amul Dairy" here, because contains compares
            // whole entries.
            c.showsChange = [names] { return !names().contains(u"Amul Dairy"_s); };
            return c;
        }
        const bool creating = change == u"create"_s;
        // Has to equal the name supplierList gives for the same change. It is typed into the
        // editor, looked for in the list and compared with the field afterwards.
        const QString typed = creating ? u"Ganga Traders"_s : u"Amul Dairy Ltd"_s;
        c.method = creating ? "POST" : "PUT";
        c.path = creating ? "/api/suppliers" : "/api/suppliers/6";
        auto editor = std::make_shared<QPointer<ContactFormDialog>>();
        c.ask = [page, editor, creating, typed] {
            *editor = page->openEditor(creating ? std::nullopt : page->listed(6));
            QVERIFY(*editor);
            (*editor)->nameField()->setText(typed);
            QVERIFY(test::click((*editor)->primaryButton()));
        };
        c.shown = [editor] { return *editor ? (*editor)->formError() : QString(); };
        c.showsChange = [names, typed] { return names().contains(typed); };
        // The null check comes first because the later parts go through the dialog pointer. The
        // text must still be what was typed, not merely non-empty.
        c.keptInput = [editor, typed] { return *editor && (*editor)->isVisible() && (*editor)->nameField()->text() == typed; };
        return c;
    }

    Case storeCase(const QString& change) {
        fx.fake->route("GET", "/api/superadmin/businesses",
                       [this](const test::RecordedRequest&) { return test::ScriptedResponse{200, storeList(changed, changeKey)}; });
        auto* screen = new StoresScreen(app->repo());
        // The Case owns the whole screen, but the changes, the notice and the list of names belong
        // to the listing inside it.
        StoresListPage* list = screen->listing();
        Case c;
        c.page.reset(screen);
        c.listPath = "/api/superadmin/businesses";
        c.loaded = [list] { return list->hasLoaded(); };
        auto names = namesOn<BusinessModel>(list, [](const BusinessModel& b) { return b.name; });
        // Gives a default record when store 7 is not listed, so it is meant to be called after the
        // first load, as ask does.
        auto store7 = [list]() -> BusinessModel {
            for (const BusinessModel& b : list->model()->typed<BusinessModel>().records())
                if (b.id == 7)
                    return b;
            return {};
        };
        if (change == u"delete"_s) {
            c.method = "DELETE";
            c.path = "/api/superadmin/businesses/7";
            c.ask = [list, store7] {
                list->deleteStore(store7());
                QDialog* ask = test::confirmDialogOf(list);
                QVERIFY(ask);
                // The question is handed over as a plain QDialog, and its main button is reached
                // through FormDialog.
                QVERIFY(test::click(qobject_cast<FormDialog*>(ask)->primaryButton()));
            };
            c.shown = [list] { return test::noticeOn(list); };
            c.showsChange = [names] { return !names().contains(u"Lake View"_s); };
            return c;
        }
        const bool creating = change == u"create"_s;
        const QString typed = creating ? u"New Cafe"_s : u"Lake View Cafe"_s;
        c.method = creating ? "POST" : "PUT";
        c.path = creating ? "/api/superadmin/businesses" : "/api/superadmin/businesses/7";
        auto dialog = std::make_shared<QPointer<FormDialog>>();
        // addStore and quickEdit return no dialog, so it is fetched by its object name, which is
        // the same for both.
        c.ask = [list, dialog, creating, typed, store7] {
            if (creating)
                list->addStore();
            else
                list->quickEdit(store7());
            *dialog = test::shownFormDialog(u"storeDialog"_s);
            QVERIFY(*dialog);
            qobject_cast<QLineEdit*>((*dialog)->field(u"name"_s))->setText(typed);
            (*dialog)->submit();
        };
        // The quick edit tells a refusal in the page's notice once its dialog has closed.
        c.shown = [dialog, list] {
            // An error inside the dialog goes first; the page's notice is used when the dialog is
            // gone or has no error. A lost answer leaves the dialog open, and keptInput checks
            // that separately.
            if (*dialog && !(*dialog)->formError().isEmpty())
                return (*dialog)->formError();
            return test::noticeOn(list);
        };
        c.showsChange = [names, typed] { return names().contains(typed); };
        c.keptInput = [dialog, typed] {
            return *dialog && (*dialog)->isVisible() &&
                   qobject_cast<QLineEdit*>((*dialog)->field(u"name"_s))->text() == typed;
        };
        return c;
    }

    // ---- the store settings ----
    Case settingsCase() {
        fx.fake->route("GET", "/api/settings",
                       [this](const test::RecordedRequest&) { return test::ScriptedResponse{200, settingsOf(changed)}; });
        // The settings are read before the page is built, so the form starts from the service's
        // Asha Stores.
        QCoro::waitFor(app->settings.refreshStoreSettings());
        auto* page = new StoreSettingsScreen(app->settings, true);
        Case c;
        c.page.reset(page);
        c.method = "POST";
        c.path = "/api/settings";
        // Reading and writing use one address, so only the method tells the second read from the
        // save.
        c.listPath = "/api/settings";
        c.ask = [page] {
            page->nameField()->setText(u"Asha Fresh"_s);
            QVERIFY(test::click(page->saveButton()));
        };
        c.shown = [page] { return test::noticeOn(page); };
        c.showsChange = [this, page] {
            // The form alone would prove nothing, since Asha Fresh was typed there. The provider's
            // stored name shows that the service was asked again; after a refusal the pair does
            // not hold.
            return page->nameField()->text() == u"Asha Fresh"_s && app->settings.storeSettings().storeName == u"Asha Fresh"_s;
        };
        return c;
    }

    // ---- the profile, a new customer, one store's detail, the platform settings ----
    Case profileCase() {
        // The same address the staff page reads, answered here with the admin's own account alone.
        fx.fake->route("GET", "/api/superadmin/users",
                       [this](const test::RecordedRequest&) { return test::ScriptedResponse{200, ownAccount(changed)}; });
        QCoro::waitFor(app->auth.setUser(kAdmin, u"Asha Stores"_s, u"tok"_s));
        auto* page = new ProfileScreen(ProfileScreen::Services{app->auth, app->repo()});
        Case c;
        c.page.reset(page);
        c.method = "PUT";
        c.path = "/api/superadmin/users/2";
        c.listPath = "/api/superadmin/users";
        c.ask = [page] {
            page->nameField()->setText(u"Meena R"_s);
            QVERIFY(test::click(page->saveButton()));
        };
        c.shown = [page] { return test::noticeOn(page); };
        // The session takes the name only from the service.
        c.showsChange = [this, page] {
            return page->nameField()->text() == u"Meena R"_s && app->auth.user().name == u"Meena R"_s;
        };
        return c;
    }

    Case customerCase() {
        fx.fake->route("GET", "/api/customers",
                       [this](const test::RecordedRequest&) { return test::ScriptedResponse{200, customerList(changed)}; });
        QCoro::waitFor(app->auth.setUser(kAdmin));
        // The do-nothing callback takes the chosen customer; no customer is chosen in this case.
        auto* page = new CustomersScreen(CustomersScreen::Services{app->repo(), app->auth, nullptr}, [](const Customer&) {});
        Case c;
        c.page.reset(page);
        c.method = "POST";
        c.path = "/api/customers";
        c.listPath = "/api/customers";
        c.loaded = [page] { return page->hasLoaded(); };
        auto editor = std::make_shared<QPointer<ContactFormDialog>>();
        c.ask = [page, editor] {
            *editor = page->openAddDialog();
            QVERIFY(*editor);
            (*editor)->nameField()->setText(u"Kavya"_s);
            QVERIFY(test::click((*editor)->primaryButton()));
        };
        c.shown = [editor] { return *editor ? (*editor)->formError() : QString(); };
        // The dropped or late answer carries no id 9, so finding that customer means the list was
        // read again.
        c.showsChange = [page] { return page->listed(9).has_value(); };
        c.keptInput = [editor] { return *editor && (*editor)->isVisible() && (*editor)->nameField()->text() == u"Kavya"_s; };
        return c;
    }

    Case storeDetailCase(const QString& change) {
        // The listing never changes in this case. Only the route for store 7 follows changed, so a
        // new name or user on the page can come from nowhere but the detail.
        fx.fake->route("GET", "/api/superadmin/businesses",
                       [](const test::RecordedRequest&) { return test::ScriptedResponse{200, storeList(false, {})}; });
        fx.fake->route("GET", "/api/superadmin/businesses/7", [this](const test::RecordedRequest&) {
            return test::ScriptedResponse{200, storeDetail(changed, changeKey)};
        });
        auto* screen = new StoresScreen(app->repo());
        StoreDetailPage* d = screen->detail();
        Case c;
        c.page.reset(screen);
        c.listPath = "/api/superadmin/businesses/7";
        // The store is opened from the listing once it has loaded, as a click on its row does.
        c.loaded = [screen, d] {
            // This check is called repeatedly and also drives the page: it is false until the
            // listing has loaded, then opens the store once, then waits for the detail to arrive.
            if (!screen->listing()->hasLoaded())
                return false;
            if (!screen->isShowingDetail())
                screen->openStoreDetail(screen->listing()->model()->record<BusinessModel>(1));
            // Both parts are needed: loading can have ended without a detail to show.
            return !d->isDetailLoading() && d->detail().has_value();
        };
        auto userIds = [d] {
            QList<qint64> ids;
            for (const StoreStaffUser& u : d->users())
                ids << u.id;
            return ids;
        };
        // The notice serves for saving and for deleting a user. Adding a user replaces this
        // further down with the dialog's own error.
        c.shown = [d] { return test::noticeOn(d); };
        if (change == u"save"_s) {
            // Nothing typed: the service's new name shows only if the store was read again.
            c.method = "PUT";
            c.path = "/api/superadmin/businesses/7";
            c.ask = [d] { d->saveSettings(); };
            c.showsChange = [d] { return d->form().name == u"Lake View Cafe"_s; };
            return c;
        }
        if (change == u"delete user"_s) {
            c.method = "DELETE";
            // Users are written at their own address, while the page's state is read from the
            // store's, so the read being counted is that of store 7.
            c.path = "/api/superadmin/users/3";
            c.ask = [d] {
                d->removeUser(3, u"Ravi"_s);
                QDialog* ask = test::confirmDialogOf(d);
                QVERIFY(ask);
                QVERIFY(test::click(qobject_cast<FormDialog*>(ask)->primaryButton()));
            };
            c.showsChange = [userIds] { return !userIds().contains(3); };
            return c;
        }
        c.method = "POST";
        c.path = "/api/superadmin/users";
        auto dialog = std::make_shared<QPointer<FormDialog>>();
        // Goes through the dialog pointer without a check, so callers make sure the dialog exists
        // first, as ask does with QVERIFY and keptInput with its first condition.
        auto nameOf = [dialog] { return qobject_cast<QLineEdit*>((*dialog)->field(u"name"_s)); };
        c.ask = [d, dialog, nameOf] {
            d->addUser();
            *dialog = test::shownFormDialog(u"storeAddUserDialog"_s);
            QVERIFY(*dialog);
            nameOf()->setText(u"Asha"_s);
            qobject_cast<QLineEdit*>((*dialog)->field(u"email"_s))->setText(u"asha"_s);
            qobject_cast<QLineEdit*>((*dialog)->field(u"password"_s))->setText(u"pw12"_s);
            (*dialog)->submit();
        };
        // Replaces the page's notice set above, because an add that fails is told in the open
        // dialog.
        c.shown = [dialog] { return *dialog ? (*dialog)->formError() : QString(); };
        c.showsChange = [userIds] { return userIds().contains(9); };
        c.keptInput = [dialog, nameOf] { return *dialog && (*dialog)->isVisible() && nameOf()->text() == u"Asha"_s; };
        return c;
    }

    Case platformCase() {
        fx.fake->route("GET", "/api/auth/branding",
                       [this](const test::RecordedRequest&) { return test::ScriptedResponse{200, brandingOf(changed)}; });
        // This read has a fixed, empty answer, so a changed platform name can come only from the
        // branding address.
        fx.fake->on("GET", "/api/superadmin/settings", 200, R"({"data":{}})");
        QCoro::waitFor(app->auth.setUser(kSuperAdmin));
        auto* page = new SuperAdminSettingsScreen(app->repo(), app->auth);
        // The settings are loaded here and waited for, which is why this case leaves loaded at its
        // default of true.
        QCoro::waitFor(page->loadSettings());
        Case c;
        c.page.reset(page);
        c.method = "POST";
        c.path = "/api/superadmin/branding";
        // The save goes to one address and the new state is read from another, so the two are
        // listed separately.
        c.listPath = "/api/auth/branding";
        // Nothing typed: the service's new name shows only if the settings were read again.
        c.ask = [page] { page->saveBranding(); };
        c.shown = [page] { return test::noticeOn(page); };
        c.showsChange = [page] { return page->form().platformName == u"Veskora Plus"_s; };
        return c;
    }

    Case logoCase() {
        fx.fake->route("GET", "/api/settings",
                       [this](const test::RecordedRequest&) { return test::ScriptedResponse{200, settingsOf(changed, true)}; });
        QCoro::waitFor(app->settings.refreshStoreSettings());
        auto* page = new StoreSettingsScreen(app->settings, true);
        Case c;
        c.page.reset(page);
        c.method = "POST";
        c.path = "/api/media/upload";
        c.listPath = "/api/settings";
        c.ask = [this, page] {
            page->nameField()->setText(u"Asha Fresh"_s);
            // The chooser's file is set before the upload is started, so the page gets its file
            // without a person picking one.
            fx.platform->fileChooser->next = engine::PickedFile{u"shop.png"_s, QByteArray("\x89PNG-bytes")};
            runFor(page, page->pickAndUploadLogo(), "logo upload");
        };
        c.shown = [page] { return test::noticeOn(page); };
        // The new address comes only from the settings read. The upload's own answer is an empty
        // object, so it could not supply it.
        c.showsChange = [page] { return page->logoUrl() == std::optional<QString>(u"https://cdn.example.in/new.png"_s); };
        // What was typed elsewhere on the form stays.
        c.keptInput = [page] { return page->nameField()->text() == u"Asha Fresh"_s; };
        return c;
    }

    Case caseFor(const QString& page, const QString& change) {
        // Set before a page is built, since the read routes look at it on every request, including
        // the page's first load.
        changeKey = change;
        if (page == u"profile"_s)
            return profileCase();
        if (page == u"customers"_s)
            return customerCase();
        if (page == u"store detail"_s)
            return storeDetailCase(change);
        if (page == u"platform settings"_s)
            return platformCase();
        // Tested by change and ahead of the final return, because the logo upload and the plain
        // save are on the same page.
        if (change == u"logo upload"_s)
            return logoCase();
        if (page == u"staff"_s)
            return staffCase(change);
        if (page == u"suppliers"_s)
            return supplierCase(change);
        if (page == u"stores"_s)
            return storeCase(change);
        // Reached for the store settings' save, and also for a page name that matches nothing
        // above, so a new page in the rows needs a branch of its own.
        return settingsCase();
    }
    // A member and not a captured value, so the routes can read it for as long as they are
    // registered. Its texts must match those in the rows and in the list functions exactly.
    QString changeKey;

private Q_SLOTS:
    // Qt Test runs this before every data row, so each row has its own service, providers and
    // unchanged state.
    void init() {
        fx.setUp();
        // The limit must stay below the 900 ms delay in answerFor, or the late answers would
        // arrive in time and the "timed out" rows would test an ordinary success.
        ApiService::timeLimits().standard = std::chrono::milliseconds(300);
        // Uploads have a limit of their own, which the logo rows depend on in the same way.
        ApiService::timeLimits().upload = std::chrono::milliseconds(300);
        // One test object serves all rows, so without this a row would start from the state the
        // previous one left behind.
        changed = false;
        app = std::make_unique<test::AppProviders>(fx.fake->baseUrl());
    }
    // Goes from the outside in: dialogs still open, then the providers, then the service they talk
    // to.
    void cleanup() {
        test::closeDialogs();
        app.reset();
        fx.tearDown();
    }

    // Seventeen changes, each lost in two ways, give 34 rows, and nine refusals follow. A row is
    // named after its parts, for example "staff, create, dropped".
    void changeWithLostAnswer_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text"); // shown by the page or its dialog
        // The page and change names are also keys: caseFor picks the builder by them and the list
        // functions pick the changed record. A spelling that differs would end in another case or
        // an unchanged list.
        const QList<std::pair<QString, QStringList>> changes{
            {u"staff"_s, {u"create"_s, u"update"_s, u"delete"_s}},
            {u"suppliers"_s, {u"create"_s, u"update"_s, u"delete"_s}},
            {u"stores"_s, {u"create"_s, u"quick edit"_s, u"delete"_s}},
            {u"store settings"_s, {u"save"_s, u"logo upload"_s}},
            {u"profile"_s, {u"save"_s}},
            {u"customers"_s, {u"create"_s}},
            {u"store detail"_s, {u"save"_s, u"add user"_s, u"delete user"_s}},
            {u"platform settings"_s, {u"save"_s}},
        };
        for (const auto& [page, list] : changes)
            for (const QString& change : list)
                for (const QString& how : {u"dropped"_s, u"timed out"_s})
                    QTest::newRow(qPrintable(page + u", "_s + change + u", "_s + how)) << page << change << how << kLost;
        // A refusal keeps each page's own message.
        QTest::newRow("staff, delete, refused") << u"staff"_s << u"delete"_s << u"refused"_s
                                                << u"Failed to delete user: Not allowed"_s;
        // Here the service's "Not allowed" does not reach the text; the page shows its own wording
        // in its place.
        QTest::newRow("suppliers, update, refused")
            << u"suppliers"_s << u"update"_s << u"refused"_s
            << u"Error saving supplier: Exception: Failed to update supplier. Please try again."_s;
        QTest::newRow("stores, quick edit, refused") << u"stores"_s << u"quick edit"_s << u"refused"_s
                                                     << u"Failed to update store"_s;
        QTest::newRow("store settings, save, refused")
            << u"store settings"_s << u"save"_s << u"refused"_s
            << u"Error saving: Not allowed. The saved settings are shown again."_s;
        QTest::newRow("store settings, logo upload, refused")
            << u"store settings"_s << u"logo upload"_s << u"refused"_s << u"Failed to upload logo: Not allowed"_s;
        QTest::newRow("profile, save, refused") << u"profile"_s << u"save"_s << u"refused"_s
                                                << u"Failed to update profile via API. Please try again."_s;
        QTest::newRow("customers, create, refused")
            << u"customers"_s << u"create"_s << u"refused"_s
            << u"Error adding customer: Exception: Failed to add customer. Please try again."_s;
        QTest::newRow("store detail, save, refused") << u"store detail"_s << u"save"_s << u"refused"_s
                                                     << u"Failed to save store settings"_s;
        QTest::newRow("platform settings, save, refused") << u"platform settings"_s << u"save"_s << u"refused"_s
                                                          << u"Failed to save branding"_s;
    }
    void changeWithLostAnswer() {
        QFETCH(QString, page);
        QFETCH(QString, change);
        QFETCH(QString, how);
        QFETCH(QString, text);
        // Building the case also registers its read routes. The write route is added afterwards,
        // because its method and path come from the case.
        Case c = caseFor(page, change);
        // The fake service answers a POST with 201 and the other methods with 200, the logo upload
        // included.
        const int accepted = c.method == "POST" ? 201 : 200;
        const QByteArray body = c.method == "POST" && page == u"suppliers"_s ? kSupplierCreated : QByteArray("{}");
        fx.fake->route(c.method, c.path, [this, how, accepted, body](const test::RecordedRequest&) {
            // The state changes when the request arrives, before the answer is dropped or delayed,
            // so a read that follows the failure already sees it.
            changed = how != u"refused"_s;
            return answerFor(how, accepted, body);
        });
        QVERIFY(test::showAndSettle(c.page.get(), 1300, 860, c.loaded));
        // Forgets the reads of the first load. Otherwise they would count as a second read and the
        // refused rows would fail.
        fx.fake->clearRequests();
        c.ask();
        // The wait covers the 300 ms limit as well as the read that follows it, since the message
        // is expected only after both.
        QVERIFY(test::waitUntil([&] { return !c.shown().isEmpty(); }, 4000));
        test::step();
        QCOMPARE(c.shown(), text);
        // Exactly one request: a change whose answer was lost must not be sent again, as the
        // service may already have made it.
        QCOMPARE(fx.fake->requestsTo(c.method, c.path).size(), 1);
        const bool lost = how != u"refused"_s;
        // A lost answer reads the state again after the change; a refusal reads nothing.
        QCOMPARE(!fx.fake->requestsTo("GET", c.listPath).isEmpty(), lost);
        // Checked both ways: after a lost answer the page must show the new state, and after a
        // refusal it must not.
        QCOMPARE(c.showsChange(), lost);
        if (lost)
            QVERIFY(c.keptInput());
    }
};

// The test class is defined in this source file, so the code moc generates for it is included
// below, after the definition it needs.
QTEST_MAIN(TestLostAnswersAdmin)
#include "tst_lost_answers_admin.moc"

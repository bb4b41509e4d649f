// The shop's requests against the fake service: the exact request each one sends (method, raw
// path and query, business header, body text), then what each answer or failure gives back, what
// it throws and what it logs.

#include "fake_service.h"
#include "log_capture.h"
#include "service_config.h"
#include "test_records.h"

#include "config/db_config.h"
#include "models/bill.h"
#include "models/bill_draft.h"
#include "models/business_creation.h"
#include "models/business_model.h"
#include "models/business_update.h"
#include "models/category.h"
#include "models/customer.h"
#include "models/dashboard_data.h"
#include "models/product.h"
#include "models/product_fields.h"
#include "models/store_settings.h"
#include "models/store_user_creation.h"
#include "models/store_user_update.h"
#include "services/api_service.h"
#include "services/data_repository.h"

#include <QCoro/QCoroTask>
#include <QtTest>

using namespace veskora;
using namespace Qt::StringLiterals;
using veskora::test::FakeService;
using veskora::test::ScriptedResponse;

namespace {

using test::debugLines;

// Scripted failures in the answer tables.
constexpr int kDrop = -1;    // the connection closes without an answer
// Both markers are negative, so they cannot collide with an HTTP status in the same column;
// script() turns them into a dropped connection or a late answer.
constexpr int kTimeout = -2; // the answer comes after the time limit

// The shop passed as an argument. It differs from the configured one, so the number in the
// business header tells which of the two a request used.
constexpr qint64 kGivenBusiness = 3;
// The shop in the client's configuration, expected in the header of the calls that take no shop of
// their own.
constexpr qint64 kConfiguredBusiness = 12;

std::shared_ptr<const Product> tea() {
    return test::sharedProduct(7, u"Tea"_s, 99.5);
}

// The worked checkout: 99.5 x 3 at 10 % off with 5 % GST, a 12.5 % bill discount, split payment.
BillDraft checkoutDraft() {
    // Traced into the request: 99.5 x 3 = 298.5, less 10 % (29.85) leaves 268.65, and 5 % GST on
    // that is 13.4325. The price goes out as 100, the discount as 30 and the total as 269, each
    // rounded from its own exact value, while the GST keeps its decimals. Rounding the price first
    // would give 300 - 30 = 270 instead.
    CartItem line(tea(), 3, 99.5, 5.0);
    line.discountType = u"percentage"_s;
    line.discountValue = 10;
    BillDraft d;
    d.billNumber = u"B-1"_s;
    d.items.push_back(line);
    d.discountType = u"percentage"_s;
    d.discountValue = 12.5;
    // The bill's figures are set by hand and do not follow from the single line. They are sent as
    // given and rounded: 124.95 becomes 125, 224.91 becomes 225, 1249.5 becomes 1250 and 1474.41
    // becomes 1474.
    d.discountAmount = 124.95;
    d.gstAmount = 224.91;
    d.subtotal = 1249.5;
    d.totalAmount = 1474.41;
    d.isPaid = false;
    d.paymentMethod = u"split"_s;
    // The payments add up to 1474.41 and are sent with their decimals, although the bill's total
    // goes out as 1474.
    d.payments = {BillPayment{u"cash"_s, 1000}, BillPayment{u"upi"_s, 474.41}};
    d.userId = 9;
    return d;
}

// A sale at prices that include GST, figured as the till does: 300 at 18 % holds
// 300 x 18 / 118 = 45.76 of tax and costs 300 in all.
BillDraft includedDraft() {
    // The line carries no notion of included tax: its own GST is sent as 300 x 18 % = 54, next to
    // the bill's 46.
    CartItem line(tea(), 1, 300.0, 18.0);
    BillDraft d;
    d.billNumber = u"B-2"_s;
    d.items.push_back(line);
    d.gstType = u"included"_s;
    d.gstAmount = 45.762711864406780;
    d.subtotal = 300;
    d.totalAmount = 300;
    d.isPaid = true;
    d.paymentMethod = u"cash"_s;
    d.userId = 9;
    return d;
}

// An edited bill: a cancelled saved line, halves on both sides of zero, no split payment.
BillDraft editDraft() {
    // One piece at 2.5 puts a half into the line's price and total, so both are sent as 3.
    CartItem kept(tea(), 1, 2.5, 0.0);
    CartItem cancelled(tea(), 2, 50.0, 18.0);
    cancelled.isSavedInBill = true;
    cancelled.billItemId = 70;
    // A cancelled line stays in the list with its price of 50, its quantity of 2 and its discount
    // value of 5, but its total and GST are sent as 0 instead of 100 and 18. Neither the saved
    // line's id nor the flag itself appears in the body.
    cancelled.isCancelled = true;
    cancelled.discountValue = 5;
    BillDraft d;
    d.items = {kept, cancelled};
    d.customerId = 21;
    // The quotes have to be escaped in the JSON body. The phone is left unset and goes out as
    // null.
    d.customerName = u"Ravi \"R\" Kumar"_s;
    // The three figures cover the rounding: 2.5 goes up to 3, -2.5 goes down to -3 and 2.4 to 2.
    // Rounding halves to the even neighbour would give 2 and -2 and fail the row.
    d.subtotal = 2.5;
    d.discountAmount = -2.5;
    d.totalAmount = 2.4;
    // The request is expected to carry 5 instead, the current user that call() sets on the service
    // before the update.
    d.userId = 9;
    return d;
}

// An empty list gives an empty text, which is also what a failed fetch gives; the answer tables
// tell the two apart by the log column.
QString joinNames(const QList<Bill>& bills) {
    QStringList out;
    for (const Bill& b : bills)
        out << b.billNumber;
    return out.join(u',');
}

// QMap iterates in key order, so the text does not depend on the order of the keys in the answer,
// and the expected texts have to be written alphabetically. An empty value shows as "key=".
QString mapText(const QMap<QString, QString>& map) {
    QStringList out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out << it.key() + u'=' + it.value();
    return out.join(u';');
}

// The dump is compact and keeps the order in which the keys arrived, so expected texts must repeat
// the answer's own order, as in id, url, data.
QString jsonText(const OrderedJson& j) {
    return QString::fromStdString(j.dump());
}

// The elements are joined without brackets, so an empty list gives an empty text and not "[]".
QString jsonList(const QList<OrderedJson>& list) {
    QStringList out;
    for (const OrderedJson& j : list)
        out << jsonText(j);
    return out.join(u',');
}

QString boolText(bool b) {
    return b ? u"true"_s : u"false"_s;
}

} // namespace

// Most of the class is driven by tables. A request row names a call and spells out what must reach
// the fake; an answer row names a call and a scripted answer and gives the resulting text and log.
// Both go through run() and call(), which is the one place where a name becomes a real service
// call with fixed arguments. A new request therefore needs a branch in call() and rows in both
// kinds of table.
class TestShopApi : public QObject {
    Q_OBJECT

private:
    // Made anew in init() and deleted in cleanup(), so requests and routes of one row cannot reach
    // the next. The test object is also its parent and would delete it if cleanup() did not.
    FakeService* m_fake = nullptr;
    std::shared_ptr<DbConfig> m_config;
    std::unique_ptr<DataRepository> m_repo;

    // Goes through the repository, so it is usable only between init() and cleanup(); outside them
    // m_repo is empty.
    ApiService& api() { return m_repo->apiService(); }
    // One request by its name in the tables; the result as text, or "throw: " and the message.
    QCoro::Task<QString> call(QString name);
    QString run(const QString& name);
    void script(int status, const QByteArray& body);
    void checkRequest();
    void checkAnswer();
    void requestColumns();
    void answerColumns();

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void settingsRequests_data();
    void settingsRequests() { checkRequest(); }
    void settingsAnswers_data();
    void settingsAnswers() { checkAnswer(); }

    void salesRequests_data();
    void salesRequests() { checkRequest(); }
    void salesAnswers_data();
    void salesAnswers() { checkAnswer(); }

    void catalogueRequests_data();
    void catalogueRequests() { checkRequest(); }
    void catalogueAnswers_data();
    void catalogueAnswers() { checkAnswer(); }
    void mediaUpload_data();
    void mediaUpload();

    void tenantRequests_data();
    void tenantRequests() { checkRequest(); }
    void tenantAnswers_data();
    void tenantAnswers() { checkAnswer(); }

    void dashboardRequests_data();
    void dashboardRequests() { checkRequest(); }
    void dashboardAnswers_data();
    void dashboardAnswers() { checkAnswer(); }

    void repositoryBusinessIds();
};

// Runs once before the rows. The limits are shared settings and not part of one client, so they
// hold for the services that init() builds later.
void TestShopApi::initTestCase() {
    test::captureDebugLines();
    // Shortened so that a time-out row costs about a second. It has to stay below the 1500 ms by
    // which script() delays a late answer, or those rows would receive their answer after all.
    ApiService::timeLimits().standard = std::chrono::milliseconds(1000);
    // Kept well above the 1500 ms of the "slow answer" upload row, which would fail under the
    // standard limit of 1000 ms. That row is what shows that uploads have a limit of their own.
    ApiService::timeLimits().upload = std::chrono::milliseconds(4000);
}

void TestShopApi::init() {
    m_fake = new FakeService(this);
    // The fake has to be listening before its base URL is read for the configuration on the next
    // line.
    QVERIFY(m_fake->start());
    m_config = test::configFor(m_fake->baseUrl(), kConfiguredBusiness);
    m_repo = std::make_unique<DataRepository>(m_config);
    // The captured lines are shared by the whole run. Without this, an "API ..." line from the row
    // before would be counted by checkAnswer() for this one.
    debugLines().clear();
}

void TestShopApi::cleanup() {
    // The repository with its client goes first, while the server it talks to still exists; the
    // pointer is then cleared so that nothing keeps the deleted fake.
    m_repo.reset();
    delete m_fake;
    m_fake = nullptr;
}

// Turns a row's status into the fake's behaviour. The negative markers would be no valid status,
// so they become 200 together with a dropped connection or a delay: a time-out row fails through
// lateness alone and not through an error status.
void TestShopApi::script(int status, const QByteArray& body) {
    ScriptedResponse r;
    r.status = status < 0 ? 200 : status;
    r.body = body;
    r.dropConnection = status == kDrop;
    // 1500 ms is past the standard limit of 1000 ms set in initTestCase().
    r.delayMs = status == kTimeout ? 1500 : 0;
    // The wildcards match whatever the call sends. A wrong path or method then shows up in
    // checkRequest() as a plain mismatch instead of an unanswered route.
    m_fake->on("*", "*", r);
}

QString TestShopApi::run(const QString& name) {
    // waitFor() runs an event loop until the task ends, so the caller can stay an ordinary
    // function and test the finished text.
    return QCoro::waitFor(call(name));
}

// The name is taken by value so that the coroutine's frame owns it: it is read again after
// suspension points, and a reference could be left dangling there.
QCoro::Task<QString> TestShopApi::call(QString name) {
    const qint64 b = kGivenBusiness;
    // The block encloses the whole chain of branches, so a call that throws yields a "throw: "
    // text and a call that swallows its failure yields its fallback. The answer tables can then
    // state which of the two a request does.
    try {
        // Settings
        if (name == u"fetchSettings") {
            const StoreSettings s = co_await api().fetchSettings(b);
            // The fields have a fixed order, and an empty one leaves two bars side by side, as the
            // store description does in "Test Store||27AAAAA0000A1Z5". A missing logo is written
            // as "none" to set it apart from an empty text.
            const QStringList fields{s.storeName,
                                     s.storeDescription,
                                     s.gstNumber,
                                     QString::number(s.gstPercentage),
                                     s.gstType,
                                     s.siteColor,
                                     s.logoUrl.value_or(u"none"_s)};
            co_return fields.join(u'|');
        }
        if (name == u"saveSettings") {
            // The name holds quotes and a line break so that the body shows both being escaped.
            // The description is left out and is sent as an empty text.
            StoreSettings s{.storeName = u"My \"Shop\"\n"_s,
                            .gstNumber = u"GSTIN1"_s,
                            .gstPercentage = 12,
                            .gstType = u"included"_s,
                            .siteColor = u"#1A2B3C"_s,
                            .logoUrl = u"https://cdn.test/l.png"_s};
            const bool ok = co_await api().saveSettings(b, s);
            co_return boolText(ok);
        }
        if (name == u"saveSettingsWithoutLogo") {
            // Sends the defaults of the struct, which the matching request row spells out:
            // changing a default there breaks that row. The unset logo leaves its key out of the
            // body instead of sending null.
            const StoreSettings args{};
            const bool ok = co_await api().saveSettings(b, args);
            co_return boolText(ok);
        }
        if (name == u"getSuperAdminSettings") {
            const auto m = co_await api().getSuperAdminSettings();
            co_return mapText(m);
        }
        if (name == u"saveSuperAdminSettings") {
            QMap<QString, QString> settings;
            // Inserted before app_force_update but sent after it, because the map hands out its
            // keys in sorted order.
            settings.insert(u"app_version"_s, u"1.2.0"_s);
            settings.insert(u"app_force_update"_s, u"1"_s);
            const bool ok = co_await api().saveSuperAdminSettings(settings);
            co_return boolText(ok);
        }
        if (name == u"getPlatformBranding") {
            const auto m = co_await api().getPlatformBranding();
            co_return mapText(m);
        }
        if (name == u"savePlatformBranding") {
            QMap<QString, QString> branding;
            branding.insert(u"platform_name"_s, u"Veskora"_s);
            const bool ok = co_await api().savePlatformBranding(branding);
            co_return boolText(ok);
        }
        // Sales
        if (name == u"fetchBills") {
            const auto bills = co_await api().fetchBills(b, 10);
            co_return joinNames(bills);
        }
        if (name == u"fetchBillItems") {
            // The call takes a bill and no shop, so its header falls back to the configured shop
            // 12.
            const auto items = co_await api().fetchBillItems(55);
            QStringList names;
            for (const BillItem& i : items)
                names << i.productName;
            co_return names.join(u',');
        }
        if (name == u"createBill") {
            const Bill bill = co_await api().createBill(b, checkoutDraft());
            co_return bill.billNumber;
        }
        if (name == u"createBillIncluded") {
            const Bill bill = co_await api().createBill(b, includedDraft());
            co_return bill.billNumber;
        }
        if (name == u"updateBill") {
            api().currentUserId = 5;
            const auto bill = co_await api().updateBill(b, 41, editDraft());
            // An update gives back a bill or nothing; "none" stands for nothing and keeps it apart
            // from a bill whose number is empty.
            co_return bill ? bill->billNumber : u"none"_s;
        }
        if (name == u"cancelBill") {
            const bool ok = co_await api().cancelBill(41);
            co_return boolText(ok);
        }
        if (name == u"settleBillSplit") {
            std::vector<BillPayment> payments;
            // The uneven amount shows that settlement payments are not rounded: 100.25 goes out as
            // it is, and 50 goes out as 50.0.
            payments.push_back(BillPayment{u"cash"_s, 100.25});
            payments.push_back(BillPayment{u"card"_s, 50});
            const bool ok = co_await api().settleBill(41, u"split"_s, payments);
            co_return boolText(ok);
        }
        if (name == u"settleBillEmptyList") {
            // With no payments the key is left out altogether; the body is just the payment
            // method, not a method with an empty list.
            const std::vector<BillPayment> none;
            const bool ok = co_await api().settleBill(41, u"cash"_s, none);
            co_return boolText(ok);
        }
        if (name == u"cancelBillItem") {
            // The bill comes first and the line second: the numbers have to land in the path as
            // /bills/41/items/9/cancel.
            const auto bill = co_await api().cancelBillItem(41, 9);
            co_return bill ? bill->billNumber : u"none"_s;
        }
        if (name == u"fetchPendingBills") {
            const auto bills = co_await api().fetchPendingBills(b);
            co_return joinNames(bills);
        }
        if (name == u"fetchPendingDues") {
            const OrderedJson dues = co_await api().fetchPendingDues(b);
            co_return jsonText(dues);
        }
        // Catalogue and customers
        if (name == u"fetchProducts") {
            const auto products = co_await api().fetchProducts(b);
            QStringList names;
            for (const Product& p : products)
                names << p.name;
            co_return names.join(u',');
        }
        if (name == u"searchProducts" || name == u"searchProductsBlank" || name == u"searchProductsSigns") {
            // Three texts for three rules of the search term: blanks around it are cut off, a term
            // of blanks alone drops the parameter, and signs with a meaning in a URL are
            // percent-encoded as UTF-8. The limit is 40 in the first case and 20 in the others, so
            // the target also shows that the argument is passed on.
            const QString text = name == u"searchProducts"        ? u"  tea cup "_s
                                 : name == u"searchProductsBlank" ? u"   "_s
                                                                  : QString::fromUtf8("chai & café/100%+");
            const auto products = co_await api().searchProducts(b, name == u"searchProducts" ? 40 : 20, text);
            QStringList names;
            for (const Product& p : products)
                names << p.name;
            co_return names.join(u',');
        }
        if (name == u"createProduct") {
            // The fields left out here show the defaults in the body: the type is "package", the
            // sale price 0.0, and the media and GST rate null.
            const ProductFields args{
                .name = u"Tea"_s, .categoryId = 4, .stock = 10, .price = 250, .barcode = u"890"_s};
            const Product p = co_await api().createProduct(b, args);
            co_return p.name;
        }
        if (name == u"updateProduct") {
            // Category, stock and barcode are left unset and still travel with the update, as
            // null, 0 and null. A caller that wants to keep a value must therefore fill it in.
            const ProductFields args{.name = u"Dal"_s,
                                     .type = u"cooked"_s,
                                     .mediaId = 2,
                                     .price = 80.5,
                                     .salePrice = 75,
                                     .gstPercentage = 5};
            co_await api().updateProduct(7, args);
            // The call returns nothing, so this text is reached only if it did not throw; "done"
            // in a table means exactly that.
            co_return u"done"_s;
        }
        if (name == u"deleteProduct") {
            co_await api().deleteProduct(7);
            co_return u"done"_s;
        }
        if (name == u"fetchCategories") {
            const auto categories = co_await api().fetchCategories(b);
            QStringList names;
            for (const Category& c : categories)
                names << c.name + u':' + QString::number(c.gstPercentage);
            // The rate is part of the text because the answer tables check how it is read, not
            // just that the category arrived.
            co_return names.join(u',');
        }
        if (name == u"createCategory") {
            const Category c = co_await api().createCategory(b, u"Snacks"_s, u"Dry"_s, 12);
            co_return c.name + u':' + QString::number(c.gstPercentage);
        }
        if (name == u"updateCategory") {
            // A null string is passed for the description, and the body still carries an empty
            // text and not null.
            co_await api().updateCategory(4, u"Snacks"_s, QString(), 5);
            co_return u"done"_s;
        }
        if (name == u"deleteCategory") {
            co_await api().deleteCategory(4);
            co_return u"done"_s;
        }
        if (name == u"fetchCustomers" || name == u"fetchCustomersAll") {
            // Left empty for fetchCustomersAll, so one branch covers the list with and without a
            // search parameter; the blanks around the name are expected to be gone from the
            // target.
            std::optional<QString> search;
            if (name == u"fetchCustomers")
                search = u" ravi kumar "_s;
            const auto customers = co_await api().fetchCustomers(b, search);
            QStringList out;
            for (const Customer& c : customers)
                out << QString::number(c.id) + u':' + c.name;
            co_return out.join(u',');
        }
        if (name == u"createCustomer") {
            const Customer c =
                co_await api().createCustomer(b, u"Ravi"_s, u"98765"_s, std::nullopt, std::nullopt);
            // Id and phone are included because a failed create also returns a customer: id 0 with
            // the name and phone that were passed in. The name alone could not tell that fallback
            // from a stored customer.
            co_return QString::number(c.id) + u':' + c.name + u':' + c.phone.value_or(u"none"_s);
        }
        if (name == u"updateCustomer") {
            // The phone stays unset and is sent as null, next to the e-mail and address that are
            // set.
            Customer c;
            c.id = 9;
            c.name = u"Ravi"_s;
            c.email = u"r@x.in"_s;
            c.address = u"Pune"_s;
            co_await api().updateCustomer(c);
            co_return u"done"_s;
        }
        if (name == u"deleteCustomer") {
            co_await api().deleteCustomer(9);
            co_return u"done"_s;
        }
        if (name == u"fetchMediaList") {
            const auto media = co_await api().fetchMediaList(b);
            co_return jsonList(media);
        }
        if (name == u"deleteMedia") {
            const bool ok = co_await api().deleteMedia(6);
            co_return boolText(ok);
        }
        // Shops and staff accounts
        if (name == u"getBusinesses") {
            const auto shops = co_await api().getBusinesses();
            QStringList out;
            for (const BusinessModel& s : shops)
                out << QString::number(s.id) + u':' + s.name + u':' + boolText(s.isActive);
            co_return out.join(u',');
        }
        if (name == u"getBusinessDetail") {
            const auto detail = co_await api().getBusinessDetail(4);
            co_return detail ? jsonText(*detail) : u"none"_s;
        }
        if (name == u"createBusiness") {
            const BusinessCreation args{.name = u"Kirana"_s,
                                        .adminName = u"Asha"_s,
                                        .adminEmail = u"a@k.in"_s,
                                        .adminPassword = u"pw"_s};
            const bool ok = co_await api().createBusiness(args);
            co_return boolText(ok);
        }
        if (name == u"updateBusiness") {
            // The four branding and GST fields are left unset and go out as null; the update sends
            // the full set of keys every time, unlike updateStoreUser, which leaves keys out.
            const BusinessUpdate args{.name = u"Kirana"_s, .description = u"Corner"_s, .isActive = true};
            const bool ok = co_await api().updateBusiness(4, args);
            co_return boolText(ok);
        }
        if (name == u"updateBusinessFull") {
            // Here it is the description that is unset, so between them the two rows show the
            // optional fields both filled and null.
            const BusinessUpdate args{.name = u"Kirana"_s,
                                      .isActive = false,
                                      .gstNumber = u"G1"_s,
                                      .gstType = u"included"_s,
                                      .siteColor = u"blue"_s,
                                      .logoUrl = u"/l.png"_s};
            const bool ok = co_await api().updateBusiness(4, args);
            co_return boolText(ok);
        }
        if (name == u"deleteBusiness") {
            const bool ok = co_await api().deleteBusiness(4);
            co_return boolText(ok);
        }
        if (name == u"getPlatformUsers" || name == u"getPlatformUsersOfShop") {
            // No value asks for the accounts of the whole platform; 4 narrows the list through the
            // query while the header stays at the configured shop.
            std::optional<qint64> shop;
            if (name == u"getPlatformUsersOfShop")
                shop = 4;
            const auto users = co_await api().getPlatformUsers(shop);
            co_return jsonList(users);
        }
        if (name == u"createStoreUser") {
            const StoreUserCreation args{
                .name = u"Root"_s, .email = u"r@x.in"_s, .password = u"pw"_s, .role = u"superadmin"_s};
            const bool ok = co_await api().createStoreUser(args);
            co_return boolText(ok);
        }
        if (name == u"updateStoreUserMinimal") {
            // The empty password, the missing e-mail and the missing shop are all left out of the
            // body, which then holds just name and role. A password sent as empty text would look
            // like a request to change it.
            const StoreUserUpdate args{.name = u"Asha"_s, .role = u"admin"_s, .password = QString()};
            const bool ok = co_await api().updateStoreUser(8, args);
            co_return boolText(ok);
        }
        if (name == u"updateStoreUserFull") {
            const StoreUserUpdate args{.name = u"Asha"_s,
                                       .role = u"cashier"_s,
                                       .businessId = 4,
                                       .password = u"s3cret"_s,
                                       .email = u"a@k.in"_s};
            const bool ok = co_await api().updateStoreUser(8, args);
            co_return boolText(ok);
        }
        if (name == u"deleteStoreUser") {
            const bool ok = co_await api().deleteStoreUser(8);
            co_return boolText(ok);
        }
        // Dashboard and reports
        if (name == u"fetchDashboardData") {
            const DashboardData d = co_await api().fetchDashboardData(b);
            // The number of top products is part of the text so that a half-read answer would
            // show: after a failure all three figures have to be 0.
            const QStringList figures{QString::number(d.summary.todayRevenue),
                                      QString::number(d.summary.todayOrders),
                                      QString::number(d.topProducts.size())};
            co_return figures.join(u'|');
        }
        if (name == u"getReports" || name == u"getReportsNoDates") {
            std::optional<QString> start;
            std::optional<QString> end;
            if (name == u"getReports") {
                start = u"2024-03-01"_s;
                // An optional that holds an empty string, not an empty optional. The end date must
                // be dropped from the query in this form too, and the NoDates variant covers the
                // optional without a value.
                end = QString();
            }
            const auto report = co_await api().getReports(b, start, end);
            co_return report ? jsonText(*report) : u"none"_s;
        }
    } catch (const ServiceError& e) {
        co_return u"throw: "_s + e.message();
    } catch (const std::exception& e) {
        co_return u"throw: "_s + QString::fromUtf8(e.what());
    }
    // Reached when no branch matches the name. It catches a typing error in a table:
    // checkRequest() looks for this prefix, and an answer row fails because the text is not the
    // one it expects.
    co_return u"unknown request "_s + name;
}

// Rows must stream their values in exactly this order and with these types. A plain literal fills
// a QString column, which is why the name can be written bare while the other values are wrapped
// in QByteArray.
void TestShopApi::requestColumns() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    // The business header: the given shop (3) or the configured one (12).
    QTest::addColumn<QByteArray>("businessHeader");
    // Empty: no body at all.
    QTest::addColumn<QByteArray>("body");
}

// Sends one named request and compares what the fake recorded, down to the byte. Body texts
// therefore depend on key order and on number form, so 12 and 12.0 count as different.
void TestShopApi::checkRequest() {
    QFETCH(QString, name);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, businessHeader);
    QFETCH(QByteArray, body);
    // One answer serves the whole set of requests. It is not what the list calls expect, so some
    // of them give back an empty result or throw, but by then the request has been recorded.
    script(200, "{}");
    const QString result = run(name);
    // Only the unknown-name text is refused. A "throw: " result is let through, since
    // searchProducts, for one, throws when it is answered with an object.
    QVERIFY2(!result.startsWith(u"unknown"_s), qPrintable(result));
    // Exactly one request: it rules out a repeat or an extra call, and lastRequest() is then sure
    // to be the one under test.
    QCOMPARE(m_fake->requestCount(), 1);
    const auto request = m_fake->lastRequest();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, target);
    QCOMPARE(request.header("x-business-id"), businessHeader);
    QCOMPARE(request.body, body);
    // Requests without a body are not held to a content type, among them the POST that cancels a
    // bill.
    if (!body.isEmpty())
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
}

void TestShopApi::answerColumns() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // A text ending in "*" is compared as a prefix.
    QTest::addColumn<QString>("result");
    // The start of the single "API " line that the call must log; an empty text means that it must
    // log none.
    QTest::addColumn<QString>("log");
}

// Scripts one answer and checks both ways in which a call can report it: through its result and
// through the log. A call that returns a fallback without a word and one that logs first give the
// same text, so a row needs both columns.
void TestShopApi::checkAnswer() {
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, result);
    QFETCH(QString, log);
    script(status, body);
    const QString got = run(name);
    // The fake's address is known only once it runs, so the tables write BASE where a relative
    // logo path is completed with it.
    result.replace(u"BASE"_s, m_fake->baseUrl());
    // Used where a message comes from the network layer or is pinned by a row of its own: "throw:
    // *" accepts whatever follows "throw: ".
    if (result.endsWith(u'*'))
        QVERIFY2(got.startsWith(result.chopped(1)), qPrintable(got));
    else
        QCOMPARE(got, result);

    // Other debug output of the process is left out, so just the service's own failure lines are
    // counted.
    const QStringList apiLines = debugLines().filter(QRegularExpression(u"^API "_s));
    if (log.isEmpty()) {
        QVERIFY2(apiLines.isEmpty(), qPrintable(apiLines.join(u'\n')));
    } else {
        // The size is checked first: first() needs a list that is not empty, and a second line
        // would mean that one failure was reported twice.
        QCOMPARE(apiLines.size(), 1);
        QVERIFY2(apiLines.first().startsWith(log), qPrintable(apiLines.first()));
    }
}

// ---- Settings ----

void TestShopApi::settingsRequests_data() {
    requestColumns();
    QTest::newRow("fetchSettings") << "fetchSettings" << QByteArray("GET")
                                   << QByteArray("/api/settings?business_id=3") << QByteArray("3")
                                   << QByteArray();
    // The shop leads the body as well as standing in the header. The rate is written as 12.0
    // although it was set as 12, since it is held as a floating-point number.
    QTest::newRow("saveSettings") << "saveSettings" << QByteArray("POST") << QByteArray("/api/settings")
                                  << QByteArray("3")
                                  << QByteArray(
                                         "{\"business_id\":3,\"storeName\":\"My \\\"Shop\\\"\\n\","
                                         "\"storeDescription\":\"\",\"gstNumber\":\"GSTIN1\","
                                         "\"gstPercentage\":12.0,\"gstType\":\"included\","
                                         "\"siteColor\":\"#1A2B3C\",\"logoUrl\":\"https://cdn.test/l.png\"}");
    QTest::newRow("saveSettings without logo")
        << "saveSettingsWithoutLogo" << QByteArray("POST") << QByteArray("/api/settings") << QByteArray("3")
        << QByteArray("{\"business_id\":3,\"storeName\":\"Test Store\",\"storeDescription\":\"\","
                      "\"gstNumber\":\"27AAAAA0000A1Z5\",\"gstPercentage\":18.0,\"gstType\":\"excluded\","
                      "\"siteColor\":\"emerald\"}");
    // The platform's own settings belong to no shop, so there is no business_id in the query, and
    // the header carries the configured shop.
    QTest::newRow("getSuperAdminSettings")
        << "getSuperAdminSettings" << QByteArray("GET") << QByteArray("/api/superadmin/settings")
        << QByteArray("12") << QByteArray();
    QTest::newRow("saveSuperAdminSettings")
        << "saveSuperAdminSettings" << QByteArray("POST") << QByteArray("/api/superadmin/settings")
        << QByteArray("12") << QByteArray("{\"app_force_update\":\"1\",\"app_version\":\"1.2.0\"}");
    // Branding is read under /api/auth but saved under /api/superadmin, so the two paths cannot be
    // derived from one another.
    QTest::newRow("getPlatformBranding")
        << "getPlatformBranding" << QByteArray("GET") << QByteArray("/api/auth/branding") << QByteArray("12")
        << QByteArray();
    QTest::newRow("savePlatformBranding")
        << "savePlatformBranding" << QByteArray("POST") << QByteArray("/api/superadmin/branding")
        << QByteArray("12") << QByteArray("{\"platform_name\":\"Veskora\"}");
}

void TestShopApi::settingsAnswers_data() {
    answerColumns();
    // What getSuperAdminSettings gives when it has no usable entries, in the alphabetical order of
    // mapText(). It is a full set of links, so callers find each of these keys even without an
    // answer.
    const QString fallbackLinks = u"android_download_url=https://veskora.app/downloads/kelvara.apk;"
                                  u"iphone_download_url=https://veskora.app/downloads/kelvara.ipa;"
                                  u"mac_download_url=https://veskora.app/downloads/kelvara.dmg;"
                                  u"ubuntu_download_url=https://veskora.app/downloads/kelvara.deb;"
                                  u"web_app_url=https://veskora.app;"
                                  u"windows_download_url=https://veskora.app/downloads/kelvara.exe"_s;
    // The full branding that replaces a refused answer; the 404 row expects it word for word.
    const QString fallbackBranding =
        u"platform_logo=assets/brand/png/logo-horizontal.png;"
        u"platform_name=Talvik POS;platform_tagline=Access your store terminal or "
        u"administrative console;platform_title=Sign In to Your Portal"_s;
    // The settings that stand in for a failed fetch. Their store name differs from the one given
    // to a readable answer without a storeName, so the name shows which of the two paths was
    // taken.
    const QString testStore = u"Test Store||27AAAAA0000A1Z5|18|excluded|emerald|none"_s;

    // A rate sent as text is read as the number 12, and a path that starts with a slash is put
    // behind the service's address.
    QTest::newRow("settings: text rate, relative logo")
        << "fetchSettings" << 200 << QByteArray(R"({"gstPercentage":"12","logoUrl":"/uploads/logo.png"})")
        << "Talvik POS Store||27AAAAA0000A1Z5|12|excluded|emerald|BASE/uploads/logo.png"
        << "";
    // The missing slash is added, so both ways of writing the path end in the same address.
    QTest::newRow("settings: logo without slash")
        << "fetchSettings" << 200 << QByteArray(R"({"storeName":"Kirana","logoUrl":"uploads/logo.png"})")
        << "Kirana||27AAAAA0000A1Z5|18|excluded|emerald|BASE/uploads/logo.png"
        << "";
    // "twelve" is no number, so the rate falls back to 18 while the rest of the answer is still
    // used. An empty logo counts as no logo and is not completed to the bare address.
    QTest::newRow("settings: unreadable rate, empty logo")
        << "fetchSettings" << 200
        << QByteArray(R"({"gstPercentage":"twelve","logoUrl":"","gstType":"included"})")
        << "Talvik POS Store||27AAAAA0000A1Z5|18|included|emerald|none"
        << "";
    QTest::newRow("settings: number rate, absolute logo")
        << "fetchSettings" << 200 << QByteArray(R"({"gstPercentage":5,"logoUrl":"https://cdn.test/l.png"})")
        << "Talvik POS Store||27AAAAA0000A1Z5|5|excluded|emerald|https://cdn.test/l.png"
        << "";
    QTest::newRow("settings: status 500") << "fetchSettings" << 500 << QByteArray("{}") << testStore << "";
    QTest::newRow("settings: not JSON")
        << "fetchSettings" << 200 << QByteArray("oops") << testStore << "API fetchSettings error: ";
    QTest::newRow("settings: no answer")
        << "fetchSettings" << kDrop << QByteArray() << testStore << "API fetchSettings error: ";

    QTest::newRow("save: 200") << "saveSettings" << 200 << QByteArray("{}") << "true"
                               << "";
    QTest::newRow("save: refused") << "saveSettings" << 400 << QByteArray("{}") << "false"
                                   << "";
    // The fake would answer 200, but only after the limit, so the save counts as failed and is
    // logged, while the plain refusal above it is not.
    QTest::newRow("save: time-out") << "saveSettings" << kTimeout << QByteArray("{}") << "false"
                                    << "API saveSettings error: ";

    // Values are turned into text: the number 1 becomes "1", and null becomes an empty text with
    // its key kept.
    QTest::newRow("admin settings: data entries")
        << "getSuperAdminSettings" << 200
        << QByteArray(R"({"data":{"app_force_update":1,"web_app_url":null}})")
        << "app_force_update=1;web_app_url="
        << "";
    // The status is fine but there is no "data", so the fallback links are used without a log
    // line.
    QTest::newRow("admin settings: no data")
        << "getSuperAdminSettings" << 200 << QByteArray(R"({"ok":true})") << fallbackLinks << "";
    QTest::newRow("admin settings: no answer") << "getSuperAdminSettings" << kDrop << QByteArray()
                                               << fallbackLinks << "API getSuperAdminSettings error: ";
    QTest::newRow("admin save: 200") << "saveSuperAdminSettings" << 200 << QByteArray("{}") << "true"
                                     << "";
    // Stricter than saveSettings: 201 is not a success here, only 200 is shown to be.
    QTest::newRow("admin save: 201") << "saveSuperAdminSettings" << 201 << QByteArray("{}") << "false"
                                     << "";
    QTest::newRow("admin save: no answer") << "saveSuperAdminSettings" << kDrop << QByteArray() << "false"
                                           << "API saveSuperAdminSettings error: ";

    // The answer is taken as it stands. The missing tagline and title are not filled in from the
    // fallback branding, which replaces a whole failed answer and not single keys.
    QTest::newRow("branding: entries")
        << "getPlatformBranding" << 200 << QByteArray(R"({"platform_name":"Veskora","platform_logo":null})")
        << "platform_logo=;platform_name=Veskora"
        << "";
    QTest::newRow("branding: 404") << "getPlatformBranding" << 404 << QByteArray("{}") << fallbackBranding
                                   << "";
    QTest::newRow("branding save: 201") << "savePlatformBranding" << 201 << QByteArray("{}") << "false"
                                        << "";
    // The lost connection leaves no trace in the log, unlike the same failure in
    // saveSuperAdminSettings.
    QTest::newRow("branding save: no answer, no log")
        << "savePlatformBranding" << kDrop << QByteArray() << "false"
        << "";
}

// ---- Sales ----

void TestShopApi::salesRequests_data() {
    requestColumns();
    QTest::newRow("fetchBills") << "fetchBills" << QByteArray("GET")
                                << QByteArray("/api/bills?business_id=3&limit=10") << QByteArray("3")
                                << QByteArray();
    // The lines are read from the bill's own address; the call names no shop, hence the 12 in the
    // header.
    QTest::newRow("fetchBillItems") << "fetchBillItems" << QByteArray("GET") << QByteArray("/api/bills/55")
                                    << QByteArray("12") << QByteArray();
    // Bill figures rounded to whole rupees as integers, the bill discount value kept as it is; the
    // line's price, discount and total rounded, its discount value and GST kept.
    QTest::newRow("createBill") << "createBill" << QByteArray("POST") << QByteArray("/api/bills")
                                << QByteArray("3")
                                << QByteArray(
                                       "{\"business_id\":3,\"bill_number\":\"B-1\",\"customer_id\":null,"
                                       "\"user_id\":9,\"subtotal\":1250,\"discount_type\":\"percentage\","
                                       "\"discount_value\":12.5,\"discount_amount\":125,"
                                       "\"gst_type\":\"excluded\",\"gst_amount\":225,\"total_amount\":1474,"
                                       "\"payment_method\":\"split\",\"payments\":["
                                       "{\"payment_method\":\"cash\",\"amount\":1000.0},"
                                       "{\"payment_method\":\"upi\",\"amount\":474.41}],"
                                       "\"is_paid\":false,\"items\":[{\"product_id\":7,"
                                       "\"product_name\":\"Tea\",\"price_used\":100,\"quantity\":3,"
                                       "\"discount_type\":\"percentage\",\"discount_value\":10.0,"
                                       "\"discount_amount\":30,\"total_price\":269,"
                                       "\"gst_amount\":13.4325}]}");
    // Prices that include GST: the bill's GST is the part inside (45.76, sent 46) and its total
    // the prices' sum; the line's "gst_amount" stays the tax on top of its subtotal (300 x 18 %).
    QTest::newRow("createBill, prices include GST")
        << "createBillIncluded" << QByteArray("POST") << QByteArray("/api/bills") << QByteArray("3")
        << QByteArray("{\"business_id\":3,\"bill_number\":\"B-2\",\"customer_id\":null,"
                      "\"user_id\":9,\"subtotal\":300,\"discount_type\":\"fixed\","
                      "\"discount_value\":0.0,\"discount_amount\":0,"
                      "\"gst_type\":\"included\",\"gst_amount\":46,\"total_amount\":300,"
                      "\"payment_method\":\"cash\",\"is_paid\":true,\"items\":[{\"product_id\":7,"
                      "\"product_name\":\"Tea\",\"price_used\":300,\"quantity\":1,"
                      "\"discount_type\":\"fixed\",\"discount_value\":0.0,"
                      "\"discount_amount\":0,\"total_price\":300,\"gst_amount\":54.0}]}");
    // The signed-in user's id wins over the argument; halves round away from zero either side.
    QTest::newRow("updateBill") << "updateBill" << QByteArray("PUT") << QByteArray("/api/bills/41")
                                << QByteArray("3")
                                << QByteArray(
                                       "{\"business_id\":3,\"customer_id\":21,"
                                       "\"customer_name\":\"Ravi \\\"R\\\" Kumar\",\"customer_phone\":null,"
                                       "\"user_id\":5,\"subtotal\":3,\"discount_type\":\"fixed\","
                                       "\"discount_value\":0.0,\"discount_amount\":-3,"
                                       "\"gst_type\":\"excluded\",\"gst_amount\":0,\"total_amount\":2,"
                                       "\"payment_method\":\"cash\",\"is_paid\":true,\"items\":["
                                       "{\"product_id\":7,\"product_name\":\"Tea\",\"price_used\":3,"
                                       "\"quantity\":1,\"discount_type\":\"fixed\",\"discount_value\":0.0,"
                                       "\"discount_amount\":0,\"total_price\":3,\"gst_amount\":0.0},"
                                       "{\"product_id\":7,\"product_name\":\"Tea\",\"price_used\":50,"
                                       "\"quantity\":2,\"discount_type\":\"fixed\",\"discount_value\":5.0,"
                                       "\"discount_amount\":0,\"total_price\":0,\"gst_amount\":0.0}]}");
    // A POST without a body: the path alone says which bill is cancelled.
    QTest::newRow("cancelBill") << "cancelBill" << QByteArray("POST") << QByteArray("/api/bills/41/cancel")
                                << QByteArray("12") << QByteArray();
    QTest::newRow("settleBill split")
        << "settleBillSplit" << QByteArray("POST") << QByteArray("/api/bills/41/settle") << QByteArray("12")
        << QByteArray("{\"payment_method\":\"split\",\"payments\":["
                      "{\"payment_method\":\"cash\",\"amount\":100.25},"
                      "{\"payment_method\":\"card\",\"amount\":50.0}]}");
    // The empty list leaves no "payments" key, so this settlement looks like one that was never
    // split.
    QTest::newRow("settleBill empty list")
        << "settleBillEmptyList" << QByteArray("POST") << QByteArray("/api/bills/41/settle")
        << QByteArray("12") << QByteArray("{\"payment_method\":\"cash\"}");
    QTest::newRow("cancelBillItem") << "cancelBillItem" << QByteArray("POST")
                                    << QByteArray("/api/bills/41/items/9/cancel") << QByteArray("12")
                                    << QByteArray();
    // Pending bills have an address of their own and no limit parameter, unlike fetchBills.
    QTest::newRow("fetchPendingBills")
        << "fetchPendingBills" << QByteArray("GET") << QByteArray("/api/pending-bills?business_id=3")
        << QByteArray("3") << QByteArray();
    QTest::newRow("fetchPendingDues")
        << "fetchPendingDues" << QByteArray("GET") << QByteArray("/api/dues?business_id=3") << QByteArray("3")
        << QByteArray();
}

void TestShopApi::salesAnswers_data() {
    answerColumns();
    // The second bill sends is_paid as the number 0 and not as false; the list is still read to
    // its end.
    QTest::newRow("bills: list") << "fetchBills" << 200
                                 << QByteArray(R"([{"bill_number":"B1"},{"bill_number":"B2","is_paid":0}])")
                                 << "B1,B2"
                                 << "";
    QTest::newRow("bills: 500") << "fetchBills" << 500 << QByteArray("[]") << ""
                                << "";
    // Valid JSON of the wrong shape gives an empty list without a log line. One wrong element
    // inside a real list, two rows on, is logged.
    QTest::newRow("bills: object") << "fetchBills" << 200 << QByteArray(R"({"a":1})") << ""
                                   << "";
    QTest::newRow("bills: element not an object") << "fetchBills" << 200 << QByteArray("[5]") << ""
                                                  << "API fetchBills error: ";
    QTest::newRow("bills: no answer") << "fetchBills" << kDrop << QByteArray() << ""
                                      << "API fetchBills error: ";
    // Null items count as no items; this is not treated as a failure.
    QTest::newRow("lines: null items") << "fetchBillItems" << 200 << QByteArray(R"({"items":null})") << ""
                                       << "";
    // A line without a product name is kept and shown as "Item", so the number of lines still
    // matches the answer.
    QTest::newRow("lines: items") << "fetchBillItems" << 200
                                  << QByteArray(R"({"items":[{"product_name":"Tea"},{}]})") << "Tea,Item"
                                  << "";
    QTest::newRow("lines: not an object") << "fetchBillItems" << 200 << QByteArray("[1]") << ""
                                          << "API fetchBillItems error: ";

    QTest::newRow("create: 201") << "createBill" << 201 << QByteArray(R"({"bill_number":"B9"})") << "B9"
                                 << "";
    // Creating a bill does not fall back: the failure is thrown, with the answer's raw text in the
    // message.
    QTest::newRow("create: 422") << "createBill" << 422 << QByteArray(R"({"error":"bad"})")
                                 << R"(throw: Failed to create bill: {"error":"bad"})"
                                 << "";
    QTest::newRow("create: not an object") << "createBill" << 200 << QByteArray("[]") << "throw: *"
                                           << "";
    // Pins the wording that the row before leaves open, including the status, so that a readable
    // status with an unreadable body can be told from a refusal.
    QTest::newRow("create: not an object, its text")
        << "createBill" << 201 << QByteArray("[]") << "throw: The answer is not a JSON object (HTTP 201)"
        << "";
    // A time-out is thrown too and not logged; reporting it is left to whoever awaits the call.
    QTest::newRow("create: time-out") << "createBill" << kTimeout << QByteArray("{}") << "throw: *"
                                      << "";
    QTest::newRow("update: 200") << "updateBill" << 200 << QByteArray(R"({"bill_number":"B9"})") << "B9"
                                 << "";
    // An update accepts 200 and not 201, although the body holds a perfectly readable bill.
    QTest::newRow("update: 201") << "updateBill" << 201 << QByteArray(R"({"bill_number":"B9"})") << "none"
                                 << "";
    QTest::newRow("update: not JSON") << "updateBill" << 200 << QByteArray("x") << "none"
                                      << "API updateBill error: ";
    QTest::newRow("cancel: 200") << "cancelBill" << 200 << QByteArray("{}") << "true"
                                 << "";
    // 204 is no success for a cancel, so a service that starts to answer without a body would make
    // cancelled bills look uncancelled.
    QTest::newRow("cancel: 204") << "cancelBill" << 204 << QByteArray() << "false"
                                 << "";
    QTest::newRow("cancel: no answer") << "cancelBill" << kDrop << QByteArray() << "false"
                                       << "";
    QTest::newRow("settle: 500") << "settleBillSplit" << 500 << QByteArray("{}") << "false"
                                 << "";
    // The service may confirm without sending the bill; the result is then "none" with no log
    // line, so "none" does not by itself mean that the cancel failed.
    QTest::newRow("cancel line: no bill")
        << "cancelBillItem" << 200 << QByteArray(R"({"success":true})") << "none"
        << "";
    // The bill sits under a "bill" key here, whereas createBill and updateBill read it from the
    // top of the answer.
    QTest::newRow("cancel line: bill")
        << "cancelBillItem" << 200 << QByteArray(R"({"bill":{"bill_number":"B3"}})") << "B3"
        << "";
    QTest::newRow("cancel line: list") << "cancelBillItem" << 200 << QByteArray("[]") << "none"
                                       << "API cancelBillItem error: ";
    QTest::newRow("pending: list") << "fetchPendingBills" << 200 << QByteArray(R"([{"bill_number":"P1"}])")
                                   << "P1"
                                   << "";
    QTest::newRow("pending: no answer") << "fetchPendingBills" << kDrop << QByteArray() << ""
                                        << "API fetchPendingBills error: ";
    // The fallback is an object with both keys and not an empty one, so a caller can read the
    // count and the total without checking.
    QTest::newRow("dues: 500") << "fetchPendingDues" << 500 << QByteArray("{}")
                               << R"({"count":0,"total":0.0})"
                               << "";
    QTest::newRow("dues: answer") << "fetchPendingDues" << 200 << QByteArray(R"({"count":2,"total":99.5})")
                                  << R"({"count":2,"total":99.5})"
                                  << "";
    // A list where an object is expected gives the same zero figures as the error status, but is
    // logged.
    QTest::newRow("dues: list") << "fetchPendingDues" << 200 << QByteArray("[]")
                                << R"({"count":0,"total":0.0})"
                                << "API fetchPendingDues error: ";
}

// ---- Catalogue and customers ----

void TestShopApi::catalogueRequests_data() {
    requestColumns();
    QTest::newRow("fetchProducts") << "fetchProducts" << QByteArray("GET")
                                   << QByteArray("/api/products?business_id=3") << QByteArray("3")
                                   << QByteArray();
    // The given text is "  tea cup ": the outer blanks are gone, and the one inside is written as
    // a plus.
    QTest::newRow("searchProducts") << "searchProducts" << QByteArray("GET")
                                    << QByteArray("/api/products?business_id=3&limit=40&search=tea+cup")
                                    << QByteArray("3") << QByteArray();
    QTest::newRow("searchProducts blank")
        << "searchProductsBlank" << QByteArray("GET") << QByteArray("/api/products?business_id=3&limit=20")
        << QByteArray("3") << QByteArray();
    // The plus stands for a blank, so a real plus has to be sent as %2B. The ampersand must become
    // %26, or it would start a new parameter, and the accented letter is sent as its two UTF-8
    // bytes, C3 and A9.
    QTest::newRow("searchProducts signs") << "searchProductsSigns" << QByteArray("GET")
                                          << QByteArray("/api/products?business_id=3&limit=20"
                                                        "&search=chai+%26+caf%C3%A9%2F100%25%2B")
                                          << QByteArray("3") << QByteArray();
    // Number forms are part of the check: the stock is a whole number, 10, while prices are
    // written with a decimal, 250.0.
    QTest::newRow("createProduct") << "createProduct" << QByteArray("POST") << QByteArray("/api/products")
                                   << QByteArray("3")
                                   << QByteArray(
                                          "{\"business_id\":3,\"name\":\"Tea\",\"type\":\"package\","
                                          "\"category_id\":4,\"media_id\":null,\"stock\":10,\"price\":250.0,"
                                          "\"sale_price\":0.0,\"gst_percentage\":null,\"barcode\":\"890\"}");
    // The body names no shop, unlike the one that creates a product; the product is identified by
    // the 7 in the path.
    QTest::newRow("updateProduct") << "updateProduct" << QByteArray("PUT") << QByteArray("/api/products/7")
                                   << QByteArray("12")
                                   << QByteArray(
                                          "{\"name\":\"Dal\",\"type\":\"cooked\",\"category_id\":null,"
                                          "\"media_id\":2,\"stock\":0,\"price\":80.5,\"sale_price\":75.0,"
                                          "\"gst_percentage\":5.0,\"barcode\":null}");
    QTest::newRow("deleteProduct") << "deleteProduct" << QByteArray("DELETE") << QByteArray("/api/products/7")
                                   << QByteArray("12") << QByteArray();
    QTest::newRow("fetchCategories") << "fetchCategories" << QByteArray("GET")
                                     << QByteArray("/api/categories?business_id=3") << QByteArray("3")
                                     << QByteArray();
    // A category's rate goes out as the whole number 12, where a product's rate is written with a
    // decimal, as in 5.0.
    QTest::newRow("createCategory") << "createCategory" << QByteArray("POST") << QByteArray("/api/categories")
                                    << QByteArray("3")
                                    << QByteArray(
                                           "{\"business_id\":3,\"name\":\"Snacks\",\"description\":\"Dry\","
                                           "\"gst_percentage\":12}");
    QTest::newRow("updateCategory") << "updateCategory" << QByteArray("PUT")
                                    << QByteArray("/api/categories/4") << QByteArray("12")
                                    << QByteArray(
                                           "{\"name\":\"Snacks\",\"description\":\"\",\"gst_percentage\":5}");
    QTest::newRow("deleteCategory") << "deleteCategory" << QByteArray("DELETE")
                                    << QByteArray("/api/categories/4") << QByteArray("12") << QByteArray();
    QTest::newRow("fetchCustomers search")
        << "fetchCustomers" << QByteArray("GET")
        << QByteArray("/api/customers?business_id=3&search=ravi+kumar") << QByteArray("3") << QByteArray();
    // Without a search the parameter is missing altogether; it is not sent as an empty "search=".
    QTest::newRow("fetchCustomers all")
        << "fetchCustomersAll" << QByteArray("GET") << QByteArray("/api/customers?business_id=3")
        << QByteArray("3") << QByteArray();
    QTest::newRow("createCustomer") << "createCustomer" << QByteArray("POST") << QByteArray("/api/customers")
                                    << QByteArray("3")
                                    << QByteArray("{\"business_id\":3,\"name\":\"Ravi\",\"phone\":\"98765\","
                                                  "\"email\":null,\"address\":null}");
    QTest::newRow("updateCustomer") << "updateCustomer" << QByteArray("PUT") << QByteArray("/api/customers/9")
                                    << QByteArray("12")
                                    << QByteArray("{\"name\":\"Ravi\",\"phone\":null,\"email\":\"r@x.in\","
                                                  "\"address\":\"Pune\"}");
    QTest::newRow("deleteCustomer") << "deleteCustomer" << QByteArray("DELETE")
                                    << QByteArray("/api/customers/9") << QByteArray("12") << QByteArray();
    QTest::newRow("fetchMediaList") << "fetchMediaList" << QByteArray("GET")
                                    << QByteArray("/api/media?business_id=3") << QByteArray("3")
                                    << QByteArray();
    QTest::newRow("deleteMedia") << "deleteMedia" << QByteArray("DELETE") << QByteArray("/api/media/6")
                                 << QByteArray("12") << QByteArray();
}

void TestShopApi::catalogueAnswers_data() {
    answerColumns();
    QTest::newRow("products: list") << "fetchProducts" << 200 << QByteArray(R"([{"name":"Tea"},{}])")
                                    << "Tea,Unnamed Product"
                                    << "";
    QTest::newRow("products: element not an object") << "fetchProducts" << 200 << QByteArray("[1]") << ""
                                                     << "API fetchProducts error: ";
    // The search throws where fetchProducts gives an empty list, so a caller can tell "nothing
    // found" from "could not search".
    QTest::newRow("search: 500") << "searchProducts" << 500 << QByteArray("{}")
                                 << "throw: Failed to search products (500)"
                                 << "";
    QTest::newRow("search: not a list") << "searchProducts" << 200 << QByteArray("{}") << "throw: *"
                                        << "";
    QTest::newRow("search: list") << "searchProducts" << 200 << QByteArray(R"([{"name":"Tea"}])") << "Tea"
                                  << "";
    QTest::newRow("search: not a list, its text") << "searchProducts" << 200 << QByteArray(R"({"data":[]})")
                                                  << "throw: The answer is not a JSON list (HTTP 200)"
                                                  << "";
    // One wrong element refuses the whole list: the valid Tea before it is not handed out on its
    // own.
    QTest::newRow("search: element not an object")
        << "searchProducts" << 200 << QByteArray(R"([{"name":"Tea"},"Milk"])")
        << "throw: An element of the list is not a JSON object (HTTP 200)"
        << "";
    QTest::newRow("create product: 422")
        << "createProduct" << 422 << QByteArray("nope") << "throw: Failed to create product: nope"
        << "";
    QTest::newRow("create product: 201") << "createProduct" << 201 << QByteArray(R"({"name":"Tea"})") << "Tea"
                                         << "";
    // Refused changes of the catalogue and customers are reported, not taken for a success.
    QTest::newRow("update product: 204") << "updateProduct" << 204 << QByteArray() << "done"
                                         << "";
    // The service's own "error" text becomes the message, so the user can be told the actual
    // reason.
    QTest::newRow("update product: 404 with error")
        << "updateProduct" << 404 << QByteArray(R"({"error":"Product not found"})")
        << "throw: Product not found"
        << "";
    // The answer is not JSON, so the fixed text is used; a body that cannot be read must not hide
    // the refusal itself behind a parsing failure.
    QTest::newRow("update product: 500")
        << "updateProduct" << 500 << QByteArray("oops") << "throw: Failed to update product"
        << "";
    QTest::newRow("delete product: 403")
        << "deleteProduct" << 403 << QByteArray(R"({"error":"Forbidden"})") << "throw: Forbidden"
        << "";
    QTest::newRow("delete product: no answer") << "deleteProduct" << kDrop << QByteArray() << "throw: *"
                                               << "";
    // Readable JSON, but without an "error" entry: this ends in the fixed text as well.
    QTest::newRow("update category: 500")
        << "updateCategory" << 500 << QByteArray("{}") << "throw: Failed to update category"
        << "";
    QTest::newRow("delete category: 500")
        << "deleteCategory" << 500 << QByteArray("{}") << "throw: Failed to delete category"
        << "";
    QTest::newRow("update customer: 500")
        << "updateCustomer" << 500 << QByteArray("{}") << "throw: Failed to update customer"
        << "";
    QTest::newRow("delete customer: 500")
        << "deleteCustomer" << 500 << QByteArray("{}") << "throw: Failed to delete customer"
        << "";
    QTest::newRow("delete customer: 200") << "deleteCustomer" << 200 << QByteArray("{}") << "done"
                                          << "";
    // Category rates are whole numbers: 12 is read, while 12.5 is neither rounded nor cut but
    // gives 0. A missing name becomes "Category".
    QTest::newRow("categories: list")
        << "fetchCategories" << 200
        << QByteArray(R"([{"name":"Tea","gst_percentage":12},{"gst_percentage":12.5}])")
        << "Tea:12,Category:0"
        << "";
    QTest::newRow("create category: 500")
        << "createCategory" << 500 << QByteArray("x") << "throw: Failed to create category: x"
        << "";
    QTest::newRow("create category: 201")
        << "createCategory" << 201 << QByteArray(R"({"name":"Snacks","gst_percentage":12})") << "Snacks:12"
        << "";
    // An empty list from the service is a real answer and stays empty; the walk-in customer of the
    // next row appears only after a failure.
    QTest::newRow("customers: empty list") << "fetchCustomers" << 200 << QByteArray("[]") << ""
                                           << "";
    // The fallback is one customer with id 1, so a sale can go on while the customer list cannot
    // be had.
    QTest::newRow("customers: 503") << "fetchCustomers" << 503 << QByteArray("{}") << "1:Walk-in Customer"
                                    << "";
    QTest::newRow("customers: no answer") << "fetchCustomers" << kDrop << QByteArray() << "1:Walk-in Customer"
                                          << "API fetchCustomers error: ";
    // The phone that was sent is not copied into the result: the answer has none, so it reads
    // "none".
    QTest::newRow("create customer: 201")
        << "createCustomer" << 201 << QByteArray(R"({"id":33,"name":"Ravi"})") << "33:Ravi:none"
        << "";
    // The refusal does not throw. It returns the name and phone that were given with id 0, so a
    // caller has to look at the id to learn that nothing was stored.
    QTest::newRow("create customer: 409") << "createCustomer" << 409 << QByteArray("{}") << "0:Ravi:98765"
                                          << "";
    QTest::newRow("create customer: no answer") << "createCustomer" << kDrop << QByteArray() << "0:Ravi:98765"
                                                << "API createCustomer error: ";
    QTest::newRow("media: list") << "fetchMediaList" << 200 << QByteArray(R"([{"id":1,"url":"/m/1.png"}])")
                                 << R"({"id":1,"url":"/m/1.png"})"
                                 << "";
    QTest::newRow("media: no answer") << "fetchMediaList" << kDrop << QByteArray() << ""
                                      << "API fetchMediaList error: ";
    // 204 counts as not deleted, whereas updateProduct takes the same status for a success.
    QTest::newRow("delete media: 204") << "deleteMedia" << 204 << QByteArray() << "false"
                                       << "";
    QTest::newRow("delete media: no answer") << "deleteMedia" << kDrop << QByteArray() << "false"
                                             << "API deleteMedia error: ";
}

void TestShopApi::mediaUpload_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<QString>("result");

    // The inner "data" object is handed out, without the "success" flag around it.
    QTest::newRow("201 with data") << 201
                                   << QByteArray(R"({"success":true,"data":{"id":5,"url":"/m/5.png"}})") << 0
                                   << R"({"id":5,"url":"/m/5.png"})";
    // A null "data" is treated as missing, so the whole answer is returned, the null entry
    // included.
    QTest::newRow("200 without data") << 200 << QByteArray(R"({"id":6,"url":"u.png","data":null})") << 0
                                      << R"({"id":6,"url":"u.png","data":null})";
    // Longer than the usual limit, within the upload's own.
    QTest::newRow("slow answer") << 200 << QByteArray(R"({"id":7})") << 1500 << R"({"id":7})";
    QTest::newRow("413") << 413 << QByteArray("too big") << 0 << "throw: Failed to upload image: too big";
    // A "data" that is present but no object is an error; the call does not fall back to the outer
    // object as it does for null.
    QTest::newRow("data a text") << 201 << QByteArray(R"({"data":"done"})") << 0
                                 << R"(throw: The answer's "data" is not a JSON object (HTTP 201))";
    QTest::newRow("a list") << 200 << QByteArray(R"([{"id":8}])") << 0
                            << "throw: The answer is not a JSON object (HTTP 200)";
}

void TestShopApi::mediaUpload() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, delayMs);
    QFETCH(QString, result);
    // Scripted for this one method and path, with the row's own delay, instead of through script()
    // and its wildcards.
    m_fake->on("POST", "/api/media/upload", status, body, delayMs);

    // The coroutine reads "this" from the closure, so the closure has to live until the task ends.
    // It does: it is a named local, and waitFor() below finishes the task first.
    auto upload = [this]() -> QCoro::Task<QString> {
        try {
            // The length is given explicitly: one byte 0x89, three letters and a line break of two
            // bytes make 6. The break inside the data tests that the part's end is found by the
            // boundary and not by a line end.
            const OrderedJson j = co_await api().uploadMedia(kGivenBusiness, QByteArray("\x89PNG\r\n", 6),
                                                             u"my \"logo\"\r\n.png"_s);
            co_return jsonText(j);
        } catch (const ServiceError& e) {
            co_return u"throw: "_s + e.message();
        }
    };
    QCOMPARE(QCoro::waitFor(upload()), result);

    // These checks run for the failing rows too: the upload has left in full before its answer is
    // judged.
    const auto request = m_fake->lastRequest();
    QCOMPARE(request.target, QByteArray("/api/media/upload"));
    QCOMPARE(request.header("x-business-id"), QByteArray("3"));
    // Only the start is compared, because the boundary that follows is not fixed.
    QVERIFY2(request.header("content-type").startsWith("multipart/form-data"),
             request.header("content-type"));
    const auto parts = FakeService::parseMultipart(request);
    // The number of parts is settled before the list is indexed below.
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0].header("content-disposition"), QByteArray("form-data; name=\"business_id\""));
    // The shop travels twice, as a form field and in the header, and both have to agree.
    QCOMPARE(parts[0].body, QByteArray("3"));
    // The name's quotes are escaped and its line breaks left out: neither can end the header or
    // the field early.
    QCOMPARE(parts[1].header("content-disposition"),
             QByteArray("form-data; name=\"image\"; filename=\"my \\\"logo\\\".png\""));
    // The part is labelled as plain bytes although the name ends in .png; the type is not derived
    // from the name.
    QCOMPARE(parts[1].header("content-type"), QByteArray("application/octet-stream"));
    QCOMPARE(parts[1].body, QByteArray("\x89PNG\r\n", 6));
}

// ---- Shops and staff accounts ----

void TestShopApi::tenantRequests_data() {
    requestColumns();
    QTest::newRow("getBusinesses") << "getBusinesses" << QByteArray("GET")
                                   << QByteArray("/api/superadmin/businesses") << QByteArray("12")
                                   << QByteArray();
    QTest::newRow("getBusinessDetail")
        << "getBusinessDetail" << QByteArray("GET") << QByteArray("/api/superadmin/businesses/4")
        << QByteArray("12") << QByteArray();
    // The administrator's fields use camel case, while the other bodies for shops write names such
    // as is_active with underscores.
    QTest::newRow("createBusiness") << "createBusiness" << QByteArray("POST")
                                    << QByteArray("/api/superadmin/businesses") << QByteArray("12")
                                    << QByteArray(
                                           "{\"name\":\"Kirana\",\"description\":null,\"adminName\":\"Asha\","
                                           "\"adminEmail\":\"a@k.in\",\"adminPassword\":\"pw\"}");
    // The four fields that the quick edit does not know are sent as null, not left out.
    QTest::newRow("updateBusiness quick edit")
        << "updateBusiness" << QByteArray("PUT") << QByteArray("/api/superadmin/businesses/4")
        << QByteArray("12")
        << QByteArray("{\"name\":\"Kirana\",\"description\":\"Corner\","
                      "\"is_active\":true,\"gst_number\":null,\"gst_type\":null,"
                      "\"site_color\":null,\"logo_url\":null}");
    QTest::newRow("updateBusiness full")
        << "updateBusinessFull" << QByteArray("PUT") << QByteArray("/api/superadmin/businesses/4")
        << QByteArray("12")
        << QByteArray("{\"name\":\"Kirana\",\"description\":null,\"is_active\":false,"
                      "\"gst_number\":\"G1\",\"gst_type\":\"included\","
                      "\"site_color\":\"blue\",\"logo_url\":\"/l.png\"}");
    QTest::newRow("deleteBusiness") << "deleteBusiness" << QByteArray("DELETE")
                                    << QByteArray("/api/superadmin/businesses/4") << QByteArray("12")
                                    << QByteArray();
    QTest::newRow("getPlatformUsers")
        << "getPlatformUsers" << QByteArray("GET") << QByteArray("/api/superadmin/users") << QByteArray("12")
        << QByteArray();
    // The 4 is a filter on the list and not the acting shop, so the header stays at 12.
    QTest::newRow("getPlatformUsers of a shop")
        << "getPlatformUsersOfShop" << QByteArray("GET") << QByteArray("/api/superadmin/users?business_id=4")
        << QByteArray("12") << QByteArray();
    // An account without a shop is created with an explicit null for business_id.
    QTest::newRow("createStoreUser") << "createStoreUser" << QByteArray("POST")
                                     << QByteArray("/api/superadmin/users") << QByteArray("12")
                                     << QByteArray(
                                            "{\"name\":\"Root\",\"email\":\"r@x.in\",\"password\":\"pw\","
                                            "\"role\":\"superadmin\",\"business_id\":null}");
    // Here absent fields are left out instead of being sent as null, unlike the body that creates
    // an account.
    QTest::newRow("updateStoreUser minimal")
        << "updateStoreUserMinimal" << QByteArray("PUT") << QByteArray("/api/superadmin/users/8")
        << QByteArray("12") << QByteArray("{\"name\":\"Asha\",\"role\":\"admin\"}");
    QTest::newRow("updateStoreUser full")
        << "updateStoreUserFull" << QByteArray("PUT") << QByteArray("/api/superadmin/users/8")
        << QByteArray("12")
        << QByteArray("{\"name\":\"Asha\",\"email\":\"a@k.in\",\"password\":\"s3cret\","
                      "\"role\":\"cashier\",\"business_id\":4}");
    QTest::newRow("deleteStoreUser") << "deleteStoreUser" << QByteArray("DELETE")
                                     << QByteArray("/api/superadmin/users/8") << QByteArray("12")
                                     << QByteArray();
}

void TestShopApi::tenantAnswers_data() {
    answerColumns();
    // The id "4" is read from text, and the text "1" counts as active, but the text "true" does
    // not. The second shop has neither id nor name and gets 1 and "Store".
    QTest::newRow("shops: list") << "getBusinesses" << 200
                                 << QByteArray(
                                        R"([{"id":"4","name":"A","is_active":"1"},{"is_active":"true"}])")
                                 << "4:A:true,1:Store:false"
                                 << "";
    QTest::newRow("shops: element not an object") << "getBusinesses" << 200 << QByteArray("[3]") << ""
                                                  << "API getBusinesses error: ";
    // The body is a valid list, but the status decides: the result is empty and nothing is logged.
    QTest::newRow("shops: 403") << "getBusinesses" << 403 << QByteArray("[]") << ""
                                << "";
    QTest::newRow("detail: object") << "getBusinessDetail" << 200 << QByteArray(R"({"id":4,"users":[]})")
                                    << R"({"id":4,"users":[]})"
                                    << "";
    QTest::newRow("detail: 404") << "getBusinessDetail" << 404 << QByteArray("{}") << "none"
                                 << "";
    // A list instead of an object gives the same "none" as the 404 above, with a log line as the
    // difference.
    QTest::newRow("detail: list") << "getBusinessDetail" << 200 << QByteArray("[]") << "none"
                                  << "API getBusinessDetail error: ";
    // Creating a shop succeeds with 201 and not with 200; updating one, further down, is the other
    // way round.
    QTest::newRow("create shop: 200") << "createBusiness" << 200 << QByteArray("{}") << "false"
                                      << "";
    QTest::newRow("create shop: 201") << "createBusiness" << 201 << QByteArray("{}") << "true"
                                      << "";
    QTest::newRow("create shop: no answer, no log") << "createBusiness" << kDrop << QByteArray() << "false"
                                                    << "";
    QTest::newRow("update shop: 200") << "updateBusiness" << 200 << QByteArray("{}") << "true"
                                      << "";
    QTest::newRow("update shop: 201") << "updateBusiness" << 201 << QByteArray("{}") << "false"
                                      << "";
    QTest::newRow("delete shop: 200") << "deleteBusiness" << 200 << QByteArray("{}") << "true"
                                      << "";
    QTest::newRow("users: list") << "getPlatformUsers" << 200 << QByteArray(R"([{"id":1,"role":"admin"}])")
                                 << R"({"id":1,"role":"admin"})"
                                 << "";
    QTest::newRow("users: element not an object") << "getPlatformUsers" << 200 << QByteArray(R"(["x"])") << ""
                                                  << "API getPlatformUsers error: ";
    QTest::newRow("create user: 201") << "createStoreUser" << 201 << QByteArray("{}") << "true"
                                      << "";
    // Accounts follow the same rule as shops: 201 for a create, 200 for an update.
    QTest::newRow("create user: 200") << "createStoreUser" << 200 << QByteArray("{}") << "false"
                                      << "";
    QTest::newRow("update user: 200") << "updateStoreUserMinimal" << 200 << QByteArray("{}") << "true"
                                      << "";
    QTest::newRow("delete user: 404") << "deleteStoreUser" << 404 << QByteArray("{}") << "false"
                                      << "";
}

// ---- Dashboard and reports ----

void TestShopApi::dashboardRequests_data() {
    requestColumns();
    QTest::newRow("fetchDashboardData")
        << "fetchDashboardData" << QByteArray("GET") << QByteArray("/api/dashboard?business_id=3")
        << QByteArray("3") << QByteArray();
    // The start date is set and the end date is an empty string, which leaves no "endDate=" behind
    // in the target.
    QTest::newRow("getReports without end date")
        << "getReports" << QByteArray("GET") << QByteArray("/api/reports?business_id=3&startDate=2024-03-01")
        << QByteArray("3") << QByteArray();
    QTest::newRow("getReports without dates")
        << "getReportsNoDates" << QByteArray("GET") << QByteArray("/api/reports?business_id=3")
        << QByteArray("3") << QByteArray();
}

void TestShopApi::dashboardAnswers_data() {
    answerColumns();
    // An answer without any figures is read as zeros and is not an error, so nothing is logged.
    QTest::newRow("dashboard: empty object") << "fetchDashboardData" << 200 << QByteArray("{}") << "0|0|0"
                                             << "";
    // An order count of 12.9 is cut to 12, not rounded to 13. The sold figure of a top product may
    // be text, and the product is still counted.
    QTest::newRow("dashboard: figures")
        << "fetchDashboardData" << 200
        << QByteArray(
               R"({"summary":{"todayRevenue":1500.75,"todayOrders":12.9},"topProducts":[{"sold":"7.9"}]})")
        << "1500.75|12|1"
        << "";
    // A summary figure, unlike the sold figure above, must not be text. The whole answer is then
    // given up: the one top product is not counted either.
    QTest::newRow("dashboard: figure as text")
        << "fetchDashboardData" << 200
        << QByteArray(R"({"summary":{"todayRevenue":"1500"},"topProducts":[{}]})") << "0|0|0"
        << "API fetchDashboardData error: ";
    // The stock of a product has to be a number as well; this one field is enough to refuse the
    // answer.
    QTest::newRow("dashboard: stock as text")
        << "fetchDashboardData" << 200 << QByteArray(R"({"lowStockProducts":[{"stock":"3"}]})") << "0|0|0"
        << "API fetchDashboardData error: ";
    QTest::newRow("dashboard: 500") << "fetchDashboardData" << 500 << QByteArray("{}") << "0|0|0"
                                    << "";
    QTest::newRow("dashboard: time-out") << "fetchDashboardData" << kTimeout << QByteArray("{}") << "0|0|0"
                                         << "API fetchDashboardData error: ";
    QTest::newRow("reports: object") << "getReports" << 200 << QByteArray(R"({"sales":{"total":1.5}})")
                                     << R"({"sales":{"total":1.5}})"
                                     << "";
    QTest::newRow("reports: 404") << "getReports" << 404 << QByteArray("{}") << "none"
                                  << "";
    // A report must be an object. The list gives "none" like the 404, but is logged.
    QTest::newRow("reports: list") << "getReports" << 200 << QByteArray("[]") << "none"
                                   << "API getReports error: ";
}

// ---- The repository's business ids ----

void TestShopApi::repositoryBusinessIds() {
    // The answers do not matter in this test; it reads the recorded requests to see which shop the
    // repository put into them.
    m_fake->on("*", "*", 200, "{}");
    // With no shop configured, the repository asks for shop 0, in the query as well as in the
    // header, instead of leaving the number out.
    m_config->businessId.reset();
    QCoro::waitFor(m_repo->fetchSettings());
    QCOMPARE(m_fake->lastRequest().target, QByteArray("/api/settings?business_id=0"));
    QCOMPARE(m_fake->lastRequest().header("x-business-id"), QByteArray("0"));

    // Changed on the living repository, so the requests below show that the shop is looked up at
    // each call and not kept from the time it was built.
    m_repo->setBusinessId(kConfiguredBusiness);
    // Same address as fetchBills() but with a limit of 100 instead of 10.
    QCoro::waitFor(m_repo->fetchBillsWithItems());
    QCOMPARE(m_fake->lastRequest().target, QByteArray("/api/bills?business_id=12&limit=100"));
    QCoro::waitFor(m_repo->fetchBills());
    QCOMPARE(m_fake->lastRequest().target, QByteArray("/api/bills?business_id=12&limit=10"));

    // No shop is given here, so the configured 12 is used; the call after it names 3, and that
    // wins in both the query and the header.
    QCoro::waitFor(m_repo->fetchReports(std::nullopt, u"2024-03-01"_s, u"2024-03-31"_s));
    QCOMPARE(m_fake->lastRequest().target,
             QByteArray("/api/reports?business_id=12&startDate=2024-03-01&endDate=2024-03-31"));
    QCoro::waitFor(m_repo->fetchReports(3, std::nullopt, std::nullopt));
    QCOMPARE(m_fake->lastRequest().target, QByteArray("/api/reports?business_id=3"));
    QCOMPARE(m_fake->lastRequest().header("x-business-id"), QByteArray("3"));

    // The search takes the caller's shop, not the configured one.
    auto search = [this]() -> QCoro::Task<> {
        // The fake answers with an object, for which the search throws. The request has been
        // recorded by then, so the failure is swallowed and the target can still be compared.
        try {
            co_await m_repo->searchProducts(5, 40, u"tea"_s);
        } catch (const std::exception&) {
        }
    };
    QCoro::waitFor(search());
    QCOMPARE(m_fake->lastRequest().target, QByteArray("/api/products?business_id=5&limit=40&search=tea"));

    // getOrCreateCustomer is createCustomer without e-mail or address, for the configured shop.
    QCoro::waitFor(m_repo->getOrCreateCustomer(u"Asha"_s, u"90000"_s));
    QCOMPARE(m_fake->lastRequest().body,
             QByteArray("{\"business_id\":12,\"name\":\"Asha\",\"phone\":\"90000\","
                        "\"email\":null,\"address\":null}"));
    QCOMPARE(m_fake->lastRequest().header("x-business-id"), QByteArray("12"));
}

QTEST_GUILESS_MAIN(TestShopApi)
#include "tst_shop_api.moc"

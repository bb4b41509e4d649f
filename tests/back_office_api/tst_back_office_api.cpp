// The back-office requests against the fake service: the exact request bytes, query order and
// encoding, the accepted statuses, the "error" text rule, answers decoded before their status,
// and what the reads give back.

#include "fake_service.h"
#include "log_capture.h"
#include "models/activity_log.h"
#include "models/business_creation.h"
#include "models/cash_drawer_summary.h"
#include "models/expense.h"
#include "models/item_return.h"
#include "models/purchase_order.h"
#include "models/purchase_receipt.h"
#include "models/stock_adjustment.h"
#include "models/stock_adjustment_list_response.h"
#include "models/store_settings.h"
#include "models/store_user_creation.h"
#include "models/store_user_update.h"
#include "models/supplier.h"
#include "service_config.h"
#include "services/data_repository.h"
#include "task_failures.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <functional>

using namespace veskora;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using test::FakeService;
using test::ScriptedResponse;
using test::LogCapture;
using test::failureOf;

namespace {

// The key enters the environment as bytes, since qputenv takes a QByteArray. initTestCase sets it
// once, before init builds the first DataRepository.
const QByteArray kTestKey = test::kTestApiKey;

using Call = std::function<QCoro::Task<>(DataRepository&)>;

// Lines made by functions: a braced list inside an awaited call does not compile with GCC 12.
QList<PurchaseOrderItem> penLines(int count = 1) {
    // The last value is the line total: 3 × 250 = 750, plus 5 % tax (37.5), gives 787.5. It does
    // not appear in kPenPayload, so a total that slips into the request breaks the exact body
    // comparison.
    return QList<PurchaseOrderItem>(count, PurchaseOrderItem(4, QStringLiteral("Red pen"), 3, 250, 5, 787.5));
}
QList<PurchaseReceiptItem> inkLines() {
    // The total follows the same sum as the pens: 2 × 12.5 = 25, plus 18 % (4.5), gives 29.5. The
    // receipt body leaves it out too.
    return {PurchaseReceiptItem(6, QStringLiteral("Ink"), 2, 12.5, 18, 29.5)};
}
QList<ItemReturnLine> teaLines() {
    // Return lines have a price and no tax rate, so the total is plainly 2 × 40 = 80. Only the
    // price goes out, under "unit_price" where purchases use "unit_cost".
    return {ItemReturnLine(8, QStringLiteral("Tea"), 2, 40, 80)};
}

// One order line as it stands inside "items". Key order counts because bodies are compared byte by
// byte, and whole amounts held as doubles are written with a fraction, 250 as 250.0, while the
// integer quantity stays 3.
const QByteArray kPenPayload =
    R"({"product_id":4,"product_name":"Red pen","quantity":3,"unit_cost":250.0,"tax_rate":5.0})";

// One request as the client must send it, with an answer that lets it succeed.
struct RequestCase {
    // Becomes the name of the data row, so it is what a failing run prints and what selects a
    // single row on the command line.
    const char* name;
    // The lambdas behind this capture nothing. A coroutine does not keep a lambda's captures alive
    // after the lambda object is gone, so a capturing one would depend on how long this struct
    // lives. What they need comes in through the DataRepository reference or is built in the body.
    Call call;
    QByteArray method;
    // Path and query exactly as sent, still percent-encoded, so both the order of the parameters
    // and the way each character is encoded are checked.
    QByteArray target;
    QByteArray body; // exact text; empty for no body
    // Expected "x-business-id" value, checked on requests without a body as well. Many rows pass 3
    // or 5 while 7 is configured, which shows that an id given to the call wins over the
    // configured one.
    QByteArray businessHeader;
    // The status the fake answers with, which the request must accept. Creation rows mostly use
    // 201 to show that it counts as done.
    int status = 200;
    // An empty object is enough for a call that decodes an object or ignores the body. Rows for
    // list reads must give "[]", and calls that unwrap a member, such as "adjustment" or "shift",
    // must supply it, or the call fails before the request is looked at.
    QByteArray answer = "{}";
    // Only the sign is read: a negative value clears the id, and any other value leaves the 7 that
    // init configured. A row that needs another business has to pass it in its call.
    qint64 configured = 7; // -1: no business id configured
};

// The list is built anew on each call. The data function stores positions and the test looks them
// up in a second list, so the order must come out the same both times. Nothing here may depend on
// state that changes between calls.
QList<RequestCase> requestCases() {
    return {
        {"orders: status and trimmed search",
         [](DataRepository& r) -> QCoro::Task<> {
             // The search loses its outer blanks, and the status goes before it in the query
             // although it is the later argument. The next rows show which values drop a
             // parameter: "all" or an empty status, and a search that is blank after trimming.
             co_await r.getPurchaseOrders(3, u"  pen  "_s, u"draft"_s);
         },
         "GET", "/api/purchases/orders?business_id=3&status=draft&search=pen", "", "3", 200, "[]"},
        {"orders: all and blank search leave both out",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.getPurchaseOrders(3, u"   "_s, u"all"_s); },
         "GET", "/api/purchases/orders?business_id=3", "", "3", 200, "[]"},
        {"orders: empty status left out, blank as plus",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.getPurchaseOrders(3, u"red pen"_s, QString()); },
         "GET", "/api/purchases/orders?business_id=3&search=red+pen", "", "3", 200, "[]"},
        {"orders: status sent untrimmed, reserved characters encoded",
         [](DataRepository& r) -> QCoro::Task<> {
             // The status keeps its leading blank, which turns up as "+draft". In the search "&",
             // "=" and "/" become %26, %3D and %2F, so they cannot be taken for query syntax, and
             // "é" becomes its two UTF-8 bytes, %C3%A9.
             co_await r.getPurchaseOrders(3, u"a&b=c/é"_s, u" draft"_s);
         },
         "GET", "/api/purchases/orders?business_id=3&status=+draft&search=a%26b%3Dc%2F%C3%A9", "", "3", 200,
         "[]"},
        {"order by id", [](DataRepository& r) -> QCoro::Task<> { co_await r.getPurchaseOrderById(41, 3); },
         "GET", "/api/purchases/orders/41", "", "3"},
        {"create order",
         [](DataRepository& r) -> QCoro::Task<> {
             // The business id travels in the body as well as in the header, and the three flags
             // follow the items in the order of the arguments. The discount 50 is a double, hence
             // 50.0.
             co_await r.createPurchaseOrder(3, 9, u"2024-03-05"_s, 50, u"rush"_s, penLines(), true, false,
                                            true);
         },
         "POST", "/api/purchases/orders",
         R"({"business_id":3,"supplier_id":9,"expected_date":"2024-03-05","discount_amount":50.0,"notes":"rush","items":[)" +
             kPenPayload + R"(],"confirm_immediately":true,"add_to_expense":false,"deduct_from_cash":true})",
         "3", 201},
        {"create order without supplier, date or lines",
         [](DataRepository& r) -> QCoro::Task<> {
             // A missing supplier or date is sent as null and the key stays in place. Empty notes
             // are different: they go out as "" here, while the confirm request below writes null.
             co_await r.createPurchaseOrder(3, std::nullopt, std::nullopt, 12.5, QString(),
                                            QList<PurchaseOrderItem>(), false, true, false);
         },
         "POST", "/api/purchases/orders",
         R"({"business_id":3,"supplier_id":null,"expected_date":null,"discount_amount":12.5,"notes":"","items":[],"confirm_immediately":false,"add_to_expense":true,"deduct_from_cash":false})",
         "3", 201},
        {"update order",
         [](DataRepository& r) -> QCoro::Task<> {
             // An update has no "confirm_immediately" key, and its two flags are the expense and
             // cash ones. Two equal lines show that every line is written, joined by a comma.
             co_await r.updatePurchaseOrder(41, 3, 9, std::nullopt, 0, u"n"_s, penLines(2), true, true);
         },
         "PUT", "/api/purchases/orders/41",
         R"({"business_id":3,"supplier_id":9,"expected_date":null,"discount_amount":0.0,"notes":"n","items":[)" +
             kPenPayload + "," + kPenPayload + R"(],"add_to_expense":true,"deduct_from_cash":true})",
         "3"},
        {"confirm order",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.confirmPurchaseOrder(41, 3, true, false); },
         "POST", "/api/purchases/orders/41/confirm",
         R"({"notes":null,"add_to_expense":true,"deduct_from_cash":false})", "3"},
        {"cancel order", [](DataRepository& r) -> QCoro::Task<> { co_await r.cancelPurchaseOrder(41, 3); },
         "POST", "/api/purchases/orders/41/cancel", "", "3"},
        {"delete order", [](DataRepository& r) -> QCoro::Task<> { co_await r.deletePurchaseOrder(41, 3); },
         "DELETE", "/api/purchases/orders/41", "", "3"},
        {"receipts",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.getPurchaseReceipts(3, u" ink "_s); }, "GET",
         "/api/purchases/receipts?business_id=3&search=ink", "", "3", 200, "[]"},
        {"receipt by id", [](DataRepository& r) -> QCoro::Task<> { co_await r.getPurchaseReceiptById(8, 3); },
         "GET", "/api/purchases/receipts/8", "", "3"},
        {"create receipt",
         [](DataRepository& r) -> QCoro::Task<> {
             // The call has no argument for a purchase order, yet "purchase_order_id" is still
             // sent, as null. The nullopt here is the supplier.
             co_await r.createPurchaseReceipt(3, std::nullopt, 0, QString(), inkLines());
         },
         "POST", "/api/purchases/receipts",
         R"({"business_id":3,"supplier_id":null,"purchase_order_id":null,"discount_amount":0.0,"notes":"","items":[{"product_id":6,"product_name":"Ink","quantity":2,"unit_cost":12.5,"tax_rate":18.0}]})",
         "3", 200},
        {"returns", [](DataRepository& r) -> QCoro::Task<> { co_await r.getItemReturns(5, u"walk in"_s); },
         "GET", "/api/returns?business_id=5&search=walk+in", "", "5", 200, "[]"},
        {"return by id", [](DataRepository& r) -> QCoro::Task<> { co_await r.getItemReturnById(12, 5); },
         "GET", "/api/returns/12", "", "5"},
        {"create return",
         [](DataRepository& r) -> QCoro::Task<> {
             // Reason and notes are both optional and sit next to each other. This row fills the
             // reason and leaves the notes null, and the next row does the reverse, so a mix-up of
             // the two shows in one or the other. "bill_id" goes out as null without an argument
             // for it.
             co_await r.createItemReturn(5, std::nullopt, u"damaged"_s, std::nullopt, teaLines(), true);
         },
         "POST", "/api/returns",
         R"({"business_id":5,"customer_id":null,"bill_id":null,"reason":"damaged","notes":null,"items":[{"product_id":8,"product_name":"Tea","quantity":2,"unit_price":40.0}],"deduct_from_cash":true})",
         "5", 201},
        {"create return for a customer",
         [](DataRepository& r) -> QCoro::Task<> {
             // With no lines "items" is an empty list and the key stays, just as for an order
             // without lines.
             co_await r.createItemReturn(5, 21, std::nullopt, u"kept"_s, QList<ItemReturnLine>(), false);
         },
         "POST", "/api/returns",
         R"({"business_id":5,"customer_id":21,"bill_id":null,"reason":null,"notes":"kept","items":[],"deduct_from_cash":false})",
         "5", 201},
        {"adjustments: all left out, search trimmed",
         [](DataRepository& r) -> QCoro::Task<> {
             // The arguments are reason, then search, but in the query the search comes first and
             // the reason last. The two rows after this one pin that order down, with and without
             // a search.
             co_await r.getStockAdjustments(5, u"all"_s, u"  soap "_s);
         },
         "GET", "/api/stock-adjustments?business_id=5&search=soap", "", "5"},
        {"adjustments: reason after search",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.getStockAdjustments(5, u"lost"_s, u"a b"_s); },
         "GET", "/api/stock-adjustments?business_id=5&search=a+b&reason=lost", "", "5"},
        {"adjustments: reason without search",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.getStockAdjustments(5, u"lost"_s, QString()); },
         "GET", "/api/stock-adjustments?business_id=5&reason=lost", "", "5"},
        {"record adjustment: blank notes left out",
         [](DataRepository& r) -> QCoro::Task<> {
             // Blank notes remove the key altogether, unlike orders, which send "", and returns,
             // which send null. The answer holds an "adjustment" object because the call decodes
             // it and would otherwise fail with a format error.
             co_await r.createStockAdjustment(5, 77, u"expired"_s, u"decrease"_s, 4, u"   "_s);
         },
         "POST", "/api/stock-adjustments",
         R"({"business_id":5,"product_id":77,"reason":"expired","adjustment_type":"decrease","quantity":4})",
         "5", 201, R"({"adjustment":{}})"},
        {"record adjustment: notes trimmed",
         [](DataRepository& r) -> QCoro::Task<> {
             // Notes that hold text are trimmed at both ends and keep their inner blank. The
             // quantity is an integer, so it is written as 1 and not as 1.0.
             co_await r.createStockAdjustment(5, 77, u"audit_adjustment"_s, u"increase"_s, 1,
                                              u" box torn "_s);
         },
         "POST", "/api/stock-adjustments",
         R"({"business_id":5,"product_id":77,"reason":"audit_adjustment","adjustment_type":"increase","quantity":1,"notes":"box torn"})",
         "5", 200, R"({"adjustment":{}})"},
        {"drawer: all and empty search",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.getCashDrawer(5, QString(), u"all"_s); }, "GET",
         "/api/cash-drawer?business_id=5", "", "5"},
        {"drawer: type before search",
         [](DataRepository& r) -> QCoro::Task<> {
             // Here the search is the second argument and the type the third, the reverse of their
             // order in the query. Getting them the wrong way round in a new call compiles, since
             // both are strings.
             co_await r.getCashDrawer(5, u" tea bags "_s, u"cash_out"_s);
         },
         "GET", "/api/cash-drawer?business_id=5&type=cash_out&search=tea+bags", "", "5"},
        {"adjust drawer",
         [](DataRepository& r) -> QCoro::Task<> {
             // The amount carries no sign; the direction is in "type". Missing notes are sent as
             // null.
             co_await r.adjustCashDrawer(5, u"cash_out"_s, 250, std::nullopt);
         },
         "POST", "/api/cash-drawer/adjust",
         R"({"business_id":5,"type":"cash_out","amount":250.0,"notes":null})", "5", 201},
        {"close shift",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.closeCashShift(5, 1200.5, u"ok"_s, true); },
         "POST", "/api/cash-drawer/shifts/close",
         R"({"business_id":5,"actual_cash":1200.5,"notes":"ok","adjust_drawer":true})", "5", 200,
         R"({"shift":{"status":"closed"}})"},
        {"expenses: configured business",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.getExpenses(); }, "GET",
         "/api/expenses?business_id=7", "", "7", 200, "[]"},
        {"expenses: no business configured",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.getExpenses(); }, "GET",
         "/api/expenses?business_id=0", "", "0", 200, "[]", -1},
        {"add expense",
         [](DataRepository& r) -> QCoro::Task<> {
             // The business id is not an argument, so it comes from the configuration. The body
             // also has keys the call cannot set: "product_id" and "supplier_id" as null and
             // "quantity_added" as 0.
             co_await r.addExpense(u"Rent"_s, 1500, u"rent"_s, std::nullopt, true);
         },
         "POST", "/api/expenses",
         R"({"business_id":7,"title":"Rent","amount":1500.0,"expense_type":"rent","product_id":null,"quantity_added":0,"notes":null,"supplier_id":null,"deduct_from_cash":true})",
         "7", 201},
        {"suppliers: search with %20",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.getSuppliers(std::nullopt, u" red pen "_s); },
         "GET", "/api/suppliers?business_id=7&search=red%20pen", "", "7", 200, "[]"},
        {"suppliers: blank search left out",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.getSuppliers(3, u"   "_s); }, "GET",
         "/api/suppliers?business_id=3", "", "3", 200, "[]"},
        {"suppliers: no arguments, nothing configured",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.getSuppliers(); }, "GET",
         "/api/suppliers?business_id=0", "", "0", 200, "[]", -1},
        {"add supplier",
         [](DataRepository& r) -> QCoro::Task<> {
             // Without a business id the configured 7 is used, in the body and the header alike.
             // The name "Acme" is followed by phone, email and description, and the two that are
             // missing go out as null.
             co_await r.addSupplier(std::nullopt, u"Acme"_s, u"98"_s, std::nullopt, std::nullopt);
         },
         "POST", "/api/suppliers",
         R"({"business_id":7,"name":"Acme","phone":"98","email":null,"description":null})", "7", 201},
        {"update supplier: business id in the headers only",
         [](DataRepository& r) -> QCoro::Task<> {
             // The body has no "business_id", so the header is the one place where the 3 appears.
             // A change that dropped the header would lose the business without altering the body.
             co_await r.updateSupplier(4, 3, u"Acme"_s, std::nullopt, u"a@b.in"_s, u"pens"_s);
         },
         "PUT", "/api/suppliers/4", R"({"name":"Acme","phone":null,"email":"a@b.in","description":"pens"})",
         "3"},
        {"delete supplier", [](DataRepository& r) -> QCoro::Task<> { co_await r.deleteSupplier(4); },
         "DELETE", "/api/suppliers/4", "", "7"},
        {"logs: every parameter, in order",
         [](DataRepository& r) -> QCoro::Task<> {
             // Limit and offset are not arguments here and go out as 100 and 0. The missing
             // business id is replaced by the configured 7, and the hyphen in the search needs no
             // encoding.
             co_await r.getActivityLogs(u"BILL_EDIT"_s, std::nullopt, u"walk-in"_s);
         },
         "GET", "/api/logs?limit=100&offset=0&business_id=7&action=BILL_EDIT&search=walk-in", "", "7", 200,
         R"({"data":[]})"},
        {"logs: empty action and search left out",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.getActivityLogs(QString(), 2, QString()); },
         "GET", "/api/logs?limit=100&offset=0&business_id=2", "", "2", 200, R"({"data":[]})"},
        {"logs: search encoded",
         [](DataRepository& r) -> QCoro::Task<> {
             // A blank in this search becomes "+", while the supplier search above writes %20. The
             // two must not be brought onto one encoder without changing the expected bytes.
             co_await r.getActivityLogs(std::nullopt, std::nullopt, u"a b"_s);
         },
         "GET", "/api/logs?limit=100&offset=0&business_id=7&search=a+b", "", "7", 200, R"({"data":[]})"},
    };
}

// A request whose failure carries the answer's "error" text, with the answer that makes it fail.
struct ErrorCase {
    const char* name;
    Call call;
    QByteArray method;
    // The path to script the answer for, without a query. None of these requests has one.
    QByteArray path;
    // The message expected when the answer is an object but has no usable "error" value. It
    // carries no status number, unlike the list reads in readFailures_data.
    QString fixedText;
};

// Every entry is run against the eight answers in errorText_data, so ten entries make 80 rows. A
// request belongs here only if it decodes a failed answer as an object; one that maps failures to
// false or an empty list would not throw at all.
QList<ErrorCase> errorCases() {
    return {
        {"create order",
         [](DataRepository& r) -> QCoro::Task<> {
             co_await r.createPurchaseOrder(3, 1, std::nullopt, 0, QString(), penLines(), false, false,
                                            false);
         },
         "POST", "/api/purchases/orders", QStringLiteral("Failed to create purchase order")},
        {"update order",
         [](DataRepository& r) -> QCoro::Task<> {
             co_await r.updatePurchaseOrder(41, 3, 1, std::nullopt, 0, QString(), QList<PurchaseOrderItem>(),
                                            false, false);
         },
         "PUT", "/api/purchases/orders/41", QStringLiteral("Failed to update purchase order")},
        {"confirm order",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.confirmPurchaseOrder(41, 3, false, false); },
         "POST", "/api/purchases/orders/41/confirm", QStringLiteral("Failed to confirm purchase order")},
        {"cancel order", [](DataRepository& r) -> QCoro::Task<> { co_await r.cancelPurchaseOrder(41, 3); },
         "POST", "/api/purchases/orders/41/cancel", QStringLiteral("Failed to cancel purchase order")},
        {"delete order", [](DataRepository& r) -> QCoro::Task<> { co_await r.deletePurchaseOrder(41, 3); },
         "DELETE", "/api/purchases/orders/41", QStringLiteral("Failed to delete purchase order")},
        {"create receipt",
         [](DataRepository& r) -> QCoro::Task<> {
             co_await r.createPurchaseReceipt(3, 1, 0, QString(), QList<PurchaseReceiptItem>());
         },
         "POST", "/api/purchases/receipts", QStringLiteral("Failed to create purchase receipt")},
        {"create return",
         [](DataRepository& r) -> QCoro::Task<> {
             co_await r.createItemReturn(5, std::nullopt, std::nullopt, std::nullopt, teaLines(), false);
         },
         "POST", "/api/returns", QStringLiteral("Failed to create return")},
        {"record adjustment",
         [](DataRepository& r) -> QCoro::Task<> {
             // The notes are empty, which is enough here: this table looks at the failure alone,
             // and the bytes of the same request are checked in requestCases.
             co_await r.createStockAdjustment(5, 77, u"lost"_s, u"decrease"_s, 1, QString());
         },
         "POST", "/api/stock-adjustments", QStringLiteral("Failed to record stock adjustment")},
        {"adjust drawer",
         [](DataRepository& r) -> QCoro::Task<> {
             co_await r.adjustCashDrawer(5, u"cash_in"_s, 10, std::nullopt);
         },
         "POST", "/api/cash-drawer/adjust", QStringLiteral("Failed to adjust cash drawer")},
        {"close shift",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.closeCashShift(5, 0, std::nullopt, false); },
         "POST", "/api/cash-drawer/shifts/close", QStringLiteral("Failed to close cashier shift")},
    };
}

// A throwing request run against one answer: its failure, if any.
std::optional<ServiceError> runAgainst(FakeService& fake, DataRepository& repo, const Call& call,
                                       const QByteArray& method, const QByteArray& path, int status,
                                       const QByteArray& body) {
    // Clears whatever was scripted before, so the answer below is the only route registered. A
    // request sent to another method or path then cannot pick up the answer meant for this case.
    fake.clearRoutes();
    fake.on(method, path, status, body);
    // failureOf runs the task to its end and hands back the ServiceError it threw, or nothing if
    // it succeeded. The references passed in therefore outlive the coroutine.
    return failureOf(call(repo));
}

} // namespace

// A change a page tells the reason of when it fails: the request it sends and the status that
// counts as done.
struct CheckedCase {
    const char* name;
    Call call;
    QByteArray method;
    // Serves twice: as the path to script and as the target expected on the wire. That works
    // because none of these requests has a query.
    QByteArray target;
    QByteArray body;
    // The one status tried as success, also given to the delayed answer at the end of the test, so
    // that the time-out alone can make that call fail.
    int okStatus;
    int wrongSuccess; // a 2xx status that is no success; 0 for none
    QString fixedText;
};

// Each entry goes through the whole run in changesThatTellWhy: success, a wrong 2xx where there is
// one, a refusal with a text, one without, a dropped connection and a time-out.
QList<CheckedCase> checkedCases() {
    return {
        {"create store",
         [](DataRepository& r) -> QCoro::Task<> {
             // The password keeps its outer and inner blanks, since trimming would store a
             // different one. The empty description is still sent, and the keys are camel case
             // here, unlike the snake case "business_id" of the staff user below.
             const BusinessCreation b{.name = u"Cafe"_s, .description = u""_s, .adminName = u"Priya"_s,
                                      .adminEmail = u"owner1"_s, .adminPassword = u" pa ss "_s};
             co_await r.createBusinessChecked(b);
         },
         "POST", "/api/superadmin/businesses",
         R"({"name":"Cafe","description":"","adminName":"Priya","adminEmail":"owner1","adminPassword":" pa ss "})", 201, 200,
         u"Failed to create store"_s},
        {"create staff user",
         [](DataRepository& r) -> QCoro::Task<> {
             // The login goes under "email" although it need not look like an address, and the
             // business id comes from the record and not from the configuration.
             const StoreUserCreation u{.name = u"Asha"_s, .email = u"asha"_s, .password = u"pw12"_s,
                                       .role = u"cashier"_s, .businessId = 7};
             co_await r.createStoreUserChecked(u);
         },
         "POST", "/api/superadmin/users",
         R"({"name":"Asha","email":"asha","password":"pw12","role":"cashier","business_id":7})", 201, 200,
         u"Failed to create user"_s},
        {"update staff user",
         [](DataRepository& r) -> QCoro::Task<> {
             // The body has the password before the role, the reverse of the initialiser, which
             // must follow the order of the struct's fields. The password is sent with its blanks.
             const StoreUserUpdate u{.name = u"Asha"_s, .role = u"admin"_s, .password = u" new "_s};
             co_await r.updateStoreUserChecked(8, u);
         },
         "PUT", "/api/superadmin/users/8", R"({"name":"Asha","password":" new ","role":"admin"})", 200, 201,
         u"Failed to update user"_s},
        {"delete staff user",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.deleteStoreUserChecked(8); }, "DELETE",
         "/api/superadmin/users/8", "", 200, 201, u"Failed to delete user"_s},
        {"delete supplier",
         [](DataRepository& r) -> QCoro::Task<> { co_await r.deleteSupplierChecked(4, 3); }, "DELETE",
         "/api/suppliers/4", "", 200, 201, u"Failed to delete supplier"_s},
        {"save store settings",
         [](DataRepository& r) -> QCoro::Task<> {
             // Two fields are set, yet the expected body lists all the settings. What is left
             // alone goes out too, such as the 18.0 percentage and the "excluded" type, so saving
             // a half-filled record overwrites the rest with these values.
             StoreSettings s;
             s.storeName = u"Asha"_s;
             s.siteColor = u"blue"_s;
             co_await r.saveSettingsChecked(s);
         },
         "POST", "/api/settings",
         R"({"business_id":7,"storeName":"Asha","storeDescription":"","gstNumber":"27AAAAA0000A1Z5",)"
         R"("gstPercentage":18.0,"gstType":"excluded","siteColor":"blue"})",
         200, 0, u"The store settings could not be saved"_s},
    };
}

// Qt Test runs init before and cleanup after every data row, not just every test function. Each
// row therefore starts with a reset fake, fresh time limits and a new repository, and may change
// them freely. Within one row, routes, request count and limits carry over from step to step.
class TestBackOfficeApi : public QObject {
    Q_OBJECT

private:
    // One server for the whole run, started in initTestCase. It is declared before m_repo, so at
    // the end the repository is destroyed first, while the server still exists.
    FakeService m_fake;
    // Null until the first init and replaced before each row, so no reference from repo() may be
    // kept from one row to the next.
    std::unique_ptr<DataRepository> m_repo;

    DataRepository& repo() { return *m_repo; }

private Q_SLOTS:
    void initTestCase() {
        // This has to come before init, which creates the repository for the first row. qputenv
        // changes the whole process, so the key stays set for all the tests.
        qputenv("VESKORA_API_KEY", kTestKey);
        // If the server does not start, this fails initTestCase, and Qt Test then runs none of the
        // test functions.
        QVERIFY(m_fake.start());
    }

    void init() {
        // Resetting here and not only after a test means a row that returned early from a failed
        // check leaves nothing behind for the next. Checks such as a request count of 1 rely on
        // it.
        m_fake.reset();
        // The limits are shared by the class and not held by the repository, and
        // changesThatTellWhy lowers one to 150 ms. Without this line that short limit would stay
        // in force for the rows after it.
        ApiService::timeLimits() = {3000ms, 3000ms, 3000ms};
        // Building the configuration anew also undoes the row of requestBytes that clears the
        // business id.
        m_repo = std::make_unique<DataRepository>(test::configFor(m_fake.baseUrl(), 7));
    }

    void cleanup() {
        // Runs the event loop for 10 ms, so events still queued from the row are handled while its
        // repository exists. The next init replaces that repository.
        QTest::qWait(10);
        m_fake.releaseAllHeld();
    }

    void requestBytes_data() {
        // The rows hold a position and not the case itself, because QFETCH needs a type known to
        // the meta-type system and a struct with a std::function is not registered as one.
        QTest::addColumn<int>("index");
        const QList<RequestCase> cases = requestCases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases[i].name) << i;
    }
    void requestBytes() {
        QFETCH(int, index);
        // The case is copied out on purpose of lifetime: at() returns a reference into a temporary
        // list that is gone at the end of this statement.
        const RequestCase c = requestCases().at(index);
        // The repository already exists with 7 at this point. That the request then carries 0
        // shows that the id is read from the configuration for each request and not kept from
        // construction.
        if (c.configured < 0)
            repo().config->businessId.reset();
        // The wildcards let a request with the wrong method or path be answered too. It then fails
        // in the comparisons below, which print what was sent, and not as an unexplained failed
        // call.
        m_fake.on("*", "*", c.status, c.answer);
        const std::optional<ServiceError> failure = failureOf(c.call(repo()));
        // This comes before the comparisons because a failed call may have sent nothing, and the
        // error's own text says more than a wrong request count would.
        QVERIFY2(!failure, failure ? failure->what() : "");
        // Exactly one request: no retry, and no extra read after a write.
        QCOMPARE(m_fake.requestCount(), 1);
        const test::RecordedRequest req = m_fake.lastRequest();
        QCOMPARE(req.method, c.method);
        QCOMPARE(req.target, c.target);
        QCOMPARE(req.body, c.body);
        QCOMPARE(req.header("x-business-id"), c.businessHeader);
        // For a row without a body the content type is simply not checked, so the test says
        // nothing about whether the header is sent then.
        if (!c.body.isEmpty())
            QCOMPARE(req.header("content-type"), QByteArray("application/json"));
    }

    // The answer's "error" text rule, for every request that follows it.
    void errorText_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Null and empty differ here: errorText asks isNull, so an expected message of "" would
        // still count as a Request failure.
        QTest::addColumn<QString>("message"); // null: a format error
        const QList<ErrorCase> cases = errorCases();
        for (int i = 0; i < cases.size(); ++i) {
            const QString fixed = cases[i].fixedText;
            // The explicit reference is needed. A lambda with a deduced return type would return a
            // QTestData by value, which cannot be copied, and the values must be streamed into the
            // very row that addRow created.
            const auto row = [&](const char* kind) -> QTestData& {
                return QTest::addRow("%s: %s", cases[i].name, kind);
            };
            row("error text") << i << 400 << QByteArray(R"({"error":"Supplier not found"})")
                              << QStringLiteral("Supplier not found");
            // An "error" that is no text is still used, turned into text: the number 42 gives
            // "42".
            row("error number") << i << 422 << QByteArray(R"({"error":42})") << QStringLiteral("42");
            row("object without error") << i << 500 << QByteArray(R"({"message":"boom"})") << fixed;
            // A null counts as missing, so the fixed text is used and never the word "null".
            row("error null") << i << 500 << QByteArray(R"({"error":null})") << fixed;
            // The body is decoded before the status is looked at. An answer that is no object is
            // therefore a format error even with status 500, and the "error" inside the list's
            // element is not found. The same holds for the three rows below.
            row("array") << i << 500 << QByteArray(R"([{"error":"x"}])") << QString();
            row("bare text") << i << 500 << QByteArray(R"("error")") << QString();
            row("not JSON") << i << 502 << QByteArray("<html>Bad gateway</html>") << QString();
            row("empty body") << i << 500 << QByteArray() << QString();
        }
    }
    void errorText() {
        QFETCH(int, index);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        const ErrorCase c = errorCases().at(index);
        // The call goes to the exact method and path, so this also notices a request that no
        // longer reaches its own address.
        const std::optional<ServiceError> failure =
            runAgainst(m_fake, repo(), c.call, c.method, c.path, status, body);
        QVERIFY(failure);
        if (message.isNull()) {
            QCOMPARE(failure->kind(), ServiceError::Kind::Decode);
        } else {
            QCOMPARE(failure->kind(), ServiceError::Kind::Request);
            QCOMPARE(failure->message(), message);
            // displayText puts "Exception: " in front of the same message, so both forms of one
            // failure are pinned together.
            QCOMPARE(failure->displayText(), QStringLiteral("Exception: ") + message);
        }
    }

    // The list and detail reads fail with their own fixed texts, whatever the answer says.
    void readFailures_data() {
        // The numbers are those of the switch in read(); changing a case there changes what these
        // rows test.
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("orders 500") << 0 << 500 << QStringLiteral("Failed to load purchase orders (500)");
        QTest::newRow("receipts 404") << 1 << 404 << QStringLiteral("Failed to load purchase receipts (404)");
        QTest::newRow("returns 500") << 2 << 500 << QStringLiteral("Failed to load return items (500)");
        QTest::newRow("adjustments 503")
            << 3 << 503 << QStringLiteral("Failed to load stock adjustments (503)");
        QTest::newRow("drawer 401") << 4 << 401 << QStringLiteral("Failed to load cash drawer (401)");
        // The cash drawer read takes 200 alone. A 201 is a failure even though it is a 2xx status,
        // and the text names it like any other.
        QTest::newRow("drawer 201") << 4 << 201 << QStringLiteral("Failed to load cash drawer (201)");
        // The three detail reads give no status in their text, unlike the list reads above.
        QTest::newRow("order details") << 5 << 404 << QStringLiteral("Failed to load purchase order details");
        QTest::newRow("receipt details")
            << 6 << 500 << QStringLiteral("Failed to load purchase receipt details");
        QTest::newRow("return details") << 7 << 404 << QStringLiteral("Failed to load return details");
    }
    void readFailures() {
        QFETCH(int, which);
        QFETCH(int, status);
        QFETCH(QString, message);
        // The answer offers an "error" text that the writes would adopt. Here it must not show up,
        // which is why it is in the body.
        m_fake.on("*", "*", status, R"({"error":"not this text"})");
        const std::optional<ServiceError> failure = failureOf(read(which));
        QVERIFY(failure);
        QCOMPARE(failure->message(), message);
    }

    // Answers of the wrong shape fail the read as a whole, with no partial result.
    void malformedReadAnswers_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("orders: object") << 0 << QByteArray("{}");
        // The first element is good and the second is not. The read must throw, not return a list
        // of one.
        QTest::newRow("orders: element not object") << 0 << QByteArray(R"([{"id":1}, 2])");
        QTest::newRow("orders: items a text") << 0 << QByteArray(R"([{"id":1, "items":"x"}])");
        QTest::newRow("receipts: not JSON") << 1 << QByteArray("oops");
        QTest::newRow("returns: element null") << 2 << QByteArray("[null]");
        // This read expects an object that holds the list, so the empty array that would please
        // the order reads is wrong here.
        QTest::newRow("adjustments: array") << 3 << QByteArray("[]");
        QTest::newRow("adjustments: list a text") << 3 << QByteArray(R"({"adjustments":"x"})");
        QTest::newRow("adjustments: summary a list") << 3 << QByteArray(R"({"summary":[]})");
        QTest::newRow("drawer: array") << 4 << QByteArray("[]");
        QTest::newRow("drawer: ledger a text") << 4 << QByteArray(R"({"transactions":"x"})");
        QTest::newRow("order details: array") << 5 << QByteArray("[]");
        QTest::newRow("return details: lines an object") << 7 << QByteArray(R"({"items":{}})");
    }
    void malformedReadAnswers() {
        QFETCH(int, which);
        QFETCH(QByteArray, body);
        // The status is 200, so that the shape of the body is the only thing that can make the
        // call fail.
        m_fake.on("*", "*", 200, body);
        const std::optional<ServiceError> failure = failureOf(read(which));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Decode);
    }

    // Each wrong shape has one text, whichever request met it.
    void malformedAnswerTexts_data() {
        QTest::addColumn<int>("which"); // as read(); 10 + n: drawerWrite(n)
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // The status is part of the text, so each row must use the status its message names; the
        // last row has 201 in both places.
        const QString noObject = QStringLiteral("The answer is not a JSON object (HTTP 200)");
        const QString noList = QStringLiteral("The answer is not a JSON list (HTTP 200)");
        const QString element = QStringLiteral("An element of the list is not a JSON object (HTTP 200)");
        QTest::newRow("orders: object") << 0 << 200 << QByteArray("{}") << noList;
        QTest::newRow("returns: element null") << 2 << 200 << QByteArray("[null]") << element;
        QTest::newRow("receipts: element a number") << 1 << 200 << QByteArray(R"([{"id":1},2])") << element;
        QTest::newRow("adjustments: array") << 3 << 200 << QByteArray("[]") << noObject;
        QTest::newRow("adjustments: list a text")
            << 3 << 200 << QByteArray(R"({"adjustments":"x"})")
            << QStringLiteral(R"(The answer's "adjustments" is not a JSON list (HTTP 200))");
        QTest::newRow("adjustments: summary a list")
            << 3 << 200 << QByteArray(R"({"summary":[]})")
            << QStringLiteral(R"(The answer's "summary" is not a JSON object (HTTP 200))");
        QTest::newRow("drawer: array") << 4 << 200 << QByteArray("[]") << noObject;
        QTest::newRow("order details: array") << 5 << 200 << QByteArray("[]") << noObject;
        // Here the fault is inside the record and not in the answer's outer shape. The message has
        // another form, with "FormatException" in front and no status, but its kind is still
        // Decode.
        QTest::newRow("order: items a text") << 5 << 200 << QByteArray(R"({"id":1,"items":"x"})")
                                             << QStringLiteral(R"(FormatException: "items" is not a list)");
        QTest::newRow("confirm: array") << 10 << 200 << QByteArray("[]") << noObject;
        QTest::newRow("close: 201 without shift")
            << 12 << 201 << QByteArray(R"({"success":true})")
            << QStringLiteral(R"(The answer's "shift" is not a JSON object (HTTP 201))");
    }
    void malformedAnswerTexts() {
        QFETCH(int, which);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        m_fake.on("*", "*", status, body);
        const std::optional<ServiceError> failure =
            failureOf(which >= 10 ? drawerWrite(which - 10) : read(which));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Decode);
        QCOMPARE(failure->message(), message);
    }

    void transportFailuresPassToTheCaller() {
        // The connection ends without an answer. A list read passes this on as a Transport
        // failure, whereas getExpenses and getSuppliers turn their failures into an empty list.
        m_fake.on("*", "*", ScriptedResponse{.dropConnection = true});
        const std::optional<ServiceError> failure = failureOf(read(0));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Transport);
    }

    void listReadsConvertEveryElement() {
        // The route has no query although the request carries one, so the fake must match on the
        // path. The second element has its id as text, "2", and lacks most fields, which checks
        // that conversion is lenient about types and gaps.
        m_fake.on(
            "GET", "/api/purchases/orders", 200,
            R"([{"id":1,"po_number":"PO-1","items":[{"product_id":4}]},{"id":"2","status":"received"}])");
        const QList<PurchaseOrder> orders = QCoro::waitFor(repo().getPurchaseOrders(3, QString(), QString()));
        QCOMPARE(orders.size(), 2);
        QCOMPARE(orders[0].poNumber, QStringLiteral("PO-1"));
        // The answer gives no count, so the 1 comes from the length of "items".
        QCOMPARE(orders[0].itemCount, 1);
        QCOMPARE(orders[1].id, 2);
        // A status of "received" is what counts as confirmed.
        QVERIFY(orders[1].isConfirmed());
    }

    void stockAdjustmentAnswers() {
        m_fake.on("GET", "/api/stock-adjustments", 200, R"({"adjustments":[{"id":3},{"reason":"lost"}]})");
        StockAdjustmentListResponse r = QCoro::waitFor(repo().getStockAdjustments(5, QString(), QString()));
        QCOMPARE(r.adjustments.size(), 2);
        // The first element has no reason, and the record's default is "damaged". Such an entry
        // cannot be told from one that really was reported as damaged.
        QCOMPARE(r.adjustments[0].reason, QStringLiteral("damaged"));
        QCOMPARE(r.adjustments[1].reason, QStringLiteral("lost"));
        QCOMPARE(r.summary.totalRecords, 0); // no summary: zeros
        QCOMPARE(r.summary.totalLossValue, 0.0);

        // Scripting the same method and path again must replace the earlier answer; several tests
        // work through one route this way. A null list reads as empty, whereas a text in its place
        // is a format error, and a quantity given as the text "2" is accepted.
        m_fake.on(
            "GET", "/api/stock-adjustments", 200,
            R"({"adjustments":null,"summary":{"total_records":4,"lost_qty":"2","total_loss_value":80}})");
        r = QCoro::waitFor(repo().getStockAdjustments(5, QString(), QString()));
        QVERIFY(r.adjustments.isEmpty());
        QCOMPARE(r.summary.totalRecords, 4);
        QCOMPARE(r.summary.lostQty, 2);
        QCOMPARE(r.summary.totalLossValue, 80.0);

        // The record sits under "adjustment" and is unwrapped by the call. The request asks for a
        // decrease of 4 as a positive number, and the answer reports it as a change of -4.
        m_fake.on("POST", "/api/stock-adjustments", 201,
                  R"({"success":true,"adjustment":{"id":9,"quantity_change":-4,"new_stock":6}})");
        const StockAdjustment a =
            QCoro::waitFor(repo().createStockAdjustment(5, 77, u"lost"_s, u"decrease"_s, 4, QString()));
        QCOMPARE(a.id, 9);
        QCOMPARE(a.quantityChange, -4);
        QCOMPARE(a.newStock, 6);

        // A successful answer without the recorded adjustment is a format error.
        m_fake.on("POST", "/api/stock-adjustments", 201, R"({"success":true})");
        // The lambda object is a temporary that lives until the end of the full expression, and
        // failureOf has finished the task by then. The wrapper drops the returned record, since
        // the failure is all that matters here.
        const auto failure = failureOf([](DataRepository& r) -> QCoro::Task<> {
            co_await r.createStockAdjustment(5, 77, u"lost"_s, u"decrease"_s, 4, QString());
        }(repo()));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Decode);
    }

    // Creations accept 200 and 201; an update accepts 200 only.
    void acceptedStatuses() {
        // The 200 half of the rule for creations; requestCases answers the same order request with
        // 201.
        m_fake.on("POST", "/api/purchases/orders", 200, R"({"id":15,"po_number":"PO-15"})");
        const PurchaseOrder created = QCoro::waitFor(repo().createPurchaseOrder(
            3, std::nullopt, std::nullopt, 0, QString(), penLines(), false, false, false));
        QCOMPARE(created.id, 15);
        QCOMPARE(created.poNumber, QStringLiteral("PO-15"));

        m_fake.on("POST", "/api/purchases/receipts", 201, R"({"id":4,"receipt_number":"PR-4"})");
        const PurchaseReceipt receipt =
            QCoro::waitFor(repo().createPurchaseReceipt(3, std::nullopt, 0, QString(), inkLines()));
        QCOMPARE(receipt.receiptNumber, QStringLiteral("PR-4"));

        m_fake.on("POST", "/api/returns", 200,
                  R"({"id":6,"return_number":"RT-6","items":[{"product_id":8}]})");
        const ItemReturn ret = QCoro::waitFor(
            repo().createItemReturn(5, std::nullopt, std::nullopt, std::nullopt, teaLines(), true));
        QCOMPARE(ret.returnNumber, QStringLiteral("RT-6"));
        QCOMPARE(ret.itemCount, 1);

        // The body would decode well, so the status alone causes the failure. It has no "error",
        // which leaves the fixed text as the message.
        m_fake.on("PUT", "/api/purchases/orders/41", 201, R"({"id":41})");
        auto failure = failureOf(repo().updatePurchaseOrder(41, 3, 1, std::nullopt, 0, QString(),
                                                            QList<PurchaseOrderItem>(), false, false));
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Failed to update purchase order"));

        m_fake.on("POST", "/api/purchases/orders/41/cancel", 201, "{}");
        failure = failureOf(repo().cancelPurchaseOrder(41, 3));
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Failed to cancel purchase order"));
    }

    // A write that does not decode first ignores the body of its successful answer.
    void successBodyNotReadWhereNotNeeded() {
        // No JSON at all, yet these three calls succeed: with status 200 they are done. On a
        // failed status the same calls do read the body, to look for "error".
        m_fake.on("*", "*", 200, "not json");
        QVERIFY(!failureOf(repo().cancelPurchaseOrder(41, 3)));
        QVERIFY(!failureOf(repo().deletePurchaseOrder(41, 3)));
        QVERIFY(!failureOf(repo().updatePurchaseOrder(41, 3, 1, std::nullopt, 0, QString(),
                                                      QList<PurchaseOrderItem>(), false, false)));
    }

    // Confirm, adjust and close decode the answer first: a body that is no object fails even with
    // a successful status.
    void decodedBeforeStatus_data() {
        // These are the numbers of drawerWrite, without the offset of 10 used in
        // malformedAnswerTexts.
        QTest::addColumn<int>("which"); // 0 confirm, 1 adjust, 2 close
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("confirm: 200 not JSON") << 0 << 200 << QByteArray("done");
        QTest::newRow("confirm: 200 array") << 0 << 200 << QByteArray("[]");
        // Even an empty body fails a confirmation that came back with 200, so the service has to
        // send an object.
        QTest::newRow("confirm: 200 empty") << 0 << 200 << QByteArray();
        QTest::newRow("adjust: 201 not JSON") << 1 << 201 << QByteArray("ok");
        QTest::newRow("adjust: 200 number") << 1 << 200 << QByteArray("1");
        QTest::newRow("close: 200 array") << 2 << 200 << QByteArray("[]");
        QTest::newRow("close: 201 without shift") << 2 << 201 << QByteArray(R"({"success":true})");
        QTest::newRow("close: 200 shift a text") << 2 << 200 << QByteArray(R"({"shift":"closed"})");
    }
    void decodedBeforeStatus() {
        QFETCH(int, which);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fake.on("*", "*", status, body);
        const auto failure = failureOf(drawerWrite(which));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Decode);
    }

    void decodedAnswersAreReturned() {
        m_fake.on("POST", "/api/purchases/orders/41/confirm", 200,
                  R"({"success":true,"receipt_number":"PR-77"})");
        // The confirmation is returned as the whole JSON answer and not as a record, so the caller
        // picks out what it needs, such as "receipt_number".
        const OrderedJson confirmed = QCoro::waitFor(repo().confirmPurchaseOrder(41, 3, true, true));
        QCOMPARE(QString::fromStdString(confirmed.at("receipt_number").get<std::string>()),
                 QStringLiteral("PR-77"));

        // 201 is no success for the confirmation, but is for the drawer writes.
        m_fake.on("POST", "/api/purchases/orders/41/confirm", 201, R"({"receipt_number":"PR-77"})");
        auto failure = failureOf(drawerWrite(0));
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Failed to confirm purchase order"));

        m_fake.on("POST", "/api/cash-drawer/adjust", 201, R"({"balance":1250.5})");
        const OrderedJson adjusted = QCoro::waitFor(repo().adjustCashDrawer(5, u"cash_in"_s, 50, u"float"_s));
        // The answer is handed on unchanged, with nothing added or renamed, which comparing the
        // full dump shows.
        QCOMPARE(adjusted.dump(), std::string(R"({"balance":1250.5})"));

        // The shift is taken out of its "shift" wrapper. The difference is counted minus expected:
        // 990 - 1000 = -10, so a shortage is negative.
        m_fake.on(
            "POST", "/api/cash-drawer/shifts/close", 201,
            R"({"shift":{"id":3,"status":"closed","expected_cash":1000,"actual_cash":990,"cash_difference":-10}})");
        const CashierShift shift = QCoro::waitFor(repo().closeCashShift(5, 990, std::nullopt, false));
        QCOMPARE(shift.id, 3);
        QVERIFY(!shift.isOpen());
        // The counted cash and the difference are optional values, so the comparison also shows
        // that they are present.
        QCOMPARE(shift.actualCash, std::optional<double>(990));
        QCOMPARE(shift.cashDifference, std::optional<double>(-10));
    }

    void cashDrawerAnswer() {
        // The balance comes as the text "1500.50" and must still become 1500.5. The active shift
        // has no status and is taken as open, and a null "recent_shifts" gives an empty list.
        m_fake.on(
            "GET", "/api/cash-drawer", 200,
            R"({"current_balance":"1500.50","today_cash_in":200,"active_shift":{"id":8,"expected_cash":1500.5},
                      "transactions":[{"id":1,"type":"cash_out","amount":50}],"recent_shifts":null,"updated_at":"x"})");
        const CashDrawerSummary d = QCoro::waitFor(repo().getCashDrawer(5, QString(), u"all"_s));
        QCOMPARE(d.currentBalance, 1500.5);
        QCOMPARE(d.todayCashIn, 200.0);
        // QVERIFY leaves the function when it fails, so the lines below never dereference an empty
        // optional.
        QVERIFY(d.activeShift);
        QVERIFY(d.activeShift->isOpen());
        QCOMPARE(d.activeShift->expectedCash, 1500.5);
        // QCOMPARE wants the same type on both sides, and this container's size is a size_t,
        // unlike that of a QList.
        QCOMPARE(d.transactions.size(), size_t(1));
        QVERIFY(!d.transactions[0].isCashIn());
        QVERIFY(d.recentShifts.empty());
    }

    // Expenses are recorded only on 201; nothing is logged when they are not.
    void addExpenseStatuses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("201") << 201 << false << true;
        // A 200 with a sound connection still returns false: this call takes 201 alone, while
        // orders, receipts and returns take both.
        QTest::newRow("200") << 200 << false << false;
        QTest::newRow("500") << 500 << false << false;
        // The status 0 means nothing here, because the connection is dropped before any answer is
        // sent.
        QTest::newRow("no answer") << 0 << true << false;
    }
    void addExpenseStatuses() {
        QFETCH(int, status);
        QFETCH(bool, dropped);
        QFETCH(bool, recorded);
        m_fake.on("POST", "/api/expenses", ScriptedResponse{.status = status, .dropConnection = dropped});
        // The capture starts before the call, so that anything the call logs is caught.
        LogCapture log;
        const bool result = QCoro::waitFor(repo().addExpense(u"Tea"_s, 30, u"misc"_s, u"n"_s, false));
        QCOMPARE(result, recorded);
        QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join('\n')));
    }

    void expenseReads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("logged");
        // The blanks around " rent " must be gone in the result. The empty second object still
        // counts as an expense, which makes the count 2.
        QTest::newRow("list") << 200 << QByteArray(R"([{"title":"Rent","expense_type":" rent "},{}])") << 2
                              << false;
        // An answer of another shape and a failed status both give an empty list without a word in
        // the log. Only an answer that cannot be read, as in the last two rows, is logged.
        QTest::newRow("object") << 200 << QByteArray(R"({"data":[]})") << 0 << false;
        QTest::newRow("status 500") << 500 << QByteArray("[{}]") << 0 << false;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << 0 << true;
        // One bad element discards the good one before it as well: the result is empty, not a list
        // of one.
        QTest::newRow("element not object") << 200 << QByteArray("[{}, 1]") << 0 << true;
    }
    void expenseReads() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QFETCH(bool, logged);
        m_fake.on("GET", "/api/expenses", status, body);
        LogCapture log;
        const QList<Expense> expenses = QCoro::waitFor(repo().getExpenses());
        QCOMPARE(expenses.size(), count);
        // Only the row with entries can be indexed; for the others the list is empty.
        if (count)
            QCOMPARE(expenses[0].expenseType, QStringLiteral("rent"));
        QCOMPARE(log.linesStartingWith(u"API getExpenses error: "_s).size(), logged ? 1 : 0);
        // Together with the line above this shows that the one expected line is also the only one.
        QCOMPARE(log.lines().size(), logged ? 1 : 0);
    }

    void supplierReads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("logged");
        QTest::newRow("list") << 200 << QByteArray(R"([{"id":1,"name":"Acme"}])") << false << 1 << false;
        QTest::newRow("object") << 200 << QByteArray("{}") << false << 0 << false;
        QTest::newRow("status 403") << 403 << QByteArray("[]") << false << 0 << false;
        // As with the expenses, one wrong element empties the whole result and is logged.
        QTest::newRow("element not object") << 200 << QByteArray(R"([{"id":1},"x"])") << false << 0 << true;
        // A lost connection is logged here, while addExpense stays silent about the same event.
        // The status and body of this row are never sent.
        QTest::newRow("no answer") << 200 << QByteArray() << true << 0 << true;
    }
    void supplierReads() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(int, count);
        QFETCH(bool, logged);
        m_fake.on("GET", "/api/suppliers",
                  ScriptedResponse{.status = status, .body = body, .dropConnection = drop});
        LogCapture log;
        const QList<Supplier> suppliers = QCoro::waitFor(repo().getSuppliers());
        QCOMPARE(suppliers.size(), count);
        QCOMPARE(log.linesStartingWith(u"API getSuppliers error: "_s).size(), logged ? 1 : 0);
    }

    void supplierWrites() {
        // One capture spans the whole test, so the counts below are totals: a count of 1 also
        // shows that the earlier calls of that kind logged nothing.
        LogCapture log;
        m_fake.on("POST", "/api/suppliers", 201, R"({"id":12,"name":"Acme","phone":"98"})");
        std::optional<Supplier> added =
            QCoro::waitFor(repo().addSupplier(std::nullopt, u"Acme"_s, u"98"_s, std::nullopt, std::nullopt));
        QVERIFY(added);
        QCOMPARE(added->id, 12);
        QCOMPARE(added->businessId, 1); // not in the answer: the record's default

        // Adding takes 201 alone. A 200 gives no supplier and no log line, because a refused
        // status is treated as an ordinary outcome.
        m_fake.on("POST", "/api/suppliers", 200, R"({"id":12})");
        added = QCoro::waitFor(repo().addSupplier(3, u"Acme"_s, std::nullopt, std::nullopt, std::nullopt));
        QVERIFY(!added);
        QVERIFY(log.lines().isEmpty());

        // The status is right but the body is no object. The format error does not reach the
        // caller; it is logged and the result is empty.
        m_fake.on("POST", "/api/suppliers", 201, "[]");
        added = QCoro::waitFor(repo().addSupplier(3, u"Acme"_s, std::nullopt, std::nullopt, std::nullopt));
        QVERIFY(!added);
        QCOMPARE(log.linesStartingWith(u"API addSupplier error: "_s).size(), 1);

        // Even 204, a common answer to an update, is not accepted: updating and deleting both want
        // exactly 200.
        m_fake.on("PUT", "/api/suppliers/4", 204, "");
        QVERIFY(!QCoro::waitFor(
            repo().updateSupplier(4, std::nullopt, u"A"_s, std::nullopt, std::nullopt, std::nullopt)));
        m_fake.on("PUT", "/api/suppliers/4", 200, "{}");
        QVERIFY(QCoro::waitFor(
            repo().updateSupplier(4, std::nullopt, u"A"_s, std::nullopt, std::nullopt, std::nullopt)));
        m_fake.on("DELETE", "/api/suppliers/4", 201, "{}");
        QVERIFY(!QCoro::waitFor(repo().deleteSupplier(4)));
        m_fake.on("DELETE", "/api/suppliers/4", 200, "{}");
        QVERIFY(QCoro::waitFor(repo().deleteSupplier(4)));

        // The wildcard covers the PUT and the DELETE at once. It has to take over from the exact
        // routes scripted for this path above, or both calls would still succeed.
        m_fake.on("*", "/api/suppliers/4", ScriptedResponse{.dropConnection = true});
        QVERIFY(!QCoro::waitFor(
            repo().updateSupplier(4, std::nullopt, u"A"_s, std::nullopt, std::nullopt, std::nullopt)));
        QVERIFY(!QCoro::waitFor(repo().deleteSupplier(4)));
        // One line each, from the dropped connections. The refused 204 and 201 before them left
        // nothing in the log.
        QCOMPARE(log.linesStartingWith(u"API updateSupplier error: "_s).size(), 1);
        QCOMPARE(log.linesStartingWith(u"API deleteSupplier error: "_s).size(), 1);
    }

    // The changes that carry why they failed: the same bytes as their true-or-false twins; a
    // refusal carries the answer's "error" text as its reason, else the fixed text alone; no
    // answer passes as a transport failure or a time-out, each with its own cause.
    void changesThatTellWhy_data() {
        QTest::addColumn<int>("index");
        const QList<CheckedCase> cases = checkedCases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases[i].name) << i;
    }
    void changesThatTellWhy() {
        QFETCH(int, index);
        const CheckedCase c = checkedCases().at(index);
        m_fake.on(c.method, c.target, c.okStatus, R"({"success":true})");
        std::optional<ServiceError> failure = failureOf(c.call(repo()));
        QVERIFY2(!failure, failure ? failure->what() : "");
        // The count grows with each further call in this row, so it and the recorded request are
        // checked right after the first call.
        QCOMPARE(m_fake.requestCount(), 1);
        QCOMPARE(m_fake.lastRequest().method, c.method);
        QCOMPARE(m_fake.lastRequest().target, c.target);
        QCOMPARE(m_fake.lastRequest().body, c.body);

        // 200 where 201 is asked for, or 201 where 200 is (the settings take any 2xx), is no
        // success either.
        if (c.wrongSuccess) {
            m_fake.on(c.method, c.target, c.wrongSuccess, "{}");
            failure = failureOf(c.call(repo()));
            QVERIFY(failure);
            QCOMPARE(failure->kind(), ServiceError::Kind::Request);
        }

        // The refusal's text must arrive in two ways: as the reason of the failure, and through
        // causeOf, which gives a page its wording.
        m_fake.on(c.method, c.target, 409, R"({"success":false,"error":"An account with the login asha already exists"})");
        failure = failureOf(c.call(repo()));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Request);
        QCOMPARE(failure->reason(), u"An account with the login asha already exists"_s);
        QCOMPARE(ServiceError::causeOf(*failure), std::optional<QString>(u"An account with the login asha already exists"_s));

        // Without an "error" the message is the fixed text and the reason is empty. causeOf then
        // returns nothing at all, so a caller can tell an unknown cause from a known one.
        m_fake.on(c.method, c.target, 500, R"({"message":"boom"})");
        failure = failureOf(c.call(repo()));
        QVERIFY(failure);
        QCOMPARE(failure->message(), c.fixedText);
        QCOMPARE(failure->reason(), QString());
        QCOMPARE(ServiceError::causeOf(*failure), std::optional<QString>());

        m_fake.on(c.method, c.target, ScriptedResponse{.dropConnection = true});
        failure = failureOf(c.call(repo()));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Transport);
        // For a lost connection the cause is a set sentence and does not come from an answer.
        QCOMPARE(ServiceError::causeOf(*failure), std::optional<QString>(u"Could not reach the service"_s));

        // The answer is held back for 600 ms against a limit of 150 ms, a wide enough gap for a
        // slow machine. This step comes last because the short limit would apply to any call after
        // it; init restores it for the next row.
        ApiService::timeLimits().standard = 150ms;
        m_fake.on(c.method, c.target, ScriptedResponse{.status = c.okStatus, .delayMs = 600});
        failure = failureOf(c.call(repo()));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ServiceError::Kind::Timeout);
        QCOMPARE(ServiceError::causeOf(*failure), std::optional<QString>(u"The service did not answer in time"_s));
    }

    void activityLogAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("logged");
        // The entity id comes as the number 42 and is kept as the text "42". The second entry has
        // no action and becomes "UNKNOWN" instead of failing.
        QTest::newRow("entries")
            << 200
            << QByteArray(R"({"data":[{"id":1,"action":"BILL_EDIT","entity_id":42},{"id":2}],"total":2})")
            << 2 << false;
        // Of the wrong shapes, a bare list, a "data" that is no list and a missing "data" give an
        // empty result silently. A wrong element inside "data", or a body that is no JSON, is
        // logged.
        QTest::newRow("bare array") << 200 << QByteArray(R"([{"id":1}])") << 0 << false;
        QTest::newRow("data not a list") << 200 << QByteArray(R"({"data":{"id":1}})") << 0 << false;
        QTest::newRow("no data") << 200 << QByteArray("{}") << 0 << false;
        // The body holds a usable entry, but it is ignored because of the status.
        QTest::newRow("status 500") << 500 << QByteArray(R"({"data":[{"id":1}]})") << 0 << false;
        QTest::newRow("element not object") << 200 << QByteArray(R"({"data":[{"id":1},7]})") << 0 << true;
        QTest::newRow("not JSON") << 200 << QByteArray("nope") << 0 << true;
    }
    void activityLogAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QFETCH(bool, logged);
        m_fake.on("GET", "/api/logs", status, body);
        LogCapture log;
        // Called without arguments, so the defaults are covered as well; the requests with a
        // filter are checked in requestCases.
        const QList<ActivityLog> logs = QCoro::waitFor(repo().getActivityLogs());
        QCOMPARE(logs.size(), count);
        if (count) {
            QCOMPARE(logs[0].action, QStringLiteral("BILL_EDIT"));
            QCOMPARE(logs[0].entityId, std::optional<QString>(QStringLiteral("42")));
            QCOMPARE(logs[1].action, QStringLiteral("UNKNOWN"));
        }
        QCOMPARE(log.linesStartingWith(u"API getActivityLogs error: "_s).size(), logged ? 1 : 0);
    }

private:
    // The reads of the fixed-text table, by number.
    QCoro::Task<> read(int which) {
        // Results are dropped, since the callers look only at the failure, which passes through
        // co_await unchanged. Number 7 has no case of its own: it and any unknown number end in
        // the default, so a new read needs its case above it.
        switch (which) {
        case 0:
            co_await repo().getPurchaseOrders(3, QString(), QString());
            break;
        case 1:
            co_await repo().getPurchaseReceipts(3, QString());
            break;
        case 2:
            co_await repo().getItemReturns(5, QString());
            break;
        case 3:
            co_await repo().getStockAdjustments(5, QString(), QString());
            break;
        case 4:
            co_await repo().getCashDrawer(5, QString(), QString());
            break;
        case 5:
            co_await repo().getPurchaseOrderById(41, 3);
            break;
        case 6:
            co_await repo().getPurchaseReceiptById(8, 3);
            break;
        default:
            co_await repo().getItemReturnById(12, 5);
            break;
        }
    }

    QCoro::Task<> drawerWrite(int which) {
        // The writes that decode their answer first: 0 confirms, 1 adjusts, and 2 or any other
        // number closes the shift. The arguments are the plainest ones, since the answer decides
        // the outcome.
        switch (which) {
        case 0:
            co_await repo().confirmPurchaseOrder(41, 3, false, false);
            break;
        case 1:
            co_await repo().adjustCashDrawer(5, u"cash_in"_s, 10, std::nullopt);
            break;
        default:
            co_await repo().closeCashShift(5, 0, std::nullopt, false);
            break;
        }
    }
};

// Gives a main with a QCoreApplication, which supplies the event loop the requests need without a
// display. The moc file has to be included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestBackOfficeApi)
#include "tst_back_office_api.moc"

// The back-office records: defaults, tolerant reading, the item-count fall-back, status tests,
// line payloads and the activity log's own time rule.

#include "models/activity_log.h"
#include "models/cash_drawer_summary.h"
#include "models/expense.h"
#include "models/item_return.h"
#include "models/json_readers.h"
#include "models/purchase_order.h"
#include "models/purchase_receipt.h"
#include "models/stock_adjustment.h"
#include "models/stock_adjustment_summary.h"
#include "models/supplier.h"
#include "utils/app_clock.h"

#include "test_records.h"

#include <QTest>
#include <stdexcept>

using namespace veskora;

namespace {

using test::recordFrom;

// Gives the compact JSON text with keys in the order they were written, so tests that compare its
// result are sensitive to key order and to how a number is spelled, such as 250 against 250.0.
QByteArray dump(const OrderedJson& j) {
    return QByteArray::fromStdString(j.dump());
}

} // namespace

// Qt Test runs the private slots by name. A slot ending in _data fills the rows for the slot of
// the same name without the suffix, which then runs once per row, so the column names and types
// must match the QFETCH calls.
class TestBackOfficeRecords : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row, also when a check failed. Without it,
    // a time pinned by the activity log tests would leak into whatever runs next.
    void cleanup() { AppClock::reset(); }

    // The status falls back to "draft" rather than to empty text, which is why a bare order
    // already counts as a draft.
    void purchaseOrderWithOnlyAnIdTakesDefaults() {
        const auto o = recordFrom<PurchaseOrder>(R"({"id": 7})");
        QCOMPARE(o.id, 7);
        QCOMPARE(o.poNumber, QString());
        QCOMPARE(o.status, QStringLiteral("draft"));
        QVERIFY(o.isDraft());
        QVERIFY(!o.isConfirmed());
        QCOMPARE(o.subtotal, 0.0);
        QCOMPARE(o.taxAmount, 0.0);
        QCOMPARE(o.discountAmount, 0.0);
        QCOMPARE(o.totalAmount, 0.0);
        QVERIFY(!o.addToExpense);
        QVERIFY(!o.deductFromCash);
        // Optional fields must stay unset, so a caller can tell "not sent" from an empty text or a
        // zero.
        QVERIFY(!o.orderDate && !o.expectedDate);
        QVERIFY(!o.supplierId && !o.supplierName && !o.userId && !o.userName && !o.notes && !o.storeName);
        QVERIFY(o.items.empty());
        QCOMPARE(o.itemCount, 0);
        QCOMPARE(o.totalQuantity, 0);
    }

    // Each row feeds one required field and one optional field. An unreadable value turns into 0
    // for the id but into no value for the supplier.
    void wholeNumbersReadFromTheTextForm_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("hasSupplier");
        QTest::newRow("text 12") << QByteArray(R"({"id": "12", "supplier_id": 3})") << qint64(12) << true;
        QTest::newRow("number 12") << QByteArray(R"({"id": 12, "supplier_id": "3"})") << qint64(12) << true;
        QTest::newRow("padded text") << QByteArray(R"({"id": " -4 "})") << qint64(-4) << false;
        QTest::newRow("real 12.0") << QByteArray(R"({"id": 12.0, "supplier_id": 3.0})") << qint64(12) << true;
        // A real counts as whole only when it has no fraction: 12.0 above reads as 12, while 12.5
        // is refused outright and not rounded to 12 or 13.
        QTest::newRow("real 12.5") << QByteArray(R"({"id": 12.5, "supplier_id": 3.5})") << qint64(0) << false;
        QTest::newRow("text x") << QByteArray(R"({"id": "x", "supplier_id": "abc"})") << qint64(0) << false;
        QTest::newRow("empty supplier text")
            << QByteArray(R"({"id": 1, "supplier_id": ""})") << qint64(1) << false;
        QTest::newRow("null") << QByteArray(R"({"id": null, "supplier_id": null})") << qint64(0) << false;
    }
    void wholeNumbersReadFromTheTextForm() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, id);
        QFETCH(bool, hasSupplier);
        const auto o = recordFrom<PurchaseOrder>(json);
        QCOMPARE(o.id, id);
        QCOMPARE(o.supplierId.has_value(), hasSupplier);
        // Reading an empty optional is undefined, so the value is checked only for rows that
        // expect one; those rows all send 3.
        if (hasSupplier)
            QCOMPARE(*o.supplierId, 3);
    }

    // The count the service sends wins when it is a whole number; otherwise the lines are counted.
    void itemCountFallsBackToTheLines_data() {
        QTest::addColumn<QByteArray>("itemCount"); // JSON text of "item_count", empty for missing
        QTest::addColumn<qint64>("expected");
        QTest::newRow("missing") << QByteArray() << qint64(3);
        QTest::newRow("null") << QByteArray("null") << qint64(3);
        QTest::newRow("text n/a") << QByteArray(R"("n/a")") << qint64(3);
        QTest::newRow("real 2.5") << QByteArray("2.5") << qint64(3);
        // A sent 0 is a valid count and beats the three lines. The fall-back depends on whether
        // the value can be read, not on whether it is zero.
        QTest::newRow("zero") << QByteArray("0") << qint64(0);
        QTest::newRow("text 5") << QByteArray(R"("5")") << qint64(5);
    }
    void itemCountFallsBackToTheLines() {
        QFETCH(QByteArray, itemCount);
        QFETCH(qint64, expected);
        // The object is left open here so that the count can be spliced in before the closing
        // brace. With no count, the text closes straight after the list.
        QByteArray json = R"({"items": [{"product_id": 1}, {"product_id": 2}, {"product_id": 3}])";
        if (!itemCount.isEmpty())
            json += R"(, "item_count": )" + itemCount;
        json += "}";
        // The same text goes through three record types, which must agree on the rule; a change to
        // one of them alone shows up here.
        QCOMPARE(recordFrom<PurchaseOrder>(json).itemCount, expected);
        QCOMPARE(recordFrom<PurchaseReceipt>(json).itemCount, expected);
        QCOMPARE(recordFrom<ItemReturn>(json).itemCount, expected);
    }

    // Flags are stricter than numbers: the text "1" is a valid whole number elsewhere, but as a
    // flag it is false. A 2 is false too, so the test is equality with one, not "non-zero".
    void flagsAreTrueOnlyForOneOrTrue_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("number 1") << QByteArray("1") << true;
        QTest::newRow("number 1.0") << QByteArray("1.0") << true;
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("text 1") << QByteArray(R"("1")") << false;
        QTest::newRow("text true") << QByteArray(R"("true")") << false;
        QTest::newRow("number 0") << QByteArray("0") << false;
        QTest::newRow("number 2") << QByteArray("2") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }
    void flagsAreTrueOnlyForOneOrTrue() {
        QFETCH(QByteArray, value);
        QFETCH(bool, expected);
        // Both flags get the same value in one object, so a single row covers both fields.
        const auto o =
            recordFrom<PurchaseOrder>("{\"add_to_expense\": " + value + ", \"deduct_from_cash\": " + value + "}");
        QCOMPARE(o.addToExpense, expected);
        QCOMPARE(o.deductFromCash, expected);
    }

    void realsReadFromTheTextForm_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("text 1500.50") << QByteArray(R"("1500.50")") << 1500.5;
        // A comma makes the whole text unreadable, giving 0. The reader must not stop at the comma
        // and return 1, nor drop it and return 1500.5.
        QTest::newRow("group separator") << QByteArray(R"("1,500.50")") << 0.0;
        QTest::newRow("number") << QByteArray("99.25") << 99.25;
        QTest::newRow("whole number") << QByteArray("250") << 250.0;
        // Blanks around the text are ignored and exponents are understood: 1.5e3 is 1500.
        QTest::newRow("exponent text") << QByteArray(R"(" 1.5e3 ")") << 1500.0;
        QTest::newRow("empty text") << QByteArray(R"("")") << 0.0;
    }
    void realsReadFromTheTextForm() {
        QFETCH(QByteArray, value);
        QFETCH(double, expected);
        // QCOMPARE on doubles allows a tiny relative error, but against 0.0 that leaves no slack,
        // so the unreadable rows must give exactly zero.
        QCOMPARE(recordFrom<PurchaseOrder>("{\"total_amount\": " + value + "}").totalAmount, expected);
        QCOMPARE(recordFrom<CashDrawerSummary>("{\"current_balance\": " + value + "}").currentBalance, expected);
    }

    void lineDefaults() {
        const auto o = recordFrom<PurchaseOrder>(
            R"({"items": [{"quantity": null, "product_name": null}, {"quantity": "2.5", "id": 9,
                "current_stock": "14", "unit_cost": "12.5", "tax_rate": 18}]})");
        // A failed QCOMPARE leaves the test at once, so checking the size first keeps the indexing
        // below within bounds.
        QCOMPARE(o.items.size(), size_t(2));
        // A null quantity becomes 1, not 0, and a null name becomes "Product".
        QCOMPARE(o.items[0].quantity, 1);
        QCOMPARE(o.items[0].productName, QStringLiteral("Product"));
        QVERIFY(!o.items[0].id && !o.items[0].currentStock);
        // The text "2.5" is not a whole number, so the line takes the default of 1 instead of
        // being cut to 2.
        QCOMPARE(o.items[1].quantity, 1);
        QCOMPARE(o.items[1].id, std::optional<qint64>(9));
        QCOMPARE(o.items[1].currentStock, std::optional<qint64>(14));
        QCOMPARE(o.items[1].unitCost, 12.5);
        QCOMPARE(o.items[1].taxRate, 18.0);

        const auto r = recordFrom<ItemReturn>(R"({"items": [{"product_id": 5, "unit_price": "40"}]})");
        QCOMPARE(r.items.size(), size_t(1));
        QCOMPARE(r.items[0].quantity, 1);
        QCOMPARE(r.items[0].productName, QStringLiteral("Product"));
        QCOMPARE(r.items[0].unitPrice, 40.0);
        // No item_count was sent, so the single line is counted.
        QCOMPARE(r.itemCount, 1);
    }

    void orderStatusTests_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("draft");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("draft") << "draft" << true << false;
        QTest::newRow("confirmed") << "confirmed" << false << true;
        // A received order still passes the confirmed test, so isConfirmed() covers two statuses.
        QTest::newRow("received") << "received" << false << true;
        QTest::newRow("cancelled") << "cancelled" << false << false;
        // The match is exact: no case folding and no trimming. A status in another form is neither
        // draft nor confirmed, as this row and the two below show.
        QTest::newRow("capital D") << "Draft" << false << false;
        QTest::newRow("leading blank") << " draft" << false << false;
        QTest::newRow("capital C") << "Confirmed" << false << false;
    }
    void orderStatusTests() {
        QFETCH(QString, status);
        QFETCH(bool, draft);
        QFETCH(bool, confirmed);
        // A list holding one pair that starts with a string becomes an object, here
        // {"status":"draft"} for the first row. Building it this way leaves the quoting to the
        // JSON library.
        OrderedJson j = {{"status", status.toStdString()}};
        const auto o = recordFrom<PurchaseOrder>(dump(j));
        QCOMPARE(o.isDraft(), draft);
        QCOMPARE(o.isConfirmed(), confirmed);
    }

    // A list of the wrong type is an error, unlike a bad number or text, which falls back to a
    // default.
    void malformedListsFailTheWholeRecord_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("kind"); // 0 order, 1 receipt, 2 return, 3 drawer
        QTest::newRow("order items text") << QByteArray(R"({"items": "none"})") << 0;
        QTest::newRow("order items object") << QByteArray(R"({"items": {}})") << 0;
        // One bad element is enough: the valid {} before the 3 does not rescue the record, and no
        // shortened list is returned.
        QTest::newRow("order element not object") << QByteArray(R"({"items": [{}, 3]})") << 0;
        QTest::newRow("receipt items text") << QByteArray(R"({"items": "x"})") << 1;
        QTest::newRow("return element null") << QByteArray(R"({"items": [null]})") << 2;
        QTest::newRow("drawer transactions text") << QByteArray(R"({"transactions": "x"})") << 3;
        QTest::newRow("drawer shifts element") << QByteArray(R"({"recent_shifts": [[]]})") << 3;
    }
    void malformedListsFailTheWholeRecord() {
        // A record type cannot be a data column, so the number in kind picks the template call. A
        // new kind needs its own case, or it would be read as a drawer.
        QFETCH(QByteArray, json);
        QFETCH(int, kind);
        bool threw = false;
        try {
            switch (kind) {
            case 0:
                recordFrom<PurchaseOrder>(json);
                break;
            case 1:
                recordFrom<PurchaseReceipt>(json);
                break;
            case 2:
                recordFrom<ItemReturn>(json);
                break;
            default:
                recordFrom<CashDrawerSummary>(json);
                break;
            }
        } catch (const std::exception&) {
            threw = true;
        }
        // Checked after the catch block, so a reader that returns normally fails the row.
        QVERIFY(threw);
    }

    void linePayloadsWriteRealsWithAFraction() {
        // The last argument is the line total, 3 x 250 plus 5 percent = 787.5. It does not appear
        // in the payload.
        const PurchaseOrderItem orderLine(4, QStringLiteral("Red pen"), 3, 250, 5, 787.5);
        // Text is compared because parsed JSON would treat 250 and 250.0 as equal. The whole
        // amounts 250 and 5 must come out as 250.0 and 5.0, while the quantity stays an integer.
        QCOMPARE(
            dump(orderLine.toPayload()),
            QByteArray(
                R"({"product_id":4,"product_name":"Red pen","quantity":3,"unit_cost":250.0,"tax_rate":5.0})"));
        const PurchaseReceiptItem receiptLine(4, QStringLiteral("Red pen"), 3, 12.75, 0, 38.25);
        QCOMPARE(
            dump(receiptLine.toPayload()),
            QByteArray(
                R"({"product_id":4,"product_name":"Red pen","quantity":3,"unit_cost":12.75,"tax_rate":0.0})"));
        const ItemReturnLine returnLine(8, QStringLiteral("Tea"), 2, 40, 80);
        QCOMPARE(dump(returnLine.toPayload()),
                 QByteArray(R"({"product_id":8,"product_name":"Tea","quantity":2,"unit_price":40.0})"));
    }

    // Writing a record and reading the written form gives the same record, times included.
    void mapsRoundTrip() {
        const QByteArray json = R"({"id": 3, "po_number": "PO-3", "supplier_id": 2, "status": "confirmed",
            "order_date": "2024-03-05 10:15:00", "subtotal": 100, "add_to_expense": true, "item_count": 1,
            "items": [{"id": 1, "product_id": 5, "product_name": "Ink", "quantity": 2, "unit_cost": 50}]})";
        const auto o = recordFrom<PurchaseOrder>(json);
        // Must hold before the dereference below. The text has no zone and is taken as UTC: 10:15
        // plus 5:30 gives 15:45.
        QVERIFY(o.orderDate);
        QCOMPARE(o.orderDate->time(), QTime(15, 45)); // shown in Indian time
        const OrderedJson map = o.toMap();
        // The map keeps insertion order, so id comes first because toMap() writes it first.
        QCOMPARE(QByteArray::fromStdString(map.begin().key()), QByteArray("id"));
        // The input was the integer 100; the written form carries the fraction.
        QCOMPARE(map["subtotal"].dump(), std::string("100.0"));
        // The second reading must undo the zone shift. If 15:45 were written without a zone and
        // read as UTC again, the order would move by another 5:30.
        const auto again = recordFrom<PurchaseOrder>(dump(map));
        QCOMPARE(dump(again.toMap()), dump(map));
        QCOMPARE(*again.orderDate, *o.orderDate);
    }

    void stockAdjustmentDefaults() {
        const auto a = recordFrom<StockAdjustment>("{}");
        QCOMPARE(a.reason, QStringLiteral("damaged"));
        QCOMPARE(a.productName, QString());
        QCOMPARE(a.quantityChange, 0);
        QVERIFY(!a.productSku && !a.createdAt);
        const auto b =
            recordFrom<StockAdjustment>(R"({"reason": "lost", "quantity_change": "-3", "total_value": "45.5"})");
        QCOMPARE(b.reason, QStringLiteral("lost"));
        // The sign survives the text form, so a reduction in stock stays negative.
        QCOMPARE(b.quantityChange, -3);
        QCOMPARE(b.totalValue, 45.5);
        const auto s = recordFrom<StockAdjustmentSummary>(R"({"lost_qty": "4", "total_loss_value": 12})");
        QCOMPARE(s.totalRecords, 0);
        QCOMPARE(s.lostQty, 4);
        QCOMPARE(s.totalLossValue, 12.0);
    }

    // A shift of the wrong type is ignored and reads as no shift, whereas a wrongly typed list
    // makes the record fail.
    void activeShiftOnlyFromAnObject_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("hasShift");
        QTest::newRow("missing") << QByteArray("{}") << false;
        QTest::newRow("null") << QByteArray(R"({"active_shift": null})") << false;
        QTest::newRow("text") << QByteArray(R"({"active_shift": "open"})") << false;
        // An array is not unwrapped, even when its only element is a valid shift.
        QTest::newRow("array") << QByteArray(R"({"active_shift": [{"id": 1}]})") << false;
        // A null list reads as empty and does not throw.
        QTest::newRow("object") << QByteArray(R"({"active_shift": {"id": 4}, "transactions": null})") << true;
    }
    void activeShiftOnlyFromAnObject() {
        QFETCH(QByteArray, json);
        QFETCH(bool, hasShift);
        const auto d = recordFrom<CashDrawerSummary>(json);
        QCOMPARE(d.activeShift.has_value(), hasShift);
        if (hasShift)
            QCOMPARE(d.activeShift->id, 4);
        QVERIFY(d.transactions.empty());
        QVERIFY(d.recentShifts.empty());
    }

    void shiftsAndMovements() {
        const auto d = recordFrom<CashDrawerSummary>(R"({"current_balance": "1200.5",
            "transactions": [{"id": 1}, {"type": "cash_out", "source": "expense", "amount": 20}],
            "recent_shifts": [{"status": "closed", "actual_cash": 500, "cash_difference": "-2.5"},
                              {"actual_cash": null, "cash_difference": "abc"}]})");
        QCOMPARE(d.currentBalance, 1200.5);
        QCOMPARE(d.transactions.size(), size_t(2));
        // A movement sent with only an id counts as cash in from a manual source.
        QVERIFY(d.transactions[0].isCashIn());
        QCOMPARE(d.transactions[0].type, QStringLiteral("cash_in"));
        QCOMPARE(d.transactions[0].source, QStringLiteral("manual"));
        QVERIFY(!d.transactions[1].isCashIn());
        QCOMPARE(d.transactions[1].source, QStringLiteral("expense"));
        QCOMPARE(d.recentShifts.size(), size_t(2));
        QVERIFY(!d.recentShifts[0].isOpen());
        QCOMPARE(d.recentShifts[0].actualCash, std::optional<double>(500));
        QCOMPARE(d.recentShifts[0].cashDifference, std::optional<double>(-2.5));
        QVERIFY(d.recentShifts[1].isOpen());    // no status: open
        QVERIFY(!d.recentShifts[1].actualCash); // null is none, not 0
        // Unreadable text also gives no value, so it cannot pass for a drawer that balanced
        // exactly.
        QVERIFY(!d.recentShifts[1].cashDifference);
        QVERIFY(!recordFrom<CashierShift>(R"({"actual_cash": "abc"})").actualCash);
        // Only a missing status defaults to open. One that is sent must match exactly, so "Open"
        // is not open.
        QVERIFY(!recordFrom<CashierShift>(R"({"status": "Open"})").isOpen());
    }

    void expenseAndSupplierDefaults() {
        const auto e =
            recordFrom<Expense>(R"({"expense_type": "  rent \n", "amount": "300", "quantity_added": "2"})");
        // Trimming removes the trailing newline as well as the blanks.
        QCOMPARE(e.expenseType, QStringLiteral("rent"));
        QCOMPARE(e.businessId, 1);
        QCOMPARE(e.amount, 300.0);
        QCOMPARE(e.quantityAdded, 2);
        QCOMPARE(recordFrom<Expense>("{}").expenseType, QString());

        const auto s = recordFrom<Supplier>(R"({"name": "Acme", "phone": 9876543210, "total_spent": "99.5"})");
        QCOMPARE(s.businessId, 1);
        QCOMPARE(s.name, QStringLiteral("Acme"));
        // A phone sent as a JSON number is turned into its digits. This one is larger than 32 bits
        // can hold, so a narrower integer on the way would damage it.
        QCOMPARE(s.phone, std::optional<QString>(QStringLiteral("9876543210")));
        QVERIFY(!s.email && !s.description);
        QCOMPARE(s.expenseCount, 0);
        QCOMPARE(s.totalSpent, 99.5);
    }

    void activityLogWithNoKeysTakesDefaults() {
        // The clock must be pinned before the record is read, because a log without created_at
        // takes the current time at that moment.
        AppClock::setNow(QDateTime(QDate(2024, 6, 1), QTime(9, 30), Qt::LocalTime));
        const auto log = recordFrom<ActivityLog>("{}");
        QCOMPARE(log.id, 0);
        QCOMPARE(log.action, QStringLiteral("UNKNOWN"));
        QCOMPARE(log.entityType, QString());
        QVERIFY(!log.businessId && !log.storeName && !log.userName && !log.entityId && !log.details &&
                !log.ipAddress);
        QCOMPARE(log.createdAt, QDateTime(QDate(2024, 6, 1), QTime(9, 30), Qt::LocalTime));
        // A numeric entity id becomes text, and the unreadable business_id beside it does not stop
        // the rest from being read.
        QCOMPARE(recordFrom<ActivityLog>(R"({"entity_id": 42, "business_id": "x"})").entityId,
                 std::optional<QString>(QStringLiteral("42")));
    }

    // Log times are kept as the service wrote them, not moved to the shop's zone.
    void activityLogTimes_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QDateTime>("expected"); // invalid: the current time
        const QDate day(2024, 3, 5);
        QTest::newRow("utc") << QByteArray(R"("2024-03-05T10:15:00Z")")
                             << QDateTime(day, QTime(10, 15), Qt::UTC);
        // Without a zone the time is local here, whereas an order date in the same form is taken
        // as UTC.
        QTest::newRow("blank, no zone")
            << QByteArray(R"("2024-03-05 10:15:00")") << QDateTime(day, QTime(10, 15), Qt::LocalTime);
        QTest::newRow("no seconds") << QByteArray(R"("2024-03-05T10:15")")
                                    << QDateTime(day, QTime(10, 15), Qt::LocalTime);
        QTest::newRow("bare date") << QByteArray(R"("2024-03-05")")
                                   << QDateTime(day, QTime(0, 0), Qt::LocalTime);
        // 15:45 minus 5:30 is 10:15 UTC. The result is held as UTC and does not keep the offset.
        QTest::newRow("offset") << QByteArray(R"("2024-03-05T15:45:00+05:30")")
                                << QDateTime(day, QTime(10, 15), Qt::UTC);
        // 05:15 plus 5:00 is 10:15 UTC. The offset may lack its colon, and the 250 milliseconds
        // must survive.
        QTest::newRow("fraction, negative offset") << QByteArray(R"("2024-03-05T05:15:00.250-0500")")
                                                   << QDateTime(day, QTime(10, 15, 0, 250), Qt::UTC);
        QTest::newRow("yesterday") << QByteArray(R"("yesterday")") << QDateTime();
        // 30 February is rejected and not rolled over to 1 March, so the current time is used.
        QTest::newRow("impossible day") << QByteArray(R"("2024-02-30T10:00:00Z")") << QDateTime();
        // A bare number is not read as seconds since 1970; only text is accepted.
        QTest::newRow("number") << QByteArray("1709633700") << QDateTime();
        QTest::newRow("null") << QByteArray("null") << QDateTime();
    }
    void activityLogTimes() {
        QFETCH(QByteArray, value);
        QFETCH(QDateTime, expected);
        const QDateTime now(QDate(2024, 6, 1), QTime(9, 30), Qt::LocalTime);
        AppClock::setNow(now);
        const auto log = recordFrom<ActivityLog>("{\"created_at\": " + value + "}");
        const QDateTime want = expected.isValid() ? expected : now;
        QCOMPARE(log.createdAt, want);
        // Equality of QDateTime compares instants only. On a machine whose local zone is UTC, a
        // local and a UTC result would look the same, so the kind of time is checked separately.
        QCOMPARE(log.createdAt.timeSpec(), want.timeSpec());
    }
};

// Supplies a main() with a QCoreApplication, so the tests run without a display. The .moc include
// below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBackOfficeRecords)
#include "tst_back_office_records.moc"

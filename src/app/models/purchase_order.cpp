/*
 * Converts a purchase order with its lines from JSON to fields and back. fromMap reads tolerantly
 * except for the list of lines, where a wrong shape throws and no order is returned. toMap writes
 * the same keys, so a field added to one belongs in the other as well. Totals and counts are
 * carried as given and are not worked out from the lines.
 */
#include "purchase_order.h"

#include "back_office_json.h"
#include "json_readers.h"
#include "utils/app_date_utils.h"

namespace veskora {

PurchaseOrder PurchaseOrder::fromMap(const JsonValue& map) {
    PurchaseOrder r;
    r.id = json::readInt(map["id"]);
    r.poNumber = json::readText(map["po_number"]);
    r.supplierId = json::readOptInt(map["supplier_id"]);
    r.supplierName = json::readOptText(map["supplier_name"]);
    r.userId = json::readOptInt(map["user_id"]);
    r.userName = json::readOptText(map["user_name"]);
    r.status = json::readText(map["status"], QStringLiteral("draft"));
    r.orderDate = AppDateUtils::parse(map["order_date"]);
    r.expectedDate = AppDateUtils::parse(map["expected_date"]);
    r.subtotal = json::readReal(map["subtotal"]);
    r.taxAmount = json::readReal(map["tax_amount"]);
    r.discountAmount = json::readReal(map["discount_amount"]);
    r.totalAmount = json::readReal(map["total_amount"]);
    r.notes = json::readOptText(map["notes"]);
    // The number 1 and true both set the flag; the text "1" does not.
    r.addToExpense = json::readFlag(map["add_to_expense"]);
    r.deductFromCash = json::readFlag(map["deduct_from_cash"]);
    r.items = json::readRecordList<PurchaseOrderItem>(map, "items");
    // Must follow the reading of items, whose size is the fallback: three lines without
    // "item_count" give 3, while a sent count of 5 stays 5 even with three lines.
    r.itemCount = json::readInt(map["item_count"], qint64(r.items.size()));
    // Without this key the total is 0, even when the lines have quantities.
    r.totalQuantity = json::readInt(map["total_quantity"]);
    r.storeName = json::readOptText(map["store_name"]);
    return r;
}

OrderedJson PurchaseOrder::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["po_number"] = json::text(poNumber);
    j["supplier_id"] = json::orNull(supplierId);
    j["supplier_name"] = json::orNull(supplierName);
    j["user_id"] = json::orNull(userId);
    j["user_name"] = json::orNull(userName);
    j["status"] = json::text(status);
    j["order_date"] = json::appTimeOrNull(orderDate);
    j["expected_date"] = json::appTimeOrNull(expectedDate);
    j["subtotal"] = subtotal;
    j["tax_amount"] = taxAmount;
    j["discount_amount"] = discountAmount;
    j["total_amount"] = totalAmount;
    j["notes"] = json::orNull(notes);
    j["add_to_expense"] = addToExpense;
    j["deduct_from_cash"] = deductFromCash;
    j["item_count"] = itemCount;
    j["total_quantity"] = totalQuantity;
    j["store_name"] = json::orNull(storeName);
    j["items"] = json::recordListJson(items);
    return j;
}

} // namespace veskora

/*
 * Converts a purchase receipt between the service's JSON map and a plain record. Reading takes one
 * key at a time through the json helpers, with the item list read by a record reader of its own,
 * and toMap writes the same keys back. Figures are carried over as given: no total is worked out
 * from the items or checked against them.
 */
#include "purchase_receipt.h"

#include "back_office_json.h"
#include "json_readers.h"
#include "utils/app_date_utils.h"

namespace veskora {

PurchaseReceipt PurchaseReceipt::fromMap(const JsonValue& map) {
    PurchaseReceipt r;
    r.id = json::readInt(map["id"]);
    r.receiptNumber = json::readText(map["receipt_number"]);
    r.poNumber = json::readOptText(map["po_number"]);
    r.supplierId = json::readOptInt(map["supplier_id"]);
    r.supplierName = json::readOptText(map["supplier_name"]);
    r.userId = json::readOptInt(map["user_id"]);
    r.userName = json::readOptText(map["user_name"]);
    r.receiptDate = AppDateUtils::parse(map["receipt_date"]);
    r.subtotal = json::readReal(map["subtotal"]);
    r.taxAmount = json::readReal(map["tax_amount"]);
    r.discountAmount = json::readReal(map["discount_amount"]);
    r.totalAmount = json::readReal(map["total_amount"]);
    r.notes = json::readOptText(map["notes"]);
    r.items = json::readRecordList<PurchaseReceiptItem>(map, "items");
    // Hands over the size of the list read just above as the fallback, so the items must be filled
    // first; with the two lines swapped that size would be 0.
    r.itemCount = json::readInt(map["item_count"], qint64(r.items.size()));
    r.totalQuantity = json::readInt(map["total_quantity"]);
    r.storeName = json::readOptText(map["store_name"]);
    return r;
}

OrderedJson PurchaseReceipt::toMap() const {
    OrderedJson j = OrderedJson::object();
    j["id"] = id;
    j["receipt_number"] = json::text(receiptNumber);
    j["po_number"] = json::orNull(poNumber);
    j["supplier_id"] = json::orNull(supplierId);
    j["supplier_name"] = json::orNull(supplierName);
    j["user_id"] = json::orNull(userId);
    j["user_name"] = json::orNull(userName);
    j["receipt_date"] = json::appTimeOrNull(receiptDate);
    j["subtotal"] = subtotal;
    j["tax_amount"] = taxAmount;
    j["discount_amount"] = discountAmount;
    j["total_amount"] = totalAmount;
    j["notes"] = json::orNull(notes);
    // Written from the field, not from items.size(), so code that changes items must update
    // itemCount and totalQuantity too.
    j["item_count"] = itemCount;
    j["total_quantity"] = totalQuantity;
    j["store_name"] = json::orNull(storeName);
    j["items"] = json::recordListJson(items);
    return j;
}

} // namespace veskora

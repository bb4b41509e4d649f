// Purchasing (orders and receipts), item returns and stock adjustments: the requests that move
// stock besides sales.

#include "demo_api.h"

#include "api_error.h"

namespace veskora::demo {

namespace {

// Sums the lines already in document["items"] and writes the totals back, so the items must be in
// place before the call. Tax is worked out per line on quantity times cost, and the discount comes
// off once, after tax. For one line of 3 at 10.00 with 5% tax and a discount of 2, the subtotal is
// 30, tax 1.50 and total 29.50. A discount larger than subtotal plus tax gives a total of 0, never
// a negative one, while discount_amount keeps the figure as entered.
void addTotals(OrderedJson& document, double discount) {
    double subtotal = 0, tax = 0;
    qint64 quantity = 0;
    for (const OrderedJson& line : document["items"]) {
        const double net = realOf(line, "quantity") * realOf(line, "unit_cost");
        subtotal += net;
        tax += net * realOf(line, "tax_rate") / 100;
        quantity += wholeOf(line, "quantity");
    }
    document["subtotal"] = money(subtotal);
    document["tax_amount"] = money(tax);
    document["discount_amount"] = money(discount);
    document["total_amount"] = money(std::max(0.0, subtotal + tax - discount));
    // Counts lines, while total_quantity counts units: two lines of 3 and 4 units give 2 and 7.
    document["item_count"] = qint64(document["items"].size());
    document["total_quantity"] = quantity;
}

// Only the first ten characters are checked as a date, so a value with a time after the date
// passes too, and the text is returned whole rather than cut. An absent value passes through as an
// empty optional; a bad one throws a 400 that names the key.
std::optional<QString> checkedDate(const JsonBody& body, const char* key) {
    const std::optional<QString> text = body.optTrimmed(key);
    if (text && !QDate::fromString(text->left(10), QStringLiteral("yyyy-MM-dd")).isValid())
        throw ApiError(400,
                       QStringLiteral("\"%1\" must be a date written yyyy-MM-dd").arg(QLatin1String(key)));
    return text;
}

} // namespace

// ---- Purchase orders ----

OrderedJson DemoApi::purchaseLines(const JsonBody& body, qint64 businessId) {
    const OrderedJson list = body.list("items");
    if (list.empty())
        throw ApiError(400, QStringLiteral("Add at least one product"));
    OrderedJson lines = OrderedJson::array();
    for (const OrderedJson& element : list) {
        const JsonBody item = JsonBody::of(element, QStringLiteral("item"));
        // A missing product id becomes -1 and goes through the same productOf lookup as any other
        // id, so there is no separate check for it.
        const qint64 productId = item.optInteger("product_id").value_or(-1);
        const OrderedJson& product = productOf(businessId, productId);
        // A missing quantity falls back to 0 and is then refused by the check below, whereas a
        // missing cost or tax rate falls back to 0 and is accepted.
        const qint64 quantity = item.integer("quantity", 0);
        const double cost = item.number("unit_cost", 0);
        const double rate = item.number("tax_rate", 0);
        if (quantity < 1)
            throw ApiError(400, QStringLiteral("\"quantity\" must be at least 1"));
        if (cost < 0 || rate < 0 || rate > 100)
            throw ApiError(400, QStringLiteral("Costs cannot be negative and tax rates must be 0 to 100"));
        OrderedJson line = OrderedJson::object();
        line["id"] = m_store.nextLineId();
        line["product_id"] = productId;
        // The request may give its own wording for the line; the product's present name is used
        // only when it does not.
        line["product_name"] = jsonText(item.text("product_name", textOf(product, "name")));
        line["quantity"] = quantity;
        line["unit_cost"] = money(cost);
        line["tax_rate"] = rate;
        // The line total includes tax, unlike the document's subtotal: 2 units at 50 with 18% tax
        // give 118, of which 100 goes into the subtotal.
        line["line_total"] = money(quantity * cost * (1 + rate / 100));
        // Stays 0 until confirmOrder copies the ordered quantity into it.
        line["received_quantity"] = 0;
        line["barcode"] = product["barcode"];
        // This is the stock at the time of writing. Answers that pass through withCurrentStock
        // replace it with the figure of the moment.
        line["current_stock"] = product["stock"];
        lines.push_back(std::move(line));
    }
    return lines;
}

// Writes the supplier's id and name together so that the two always agree, with both null when no
// supplier is given. The supplier must belong to the same business; an id from another business
// gets the same "not found" answer as an unknown one. The check comes before either field is
// written.
void DemoApi::setSupplier(OrderedJson& document, std::optional<qint64> supplierId, qint64 businessId) {
    const OrderedJson* supplier = supplierId ? m_store.suppliers.find(*supplierId) : nullptr;
    if (supplierId && (!supplier || wholeOf(*supplier, "business_id") != businessId))
        throw ApiError(400, QStringLiteral("Supplier not found"));
    document["supplier_id"] = supplier ? (*supplier)["id"] : OrderedJson(nullptr);
    document["supplier_name"] = supplier ? (*supplier)["name"] : OrderedJson(nullptr);
}

// Fills in the editable part of an order for both createOrder and updateOrder. Each field is
// written whether or not the request has it, so an update replaces these fields as a whole:
// leaving out the discount sets it to 0, and leaving out the supplier clears it. It can throw
// after some fields are already written, so callers must pass an order that is not yet in the
// store.
void DemoApi::writeOrder(OrderedJson& order, const JsonBody& body, qint64 businessId) {
    const double discount = body.number("discount_amount", 0);
    if (discount < 0)
        throw ApiError(400, QStringLiteral("\"discount_amount\" cannot be negative"));
    setSupplier(order, body.optInteger("supplier_id"), businessId);
    order["expected_date"] = jsonText(checkedDate(body, "expected_date"));
    order["notes"] = jsonText(body.text("notes", QString()).trimmed());
    order["add_to_expense"] = body.flag("add_to_expense", false);
    order["deduct_from_cash"] = body.flag("deduct_from_cash", false);
    order["items"] = purchaseLines(body, businessId);
    // Must follow the assignment of the items, since the totals are read from them.
    addTotals(order, discount);
}

// Works on a copy, so the stored document keeps the stock figures it was written with. A product
// that is no longer in the store gives null rather than an error, which keeps old orders and
// receipts readable.
OrderedJson DemoApi::withCurrentStock(const OrderedJson& document) {
    OrderedJson out = document;
    for (OrderedJson& line : out["items"]) {
        const OrderedJson* product = m_store.products.find(wholeOf(line, "product_id"));
        line["current_stock"] = product ? (*product)["stock"] : OrderedJson(nullptr);
    }
    return out;
}

// Shared gate for editing, confirming and cancelling: it finds the order of the call and throws
// the caller's refusal text unless the status is still "draft". The result refers to the stored
// row itself, so whatever the caller assigns to it takes effect at once.
OrderedJson& DemoApi::draftOrder(const Call& c, const QString& refusal) {
    OrderedJson& order =
        ownRow(c, m_store.purchaseOrders, c.id(), QStringLiteral("Purchase order not found"));
    if (textOf(order, "status") != QLatin1String("draft"))
        throw ApiError(400, refusal);
    return order;
}

HttpResponse DemoApi::listOrders(const Call& c) {
    const qint64 businessId = queryBusiness(c);
    const QString status = queryText(c, "status");
    const QString search = queryText(c, "search");
    OrderedJson out = OrderedJson::array();
    const auto orders = m_store.purchaseOrders.ofBusiness(businessId);
    // Walks the rows from the end, so the order the store gives them in is reversed in the answer.
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
        const OrderedJson& o = **it;
        // An empty status and "all" both mean no filter. Status and search must both match when
        // both are given, while the search text needs to be found in just one of its three fields.
        if (!status.isEmpty() && status != QLatin1String("all") && textOf(o, "status") != status)
            continue;
        if (!search.isEmpty() && !contains(o, "po_number", search) && !contains(o, "supplier_name", search) &&
            !contains(o, "notes", search))
            continue;
        out.push_back(withCurrentStock(o));
    }
    return ok(out);
}

HttpResponse DemoApi::orderDetail(const Call& c) {
    return ok(withCurrentStock(
        ownRow(c, m_store.purchaseOrders, c.id(), QStringLiteral("Purchase order not found"))));
}

// Builds the order as a draft outside the store, lets writeOrder check the body, and adds the row
// only once nothing in it was refused. With "confirm_immediately" set it then runs the normal
// confirmation on the stored row.
HttpResponse DemoApi::createOrder(const Call& c) {
    const JsonBody body = c.body();
    const qint64 businessId = businessFor(c, body.optInteger("business_id"));
    const OrderedJson& business = requireStore(businessId);
    OrderedJson order = OrderedJson::object();
    // The id, number and supplier start as placeholders that are overwritten further down; setting
    // them here fixes their place among the keys.
    order["id"] = 0;
    order["business_id"] = businessId;
    order["po_number"] = nullptr;
    order["supplier_id"] = nullptr;
    order["supplier_name"] = nullptr;
    order["user_id"] = (*c.user)["id"];
    order["user_name"] = (*c.user)["name"];
    order["status"] = "draft";
    order["order_date"] = jsonText(m_store.nowText());
    order["expected_date"] = nullptr;
    order["confirmed_at"] = nullptr;
    writeOrder(order, body, businessId);
    order["store_name"] = business["name"];
    order["gst_number"] = business["gst_number"];
    order["created_at"] = jsonText(m_store.nowText());
    // The id and the PO number are taken only after writeOrder has accepted the body, so a refused
    // request leaves no gap in either.
    order["id"] = m_store.purchaseOrders.nextId();
    order["po_number"] = jsonText(m_store.nextNumber(QStringLiteral("PO")));
    OrderedJson& stored = m_store.purchaseOrders.add(std::move(order));
    m_store.log(businessId, c.user, QStringLiteral("PURCHASE_ORDER_CREATE"), QStringLiteral("purchase_order"),
                wholeOf(stored, "id"),
                QStringLiteral("Purchase order %1 created").arg(textOf(stored, "po_number")));
    if (body.flag("confirm_immediately", false)) {
        // The same request is handed on with the new order's id in place of the path ids.
        // confirmOrder therefore reads its options from the creation body: the expense and cash
        // flags apply again, and the order's "notes" also become the notes of the receipt.
        Call confirm{c.request, c.user, {wholeOf(stored, "id")}};
        confirmOrder(confirm);
    }
    // confirmOrder changes the same stored row and adds nothing to the purchase orders, so this
    // reference already shows the confirmed status and received quantities. The answer is the
    // order itself, not the receipt summary that confirmOrder returns.
    return created(withCurrentStock(stored));
}

HttpResponse DemoApi::updateOrder(const Call& c) {
    OrderedJson& order = draftOrder(c, QStringLiteral("Only draft orders can be edited"));
    const JsonBody body = c.body();
    // The result is not used: the order stays with the business it was created for, and the edit
    // below works with that stored id.
    businessFor(c, body.optInteger("business_id"));
    // Edits a copy, because writeOrder can throw halfway, for example on a bad line after the
    // supplier is already set. The stored order is replaced only once the whole body has been
    // accepted. Fields that writeOrder does not touch, such as the number, user and creation time,
    // come over with the copy.
    OrderedJson changed = order;
    writeOrder(changed, body, wholeOf(order, "business_id"));
    order = std::move(changed);
    m_store.log(wholeOf(order, "business_id"), c.user, QStringLiteral("PURCHASE_ORDER_UPDATE"),
                QStringLiteral("purchase_order"), c.id(),
                QStringLiteral("Purchase order %1 updated").arg(textOf(order, "po_number")));
    return ok(withCurrentStock(order));
}

// Turns a draft into received goods in one request: it raises stock, marks the order confirmed,
// writes a receipt, and if asked books an expense and a cash payment. The draft check at the start
// is what keeps an order from adding its stock twice, since the status has changed by the time a
// second call arrives.
HttpResponse DemoApi::confirmOrder(const Call& c) {
    OrderedJson& order = draftOrder(c, QStringLiteral("Only draft orders can be confirmed"));
    const qint64 businessId = wholeOf(order, "business_id");
    const JsonBody body = c.body();
    // The flags saved with the order are the defaults, and the confirming request can override
    // either one. The values finally used are written back to the order below.
    const bool addToExpense = body.flag("add_to_expense", flagOf(order, "add_to_expense"));
    const bool deductFromCash = body.flag("deduct_from_cash", flagOf(order, "deduct_from_cash"));
    // Every product must still be there before any stock moves.
    for (const OrderedJson& line : order["items"])
        productOf(businessId, wholeOf(line, "product_id"));
    // Each line reads the stock afresh, so a product listed twice gets both quantities: with 5 in
    // stock, lines of 2 and 3 take it to 7 and then 10.
    for (OrderedJson& line : order["items"]) {
        OrderedJson& product = productOf(businessId, wholeOf(line, "product_id"));
        product["stock"] = wholeOf(product, "stock") + wholeOf(line, "quantity");
        // Has to be set before the items are copied into the receipt, or the receipt would show 0
        // received.
        line["received_quantity"] = line["quantity"];
    }
    const QString poNumber = textOf(order, "po_number");
    order["status"] = "confirmed";
    order["confirmed_at"] = jsonText(m_store.nowText());
    order["add_to_expense"] = addToExpense;
    order["deduct_from_cash"] = deductFromCash;

    OrderedJson receipt = OrderedJson::object();
    receipt["id"] = m_store.purchaseReceipts.nextId();
    receipt["business_id"] = businessId;
    receipt["receipt_number"] = jsonText(m_store.nextNumber(QStringLiteral("GRN")));
    receipt["purchase_order_id"] = order["id"];
    receipt["po_number"] = order["po_number"];
    receipt["supplier_id"] = order["supplier_id"];
    receipt["supplier_name"] = order["supplier_name"];
    receipt["user_id"] = (*c.user)["id"];
    receipt["user_name"] = (*c.user)["name"];
    receipt["receipt_date"] = jsonText(m_store.nowText());
    // The totals are copied, not worked out again, so receipt and order agree to the last digit.
    for (const char* key : {"subtotal", "tax_amount", "discount_amount", "total_amount"})
        receipt[key] = order[key];
    receipt["notes"] =
        jsonText(body.optTrimmed("notes").value_or(QStringLiteral("Received against %1").arg(poNumber)));
    // Marks the receipt as one whose quantities went into stock; createReceipt writes 0 here.
    receipt["stock_added"] = 1;
    receipt["item_count"] = order["item_count"];
    receipt["total_quantity"] = order["total_quantity"];
    receipt["store_name"] = order["store_name"];
    receipt["gst_number"] = order["gst_number"];
    // A copy of the lines as they stand now, which makes the receipt independent of the order's
    // row.
    receipt["items"] = order["items"];
    receipt["created_at"] = jsonText(m_store.nowText());
    // The number and id are kept aside because the receipt is moved into the store just below,
    // while the expense, the log and the answer still need them.
    const QString receiptNumber = textOf(receipt, "receipt_number");
    const qint64 receiptId = wholeOf(receipt, "id");
    m_store.purchaseReceipts.add(std::move(receipt));

    const double total = realOf(order, "total_amount");
    // The expense and the cash entry are independent: either, both or neither may be booked. An
    // expense is written even for a total of 0, while a cash entry needs an amount above 0.
    if (addToExpense) {
        OrderedJson expense = OrderedJson::object();
        expense["id"] = m_store.expenses.nextId();
        expense["business_id"] = businessId;
        expense["title"] = jsonText(QStringLiteral("Purchase %1").arg(poNumber));
        expense["amount"] = total;
        expense["expense_type"] = "stock";
        // The expense row has room for one product only, so it names one when the order has a
        // single line and holds null otherwise. Its quantity_added covers the units of all lines
        // in either case.
        const bool single = order["items"].size() == 1;
        expense["product_id"] = single ? order["items"][0]["product_id"] : OrderedJson(nullptr);
        expense["product_name"] = single ? order["items"][0]["product_name"] : OrderedJson(nullptr);
        expense["quantity_added"] = order["total_quantity"];
        expense["notes"] = jsonText(QStringLiteral("Receipt %1").arg(receiptNumber));
        expense["supplier_id"] = order["supplier_id"];
        expense["supplier_name"] = order["supplier_name"];
        expense["user_id"] = (*c.user)["id"];
        expense["user_name"] = (*c.user)["name"];
        expense["created_at"] = jsonText(m_store.nowText());
        m_store.expenses.add(std::move(expense));
    }
    if (deductFromCash && total > 0)
        m_store.recordCash(businessId, c.user, QStringLiteral("cash_out"), total, QStringLiteral("purchase"),
                           poNumber, QStringLiteral("Paid for %1").arg(poNumber));
    m_store.log(businessId, c.user, QStringLiteral("PURCHASE_ORDER_CONFIRM"),
                QStringLiteral("purchase_order"), c.id(),
                QStringLiteral("Purchase order %1 confirmed, receipt %2").arg(poNumber, receiptNumber));

    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["message"] = "Purchase order confirmed";
    answer["receipt_number"] = jsonText(receiptNumber);
    answer["receipt_id"] = receiptId;
    answer["order"] = withCurrentStock(order);
    return ok(answer);
}

// A draft has moved no stock and booked no money, so changing the status is all there is to undo.
// The row stays in the store and can still be listed or deleted.
HttpResponse DemoApi::cancelOrder(const Call& c) {
    OrderedJson& order = draftOrder(c, QStringLiteral("Only draft orders can be cancelled"));
    order["status"] = "cancelled";
    m_store.log(wholeOf(order, "business_id"), c.user, QStringLiteral("PURCHASE_ORDER_CANCEL"),
                QStringLiteral("purchase_order"), c.id(),
                QStringLiteral("Purchase order %1 cancelled").arg(textOf(order, "po_number")));
    return success(QStringLiteral("Purchase order cancelled"));
}

// Accepts drafts and cancelled orders. Since only a draft can be cancelled, neither kind has ever
// added stock, and nothing has to be reversed.
HttpResponse DemoApi::deleteOrder(const Call& c) {
    const OrderedJson& order =
        ownRow(c, m_store.purchaseOrders, c.id(), QStringLiteral("Purchase order not found"));
    const QString status = textOf(order, "status");
    // A confirmed order is part of the stock history.
    if (status != QLatin1String("draft") && status != QLatin1String("cancelled"))
        return HttpResponse::error(400, QStringLiteral("Only draft or cancelled orders can be deleted"));
    // The log entry reads the business and number from the row, so it must be written before the
    // row is removed.
    m_store.log(wholeOf(order, "business_id"), c.user, QStringLiteral("PURCHASE_ORDER_DELETE"),
                QStringLiteral("purchase_order"), c.id(),
                QStringLiteral("Purchase order %1 deleted").arg(textOf(order, "po_number")));
    m_store.purchaseOrders.remove(c.id());
    return success(QStringLiteral("Purchase order deleted"));
}

// ---- Purchase receipts ----

HttpResponse DemoApi::listReceipts(const Call& c) {
    const qint64 businessId = queryBusiness(c);
    const QString search = queryText(c, "search");
    OrderedJson out = OrderedJson::array();
    const auto receipts = m_store.purchaseReceipts.ofBusiness(businessId);
    // Runs backwards like the order list, and the search text may match the receipt number, the PO
    // number or the supplier.
    for (auto it = receipts.rbegin(); it != receipts.rend(); ++it)
        if (search.isEmpty() || contains(**it, "receipt_number", search) ||
            contains(**it, "po_number", search) || contains(**it, "supplier_name", search))
            out.push_back(withCurrentStock(**it));
    return ok(out);
}

HttpResponse DemoApi::receiptDetail(const Call& c) {
    return ok(withCurrentStock(
        ownRow(c, m_store.purchaseReceipts, c.id(), QStringLiteral("Purchase receipt not found"))));
}

// Records a receipt that belongs to no order, which is why the order id and PO number stay null.
// It uses the same supplier, line and total steps as an order, but leaves stock, expenses and cash
// alone.
HttpResponse DemoApi::createReceipt(const Call& c) {
    const JsonBody body = c.body();
    const qint64 businessId = businessFor(c, body.optInteger("business_id"));
    const OrderedJson& business = requireStore(businessId);
    const double discount = body.number("discount_amount", 0);
    if (discount < 0)
        return HttpResponse::error(400, QStringLiteral("\"discount_amount\" cannot be negative"));
    OrderedJson receipt = OrderedJson::object();
    receipt["id"] = 0;
    receipt["business_id"] = businessId;
    receipt["receipt_number"] = nullptr;
    receipt["purchase_order_id"] = nullptr;
    receipt["po_number"] = nullptr;
    setSupplier(receipt, body.optInteger("supplier_id"), businessId);
    receipt["user_id"] = (*c.user)["id"];
    receipt["user_name"] = (*c.user)["name"];
    receipt["receipt_date"] = jsonText(m_store.nowText());
    receipt["items"] = purchaseLines(body, businessId);
    // Needs the items set on the line above.
    addTotals(receipt, discount);
    receipt["notes"] = jsonText(body.text("notes", QString()).trimmed());
    // A receipt written by hand is history only; stock moves when an order is confirmed.
    receipt["stock_added"] = 0;
    receipt["store_name"] = business["name"];
    receipt["gst_number"] = business["gst_number"];
    receipt["created_at"] = jsonText(m_store.nowText());
    // As with orders, the id and number are taken once the supplier and lines have passed their
    // checks. Numbers come from the same "GRN" series that confirmOrder uses, so both kinds of
    // receipt share one sequence.
    receipt["id"] = m_store.purchaseReceipts.nextId();
    receipt["receipt_number"] = jsonText(m_store.nextNumber(QStringLiteral("GRN")));
    const OrderedJson& stored = m_store.purchaseReceipts.add(std::move(receipt));
    m_store.log(businessId, c.user, QStringLiteral("PURCHASE_RECEIPT_CREATE"),
                QStringLiteral("purchase_receipt"), wholeOf(stored, "id"),
                QStringLiteral("Purchase receipt %1 recorded").arg(textOf(stored, "receipt_number")));
    return created(withCurrentStock(stored));
}

// ---- Item returns ----

HttpResponse DemoApi::listReturns(const Call& c) {
    const qint64 businessId = queryBusiness(c);
    const QString search = queryText(c, "search");
    return okList(m_store.itemReturns.where([&](const OrderedJson& r) {
        return wholeOf(r, "business_id") == businessId &&
               (search.isEmpty() || contains(r, "return_number", search) ||
                contains(r, "customer_name", search) || contains(r, "reason", search));
    }),
                  true);
}

HttpResponse DemoApi::returnDetail(const Call& c) {
    return ok(ownRow(c, m_store.itemReturns, c.id(), QStringLiteral("Return not found")));
}

// Checks customer, bill and every line first, then puts the goods back into stock, stores the
// return and, if asked, pays the refund out of cash. The bill is optional and must belong to the
// same business when given.
HttpResponse DemoApi::createReturn(const Call& c) {
    const JsonBody body = c.body();
    const qint64 businessId = businessFor(c, body.optInteger("business_id"));
    const OrderedJson& business = requireStore(businessId);
    std::optional<qint64> customerId = body.optInteger("customer_id");
    // Id 0 and the walk-in customer's id both mean that no customer was named. They skip the
    // lookup below, and the row gets a null customer id with the name "Walk-in Customer".
    if (customerId == 0 || customerId == DemoStore::walkInCustomerId)
        customerId.reset();
    const OrderedJson* customer = customerId ? m_store.customers.find(*customerId) : nullptr;
    if (customerId && (!customer || wholeOf(*customer, "business_id") != businessId))
        return HttpResponse::error(400, QStringLiteral("Customer not found"));
    const std::optional<qint64> billId = body.optInteger("bill_id");
    if (billId) {
        const OrderedJson* bill = m_store.bills.find(*billId);
        if (!bill || wholeOf(*bill, "business_id") != businessId)
            return HttpResponse::error(400, QStringLiteral("Bill not found"));
    }
    const OrderedJson list = body.list("items");
    if (list.empty())
        return HttpResponse::error(400, QStringLiteral("Add at least one product to return"));
    OrderedJson lines = OrderedJson::array();
    double total = 0;
    qint64 quantityTotal = 0;
    // This pass only checks and collects. Stock is raised in a second loop, so a bad third line
    // cannot leave the first two already returned to stock.
    for (const OrderedJson& element : list) {
        const JsonBody item = JsonBody::of(element, QStringLiteral("item"));
        const qint64 productId = item.optInteger("product_id").value_or(-1);
        const OrderedJson& product = productOf(businessId, productId);
        const qint64 quantity = item.integer("quantity", 0);
        const double price = item.number("unit_price", 0);
        if (quantity < 1)
            return HttpResponse::error(400, QStringLiteral("\"quantity\" must be at least 1"));
        if (price < 0)
            return HttpResponse::error(400, QStringLiteral("\"unit_price\" cannot be negative"));
        OrderedJson line = OrderedJson::object();
        line["id"] = m_store.nextLineId();
        line["product_id"] = productId;
        line["product_name"] = jsonText(item.text("product_name", textOf(product, "name")));
        line["quantity"] = quantity;
        line["unit_price"] = money(price);
        line["line_total"] = money(quantity * price);
        // Summed from the unit price as sent. Returning 3 at 20 and 1 at 15 gives a total of 75,
        // with 4 units on 2 lines.
        total += quantity * price;
        quantityTotal += quantity;
        lines.push_back(std::move(line));
    }
    for (const OrderedJson& line : lines) {
        // Looked up again for each line, so two lines for the same product both count.
        OrderedJson& product = productOf(businessId, wholeOf(line, "product_id"));
        product["stock"] = wholeOf(product, "stock") + wholeOf(line, "quantity");
    }
    const bool deductFromCash = body.flag("deduct_from_cash", false);
    OrderedJson row = OrderedJson::object();
    row["id"] = m_store.itemReturns.nextId();
    row["business_id"] = businessId;
    row["return_number"] = jsonText(m_store.nextNumber(QStringLiteral("RET")));
    row["customer_id"] = customerId ? OrderedJson(*customerId) : OrderedJson(nullptr);
    row["customer_name"] = customer ? (*customer)["name"] : OrderedJson("Walk-in Customer");
    row["bill_id"] = billId ? OrderedJson(*billId) : OrderedJson(nullptr);
    row["user_id"] = (*c.user)["id"];
    row["user_name"] = (*c.user)["name"];
    row["return_date"] = jsonText(m_store.nowText());
    row["reason"] = jsonText(body.optTrimmed("reason"));
    row["notes"] = jsonText(body.optTrimmed("notes"));
    row["total_amount"] = money(total);
    // Must be read before the lines are moved into the row further down, which would leave nothing
    // to count.
    row["item_count"] = qint64(lines.size());
    row["total_quantity"] = quantityTotal;
    row["deduct_from_cash"] = deductFromCash;
    row["store_name"] = business["name"];
    row["items"] = std::move(lines);
    row["created_at"] = jsonText(m_store.nowText());
    // Copied out before the row is moved into the store; the cash entry and the log both quote it.
    const QString number = textOf(row, "return_number");
    const OrderedJson& stored = m_store.itemReturns.add(std::move(row));
    // A return of goods priced at 0 is recorded and restocked but makes no cash entry.
    if (deductFromCash && total > 0)
        m_store.recordCash(businessId, c.user, QStringLiteral("cash_out"), money(total),
                           QStringLiteral("return"), number, QStringLiteral("Refund for %1").arg(number));
    m_store.log(businessId, c.user, QStringLiteral("RETURN_CREATE"), QStringLiteral("return"),
                wholeOf(stored, "id"),
                QStringLiteral("Return %1 of ₹%2 recorded").arg(number).arg(money(total)));
    return created(stored);
}

// ---- Stock adjustments ----

HttpResponse DemoApi::listAdjustments(const Call& c) {
    const qint64 businessId = queryBusiness(c);
    const QString search = queryText(c, "search");
    const QString reason = queryText(c, "reason");
    const auto all = m_store.stockAdjustments.ofBusiness(businessId);
    std::vector<const OrderedJson*> shown;
    qint64 expired = 0, damaged = 0, lost = 0, audits = 0;
    double lossValue = 0;
    for (const OrderedJson* a : all) {
        const QString why = textOf(*a, "reason");
        const qint64 change = wholeOf(*a, "quantity_change");
        // Only decreases count as loss. The change is negative and is flipped for the quantities,
        // so an expired change of -4 adds 4; total_value is stored without a sign and is added as
        // it is.
        if (change < 0) {
            (why == QLatin1String("expired") ? expired
             : why == QLatin1String("lost")  ? lost
                                             : damaged) += -change;
            lossValue += realOf(*a, "total_value");
        }
        // Counts records rather than units, and includes audit corrections in both directions.
        if (why == QLatin1String("audit_adjustment"))
            ++audits;
        if ((reason.isEmpty() || reason == QLatin1String("all") || why == reason) &&
            (search.isEmpty() || contains(*a, "product_name", search) ||
             contains(*a, "product_sku", search) || contains(*a, "notes", search)))
            shown.push_back(a);
    }
    OrderedJson summary = OrderedJson::object();
    summary["total_records"] = qint64(all.size());
    summary["expired_qty"] = expired;
    summary["damaged_qty"] = damaged;
    summary["lost_qty"] = lost;
    summary["audit_count"] = audits;
    summary["total_loss_value"] = money(lossValue);
    OrderedJson answer = OrderedJson::object();
    answer["adjustments"] = listOf(shown, true);
    answer["summary"] = std::move(summary);
    return ok(answer);
}

// Changes one product's stock and keeps a row with the figures before and after. All the checks
// come before the stock is written, so a refused request changes nothing.
HttpResponse DemoApi::createAdjustment(const Call& c) {
    const JsonBody body = c.body();
    const qint64 businessId = businessFor(c, body.optInteger("business_id"));
    requireStore(businessId);
    OrderedJson& product = productOf(businessId, body.optInteger("product_id").value_or(-1));
    const QString reason = body.requiredText("reason");
    if (reason != QLatin1String("expired") && reason != QLatin1String("damaged") &&
        reason != QLatin1String("lost") && reason != QLatin1String("audit_adjustment"))
        return HttpResponse::error(
            400, QStringLiteral("\"reason\" must be expired, damaged, lost or audit_adjustment"));
    const QString type = body.requiredText("adjustment_type");
    if (type != QLatin1String("increase") && type != QLatin1String("decrease"))
        return HttpResponse::error(400, QStringLiteral("\"adjustment_type\" must be increase or decrease"));
    const qint64 quantity = body.integer("quantity", 0);
    if (quantity < 1)
        return HttpResponse::error(400, QStringLiteral("\"quantity\" must be at least 1"));
    const qint64 before = wholeOf(product, "stock");
    // The request gives a positive quantity and a separate direction, and the sign is made here.
    // With 10 in stock, a decrease of 3 gives a change of -3 and a new stock of 7.
    const qint64 change = type == QLatin1String("increase") ? quantity : -quantity;
    product["stock"] = before + change;

    OrderedJson row = OrderedJson::object();
    row["id"] = m_store.stockAdjustments.nextId();
    row["business_id"] = businessId;
    row["product_id"] = product["id"];
    // Name and barcode are copied, so the record still reads the same after the product is
    // renamed.
    row["product_name"] = product["name"];
    // Holds the product's barcode, which is therefore what a search on this field in
    // listAdjustments matches.
    row["product_sku"] = product["barcode"];
    row["user_id"] = (*c.user)["id"];
    row["user_name"] = (*c.user)["name"];
    row["reason"] = jsonText(reason);
    row["adjustment_type"] = jsonText(type);
    row["quantity_change"] = change;
    row["previous_stock"] = before;
    row["new_stock"] = before + change;
    // Uses the unsigned quantity and the product's price at this moment, so the value is not
    // negative for a decrease and does not follow later price changes.
    row["total_value"] = money(quantity * realOf(product, "price"));
    row["notes"] = jsonText(body.optTrimmed("notes"));
    row["created_at"] = jsonText(m_store.nowText());
    const OrderedJson& stored = m_store.stockAdjustments.add(std::move(row));
    m_store.log(
        businessId, c.user, QStringLiteral("STOCK_ADJUSTMENT"), QStringLiteral("product"),
        wholeOf(product, "id"),
        QStringLiteral("%1: %2 %3 (%4)").arg(textOf(product, "name"), type).arg(quantity).arg(reason));
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["adjustment"] = stored;
    return created(answer);
}

} // namespace veskora::demo

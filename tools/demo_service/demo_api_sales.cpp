// Sales: bills, their lines, settling and cancelling, unpaid bills and the dues summary.

#include "demo_api.h"

#include "api_error.h"

#include <cmath>

namespace veskora::demo {

namespace {

// Rounds to whole units with halves going away from zero: 2.5 becomes 3. The result stays a
// double, as the other amounts on a bill are.
double rounded(double amount) {
    return double(std::llround(amount));
}

// Decides for both recomputeTotals and takeStock whether a line still counts, so that money and
// stock follow the same rule.
bool isActiveLine(const OrderedJson& line) {
    return !flagOf(line, "is_cancelled");
}

// The bill's figures again after a line was cancelled: the lines' subtotals, the bill discount
// on them, and the GST in the share the remaining lines carry.
void recomputeTotals(OrderedJson& bill) {
    // Read before it is overwritten below, because the GST share needs it. With subtotal 1000, GST
    // 180, a 10 percent discount and 600 left, the discount becomes 60 and the GST 108; the total
    // is 648 with GST excluded and 540 with it included.
    const double oldSubtotal = realOf(bill, "subtotal");
    double subtotal = 0;
    for (const OrderedJson& line : bill["items"])
        if (isActiveLine(line))
            subtotal += realOf(line, "total_price");
    const double value = realOf(bill, "discount_value");
    double discount =
        textOf(bill, "discount_type") == QLatin1String("percentage") ? subtotal * value / 100 : value;
    // A fixed discount is not scaled down with the lines, so it could exceed what is left: 500 off
    // a remaining 300 is cut to 300.
    discount = std::clamp(discount, 0.0, subtotal);
    // A zero old subtotal gives no GST instead of a division by zero. The share is taken from the
    // GST now on the bill, so a second cancellation builds on the rounded result of the first.
    const double gst = oldSubtotal > 0 ? realOf(bill, "gst_amount") * subtotal / oldSubtotal : 0;
    const bool included = textOf(bill, "gst_type") == QLatin1String("included");
    bill["subtotal"] = rounded(subtotal);
    bill["discount_amount"] = rounded(discount);
    bill["gst_amount"] = rounded(gst);
    // Included GST is already inside the prices and is not added again. The total is rounded from
    // the unrounded parts, so it can differ by one from the stored figures: 100.4 plus 0.4 GST is
    // stored as 100 and 0, with a total of 101.
    bill["total_amount"] = rounded(included ? subtotal - discount : subtotal - discount + gst);
}

// Checks and normalises the payments of a request without touching a bill, so one bad entry
// rejects the whole request. A zero amount is accepted. Methods are stored in lower case because
// the reports compare them with "upi" and "card".
OrderedJson paymentsOf(const JsonBody& body) {
    OrderedJson out = OrderedJson::array();
    for (const OrderedJson& element : body.list("payments")) {
        const JsonBody part = JsonBody::of(element, QStringLiteral("payment"));
        const double amount = part.number("amount", 0);
        if (amount < 0)
            throw ApiError(400, QStringLiteral("A payment amount cannot be negative"));
        OrderedJson p = OrderedJson::object();
        p["payment_method"] = jsonText(part.requiredText("payment_method").toLower());
        p["amount"] = money(amount);
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace

// Turns the items of a request into bill lines, in the order sent. The amounts are taken as the
// client sent them. On a new bill previous is null and each line gets a new id; bill_id stays 0
// until the caller fills it in.
OrderedJson DemoApi::billLines(const JsonBody& body, qint64 businessId, const OrderedJson* previous) {
    const OrderedJson list = body.list("items");
    if (list.empty())
        throw ApiError(400, QStringLiteral("A bill needs at least one item"));
    // An edit sends every line again, its cancelled ones with no amounts; the lines of the
    // previous version are matched by product so their ids and cancellations stay.
    std::vector<OrderedJson> unused;
    // Copies, so that a matched line can be struck off without changing the stored bill. Striking
    // it off keeps two lines of the same product from taking the same id.
    if (previous)
        for (const OrderedJson& line : (*previous)["items"])
            unused.push_back(line);
    OrderedJson lines = OrderedJson::array();
    for (const OrderedJson& element : list) {
        const JsonBody item = JsonBody::of(element, QStringLiteral("bill item"));
        // A missing product_id becomes -1 and goes through the same productOf lookup as one that
        // was sent.
        const qint64 productId = item.optInteger("product_id").value_or(-1);
        const OrderedJson& product = productOf(businessId, productId);
        const qint64 quantity = item.integer("quantity", 0);
        if (quantity < 1)
            throw ApiError(400, QStringLiteral("\"quantity\" must be at least 1"));
        const double total = item.number("total_price", 0);
        const bool looksCancelled =
            total == 0 && item.number("discount_amount", 0) == 0 && item.number("gst_amount", 0) == 0;
        OrderedJson line = OrderedJson::object();
        // Zero marks a line that has not been matched yet; the check after the loop relies on it.
        line["id"] = 0;
        line["bill_id"] = 0;
        line["product_id"] = productId;
        line["product_name"] = jsonText(item.text("product_name", textOf(product, "name")));
        line["price_used"] = item.number("price_used", 0);
        line["quantity"] = quantity;
        line["discount_type"] = jsonText(item.text("discount_type", QStringLiteral("fixed")));
        line["discount_value"] = item.number("discount_value", 0);
        line["discount_amount"] = item.number("discount_amount", 0);
        line["total_price"] = total;
        line["gst_amount"] = item.number("gst_amount", 0);
        line["is_cancelled"] = 0;
        line["canceled_at"] = nullptr;
        // Takes the first unused line of the same product. An active one matches whatever the
        // quantity, so a changed quantity keeps the id; a cancelled one needs the same quantity
        // and no amounts. Say product 7 was cancelled at quantity 2 and then billed again at 1:
        // the edit's empty line of 2 takes the first and stays cancelled, and its line of 1 takes
        // the second.
        for (auto it = unused.begin(); it != unused.end(); ++it) {
            if (wholeOf(*it, "product_id") != productId)
                continue;
            const bool wasCancelled = flagOf(*it, "is_cancelled");
            if (wasCancelled && !(looksCancelled && wholeOf(*it, "quantity") == quantity))
                continue;
            line["id"] = (*it)["id"];
            if (wasCancelled) {
                line["is_cancelled"] = 1;
                line["canceled_at"] = (*it)["canceled_at"];
            }
            // Erasing invalidates the iterator, so the loop must end right here, after everything
            // needed has been copied.
            unused.erase(it);
            break;
        }
        if (line["id"] == 0)
            line["id"] = m_store.nextLineId();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Builds a complete bill from the request but neither saves it nor moves stock or cash; createBill
// and updateBill do that afterwards. With previous given, the id, bill number, cashier and
// creation time are carried over. Subtotal, GST and total come from the request and are not
// checked against the lines.
OrderedJson DemoApi::billFromBody(const Call& c, const JsonBody& body, qint64 businessId,
                                  const OrderedJson* previous) {
    const OrderedJson& business = requireStore(businessId);
    OrderedJson items = billLines(body, businessId, previous);

    std::optional<qint64> customerId = body.optInteger("customer_id");
    if (customerId == 0 || customerId == DemoStore::walkInCustomerId)
        customerId.reset(); // no customer, or the walk-in one
    QString customerName = QStringLiteral("Walk-in Customer");
    std::optional<QString> customerPhone;
    if (customerId) {
        const OrderedJson* customer = m_store.customers.find(*customerId);
        // A customer of another business is answered exactly like one that does not exist.
        if (!customer || wholeOf(*customer, "business_id") != businessId)
            throw ApiError(400, QStringLiteral("Customer not found"));
        customerName = textOf(*customer, "name");
        if (const QString phone = textOf(*customer, "phone"); !phone.isEmpty())
            customerPhone = phone;
    }
    // A name or phone in the request wins over the customer's record, for this bill alone; the
    // record itself is not changed.
    if (const std::optional<QString> name = body.optTrimmed("customer_name"))
        customerName = *name;
    if (const std::optional<QString> phone = body.optTrimmed("customer_phone"))
        customerPhone = *phone;

    const double total = body.number("total_amount", 0);
    if (total < 0)
        throw ApiError(400, QStringLiteral("\"total_amount\" cannot be negative"));
    const QString gstType = body.text("gst_type", textOf(business, "gst_type"));
    // Other values must not get in, because recomputeTotals tests for "included" and would treat
    // them all as excluded.
    if (gstType != QLatin1String("excluded") && gstType != QLatin1String("included"))
        throw ApiError(400, QStringLiteral("\"gst_type\" must be \"excluded\" or \"included\""));
    const bool paid = body.flag("is_paid", true);
    const QString now = m_store.nowText();
    // An edited bill stays with the cashier who made it, while the log names the user who edited
    // it. The two sources use different keys: user_id and user_name on a bill, id and name on a
    // user.
    const OrderedJson& cashier = previous ? *previous : *c.user;

    OrderedJson bill = OrderedJson::object();
    bill["id"] = previous ? (*previous)["id"] : OrderedJson(0);
    bill["business_id"] = businessId;
    bill["bill_number"] =
        previous ? (*previous)["bill_number"] : jsonText(body.text("bill_number", QString()).trimmed());
    bill["customer_id"] = customerId ? OrderedJson(*customerId) : OrderedJson(nullptr);
    bill["customer_name"] = jsonText(customerName);
    bill["customer_phone"] = jsonText(customerPhone);
    bill["user_id"] = previous ? cashier["user_id"] : cashier["id"];
    bill["user_name"] = previous ? cashier["user_name"] : cashier["name"];
    bill["subtotal"] = body.number("subtotal", 0);
    bill["discount_type"] = jsonText(body.text("discount_type", QStringLiteral("fixed")));
    bill["discount_value"] = body.number("discount_value", 0);
    bill["discount_amount"] = body.number("discount_amount", 0);
    bill["gst_type"] = jsonText(gstType);
    bill["gst_amount"] = body.number("gst_amount", 0);
    bill["total_amount"] = total;
    bill["payment_method"] =
        jsonText(body.text("payment_method", QStringLiteral("cash")).trimmed().toLower());
    bill["is_paid"] = paid ? 1 : 0;
    bill["is_cancelled"] = 0;
    bill["cancel_date"] = nullptr;
    bill["created_at"] = previous ? (*previous)["created_at"] : jsonText(now);
    bill["updated_at"] = jsonText(now);
    const bool paidBefore = previous && flagOf(*previous, "is_paid");
    // An unpaid bill has no payment time. One that was paid before keeps its first time, so
    // editing it does not move its payments to another day in the dashboard; one that becomes paid
    // now gets the present time.
    bill["paid_at"] = !paid ? OrderedJson(nullptr) : paidBefore ? (*previous)["paid_at"] : jsonText(now);
    // The store's details are copied into the bill, so later changes to the store do not reach it
    // until the bill is edited.
    bill["store_name"] = business["name"];
    bill["store_description"] = business["description"];
    bill["gst_number"] = business["gst_number"];
    bill["items"] = std::move(items);
    bill["payments"] = paymentsOf(body);
    return bill;
}

// A direction of +1 takes the goods out and -1 puts them back: with stock 10 and quantity 3 that
// gives 7 or 13. Cancelled lines are skipped because cancelBillItem has already returned their
// goods. Products no longer in the store are passed over, and stock may go below zero.
void DemoApi::takeStock(const OrderedJson& bill, int direction) {
    for (const OrderedJson& line : bill["items"]) {
        if (!isActiveLine(line))
            continue;
        if (OrderedJson* product = m_store.products.find(wholeOf(line, "product_id")))
            (*product)["stock"] = wholeOf(*product, "stock") - direction * wholeOf(line, "quantity");
    }
}

// Books the difference between the cash the bill should now have in the drawer and the cash it had
// before. Call it after the bill's flags and totals are set, with before read ahead of those
// changes. Going from 100 to 60 books a cash_out of 40; an unpaid or cancelled bill should have
// none, so its earlier cash goes out in full.
void DemoApi::moveBillCash(const Call& c, const OrderedJson& bill, double before, const QString& source) {
    const bool counts = flagOf(bill, "is_paid") && !flagOf(bill, "is_cancelled");
    const double change = money((counts ? DemoStore::cashPart(bill) : 0) - before);
    // Differences under half a hundredth are rounding noise, and bills with no change in cash
    // should leave no movement behind.
    if (std::fabs(change) < 0.005)
        return;
    m_store.recordCash(wholeOf(bill, "business_id"), c.user,
                       change > 0 ? QStringLiteral("cash_in") : QStringLiteral("cash_out"), std::fabs(change),
                       source, textOf(bill, "bill_number"), std::nullopt);
}

HttpResponse DemoApi::listBills(const Call& c) {
    const qint64 businessId = queryBusiness(c);
    // Without a limit 50 bills are listed; a limit of 0 becomes 1 and one of 9999 becomes 500.
    const qint64 limit = std::clamp<qint64>(queryId(c, "limit").value_or(50), 1, 500);
    return okList(m_store.bills.ofBusiness(businessId), true, limit);
}

HttpResponse DemoApi::billDetail(const Call& c) {
    return ok(ownRow(c, m_store.bills, c.id(), QStringLiteral("Bill not found")));
}

HttpResponse DemoApi::createBill(const Call& c) {
    const JsonBody body = c.body();
    const qint64 businessId = businessFor(c, body.optInteger("business_id"));
    OrderedJson bill = billFromBody(c, body, businessId, nullptr);
    const qint64 id = m_store.bills.nextId();
    bill["id"] = id;
    // Numbers left blank are made from the id, padded to five digits: id 7 gives INV-00007. Larger
    // ids just get longer.
    if (textOf(bill, "bill_number").isEmpty())
        bill["bill_number"] = jsonText(QStringLiteral("INV-%1").arg(id, 5, 10, QLatin1Char('0')));
    for (OrderedJson& line : bill["items"])
        line["bill_id"] = id;
    takeStock(bill, +1);
    // A new bill has no cash in the drawer yet, hence the 0. For an unpaid bill this books
    // nothing; settleBill does so later.
    moveBillCash(c, bill, 0, QStringLiteral("sale"));
    m_store.log(businessId, c.user, QStringLiteral("BILL_CREATE"), QStringLiteral("bill"), id,
                QStringLiteral("Bill %1 created for ₹%2")
                    .arg(textOf(bill, "bill_number"))
                    .arg(realOf(bill, "total_amount")));
    // Moved into the store last, since the stock, cash and log steps above still read it.
    return created(m_store.bills.add(std::move(bill)));
}

HttpResponse DemoApi::updateBill(const Call& c) {
    // A reference to the stored row, not a copy. The old cash and the old lines must be read from
    // it before it is replaced at the end.
    OrderedJson& previous = ownRow(c, m_store.bills, c.id(), QStringLiteral("Bill not found"));
    if (flagOf(previous, "is_cancelled"))
        return HttpResponse::error(400, QStringLiteral("A cancelled bill cannot be edited"));
    const JsonBody body = c.body();
    const qint64 businessId = wholeOf(previous, "business_id");
    // The result is not used: whatever business the request names, the bill stays with its own.
    businessFor(c, body.optInteger("business_id"));
    OrderedJson bill = billFromBody(c, body, businessId, &previous);
    for (OrderedJson& line : bill["items"])
        line["bill_id"] = c.id();
    const double cashBefore = flagOf(previous, "is_paid") ? DemoStore::cashPart(previous) : 0;
    // The old lines go back before the new ones are taken, so only the difference remains: with
    // stock 10, a change from 3 to 5 goes to 13 and then 8.
    takeStock(previous, -1);
    takeStock(bill, +1);
    moveBillCash(c, bill, cashBefore, QStringLiteral("bill_edit"));
    m_store.log(businessId, c.user, QStringLiteral("BILL_EDIT"), QStringLiteral("bill"), c.id(),
                QStringLiteral("Bill %1 edited").arg(textOf(bill, "bill_number")));
    previous = std::move(bill);
    return ok(previous);
}

HttpResponse DemoApi::cancelBill(const Call& c) {
    OrderedJson& bill = ownRow(c, m_store.bills, c.id(), QStringLiteral("Bill not found"));
    if (flagOf(bill, "is_cancelled"))
        return HttpResponse::error(400, QStringLiteral("This bill is already cancelled"));
    // Read before the bill is marked cancelled. moveBillCash then counts the bill as holding no
    // cash and books this whole amount out.
    const double cashBefore = flagOf(bill, "is_paid") ? DemoStore::cashPart(bill) : 0;
    bill["is_cancelled"] = 1;
    bill["cancel_date"] = jsonText(m_store.nowText());
    // Lines cancelled earlier are skipped, so their goods are not returned twice.
    takeStock(bill, -1);
    moveBillCash(c, bill, cashBefore, QStringLiteral("bill_cancel"));
    m_store.log(wholeOf(bill, "business_id"), c.user, QStringLiteral("BILL_CANCEL"), QStringLiteral("bill"),
                c.id(), QStringLiteral("Bill %1 cancelled").arg(textOf(bill, "bill_number")));
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["bill"] = bill;
    return ok(answer);
}

HttpResponse DemoApi::settleBill(const Call& c) {
    OrderedJson& bill = ownRow(c, m_store.bills, c.id(), QStringLiteral("Bill not found"));
    if (flagOf(bill, "is_cancelled"))
        return HttpResponse::error(400, QStringLiteral("A cancelled bill cannot be settled"));
    if (flagOf(bill, "is_paid"))
        return HttpResponse::error(400, QStringLiteral("This bill is already paid"));
    const JsonBody body = c.body();
    // Read before the bill is changed, so a bad payment leaves it unpaid with its old data.
    const OrderedJson payments = paymentsOf(body);
    bill["payment_method"] = jsonText(body.requiredText("payment_method").toLower());
    bill["payments"] = payments;
    bill["is_paid"] = 1;
    bill["paid_at"] = jsonText(m_store.nowText());
    // The bill was unpaid until now and so had nothing in the drawer; its whole cash part counts
    // as new.
    moveBillCash(c, bill, 0, QStringLiteral("due_settlement"));
    m_store.log(wholeOf(bill, "business_id"), c.user, QStringLiteral("BILL_SETTLE"), QStringLiteral("bill"),
                c.id(),
                QStringLiteral("Bill %1 settled by %2")
                    .arg(textOf(bill, "bill_number"), textOf(bill, "payment_method")));
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["bill"] = bill;
    return ok(answer);
}

// The first id in the path is the bill's and the second the line's. Cancelling the last active
// line does not cancel the bill: it stays with a subtotal, discount, GST and total of zero.
HttpResponse DemoApi::cancelBillItem(const Call& c) {
    OrderedJson& bill = ownRow(c, m_store.bills, c.id(0), QStringLiteral("Bill not found"));
    if (flagOf(bill, "is_cancelled"))
        return HttpResponse::error(400, QStringLiteral("This bill is cancelled"));
    OrderedJson* line = nullptr;
    for (OrderedJson& l : bill["items"])
        if (wholeOf(l, "id") == c.id(1))
            line = &l;
    if (!line)
        return HttpResponse::error(404, QStringLiteral("Bill item not found"));
    if (flagOf(*line, "is_cancelled"))
        return HttpResponse::error(400, QStringLiteral("This item is already cancelled"));
    // Returned for this one line; takeStock would go through the whole bill and return the other
    // lines as well.
    if (OrderedJson* product = m_store.products.find(wholeOf(*line, "product_id")))
        (*product)["stock"] = wholeOf(*product, "stock") + wholeOf(*line, "quantity");
    // Taken before the totals are worked out again, so that moveBillCash can compare the cash part
    // before and after.
    const double cashBefore = flagOf(bill, "is_paid") ? DemoStore::cashPart(bill) : 0;
    (*line)["is_cancelled"] = 1;
    (*line)["canceled_at"] = jsonText(m_store.nowText());
    const QString lineName = textOf(*line, "product_name");
    // Must follow the marking of the line, which is what drops it from the new subtotal.
    recomputeTotals(bill);
    bill["updated_at"] = jsonText(m_store.nowText());
    moveBillCash(c, bill, cashBefore, QStringLiteral("bill_edit"));
    m_store.log(wholeOf(bill, "business_id"), c.user, QStringLiteral("BILL_ITEM_CANCEL"),
                QStringLiteral("bill"), c.id(0),
                QStringLiteral("%1 cancelled on bill %2").arg(lineName, textOf(bill, "bill_number")));
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["bill"] = bill;
    return ok(answer);
}

HttpResponse DemoApi::pendingBills(const Call& c) {
    const qint64 businessId = queryBusiness(c);
    // The conditions are the same as in dues(), so the bills listed here are the ones counted
    // there.
    return okList(m_store.bills.where([businessId](const OrderedJson& b) {
        return wholeOf(b, "business_id") == businessId && !flagOf(b, "is_paid") && !flagOf(b, "is_cancelled");
    }),
                  true);
}

HttpResponse DemoApi::dues(const Call& c) {
    const qint64 businessId = queryBusiness(c);
    qint64 count = 0;
    double total = 0;
    // Covers unpaid bills of any age; with none, the answer is a count and a total of zero.
    for (const OrderedJson* bill : m_store.bills.ofBusiness(businessId)) {
        if (flagOf(*bill, "is_paid") || flagOf(*bill, "is_cancelled"))
            continue;
        ++count;
        total += realOf(*bill, "total_amount");
    }
    OrderedJson answer = OrderedJson::object();
    answer["count"] = count;
    answer["total"] = money(total);
    return ok(answer);
}

} // namespace veskora::demo

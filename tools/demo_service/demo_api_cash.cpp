// The cash drawer and its shifts, expenses, suppliers and the activity log.

#include "demo_api.h"

#include "api_error.h"

#include <cmath>

namespace veskora::demo {

// ---- Cash drawer ----

HttpResponse DemoApi::cashDrawer(const Call& c) {
    // The two totals and the list come out of one pass over the shop's movements, but with
    // different conditions: the type and search filters narrow the list and leave today's totals
    // alone.
    const qint64 businessId = queryBusiness(c);
    const QString type = queryText(c, "type");
    const QString search = queryText(c, "search");
    const QDate today = m_store.today();
    double cashIn = 0, cashOut = 0;
    std::vector<const OrderedJson*> shown;
    for (const OrderedJson* m : m_store.cashMovements.ofBusiness(businessId)) {
        // A movement whose type is not cash_out is added to cash in, so a new kind of movement
        // would need its own branch here.
        const bool out = textOf(*m, "type") == QLatin1String("cash_out");
        if (DemoStore::appDate(textOf(*m, "created_at")) == today)
            (out ? cashOut : cashIn) += realOf(*m, "amount");
        // An empty type and "all" both mean no type filter. The search text has to be found in at
        // least one of the four fields.
        if ((type.isEmpty() || type == QLatin1String("all") || textOf(*m, "type") == type) &&
            (search.isEmpty() || contains(*m, "notes", search) || contains(*m, "reference_number", search) ||
             contains(*m, "source", search) || contains(*m, "user_name", search)))
            shown.push_back(m);
    }
    OrderedJson active = nullptr;
    OrderedJson recent = OrderedJson::array();
    // Held in a local because rbegin and rend must come from the same vector.
    const auto shifts = m_store.shifts.ofBusiness(businessId);
    // Walks from the last shift back to the first, so the recent list starts with the latest. An
    // open shift goes into active and does not use up one of the ten places.
    for (auto it = shifts.rbegin(); it != shifts.rend(); ++it) {
        if (textOf(**it, "status") == QLatin1String("open"))
            active = m_store.shiftWithFigures(**it);
        else if (recent.size() < 10)
            recent.push_back(**it);
    }
    OrderedJson answer = OrderedJson::object();
    // The balance is asked of the store for the whole drawer, so neither the filters nor the limit
    // of 200 rows affects it.
    answer["current_balance"] = money(m_store.drawerBalance(businessId));
    answer["today_cash_in"] = money(cashIn);
    answer["today_cash_out"] = money(cashOut);
    // With 250 matching movements the list holds rows 249 down to 50, and the older 50 are left
    // out.
    answer["transactions"] = listOf(shown, true, 200);
    answer["active_shift"] = std::move(active);
    answer["recent_shifts"] = std::move(recent);
    return ok(answer);
}

// Checks the whole request before touching the drawer, then posts one movement with the source
// "manual". The reply is built from the stored movement, so the client sees the id and balance the
// store gave it.
HttpResponse DemoApi::adjustCash(const Call& c) {
    const JsonBody body = c.body();
    const qint64 businessId = businessFor(c, body.optInteger("business_id"));
    requireStore(businessId);
    const QString type = body.requiredText("type");
    if (type != QLatin1String("cash_in") && type != QLatin1String("cash_out"))
        return HttpResponse::error(400, QStringLiteral("\"type\" must be cash_in or cash_out"));
    // A missing amount reads as 0 and is refused by the same check as a zero or negative one. The
    // direction comes from type, so the amount itself is positive.
    const double amount = body.number("amount", 0);
    if (amount <= 0)
        return HttpResponse::error(400, QStringLiteral("\"amount\" must be greater than 0"));
    const OrderedJson& movement =
        m_store.recordCash(businessId, c.user, type, money(amount), QStringLiteral("manual"), QString(),
                           body.optTrimmed("notes"));
    m_store.log(
        businessId, c.user, QStringLiteral("CASH_ADJUST"), QStringLiteral("cash_drawer"),
        wholeOf(movement, "id"),
        QStringLiteral("%1 of ₹%2")
            .arg(type == QLatin1String("cash_in") ? QStringLiteral("Cash in") : QStringLiteral("Cash out"))
            .arg(money(amount)));
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["transaction"] = movement;
    // Taken from the movement just recorded, so the balance in the reply belongs to exactly this
    // entry.
    answer["current_balance"] = movement["balance_after"];
    return created(answer);
}

// Closes the current shift against the counted cash: the expected figure comes from the store, the
// difference is counted minus expected, and the result is written back over the shift's row. With
// 1500 expected and 1480 counted, the difference is -20.
HttpResponse DemoApi::closeShift(const Call& c) {
    const JsonBody body = c.body();
    const qint64 businessId = businessFor(c, body.optInteger("business_id"));
    requireStore(businessId);
    // Read as an optional so that a missing count differs from a count of 0: an empty drawer is a
    // valid answer, no answer is refused.
    const std::optional<double> actual = body.optNumber("actual_cash");
    if (!actual || *actual < 0)
        return HttpResponse::error(400,
                                   QStringLiteral("\"actual_cash\" must be the counted cash, 0 or more"));
    // A reference to the stored row. The changes below go into a copy that already carries the
    // computed figures, and the row is replaced in one step once the copy is complete.
    OrderedJson& shift = m_store.openShift(businessId, c.user);
    OrderedJson closed = m_store.shiftWithFigures(shift);
    const double expected = realOf(closed, "expected_cash");
    const double difference = money(*actual - expected);
    closed["status"] = "closed";
    closed["actual_cash"] = money(*actual);
    closed["cash_difference"] = difference;
    closed["closed_by_name"] = (*c.user)["name"];
    closed["closed_at"] = jsonText(m_store.nowText());
    closed["notes"] = jsonText(body.optTrimmed("notes"));
    // The closed state must be stored before the correction below is posted, because that movement
    // belongs to the next shift. From here on the code reads the copy, not the row.
    shift = closed;
    // The counter then holds what was counted; the next movement opens the next shift.
    if (body.flag("adjust_drawer", false) && std::fabs(difference) >= 0.005) {
        // The sign of the difference picks the type and its absolute value is the amount: -20
        // becomes a cash_out of 20. A gap under 0.005 posts nothing, and without adjust_drawer the
        // difference is just noted on the shift.
        m_store.recordCash(businessId, c.user,
                           difference > 0 ? QStringLiteral("cash_in") : QStringLiteral("cash_out"),
                           std::fabs(difference), QStringLiteral("shift_adjustment"), QString(),
                           QStringLiteral("Counted cash at shift close"));
    }
    m_store.log(businessId, c.user, QStringLiteral("SHIFT_CLOSE"), QStringLiteral("cash_drawer"),
                wholeOf(closed, "id"),
                QStringLiteral("Shift closed: expected ₹%1, counted ₹%2").arg(expected).arg(money(*actual)));
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["shift"] = closed;
    return ok(answer);
}

// ---- Expenses ----

HttpResponse DemoApi::listExpenses(const Call& c) {
    return okList(m_store.expenses.ofBusiness(queryBusiness(c)), true);
}

// Stores an expense, optionally linked to a product and a supplier, and takes the money out of the
// drawer if the body asks for it.
HttpResponse DemoApi::createExpense(const Call& c) {
    const JsonBody body = c.body();
    const qint64 businessId = businessFor(c, body.optInteger("business_id"));
    requireStore(businessId);
    const QString title = body.requiredText("title");
    const double amount = body.number("amount", 0);
    if (amount <= 0)
        return HttpResponse::error(400, QStringLiteral("\"amount\" must be greater than 0"));
    const std::optional<qint64> productId = body.optInteger("product_id");
    // Looked up before the record is built, so the stored id and name come from the shop's own
    // product row and not from the request. The pointer stays null when no product is named.
    const OrderedJson* product = productId ? &productOf(businessId, *productId) : nullptr;
    const std::optional<qint64> supplierId = body.optInteger("supplier_id");
    OrderedJson expense = OrderedJson::object();
    expense["id"] = m_store.expenses.nextId();
    expense["business_id"] = businessId;
    expense["title"] = jsonText(title);
    expense["amount"] = money(amount);
    expense["expense_type"] = jsonText(body.optTrimmed("expense_type").value_or(QStringLiteral("general")));
    expense["product_id"] = product ? (*product)["id"] : OrderedJson(nullptr);
    expense["product_name"] = product ? (*product)["name"] : OrderedJson(nullptr);
    expense["quantity_added"] = body.integer("quantity_added", 0);
    expense["notes"] = jsonText(body.optTrimmed("notes"));
    // Runs before the expense is added, so an exception here leaves no half-linked expense in the
    // table.
    setSupplier(expense, supplierId, businessId);
    expense["user_id"] = (*c.user)["id"];
    expense["user_name"] = (*c.user)["name"];
    expense["created_at"] = jsonText(m_store.nowText());
    // The local is moved from here, so everything after this line reads the stored row.
    const OrderedJson& stored = m_store.expenses.add(std::move(expense));
    // Off unless asked for: an expense paid from elsewhere must not lower the drawer balance. The
    // title takes the place of the notes, which ties the cash movement to its expense.
    if (body.flag("deduct_from_cash", false))
        m_store.recordCash(businessId, c.user, QStringLiteral("cash_out"), money(amount),
                           QStringLiteral("expense"), QString(), title);
    m_store.log(businessId, c.user, QStringLiteral("EXPENSE_CREATE"), QStringLiteral("expense"),
                wholeOf(stored, "id"), QStringLiteral("Expense %1 of ₹%2").arg(title).arg(money(amount)));
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["expense"] = stored;
    return created(answer);
}

// ---- Suppliers ----

void DemoApi::writeSupplier(OrderedJson& supplier, const JsonBody& body) {
    // Replaces all four fields, so one left out of the body is not carried over from the old
    // record. The id, shop and creation time are left to the callers.
    supplier["name"] = jsonText(body.requiredText("name"));
    supplier["phone"] = jsonText(body.optTrimmed("phone"));
    supplier["email"] = jsonText(body.optTrimmed("email"));
    supplier["description"] = jsonText(body.optTrimmed("description"));
}

HttpResponse DemoApi::listSuppliers(const Call& c) {
    const qint64 businessId = queryBusiness(c);
    const QString search = queryText(c, "search");
    OrderedJson out = OrderedJson::array();
    // Count and total are worked out from the expenses at each request and are not kept on the
    // supplier, so they cannot drift from them. The cost is one pass over the shop's expenses for
    // each supplier listed.
    for (const OrderedJson* supplier : m_store.suppliers.ofBusiness(businessId)) {
        if (!search.isEmpty() && !contains(*supplier, "name", search) &&
            !contains(*supplier, "phone", search) && !contains(*supplier, "email", search))
            continue;
        const qint64 id = wholeOf(*supplier, "id");
        qint64 count = 0;
        double spent = 0;
        // An expense without a supplier falls back to -1 and so is not counted for a real id. Two
        // expenses of 200 and 350 for one supplier give a count of 2 and a total of 550.
        for (const OrderedJson* e : m_store.expenses.ofBusiness(businessId))
            if (wholeOf(*e, "supplier_id", -1) == id) {
                ++count;
                spent += realOf(*e, "amount");
            }
        // A copy, so the two computed fields appear in the reply without being written into the
        // store.
        OrderedJson row = *supplier;
        row["expense_count"] = count;
        row["total_spent"] = money(spent);
        out.push_back(std::move(row));
    }
    return ok(out);
}

HttpResponse DemoApi::createSupplier(const Call& c) {
    const JsonBody body = c.body();
    const qint64 businessId = businessFor(c, body.optInteger("business_id"));
    requireStore(businessId);
    OrderedJson supplier = OrderedJson::object();
    // A placeholder that keeps the id as the first key of the ordered object. The real id is taken
    // after writeSupplier has accepted the body.
    supplier["id"] = 0;
    supplier["business_id"] = businessId;
    writeSupplier(supplier, body);
    supplier["created_at"] = jsonText(m_store.nowText());
    supplier["id"] = m_store.suppliers.nextId();
    const OrderedJson& stored = m_store.suppliers.add(std::move(supplier));
    m_store.log(businessId, c.user, QStringLiteral("SUPPLIER_CREATE"), QStringLiteral("supplier"),
                wholeOf(stored, "id"), QStringLiteral("Supplier %1 added").arg(textOf(stored, "name")));
    OrderedJson answer = stored;
    // No expense can name a supplier that has just been created, so both figures are known without
    // a scan. Writing 0.0 keeps the total a decimal number.
    answer["expense_count"] = 0;
    answer["total_spent"] = 0.0;
    return created(answer);
}

HttpResponse DemoApi::updateSupplier(const Call& c) {
    OrderedJson& supplier = ownRow(c, m_store.suppliers, c.id(), QStringLiteral("Supplier not found"));
    businessFor(c, std::nullopt);
    // The body is applied to a copy, so a missing name throws before the stored supplier has
    // changed.
    OrderedJson changed = supplier;
    writeSupplier(changed, c.body());
    supplier = std::move(changed);
    m_store.log(wholeOf(supplier, "business_id"), c.user, QStringLiteral("SUPPLIER_UPDATE"),
                QStringLiteral("supplier"), c.id(),
                QStringLiteral("Supplier %1 updated").arg(textOf(supplier, "name")));
    return ok(supplier);
}

HttpResponse DemoApi::deleteSupplier(const Call& c) {
    const OrderedJson& supplier = ownRow(c, m_store.suppliers, c.id(), QStringLiteral("Supplier not found"));
    // Logged before the removal because supplier refers to the row that remove deletes; its name
    // and shop cannot be read afterwards.
    m_store.log(wholeOf(supplier, "business_id"), c.user, QStringLiteral("SUPPLIER_DELETE"),
                QStringLiteral("supplier"), c.id(),
                QStringLiteral("Supplier %1 deleted").arg(textOf(supplier, "name")));
    m_store.suppliers.remove(c.id());
    return success(QStringLiteral("Supplier deleted"));
}

// ---- Activity log ----

HttpResponse DemoApi::activityLogs(const Call& c) {
    requireManager(c);
    const std::optional<qint64> named = queryId(c, "business_id");
    // A super-admin without a chosen store reads the whole platform's trail.
    const bool everyone = DemoStore::isSuperAdmin(*c.user) && named.value_or(0) == 0;
    // The shop check is skipped for the platform-wide view, where the 0 is not compared with
    // anything.
    const qint64 businessId = everyone ? 0 : businessFor(c, named);
    const QString action = queryText(c, "action");
    const QString search = queryText(c, "search");
    // The clamp raises 0 to 1 and lowers 900 to 500, so a page has room for at least one entry and
    // stays bounded.
    const qint64 limit = std::clamp<qint64>(queryId(c, "limit").value_or(100), 1, 500);
    const qint64 offset = std::max<qint64>(queryId(c, "offset").value_or(0), 0);
    std::vector<const OrderedJson*> matching;
    // All matches are collected before the page is cut, because the reply also carries their total
    // for paging. An entry without a shop reads as -1 and so shows up in the platform-wide view
    // alone.
    for (const auto& [id, entry] : m_store.activityLogs.rows()) {
        if (!everyone && wholeOf(entry, "business_id", -1) != businessId)
            continue;
        // The action must match in full, while the search text may appear in one of four fields.
        if (!action.isEmpty() && textOf(entry, "action") != action)
            continue;
        if (!search.isEmpty() && !contains(entry, "details", search) &&
            !contains(entry, "user_name", search) && !contains(entry, "action", search) &&
            !contains(entry, "entity_type", search))
            continue;
        matching.push_back(&entry);
    }
    OrderedJson page = OrderedJson::array();
    const qint64 total = qint64(matching.size());
    // Counts from the end to put the newest first: with 250 matches, offset 100 and limit 100, it
    // reads indexes 149 down to 50. An offset at or past the total gives an empty page, still with
    // the right total.
    for (qint64 i = offset; i < total && i < offset + limit; ++i)
        page.push_back(*matching[size_t(total - 1 - i)]);
    OrderedJson answer = OrderedJson::object();
    answer["success"] = true;
    answer["data"] = std::move(page);
    answer["total"] = total;
    answer["limit"] = limit;
    answer["offset"] = offset;
    return ok(answer);
}

} // namespace veskora::demo

/*
 * Keeps the demo service's sessions, clock, drawer and audit trail on top of the in-memory tables.
 * Rows are stamped through nowText, so a clock set with setClock dates shifts, cash movements and
 * log entries alike. Cash flows through recordCash, which first makes sure a shift is open and
 * then appends a row carrying the new balance; drawerBalance reads that balance back.
 * shiftWithFigures computes an open shift's totals from the bill, return, expense and cash tables
 * on each call and stores none of them.
 */
#include "demo_store.h"

#include <QRandomGenerator>
#include <QTimeZone>

namespace veskora::demo {

// In the initializer the outer baseUrl is the member and the inner one the parameter, which hides
// it.
DemoStore::DemoStore(QString baseUrl) : baseUrl(std::move(baseUrl)) {}

// ---- Sessions ----

QString DemoStore::startSession(qint64 userId) {
    // The buffer starts uninitialized, so the loop has to fill all 32 bytes; in hex they make a
    // token of 64 characters.
    QByteArray bytes(32, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(QRandomGenerator::system()->bounded(256));
    const QString token = QString::fromLatin1(bytes.toHex());
    m_sessions.insert(token, userId);
    return token;
}

// The session holds just the user id, so each call reads the account as it stands now. An unknown
// or ended token gives null.
OrderedJson* DemoStore::userForToken(const QString& token) {
    const auto it = m_sessions.constFind(token);
    return it == m_sessions.cend() ? nullptr : users.find(*it);
}

// Works on a copy, so business_name never reaches the stored row. An account whose business_id is
// missing or null gets a null name.
OrderedJson DemoStore::publicUser(const OrderedJson& user) const {
    OrderedJson out = user;
    const auto business = user.find("business_id");
    out["business_name"] = business != user.end() && business->is_number()
                               ? jsonText(storeName(business->get<qint64>()))
                               : OrderedJson(nullptr);
    return out;
}

bool DemoStore::isSuperAdmin(const OrderedJson& user) {
    return textOf(user, "role").toLower() == QLatin1String("superadmin");
}

// ---- Time ----

QDateTime DemoStore::now() const {
    // A set clock stands still: rows written before the next setClock share one timestamp. Without
    // one, real time applies.
    return m_clock.value_or(QDateTime::currentDateTimeUtc());
}

// The fixed-width form, largest unit first, makes text order equal time order, which
// shiftWithFigures relies on.
QString DemoStore::timeText(const QDateTime& at) {
    return at.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime DemoStore::parseTime(const QString& text) {
    QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The text carries no zone and is parsed as local time; this relabels the same digits as UTC
    // without shifting them.
    at.setTimeZone(QTimeZone::utc());
    return at;
}

QDate DemoStore::appDate(const QString& stored) {
    // 19800 seconds is 5 h 30 min, India's offset. A stored "2024-03-01 19:00:00" becomes 00:30
    // the next day and so counts as 2 March.
    return parseTime(stored).addSecs(19800).date();
}

QDate DemoStore::today() const {
    return now().toUTC().addSecs(19800).date();
}

// ---- Shared moves ----

QString DemoStore::storeName(qint64 businessId) const {
    const OrderedJson* business = businesses.find(businessId);
    return business ? textOf(*business, "name") : QString();
}

QString DemoStore::nextNumber(const QString& prefix) {
    // A new prefix starts from zero, so its first number is 0001. Four digits is a minimum width:
    // after 9999 comes 10000. Shops using the same prefix share its counter.
    const int n = ++m_counters[prefix];
    return prefix + QLatin1Char('-') + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Takes balance_after from the last row instead of adding up amounts, so it depends on ofBusiness
// giving rows oldest first. A shop without movements has 0.
double DemoStore::drawerBalance(qint64 businessId) const {
    double balance = 0;
    for (const OrderedJson* movement : cashMovements.ofBusiness(businessId))
        balance = realOf(*movement, "balance_after");
    return balance;
}

const OrderedJson& DemoStore::recordCash(qint64 businessId, const OrderedJson* user, const QString& type,
                                         double amount, const QString& source, const QString& reference,
                                         const std::optional<QString>& notes) {
    // Must come before the new row is added: a shift opened here takes the balance before this
    // movement as opening cash, and the movement then counts inside the shift.
    openShift(businessId, user);
    // Only the balance carries the sign; the row keeps the amount as passed, and its type tells
    // the direction.
    const double change = type == QLatin1String("cash_out") ? -amount : amount;
    OrderedJson row = OrderedJson::object();
    row["id"] = cashMovements.nextId();
    row["business_id"] = businessId;
    row["user_id"] = user ? OrderedJson(wholeOf(*user, "id")) : OrderedJson(nullptr);
    row["user_name"] = user ? OrderedJson(textOf(*user, "name").toStdString()) : OrderedJson(nullptr);
    row["type"] = jsonText(type);
    row["amount"] = money(amount);
    row["balance_after"] = money(drawerBalance(businessId) + change);
    row["source"] = jsonText(source);
    row["reference_number"] = reference.isEmpty() ? OrderedJson(nullptr) : jsonText(reference);
    row["notes"] = jsonText(notes);
    row["created_at"] = jsonText(nowText());
    return cashMovements.add(std::move(row));
}

// Reuses the first open shift found, which keeps a shop to one at a time as long as shifts are
// opened through here.
OrderedJson& DemoStore::openShift(qint64 businessId, const OrderedJson* user) {
    for (OrderedJson* shift : shifts.ofBusiness(businessId))
        if (textOf(*shift, "status") == QLatin1String("open"))
            return *shift;
    OrderedJson row = OrderedJson::object();
    row["id"] = shifts.nextId();
    row["business_id"] = businessId;
    row["status"] = "open";
    row["opened_at"] = jsonText(nowText());
    row["opened_by_name"] = user ? jsonText(textOf(*user, "name")) : OrderedJson(nullptr);
    row["opening_cash"] = money(drawerBalance(businessId));
    return shifts.add(std::move(row));
}

OrderedJson DemoStore::shiftWithFigures(const OrderedJson& shift) const {
    OrderedJson out = shift;
    // A shift that is no longer open is returned with its stored figures, untouched.
    if (textOf(shift, "status") != QLatin1String("open"))
        return out;
    const qint64 businessId = wholeOf(shift, "business_id");
    const std::string since = textOf(shift, "opened_at").toStdString();
    const auto inShift = [&](const OrderedJson& row, const char* key) {
        const auto it = row.find(key);
        return it != row.end() && it->is_string() && it->get<std::string>() >= since;
    };
    double cash = 0, card = 0, upi = 0, total = 0;
    for (const OrderedJson* bill : bills.ofBusiness(businessId)) {
        // Payment time decides, not billing time: a due from yesterday paid during this shift
        // counts here. Unpaid and cancelled bills are left out.
        if (flagOf(*bill, "is_cancelled") || !flagOf(*bill, "is_paid") || !inShift(*bill, "paid_at"))
            continue;
        total += realOf(*bill, "total_amount");
        const OrderedJson& payments = (*bill)["payments"];
        if (payments.is_array() && !payments.empty()) {
            for (const OrderedJson& p : payments) {
                // A split bill is shared out by payment: 1000 paid as 600 upi and 400 cash adds
                // 600 and 400 to those sums, but 1000 once to the total. Methods other than card
                // and upi fall to cash.
                const QString method = textOf(p, "payment_method");
                (method == QLatin1String("card")  ? card
                 : method == QLatin1String("upi") ? upi
                                                  : cash) += realOf(p, "amount");
            }
        } else {
            const QString method = textOf(*bill, "payment_method");
            (method == QLatin1String("card")  ? card
             : method == QLatin1String("upi") ? upi
                                              : cash) += realOf(*bill, "total_amount");
        }
    }
    double returns = 0, spent = 0, cashIn = 0, cashOut = 0;
    for (const OrderedJson* r : itemReturns.ofBusiness(businessId))
        if (inShift(*r, "created_at"))
            returns += realOf(*r, "total_amount");
    for (const OrderedJson* e : expenses.ofBusiness(businessId))
        if (inShift(*e, "created_at"))
            spent += realOf(*e, "amount");
    for (const OrderedJson* m : cashMovements.ofBusiness(businessId))
        if (inShift(*m, "created_at"))
            (textOf(*m, "type") == QLatin1String("cash_out") ? cashOut : cashIn) += realOf(*m, "amount");
    // Built from drawer movements alone, since adding cash_sales as well would count recorded sale
    // cash twice. Opening 500, 200 in and 50 out gives 650.
    out["expected_cash"] = money(realOf(shift, "opening_cash") + cashIn - cashOut);
    out["actual_cash"] = nullptr;
    out["cash_difference"] = nullptr;
    out["total_sales"] = money(total);
    out["cash_sales"] = money(cash);
    out["card_sales"] = money(card);
    out["upi_sales"] = money(upi);
    out["total_returns"] = money(returns);
    out["total_expenses"] = money(spent);
    out["total_cash_in"] = money(cashIn);
    out["total_cash_out"] = money(cashOut);
    return out;
}

void DemoStore::log(qint64 businessId, const OrderedJson* user, const QString& action,
                    const QString& entityType, std::optional<qint64> entityId, const QString& details) {
    OrderedJson row = OrderedJson::object();
    row["id"] = activityLogs.nextId();
    // An id of zero or below marks an entry that belongs to no shop; both shop fields are then
    // null.
    row["business_id"] = businessId > 0 ? OrderedJson(businessId) : OrderedJson(nullptr);
    row["store_name"] = businessId > 0 ? jsonText(storeName(businessId)) : OrderedJson(nullptr);
    row["user_id"] = user ? OrderedJson(wholeOf(*user, "id")) : OrderedJson(nullptr);
    row["user_name"] = user ? jsonText(textOf(*user, "name")) : OrderedJson(nullptr);
    row["action"] = jsonText(action);
    row["entity_type"] = jsonText(entityType);
    row["entity_id"] = entityId ? OrderedJson(*entityId) : OrderedJson(nullptr);
    row["details"] = jsonText(details);
    row["ip_address"] = "127.0.0.1";
    row["old_data"] = nullptr;
    row["new_data"] = nullptr;
    row["created_at"] = jsonText(nowText());
    activityLogs.add(std::move(row));
}

// Payment rows win over the bill's own method: 600 upi plus 400 cash gives 400. Only an exact
// "cash" counts here, whereas shiftWithFigures also puts unknown methods under cash.
double DemoStore::cashPart(const OrderedJson& bill) {
    const auto payments = bill.find("payments");
    if (payments != bill.end() && payments->is_array() && !payments->empty()) {
        double cash = 0;
        for (const OrderedJson& p : *payments)
            if (textOf(p, "payment_method") == QLatin1String("cash"))
                cash += realOf(p, "amount");
        return cash;
    }
    return textOf(bill, "payment_method") == QLatin1String("cash") ? realOf(bill, "total_amount") : 0;
}

QString DemoStore::categoryName(const OrderedJson& product) const {
    // A product without a category looks up -1, an id meant to match no row, and so ends up as
    // "General".
    const OrderedJson* category = categories.find(wholeOf(product, "category_id", -1));
    return category ? textOf(*category, "name") : QStringLiteral("General");
}

} // namespace veskora::demo

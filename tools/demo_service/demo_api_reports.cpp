// The dashboard and the reports of a period, computed from the store's records.

#include "demo_api.h"

#include "api_error.h"

#include <algorithm>
#include <map>

namespace veskora::demo {

namespace {

// Stands in for the customer's name in the recent_bills rows of reports() when textOf has to fall
// back.
const QString walkInName = QStringLiteral("Walk-in Customer");

// Sales of one product (or one group of them) over a set of bills.
struct Tally {
    QString name;
    // Filled by reports() while it reads the lines; dashboard() leaves it empty and looks the
    // category up when it builds its rows.
    QString category;
    qint64 sold = 0;
    // The sum of the lines' total_price. A discount given on the whole bill is not spread over the
    // lines, so these figures can add up to more than the bills' totals.
    double revenue = 0;
};

// The amounts a paid bill brought in, by payment method.
std::map<QString, double> paymentsOf(const OrderedJson& bill) {
    std::map<QString, double> out;
    const OrderedJson& payments = bill["payments"];
    // A split bill is added up by method: cash 100, upi 50 and cash 20 give cash 120 and upi 50. A
    // bill saved without payments holds an empty array, so its whole total goes under its own
    // payment_method instead.
    if (payments.is_array() && !payments.empty()) {
        for (const OrderedJson& p : payments)
            out[textOf(p, "payment_method")] += realOf(p, "amount");
    } else {
        out[textOf(bill, "payment_method")] += realOf(bill, "total_amount");
    }
    return out;
}

// A missing or blank parameter gives no date, which reports() takes as an open end of the period.
// Other text must be a real date in the given form: "2024-02-30" parses to an invalid QDate and
// ends the request with a 400 that names the key.
std::optional<QDate> dateParameter(const std::optional<QString>& text, const char* key) {
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    const QDate date = QDate::fromString(text->trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw ApiError(400,
                       QStringLiteral("\"%1\" must be a date written yyyy-MM-dd").arg(QLatin1String(key)));
    return date;
}

// Builds one answer row with the keys in the order they are listed. The entries of an
// initializer_list are const, so the values are copied into the row and the store's records stay
// as they were.
OrderedJson row(std::initializer_list<std::pair<const char*, OrderedJson>> entries) {
    OrderedJson out = OrderedJson::object();
    for (const auto& [key, value] : entries)
        out[key] = value;
    return out;
}

} // namespace

// Takes one pass over the bills for revenue, dues, today's payments and product sales, then one
// over each other kind of record. Sums stay plain doubles while they grow and go through money()
// when the answer is built. Nothing in the store is changed.
HttpResponse DemoApi::dashboard(const Call& c) {
    const qint64 businessId = queryBusiness(c);
    // Read once, so that every "today" figure in one answer means the same day.
    const QDate today = m_store.today();
    // The key is a parameter because a bill is dated in two ways here: by created_at for today's
    // sales and by paid_at for today's payments.
    const auto isToday = [&](const OrderedJson& r, const char* key) {
        return DemoStore::appDate(textOf(r, key)) == today;
    };

    double totalRevenue = 0, todayRevenue = 0, duesTotal = 0, todayUpi = 0, todayCard = 0, todayCash = 0;
    qint64 totalOrders = 0, todayOrders = 0, duesCount = 0;
    std::map<qint64, Tally> sold;
    OrderedJson pendingBills = OrderedJson::array();
    const auto bills = m_store.bills.ofBusiness(businessId);
    // Walked from the back, so the ten places in pendingBills go to the unpaid bills nearest the
    // end of the store's list.
    for (auto it = bills.rbegin(); it != bills.rend(); ++it) {
        const OrderedJson& bill = **it;
        // A cancelled bill is left out before anything is counted, so it adds nothing to revenue,
        // orders, dues, payments or top products.
        if (flagOf(bill, "is_cancelled"))
            continue;
        const double total = realOf(bill, "total_amount");
        ++totalOrders;
        // Unpaid bills count as revenue and as orders too; what is still owed on them is shown
        // separately as dues.
        totalRevenue += total;
        if (isToday(bill, "created_at")) {
            ++todayOrders;
            todayRevenue += total;
        }
        if (!flagOf(bill, "is_paid")) {
            // Dues cover unpaid bills of any day. The count and the sum go on after the row list
            // is full: with 12 unpaid bills, duesCount is 12 and pendingBills has 10 rows.
            ++duesCount;
            duesTotal += total;
            if (pendingBills.size() < 10)
                pendingBills.push_back(row({{"id", bill["id"]},
                                            {"bill_number", bill["bill_number"]},
                                            {"customer_name", bill["customer_name"]},
                                            {"customer_phone", bill["customer_phone"]},
                                            {"total_amount", bill["total_amount"]},
                                            {"created_at", bill["created_at"]}}));
        } else if (isToday(bill, "paid_at")) {
            // Payments go by the day of paying. A bill made yesterday and settled today adds to
            // these sums but not to todayRevenue, so the three need not add up to it. A method
            // other than "upi" or "card" lands in todayCash; the match is on lower case, which is
            // how the sales code stores methods.
            for (const auto& [method, amount] : paymentsOf(bill))
                (method == QLatin1String("upi")    ? todayUpi
                 : method == QLatin1String("card") ? todayCard
                                                   : todayCash) += amount;
        }
        for (const OrderedJson& line : bill["items"]) {
            // A line can be cancelled on a bill that still stands; such a line counts as not sold.
            if (flagOf(line, "is_cancelled"))
                continue;
            // The first line of a product creates its zeroed Tally. The name is overwritten by
            // each later line, so if a product was renamed, the name on the line read last is the
            // one shown.
            Tally& t = sold[wholeOf(line, "product_id")];
            t.name = textOf(line, "product_name");
            t.sold += wholeOf(line, "quantity");
            t.revenue += realOf(line, "total_price");
        }
    }
    // The map is ordered by product id, so its entries are copied out to be ranked by quantity.
    // Products with equal quantities come in no fixed order.
    std::vector<std::pair<qint64, Tally>> ranked(sold.begin(), sold.end());
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.second.sold > b.second.sold; });
    OrderedJson topProducts = OrderedJson::array();
    for (size_t i = 0; i < ranked.size() && i < 5; ++i) {
        // A sold product may no longer be in the store. Its name and figures still come from the
        // bill lines, and its category is given as "General".
        const OrderedJson* product = m_store.products.find(ranked[i].first);
        topProducts.push_back(
            row({{"name", jsonText(ranked[i].second.name)},
                 {"category", jsonText(product ? m_store.categoryName(*product) : QStringLiteral("General"))},
                 {"sold", ranked[i].second.sold},
                 {"revenue", money(ranked[i].second.revenue)}}));
    }

    auto products = m_store.products.ofBusiness(businessId);
    // Must be taken before the next step, which drops the well-stocked products from this list.
    const qint64 productCount = qint64(products.size());
    // Keeps stock of 9 or less, zero and negative included; a stock of 10 is already out. The list
    // holds pointers, so the store's products are not touched.
    std::erase_if(products, [](const OrderedJson* p) { return wholeOf(*p, "stock") >= 10; });
    // Lowest stock first. The stable sort leaves products with equal stock in the store's order,
    // so the cut at ten rows gives the same products on each call.
    std::stable_sort(products.begin(), products.end(), [](const OrderedJson* a, const OrderedJson* b) {
        return wholeOf(*a, "stock") < wholeOf(*b, "stock");
    });
    OrderedJson lowStock = OrderedJson::array();
    for (size_t i = 0; i < products.size() && i < 10; ++i)
        lowStock.push_back(row({{"id", (*products[i])["id"]},
                                {"name", (*products[i])["name"]},
                                {"category", jsonText(m_store.categoryName(*products[i]))},
                                {"stock", (*products[i])["stock"]},
                                {"price", (*products[i])["price"]}}));

    OrderedJson pendingOrders = OrderedJson::array();
    qint64 draftCount = 0;
    double draftTotal = 0;
    for (const OrderedJson* order : m_store.purchaseOrders.ofBusiness(businessId)) {
        // Orders past the draft state are left out of the rows, the count and the sum alike.
        // Unlike the bills and products above, the rows have no upper limit.
        if (textOf(*order, "status") != QLatin1String("draft"))
            continue;
        ++draftCount;
        draftTotal += realOf(*order, "total_amount");
        pendingOrders.push_back(row({{"id", (*order)["id"]},
                                     {"po_number", (*order)["po_number"]},
                                     {"supplier_name", (*order)["supplier_name"]},
                                     {"total_amount", (*order)["total_amount"]},
                                     {"expected_date", (*order)["expected_date"]},
                                     {"created_at", (*order)["created_at"]}}));
    }

    double totalExpenses = 0, todayExpenses = 0, cashIn = 0, cashOut = 0, returnsTotal = 0;
    qint64 returnsCount = 0;
    for (const OrderedJson* e : m_store.expenses.ofBusiness(businessId)) {
        totalExpenses += realOf(*e, "amount");
        if (isToday(*e, "created_at"))
            todayExpenses += realOf(*e, "amount");
    }
    // A movement that is not of type "cash_out" counts as cash in.
    for (const OrderedJson* m : m_store.cashMovements.ofBusiness(businessId))
        if (isToday(*m, "created_at"))
            (textOf(*m, "type") == QLatin1String("cash_out") ? cashOut : cashIn) += realOf(*m, "amount");
    for (const OrderedJson* r : m_store.itemReturns.ofBusiness(businessId))
        if (isToday(*r, "created_at")) {
            // Returns are shown beside today's revenue and are not taken off it.
            ++returnsCount;
            returnsTotal += realOf(*r, "total_amount");
        }

    OrderedJson summary = OrderedJson::object();
    summary["totalRevenue"] = money(totalRevenue);
    summary["totalOrders"] = totalOrders;
    summary["totalProducts"] = productCount;
    summary["totalExpenses"] = money(totalExpenses);
    summary["todayRevenue"] = money(todayRevenue);
    summary["todayOrders"] = todayOrders;
    summary["todayExpenses"] = money(todayExpenses);
    summary["todayUpi"] = money(todayUpi);
    summary["todayCard"] = money(todayCard);
    summary["todayCash"] = money(todayCash);
    summary["pendingDuesTotal"] = money(duesTotal);
    summary["pendingDuesCount"] = duesCount;
    // The balance comes from the store and is not worked out from today's cash in and out.
    summary["cashDrawerBalance"] = money(m_store.drawerBalance(businessId));
    summary["todayCashIn"] = money(cashIn);
    summary["todayCashOut"] = money(cashOut);
    summary["draftPoCount"] = draftCount;
    summary["draftPoTotal"] = money(draftTotal);
    summary["todayReturnsCount"] = returnsCount;
    summary["todayReturnsTotal"] = money(returnsTotal);

    OrderedJson answer = OrderedJson::object();
    answer["summary"] = std::move(summary);
    answer["topProducts"] = std::move(topProducts);
    answer["lowStockProducts"] = std::move(lowStock);
    answer["pendingPurchaseOrders"] = std::move(pendingOrders);
    answer["pendingBills"] = std::move(pendingBills);
    return ok(answer);
}

// Works on three time windows at once: the requested period, the last seven days, and today. Each
// bill, line and expense is tested against the windows that concern it, so the "today" and weekly
// figures stay the same whatever dates are asked for. Grouped figures are collected in maps first
// and turned into rows at the end.
HttpResponse DemoApi::reports(const Call& c) {
    const qint64 businessId = queryBusiness(c);
    const std::optional<QDate> start =
        dateParameter(c.request.queryValue(QStringLiteral("startDate")), "startDate");
    const std::optional<QDate> end =
        dateParameter(c.request.queryValue(QStringLiteral("endDate")), "endDate");
    const QDate today = m_store.today();
    // Both ends belong to the period, and a missing end leaves that side open. With neither date
    // given everything matches; with a start after the end nothing does.
    const auto inPeriod = [&](const QDate& d) { return (!start || d >= *start) && (!end || d <= *end); };

    double revenue = 0, gst = 0, discounts = 0, todayRevenue = 0, duesTotal = 0;
    qint64 orders = 0, todayOrders = 0, duesCount = 0;
    std::map<QString, std::pair<double, qint64>> byMethod; // total, count
    std::map<QString, std::pair<qint64, double>> byStaff;  // orders, sales
    // Bills and expenses share this map, so a day with either gets one entry, and the trend comes
    // out in date order. Days with neither are missing from it, not shown as zero.
    std::map<QDate, std::pair<double, double>> byDay;      // revenue, expenses
    std::map<QString, std::pair<double, qint64>> categoriesAll, categoriesWeek, categoriesToday;
    std::map<QString, double> typesAll, typesWeek;
    double todayPackage = 0, todayCooked = 0;
    std::map<qint64, Tally> byProduct;
    OrderedJson recent = OrderedJson::array();

    const auto bills = m_store.bills.ofBusiness(businessId);
    for (auto it = bills.rbegin(); it != bills.rend(); ++it) {
        const OrderedJson& bill = **it;
        if (flagOf(bill, "is_cancelled"))
            continue;
        const QDate day = DemoStore::appDate(textOf(bill, "created_at"));
        const double total = realOf(bill, "total_amount");
        // Today's figures and the dues below are taken before the period is looked at, so a report
        // on last year still shows the present ones.
        if (day == today) {
            ++todayOrders;
            todayRevenue += total;
        }
        if (!flagOf(bill, "is_paid")) {
            ++duesCount;
            duesTotal += total;
        }
        const bool period = inPeriod(day);
        // Seven days counting today: when today is the 15th, the 9th is in and the 8th is out.
        const bool week = day > today.addDays(-7);
        if (period) {
            ++orders;
            revenue += total;
            gst += realOf(bill, "gst_amount");
            discounts += realOf(bill, "discount_amount");
            byDay[day].first += total;
            // Grouped by name, not by user id, so two users of the same name share one row.
            auto& staff = byStaff[textOf(bill, "user_name", QStringLiteral("Staff"))];
            ++staff.first;
            staff.second += total;
            if (flagOf(bill, "is_paid"))
                for (const auto& [method, amount] : paymentsOf(bill)) {
                    // Unlike the dashboard, this goes by the day the bill was made, not the day it
                    // was paid. paymentsOf has merged repeated methods, so a bill counts once per
                    // method; one split between cash and upi adds 1 to both, and the counts can
                    // add up to more than the number of orders.
                    byMethod[method].first += amount;
                    ++byMethod[method].second;
                }
            // Filled from the back of the store's list; unpaid bills are included, up to ten rows
            // in all.
            if (recent.size() < 10)
                recent.push_back(row({{"bill_number", bill["bill_number"]},
                                      {"customer_name", jsonText(textOf(bill, "customer_name", walkInName))},
                                      {"payment_method", jsonText(textOf(bill, "payment_method").toUpper())},
                                      {"total_amount", bill["total_amount"]},
                                      {"created_at", bill["created_at"]}}));
        }
        // The lines are read even when the bill lies outside the period, because the weekly and
        // today's figures may still need them.
        for (const OrderedJson& line : bill["items"]) {
            if (flagOf(line, "is_cancelled"))
                continue;
            // For a product no longer in the store, category and type fall back to "Uncategorized"
            // and "package", so its sales still reach the totals.
            const OrderedJson* product = m_store.products.find(wholeOf(line, "product_id"));
            const QString category =
                product ? m_store.categoryName(*product) : QStringLiteral("Uncategorized");
            const QString type = product ? textOf(*product, "type") : QStringLiteral("package");
            const qint64 quantity = wholeOf(line, "quantity");
            const double amount = realOf(line, "total_price");
            // Generic because it serves the three category maps alike: the amount goes to the
            // first figure and the quantity to the second.
            const auto addTo = [&](auto& map) {
                map[category].first += amount;
                map[category].second += quantity;
            };
            if (period) {
                addTo(categoriesAll);
                typesAll[type] += amount;
                Tally& t = byProduct[wholeOf(line, "product_id")];
                t.name = textOf(line, "product_name");
                t.category = category;
                t.sold += quantity;
                t.revenue += amount;
            }
            if (week) {
                addTo(categoriesWeek);
                typesWeek[type] += amount;
            }
            if (day == today) {
                // Types other than "cooked" are counted as package in today's share, whereas
                // typesAll and typesWeek keep a sum for each type by its own name.
                addTo(categoriesToday);
                (type == QLatin1String("cooked") ? todayCooked : todayPackage) += amount;
            }
        }
    }

    double expenses = 0, todayExpenses = 0;
    for (const OrderedJson* e : m_store.expenses.ofBusiness(businessId)) {
        const QDate day = DemoStore::appDate(textOf(*e, "created_at"));
        if (day == today)
            todayExpenses += realOf(*e, "amount");
        if (inPeriod(day)) {
            expenses += realOf(*e, "amount");
            // May create the day. With 200 spent and no bill, the trend shows revenue 0, expenses
            // 200 and netprofit -200.
            byDay[day].second += realOf(*e, "amount");
        }
    }
    double returns = 0;
    qint64 returnsCount = 0;
    for (const OrderedJson* r : m_store.itemReturns.ofBusiness(businessId))
        if (inPeriod(DemoStore::appDate(textOf(*r, "created_at")))) {
            ++returnsCount;
            returns += realOf(*r, "total_amount");
        }
    double purchases = 0;
    qint64 purchaseCount = 0, draftCount = 0;
    for (const OrderedJson* o : m_store.purchaseOrders.ofBusiness(businessId)) {
        const QString status = textOf(*o, "status");
        // Drafts are counted whatever their date. Confirmed and received orders count as purchases
        // by the day they were confirmed, and orders in other states are left out.
        if (status == QLatin1String("draft"))
            ++draftCount;
        else if ((status == QLatin1String("confirmed") || status == QLatin1String("received")) &&
                 inPeriod(DemoStore::appDate(textOf(*o, "confirmed_at")))) {
            ++purchaseCount;
            purchases += realOf(*o, "total_amount");
        }
    }
    double cashIn = 0, cashOut = 0;
    for (const OrderedJson* m : m_store.cashMovements.ofBusiness(businessId))
        if (inPeriod(DemoStore::appDate(textOf(*m, "created_at"))))
            (textOf(*m, "type") == QLatin1String("cash_out") ? cashOut : cashIn) += realOf(*m, "amount");

    OrderedJson summary = OrderedJson::object();
    summary["total_revenue"] = money(revenue);
    summary["total_expenses"] = money(expenses);
    // With revenue 1000, returns 100 and expenses 300, net_revenue is 900 and net_profit 600.
    // Purchases are reported on their own and are not subtracted.
    summary["net_profit"] = money(revenue - returns - expenses);
    summary["total_orders"] = orders;
    summary["today_revenue"] = money(todayRevenue);
    summary["today_expenses"] = money(todayExpenses);
    summary["today_orders"] = todayOrders;
    summary["total_returns"] = money(returns);
    summary["returns_count"] = returnsCount;
    summary["net_revenue"] = money(revenue - returns);
    summary["total_gst_collected"] = money(gst);
    summary["total_discounts"] = money(discounts);
    summary["pending_dues_total"] = money(duesTotal);
    summary["pending_dues_count"] = duesCount;
    summary["total_purchases"] = money(purchases);
    summary["purchase_orders_count"] = purchaseCount;
    summary["draft_po_count"] = draftCount;
    summary["cash_drawer_balance"] = money(m_store.drawerBalance(businessId));
    summary["period_cash_in"] = money(cashIn);
    summary["period_cash_out"] = money(cashOut);
    summary["today_product_share"] = row({{"package", money(todayPackage)}, {"cooked", money(todayCooked)}});

    // The rows follow the map's order, so they are sorted by category name and not by sales.
    const auto categoryRows = [](const std::map<QString, std::pair<double, qint64>>& map) {
        OrderedJson out = OrderedJson::array();
        for (const auto& [name, figures] : map)
            out.push_back(row({{"category", jsonText(name)},
                               {"total_sales", money(figures.first)},
                               {"items_sold", figures.second}}));
        return out;
    };
    const auto typeRows = [](const std::map<QString, double>& map) {
        OrderedJson out = OrderedJson::array();
        for (const auto& [type, total] : map)
            out.push_back(row({{"product_type", jsonText(type)}, {"total", money(total)}}));
        return out;
    };
    OrderedJson staff = OrderedJson::array();
    for (const auto& [name, figures] : byStaff)
        staff.push_back(row({{"staff_name", jsonText(name)},
                             {"orders_count", figures.first},
                             {"total_sales", money(figures.second)}}));
    OrderedJson trend = OrderedJson::array();
    // The daily netprofit is revenue less expenses. Returns are not kept by day, so they lower the
    // summary's net_profit but no row here.
    for (const auto& [day, figures] : byDay)
        trend.push_back(row({{"day", jsonText(day.toString(QStringLiteral("yyyy-MM-dd")))},
                             {"revenue", money(figures.first)},
                             {"expenses", money(figures.second)},
                             {"netprofit", money(figures.first - figures.second)}}));
    OrderedJson methods = OrderedJson::array();
    for (const auto& [method, figures] : byMethod)
        methods.push_back(row({{"payment_method", jsonText(method)},
                               {"total", money(figures.first)},
                               {"count", figures.second}}));
    // Ranked by revenue here, while the dashboard ranks by quantity, so the two top lists can
    // differ.
    std::vector<std::pair<qint64, Tally>> ranked(byProduct.begin(), byProduct.end());
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.second.revenue > b.second.revenue; });
    OrderedJson top = OrderedJson::array();
    for (size_t i = 0; i < ranked.size() && i < 10; ++i)
        top.push_back(row({{"name", jsonText(ranked[i].second.name)},
                           {"category", jsonText(ranked[i].second.category)},
                           {"revenue", money(ranked[i].second.revenue)},
                           {"sold", ranked[i].second.sold}}));
    OrderedJson allProducts = OrderedJson::array();
    // Goes through the store's products instead of the sales, so products that sold nothing in the
    // period appear with zeros. One that was sold and later removed can show up in top_products
    // but not here.
    for (const OrderedJson* product : m_store.products.ofBusiness(businessId)) {
        // Uses find because operator[] would add an empty Tally for each unsold product.
        const auto t = byProduct.find(wholeOf(*product, "id"));
        allProducts.push_back(row({{"name", (*product)["name"]},
                                   {"category", jsonText(m_store.categoryName(*product))},
                                   {"stock", (*product)["stock"]},
                                   {"sold", t == byProduct.end() ? 0 : t->second.sold},
                                   {"revenue", t == byProduct.end() ? 0.0 : money(t->second.revenue)}}));
    }

    OrderedJson answer = OrderedJson::object();
    answer["summary"] = std::move(summary);
    answer["staff_performance"] = std::move(staff);
    answer["sales_trend"] = std::move(trend);
    answer["category_sales"] = categoryRows(categoriesAll);
    answer["category_sales_weekly"] = categoryRows(categoriesWeek);
    answer["category_sales_today"] = categoryRows(categoriesToday);
    answer["type_revenue_all"] = typeRows(typesAll);
    answer["type_revenue_weekly"] = typeRows(typesWeek);
    answer["top_products"] = std::move(top);
    answer["payment_methods"] = std::move(methods);
    answer["recent_bills"] = std::move(recent);
    answer["all_products_sales"] = std::move(allProducts);
    return ok(answer);
}

} // namespace veskora::demo

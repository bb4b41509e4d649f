/*
 * Fills a demo store, which must start out empty, with shops, staff, goods and about ten days of
 * trading history. Shops, accounts and goods are written straight into the DemoStore tables by the
 * add functions, while bills, expenses, purchases and drawer movements go through DemoApi::handle
 * as requests, so the handlers' own rules apply to them. run sets the order: accounts and goods
 * first, then staff sessions, then the history. The store's clock is moved back before each step,
 * and some later steps read ids, stock or the drawer balance that earlier ones left in the store.
 */
#include "demo_seed.h"

#include "password_hash.h"

#include <QTextStream>
#include <QTimeZone>
#include <cmath>
#include <functional>
#include <map>

namespace veskora::demo {

namespace {

// One row of a goods list. A salePrice of 0 means no reduced price, as sell takes a sale price
// only when it is above 0 and below price.
struct ProductSeed {
    const char* name;
    int category; // index into the shop's categories
    double price;
    double salePrice;
    int stock;
};

// gst is a percentage. Goods get it through their category, since addProduct leaves their own rate
// null.
struct CategorySeed {
    const char* name;
    int gst;
};

// ProductSeed::category refers to the position in this list. A category may be added at the end,
// but inserting or reordering would shift the goods below into other categories.
const CategorySeed grocerCategories[] = {
    {"Staples", 5}, {"Dairy", 5},          {"Bakery", 5},     {"Beverages", 12},
    {"Snacks", 12}, {"Personal Care", 18}, {"Household", 18}, {"Fruits & Vegetables", 0}};

// seedGrocer picks goods by position: 8 is the curd that gets damaged, 10 the cheese slices that
// are returned, 12 the brown bread that expires. Keep the order, or change those numbers too.
// Butter, fruit cake, cream biscuits, face cream and lemons start with fewer than 10 pieces, so
// its sales pass them over.
const ProductSeed grocerProducts[] = {
    {"Basmati Rice 5 kg", 0, 649, 599, 40},
    {"Toor Dal 1 kg", 0, 165, 0, 60},
    {"Whole Wheat Atta 10 kg", 0, 485, 459, 25},
    {"Sugar 1 kg", 0, 48, 0, 90},
    {"Iodised Salt 1 kg", 0, 28, 0, 120},
    {"Sunflower Oil 1 L", 0, 155, 149, 45},
    {"Full Cream Milk 1 L", 1, 68, 0, 50},
    {"Paneer 200 g", 1, 95, 0, 18},
    {"Curd 400 g", 1, 45, 0, 30},
    {"Butter 100 g", 1, 58, 0, 7},
    {"Cheese Slices 200 g", 1, 140, 129, 22},
    {"Ghee 500 ml", 1, 365, 0, 15},
    {"Brown Bread 400 g", 2, 50, 0, 20},
    {"White Bread 400 g", 2, 40, 0, 24},
    {"Pav 6 pcs", 2, 30, 0, 35},
    {"Rusk 300 g", 2, 60, 0, 28},
    {"Butter Cookies 250 g", 2, 85, 75, 40},
    {"Fruit Cake 250 g", 2, 120, 0, 3},
    {"Assam Tea 500 g", 3, 260, 245, 36},
    {"Instant Coffee 100 g", 3, 320, 0, 20},
    {"Mango Drink 1.2 L", 3, 85, 0, 48},
    {"Cola 750 ml", 3, 40, 0, 72},
    {"Mineral Water 1 L", 3, 20, 0, 150},
    {"Orange Juice 1 L", 3, 130, 115, 16},
    {"Salted Chips 52 g", 4, 20, 0, 110},
    {"Masala Peanuts 200 g", 4, 55, 0, 42},
    {"Bhujia 400 g", 4, 110, 0, 26},
    {"Chocolate Bar 50 g", 4, 45, 0, 80},
    {"Instant Noodles 4-pack", 4, 56, 0, 64},
    {"Cream Biscuits 150 g", 4, 30, 0, 0},
    {"Bath Soap 4 x 100 g", 5, 160, 145, 30},
    {"Herbal Shampoo 340 ml", 5, 245, 0, 14},
    {"Toothpaste 150 g", 5, 99, 0, 38},
    {"Hair Oil 300 ml", 5, 180, 0, 19},
    {"Hand Wash 200 ml", 5, 99, 89, 27},
    {"Face Cream 50 g", 5, 210, 0, 9},
    {"Dishwash Liquid 500 ml", 6, 105, 0, 33},
    {"Detergent Powder 1 kg", 6, 120, 110, 44},
    {"Floor Cleaner 1 L", 6, 189, 0, 21},
    {"Toilet Cleaner 500 ml", 6, 95, 0, 25},
    {"Garbage Bags 30 pcs", 6, 75, 0, 37},
    {"Scrub Pads 3 pcs", 6, 45, 0, 52},
    {"Onion 1 kg", 7, 40, 0, 80},
    {"Tomato 1 kg", 7, 36, 0, 65},
    {"Potato 1 kg", 7, 32, 0, 90},
    {"Banana 1 dozen", 7, 60, 0, 24},
    {"Apple 1 kg", 7, 180, 165, 30},
    {"Lemon 250 g", 7, 25, 0, 5},
};

const CategorySeed cafeCategories[] = {{"Hot Drinks", 5}, {"Cold Drinks", 5}, {"Snacks", 5}, {"Meals", 5}};

const ProductSeed cafeProducts[] = {
    {"Masala Chai", 0, 25, 0, 200}, {"Filter Coffee", 0, 30, 0, 150},  {"Ginger Lemon Tea", 0, 30, 0, 120},
    {"Cold Coffee", 1, 80, 0, 60},  {"Fresh Lime Soda", 1, 60, 0, 80}, {"Mango Lassi", 1, 70, 65, 40},
    {"Samosa 2 pcs", 2, 30, 0, 90}, {"Veg Puff", 2, 25, 0, 8},         {"Bun Maska", 2, 40, 0, 50},
    {"Veg Thali", 3, 150, 0, 30},   {"Pav Bhaji", 3, 110, 99, 35},     {"Masala Dosa", 3, 90, 0, 45},
};

// Halves round away from zero, so 82.5 becomes 83.
double rounded(double amount) {
    return double(std::llround(amount));
}

} // namespace

// Lists the logins that run creates, as user name, password, role and shop. The list is not read
// from the store, so a change to an addUser call in run has to be repeated here. The reference
// returned points to a static list that is built at the first call and lives until the program
// ends.
const std::vector<DemoSeed::Account>& DemoSeed::accounts(bool largeShop) {
    static const std::vector<Account> base = {
        {"superadmin", "super123", "superadmin", "(platform)"},
        {"admin", "admin123", "admin", "Green Basket Grocers"},
        {"manager", "manager123", "manager", "Green Basket Grocers"},
        {"cashier", "cashier123", "cashier", "Green Basket Grocers"},
        {"cafe.admin", "admin123", "admin", "Chai Corner Cafe"},
        {"cafe.manager", "manager123", "manager", "Chai Corner Cafe"},
        {"cafe.cashier", "cashier123", "cashier", "Chai Corner Cafe"},
    };
    static const std::vector<Account> large = [] {
        // Starts as a copy of base, so base has to be declared, and thereby built, before large.
        std::vector<Account> all = base;
        all.push_back({"mega.admin", "admin123", "admin", "Mega Mart Superstore"});
        all.push_back({"mega.cashier", "cashier123", "cashier", "Mega Mart Superstore"});
        return all;
    }();
    return largeShop ? large : base;
}

// api must work on this same store: seedGrocer posts bills through m_api and then looks them up in
// m_store.
DemoSeed::DemoSeed(DemoStore& store, DemoApi& api, QString apiKey)
    : m_store(store), m_api(api), m_apiKey(std::move(apiKey)) {}

// ---- Direct writes ----

qint64 DemoSeed::addBusiness(const QString& name, const QString& description, const QString& gstNumber,
                             double gst, const QString& gstType, const QString& color) {
    // The id is taken before the row is complete because the logo address contains it, and kept in
    // a local because row is moved into the table before the return. The other add functions keep
    // their ids in the same way.
    OrderedJson row = OrderedJson::object();
    const qint64 id = m_store.businesses.nextId();
    row["id"] = id;
    row["name"] = jsonText(name);
    row["description"] = jsonText(description);
    row["gst_number"] = jsonText(gstNumber);
    row["gst_percentage"] = gst;
    row["gst_type"] = jsonText(gstType);
    row["site_color"] = jsonText(color);
    row["logo_url"] = jsonText(m_store.baseUrl + QStringLiteral("/uploads/generated/logo%1.png").arg(id));
    row["is_active"] = 1;
    row["created_at"] = jsonText(m_store.nowText());
    m_store.businesses.add(std::move(row));
    return id;
}

qint64 DemoSeed::addUser(const QString& name, const QString& username, const QString& email,
                         const QString& password, const QString& role, std::optional<qint64> businessId) {
    OrderedJson row = OrderedJson::object();
    const qint64 id = m_store.users.nextId();
    row["id"] = id;
    row["name"] = jsonText(name);
    row["username"] = jsonText(username);
    row["email"] = jsonText(email);
    row["role"] = jsonText(role);
    row["business_id"] = businessId ? OrderedJson(*businessId) : OrderedJson(nullptr);
    row["created_at"] = jsonText(m_store.nowText());
    m_store.users.add(std::move(row));
    // Kept under the user's id beside the row, where updateUser replaces it and deleteUser removes
    // it.
    m_store.passwordHashes.insert(id, PasswordHash::make(password));
    return id;
}

qint64 DemoSeed::addCategory(qint64 businessId, const QString& name, qint64 gst) {
    OrderedJson row = OrderedJson::object();
    const qint64 id = m_store.categories.nextId();
    row["id"] = id;
    row["business_id"] = businessId;
    row["name"] = jsonText(name);
    row["description"] = jsonText(name + QStringLiteral(" of the shop"));
    row["gst_percentage"] = gst;
    row["created_at"] = jsonText(m_store.nowText());
    m_store.categories.add(std::move(row));
    return id;
}

// Adds a product and, if withMedia is set, a media row for its picture. Both carry the same
// address, built from the product's id, and image_url is set either way. seedLargeShop passes
// false, which spares the media table 100,000 rows.
qint64 DemoSeed::addProduct(qint64 businessId, qint64 categoryId, const QString& name, const QString& type,
                            double price, double salePrice, qint64 stock, const QString& barcode,
                            bool withMedia) {
    const qint64 id = m_store.products.nextId();
    const QString url = m_store.baseUrl + QStringLiteral("/uploads/generated/p%1.png").arg(id);
    OrderedJson mediaId = nullptr;
    if (withMedia) {
        OrderedJson media = OrderedJson::object();
        mediaId = m_store.media.nextId();
        media["id"] = mediaId;
        media["business_id"] = businessId;
        media["url"] = jsonText(url);
        media["file_name"] = jsonText(QStringLiteral("p%1.png").arg(id));
        media["size"] = 0;
        media["created_at"] = jsonText(m_store.nowText());
        m_store.media.add(std::move(media));
    }
    OrderedJson row = OrderedJson::object();
    row["id"] = id;
    row["business_id"] = businessId;
    row["name"] = jsonText(name);
    row["type"] = jsonText(type);
    row["category_id"] = categoryId;
    row["media_id"] = mediaId;
    row["stock"] = stock;
    row["price"] = price;
    row["sale_price"] = salePrice;
    row["gst_percentage"] = nullptr; // the category's rate applies
    row["barcode"] = jsonText(barcode);
    row["image_url"] = jsonText(url);
    row["created_at"] = jsonText(m_store.nowText());
    m_store.products.add(std::move(row));
    return id;
}

qint64 DemoSeed::addCustomer(qint64 businessId, const QString& name, const QString& phone,
                             const QString& email) {
    OrderedJson row = OrderedJson::object();
    const qint64 id = m_store.customers.nextId();
    row["id"] = id;
    row["business_id"] = businessId;
    row["name"] = jsonText(name);
    row["phone"] = phone.isEmpty() ? OrderedJson(nullptr) : jsonText(phone);
    row["email"] = email.isEmpty() ? OrderedJson(nullptr) : jsonText(email);
    // Recognises the walk-in customer by id, which works because run adds it before any other
    // customer.
    row["address"] =
        id == DemoStore::walkInCustomerId ? OrderedJson("In-Store Cash Counter") : OrderedJson(nullptr);
    row["created_at"] = jsonText(m_store.nowText());
    m_store.customers.add(std::move(row));
    return id;
}

qint64 DemoSeed::addSupplier(qint64 businessId, const QString& name, const QString& phone,
                             const QString& description) {
    OrderedJson row = OrderedJson::object();
    const qint64 id = m_store.suppliers.nextId();
    row["id"] = id;
    row["business_id"] = businessId;
    row["name"] = jsonText(name);
    row["phone"] = jsonText(phone);
    row["email"] = nullptr;
    row["description"] = jsonText(description);
    row["created_at"] = jsonText(m_store.nowText());
    m_store.suppliers.add(std::move(row));
    return id;
}

// Pads the seed to nine digits, weighs the twelve digits 1, 3, 1, 3 and so on, and appends what is
// missing to the next multiple of ten. Seed 1000001 gives 890001000001 with the sum 41, so the
// check digit is 9 and the code 8900010000019. Seeds must lie between 0 and 999999999: right(9)
// cuts longer ones, and two of them could then share a code.
QString DemoSeed::ean13(qint64 seed) {
    // 890 (India), then nine digits, then the check digit.
    QString digits = QStringLiteral("890") + QStringLiteral("%1").arg(seed, 9, 10, QLatin1Char('0')).right(9);
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits[i].digitValue() * (i % 2 ? 3 : 1);
    // The outer % 10 turns 10 into 0 when the sum is already a multiple of ten.
    return digits + QString::number((10 - sum % 10) % 10);
}

// ---- History through the interface ----

void DemoSeed::at(int daysAgo, int hour, int minute) {
    // Turns a wall-clock time in India, given as days back, hour and minute, into UTC and makes it
    // the store's present. 8:55 today becomes 03:25 UTC. The setting holds until the next call or
    // until run clears it.
    const QDateTime realNow = QDateTime::currentDateTimeUtc();
    // Days are counted from the date in India, not in UTC: at 20:00 UTC it is already 01:30 of the
    // next day there.
    const QDate day = realNow.addSecs(19800).date().addDays(-daysAgo);
    QDateTime when(day, QTime(hour, minute), QTimeZone::utc());
    when = when.addSecs(-19800); // India is 5 h 30 min ahead of UTC
    // Today's events may still lie ahead, such as the 14:00 sale when the seed runs at noon. They
    // are dated one minute back, so no record lies in the future.
    if (when > realNow)
        when = realNow.addSecs(-60);
    m_store.setClock(when);
}

// Builds the request in memory and hands it straight to DemoApi::handle, so no connection is
// needed. The token decides which member of staff acts.
OrderedJson DemoSeed::call(const char* method, const QString& path, const OrderedJson& body,
                           const QString& token) {
    HttpRequest request;
    request.method = method;
    request.setTarget(path.toUtf8());
    request.headers = {{"x-api-key", m_apiKey.toUtf8()}, {"x-user-token", token.toUtf8()}};
    request.body = dumpJson(body);
    const HttpResponse response = m_api.handle(request);
    // A refused request is printed and the seeding goes on, so one failed step leaves a gap in the
    // history instead of stopping the rest.
    if (response.status >= 300)
        QTextStream(stderr) << "demo seed: " << method << ' ' << path << " answered " << response.status
                            << ": " << response.body << Qt::endl;
    // With exceptions switched off, a body that is not JSON yields a discarded value instead of a
    // throw.
    return OrderedJson::parse(response.body.cbegin(), response.body.cend(), nullptr, false);
}

// Works out a complete bill from the prices and tax rates now in the store, then posts it. The
// business and product ids must exist, because the results of find are used directly.
OrderedJson DemoSeed::sell(qint64 businessId, const std::vector<std::pair<qint64, qint64>>& lines,
                           std::optional<qint64> customerId, const QString& method, bool paid,
                           double discountPercent, const QString& token) {
    const OrderedJson& business = *m_store.businesses.find(businessId);
    const bool included = textOf(business, "gst_type") == QLatin1String("included");
    double subtotal = 0, gst = 0;
    OrderedJson items = OrderedJson::array();
    for (const auto& [productId, quantity] : lines) {
        const OrderedJson& product = *m_store.products.find(productId);
        const double listPrice = realOf(product, "price");
        const double sale = realOf(product, "sale_price");
        // A sale price counts only if it is set and really lower: rice at 649 with 599 sells for
        // 599, dal at 165 with 0 sells for 165.
        const double price = sale > 0 && sale < listPrice ? sale : listPrice;
        const OrderedJson* category = m_store.categories.find(wholeOf(product, "category_id"));
        const double rate =
            category ? realOf(*category, "gst_percentage") : realOf(business, "gst_percentage");
        const double total = price * double(quantity);
        subtotal += total;
        // Included tax is taken out of the price, excluded tax comes on top. Two lassis at 65 in
        // the cafe hold 130 - 130 / 1.05 = 6.19 of tax and still cost 130. Two bags of rice at 599
        // bear 1198 * 5 / 100 = 59.90, which makes 1257.90 without a discount.
        gst += included ? total - total / (1 + rate / 100) : total * rate / 100;
        OrderedJson item = OrderedJson::object();
        item["product_id"] = productId;
        item["product_name"] = product["name"];
        item["price_used"] = rounded(price);
        item["quantity"] = quantity;
        item["discount_type"] = "fixed";
        item["discount_value"] = 0.0;
        item["discount_amount"] = 0;
        item["total_price"] = rounded(total);
        item["gst_amount"] = total * rate / 100;
        items.push_back(std::move(item));
    }
    const double discount = subtotal * discountPercent / 100;
    const double total = included ? subtotal - discount : subtotal - discount + gst;
    OrderedJson body = OrderedJson::object();
    body["business_id"] = businessId;
    body["bill_number"] = "";
    body["customer_id"] = customerId ? OrderedJson(*customerId) : OrderedJson(nullptr);
    body["user_id"] = 0;
    // The sums were built from unrounded amounts and are rounded once here, so the roundings of
    // single lines do not add up.
    body["subtotal"] = rounded(subtotal);
    body["discount_type"] = discountPercent > 0 ? "percentage" : "fixed";
    body["discount_value"] = discountPercent;
    body["discount_amount"] = rounded(discount);
    body["gst_type"] = included ? "included" : "excluded";
    body["gst_amount"] = rounded(gst);
    body["total_amount"] = rounded(total);
    body["payment_method"] = jsonText(method);
    if (method == QLatin1String("split")) {
        // The second part is the rest of the rounded total, not 40 percent rounded by itself, so
        // both parts add up to total_amount. A total of 1257.90 gives 755 in cash and 1258 - 755 =
        // 503 by upi.
        const double cash = rounded(total * 0.6);
        OrderedJson payments = OrderedJson::array();
        payments.push_back({{"payment_method", "cash"}, {"amount", cash}});
        payments.push_back({{"payment_method", "upi"}, {"amount", rounded(total) - cash}});
        body["payments"] = std::move(payments);
    }
    body["is_paid"] = paid;
    body["items"] = std::move(items);
    return call("POST", QStringLiteral("/api/bills"), body, token);
}

// Collects ten days of trade as closures and runs them at the end in order of time. The code is
// grouped by kind of event, but a shift closing needs the drawer as that day's sales left it, and
// a cancellation needs bills that already exist, so the calls must go out sorted. Events refer to
// products, customers and suppliers by position, which relies on these lists following the order
// in which run added them.
void DemoSeed::seedGrocer(qint64 businessId, const QString& adminToken, const QString& cashierToken) {
    std::vector<qint64> products;
    for (const OrderedJson* p : m_store.products.ofBusiness(businessId))
        products.push_back(wholeOf(*p, "id"));
    std::vector<qint64> customers;
    // The walk-in customer is filed under this shop too; without this test it could be drawn as
    // the named customer of an unpaid bill.
    for (const OrderedJson* c : m_store.customers.ofBusiness(businessId))
        if (wholeOf(*c, "id") != DemoStore::walkInCustomerId)
            customers.push_back(wholeOf(*c, "id"));
    std::vector<qint64> suppliers;
    for (const OrderedJson* s : m_store.suppliers.ofBusiness(businessId))
        suppliers.push_back(wholeOf(*s, "id"));
    // Sales take only what is well stocked, so the low-stock list shows the seeded shortages.
    const auto stocked = [&] {
        // Looks up the present stock at each draw and tries again below 10. Finding a product is
        // the only way out of the loop, so the goods list needs entries that stay at 10 or more.
        for (;;) {
            const qint64 id = products[m_random() % products.size()];
            if (wholeOf(*m_store.products.find(id), "stock") >= 10)
                return id;
        }
    };
    // An order line at four fifths of the shelf price.
    const auto line = [&](qint64 productIndex, qint64 quantity) {
        // Reckons from price, not from the sale price: rice at 649 is ordered at 519.20, although
        // it sells for 599.
        const OrderedJson& product = *m_store.products.find(products[size_t(productIndex)]);
        return OrderedJson{{"product_id", product["id"]},
                           {"product_name", product["name"]},
                           {"quantity", quantity},
                           {"unit_cost", money(realOf(product, "price") * 0.8)},
                           {"tax_rate", 5.0}};
    };
    // Counts back from the end of the shop's bills: 0 is the last one, 1 the one before. More than
    // fromEnd bills must exist, so call it inside an event that runs after enough sales, not while
    // events are being collected.
    const auto billAt = [&](size_t fromEnd) {
        return wholeOf(*m_store.bills.ofBusiness(businessId).rbegin()[fromEnd], "id");
    };

    // The events of the last ten days in the order they happened: minutes since the first
    // morning, then what happened.
    std::multimap<int, std::function<void()>> events;
    // Minute 0 is midnight nine days ago: 9:30 eight days ago becomes 1440 + 570 = 2010, and 8:55
    // today 9 * 1440 + 535 = 13495. Events of the same minute keep the order in which they were
    // added, as a multimap guarantees. The wrapper copies its arguments, which are gone when the
    // event runs, and sets the clock first.
    const auto on = [&](int daysAgo, int hour, int minute, std::function<void()> event) {
        events.emplace((9 - daysAgo) * 1440 + hour * 60 + minute, [=, this] {
            at(daysAgo, hour, minute);
            event();
        });
    };

    // Events may capture the lists and lambdas above by reference, because they all run before
    // this function returns.
    on(9, 9, 0, [&] {
        call("POST", QStringLiteral("/api/cash-drawer/adjust"),
             {{"business_id", businessId},
              {"type", "cash_in"},
              {"amount", 3000.0},
              {"notes", "Opening float"}},
             adminToken);
        call("POST", QStringLiteral("/api/expenses"),
             {{"business_id", businessId},
              {"title", "Shop rent"},
              {"amount", 18000.0},
              {"expense_type", "rent"},
              {"notes", "Monthly rent"},
              {"deduct_from_cash", false}},
             adminToken);
    });
    // A delivery ordered and received in one go, booked as an expense.
    on(8, 9, 30, [&] {
        call("POST", QStringLiteral("/api/purchases/orders"),
             {{"business_id", businessId},
              {"supplier_id", suppliers[0]},
              {"expected_date", nullptr},
              {"discount_amount", 0.0},
              {"notes", "Weekly staples"},
              {"items", OrderedJson::array({line(0, 20), line(6, 20), line(24, 20)})},
              {"confirm_immediately", true},
              {"add_to_expense", true},
              {"deduct_from_cash", false}},
             adminToken);
    });
    // Nine days of trade, two to four bills a day; every evening but today's the shift closes.
    const char* methods[] = {"cash", "upi", "card", "cash", "split", "upi"};
    // Runs on across the days and fixes the pattern of the bills: every seventh from number 3 is
    // unpaid, every third has a named customer, and every fifth from number 4 gets 5 percent off.
    // Sale 3 is thus unpaid under a customer's name, and sale 4 is a split payment with the
    // discount.
    int sale = 0;
    for (int day = 8; day >= 0; --day) {
        // Two to four bills, in the hours from 10, 12, 14 and 16 o'clock, so the last is in well
        // before the shift closes at 21:30.
        const int count = 2 + int(m_random() % 3);
        for (int n = 0; n < count; ++n, ++sale) {
            const bool due = sale % 7 == 3;
            const bool named = due || sale % 3 == 0;
            const QString method = QLatin1String(methods[sale % 6]);
            const double discount = sale % 5 == 4 ? 5 : 0;
            // Captured by value, because the variables of this pass of the loop are gone when the
            // event runs. The goods and the customer are drawn only then, so stocked sees the
            // stock of that moment and not that of the start.
            on(day, 10 + n * 2, int(m_random() % 60), [=, this] {
                std::vector<std::pair<qint64, qint64>> lines;
                const int kinds = 1 + int(m_random() % 4);
                for (int k = 0; k < kinds; ++k)
                    lines.emplace_back(stocked(), 1 + qint64(m_random() % 3));
                const std::optional<qint64> customer =
                    named ? std::optional<qint64>(customers[m_random() % customers.size()]) : std::nullopt;
                sell(businessId, lines, customer, method, !due, discount, cashierToken);
            });
        }
        if (day > 0)
            on(day, 21, 30, [=, this] {
                // Read when the event runs, after the day's sales and drawer movements, so the
                // counted cash equals the balance. On day 4 the count is 50 lower, and only that
                // closing sets adjust_drawer.
                const double balance = m_store.drawerBalance(businessId);
                const bool short50 = day == 4; // one evening came up short
                call("POST", QStringLiteral("/api/cash-drawer/shifts/close"),
                     {{"business_id", businessId},
                      {"actual_cash", short50 ? balance - 50 : balance},
                      {"notes", short50 ? OrderedJson("Short by 50") : OrderedJson(nullptr)},
                      {"adjust_drawer", short50}},
                     adminToken);
            });
    }
    on(6, 11, 0, [&] {
        call("POST", QStringLiteral("/api/stock-adjustments"),
             {{"business_id", businessId},
              {"product_id", products[8]},
              {"reason", "damaged"},
              {"adjustment_type", "decrease"},
              {"quantity", 2},
              {"notes", "Cups split in the cooler"}},
             adminToken);
    });
    on(5, 13, 0, [&] {
        call("POST", QStringLiteral("/api/expenses"),
             {{"business_id", businessId},
              {"title", "Electricity bill"},
              {"amount", 3240.0},
              {"expense_type", "utilities"},
              {"deduct_from_cash", false}},
             adminToken);
    });
    on(5, 18, 10, [&] {
        // Four days with at least two sales each have been played by now, so there is a bill
        // before the last one to cancel.
        call("POST", QStringLiteral("/api/bills/%1/cancel").arg(billAt(1)), OrderedJson::object(),
             adminToken);
    });
    on(4, 15, 20, [&] {
        // Name and price are written out here and must match entry 10 of grocerProducts, whose
        // sale price is 129.
        call("POST", QStringLiteral("/api/returns"),
             {{"business_id", businessId},
              {"customer_id", customers[0]},
              {"bill_id", nullptr},
              {"reason", "Damaged packaging"},
              {"notes", nullptr},
              {"items", OrderedJson::array({{{"product_id", products[10]},
                                             {"product_name", "Cheese Slices 200 g"},
                                             {"quantity", 1},
                                             {"unit_price", 129.0}}})},
              {"deduct_from_cash", true}},
             adminToken);
    });
    on(3, 16, 30, [&] {
        for (const OrderedJson* bill : m_store.bills.ofBusiness(businessId))
            if (!flagOf(*bill, "is_paid") && !flagOf(*bill, "is_cancelled")) {
                call("POST", QStringLiteral("/api/bills/%1/settle").arg(wholeOf(*bill, "id")),
                     {{"payment_method", "upi"}}, cashierToken);
                // One settled bill is enough; the other unpaid ones stay due. Leaving here also
                // means the list is not walked further after the request has changed the store.
                break;
            }
    });
    on(2, 17, 40, [&] {
        call("POST", QStringLiteral("/api/bills/%1/cancel").arg(billAt(0)), OrderedJson::object(),
             adminToken);
    });
    on(1, 9, 30, [&] {
        call("POST", QStringLiteral("/api/stock-adjustments"),
             {{"business_id", businessId},
              {"product_id", products[12]},
              {"reason", "expired"},
              {"adjustment_type", "decrease"},
              {"quantity", 3}},
             adminToken);
    });
    // A customer changed their mind about one item of a paid bill.
    on(1, 17, 5, [&] {
        // Searches backwards from the end of the list for a bill that is paid, not cancelled and
        // has more than one item, so something is left on it afterwards. If none qualifies,
        // nothing is posted.
        const auto bills = m_store.bills.ofBusiness(businessId);
        for (auto it = bills.rbegin(); it != bills.rend(); ++it) {
            const OrderedJson& bill = **it;
            if (bill["items"].size() > 1 && flagOf(bill, "is_paid") && !flagOf(bill, "is_cancelled")) {
                call("POST",
                     QStringLiteral("/api/bills/%1/items/%2/cancel")
                         .arg(wholeOf(bill, "id"))
                         .arg(wholeOf(bill["items"][0], "id")),
                     OrderedJson::object(), adminToken);
                break;
            }
        }
    });
    on(1, 17, 45, [&] {
        call("POST", QStringLiteral("/api/expenses"),
             {{"business_id", businessId},
              {"title", "Tea and snacks for staff"},
              {"amount", 240.0},
              {"expense_type", "staff"},
              {"deduct_from_cash", true}},
             adminToken);
    });
    // An order waiting for its delivery.
    on(1, 18, 0, [&] {
        // The lines are paneer, butter and fruit cake; the last two are among the goods that start
        // out short.
        call("POST", QStringLiteral("/api/purchases/orders"),
             {{"business_id", businessId},
              {"supplier_id", suppliers[1]},
              {"expected_date",
               m_store.today().addDays(2).toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
              {"discount_amount", 50.0},
              {"notes", "Dairy and bakery restock"},
              {"items", OrderedJson::array({line(7, 12), line(9, 24), line(17, 10)})},
              {"confirm_immediately", false},
              {"add_to_expense", true},
              {"deduct_from_cash", true}},
             adminToken);
    });
    // Today's shift, opened with change for the till.
    on(0, 8, 55, [&] {
        // Added last, but sorted ahead of today's sales, which start at 10:00 at the earliest.
        call("POST", QStringLiteral("/api/cash-drawer/adjust"),
             {{"business_id", businessId},
              {"type", "cash_in"},
              {"amount", 500.0},
              {"notes", "Change for the till"}},
             adminToken);
    });
    // Up to here the map has only been filled; the requests go out in this loop, oldest first, so
    // it has to stay last.
    for (auto& [minute, event] : events)
        event();
}

// Plays a smaller history directly, without an event map: the cafe closes no shift, and none of
// its steps looks up an earlier one. Twelve sales are spread over four days, in the hours from 8,
// 11 and 14 o'clock.
void DemoSeed::seedCafe(qint64 businessId, const QString& adminToken, const QString& cashierToken) {
    std::vector<qint64> products;
    for (const OrderedJson* p : m_store.products.ofBusiness(businessId))
        products.push_back(wholeOf(*p, "id"));
    at(3, 7, 30);
    call("POST", QStringLiteral("/api/cash-drawer/adjust"),
         {{"business_id", businessId}, {"type", "cash_in"}, {"amount", 1000.0}, {"notes", "Opening float"}},
         adminToken);
    const char* methods[] = {"cash", "upi", "cash", "card"};
    int sale = 0;
    for (int day = 3; day >= 0; --day)
        for (int n = 0; n < 3; ++n, ++sale) {
            at(day, 8 + n * 3, int(m_random() % 60));
            std::vector<std::pair<qint64, qint64>> lines = {{products[m_random() % products.size()], 2},
                                                            {products[m_random() % products.size()], 1}};
            sell(businessId, lines, std::nullopt, QLatin1String(methods[sale % 4]), sale != 5, 0,
                 cashierToken);
        }
    // Posted after the sales but dated among them: the clock, not the order of the calls, gives
    // the step its time.
    at(2, 14, 0);
    call("POST", QStringLiteral("/api/expenses"),
         {{"business_id", businessId},
          {"title", "Milk and vegetables"},
          {"amount", 1850.0},
          {"expense_type", "stock"},
          {"deduct_from_cash", true}},
         adminToken);
}

// Writes 20 categories, 100,000 generated products and two customers straight into the tables,
// with no trading history.
void DemoSeed::seedLargeShop(qint64 businessId) {
    static const char* brands[] = {"Amrit", "Bharat",   "Chandan", "Desi",   "Ekta",
                                   "Ganga", "Himalaya", "Indus",   "Jaipur", "Kaveri",
                                   "Lotus", "Malabar",  "Narmada", "Orchid", "Prakriti"};
    static const char* goods[] = {"Rice",   "Dal",      "Atta",      "Besan",      "Poha",   "Sooji", "Tea",
                                  "Coffee", "Biscuits", "Namkeen",   "Pickle",     "Papad",  "Jam",   "Honey",
                                  "Soap",   "Shampoo",  "Detergent", "Toothpaste", "Masala", "Oil"};
    static const char* sizes[] = {"100 g", "200 g", "250 g",  "500 g",     "1 kg",      "2 kg",
                                  "5 kg",  "1 L",   "500 ml", "Pack of 2", "Pack of 4", "Family Pack"};
    constexpr int goodsCount = int(std::size(goods));
    std::vector<qint64> categories;
    // One category per entry of goods, in the same order, so categories[good] fits below. The tax
    // rate is drawn from 0, 6, 12 and 18.
    for (const char* name : goods)
        categories.push_back(addCategory(businessId, QString::fromLatin1(name), (m_random() % 4) * 6));
    for (qint64 i = 0; i < 100000; ++i) {
        const int good = int(i % goodsCount);
        // The word lists turn at different speeds: the good changes with each product, the size
        // after 7, the brand after 20. For i = 25 this gives "Bharat Sooji 500 g #26". The running
        // number keeps names apart when the words repeat.
        const QString name =
            QStringLiteral("%1 %2 %3 #%4")
                .arg(QLatin1String(brands[(i / goodsCount) % std::size(brands)]), QLatin1String(goods[good]),
                     QLatin1String(sizes[(i / 7) % std::size(sizes)]))
                .arg(i + 1);
        // Whole prices from 10 to 1999. Every ninth product, beginning with the first, also gets a
        // sale price a tenth lower, so 500 becomes 450.
        const double price = double(10 + m_random() % 1990);
        addProduct(businessId, categories[size_t(good)], name, QStringLiteral("package"), price,
                   i % 9 == 0 ? double(std::llround(price * 0.9)) : 0.0, qint64(m_random() % 250),
                   ean13(3000000 + i), false);
    }
    addCustomer(businessId, QStringLiteral("Sunita Rao"), QStringLiteral("9820012345"), QString());
    addCustomer(businessId, QStringLiteral("Imran Qureshi"), QStringLiteral("9870054321"), QString());
}

// Order matters here: the walk-in customer comes before all others to receive id 1, each shop
// before its staff, categories before their goods, and all of these before the sessions and the
// history that use them. A second run on the same store would add the shops and accounts again,
// since the add functions do not look for duplicates.
void DemoSeed::run(bool largeShop) {
    m_store.branding = {{"platform_name", "Talvik POS"},
                        {"platform_title", "Sign In to Your Portal"},
                        {"platform_tagline", "Access your store terminal or administrative console"},
                        {"platform_logo", "assets/brand/png/logo-horizontal.png"}};
    m_store.platformSettings = {{"windows_download_url", "https://veskora.app/downloads/kelvara.exe"},
                                {"mac_download_url", "https://veskora.app/downloads/kelvara.dmg"},
                                {"ubuntu_download_url", "https://veskora.app/downloads/kelvara.deb"},
                                {"android_download_url", "https://veskora.app/downloads/kelvara.apk"},
                                {"iphone_download_url", "https://veskora.app/downloads/kelvara.ipa"},
                                {"web_app_url", "https://veskora.app"},
                                {"app_version", "1.0.0"},
                                {"app_release_notes", ""},
                                {"app_force_update", "0"}};
    // One day before the first event of the history, so shops, accounts and goods are older than
    // what happens to them.
    at(10, 8, 0);

    // The walk-in customer is shared by every shop and always has id 1.
    addCustomer(1, QStringLiteral("Walk-in Customer"), QStringLiteral("0000000000"), QString());
    addUser(QStringLiteral("Platform Owner"), QStringLiteral("superadmin"),
            QStringLiteral("owner@veskora.demo"), QStringLiteral("super123"), QStringLiteral("superadmin"),
            std::nullopt);

    // The first shop to be added, and so the store 1 under which the walk-in customer was filed
    // above.
    const qint64 grocer = addBusiness(
        QStringLiteral("Green Basket Grocers"), QStringLiteral("Fresh groceries daily"),
        QStringLiteral("27ABCDE1234F1Z5"), 18.0, QStringLiteral("excluded"), QStringLiteral("emerald"));
    const qint64 grocerAdmin = addUser(QStringLiteral("Anita Sharma"), QStringLiteral("admin"),
                                       QStringLiteral("anita@greenbasket.demo"), QStringLiteral("admin123"),
                                       QStringLiteral("admin"), grocer);
    addUser(QStringLiteral("Vikram Patel"), QStringLiteral("manager"),
            QStringLiteral("vikram@greenbasket.demo"), QStringLiteral("manager123"),
            QStringLiteral("manager"), grocer);
    const qint64 grocerCashier = addUser(QStringLiteral("Ravi Kumar"), QStringLiteral("cashier"),
                                         QStringLiteral("ravi@greenbasket.demo"),
                                         QStringLiteral("cashier123"), QStringLiteral("cashier"), grocer);
    std::vector<qint64> grocerCategories;
    // The full name is needed because the local vector of ids hides the list of the same name.
    for (const CategorySeed& c : ::veskora::demo::grocerCategories)
        grocerCategories.push_back(addCategory(grocer, QString::fromUtf8(c.name), c.gst));
    // Runs on from the grocer into the cafe. The 48 groceries get the barcode seeds 1000001 to
    // 1000048 and the 12 cafe products 2000049 to 2000060; the large shop counts from 3000000, so
    // no barcode occurs twice.
    qint64 seq = 0;
    for (const ProductSeed& p : grocerProducts)
        addProduct(grocer, grocerCategories[size_t(p.category)], QString::fromUtf8(p.name),
                   QStringLiteral("package"), p.price, p.salePrice, p.stock, ean13(1000000 + ++seq), true);
    addCustomer(grocer, QStringLiteral("Priya Nair"), QStringLiteral("9876543210"),
                QStringLiteral("priya@example.in"));
    addCustomer(grocer, QStringLiteral("Arjun Mehta"), QStringLiteral("9811122233"), QString());
    addCustomer(grocer, QStringLiteral("Fatima Sheikh"), QStringLiteral("9822233344"), QString());
    addCustomer(grocer, QStringLiteral("Rahul Verma"), QStringLiteral("9833344455"),
                QStringLiteral("rahul.v@example.in"));
    addCustomer(grocer, QStringLiteral("Lakshmi Iyer"), QStringLiteral("9844455566"), QString());
    addCustomer(grocer, QStringLiteral("Gurpreet Singh"), QStringLiteral("9855566677"), QString());
    addSupplier(grocer, QStringLiteral("Shree Ganesh Traders"), QStringLiteral("02224567890"),
                QStringLiteral("Rice, pulses and flour"));
    addSupplier(grocer, QStringLiteral("Nandini Dairy Distributors"), QStringLiteral("08023456789"),
                QStringLiteral("Milk, paneer and bakery"));
    addSupplier(grocer, QStringLiteral("CleanHome Supplies"), QStringLiteral("04423456781"),
                QStringLiteral("Household and personal care"));

    // Prices here include tax, while the grocer's exclude it, so the history takes sell through
    // both of its tax branches.
    const qint64 cafe = addBusiness(
        QStringLiteral("Chai Corner Cafe"), QStringLiteral("Tea, snacks and meals"),
        QStringLiteral("29PQRSX6789K1Z2"), 5.0, QStringLiteral("included"), QStringLiteral("#B45309"));
    const qint64 cafeAdmin = addUser(QStringLiteral("Meera Joshi"), QStringLiteral("cafe.admin"),
                                     QStringLiteral("meera@chaicorner.demo"), QStringLiteral("admin123"),
                                     QStringLiteral("admin"), cafe);
    addUser(QStringLiteral("Sanjay Das"), QStringLiteral("cafe.manager"),
            QStringLiteral("sanjay@chaicorner.demo"), QStringLiteral("manager123"), QStringLiteral("manager"),
            cafe);
    const qint64 cafeCashier = addUser(QStringLiteral("Pooja Reddy"), QStringLiteral("cafe.cashier"),
                                       QStringLiteral("pooja@chaicorner.demo"), QStringLiteral("cashier123"),
                                       QStringLiteral("cashier"), cafe);
    std::vector<qint64> cafeCategories;
    for (const CategorySeed& c : ::veskora::demo::cafeCategories)
        cafeCategories.push_back(addCategory(cafe, QString::fromUtf8(c.name), c.gst));
    for (const ProductSeed& p : cafeProducts)
        addProduct(cafe, cafeCategories[size_t(p.category)], QString::fromUtf8(p.name),
                   QStringLiteral("cooked"), p.price, p.salePrice, p.stock, ean13(2000000 + ++seq), true);
    addCustomer(cafe, QStringLiteral("Karan Malhotra"), QStringLiteral("9866677788"), QString());
    addSupplier(cafe, QStringLiteral("Hill Valley Tea Estate"), QStringLiteral("03732456789"),
                QStringLiteral("Tea leaves and spices"));

    // accounts takes the same flag; given another value, it would list logins that do not match
    // the store.
    if (largeShop) {
        const qint64 mega = addBusiness(
            QStringLiteral("Mega Mart Superstore"), QStringLiteral("Everything under one roof"),
            QStringLiteral("07LMNOP4321Q1Z9"), 12.0, QStringLiteral("excluded"), QStringLiteral("indigo"));
        addUser(QStringLiteral("Deepak Chauhan"), QStringLiteral("mega.admin"),
                QStringLiteral("deepak@megamart.demo"), QStringLiteral("admin123"), QStringLiteral("admin"),
                mega);
        addUser(QStringLiteral("Kavita Menon"), QStringLiteral("mega.cashier"),
                QStringLiteral("kavita@megamart.demo"), QStringLiteral("cashier123"),
                QStringLiteral("cashier"), mega);
        seedLargeShop(mega);
    }

    // The history, played as the shops' staff; these sessions end with the seed.
    const QString tokens[] = {m_store.startSession(grocerAdmin), m_store.startSession(grocerCashier),
                              m_store.startSession(cafeAdmin), m_store.startSession(cafeCashier)};
    // Positions 0 and 1 are the grocer's administrator and cashier, 2 and 3 the cafe's. The
    // cashier's token rings up sales and settles a bill, the administrator's does the rest.
    seedGrocer(grocer, tokens[0], tokens[1]);
    seedCafe(cafe, tokens[2], tokens[3]);
    for (const QString& token : tokens)
        m_store.endSession(token);
    // Gives the store back the real time; otherwise it would stay at the last moment set by
    // seedCafe, two days ago at 14:00.
    m_store.setClock(std::nullopt);
}

} // namespace veskora::demo

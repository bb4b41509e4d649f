/*
 * Builds a shop for tests: canned JSON becomes the fake service's answers, and a repository
 * pointed at that service feeds the till. Tills get their settings through a callback, so a change
 * a test makes shows at the next read. Call setUp before using the fixture's members, and tearDown
 * while the fixture still exists.
 */
#include "shop_fixture.h"

#include "service_config.h"

namespace veskora::test {

using namespace Qt::StringLiterals;

// Edge cases beyond the prices: product 1's barcode has spaces around it, product 3 has a null
// category while 4 and 6 leave the field out, and product 5's sale price equals its list price.
const QByteArray kTillProducts = R"([
 {"id":1,"business_id":12,"name":"Masala Tea","type":"cooked","category_id":1,"stock":5,"price":100,"sale_price":80,"gst_percentage":null,"barcode":" 8901 "},
 {"id":2,"business_id":12,"name":"Cab","type":"package","category_id":2,"stock":5,"price":50,"sale_price":0,"gst_percentage":5,"barcode":null},
 {"id":3,"business_id":12,"name":"Soap Bar","type":"package","category_id":null,"stock":5,"price":40,"sale_price":0,"gst_percentage":0,"barcode":"XAB1"},
 {"id":4,"business_id":12,"name":"Dup code","type":"package","stock":5,"price":10,"barcode":"xab1"},
 {"id":5,"business_id":12,"name":"Plain","type":"package","category_id":2,"stock":5,"price":100,"sale_price":100},
 {"id":6,"business_id":12,"name":"Offer Pack","type":"package","stock":5,"price":100,"sale_price":120}
])";
const QByteArray kTillCategories =
    R"([{"id":1,"business_id":12,"name":"Drinks","gst_percentage":12},{"id":2,"business_id":12,"name":"Misc","gst_percentage":0}])";

ShopScript ShopScript::tillCatalogue() {
    ShopScript s;
    s.products = kTillProducts;
    s.categories = kTillCategories;
    s.dues = R"({"count":2,"total":450.5})";
    return s;
}

std::shared_ptr<const Product> shopProduct(qint64 id, const QString& name, double price,
                                           const ProductExtras& extras) {
    Product p;
    p.id = id;
    p.businessId = kShop;
    p.name = name;
    p.price = price;
    p.salePrice = extras.salePrice;
    p.categoryId = extras.category;
    p.gstPercentage = extras.gst;
    return std::make_shared<const Product>(p);
}

Customer shopCustomer(qint64 id, const QString& name, std::optional<QString> phone) {
    Customer c;
    c.id = id;
    c.businessId = kShop;
    c.name = name;
    c.phone = std::move(phone);
    return c;
}

void ShopFixture::setUp(const ShopScript& script) {
    ApiService::timeLimits().standard = std::chrono::milliseconds(3000);
    fake = std::make_unique<FakeService>();
    fake->start();
    fake->on("GET", "/api/products", 200, script.products);
    fake->on("GET", "/api/categories", 200, script.categories);
    fake->on("GET", "/api/dues", 200, script.dues);
    fake->on("GET", "/api/customers", 200, script.customers);
    platform = std::make_unique<FakePlatform>();
    // Comes after start(), because the base URL contains the port the service listens on.
    config = configFor(fake->baseUrl(), kShop);
    repo = std::make_unique<DataRepository>(config);
    settings = StoreSettings{};
    settings.gstPercentage = 18;
    settings.gstType = u"excluded"_s;
    if (script.withTill)
        pos = makeTill();
    // Cleared last, so lines logged during the set-up don't count as the test's own.
    debugLines().clear();
}

void ShopFixture::tearDown() {
    // Users go before what they use: the till was built on *repo, and the repository's
    // configuration points at the fake service.
    pos.reset();
    repo.reset();
    platform.reset();
    fake.reset();
}

std::unique_ptr<PosProvider> ShopFixture::makeTill() {
    // The callback holds this, so the fixture must stay in place and outlive every till made here.
    return std::make_unique<PosProvider>(*repo, [this] { return settings; });
}

// Members are built in declaration order, so settings must stay declared first: auth and pos take
// its repository. The address and shop are set only afterwards, in the body.
AppProviders::AppProviders(const QString& baseUrl, qint64 businessId)
    : auth(&settings.repository()), pos(settings.repository(), [this] { return settings.storeSettings(); }) {
    settings.config->apiBaseUrl = baseUrl;
    settings.repository().setBusinessId(businessId);
}

} // namespace veskora::test

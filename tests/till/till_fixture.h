#pragma once

// Shared set-up of the till tests: a fake service with a small catalogue, a repository for shop
// 12, the fake platform's preference store and settings the tests can change.

#include "fake_platform.h"
#include "fake_service.h"

#include "config/db_config.h"
#include "models/customer.h"
#include "models/product.h"
#include "models/store_settings.h"
#include "providers/pos_provider.h"
#include "services/api_service.h"
#include "services/data_repository.h"
#include "services/service_error.h"

#include <QCoro/QCoroTask>

#include <QStringList>
#include <memory>

namespace veskora::till_test {

using namespace Qt::StringLiterals;

inline QStringList& debugLines() {
    static QStringList lines;
    return lines;
}

inline void collectDebug(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg)
        debugLines().append(message);
}

inline bool logged(const QString& prefix) {
    for (const QString& line : debugLines())
        if (line.startsWith(prefix))
            return true;
    return false;
}

// Six products: an offer price with the category's rate, own rates (5 and 0), no rate and no
// category, a category of rate 0, and an offer above the list price.
inline const QByteArray kProducts = R"([
 {"id":1,"business_id":12,"name":"Masala Tea","type":"cooked","category_id":1,"stock":5,"price":100,"sale_price":80,"gst_percentage":null,"barcode":" 8901 "},
 {"id":2,"business_id":12,"name":"Cab","type":"package","category_id":2,"stock":5,"price":50,"sale_price":0,"gst_percentage":5,"barcode":null},
 {"id":3,"business_id":12,"name":"Soap Bar","type":"package","category_id":null,"stock":5,"price":40,"sale_price":0,"gst_percentage":0,"barcode":"XAB1"},
 {"id":4,"business_id":12,"name":"Dup code","type":"package","stock":5,"price":10,"barcode":"xab1"},
 {"id":5,"business_id":12,"name":"Plain","type":"package","category_id":2,"stock":5,"price":100,"sale_price":100},
 {"id":6,"business_id":12,"name":"Offer Pack","type":"package","stock":5,"price":100,"sale_price":120}
])";
inline const QByteArray kCategories =
    R"([{"id":1,"business_id":12,"name":"Drinks","gst_percentage":12},{"id":2,"business_id":12,"name":"Misc","gst_percentage":0}])";

inline std::shared_ptr<const Product> makeProduct(qint64 id, const QString& name, double price,
                                                  std::optional<double> gst = std::nullopt,
                                                  double salePrice = 0) {
    Product p;
    p.id = id;
    p.businessId = 12;
    p.name = name;
    p.price = price;
    p.salePrice = salePrice;
    p.gstPercentage = gst;
    return std::make_shared<const Product>(p);
}

inline Customer makeCustomer(qint64 id, const QString& name, std::optional<QString> phone) {
    Customer c;
    c.id = id;
    c.businessId = 12;
    c.name = name;
    c.phone = std::move(phone);
    return c;
}

// QCoro::waitFor does not carry an exception out of the task (it would wait for ever), so a task
// that may throw runs inside this one, which gives its failure text ("" when it succeeded).
template <class T> QCoro::Task<QString> failureOf(QCoro::Task<T> task) {
    try {
        co_await task;
    } catch (const std::exception& e) {
        co_return ServiceError::describe(e);
    }
    co_return QString();
}

struct TillFixture {
    std::unique_ptr<test::FakeService> fake;
    std::unique_ptr<test::FakePlatform> platform;
    std::shared_ptr<DbConfig> config;
    std::unique_ptr<DataRepository> repo;
    StoreSettings settings;

    void setUp() {
        ApiService::timeLimits().standard = std::chrono::milliseconds(3000);
        fake = std::make_unique<test::FakeService>();
        fake->start();
        fake->on("GET", "/api/products", 200, kProducts);
        fake->on("GET", "/api/categories", 200, kCategories);
        fake->on("GET", "/api/dues", 200, R"({"count":2,"total":450.5})");
        fake->on("GET", "/api/customers", 200, "[]");
        platform = std::make_unique<test::FakePlatform>();
        config = std::make_shared<DbConfig>();
        config->apiBaseUrl = fake->baseUrl();
        config->businessId = 12;
        repo = std::make_unique<DataRepository>(config);
        settings = StoreSettings{};
        settings.gstPercentage = 18;
        settings.gstType = u"excluded"_s;
        debugLines().clear();
    }

    void tearDown() {
        repo.reset();
        platform.reset();
        fake.reset();
    }

    std::unique_ptr<PosProvider> makeTill() {
        return std::make_unique<PosProvider>(*repo, [this] { return settings; });
    }

    test::FakePreferenceStore& prefs() { return *platform->preferences; }
};

} // namespace veskora::till_test

#pragma once

// Shared set-up of the till dialog tests: a fake service for shop 12, a repository and a till over
// it, the fake platform's preference store, and the light or dark theme.

#include "fake_platform.h"
#include "fake_service.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/db_config.h"
#include "models/customer.h"
#include "models/product.h"
#include "models/store_settings.h"
#include "providers/pos_provider.h"
#include "services/api_service.h"
#include "services/data_repository.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace veskora::dialogs_test {

using namespace Qt::StringLiterals;

inline void applyTheme(bool dark) {
    AppTheme::setCurrentSiteColor(u"emerald"_s);
    const AppStyle style =
        dark ? AppTheme::getDarkTheme(u"emerald"_s) : AppTheme::getLightTheme(u"emerald"_s);
    style.apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
}

inline std::shared_ptr<const Product> makeProduct(qint64 id, const QString& name, double price,
                                                  std::optional<qint64> category = std::nullopt,
                                                  double salePrice = 0, std::optional<double> gst = 0.0) {
    Product p;
    p.id = id;
    p.businessId = 12;
    p.name = name;
    p.price = price;
    p.salePrice = salePrice;
    p.categoryId = category;
    p.gstPercentage = gst;
    return std::make_shared<const Product>(p);
}

struct DialogsFixture {
    std::unique_ptr<test::FakeService> fake;
    std::unique_ptr<test::FakePlatform> platform;
    std::shared_ptr<DbConfig> config;
    std::unique_ptr<DataRepository> repo;
    std::unique_ptr<PosProvider> pos;
    StoreSettings settings;

    void setUp() {
        ApiService::timeLimits().standard = std::chrono::milliseconds(3000);
        fake = std::make_unique<test::FakeService>();
        fake->start();
        fake->on("GET", "/api/products", 200, "[]");
        fake->on("GET", "/api/categories", 200, "[]");
        fake->on("GET", "/api/dues", 200, R"({"count":0,"total":0})");
        fake->on("GET", "/api/customers", 200, "[]");
        platform = std::make_unique<test::FakePlatform>();
        config = std::make_shared<DbConfig>();
        config->apiBaseUrl = fake->baseUrl();
        config->businessId = 12;
        repo = std::make_unique<DataRepository>(config);
        settings = StoreSettings{};
        settings.gstPercentage = 18;
        settings.gstType = u"excluded"_s;
        pos = std::make_unique<PosProvider>(*repo, [this] { return settings; });
    }

    void tearDown() {
        pos.reset();
        repo.reset();
        platform.reset();
        fake.reset();
    }
};

} // namespace veskora::dialogs_test

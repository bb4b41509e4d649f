#pragma once

// A shop against the fake service, as the till and its dialogs see it: the fake service with the
// till's reads scripted, the fake platform's preference store, a repository for shop 12, the
// settings the till reads (which a test may change) and, when asked for, a till over them. Also
// the providers wired as the application frame wires them.

#include "fake_platform.h"
#include "fake_service.h"
#include "log_capture.h"

#include "config/db_config.h"
#include "models/customer.h"
#include "models/product.h"
#include "models/store_settings.h"
#include "providers/auth_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/api_service.h"
#include "services/data_repository.h"

#include <QByteArray>
#include <memory>
#include <optional>

namespace veskora::test {

inline constexpr qint64 kShop = 12;

// Six products of shop 12: an offer price with the category's rate, own rates (5 and 0), no rate
// and no category, a category of rate 0, and an offer above the list price. Two of them share a
// barcode but for its case.
extern const QByteArray kTillProducts;
// Their two categories: "Drinks" at 12 % and "Misc" at 0 %.
extern const QByteArray kTillCategories;

// What the service answers to the till's reads when the fixture starts.
struct ShopScript {
    QByteArray products = "[]";
    QByteArray categories = "[]";
    QByteArray dues = R"({"count":0,"total":0})";
    QByteArray customers = "[]";
    // Makes ShopFixture::pos in setUp.
    bool withTill = false;

    // The six products, their categories and two pending dues of 450.50 in all.
    static ShopScript tillCatalogue();
};

// What a shop-12 product may have besides id, name and price.
struct ProductExtras {
    std::optional<qint64> category;
    double salePrice = 0;
    std::optional<double> gst;
};
std::shared_ptr<const Product> shopProduct(qint64 id, const QString& name, double price,
                                           const ProductExtras& extras = {});
Customer shopCustomer(qint64 id, const QString& name, std::optional<QString> phone);

struct ShopFixture {
    std::unique_ptr<FakeService> fake;
    std::unique_ptr<FakePlatform> platform;
    std::shared_ptr<DbConfig> config;
    std::unique_ptr<DataRepository> repo;
    std::unique_ptr<PosProvider> pos; // made by setUp with ShopScript::withTill
    // 18 % GST, prices without it; read by every till the fixture makes, at each use.
    StoreSettings settings;

    // Starts the service with the script's answers (3 s time limit), a repository for shop 12
    // and fresh settings; clears the captured debug lines.
    void setUp(const ShopScript& script = {});
    void tearDown();

    std::unique_ptr<PosProvider> makeTill();
    FakePreferenceStore& prefs() { return *platform->preferences; }
};

// The providers as the application frame wires them: the settings state owns the run's one
// repository (here pointed at baseUrl and shop businessId), the sign-in state works on that
// repository, and the till reads the settings as they are at each use.
struct AppProviders {
    explicit AppProviders(const QString& baseUrl, qint64 businessId = kShop);
    SettingsProvider settings;
    AuthProvider auth;
    PosProvider pos;

    DataRepository& repo() { return settings.repository(); }
};

} // namespace veskora::test

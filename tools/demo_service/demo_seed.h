#pragma once

#include "demo_api.h"
#include "demo_store.h"

#include <QString>
#include <random>

namespace veskora::demo {

// The demo's starting data. The shops, accounts, catalogue and contacts are written directly;
// the history (sales, dues, cancellations, purchases, returns, adjustments, expenses, cash and
// shifts) is played through the interface itself at past times, so it leaves exactly the traces
// a real day of trade leaves.
class DemoSeed {
public:
    // One demo account, as the README lists them.
    struct Account {
        const char* login;
        const char* password;
        const char* role;
        const char* store;
    };
    static const std::vector<Account>& accounts(bool largeShop);

    DemoSeed(DemoStore& store, DemoApi& api, QString apiKey);
    void run(bool largeShop);

private:
    qint64 addBusiness(const QString& name, const QString& description, const QString& gstNumber, double gst,
                       const QString& gstType, const QString& color);
    qint64 addUser(const QString& name, const QString& username, const QString& email,
                   const QString& password, const QString& role, std::optional<qint64> businessId);
    qint64 addCategory(qint64 businessId, const QString& name, qint64 gst);
    qint64 addProduct(qint64 businessId, qint64 categoryId, const QString& name, const QString& type,
                      double price, double salePrice, qint64 stock, const QString& barcode, bool withMedia);
    qint64 addCustomer(qint64 businessId, const QString& name, const QString& phone, const QString& email);
    qint64 addSupplier(qint64 businessId, const QString& name, const QString& phone,
                       const QString& description);

    // Sets the service's clock to a wall-clock time in India, days ago (never later than now).
    void at(int daysAgo, int hour, int minute);
    OrderedJson call(const char* method, const QString& path, const OrderedJson& body, const QString& token);
    // A bill of the given products (id, quantity) as the till would send it.
    OrderedJson sell(qint64 businessId, const std::vector<std::pair<qint64, qint64>>& lines,
                     std::optional<qint64> customerId, const QString& method, bool paid,
                     double discountPercent, const QString& token);
    void seedGrocer(qint64 businessId, const QString& adminToken, const QString& cashierToken);
    void seedCafe(qint64 businessId, const QString& adminToken, const QString& cashierToken);
    void seedLargeShop(qint64 businessId);
    static QString ean13(qint64 seed);

    DemoStore& m_store;
    DemoApi& m_api;
    QString m_apiKey;
    std::mt19937 m_random{20240301};
};

} // namespace veskora::demo

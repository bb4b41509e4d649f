#pragma once

// The till tests' names for the shared shop fixture: the till's catalogue of six products, a
// repository for shop 12, the fake platform's preference store and settings the tests can change.

#include "log_capture.h"
#include "shop_fixture.h"
#include "task_failures.h"

#include "services/service_error.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <memory>

namespace veskora::till_test {

using namespace Qt::StringLiterals;
using test::collectDebug;
using test::debugLines;
using test::logged;

inline const QByteArray& kProducts = test::kTillProducts;
inline const QByteArray& kCategories = test::kTillCategories;

inline std::shared_ptr<const Product> makeProduct(qint64 id, const QString& name, double price,
                                                  std::optional<double> gst = std::nullopt,
                                                  double salePrice = 0) {
    return test::shopProduct(id, name, price, {.salePrice = salePrice, .gst = gst});
}

inline Customer makeCustomer(qint64 id, const QString& name, std::optional<QString> phone) {
    return test::shopCustomer(id, name, std::move(phone));
}

// The failure text of a task that may throw ("" when it succeeded).
template <class T> QCoro::Task<QString> failureOf(QCoro::Task<T> task) {
    return test::failureTextOf(std::move(task));
}

struct TillFixture : test::ShopFixture {
    void setUp() { ShopFixture::setUp(test::ShopScript::tillCatalogue()); }
};

} // namespace veskora::till_test

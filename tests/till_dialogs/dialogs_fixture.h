#pragma once

// The till dialog tests' names for the shared shop fixture: a fake service for shop 12 with an
// empty catalogue, a repository and a till over it, the fake platform's preference store, and
// the light or dark theme.

#include "shop_fixture.h"
#include "test_theme.h"

#include "config/app_style.h"
#include "config/app_theme.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace veskora::dialogs_test {

using namespace Qt::StringLiterals;
using test::applyTheme;

inline std::shared_ptr<const Product> makeProduct(qint64 id, const QString& name, double price,
                                                  std::optional<qint64> category = std::nullopt,
                                                  double salePrice = 0, std::optional<double> gst = 0.0) {
    return test::shopProduct(id, name, price, {.category = category, .salePrice = salePrice, .gst = gst});
}

struct DialogsFixture : test::ShopFixture {
    void setUp() { ShopFixture::setUp({.withTill = true}); }
};

} // namespace veskora::dialogs_test

#pragma once

#include "app_export.h"

#include <QString>
#include <optional>

namespace veskora {

// The two fields StoreSettings::copyWith may change; an unset value keeps the current one.
struct StoreSettingsChanges {
    std::optional<QString> logoUrl{};
    std::optional<QString> siteColor{};
};

// The settings of one shop. A value type built with designated initialisers; the defaults are
// the ones the settings state starts from.
struct VESKORA_APP_EXPORT StoreSettings {
    QString storeName = QStringLiteral("Test Store");
    QString storeDescription{};
    QString gstNumber = QStringLiteral("27AAAAA0000A1Z5");
    double gstPercentage = 18.0;
    QString gstType = QStringLiteral("excluded");
    QString siteColor = QStringLiteral("emerald");
    std::optional<QString> logoUrl{};

    using Changes = StoreSettingsChanges;
    // s.copyWith({.siteColor = u"blue"_s}). The logo cannot be removed this way.
    StoreSettings copyWith(const Changes& changes = {}) const;

    bool operator==(const StoreSettings&) const = default;
};

} // namespace veskora

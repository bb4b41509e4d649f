#pragma once

#include <QString>
#include <optional>

namespace veskora {

// A new staff account. A super-admin account belongs to no shop (businessId none).
struct StoreUserCreation {
    QString name{};
    QString email{};
    QString password{};
    // "superadmin", "admin", "manager" or "cashier".
    QString role{};
    std::optional<qint64> businessId{};
};

} // namespace veskora

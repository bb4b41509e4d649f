#pragma once

#include <QString>
#include <optional>

namespace veskora {

// Changes to a staff account. The e-mail, the password (when not empty) and the shop are sent
// only when given.
struct StoreUserUpdate {
    QString name{};
    QString role{};
    std::optional<qint64> businessId{};
    std::optional<QString> password{};
    std::optional<QString> email{};
};

} // namespace veskora

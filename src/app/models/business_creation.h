#pragma once

#include <QString>
#include <optional>

namespace veskora {

// A new shop with its first administrator account; a value not given is sent as null.
struct BusinessCreation {
    std::optional<QString> name{};
    std::optional<QString> description{};
    std::optional<QString> adminName{};
    std::optional<QString> adminEmail{};
    std::optional<QString> adminPassword{};
};

} // namespace veskora

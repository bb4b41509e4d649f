#pragma once

#include <QString>
#include <optional>

namespace veskora {

// The new state of a shop. Every field is always sent; one not given goes as null (the quick
// edit gives only the name, description and active flag).
struct BusinessUpdate {
    std::optional<QString> name{};
    std::optional<QString> description{};
    std::optional<bool> isActive{};
    std::optional<QString> gstNumber{};
    std::optional<QString> gstType{};
    std::optional<QString> siteColor{};
    std::optional<QString> logoUrl{};
};

} // namespace veskora

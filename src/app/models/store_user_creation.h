#pragma once

#include <QString>
#include <optional>

namespace veskora {

// Every account password the program sends has at least this many characters.
inline constexpr int minPasswordLength = 4;

// A password is sent exactly as typed: blanks around it are part of it. One of blanks alone
// counts as none typed (the empty text).
inline QString passwordAsTyped(const QString& typed) {
    return typed.trimmed().isEmpty() ? QString() : typed;
}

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

#pragma once

#include "app_export.h"
#include "models/held_bill.h"

#include <QString>
#include <functional>

class QLineEdit;

namespace veskora {

// What the till's own text fields take: a customer's name and phone, and the label a cart is
// parked under. The fields refuse the rest as it is typed or pasted and say why through the
// callback; a longer text the program puts in (a customer from the service, an old parked bill)
// is shown as it is.
namespace TillInputLimits {

inline constexpr int customerNameMaxLength = 100;
inline constexpr int holdLabelMaxLength = HeldBill::maxTitleLength;
inline constexpr int phoneMaxDigits = 15;
// Room for the digits, the "+" and the spaces of a grouped number, and no more padding.
inline constexpr int phoneMaxLength = 20;

// The texts said when typing is refused.
VESKORA_APP_EXPORT extern const QString customerNameRule;
VESKORA_APP_EXPORT extern const QString phoneRule;
VESKORA_APP_EXPORT extern const QString holdLabelRule;

// Digits and spaces, a "+" only as the first character, at most 15 digits and 20 characters in
// all. The empty text is a phone not given.
VESKORA_APP_EXPORT bool isPhoneText(const QString& text);

// A label as a parked bill keeps it: whole when it is within the limit, else cut to it with "…"
// as its last character.
VESKORA_APP_EXPORT QString fitHoldLabel(const QString& label);

using Refused = std::function<void(const QString& rule)>;
VESKORA_APP_EXPORT void limitCustomerName(QLineEdit* field, Refused refused);
VESKORA_APP_EXPORT void limitPhone(QLineEdit* field, Refused refused);
VESKORA_APP_EXPORT void limitHoldLabel(QLineEdit* field, Refused refused);

} // namespace TillInputLimits

} // namespace veskora

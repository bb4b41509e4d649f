#pragma once

#include "app_export.h"

#include <QColor>
#include <QList>

namespace veskora {

// The colours that stay the same whatever the shop's colour and the theme: what each means is
// fixed (an action in the activity log, a preset of the colour picker). Everything else a view
// paints comes from the style tokens.
namespace FixedColours {

// Activity log actions, by the word in the action's code.
inline constexpr QRgb logSignIn = 0xFF2563EB; // LOGIN
inline constexpr QRgb logEdit = 0xFFD97706;   // EDIT
inline constexpr QRgb logAdd = 0xFF059669;    // ADD
inline constexpr QRgb logRemove = 0xFFDC2626; // DELETE, CANCEL
inline constexpr QRgb logOther = 0xFF7C3AED;

// The custom colour picker's presets, in their order on the page.
VESKORA_APP_EXPORT const QList<QColor>& colourPickerPresets();

// The platform administrator's pages keep one emerald accent whatever the stores' palettes; the
// stores dashboard gives each figure, rank and store status a colour of its own.
inline constexpr QRgb platformAccent = 0xFF10B981;     // emerald
inline constexpr QRgb platformOrders = 0xFF3B82F6;     // blue: the orders figure
inline constexpr QRgb platformStaff = 0xFFF59E0B;      // amber: the users and staff figure
inline constexpr QRgb platformInactive = 0xFFEF4444;   // red: inactive stores, load errors, a forced update
inline constexpr QRgb platformRankFirst = 0xFFF59E0B;  // gold
inline constexpr QRgb platformRankSecond = 0xFF94A3B8; // slate
inline constexpr QRgb platformRankThird = 0xFFB45309;  // bronze

} // namespace FixedColours

} // namespace veskora

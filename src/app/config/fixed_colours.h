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

// The colour picker's example code in its hex field ("#10B981" as the field's hint).
inline constexpr QRgb colourPickerExample = 0xFF10B981;
// The many-coloured swatch of the custom colour tile, round the circle from the top.
VESKORA_APP_EXPORT const QList<QColor>& customSwatchStops();

} // namespace FixedColours

} // namespace veskora

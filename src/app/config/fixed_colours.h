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

// ---- Reports and dashboard ----

// Accents of figures that no theme token carries: the same on every shop colour and theme.
inline constexpr QRgb returns = 0xFFEC4899;       // returns, on the reports page and the dashboard
inline constexpr QRgb expenses = 0xFFF43F5E;      // the dashboard's expenses and low stock (rose)
inline constexpr QRgb lowStockDeep = 0xFFE11D48;  // the low-stock mark's gradient end
inline constexpr QRgb productsTile = 0xFF0284C7;  // the dashboard's products tile (sky)
inline constexpr QRgb ordersTile = 0xFF8B5CF6;    // the dashboard's orders tile tint (violet)

// Chart series of the dashboard's donuts: the two item types, and the two colours its category
// palette adds after the reports' six.
inline constexpr QRgb packageItems = 0xFF00B26A;
inline constexpr QRgb cookedItems = 0xFF3B82F6;
inline constexpr QRgb categorySeventh = 0xFFEC4899;
inline constexpr QRgb categoryEighth = 0xFF0EA5E9;

// Leaderboard rank badges, each a gradient from `from` to `to`: gold, silver, bronze, then slate
// for every later place.
struct Gradient {
    QRgb from;
    QRgb to;
};
inline constexpr Gradient rankGold{0xFFF59E0B, 0xFFD97706};
inline constexpr Gradient rankSilver{0xFF94A3B8, 0xFF64748B};
inline constexpr Gradient rankBronze{0xFFB45309, 0xFF92400E};
inline constexpr Gradient rankSlate{0xFF64748B, 0xFF475569};

// The dashboard donut's "Today" badge and its timeframe segment's chosen choice: tones of their
// own for each brightness, which no theme token carries.
inline constexpr QRgb todayBadgeTextLight = 0xFF059669;
inline constexpr QRgb todayBadgeTextDark = 0xFF34D399;
inline constexpr QRgb todayBadgeFillLight = 0xFFD1FAE5;
inline constexpr QRgb todayBadgeFillDark = 0xFF064E3B;
inline constexpr QRgb raisedChoiceLight = 0xFFFFFFFF;
inline constexpr QRgb raisedChoiceDark = 0xFF334155;

// Greys of the printed A4 purchase documents: the document's kind under the store name, and the
// rule under the head.
inline constexpr QRgb a4DocumentKind = 0xFF616161;
inline constexpr QRgb a4HeadRule = 0xFFBDBDBD;

// Greys of the printed A4 report summary: the title line and the "Generated:" line.
inline constexpr QRgb a4ReportTitle = 0xFF616161;
inline constexpr QRgb a4ReportGenerated = 0xFF757575;

// The platform administrator's pages keep one emerald accent whatever the stores' palettes; the
// stores dashboard gives each figure, rank and store status a colour of its own.
inline constexpr QRgb platformAccent = 0xFF10B981;     // emerald
inline constexpr QRgb platformOrders = 0xFF3B82F6;     // blue: the orders figure
inline constexpr QRgb platformStaff = 0xFFF59E0B;      // amber: the users and staff figure
inline constexpr QRgb platformInactive = 0xFFEF4444;   // red: inactive stores, load errors, a forced update
inline constexpr QRgb platformRankFirst = 0xFFF59E0B;  // gold
inline constexpr QRgb platformRankSecond = 0xFF94A3B8; // slate
inline constexpr QRgb platformRankThird = 0xFFB45309;  // bronze

// The colour picker's example code in its hex field ("#10B981" as the field's hint).
inline constexpr QRgb colourPickerExample = 0xFF10B981;
// The many-coloured swatch of the custom colour tile, round the circle from the top.
VESKORA_APP_EXPORT const QList<QColor>& customSwatchStops();

} // namespace FixedColours

} // namespace veskora

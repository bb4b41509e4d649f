/*
 * Serves two fixed colour lists, each built at its first call and then returned by reference.
 */
#include "fixed_colours.h"

namespace veskora::FixedColours {

const QList<QColor>& colourPickerPresets() {
    static const QList<QColor> list{QColor(0xFF0EA5E9), QColor(0xFF14B8A6), QColor(0xFF22C55E), QColor(0xFF84CC16),
                                    QColor(0xFFF59E0B), QColor(0xFFF97316), QColor(0xFFEF4444), QColor(0xFFEC4899),
                                    QColor(0xFF8B5CF6), QColor(0xFF6366F1), QColor(0xFF334155), QColor(0xFF0F172A)};
    return list;
}

// The last stop repeats the first, so a sweep through the list closes on the red it began with.
const QList<QColor>& customSwatchStops() {
    static const QList<QColor> list{QColor(0xFFEF4444), QColor(0xFFF59E0B), QColor(0xFF22C55E), QColor(0xFF0EA5E9),
                                    QColor(0xFF8B5CF6), QColor(0xFFEC4899), QColor(0xFFEF4444)};
    return list;
}

} // namespace veskora::FixedColours

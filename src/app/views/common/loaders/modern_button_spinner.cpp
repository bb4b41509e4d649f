/*
 * Hands ModernSpinner the class's fixed stroke of 2; no other behaviour changes.
 */
#include "modern_button_spinner.h"

namespace veskora {

ModernButtonSpinner::ModernButtonSpinner(qreal size, QColor color, QWidget* parent)
    : ModernSpinner(size, color, stroke, parent) {}

} // namespace veskora

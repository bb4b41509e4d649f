/*
 * Hands Tab straight to QWidget, bypassing the date edit's section stepping.
 */
#include "day_field.h"

namespace veskora {

bool DayField::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

} // namespace veskora

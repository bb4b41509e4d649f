/*
 * Draws a checkbox as a sliding switch: QCheckBox keeps the state and does the toggling, while
 * paintEvent reads the checked, enabled and focus state afresh and paints the track, the knob and,
 * for keyboard focus, a dashed ring.
 */
#include "print_settings_switch.h"

#include "config/app_theme.h"
#include "views/common/look/keyboard_focus.h"

#include <QPainter>

namespace veskora {

PrintSettingsSwitch::PrintSettingsSwitch(QWidget* parent) : QCheckBox(parent) {
    // Tab reaches it; a click toggles it without leaving a focus ring.
    setFocusPolicy(Qt::TabFocus);
    trackKeyboardFocus();
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PrintSettingsSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor on = AppTheme::currentPalette().primary;
    QColor off = palette().color(QPalette::Mid);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? on : off);
    if (!isEnabled())
        p.setOpacity(0.5);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At the size hint of 44 by 24 the track is 42 by 22 and the knob 18 across, so its left edge
    // sits at 3 when off and at 43 - 2 - 18 = 23 when on.
    const double d = track.height() - 4;
    const double x = isChecked() ? track.right() - 2 - d : track.left() + 2;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
    // Keyboard focus: a ring around the track (Space toggles it).
    if (showsKeyboardFocus(this)) {
        p.setOpacity(1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(on, 1.5, Qt::DashLine));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), height() / 2.0, height() / 2.0);
    }
}

} // namespace veskora

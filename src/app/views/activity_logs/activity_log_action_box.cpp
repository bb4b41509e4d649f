/*
 * Draws a combo box whose label is shortened to the field its style leaves free. Painting and
 * shownText() share one measurement, so the text read back is the text on screen.
 */
#include "activity_log_action_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace veskora {

ActivityLogActionBox::ActivityLogActionBox(QWidget* parent) : QComboBox(parent) {
    // The width hint comes from eight characters instead of the longest entry, so a long label
    // cannot widen the row.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
}

QString ActivityLogActionBox::shownText() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // The style draws the label a pixel in from each side of the field.
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, field.width() - 2);
}

void ActivityLogActionBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    opt.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

} // namespace veskora

#pragma once

// Small pieces the cart panel's files share: its style and number helpers.

#include "utils/money_rounding.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_label.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <cmath>

namespace veskora::cart_panel {

// Every change of the till refreshes the panel; a style sheet set again, even unchanged, makes Qt
// polish the widget and all its children anew, which costs far more than the refresh itself.
inline void restyle(QWidget* widget, const QString& css) {
    if (widget->styleSheet() != css)
        widget->setStyleSheet(css);
}

inline constexpr int kChipHeight = 32;
// The most of a parked bill's label a chip shows before it ends it with "…".
inline constexpr int kChipTitleWidth = 180;

inline QString rgba(const QColor& c, double alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(int(alpha * 255));
}

inline double readAmount(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

// The bill discount as the field shows it: whole rupees or percent, halves away from zero.
inline QString fieldAmount(double value) {
    return QString::number(MoneyRounding::wholeRupees(value));
}

inline QLabel* iconLabel(ComponentGlyph glyph, const QColor& color, int size, QWidget* parent) {
    auto* l = new KitLabel(parent);
    l->setPixmap(glyphPixmap(glyph, color, size));
    l->setFixedSize(size, size);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// A field filled by the program shows its text from the start, not scrolled to its end.
inline void setFieldText(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->setCursorPosition(0);
}

} // namespace veskora::cart_panel

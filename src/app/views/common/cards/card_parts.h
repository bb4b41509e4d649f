#pragma once

#include "app_export.h"
#include "config/style_tokens.h"
#include "views/common/look/component_glyph.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QLabel;
class QWidget;

namespace veskora {

// Small parts of the figure and chart cards that the reports page and the dashboard build alike.
// All texts are plain text.
VESKORA_APP_EXPORT QLabel* textLabel(const QString& text, const TextStyle& style, QWidget* parent,
                                     const QString& name = {});
// A text style with another size and weight, and another colour when one is given.
VESKORA_APP_EXPORT TextStyle with(TextStyle style, int px, QFont::Weight weight,
                                  std::optional<QColor> color = std::nullopt);
// An icon, on a round tint of its colour unless tinted is false.
VESKORA_APP_EXPORT QLabel* iconLabel(ComponentGlyph glyph, const QColor& color, int size, QWidget* parent,
                                     bool tinted = true);
// The style sheet of a small label pill: the colour's text on a tint of it.
VESKORA_APP_EXPORT QString pillCss(const QColor& color, double alpha);
// A figure card read as one: its name is the caption and the value ("TODAY ORDERS: 3"), the
// caption alone while there is no value, and the value label says only its value. Call again
// when the value or the caption changes.
VESKORA_APP_EXPORT void readAsFigure(QWidget* card, const QString& caption, QLabel* value);

} // namespace veskora

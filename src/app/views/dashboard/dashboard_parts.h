#pragma once

// Pieces the dashboard's section files share: the card frame, the card head, the tinted item
// row and the small pills. Private to views/dashboard.

#include "config/style_tokens.h"
#include "views/common/look/component_glyph.h"

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace veskora::dashboard {

// A card of the dashboard: the surface colour, a thin border and rounded corners.
QFrame* card(const QString& objectName, int radius, QWidget* parent = nullptr);
// A tinted strip inside a card (an item row, an empty state).
QFrame* tintedBox(const QString& objectName, QWidget* parent);
// An icon on a rounded square of its colour at 12 %.
QLabel* iconTile(ComponentGlyph glyph, const QColor& color, int size, QWidget* parent);
// A card head's left part: the icon tile, the title and the line under it (each one line, cut
// with an ellipsis).
QWidget* titleBlock(ComponentGlyph glyph, const QColor& color, const QString& title, const QString& subtitle,
                    const QString& namePrefix, QWidget* parent);
// A small pill of text in the colour on a tint of it.
QLabel* pill(const QString& text, const QColor& color, const QString& objectName, QWidget* parent);
// A one-line label cut with an ellipsis when narrow.
QLabel* elided(const QString& text, const TextStyle& style, const QString& objectName, QWidget* parent);
// Sets the style sheet only when it differs: one set again, even unchanged, makes Qt polish the
// widget and everything in it anew, and the page's frame is restyled at every notice.
void restyle(QWidget* widget, const QString& css);
// An arrow pointing up and right (a rise) or down and right (a fall).
QLabel* trendArrow(bool up, const QColor& color, int size, QWidget* parent);

} // namespace veskora::dashboard

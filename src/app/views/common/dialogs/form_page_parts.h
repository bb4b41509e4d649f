#pragma once

#include "app_export.h"
#include "config/style_tokens.h"

#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace veskora {

// The parts of a page that is one scrolling column of cards (the store settings, the profile):
// the column itself, a heading of icon tile, title and line under it, and the card frame.

// Fills the page with a scroll area holding one column (no horizontal scrolling); gives the
// column. The content widget is named contentName.
VESKORA_APP_EXPORT QVBoxLayout* scrollingColumn(QWidget* page, const QString& contentName);

struct VESKORA_APP_EXPORT Heading {
    QHBoxLayout* row;    // icon, texts; the caller may add trailing widgets
    QVBoxLayout* texts;  // title and subtitle; the caller may add beneath them
    QLabel* icon;        // empty tile, side x side; the caller paints it (paintIconTile)
    QLabel* title;
    QLabel* subtitle;
};

// A heading in the parent: the icon tile, the title in titleStyle and the wrapping subtitle.
VESKORA_APP_EXPORT Heading buildHeading(QWidget* parent, const QString& title, const QString& subtitle, int side,
                                        const TextStyle& titleStyle, const StyleTokens& tokens);

// The icon tile's look: the glyph in the colour on a light tint of it.
VESKORA_APP_EXPORT void paintIconTile(QLabel* icon, int glyph, const QColor& colour, int glyphSize);

// A card: surface fill, border and rounded corners, with a column of the usual margins.
VESKORA_APP_EXPORT QFrame* sectionFrame(const QString& objectName, QWidget* parent, const StyleTokens& tokens);

} // namespace veskora

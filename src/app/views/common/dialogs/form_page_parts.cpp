/*
 * Provides free functions that assemble the building blocks of a scrolling settings-style page:
 * the scroll area with its column, a heading row, an icon tile and a card frame. They keep no
 * state; each builds or styles widgets and leaves the filling to the caller, who adds cards to the
 * returned column and content to a card's own layout.
 */
#include "form_page_parts.h"

#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

// The page must not have a layout yet, since one is installed on it here. The content follows the
// viewport's width, so wrapping text reflows as the page narrows.
QVBoxLayout* scrollingColumn(QWidget* page, const QString& contentName) {
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(contentName + u"Scroll"_s);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // Made in the viewport, where setWidget would otherwise move it.
    auto* content = new QWidget(scroll->viewport());
    content->setObjectName(contentName);
    takeNoTabStop(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(16);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    return column;
}

// The labels belong to the parent, but the row has no owner yet: the caller must add it to a
// layout.
Heading buildHeading(QWidget* parent, const QString& title, const QString& subtitle, int side,
                     const TextStyle& titleStyle, const StyleTokens& tokens) {
    Heading h{};
    h.row = new QHBoxLayout;
    h.row->setContentsMargins(0, 0, 0, 0);
    h.row->setSpacing(12);
    h.icon = new KitLabel(parent);
    h.icon->setFixedSize(side, side);
    h.icon->setAlignment(Qt::AlignCenter);
    h.row->addWidget(h.icon, 0, Qt::AlignTop);
    h.texts = new QVBoxLayout;
    h.texts->setSpacing(2);
    h.title = new KitLabel(title, parent);
    titleStyle.applyTo(h.title);
    h.subtitle = new KitLabel(subtitle, parent);
    h.subtitle->setWordWrap(true);
    tokens.subtitle.applyTo(h.subtitle);
    h.texts->addWidget(h.title);
    h.texts->addWidget(h.subtitle);
    h.row->addLayout(h.texts, 1);
    return h;
}

void paintIconTile(QLabel* icon, int glyph, const QColor& colour, int glyphSize) {
    icon->setPixmap(glyphPixmap(ComponentGlyph(glyph), colour, glyphSize));
    // The tint is the glyph's colour at 12% opacity. The ARGB form of the name is needed because
    // the plain one drops the alpha and would give a solid tile.
    icon->setStyleSheet(u"background: %1; border-radius: 10px;"_s.arg(withOpacity(colour, 0.12).name(QColor::HexArgb)));
}

QFrame* sectionFrame(const QString& objectName, QWidget* parent, const StyleTokens& tokens) {
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    card->setProperty("card", true);
    // The rule selects by object name, so it does not spill onto frames inside the card; labels
    // are frames too and would otherwise get a border each. The object name must therefore work as
    // a style sheet id.
    card->setStyleSheet(u"QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }"_s.arg(
        objectName, tokens.surface.name(), tokens.border.name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(14);
    return card;
}

} // namespace veskora

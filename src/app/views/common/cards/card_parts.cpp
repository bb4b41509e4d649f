/*
 * Builds the labels, style variants and style-sheet strings that the cards share, and gives a card
 * its screen-reader name. The functions keep no state between calls and work on their arguments
 * alone.
 */
#include "views/common/cards/card_parts.h"
#include "views/common/look/kit_label.h"
#include "views/common/look/kit_label.h"

#include <QLabel>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

void readAsFigure(QWidget* card, const QString& caption, QLabel* value) {
    if (!card)
        return;
    // A name left on the value label would be read in place of the text it shows, so it is cleared
    // first.
    if (value && !value->accessibleName().isEmpty())
        value->setAccessibleName(QString());
    const QString shown = value ? value->text().trimmed() : QString();
    const QString name = shown.isEmpty() ? caption : caption + u": "_s + shown;
    if (card->accessibleName() != name)
        card->setAccessibleName(name);
}

QLabel* textLabel(const QString& text, const TextStyle& style, QWidget* parent, const QString& name) {
    auto* l = new KitLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    style.applyTo(l);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

TextStyle with(TextStyle s, int px, QFont::Weight w, std::optional<QColor> c) {
    s.pixelSize = px;
    s.weight = w;
    if (c)
        s.color = *c;
    return s;
}

QLabel* iconLabel(ComponentGlyph glyph, const QColor& color, int size, QWidget* parent, bool tinted) {
    auto* l = new KitLabel(parent);
    l->setPixmap(glyphPixmap(glyph, color, size));
    // The 14 px go around the glyph: a size of 16 gives a 30 px square, and the radius of 15 below
    // turns it into a circle.
    l->setFixedSize(size + 14, size + 14);
    l->setAlignment(Qt::AlignCenter);
    if (tinted) {
        QColor tint = color;
        tint.setAlphaF(0.12);
        // HexArgb keeps the alpha in the colour text; the plain name() would drop it and give a
        // solid disc.
        l->setStyleSheet(u"background: %1; border-radius: %2px;"_s.arg(tint.name(QColor::HexArgb)).arg((size + 14) / 2));
    }
    return l;
}

QString pillCss(const QColor& color, double alpha) {
    QColor tint = color;
    tint.setAlphaF(alpha);
    return u"QLabel { background: %1; color: %2; border-radius: 9px; padding: 2px 8px; font-weight: 700; }"_s.arg(
        tint.name(QColor::HexArgb), color.name());
}

} // namespace veskora

/*
 * Builds the small styled widgets that the dashboard's sections put together. Theme colours are
 * read through StyleTokens for the given parent and written into style sheet text when a widget is
 * made. titleBlock is composed from iconTile and elided, while the other builders stand alone.
 * Widgets go to the parent passed in, so a caller that passes none has to place the result itself.
 */
#include "views/dashboard/dashboard_parts.h"

#include "views/common/cards/card_parts.h"
#include "views/common/look/elided_label.h"
#include "views/common/look/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace veskora::dashboard {

using namespace Qt::Literals::StringLiterals;

QFrame* card(const QString& objectName, int radius, QWidget* parent) {
    const StyleTokens t = StyleTokens::forWidget(parent);
    auto* f = new QFrame(parent);
    f->setObjectName(objectName);
    // The #name selector limits the border to this frame. QLabel is also a QFrame, so a bare
    // "QFrame" rule would draw the border around labels inside the card. The style is lost if the
    // object name is changed later.
    f->setStyleSheet(u"QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }"_s.arg(
        objectName, t.surface.name(), t.border.name(), QString::number(radius)));
    return f;
}

QFrame* tintedBox(const QString& objectName, QWidget* parent) {
    const StyleTokens t = StyleTokens::forWidget(parent);
    auto* f = new QFrame(parent);
    f->setObjectName(objectName);
    f->setStyleSheet(u"QFrame#%1 { background: %2; border-radius: 12px; }"_s.arg(objectName, t.surfaceAlt.name()));
    return f;
}

QLabel* iconTile(ComponentGlyph glyph, const QColor& color, int size, QWidget* parent) {
    QLabel* l = iconLabel(glyph, color, size, parent, false);
    QColor tint = color;
    tint.setAlphaF(0.12);
    // HexArgb keeps the alpha in the text; plain name() would give the opaque colour.
    l->setStyleSheet(u"background: %1; border-radius: 10px;"_s.arg(tint.name(QColor::HexArgb)));
    return l;
}

QWidget* titleBlock(ComponentGlyph glyph, const QColor& color, const QString& title, const QString& subtitle,
                    const QString& namePrefix, QWidget* parent) {
    const StyleTokens t = StyleTokens::forWidget(parent);
    auto* block = new QWidget(parent);
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(iconTile(glyph, color, 18, block), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(elided(title, t.heading, namePrefix + u"Title"_s, block));
    texts->addWidget(elided(subtitle, t.caption, namePrefix + u"Subtitle"_s, block));
    // Stretch 1 hands the texts all width the icon leaves.
    row->addLayout(texts, 1);
    return block;
}

QLabel* pill(const QString& text, const QColor& color, const QString& objectName, QWidget* parent) {
    const StyleTokens t = StyleTokens::forWidget(parent);
    QLabel* l = textLabel(text, with(t.caption, 11, QFont::Bold, color), parent, objectName);
    l->setStyleSheet(pillCss(color, 0.12));
    return l;
}

QLabel* elided(const QString& text, const TextStyle& style, const QString& objectName, QWidget* parent) {
    auto* l = new ElidedLabel(parent);
    // Plain text keeps a name containing markup from being rendered as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    style.applyTo(l);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

void restyle(QWidget* widget, const QString& css) {
    if (widget->styleSheet() != css)
        widget->setStyleSheet(css);
}

QLabel* trendArrow(bool up, const QColor& color, int size, QWidget* parent) {
    QPixmap pix(size * 2, size * 2);
    // Twice the pixels at ratio 2: painting still uses size by size units, but stays sharp on
    // dense screens.
    pix.setDevicePixelRatio(2);
    pix.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the centre so that the rotation turns the glyph in place.
        p.translate(size / 2.0, size / 2.0);
        p.rotate(up ? -45 : 45);
        paintGlyph(p, ComponentGlyph::ArrowForward, QRectF(-size / 2.0, -size / 2.0, size, size), color);
    }
    auto* l = new KitLabel(parent);
    l->setPixmap(pix);
    l->setFixedSize(size, size);
    return l;
}

} // namespace veskora::dashboard

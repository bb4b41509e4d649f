/*
 * Centres a fixed-size badge and the optional message between two equal stretches, and paints the
 * badge's disc and glow on the loader itself, behind its children. paintEvent reads the badge's
 * geometry each time, so the disc follows the layout with no position kept here.
 */
#include "modern_page_loader.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "views/common/loaders/modern_spinner.h"
#include "views/common/look/kit_label.h"

#include <QLabel>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <cmath>

namespace veskora {

namespace {

constexpr qreal glowOpacity = 0.12;
// Equal to the column's spacing, so the glow has faded out where the message begins. It lies
// outside the badge's square, which is why the loader paints it and not the badge.
constexpr qreal glowWidth = 14;

} // namespace

ModernPageLoader::ModernPageLoader(const QString& message, qreal size, QWidget* parent)
    : QWidget(parent), _message(message) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(14);
    column->addStretch(1);

    // The padding goes on both sides: a size of 38 gives 38 + 2 * 22 = 82.
    const int badgeSide = static_cast<int>(std::ceil(size)) + 2 * badgePadding;
    _badge = new QWidget(this);
    _badge->setFixedSize(badgeSide, badgeSide);
    auto* badgeLayout = new QVBoxLayout(_badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    _spinner = new ModernSpinner(size, std::nullopt, spinnerStroke, _badge);
    badgeLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    column->addWidget(_badge, 0, Qt::AlignHCenter);

    if (!_message.isEmpty()) {
        _label = new KitLabel(_message, this);
        _label->setObjectName(QStringLiteral("modernPageLoaderMessage"));
        // Any markup in the message is shown as typed.
        _label->setTextFormat(Qt::PlainText);
        _label->setAlignment(Qt::AlignCenter);
        _label->setWordWrap(true);
        _label->setForegroundRole(QPalette::PlaceholderText);
        QFont f = _label->font();
        f.setPixelSize(13);
        f.setWeight(QFont::DemiBold);
        _label->setFont(f);
        column->addWidget(_label);
    }
    column->addStretch(1);
}

void ModernPageLoader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(_badge->geometry());
    const QPointF centre = disc.center();
    const qreal radius = disc.width() / 2;

    // The glow: the palette primary fading out around the disc.
    QColor glow = AppTheme::dynamicPrimary();
    glow.setAlphaF(glowOpacity);
    QColor clear = glow;
    clear.setAlphaF(0);
    const qreal outer = radius + glowWidth;
    QRadialGradient g(centre, outer);
    g.setColorAt(0, glow);
    // Full tint up to the disc's edge, then the fade: a badge of 82 has radius 41 and outer 55, so
    // this stop is at about 0.75.
    g.setColorAt(radius / outer, glow);
    g.setColorAt(1, clear);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, outer, outer);

    const bool dark = AppStyle::isDark(palette());
    // Not fully opaque, so some of the glow's tint shows through the disc.
    p.setBrush(dark ? QColor(15, 23, 42, 200) : QColor(255, 255, 255, 220));
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    // Drawn half a pixel in, so the outer edge of the one-pixel pen stays within the badge.
    p.drawEllipse(centre, radius - 0.5, radius - 0.5);
}

} // namespace veskora

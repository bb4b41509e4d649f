/*
 * Paints a rounded, 60-pixel bar in the primary colour, holding an icon, the cart's item count and
 * total, and a button. The provider's changed signal runs _refresh, which rewrites the text and
 * the button's style and schedules a repaint. A click on the button goes out as viewCartRequested
 * for the owner to act on. The constructor reads the provider at once, so it must not be null.
 */
#include "mobile_cart_bar.h"

#include "config/app_theme.h"
#include "providers/pos_provider.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_label.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

MobileCartBar::MobileCartBar(PosProvider* pos, QWidget* parent)
    : QWidget(parent), _pos(pos), _icon(new KitLabel(this)), _summary(new KitLabel(this)),
      _viewCart(new QPushButton(u"View Cart"_s, this)) {
    setObjectName(u"mobileCartBar"_s);
    setFixedHeight(60);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 10, 8);
    row->setSpacing(10);
    _icon->setPixmap(glyphPixmap(ComponentGlyph::ShoppingBag, Qt::white, 22));
    row->addWidget(_icon);
    _summary->setObjectName(u"mobileCartSummary"_s);
    _summary->setStyleSheet(u"color: white; font-weight: 700; font-size: 14px;"_s);
    row->addWidget(_summary, 1);
    _viewCart->setObjectName(u"viewCartButton"_s);
    _viewCart->setCursor(Qt::PointingHandCursor);
    connect(_viewCart, &QPushButton::clicked, this, &MobileCartBar::viewCartRequested);
    row->addWidget(_viewCart);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 4);
    QColor glow = AppTheme::dynamicPrimary();
    glow.setAlphaF(0.35);
    shadow->setColor(glow);
    setGraphicsEffect(shadow);
    connect(_pos, &PosProvider::changed, this, &MobileCartBar::_refresh);
    // Fills the summary now; otherwise it would stay blank until the provider's first change.
    _refresh();
}

QString MobileCartBar::summaryText() const {
    return _summary->text();
}

void MobileCartBar::_refresh() {
    _summary->setText(QString::number(_pos->totalItemCount()) + u" items | "_s + _money.format(_pos->grandTotal()));
    // The colour is written into the style text, so it has to be set again to follow a new primary
    // colour.
    _viewCart->setStyleSheet(u"QPushButton { background: white; color: %1; font-weight: 700; border: none;"
                             " border-radius: 10px; padding: 8px 14px; }"_s.arg(AppTheme::dynamicPrimary().name()));
    update();
}

void MobileCartBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Corners outside this path stay unpainted, which is what makes the bar look rounded.
    path.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(path, AppTheme::dynamicPrimary());
}

} // namespace veskora

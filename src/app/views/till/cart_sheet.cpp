/*
 * Dims the area it covers and hosts the cart panel in a body widget that is placed by hand.
 * _sheetRect() both places that body on resize and tells a backdrop press from one on the body.
 * The panel's callback, Esc and a backdrop press all end in close(), which disposes of the sheet.
 */
#include "cart_sheet.h"

#include "views/till/cart_panel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

namespace veskora {

CartSheet::CartSheet(AppContext* context, std::function<void()> onOrderSaved, QWidget* parent)
    : QWidget(parent), _sheet(new QWidget(this)) {
    setObjectName(QStringLiteral("cartSheet"));
    setAttribute(Qt::WA_StyledBackground, false);
    _sheet->setObjectName(QStringLiteral("cartSheetBody"));
    _sheet->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(_sheet);
    layout->setContentsMargins(0, 14, 0, 0);
    _panel = new CartPanel(context, true, {}, std::move(onOrderSaved), _sheet);
    QPointer<CartSheet> self(this);
    _panel->setCloseSheet([self] {
        if (self)
            self->close();
    });
    layout->addWidget(_panel);
    // Esc anywhere in the sheet closes it, as a tap on the backdrop does; the cart stays.
    setFocusPolicy(Qt::StrongFocus);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [self] {
        if (self)
            self->close();
    });
}

void CartSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The keys go to the sheet while it covers the till.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::PopupFocusReason);
}

// Deletion waits for the event loop, because the call can come from the sheet's own mouse handler
// or from a callback its child panel holds.
void CartSheet::close() {
    hide();
    deleteLater();
}

QRect CartSheet::_sheetRect() const {
    // The fraction is cut off: a height of 801 gives 680, so the body starts at y = 121.
    const int h = int(height() * 0.85);
    return QRect(0, height() - h, width(), h);
}

void CartSheet::resizeEvent(QResizeEvent*) {
    _sheet->setGeometry(_sheetRect());
    QPainterPath path;
    // The extra 20 pixels push the lower rounded corners below the body, so the mask cuts only the
    // top ones.
    const QRectF r(0, 0, _sheet->width(), _sheet->height() + 20);
    path.addRoundedRect(r, 20, 20);
    _sheet->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void CartSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 110));
}

void CartSheet::mousePressEvent(QMouseEvent* event) {
    // The test uses the full rectangle, so a press in a masked-off corner does not close the
    // sheet.
    if (!_sheetRect().contains(event->position().toPoint()))
        close();
}

} // namespace veskora

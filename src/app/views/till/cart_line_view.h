#pragma once

#include "app_export.h"
#include "views/common/look/painted_items_accessible.h"
#include "views/till/cart_line_delegate.h"

#include <QListView>

namespace veskora {

class CartLineModel;

// The scrolling list of cart lines. The controls of a line are painted by the delegate; a click
// on one is reported with the line's row.
class VESKORA_APP_EXPORT CartLineView : public QListView, public PaintedItemsSource {
    Q_OBJECT
public:
    explicit CartLineView(CartLineModel* model, QWidget* parent = nullptr);

    CartLineModel* lineModel() const { return _model; }
    // While the empty cart is shown instead: draws a sample line of this width, so the first
    // line added does not bring in the fonts' glyphs and marks itself.
    void prepareFirstLine(int width);
    // A control's place in viewport coordinates (empty when the line has none).
    QRect zoneRect(int row, CartLineDelegate::Zone zone) const;
    // The tooltip under a viewport point: "Remove" or "Cancel this saved item" on a line's end
    // button, the whole name or amount over one the card cut, empty elsewhere.
    QString toolTipAt(const QPoint& viewportPoint) const;

    // The lines for assistive technology: name, quantity and amount; an unsaved line offers
    // "Increase", "Decrease", "Remove" and "Discount", a saved one "Cancel this saved item".
    static const QString increaseAction;
    static const QString decreaseAction;
    static const QString removeAction;
    static const QString discountAction;
    static const QString cancelSavedAction;
    int paintedItemCount() const override;
    PaintedItem paintedItem(int index) const override;
    void doPaintedAction(int index, const QString& action) override;

Q_SIGNALS:
    void discountClicked(int row);
    void stepClicked(int row, int step);
    void endClicked(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The current line's controls from the keyboard: "+" and "-" step its quantity, Delete removes
    // it (or asks to cancel a saved line), Enter opens its discount.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Tip {
        QString text;
        QRect area;
    };
    Tip _tipAt(const QPoint& viewportPoint) const;

    CartLineModel* _model;
};

} // namespace veskora

#pragma once

#include "app_export.h"
#include "cart_line_delegate.h"

#include <QListView>

namespace veskora {

class CartLineModel;

// The scrolling list of cart lines. The controls of a line are painted by the delegate; a click
// on one is reported with the line's row.
class VESKORA_APP_EXPORT CartLineView : public QListView {
    Q_OBJECT
public:
    explicit CartLineView(CartLineModel* model, QWidget* parent = nullptr);

    CartLineModel* lineModel() const { return _model; }
    // A control's place in viewport coordinates (empty when the line has none).
    QRect zoneRect(int row, CartLineDelegate::Zone zone) const;
    // The tooltip of the control under a viewport point: "Remove" or "Cancel this saved item" on
    // a line's end button, empty elsewhere.
    QString toolTipAt(const QPoint& viewportPoint) const;

Q_SIGNALS:
    void discountClicked(int row);
    void stepClicked(int row, int step);
    void endClicked(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    CartLineModel* _model;
};

} // namespace veskora

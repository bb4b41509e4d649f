#pragma once

#include "app_export.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace veskora {

// A transparent layer over the whole window that holds a drop-down panel under its field. A
// press anywhere outside the panel, or Escape within it, calls onOutsideTap; the press reaches
// nothing underneath. The panel
// always opens downward; what does not fit is cut off by the window.
class VESKORA_APP_EXPORT ComponentOverlay : public QWidget {
    Q_OBJECT
public:
    ComponentOverlay(QWidget* anchor, QWidget* panel, int panelWidth, std::function<void()> onOutsideTap);

    QWidget* panel() const { return _panel; }
    void setPanelHeight(int height);
    // Moves the panel from its place under the field's bottom-left corner.
    void setPanelOffset(QPoint offset);
    // Keeps the panel under its field when the window changes.
    void reposition();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> _anchor;
    QWidget* _panel;
    int _panelWidth;
    int _panelHeight = 0;
    QPoint _offset;
    std::function<void()> _onOutsideTap;
};

} // namespace veskora

#pragma once

#include "app_export.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace veskora {

// The sidebar of narrow windows: a dimmed backdrop over the whole screen with the sidebar at its
// left edge. A press on the backdrop asks for it to close; the host closes it.
class VESKORA_APP_EXPORT SidebarDrawer : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 280;

    SidebarDrawer(QWidget* sidebar, std::function<void()> onBackdrop, QWidget* parent);

    QWidget* sidebar() const { return _sidebar.data(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> _sidebar;
    std::function<void()> _onBackdrop;
};

} // namespace veskora

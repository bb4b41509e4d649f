/*
 * Shows a sidebar over the left 280 pixels of a dimmed backdrop and reports a press beside it
 * through a callback.
 */
#include "sidebar_drawer.h"

#include "config/style_tokens.h"

#include <QMouseEvent>
#include <QPainter>

namespace veskora {

SidebarDrawer::SidebarDrawer(QWidget* sidebar, std::function<void()> onBackdrop, QWidget* parent)
    : QWidget(parent), _sidebar(sidebar), _onBackdrop(std::move(onBackdrop)) {
    setObjectName(QStringLiteral("sidebarDrawer"));
    // The backdrop says nothing; the sidebar's own entries take the Tab stops.
    setFocusPolicy(Qt::NoFocus);
    sidebar->setParent(this);
    // setParent() hides a widget, so it has to be shown again.
    sidebar->show();
}

void SidebarDrawer::resizeEvent(QResizeEvent*) {
    if (_sidebar)
        _sidebar->setGeometry(0, 0, panelWidth, height());
}

void SidebarDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), StyleTokens::forWidget(this).scrim);
    p.fillRect(QRect(0, 0, panelWidth, height()), ConstantTones::get().sidebar.background);
}

void SidebarDrawer::mousePressEvent(QMouseEvent* event) {
    // Presses the sidebar leaves unhandled arrive here too; the x test keeps them from closing the
    // drawer.
    if (event->position().x() > panelWidth && _onBackdrop)
        _onBackdrop();
}

} // namespace veskora

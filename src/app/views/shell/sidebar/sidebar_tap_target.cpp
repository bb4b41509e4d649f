#include "sidebar_tap_target.h"

#include "views/common/look/modal_guard.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

namespace veskora {

namespace {

class TapTargetAccessible : public QAccessibleWidget {
public:
    explicit TapTargetAccessible(SidebarTapTarget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? target()->accessibleLabel() : own;
        }
        return QAccessibleWidget::text(t);
    }

    // A caption with nothing to do is only text.
    QAccessible::Role role() const override {
        if (!target()->isActivatable())
            return QAccessible::StaticText;
        // An entry is one of the pages: the current one is heard as the chosen one.
        return target()->accessibleChecked() ? QAccessible::RadioButton : QAccessible::Button;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const std::optional<bool> checked = target()->accessibleChecked()) {
            s.checkable = true;
            s.checked = *checked;
        }
        if (const std::optional<bool> expanded = target()->accessibleExpanded()) {
            s.expandable = true;
            s.expanded = *expanded;
            s.collapsed = !*expanded;
        }
        return s;
    }

    QStringList actionNames() const override {
        if (!target()->isActivatable())
            return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name == pressAction())
            target()->activate();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    SidebarTapTarget* target() const { return static_cast<SidebarTapTarget*>(widget()); }
};

QAccessibleInterface* tapTargetFactory(const QString&, QObject* object) {
    if (auto* target = qobject_cast<SidebarTapTarget*>(object))
        return new TapTargetAccessible(target);
    return nullptr;
}

} // namespace

void SidebarTapTarget::installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(tapTargetFactory);
        installModalGuard(); // the sidebar's icon buttons
        return true;
    }();
    Q_UNUSED(installed);
}

SidebarTapTarget::SidebarTapTarget(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)) {
    installAccessibility();
    // Keyboard users reach it with Tab; a click does not take the focus (the look would stay lit).
    setFocusPolicy(_onTap ? Qt::TabFocus : Qt::NoFocus);
}

void SidebarTapTarget::activate() {
    // Behind an open dialog the sidebar switches nothing, whatever pressed it.
    if (_onTap && isEnabled() && !heldByModal(this))
        _onTap();
}

void SidebarTapTarget::enterEvent(QEnterEvent* event) {
    _isHovered = true;
    _litByScroll = false;
    _dropScrollLit();
    hoverChanged();
    QWidget::enterEvent(event);
}

void SidebarTapTarget::leaveEvent(QEvent* event) {
    _isHovered = false;
    _litByScroll = false;
    _pressed = false;
    _dropScrollLit();
    hoverChanged();
    QWidget::leaveEvent(event);
}

// Qt still thinks the pointer is over the entry it last told, so when the pointer moves on it tells
// that one, not the entry a scroll lit: any move of the pointer puts that look out here.
void SidebarTapTarget::_dropScrollLit() {
    QWidget* area = parentWidget();
    if (!area)
        return;
    for (SidebarTapTarget* target : area->findChildren<SidebarTapTarget*>(Qt::FindDirectChildrenOnly)) {
        if (target == this || !target->_litByScroll)
            continue;
        target->_litByScroll = false;
        target->_isHovered = false;
        target->hoverChanged();
    }
}

void SidebarTapTarget::followPointer(QWidget* area) {
    if (!area)
        return;
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    for (SidebarTapTarget* target : area->findChildren<SidebarTapTarget*>()) {
        const bool over = under && target->isVisible() && (under == target || target->isAncestorOf(under));
        if (over == target->_isHovered)
            continue;
        target->_isHovered = over;
        target->_litByScroll = over;
        if (!over)
            target->_pressed = false;
        target->hoverChanged();
    }
}

void SidebarTapTarget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    hoverChanged();
}

void SidebarTapTarget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    hoverChanged();
}

void SidebarTapTarget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        _pressed = true;
}

void SidebarTapTarget::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap =
        _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _pressed = false;
    // The tap may rebuild the sidebar and delete this widget: nothing runs after it.
    if (tap)
        activate();
}

void SidebarTapTarget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat() && _onTap) {
            event->accept();
            activate(); // may delete this widget: nothing after it
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace veskora

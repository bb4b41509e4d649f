#include "modal_guard.h"

#include "views/common/look/kit_accessibility.h"
#include "views/navigation/navigator.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// A sheet or slide-in the navigator shows over the page holds the page as a dialog does.
bool heldByOverlay(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const auto* navigator = qobject_cast<const Navigator*>(w);
        if (!navigator)
            continue;
        const QWidget* top = nullptr;
        for (QWidget* overlay : navigator->openOverlays())
            if (!overlay->isWindow())
                top = overlay; // the last one shown is on top
        return top && top != widget && !top->isAncestorOf(widget);
    }
    return false;
}

// A button as assistive technology sees it: what the toolkit's own interface says (name, role,
// state, actions), with actions that wait while a modal dialog holds the button.
class GuardedButtonAccessible : public QAccessibleWidget {
public:
    explicit GuardedButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button) {
        addControllingSignal(button->isCheckable() ? u"toggled(bool)"_s : u"clicked()"_s);
    }

    QAccessible::Role role() const override {
        if (QToolButton* tool = toolButton()) {
            if (tool->menu())
                return tool->popupMode() == QToolButton::DelayedPopup ? QAccessible::ButtonDropDown
                                                                      : QAccessible::ButtonMenu;
            if (!tool->isCheckable())
                return QAccessible::Button;
        } else if (pushMenu()) {
            return QAccessible::ButtonMenu;
        }
        if (button()->isCheckable())
            return isOneOfChoices() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override {
        QString text;
        if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutMnemonic(button()->text());
        } else if (t == QAccessible::Accelerator) {
            auto* push = qobject_cast<QPushButton*>(button());
            if (push && push->isDefault())
                text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            else
                text = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        QAbstractButton* b = button();
        s.checkable = b->isCheckable();
        s.checked = b->isChecked();
        if (auto* box = qobject_cast<QCheckBox*>(b); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        s.pressed = b->isDown();
        if (auto* push = qobject_cast<QPushButton*>(b)) {
            s.defaultButton = push->isDefault();
            s.hasPopup = push->menu() != nullptr;
        }
        if (QToolButton* tool = toolButton()) {
            s.hotTracked = tool->autoRaise();
            s.hasPopup = tool->menu() != nullptr;
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled() && !heldByModal(widget())) {
            QToolButton* tool = toolButton();
            const bool menu = pushMenu() || (tool && tool->menu());
            if (menu)
                names << showMenuAction();
            // A tool button that is only a menu has nothing else to do; a push button with a menu
            // opens it when pressed.
            if (!menu || (tool && tool->popupMode() != QToolButton::InstantPopup))
                names << (button()->isCheckable() ? toggleAction() : pressAction());
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (!widget()->isEnabled() || heldByModal(widget()))
            return;
        QAbstractButton* b = button();
        if (name == showMenuAction() || (name == pressAction() && pushMenu())) {
            if (QPushButton* push = pushMenu())
                push->showMenu();
            else if (toolButton() && toolButton()->menu())
                toolButton()->showMenu();
            else
                b->animateClick();
        } else if (name == pressAction()) {
            if (toolButton())
                b->click();
            else
                b->animateClick();
        } else if (name == toggleAction()) {
            b->toggle();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        const QString keys = button()->shortcut().toString(QKeySequence::NativeText);
        return name == pressAction() && !keys.isEmpty() ? QStringList{keys} : QStringList{};
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(object()); }
    bool isOneOfChoices() const {
        const QButtonGroup* group = button()->group();
        return button()->autoExclusive() || (group && group->exclusive()) ||
               button()->property(kOneOfChoices).toBool();
    }
    QToolButton* toolButton() const { return qobject_cast<QToolButton*>(object()); }
    QPushButton* pushMenu() const {
        auto* push = qobject_cast<QPushButton*>(object());
        return push && push->menu() ? push : nullptr;
    }

    // "&Save" is read "Save"; "&&" stands for one "&".
    static QString withoutMnemonic(const QString& text) {
        QString out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'&') {
                if (i + 1 < text.size() && text.at(i + 1) == u'&')
                    out += text.at(++i);
                continue;
            }
            out += text.at(i);
        }
        return out;
    }
};

QAccessibleInterface* guardedButtonFactory(const QString&, QObject* object) {
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return new GuardedButtonAccessible(button);
    return nullptr;
}

} // namespace

bool heldByModal(const QWidget* widget) {
    if (!widget)
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return heldByOverlay(widget);
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == modal)
            return false; // inside the dialog, or in a window it opened (a menu, a drop-down)
    if (modal->windowModality() == Qt::ApplicationModal || !modal->parentWidget())
        return true;
    // A window-modal dialog holds the windows it was opened from, and nothing else.
    const QWidget* top = widget->window();
    for (const QWidget* w = modal->parentWidget(); w; w = w->parentWidget())
        if (w->window() == top)
            return true;
    return heldByOverlay(widget);
}

void installModalGuard() {
    static const bool installed = [] {
        QAccessible::installFactory(guardedButtonFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace veskora

/*
 * Installs one event filter on the application that turns a plain Enter on a focused, enabled
 * button into click() and consumes the key; other events pass through untouched.
 */
#include "enter_presses_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace veskora {

namespace {

class EnterPressesButton : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries KeypadModifier, so that one modifier is allowed while
        // Ctrl+Enter and the like pass on. Ignoring auto-repeat makes a held key click once.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat() ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled())
            return false;
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            // A dialog's buttons take Enter themselves.
            if (push->autoDefault() || push->isDefault())
                return false;
        } else if (!qobject_cast<QToolButton*>(button)) {
            return false; // check boxes and radio buttons: Enter is not theirs
        }
        key->accept();
        button->click(); // may delete the button: nothing after it
        return true;
    }
};

} // namespace

void pressFocusedButtonsOnEnter() {
    static EnterPressesButton* filter = nullptr;
    // Without an application nothing is stored, so a later call can still install the filter.
    if (filter || !qApp)
        return;
    filter = new EnterPressesButton;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

} // namespace veskora

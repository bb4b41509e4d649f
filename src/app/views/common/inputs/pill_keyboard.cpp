/*
 * Lets a painted widget be pressed from the keyboard: an event filter on it turns Space, Return
 * and Enter into a press and asks for a repaint when focus moves.
 */
#include "views/common/inputs/pill_keyboard.h"

#include "views/common/look/kit_accessibility.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace veskora {

namespace {

class PillKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* pill = qobject_cast<QWidget*>(watched);
        if (!pill)
            return false;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                pressPainted(pill);
                // Consumed here, so neither the pill's own key handling nor a parent acts on the
                // same key.
                return true;
            }
        }
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            pill->update();
        return false;
    }
};

} // namespace

void takeKeyboardPresses(QWidget* pill, const QString& accessibleName) {
    if (!pill)
        return;
    pill->setFocusPolicy(Qt::StrongFocus);
    pill->setAccessibleName(accessibleName);
    // The pill owns its filter, which goes when the pill does.
    pill->installEventFilter(new PillKeys(pill));
}

} // namespace veskora

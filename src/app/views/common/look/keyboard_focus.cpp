#include "keyboard_focus.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace veskora {

namespace {

const char* kProperty = "keyboardFocus";

class FocusTracker : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            watched->setProperty(kProperty, reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                                reason == Qt::ShortcutFocusReason);
            break;
        }
        case QEvent::KeyPress:
            if (static_cast<QWidget*>(watched)->hasFocus() && !watched->property(kProperty).toBool()) {
                watched->setProperty(kProperty, true);
                static_cast<QWidget*>(watched)->update();
            }
            break;
        default: break;
        }
        return false;
    }
};

} // namespace

void trackKeyboardFocus() {
    static FocusTracker* tracker = nullptr;
    if (tracker || !qApp)
        return;
    tracker = new FocusTracker;
    tracker->setParent(qApp);
    qApp->installEventFilter(tracker);
}

bool showsKeyboardFocus(const QWidget* widget) {
    return widget && widget->hasFocus() && widget->property(kProperty).toBool();
}

} // namespace veskora

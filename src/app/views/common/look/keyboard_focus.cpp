#include "keyboard_focus.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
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

void paintFocusRing(QPainter& painter, const QRectF& box, qreal radius, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 2));
    const qreal r = std::max<qreal>(0, radius - 1);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), r, r);
    painter.restore();
}

} // namespace veskora

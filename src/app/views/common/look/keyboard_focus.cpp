/*
 * Remembers in a dynamic property whether the keyboard brought a widget its focus. The
 * application-wide filter writes it on focus and key events without consuming them, and
 * showsKeyboardFocus reads it back, so nothing counts as keyboard focus until trackKeyboardFocus
 * has run. tabThroughInOrder is independent of this and relinks the tab chain.
 */
#include "keyboard_focus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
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
                // Setting the property does not repaint, so a ring would otherwise wait for the
                // next paint.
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

void tabThroughInOrder(const QList<QWidget*>& parts) {
    QList<QWidget*> stops;
    for (QWidget* part : parts) {
        if (!part)
            continue;
        // The focus chain is a ring through the whole window, so the walk ends on coming back to
        // part, which is never a stop itself.
        for (QWidget* w = part->nextInFocusChain(); w && w != part; w = w->nextInFocusChain()) {
            if (!part->isAncestorOf(w) || !w->isVisibleTo(part) || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            QWidget* owner = w->parentWidget();
            if (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner))
                continue;
            stops << w;
        }
    }
    // Relinking waits until all stops are collected, because setTabOrder alters the chain walked
    // above.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void paintFocusRing(QPainter& painter, const QRectF& box, qreal radius, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 2));
    // The 2-pixel pen straddles its path, so a path inset by 1 stays within box. A radius of 8
    // becomes 7 to keep the corners parallel.
    const qreal r = std::max<qreal>(0, radius - 1);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), r, r);
    painter.restore();
}

} // namespace veskora

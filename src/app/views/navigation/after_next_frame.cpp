#include "after_next_frame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace veskora {

namespace {

// Waits for the window's next drawing (its update request), then runs the step just after that
// drawing is done. Lives as a child of the context.
class FrameWaiter : public QObject {
public:
    FrameWaiter(QWidget* window, QObject* context, std::function<void()> step, std::chrono::milliseconds fallback)
        : QObject(context), _window(window), _step(std::move(step)) {
        if (_window)
            _window->installEventFilter(this);
        _fallback.setSingleShot(true);
        _fallback.setTimerType(Qt::PreciseTimer);
        connect(&_fallback, &QTimer::timeout, this, &FrameWaiter::_run);
        _fallback.start(fallback);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _window && event->type() == QEvent::UpdateRequest && !_drawn) {
            _drawn = true;
            _fallback.stop();
            // A timer, not a queued call, so what waits in the event loop (input, other timers)
            // comes between the drawing and the step.
            QTimer::singleShot(std::chrono::milliseconds(1), Qt::PreciseTimer, this, &FrameWaiter::_run);
        }
        return false;
    }

private:
    void _run() {
        if (_ran)
            return;
        _ran = true;
        if (_window)
            _window->removeEventFilter(this);
        // The step may end the context (and so this waiter): take it out first.
        std::function<void()> step = std::move(_step);
        deleteLater();
        step();
    }

    QPointer<QWidget> _window;
    std::function<void()> _step;
    QTimer _fallback;
    bool _drawn = false;
    bool _ran = false;
};

} // namespace

void afterNextFrame(QWidget* widget, QObject* context, std::function<void()> step, std::chrono::milliseconds fallback) {
    if (!context || !step)
        return;
    new FrameWaiter(widget ? widget->window() : nullptr, context, std::move(step), fallback);
}

} // namespace veskora

/*
 * Feeds a callback a value that loops from 0 to 1, or up to 1 and back, until paused. With no
 * steps a QVariantAnimation drives it; with steps a single-shot timer wakes once per step, so
 * fewer calls are made. Both ways continue from where pause left them.
 */
#include "loop_animation.h"

#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>

namespace veskora {

LoopAnimation::LoopAnimation(QObject* owner, int cycleMs, bool pingPong, std::function<void(qreal)> onValue,
                             int steps)
    : QObject(owner), _cycleMs(std::max(1, cycleMs)), _pingPong(pingPong), _onValue(std::move(onValue)),
      _steps(std::max(0, steps)) {}

void LoopAnimation::resume() {
    if (_steps > 0) {
        if (!_timer) {
            _timer = new QTimer(this);
            _timer->setSingleShot(true);
            _timer->setTimerType(Qt::PreciseTimer);
            connect(_timer, &QTimer::timeout, this, [this] { _takeStep(); });
        }
        if (!_clock.isValid()) {
            _clock.start();
            _takeStep();
        }
        return;
    }
    if (!_animation) {
        _animation = new QVariantAnimation(this);
        _animation->setDuration(_cycleMs);
        _animation->setStartValue(0.0);
        if (_pingPong)
            _animation->setKeyValueAt(0.5, 1.0);
        _animation->setEndValue(_pingPong ? 0.0 : 1.0);
        _animation->setLoopCount(-1);
        connect(_animation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { _onValue(v.toReal()); });
        _animation->start();
    } else if (_animation->state() == QAbstractAnimation::Paused) {
        _animation->resume();
    }
}

void LoopAnimation::pause() {
    if (_steps > 0) {
        if (_clock.isValid()) {
            // Banks the time run so far, so that time spent paused does not count and resume
            // carries on in the same step.
            _runMs += _clock.elapsed();
            _clock.invalidate();
        }
        if (_timer)
            _timer->stop();
        return;
    }
    if (isRunning())
        _animation->pause();
}

bool LoopAnimation::isRunning() const {
    if (_steps > 0)
        return _clock.isValid();
    return _animation && _animation->state() == QAbstractAnimation::Running;
}

// With 4 steps, a ping-pong cycle gives 0, 0.5, 1, 0.5; a plain one gives 0, 0.25, 0.5, 0.75.
qreal LoopAnimation::_valueOfStep(qint64 step) const {
    const qint64 k = step % _steps;
    if (!_pingPong)
        return qreal(k) / _steps;
    // Up in the first half of the cycle, down in the second.
    return 2 * qreal(std::min<qint64>(k, _steps - k)) / _steps;
}

void LoopAnimation::_takeStep() {
    // If the callback pauses the loop, the timer is still started below; that last timeout ends
    // here.
    if (!_clock.isValid())
        return;
    const qint64 ran = _runMs + _clock.elapsed();
    // The step the time has reached: a late timer (a busy UI thread) skips to it.
    const qint64 step = ran * _steps / _cycleMs;
    if (step != _step) {
        _step = step;
        _onValue(_valueOfStep(step));
    }
    // Wakes when the next step is due (rounded up, so that it is never early).
    const qint64 next = ((step + 1) * _cycleMs + _steps - 1) / _steps;
    // With a 1000 ms cycle in 3 steps, step 1 is due at 334 ms: at 333 the division above still
    // gives 0.
    _timer->start(int(std::max<qint64>(1, next - ran)));
}

} // namespace veskora

#pragma once

#include "app_export.h"

#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QTimer;
class QVariantAnimation;

namespace veskora {

// A repeating animation of a value between 0 and 1 for the loading indicators. It runs only while
// its widget is shown: the widget calls resume() from showEvent and pause() from hideEvent, so a
// hidden indicator does not wake the event loop sixty times a second.
class VESKORA_APP_EXPORT LoopAnimation : public QObject {
public:
    // pingPong: 0 → 1 → 0 in one cycle instead of 0 → 1. With `steps` above 0 the value moves in
    // that many even steps a cycle (k / steps of the way, k = 0, 1, ...), and the animation wakes
    // only when it takes the next one: an indicator that shows a few dozen positions a cycle then
    // costs the UI thread nothing between them, where an animation runs at the screen's rate.
    LoopAnimation(QObject* owner, int cycleMs, bool pingPong, std::function<void(qreal)> onValue, int steps = 0);

    void resume(); // starts on first use, resumes after a pause
    void pause();
    bool isRunning() const;

private:
    qreal _valueOfStep(qint64 step) const;
    void _takeStep();

    int _cycleMs;
    bool _pingPong;
    std::function<void(qreal)> _onValue;
    int _steps;
    QVariantAnimation* _animation = nullptr;
    // The stepped form: a timer set for the next step, and the time run before the last pause.
    QTimer* _timer = nullptr;
    QElapsedTimer _clock;
    qint64 _runMs = 0;
    qint64 _step = -1;
};

} // namespace veskora

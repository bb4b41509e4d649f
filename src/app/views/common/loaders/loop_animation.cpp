#include "loop_animation.h"

#include <QVariantAnimation>

namespace veskora {

LoopAnimation::LoopAnimation(QObject* owner, int cycleMs, bool pingPong, std::function<void(qreal)> onValue)
    : QObject(owner), _cycleMs(cycleMs), _pingPong(pingPong), _onValue(std::move(onValue)) {}

void LoopAnimation::resume() {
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
    if (isRunning())
        _animation->pause();
}

bool LoopAnimation::isRunning() const {
    return _animation && _animation->state() == QAbstractAnimation::Running;
}

} // namespace veskora

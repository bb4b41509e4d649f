#pragma once

#include "app_export.h"

#include <QObject>
#include <functional>

class QVariantAnimation;

namespace veskora {

// A repeating animation of a value between 0 and 1 for the loading indicators. It runs only while
// its widget is shown: the widget calls resume() from showEvent and pause() from hideEvent, so a
// hidden indicator does not wake the event loop sixty times a second.
class VESKORA_APP_EXPORT LoopAnimation : public QObject {
public:
    // pingPong: 0 → 1 → 0 in one cycle instead of 0 → 1.
    LoopAnimation(QObject* owner, int cycleMs, bool pingPong, std::function<void(qreal)> onValue);

    void resume(); // starts on first use, resumes after a pause
    void pause();
    bool isRunning() const;

private:
    int _cycleMs;
    bool _pingPong;
    std::function<void(qreal)> _onValue;
    QVariantAnimation* _animation = nullptr;
};

} // namespace veskora

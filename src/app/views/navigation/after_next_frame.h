#pragma once

#include "app_export.h"

#include <chrono>
#include <functional>

class QObject;
class QWidget;

namespace veskora {

// Runs `step` once the window of `widget` has drawn the frame it has pending now, or, when it
// draws none, after `fallback`; never while `context` is gone. Steps of work spread over frames
// this way each get a frame of their own: a short timer would often fire before the drawing its
// predecessor asked for, putting two steps and their drawing in one frame.
VESKORA_APP_EXPORT void afterNextFrame(QWidget* widget, QObject* context, std::function<void()> step,
                                       std::chrono::milliseconds fallback = std::chrono::milliseconds(17));

} // namespace veskora

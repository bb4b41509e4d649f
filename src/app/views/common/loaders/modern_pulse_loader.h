/*
 * Keeps the loop's position in _progress and redraws the emblem from it; showing the widget starts
 * or resumes the loop and hiding it pauses it.
 */
#pragma once

#include "app_export.h"
#include "views/common/loaders/loop_animation.h"

#include <QColor>
#include <QWidget>


namespace veskora {

// The pulsing start-up emblem: two counter-turning rings around a glowing dot.
class VESKORA_APP_EXPORT ModernPulseLoader : public QWidget {
    Q_OBJECT
public:
    static constexpr int cycleMs = 2000;

    ModernPulseLoader(qreal size, QColor color, QColor accentColor, QWidget* parent = nullptr);

    qreal progress() const { return _progress; }
    bool isAnimating() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Rounded up for the widget's fixed side: 30.5 gives 31.
    qreal _size;
    QColor _color;
    QColor _accentColor;
    qreal _progress = 0;
    // Null until the first show, so isAnimating() and hideEvent test it.
    LoopAnimation* _ctrl = nullptr;
};

} // namespace veskora

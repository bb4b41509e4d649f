#pragma once

#include "app_export.h"
#include "views/common/loaders/loop_animation.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <optional>


namespace veskora {

// A turning arc over a faint full circle. Without a colour of its own it follows the current
// palette's primary colour each time it paints.
class VESKORA_APP_EXPORT ModernSpinner : public QWidget {
    Q_OBJECT
public:
    static constexpr int cycleMs = 1000; // one full turn
    // A turn is drawn in as many positions as its arc moves about a pixel and a half apart, and
    // in no more than this: finer steps show nothing new and cost a repaint each.
    static constexpr int maxFramesPerTurn = 60;

    explicit ModernSpinner(qreal size = 20, std::optional<QColor> color = std::nullopt,
                           qreal strokeWidth = 2.5, QWidget* parent = nullptr);

    qreal spinnerSize() const { return _size; }
    qreal strokeWidth() const { return _strokeWidth; }
    // The positions a turn is drawn in, for its size.
    int framesPerTurn() const { return _framesPerTurn; }
    // The colour it paints with now.
    QColor color() const;
    void setColor(std::optional<QColor> color);
    qreal progress() const { return _progress; }
    bool isAnimating() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int frameOf(qreal progress) const;
    // In a button, what lies under the spinner is kept as a picture while the button looks the
    // same, and the spinner is opaque, so that a new position repaints the spinner alone instead
    // of the button (and what is under it) each time. The key names all the picture depends on;
    // empty when the spinner is not in a button.
    QString _backdropKey() const;
    void _keepBackdrop(const QString& key);

    qreal _size;
    std::optional<QColor> _color;
    qreal _strokeWidth;
    qreal _progress = 0;
    int _framesPerTurn = maxFramesPerTurn;
    int _paintedFrame = -1;
    LoopAnimation* _ctrl = nullptr;
    QPixmap _backdrop;
    QString _backdropFor;
    int _parentLooks = 0; // counts the button's changes of style, palette and state
    bool _drawingBackdrop = false;
    bool _backdropPending = false;
};

} // namespace veskora

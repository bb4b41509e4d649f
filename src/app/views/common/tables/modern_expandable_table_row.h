#pragma once

#include "app_export.h"

#include <QList>
#include <QWidget>

class QVariantAnimation;

namespace veskora {

// The card that stands for one record in narrow list layouts: a summary line that opens, on a
// tap anywhere outside its buttons, to show the record's details and actions. It takes over the
// widgets it is given. It is a Tab stop too: Space or Enter opens and closes it as a tap does
// (give it an accessible name). Its leading element is often a LeadingTile; details given as
// full-width ExpandableDetailItems stand one a line.
class VESKORA_APP_EXPORT ModernExpandableTableRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int animationMs = 260;

    ModernExpandableTableRow(QWidget* leading, QWidget* title, QWidget* subtitle, QWidget* trailing,
                             QList<QWidget*> details, QWidget* actions = nullptr,
                             bool initiallyExpanded = false, QWidget* parent = nullptr);

    bool isExpanded() const { return _isExpanded; }
    // 0 closed, 1 open; the linear position of the opening animation.
    qreal progress() const { return _progress; }
    bool isAnimating() const;
    // Eased positions that drive the detail area's height and the chevron's turn (0 to 0.5).
    qreal expandValue() const;
    qreal iconRotation() const;
    QWidget* detailArea() const { return _detailArea; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _toggleExpand();
    void _applyProgress();
    int _contentHeight(int width) const;

    bool _isExpanded;
    qreal _progress;
    bool _pressed = false;
    QVariantAnimation* _animCtrl;
    QWidget* _chevron;
    QWidget* _detailArea;
    QWidget* _detailContent;
};

} // namespace veskora

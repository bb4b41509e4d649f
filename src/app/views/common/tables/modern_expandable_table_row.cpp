/*
 * Lays out a card with a summary line over a clipped detail area, and opens or closes it by
 * animating a single number. A tap or a key flips the expanded flag and sets the animation's
 * direction; each step stores the linear position, from which come the area's height, the
 * chevron's angle and the card's border and shadow. Since all of them are derived from that one
 * position, they stay in step, also when the animation is reversed halfway. Width changes lead
 * back to the same height calculation, because the details may wrap differently.
 */
#include "modern_expandable_table_row.h"

#include "config/app_style.h"
#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "views/common/look/chip_look.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/flow_layout.h"

#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Space kept free around the card for its shadow. The layout margins and the card rectangle in
// paintEvent both use it, so the content keeps its padding only while the two agree.
constexpr int shadowRoom = 5;
constexpr int cardPadding = 14;

// The chevron at the end of the summary line, turned by the opening.
class RowChevron : public QWidget {
public:
    // The chevron lets the mouse through, so a tap on it reaches the row. It holds no state of its
    // own and reads the row's while painting, so the row must repaint it whenever the position
    // changes.
    explicit RowChevron(ModernExpandableTableRow* row) : QWidget(row), _row(row) {
        setFixedSize(24, 24);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(_row->iconRotation() * 360.0);
        const QColor color = _row->isExpanded() ? AppTheme::dynamicPrimary() : StyleTokens::forWidget(this).inactive;
        paintGlyph(p, ComponentGlyph::ChevronDown, QRectF(-11, -11, 22, 22), color);
    }

private:
    ModernExpandableTableRow* _row;
};

} // namespace

// Each summary widget and the actions may be null and are then left out, while every entry of
// details must exist. The flag and the position start at matching ends, so a row that begins open
// does not animate.
ModernExpandableTableRow::ModernExpandableTableRow(QWidget* leading, QWidget* title, QWidget* subtitle,
                                                   QWidget* trailing, QList<QWidget*> details,
                                                   QWidget* actions, bool initiallyExpanded, QWidget* parent)
    : QWidget(parent), _isExpanded(initiallyExpanded), _progress(initiallyExpanded ? 1 : 0),
      _animCtrl(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(u"Press Space to show or hide the details"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(shadowRoom + cardPadding, shadowRoom + 12, shadowRoom + cardPadding,
                               shadowRoom + 12);
    column->setSpacing(0);

    auto* summary = new QHBoxLayout;
    summary->setSpacing(12);
    if (leading)
        summary->addWidget(leading, 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    if (title)
        lines->addWidget(title);
    if (subtitle)
        lines->addWidget(subtitle);
    summary->addLayout(lines, 1);
    if (trailing)
        summary->addWidget(trailing, 0, Qt::AlignVCenter);
    _chevron = new RowChevron(this);
    summary->addWidget(_chevron, 0, Qt::AlignVCenter);
    column->addLayout(summary);

    // The detail area clips its content, which stays anchored at the top while the area grows.
    _detailArea = new QWidget(this);
    _detailArea->setObjectName(u"expandableDetailArea"_s);
    _detailArea->installEventFilter(this);
    // The content is in no layout of the area, so that it can stay taller than the area that clips
    // it. Its geometry is set in eventFilter instead.
    _detailContent = new QWidget(_detailArea);
    auto* detailColumn = new QVBoxLayout(_detailContent);
    detailColumn->setContentsMargins(0, 12, 0, 0);
    detailColumn->setSpacing(12);
    auto* divider = new QFrame(_detailContent);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"QFrame { border: none; background: palette(mid); }"_s);
    detailColumn->addWidget(divider);
    if (!details.isEmpty()) {
        auto* flowHost = new QWidget(_detailContent);
        auto* flow = new FlowLayout(flowHost);
        for (QWidget* detail : std::as_const(details)) {
            detail->setParent(flowHost);
            flow->addWidget(detail);
        }
        detailColumn->addWidget(flowHost);
    }
    if (actions)
        detailColumn->addWidget(actions);
    column->addWidget(_detailArea);

    // The animated value runs linearly, and easing is applied only where the position is read: 130
    // of the 260 ms give a _progress of 0.5.
    _animCtrl->setStartValue(0.0);
    _animCtrl->setEndValue(1.0);
    _animCtrl->setDuration(animationMs);
    connect(_animCtrl, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _progress = v.toReal();
        _applyProgress();
    });
    if (initiallyExpanded)
        _animCtrl->setCurrentTime(animationMs);
    _applyProgress();
}

bool ModernExpandableTableRow::isAnimating() const {
    return _animCtrl->state() == QAbstractAnimation::Running;
}

// Opens fast and settles slowly: a _progress of 0.5 gives 1 - 0.5³ = 0.875, so details 200 high
// already show 175.
qreal ModernExpandableTableRow::expandValue() const {
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(_progress);
}

// Counted in full turns: a _progress of 0.5 gives 0.25, which the chevron paints as 90 degrees,
// and 1 gives 0.5, a half turn that points it up.
qreal ModernExpandableTableRow::iconRotation() const {
    return QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(_progress) * 0.5;
}

// Wrapping details make the height depend on the width, so the plain size hint serves only when
// the layout has no such dependence.
int ModernExpandableTableRow::_contentHeight(int width) const {
    QLayout* layout = _detailContent->layout();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                       : layout->totalSizeHint().height();
}

// Fixes the area's height to the eased share of its full height; the row's own height follows
// through its layout. The chevron is a separate widget and gets its own update.
void ModernExpandableTableRow::_applyProgress() {
    const int full = _contentHeight(std::max(_detailArea->width(), 1));
    _detailArea->setFixedHeight(qRound(expandValue() * full));
    _chevron->update();
    update();
}

void ModernExpandableTableRow::_toggleExpand() {
    _isExpanded = !_isExpanded;
    // Reversing a running animation continues from where it is.
    _animCtrl->setDirection(_isExpanded ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (_animCtrl->state() != QAbstractAnimation::Running) {
        // With the position already at the wanted end there is nothing to run.
        if ((_isExpanded && _progress >= 1) || (!_isExpanded && _progress <= 0)) {
            _applyProgress();
            return;
        }
        _animCtrl->start();
        // start() jumps to the end it runs from; keep the current position instead.
        _animCtrl->setCurrentTime(qRound(_progress * animationMs));
    }
    _applyProgress();
}

void ModernExpandableTableRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool dark = AppStyle::isDark(palette());
    // At a _progress of 0.5, t is 0.875: the border is 1.35 wide, the shadow sits 1.875 down and
    // its blur is 7.5.
    const qreal t = expandValue();
    ChipLook look;
    look.fill = palette().color(QPalette::Base);
    const QColor neutral = StyleTokens::current(dark).border;
    look.border = mixColors(neutral, withOpacity(AppTheme::dynamicPrimary(), dark ? 0.45 : 0.30), t);
    look.borderWidth = 1 + 0.4 * t;
    look.shadow = QColor(0, 0, 0, dark ? 50 : 12);
    look.shadowOffsetY = 1 + t;
    look.shadowBlur = 4 + 4 * t;
    const QRectF card = QRectF(rect()).adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
    paintChipFrame(p, card, 14, look);
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::dynamicPrimary(), 2));
        p.setBrush(Qt::NoBrush);
        // Drawn 1 inside the card with the radius 1 smaller than the card's 14, so the curves run
        // parallel; the pressed tint does the same with 2.
        p.drawRoundedRect(card.adjusted(1, 1, -1, -1), 13, 13);
    }
    if (_pressed) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(AppTheme::dynamicPrimary(), 0.06));
        p.drawRoundedRect(card.adjusted(2, 2, -2, -2), 12, 12);
    }
}

// QWidget's own handler is not called, as it would ignore the press and the release would then go
// to a parent.
void ModernExpandableTableRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        _pressed = true;
        update();
    }
}

void ModernExpandableTableRow::mouseReleaseEvent(QMouseEvent* event) {
    // A tap needs both the press and the release on this row; dragging out before letting go
    // cancels it.
    const bool tap =
        _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _pressed = false;
    update();
    if (tap)
        _toggleExpand();
}

void ModernExpandableTableRow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        _toggleExpand();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModernExpandableTableRow::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ModernExpandableTableRow::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void ModernExpandableTableRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _applyProgress();
}

// Keeps the content at its full height whatever the area's height, so opening uncovers it from the
// top. Setting the height sends another resize through here, and the comparison ends that round
// once the height fits.
bool ModernExpandableTableRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _detailArea && event->type() == QEvent::Resize) {
        const int width = _detailArea->width();
        const int full = _contentHeight(width);
        _detailContent->setGeometry(0, 0, width, full);
        if (const int wanted = qRound(expandValue() * full); wanted != _detailArea->height())
            _detailArea->setFixedHeight(wanted);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace veskora

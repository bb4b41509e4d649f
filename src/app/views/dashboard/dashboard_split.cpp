#include "views/dashboard/dashboard_split.h"

#include "views/common/look/kit_accessibility.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace veskora {

DashboardSplit::DashboardSplit(int threshold, int rowGap, int columnGap, QWidget* parent)
    : QWidget(parent), _threshold(threshold), _rowGap(rowGap), _columnGap(columnGap),
      _box(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    takeNoTabStop(this);
    _box->setContentsMargins(0, 0, 0, 0);
    _box->setSpacing(columnGap);
}

void DashboardSplit::addWidget(QWidget* widget, int stretch) {
    _widgets << widget;
    _box->addWidget(widget, stretch);
    if (_arranged)
        _arrange(_row);
}

void DashboardSplit::setOnArrange(std::function<void(bool)> onArrange) {
    _onArrange = std::move(onArrange);
    if (_arranged && _onArrange)
        _onArrange(_row);
}

void DashboardSplit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool row = event->size().width() >= _threshold;
    if (!_arranged || row != _row)
        _arrange(row);
}

void DashboardSplit::_arrange(bool row) {
    _row = row;
    _arranged = true;
    _box->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _box->setSpacing(row ? _rowGap : _columnGap);
    // In a row the widths come from the shares alone, not from what each widget would like.
    for (QWidget* w : std::as_const(_widgets)) {
        if (!_equalShares || _box->stretch(_box->indexOf(w)) == 0)
            continue;
        QSizePolicy p = w->sizePolicy();
        p.setHorizontalPolicy(row ? QSizePolicy::Ignored : QSizePolicy::Preferred);
        w->setSizePolicy(p);
    }
    if (_onArrange)
        _onArrange(row);
    // Lay out in the new arrangement now rather than at the next pass.
    _box->activate();
}

} // namespace veskora

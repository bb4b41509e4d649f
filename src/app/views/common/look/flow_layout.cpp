/*
 * Places items from left to right and starts a new line when the next one does not fit. _arrange
 * makes that walk for both heightForWidth, which only measures, and setGeometry, which also moves
 * the items, so the promised height and the applied layout agree. The layout owns its items until
 * takeAt hands them out.
 */
#include "flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace veskora {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), _spacing(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    _items.append(item);
}

int FlowLayout::count() const {
    return int(_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return _items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    return _arrange(QRect(0, 0, width, 0).marginsRemoved(m), false) + m.top() + m.bottom();
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    _arrange(rect.marginsRemoved(contentsMargins()), true);
}

QSize FlowLayout::sizeHint() const {
    return minimumSize();
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : _items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int FlowLayout::_arrange(const QRect& rect, bool apply) const {
    int x = rect.x();
    int y = rect.y();
    int lineHeight = 0;
    for (QLayoutItem* item : _items) {
        if (item->isEmpty())
            continue; // a hidden widget takes no room
        const bool full = item->expandingDirections() & Qt::Horizontal;
        QSize size = item->sizeHint();
        size.setWidth(full ? rect.width() : std::min(size.width(), rect.width()));
        // right() is one less than the true edge, hence the + 1. At width 200 and spacing 8, a
        // second item after one of 96 starts at 104: 96 wide just fits, 97 wraps. The first item
        // on a line never wraps, which avoids an empty line above it.
        if (x > rect.x() && (full || x + size.width() > rect.right() + 1)) {
            x = rect.x();
            y += lineHeight + _spacing;
            lineHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + _spacing;
        lineHeight = std::max(lineHeight, size.height());
        if (full)
            x = rect.right() + 1; // nothing follows on this line
    }
    return y + lineHeight - rect.y();
}

} // namespace veskora

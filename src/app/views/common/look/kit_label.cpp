#include "kit_label.h"

#include <QEvent>

namespace veskora {

bool KitLabel::_measuredAsShown() const {
    return _valid && _wrap == wordWrap() && _margin == margin() && _indent == indent() &&
           _alignment == int(alignment()) && _format == int(textFormat()) && _contents == contentsMargins() &&
           _pixmapKey == pixmap().cacheKey() && _text == text() && _font == font();
}

void KitLabel::_rememberShown() const {
    _valid = true;
    _text = text();
    _font = font();
    _contents = contentsMargins();
    _pixmapKey = pixmap().cacheKey();
    _margin = margin();
    _indent = indent();
    _alignment = int(alignment());
    _format = int(textFormat());
    _wrap = wordWrap();
    _measures.fill(Measure{});
    _nextMeasure = 0;
}

int KitLabel::heightForWidth(int width) const {
    if (!_measuredAsShown())
        _rememberShown();
    for (const Measure& m : _measures)
        if (m.width == width)
            return m.height;
    const int height = QLabel::heightForWidth(width);
    _measures[_nextMeasure] = {width, height};
    _nextMeasure = (_nextMeasure + 1) % _measures.size();
    return height;
}

bool KitLabel::event(QEvent* event) {
    switch (event->type()) {
    // A new style sheet or style can change the padding the text is laid out in.
    case QEvent::StyleChange:
    case QEvent::Polish:
    case QEvent::FontChange:
    case QEvent::ContentsRectChange:
        _valid = false;
        break;
    default:
        break;
    }
    return QLabel::event(event);
}

} // namespace veskora

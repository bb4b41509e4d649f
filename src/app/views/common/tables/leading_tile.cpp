#include "leading_tile.h"

#include <QPainter>

namespace veskora {

LeadingTile::LeadingTile(RecordCardDelegate::Leading leading, int size, QWidget* parent)
    : QWidget(parent), _leading(std::move(leading)) {
    setFixedSize(size, size);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents); // a tap on it is a tap on its row
}

void LeadingTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    RecordCardDelegate::paintLeadingTile(&p, rect(), _leading, window()->palette());
}

} // namespace veskora

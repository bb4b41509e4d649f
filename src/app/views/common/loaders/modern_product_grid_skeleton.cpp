#include "modern_product_grid_skeleton.h"

#include "views/common/loaders/loop_animation.h"
#include "views/common/loaders/modern_shimmer_placeholder.h"
#include "views/common/loaders/modern_skeleton_card.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace veskora {

namespace {

struct GridGeometry {
    int columns;
    qreal cellWidth;
    qreal cellHeight;
};

GridGeometry geometryFor(int width) {
    const int columns = ModernProductGridSkeleton::columnsFor(width);
    const qreal cellWidth =
        std::max<qreal>(0, (width - (columns - 1) * ModernProductGridSkeleton::spacing) / qreal(columns));
    return {columns, cellWidth, cellWidth / ModernProductGridSkeleton::aspectRatio};
}

// A card's contents: 10 in from its sides and top, 12 from its bottom, 10 between the image, the
// name bar and the line of the price bar (centred on it) and the add button (at its right end).
constexpr int kPadding = 10, kBottomPadding = 12, kGap = 10;
constexpr QSize kName(110, 14), kPrice(50, 16), kAdd(24, 24);
constexpr qreal kImageRadius = 12, kBarRadius = 6, kAddRadius = 8;

} // namespace

// The blocks on the cards' plain surfaces, over the whole grid and shaped to them.
class ModernProductGridSkeleton::BlockLayer : public QWidget {
public:
    explicit BlockLayer(ModernProductGridSkeleton* grid) : QWidget(grid), _grid(grid) {
        // Every pixel of its shape is painted: nothing below it is painted at a new tone.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide(); // until the grid is laid out and the layer shaped
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        _grid->_paintBlocks(p, event->region(), true);
    }

private:
    ModernProductGridSkeleton* _grid;
};

ModernProductGridSkeleton::ModernProductGridSkeleton(int itemCount, QWidget* parent)
    : QWidget(parent), _itemCount(std::max(0, itemCount)), _layer(new BlockLayer(this)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ModernProductGridSkeleton::columnsFor(int width) {
    // The fewest columns that keep every cell at most maxCellWidth wide:
    // (width - (n - 1) * spacing) / n <= maxCellWidth  <=>  n >= (width + spacing) / (maxCellWidth +
    // spacing).
    return std::max(1, static_cast<int>(std::ceil((width + spacing) / qreal(maxCellWidth + spacing))));
}

int ModernProductGridSkeleton::heightForWidth(int width) const {
    if (_itemCount == 0)
        return 0;
    const GridGeometry g = geometryFor(width);
    const int rows = (_itemCount + g.columns - 1) / g.columns;
    return static_cast<int>(std::ceil(rows * g.cellHeight + (rows - 1) * spacing));
}

QSize ModernProductGridSkeleton::sizeHint() const {
    const int width = 4 * maxCellWidth + 3 * spacing;
    return QSize(width, heightForWidth(width));
}

QList<QRect> ModernProductGridSkeleton::blockRects() const {
    QList<QRect> out;
    for (const Block& b : _blocks)
        out << b.rect;
    return out;
}

QColor ModernProductGridSkeleton::currentColor() const {
    return ModernShimmerPlaceholder::toneAt(palette(), _value);
}

bool ModernProductGridSkeleton::isAnimating() const {
    return _shimmerCtrl && _shimmerCtrl->isRunning();
}

void ModernProductGridSkeleton::_layOut() {
    _cardRects.clear();
    _blocks.clear();
    _surfaceArea = QRegion();
    _offSurfaceArea = QRegion();
    const GridGeometry g = geometryFor(width());
    for (int i = 0; i < _itemCount; ++i) {
        const int row = i / g.columns;
        const int col = i % g.columns;
        const QRect card = QRectF(col * (g.cellWidth + spacing), row * (g.cellHeight + spacing), g.cellWidth,
                                  g.cellHeight)
                               .toRect();
        _cardRects << card;
        const QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kBottomPadding);
        const int imageHeight = std::max(0, inner.height() - kName.height() - kAdd.height() - 2 * kGap);
        const QRect image(inner.topLeft(), QSize(inner.width(), imageHeight));
        const QRect name(QPoint(inner.left(), image.bottom() + 1 + kGap), kName);
        const int lineTop = name.bottom() + 1 + kGap;
        const QRect price(QPoint(inner.left(), lineTop + (kAdd.height() - kPrice.height()) / 2), kPrice);
        const QRect add(QPoint(inner.right() + 1 - kAdd.width(), lineTop), kAdd);
        for (const auto& [rect, radius] : {std::pair{image, kImageRadius}, std::pair{name, kBarRadius},
                                           std::pair{price, kBarRadius}, std::pair{add, kAddRadius}}) {
            Block b{rect, radius, i,
                    ModernSkeletonCard::fillCovers(card.size(), rect.translated(-card.topLeft()))};
            _blocks << b;
            // A block stays within its card, as a card's contents do.
            (b.onSurface ? _surfaceArea : _offSurfaceArea) += rect & card;
        }
    }
}

void ModernProductGridSkeleton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _layOut();
    _layer->setGeometry(rect());
    if (_surfaceArea.isEmpty()) {
        _layer->hide();
    } else {
        _layer->setMask(_surfaceArea);
        _layer->show();
    }
}

void ModernProductGridSkeleton::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Under the layer nothing of this widget is painted.
    const QColor border = palette().color(QPalette::Mid);
    const QColor surface = palette().color(QPalette::Base);
    for (const QRect& card : std::as_const(_cardRects))
        if (event->region().intersects(card))
            ModernSkeletonCard::paintCard(p, card, border, surface);
    _paintBlocks(p, event->region(), false);
}

void ModernProductGridSkeleton::_paintBlocks(QPainter& p, const QRegion& dirty, bool onSurface) const {
    const QColor fill = currentColor();
    const QColor surface = palette().color(QPalette::Base);
    // The blocks come in a few sizes: each size's kept picture is looked up once a paint.
    const qreal dpr = devicePixelRatioF();
    struct Kept {
        QSize size;
        qreal radius;
        ModernShimmerPlaceholder::BlockFrame frame;
    };
    QVarLengthArray<Kept, 8> kept;
    const auto frameFor = [&](const Block& b) -> const ModernShimmerPlaceholder::BlockFrame& {
        for (const Kept& k : kept)
            if (k.size == b.rect.size() && k.radius == b.radius)
                return k.frame;
        kept.append({b.rect.size(), b.radius,
                     ModernShimmerPlaceholder::blockFrame(b.rect.size(), b.radius, fill,
                                                          onSurface ? std::optional(surface) : std::nullopt, dpr)});
        return kept.back().frame;
    };
    for (const Block& b : std::as_const(_blocks)) {
        if (b.onSurface != onSurface || !dirty.intersects(b.rect))
            continue;
        if (onSurface) {
            ModernShimmerPlaceholder::drawBlock(p, b.rect, frameFor(b));
        } else {
            // A block wider than its card is cut at the card's edge.
            p.setClipRect(_cardRects[b.card]);
            ModernShimmerPlaceholder::drawBlock(p, b.rect, frameFor(b));
            p.setClipping(false);
        }
    }
}

void ModernProductGridSkeleton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        update();
        _layer->update();
    }
}

void ModernProductGridSkeleton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_shimmerCtrl)
        _shimmerCtrl = new LoopAnimation(
            this, 2 * ModernShimmerPlaceholder::halfCycleMs, true,
            [this](qreal v) {
                _value = v;
                if (currentColor() == _paintedColor)
                    return;
                _paintedColor = currentColor();
                _layer->update();
                if (!_offSurfaceArea.isEmpty())
                    update(_offSurfaceArea);
            },
            2 * ModernShimmerPlaceholder::tonesPerHalfCycle);
    _shimmerCtrl->resume();
}

void ModernProductGridSkeleton::hideEvent(QHideEvent* event) {
    if (_shimmerCtrl)
        _shimmerCtrl->pause();
    QWidget::hideEvent(event);
}

} // namespace veskora

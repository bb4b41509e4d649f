#include "modern_product_grid_skeleton.h"

#include "views/common/loaders/modern_shimmer_placeholder.h"
#include "views/common/loaders/modern_skeleton_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace veskora {

namespace {

QWidget* makeCard(QWidget* parent) {
    auto* card = new ModernSkeletonCard(parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(10, 10, 10, 12);
    column->setSpacing(10);
    column->addWidget(new ModernShimmerPlaceholder(std::nullopt, std::nullopt, 12, card), 1);
    column->addWidget(new ModernShimmerPlaceholder(110, 14, 6, card));
    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(new ModernShimmerPlaceholder(50, 16, 6, card));
    priceRow->addStretch(1);
    priceRow->addWidget(new ModernShimmerPlaceholder(24, 24, 8, card));
    column->addLayout(priceRow);
    return card;
}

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

} // namespace

ModernProductGridSkeleton::ModernProductGridSkeleton(int itemCount, QWidget* parent) : QWidget(parent) {
    for (int i = 0; i < std::max(0, itemCount); ++i)
        _cards.append(makeCard(this));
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
    if (_cards.isEmpty())
        return 0;
    const GridGeometry g = geometryFor(width);
    const int rows = (static_cast<int>(_cards.size()) + g.columns - 1) / g.columns;
    return static_cast<int>(std::ceil(rows * g.cellHeight + (rows - 1) * spacing));
}

QSize ModernProductGridSkeleton::sizeHint() const {
    const int width = 4 * maxCellWidth + 3 * spacing;
    return QSize(width, heightForWidth(width));
}

void ModernProductGridSkeleton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const GridGeometry g = geometryFor(width());
    for (int i = 0; i < _cards.size(); ++i) {
        const int row = i / g.columns;
        const int col = i % g.columns;
        const QRectF cell(col * (g.cellWidth + spacing), row * (g.cellHeight + spacing), g.cellWidth,
                          g.cellHeight);
        _cards[i]->setGeometry(cell.toRect());
    }
}

} // namespace veskora

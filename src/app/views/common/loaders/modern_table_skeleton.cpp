/*
 * Builds a fixed column of placeholder rows once, in the constructor; the placeholders are
 * children of the widget, which deletes them.
 */
#include "modern_table_skeleton.h"

#include "views/common/loaders/modern_shimmer_placeholder.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace veskora {

// A negative count becomes 0, which leaves the column empty.
ModernTableSkeleton::ModernTableSkeleton(int rowCount, QWidget* parent)
    : QWidget(parent), _rowCount(std::max(0, rowCount)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(rowSpacing);
    for (int i = 0; i < _rowCount; ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        // A radius of half the side makes this block a circle. Stretch 0 here and on the last
        // block leaves the spare width to the bars.
        row->addWidget(new ModernShimmerPlaceholder(32, 32, 16, this), 0, Qt::AlignVCenter);
        // The three text columns share the rest of the width as 3 : 2 : 2.
        row->addWidget(new ModernShimmerPlaceholder(std::nullopt, 16, 6, this), 3, Qt::AlignVCenter);
        row->addWidget(new ModernShimmerPlaceholder(std::nullopt, 16, 6, this), 2, Qt::AlignVCenter);
        row->addWidget(new ModernShimmerPlaceholder(std::nullopt, 16, 6, this), 2, Qt::AlignVCenter);
        row->addWidget(new ModernShimmerPlaceholder(60, 24, 8, this), 0, Qt::AlignVCenter);
        column->addLayout(row);
    }
    // The fixed vertical policy keeps a surrounding layout from stretching the rows apart.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace veskora

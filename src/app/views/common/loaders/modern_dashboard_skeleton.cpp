/*
 * Builds a column of placeholder cards once, in the constructor, and afterwards only rearranges
 * the four KPI cards as the width changes. The shimmer blocks in the KPI and chart cards run their
 * own animations, so no timer or painting is needed here. resizeEvent compares the cards per line
 * it wants with the number last placed, and both it and the constructor place them through
 * _placeKpiCards. Hiding the skeleton gives up the kept pictures.
 */
#include "modern_dashboard_skeleton.h"

#include "views/common/loaders/modern_shimmer_placeholder.h"
#include "views/common/loaders/modern_skeleton_card.h"
#include "views/common/loaders/modern_table_skeleton.h"
#include "views/common/loaders/painted_frame_cache.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace veskora {

namespace {

QWidget* makeKpiCard(QWidget* parent) {
    auto* card = new ModernSkeletonCard(parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* caption = new QHBoxLayout;
    caption->addWidget(new ModernShimmerPlaceholder(90, 12, 6, card), 0, Qt::AlignVCenter);
    caption->addStretch(1);
    caption->addWidget(new ModernShimmerPlaceholder(32, 32, 10, card));
    column->addLayout(caption);
    column->addWidget(new ModernShimmerPlaceholder(110, 26, 8, card));
    column->addWidget(new ModernShimmerPlaceholder(70, 12, 6, card));
    return card;
}

QWidget* makeChartCard(QWidget* parent) {
    auto* card = new ModernSkeletonCard(parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    column->addWidget(new ModernShimmerPlaceholder(160, 18, 6, card));
    column->addWidget(new ModernShimmerPlaceholder(220, 12, 6, card));
    column->addSpacing(6);
    // No width is given, so the block stretches across the card at a fixed height of 180.
    column->addWidget(new ModernShimmerPlaceholder(std::nullopt, 180, 12, card));
    return card;
}

QWidget* makeTableCard(QWidget* parent) {
    auto* card = new ModernSkeletonCard(parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(new ModernTableSkeleton(5, card));
    return card;
}

} // namespace

ModernDashboardSkeleton::ModernDashboardSkeleton(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(20);

    auto* kpiRow = new QWidget(this);
    _kpiGrid = new QGridLayout(kpiRow);
    _kpiGrid->setContentsMargins(0, 0, 0, 0);
    _kpiGrid->setSpacing(cardSpacing);
    for (int i = 0; i < 4; ++i)
        _kpiCards.append(makeKpiCard(kpiRow));
    column->addWidget(kpiRow);
    column->addWidget(makeChartCard(this));
    column->addWidget(makeTableCard(this));
    column->addStretch(1);
    // A first placement at whatever width the widget has now, so the grid is never empty;
    // resizeEvent corrects it. A width of 940 leaves a row of 900 and gives four per line, 939
    // gives two.
    _placeKpiCards(kpiCardsPerLineFor(width() - 2 * margin));
}

int ModernDashboardSkeleton::kpiCardsPerLineFor(int rowWidth) {
    return rowWidth >= wideRowWidth ? 4 : 2;
}

void ModernDashboardSkeleton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int perLine = kpiCardsPerLineFor(width() - 2 * margin);
    if (perLine != _perLine)
        _placeKpiCards(perLine);
}

// A hide event also comes when an ancestor is hidden. isHidden() is true only when this widget was
// itself hidden, so hiding a parent keeps the frames.
void ModernDashboardSkeleton::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Once the page it stood in for is built, its frames (a card and a chart block as wide as the
    // page, in every tone of the shimmer) are not needed until it shows again.
    if (isHidden()) {
        // The prefix must match the start of the keys built in
        // ModernShimmerPlaceholder::blockFrame.
        releaseCachedFrames(QStringLiteral("shimmer:"));
        releaseCachedFrames(QStringLiteral("skeletonCard:"));
    }
}

void ModernDashboardSkeleton::_placeKpiCards(int perLine) {
    _perLine = perLine;
    // Only the layout items go: the cards stay children of the row and are added again below.
    for (QWidget* card : _kpiCards)
        _kpiGrid->removeWidget(card);
    // All four columns are set because a grid keeps the stretch of emptied columns: going from
    // four to two, columns 2 and 3 would still take half the row.
    for (int c = 0; c < 4; ++c)
        _kpiGrid->setColumnStretch(c, c < perLine ? 1 : 0);
    // Fills line by line: at two per line, card 3 lands in row 1, column 1.
    for (int i = 0; i < _kpiCards.size(); ++i)
        _kpiGrid->addWidget(_kpiCards[i], i / perLine, i % perLine);
}

} // namespace veskora

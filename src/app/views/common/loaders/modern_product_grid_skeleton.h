#pragma once

#include "app_export.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QWidget>

class QPainter;

namespace veskora {

class LoopAnimation;

// Stands in for the till's product grid while the catalogue loads: cards at most 220 wide,
// 14 apart, width to height 0.82, as many columns as fit. It is as tall as its rows. Each card
// holds an image block over its upper part, a name bar and, on one line, a price bar and an add
// button block, all shimmering together.
//
// The cards are painted by this one widget and their blocks by one layer over it, and one
// animation, which wakes only when the tone changes, drives all the blocks. The layer is opaque
// and shaped to the blocks, so a new tone repaints the blocks alone, from kept pictures and plain
// fills, with nothing painted under them.
class VESKORA_APP_EXPORT ModernProductGridSkeleton : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxCellWidth = 220;
    static constexpr int spacing = 14;
    static constexpr qreal aspectRatio = 0.82; // width / height

    explicit ModernProductGridSkeleton(int itemCount = 10, QWidget* parent = nullptr);

    int itemCount() const { return _itemCount; }
    static int columnsFor(int width);
    // Where the cards lie, and their blocks (image, name, price, add button of each card in turn).
    QList<QRect> cardRects() const { return _cardRects; }
    QList<QRect> blockRects() const;
    // The blocks' fill now, and the animation's value it comes from.
    QColor currentColor() const;
    qreal value() const { return _value; }
    bool isAnimating() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Block {
        QRect rect;
        qreal radius = 0;
        int card = 0;
        bool onSurface = false; // wholly on its card's plain surface
    };
    class BlockLayer;
    void _layOut();
    // Paints the blocks in `dirty`: those on their card's plain surface, or the others.
    void _paintBlocks(QPainter& painter, const QRegion& dirty, bool onSurface) const;

    int _itemCount = 0;
    QList<QRect> _cardRects;
    QList<Block> _blocks;
    QRegion _surfaceArea;    // the blocks on their card's plain surface: the layer's shape
    QRegion _offSurfaceArea; // the other blocks, painted with the cards
    BlockLayer* _layer = nullptr;
    qreal _value = 0;
    QColor _paintedColor; // the tone last shown
    LoopAnimation* _shimmerCtrl = nullptr;
};

} // namespace veskora

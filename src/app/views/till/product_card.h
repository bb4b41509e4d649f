#pragma once

#include "app_export.h"
#include "models/product.h"

#include <QCache>
#include <QHash>
#include <QPixmap>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

class QAbstractItemView;

namespace veskora {

class Category;
class ImageCache;
class PosProvider;

// The painted tile of one product in the till's grid: category pill, in-cart badge, image, name,
// price and a "+" mark, in the cart's and the saved bill's looks. It follows the till (every
// change repaints the grid) and the image cache (an image that arrives repaints it).
class VESKORA_APP_EXPORT ProductCard : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The product a grid index stands for; null for none.
    using ProductAt = std::function<std::shared_ptr<const Product>(const QModelIndex&)>;
    using TapAction = std::function<void(const std::shared_ptr<const Product>&)>;

    struct Look {
        int inCartQuantity = 0;
        bool inCart = false;
        bool saved = false;
        QString categoryLabel;
        double effectivePrice = 0;
        QString priceText;
    };
    // How a tile's look is read when the grid's model already knows it (cart quantity, saved
    // flag, category label); none computes it from the till.
    using LookAt = std::function<Look(const QModelIndex&, const Product&)>;

    // The view's viewport is repainted on changes; hover needs the view's mouse tracking, which
    // the card turns on. Without a till the look comes from lookAt.
    ProductCard(PosProvider* pos, ProductAt productAt, QAbstractItemView* view, ImageCache* images = nullptr,
                LookAt lookAt = {});

    // Called on every left click of a tile; none leaves clicks to the view's own signals.
    void setTapAction(TapAction action) { _onTap = std::move(action); }

    // What the tile shows for the product with the till as it is now.
    static Look lookFor(const Product& product, const PosProvider& pos);
    Look look(const Product& product) const;

    static constexpr QSize tileSize{176, 216};
    // The room between tiles; each tile is drawn inset by half of it.
    void setSpacing(int spacing) { _spacing = spacing; }
    int spacing() const { return _spacing; }
    // The look of the parts that do not depend on the cart: the category label and the price.
    static void fillFixedParts(Look& look, const Product& product, const QList<Category>& categories);
    static QColor accentFor(const Look& look);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Draws a tile of the option's size for no product into a picture of its own, so the grid's
    // first real tiles find the tile's shadow and surface, its picture box and its fonts ready.
    void prepareTile(const QStyleOptionViewItem& option, qreal devicePixelRatio) const;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    struct CartMark {
        int quantity = 0;
        bool saved = false;
    };
    void _rebuildMarks();
    void _paintTile(QPainter& painter, const QStyleOptionViewItem& option, const Product& product, const Look& look,
                    const QImage& image, bool focused) const;
    void _drawPart(QPainter& p, const QString& key, const QRectF& box,
                   const std::function<void(QPainter&)>& draw) const;

    PosProvider* _pos;
    ProductAt _productAt;
    QPointer<QAbstractItemView> _view;
    ImageCache* _images;
    TapAction _onTap;
    LookAt _lookAt;
    int _spacing = 12;
    // The cart folded by product id, rebuilt on every change of the till rather than per tile.
    QHash<qint64, CartMark> _marks;
    // Tiles drawn, by everything they show; the cost is in KB.
    mutable QCache<QString, QPixmap> _tiles{16 * 1024};
    // The tile's shadow, border and surface, by state and size (a few of them).
    mutable QCache<QString, QPixmap> _frames{16};
    // The parts tiles share (category pills, badges, pictures in their boxes, prices with the
    // "+" mark), by what they show; the cost is in KB.
    mutable QCache<QString, QPixmap> _parts{8 * 1024};
};

} // namespace veskora

#pragma once

#include "app_export.h"
#include "views/common/look/painted_items_accessible.h"

#include <QTableView>
#include <memory>

namespace veskora {

class Product;
class ProductCardDelegate;
class ProductGridModel;

// The catalogue grid: columns from the width the grid itself receives (195 per column wide, 160
// compact, held between 2 and 5), tiles of a fixed shape, margins and spacing of the form. Only
// the visible tiles are painted, so a large shop costs nothing extra.
class VESKORA_APP_EXPORT ProductGridView : public QTableView, public PaintedItemsSource {
    Q_OBJECT
public:
    ProductGridView(ProductGridModel* model, QWidget* parent = nullptr);

    static int columnsFor(int width, bool compact);

    bool isCompact() const { return _compact; }
    void setCompact(bool compact);
    // The extra room at the bottom that keeps the last row clear of the floating cart bar.
    void setBottomClearance(bool clear);
    int bottomMargin() const { return _bottomClearance ? 80 : 20; }
    ProductGridModel* gridModel() const { return _model; }
    ProductCardDelegate* cardDelegate() const { return _delegate; }
    // Takes the place it will have while another page is shown in it, laid out for that width, so
    // a catalogue taken in meanwhile finds its columns and rows sized already.
    void fitWhileHidden(const QRect& geometry);
    // While the grid waits behind the loading placeholder: styles it and draws a tile of the
    // size it will have at this width, so its first showing does not do all of that at once.
    void prepareFirstDrawing(int width);

    // The tiles for assistive technology: name, price, stock and units in the cart; "Add to cart"
    // does what a click does.
    static const QString addAction; // "Add to cart"
    int paintedItemCount() const override;
    PaintedItem paintedItem(int index) const override;
    void doPaintedAction(int index, const QString& action) override;
    int paintedIndexOf(const QModelIndex& index) const override;

    // Typing on the grid is a search: the catalogue's search field takes the text (see
    // textTyped) instead of the view walking every product's name for a match.
    void keyboardSearch(const QString& search) override;

Q_SIGNALS:
    void productTapped(std::shared_ptr<const Product> product);
    // Printable text typed while the grid has the keyboard.
    void textTyped(const QString& text);

protected:
    // The table numbers its cells with headers counted; the tiles are announced as the list they are.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    // Enter or Space on the current tile adds it, as a click does; other text goes to textTyped.
    void keyPressEvent(QKeyEvent* event) override;
    // The second press of a quick pair is one more tap, not a double-click.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void _relayout();
    // A column's width and a row's height at this width of the grid.
    QSize _cellFor(int width) const;

    ProductGridModel* _model;
    ProductCardDelegate* _delegate;
    bool _compact = false;
    bool _bottomClearance = false;
};

} // namespace veskora

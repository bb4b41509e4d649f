#include "product_grid_view.h"

#include <QStyle>

#include "models/product.h"
#include "utils/money_formatter.h"
#include "views/common/look/keyboard_focus.h"
#include "views/till/product_card_delegate.h"
#include "views/till/product_grid_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace veskora {

const QString ProductGridView::addAction = QStringLiteral("Add to cart");

ProductGridView::ProductGridView(ProductGridModel* model, QWidget* parent)
    : QTableView(parent), _model(model), _delegate(new ProductCardDelegate(this)) {
    // Before anything below sends an accessibility event: the first grid of a shown window would
    // otherwise be described as a plain table, without its tiles.
    installPaintedItemsAccessibility();
    setObjectName(QStringLiteral("productGrid"));
    setModel(model);
    setItemDelegate(_delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Reachable with Tab (a click adds without taking the focus): the arrows move between tiles
    // and Enter adds the current one.
    setFocusPolicy(Qt::TabFocus);
    setTabKeyNavigation(false);
    setAccessibleName(QStringLiteral("Products"));
    trackKeyboardFocus();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTableView { background: transparent; border: none; }"));
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (auto product = _model->productAt(index))
            Q_EMIT productTapped(product);
    });
    connect(_model, &QAbstractItemModel::modelReset, this, &ProductGridView::_relayout);
}

int ProductGridView::paintedItemCount() const {
    return _model->productCount();
}

PaintedItem ProductGridView::paintedItem(int index) const {
    PaintedItem item;
    const QModelIndex at = _model->indexOfProduct(index);
    const std::shared_ptr<const Product> product = _model->productAt(at);
    if (!product)
        return item;
    item.name = product->name;
    // The price as the tile shows it: whole rupees cut, the offer price when there is one.
    QStringList parts{MoneyFormatter::plainWholeTruncated(product->effectivePrice()),
                      product->stock > 0 ? QStringLiteral("%1 in stock").arg(product->stock)
                                         : QStringLiteral("Out of stock")};
    const int inCart = at.data(ProductGridModel::CartQuantityRole).toInt();
    if (inCart > 0)
        parts << QStringLiteral("%1 in cart").arg(inCart);
    item.description = parts.join(QStringLiteral(", "));
    item.rect = visualRect(at);
    item.actions = {addAction};
    return item;
}

void ProductGridView::doPaintedAction(int index, const QString& action) {
    if (action != addAction)
        return;
    if (auto product = _model->productAt(_model->indexOfProduct(index)))
        Q_EMIT productTapped(product);
}

int ProductGridView::paintedIndexOf(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    const qint64 n = qint64(index.row()) * _model->columns() + index.column();
    return n < _model->productCount() ? int(n) : -1;
}

void ProductGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    announcePaintedCurrent(this, current);
}

void ProductGridView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        if (auto product = _model->productAt(currentIndex())) {
            Q_EMIT productTapped(product);
            event->accept();
            return;
        }
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        Q_EMIT textTyped(text);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ProductGridView::keyboardSearch(const QString&) {}

void ProductGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Handled as a press, its release then clicks the tile as every other tap does: a cashier
    // tapping a tile quickly four times gets four units.
    QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    press.setTimestamp(event->timestamp());
    mousePressEvent(&press);
    event->setAccepted(press.isAccepted());
}

int ProductGridView::columnsFor(int width, bool compact) {
    return qBound(2, width / (compact ? 160 : 195), 5);
}

void ProductGridView::setCompact(bool compact) {
    if (compact == _compact)
        return;
    _compact = compact;
    _relayout();
}

void ProductGridView::setBottomClearance(bool clear) {
    if (clear == _bottomClearance)
        return;
    _bottomClearance = clear;
    _relayout();
}

void ProductGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        _relayout();
}

void ProductGridView::_relayout() {
    const int spacing = _compact ? 10 : 14;
    const int side = _compact ? 12 : 20;
    _delegate->setSpacing(spacing);
    // Each cell carries half the spacing on each side, so the margins take that off.
    setViewportMargins(side - spacing / 2, 4 - spacing / 2 > 0 ? 4 - spacing / 2 : 0, side - spacing / 2,
                       qMax(0, bottomMargin() - spacing / 2));
    _model->setColumns(columnsFor(width(), _compact));
    const QSize cell = _cellFor(width());
    horizontalHeader()->setDefaultSectionSize(cell.width());
    // Setting it goes over every row of the grid (tens of thousands in a large shop), even when
    // nothing changes.
    if (verticalHeader()->defaultSectionSize() != cell.height())
        verticalHeader()->setDefaultSectionSize(cell.height());
    for (int c = 0; c < _model->columnCount(); ++c)
        horizontalHeader()->resizeSection(c, cell.width());
}

QSize ProductGridView::_cellFor(int width) const {
    const int spacing = _compact ? 10 : 14;
    const int side = _compact ? 12 : 20;
    const int columns = columnsFor(width, _compact);
    // The vertical scroll bar takes its width from the viewport once the grid outgrows the pane.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int available = qMax(columns, width - 2 * (side - spacing / 2) - scrollBar);
    const int cell = available / columns;
    const int tileWidth = cell - spacing;
    const qreal ratio = _compact ? 0.76 : 0.88;
    const int cellHeight = int(tileWidth / ratio) + spacing;
    return {cell, qMax(40, cellHeight)};
}

void ProductGridView::fitWhileHidden(const QRect& geometry) {
    setGeometry(geometry);
    // A hidden widget hears of its new size only once shown.
    if (!isVisible())
        _relayout();
}

void ProductGridView::prepareFirstDrawing(int width) {
    ensurePolished();
    if (width <= 0)
        return;
    _delegate->setSpacing(_compact ? 10 : 14);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect(QPoint(0, 0), _cellFor(width));
    _delegate->prepareTile(option, devicePixelRatioF());
}

} // namespace veskora

#include "catalogue_pane.h"

#include "config/app_theme.h"
#include "config/style_tokens.h"
#include "providers/pos_provider.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/loaders/modern_product_grid_skeleton.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/elided_label.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/navigation/after_next_frame.h"
#include "views/till/product_grid_model.h"
#include "views/till/product_grid_view.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

struct TypeKey {
    QString key;
    QString label;
};

const QList<TypeKey>& typeKeys() {
    static const QList<TypeKey> keys{{u"all"_s, u"All"_s}, {u"package"_s, u"Package"_s}, {u"cooked"_s, u"Cooked"_s}};
    return keys;
}

// The category list: 170 wide where the row has the room, giving way to the search field of the
// wide row down to 80 ("All Ca…") where it has not.
class CategoryBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    QSize sizeHint() const override {
        QSize size = QComboBox::sizeHint();
        size.setWidth(qMax(size.width(), 170));
        return size;
    }
    QSize minimumSizeHint() const override {
        QSize size = QComboBox::minimumSizeHint();
        size.setWidth(80);
        return size;
    }

protected:
    // As QComboBox paints itself, with the shown entry ended by "…" when the box has given way.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

} // namespace

CataloguePane::CataloguePane(PosProvider* pos, QLineEdit* searchField, QWidget* parent, bool buildInSteps)
    : QWidget(parent), _pos(pos), _searchField(searchField) {
    setObjectName(u"cataloguePane"_s);
    installKitAccessibility();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 12, 0, 0);
    root->setSpacing(12);

    auto* top = new QWidget(this);
    _topLayout = new QVBoxLayout(top);
    _topLayout->setSpacing(12);
    _heading = _buildHeading();
    _topLayout->addWidget(_heading);
    auto* controls = new QWidget(top);
    _controlsLayout = new QVBoxLayout(controls);
    _controlsLayout->setContentsMargins(0, 0, 0, 0);
    _controlsLayout->setSpacing(8);
    _topLayout->addWidget(controls);
    root->addWidget(top);

    _pillsRow = new QWidget(this);
    auto* pillsLayout = new QHBoxLayout(_pillsRow);
    pillsLayout->setContentsMargins(0, 0, 0, 0);
    pillsLayout->setSpacing(6);
    for (const TypeKey& type : typeKeys()) {
        const QString key = type.key;
        auto* pill = new ModernFilterPill(type.label, _pos->typeFilter() == key,
                                          [this, key] { _pos->setTypeFilter(key); }, std::nullopt,
                                          AppTheme::dynamicPrimary(), 38, 12.5, 20, _pillsRow);
        pill->setObjectName(u"typePill_"_s + key);
        // Tab reaches it; a click chooses it without taking the focus from the search field.
        pill->setFocusPolicy(Qt::TabFocus);
        pill->setAccessibleName(type.label);
        pill->installEventFilter(this);
        pillsLayout->addWidget(pill);
        _typePills.append(pill);
    }
    _categories = new CategoryBox(_pillsRow);
    _categories->setObjectName(u"categoryList"_s);
    _categories->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _categories->setAccessibleName(u"Category"_s);
    _categories->setFixedHeight(38);
    pillsLayout->addWidget(_categories);
    connect(_categories, &QComboBox::activated, this, [this](int row) {
        if (row <= 0)
            _pos->selectCategory(std::nullopt);
        else if (row - 1 < _categoryIdsShown.size())
            _pos->selectCategory(_categoryIdsShown[row - 1]);
    });

    _pillsScroll = new QScrollArea(this);
    _pillsScroll->setFrameShape(QFrame::NoFrame);
    _pillsScroll->setWidgetResizable(true);
    _pillsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _pillsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _pillsScroll->setFixedHeight(50);
    _pillsScroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    _pillsScroll->hide();
    takeNoTabStop(_pillsScroll);

    _fieldHome = searchField->parentWidget();
    searchField->setParent(this);
    searchField->setFixedHeight(38);
    searchField->setAccessibleName(u"Search products"_s);
    nameFieldActions(searchField);
    searchField->show();
    _returnConnection = connect(searchField, &QLineEdit::returnPressed, this, [this] {
        if (!_compact && holdsSearchField())
            _tryAddByBarcodeFromSearch(_searchField->text());
    });

    _area = new QStackedWidget(this);
    _skeletonScroll = new QScrollArea(_area);
    _skeletonScroll->setFrameShape(QFrame::NoFrame);
    _skeletonScroll->setWidgetResizable(true);
    takeNoTabStop(_skeletonScroll);
    auto* skeletonHost = new QWidget;
    auto* skeletonLayout = new QVBoxLayout(skeletonHost);
    skeletonLayout->setContentsMargins(20, 4, 20, 20);
    _skeleton = new ModernProductGridSkeleton(10, skeletonHost);
    _skeleton->setObjectName(u"productGridSkeleton"_s);
    skeletonLayout->addWidget(_skeleton);
    skeletonLayout->addStretch();
    _skeletonScroll->setWidget(skeletonHost);
    _area->addWidget(_skeletonScroll);

    _model = new ProductGridModel(_pos, this);
    _empty = new QWidget(_area);
    _empty->setObjectName(u"catalogueEmpty"_s);
    auto* emptyLayout = new QVBoxLayout(_empty);
    emptyLayout->addStretch();
    auto* emptyIcon = new KitLabel(_empty);
    emptyIcon->setPixmap(glyphPixmap(ComponentGlyph::Search, StyleTokens::forWidget(this).inactive, 54));
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(emptyIcon);
    auto* emptyText = new KitLabel(u"No products found matching query"_s, _empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setProperty("role", u"muted"_s);
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch();
    _area->addWidget(_empty);
    _area->installEventFilter(this);
    root->addWidget(_area, 1);
    // Built in steps, a catalogue the till already holds waits for the grid's step (the page's
    // first frame shows the placeholder rather than fit the grid in as well); what a load brings
    // is shown as it lands.
    _gridWaitsForStep = buildInSteps;
    if (!buildInSteps)
        _buildGridAndFailurePages();

    _arrangeControls();
    connect(_pos, &PosProvider::changed, this, &CataloguePane::_refresh);
    _refresh();
}

// The grid and the failed load's page and bar: none is seen while the till waits for its first
// catalogue, so a pane built in steps makes them after its first frame.
void CataloguePane::_buildGridAndFailurePages() {
    if (_grid)
        return;
    _grid = new ProductGridView(_model, _area);
    connect(_grid, &ProductGridView::productTapped, this,
            [this](std::shared_ptr<const Product> product) {
                _pos->addToCart(product);
                Q_EMIT productAdded(product);
            });
    // A letter typed on the focused grid starts (or goes on with) a search.
    connect(_grid, &ProductGridView::textTyped, this, [this](const QString& text) {
        if (!holdsSearchField() || !_searchField->isVisible())
            return;
        _searchField->setFocus(Qt::OtherFocusReason);
        _searchField->end(false);
        _searchField->insert(text);
    });
    // In the place the area's pages had: after the placeholder, before the empty page.
    _area->insertWidget(1, _grid);
    if (_area->currentWidget() != _grid)
        _grid->fitWhileHidden(_area->contentsRect());
    _grid->setCompact(_compact);
    _grid->setBottomClearance(_compact && _cartBarClearance && !_pos->cartItems().empty());
    _loadFailed = _buildLoadFailed();
    _area->addWidget(_loadFailed);
    _staleBar = _buildStaleBar();
    _staleBar->hide();
    _topLayout->addWidget(_staleBar);
}

bool CataloguePane::buildNextPart() {
    _gridWaitsForStep = false;
    if (_grid)
        return false;
    _buildGridAndFailurePages();
    _refresh();
    return true;
}

// The field's icon and clear button are buttons to a screen reader: they say what they are.
// (Qt's clear control is a child action of the field, not one of its actions().)
void CataloguePane::nameFieldActions(QLineEdit* field) {
    for (QAction* action : field->findChildren<QAction*>())
        if (action->text().isEmpty())
            action->setText(action->objectName() == "_q_qlineeditclearaction"_L1 ? u"Clear search"_s
                                                                                 : u"Search"_s);
}

CataloguePane::~CataloguePane() {
    releaseSearchField();
}

bool CataloguePane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            for (ModernFilterPill* pill : std::as_const(_typePills))
                if (pill == watched) {
                    pressPainted(pill);
                    return true;
                }
    }
    // The area lays out only the page it shows: the grid waiting behind another one is given the
    // area's size itself, so its columns and rows are known before it takes in a catalogue, and
    // neither the intake nor its first showing lays out every row twice.
    if (watched == _area && event->type() == QEvent::Resize && _grid && _area->currentWidget() != _grid)
        _grid->fitWhileHidden(_area->contentsRect());
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        if (auto* w = qobject_cast<QWidget*>(watched))
            w->update();
    return QWidget::eventFilter(watched, event);
}

bool CataloguePane::holdsSearchField() const {
    return _searchField && isAncestorOf(_searchField);
}

void CataloguePane::releaseSearchField() {
    disconnect(_returnConnection);
    // The field outlives the pane. It sits in one of the pane's rows, not directly in the pane.
    if (!holdsSearchField())
        return;
    _searchField->hide();
    _searchField->setMinimumWidth(0);
    _searchField->setParent(_fieldHome.data());
}

QWidget* CataloguePane::_buildLoadFailed() {
    const StyleTokens t = StyleTokens::forWidget(this);
    auto* page = new QWidget(_area);
    page->setObjectName(u"catalogueLoadFailed"_s);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    auto* icon = new KitLabel(page);
    icon->setPixmap(glyphPixmap(ComponentGlyph::Info, t.danger, 54));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto* text = new KitLabel(u"The catalogue could not be loaded."_s, page);
    text->setObjectName(u"catalogueLoadFailedText"_s);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* retry = new QPushButton(u"Retry"_s, page);
    retry->setObjectName(u"catalogueRetryButton"_s);
    retry->setAccessibleName(u"Retry loading the catalogue"_s);
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, &CataloguePane::retryRequested);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

QWidget* CataloguePane::_buildStaleBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(u"catalogueStaleBar"_s);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 8, 6);
    auto* text = new KitLabel(u"The catalogue could not be loaded: the products shown may be out of date."_s, bar);
    text->setObjectName(u"catalogueStaleText"_s);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* retry = new QPushButton(u"Retry"_s, bar);
    retry->setObjectName(u"catalogueStaleRetryButton"_s);
    retry->setAccessibleName(u"Retry loading the catalogue"_s);
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, &CataloguePane::retryRequested);
    row->addWidget(retry);
    return bar;
}

QWidget* CataloguePane::_buildHeading() {
    auto* card = new QFrame(this);
    card->setObjectName(u"catalogueHeading"_s);
    card->setProperty("card", true);
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    _headingIcon = new KitLabel(card);
    _headingIcon->setAlignment(Qt::AlignCenter);
    layout->addWidget(_headingIcon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // One line each, ended with "…" where the pane is narrow, whole in the tooltip.
    _headingTitle = new ElidedLabel(card);
    _headingTitle->setObjectName(u"catalogueTitle"_s);
    _headingSubtitle = new ElidedLabel(card);
    _headingSubtitle->setObjectName(u"catalogueSubtitle"_s);
    _headingSubtitle->setProperty("role", u"muted"_s);
    for (ElidedLabel* label : {_headingTitle, _headingSubtitle}) {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setMinimumWidth(40);
    }
    _headingTitle->setText(u"POS Terminal & Orders"_s);
    _headingSubtitle->setText(u"Select products, customize billing & print instant thermal receipts"_s);
    _headingTitle->setToolTip(_headingTitle->text());
    _headingSubtitle->setToolTip(_headingSubtitle->text());
    texts->addWidget(_headingTitle);
    texts->addWidget(_headingSubtitle);
    layout->addLayout(texts, 1);
    return card;
}

void CataloguePane::setCompact(bool compact) {
    if (compact == _compact)
        return;
    _compact = compact;
    _arrangeControls();
}

void CataloguePane::setCartBarClearance(bool clear) {
    _cartBarClearance = clear;
    if (_grid)
        _grid->setBottomClearance(_compact && clear && !_pos->cartItems().empty());
}

void CataloguePane::_arrangeControls() {
    const StyleTokens t = StyleTokens::forWidget(this);
    const int side = _compact ? 12 : 20;
    static_cast<QVBoxLayout*>(layout())->setContentsMargins(0, _compact ? 10 : 14, 0, 0);
    _topLayout->setContentsMargins(side, 0, side, 0);
    const int tile = _compact ? 38 : 44;
    _headingIcon->setFixedSize(tile, tile);
    _headingIcon->setPixmap(glyphPixmap(ComponentGlyph::ShoppingBag, t.onPrimary, tile / 2));
    _headingIcon->setStyleSheet(u"background: %1; border-radius: 10px;"_s.arg(AppTheme::dynamicPrimary().name()));
    _headingTitle->setStyleSheet(u"font-weight: 700; font-size: %1px;"_s.arg(_compact ? 14 : 16));
    _headingSubtitle->setStyleSheet(u"font-size: %1px;"_s.arg(_compact ? 11 : 12));

    // Take the three rows out and put them back in this form's order.
    while (QLayoutItem* item = _controlsLayout->takeAt(0))
        delete item;
    auto* pillsLayout = static_cast<QHBoxLayout*>(_pillsRow->layout());
    // A released field is no longer the pane's to place.
    QLineEdit* field = holdsSearchField() ? _searchField.data() : nullptr;
    // Moving the field between rows hides it for a moment: typing stays in it.
    const bool fieldHadFocus = field && field->hasFocus();
    if (field)
        pillsLayout->removeWidget(field);
    if (_pillsScroll->widget() == _pillsRow)
        _pillsScroll->takeWidget();
    _categories->setFixedHeight(_compact ? 36 : 38);
    // The compact row scrolls sideways: there the list keeps its whole width.
    _categories->setMinimumWidth(_compact ? 170 : 0);
    if (_compact) {
        if (field) {
            field->setMinimumWidth(0);
            field->setPlaceholderText(u"Search product or barcode..."_s);
            field->setStyleSheet(u"QLineEdit { font-size: 12.5px; }"_s);
            _controlsLayout->addWidget(field);
        }
        _pillsRow->setParent(nullptr);
        _pillsScroll->setWidget(_pillsRow);
        _pillsScroll->show();
        _controlsLayout->addWidget(_pillsScroll);
    } else {
        if (field) {
            // Wide enough to read its hint and a product name whatever the pills take.
            field->setMinimumWidth(kWideSearchMinWidth);
            field->setPlaceholderText(u"Search name or scan barcode..."_s);
            field->setStyleSheet(QString());
        }
        _pillsScroll->hide();
        _pillsRow->setParent(this);
        // A pane too narrow for the pills, the list and the field in one row gives the field a
        // row of its own above them; it still adds by barcode on Enter.
        if (field && _searchOwnRow)
            _controlsLayout->addWidget(field);
        else if (field)
            pillsLayout->addWidget(field, 1);
        _controlsLayout->addWidget(_pillsRow);
        _pillsRow->show();
    }
    if (field)
        field->show();
    if (fieldHadFocus && field->isVisible() && !field->hasFocus())
        field->setFocus(Qt::OtherFocusReason);
    if (_grid) {
        _grid->setCompact(_compact);
        _grid->setBottomClearance(_compact && _cartBarClearance && !_pos->cartItems().empty());
    }
}

int CataloguePane::_oneRowWidth() const {
    int need = 2 * 20 + _categories->minimumSizeHint().width() + kWideSearchMinWidth;
    for (ModernFilterPill* pill : _typePills)
        need += pill->sizeHint().width() + 6;
    return need + 6;
}

void CataloguePane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool ownRow = width() < _oneRowWidth();
    if (ownRow == _searchOwnRow)
        return;
    _searchOwnRow = ownRow;
    if (!_compact)
        _arrangeControls();
}

void CataloguePane::_refreshCategories() {
    const QList<Category>& categories = _pos->categories();
    QList<qint64> ids;
    QList<QString> names;
    ids.reserve(categories.size());
    for (const Category& c : categories) {
        ids.append(c.id);
        names.append(c.name);
    }
    if (ids != _categoryIdsShown || names != _categoryNamesShown || _categories->count() == 0) {
        QSignalBlocker block(_categories);
        _categories->clear();
        _categories->addItem(u"All Categories"_s);
        for (const QString& name : names)
            _categories->addItem(name);
        _categoryIdsShown = ids;
        _categoryNamesShown = names;
    }
    int row = 0;
    if (const auto selected = _pos->selectedCategoryId()) {
        const qsizetype at = _categoryIdsShown.indexOf(*selected);
        row = at >= 0 ? int(at) + 1 : 0;
    }
    if (_categories->currentIndex() != row) {
        QSignalBlocker block(_categories);
        _categories->setCurrentIndex(row);
    }
}

// What the area shows for the till as it is now.
QWidget* CataloguePane::_areaPage() const {
    if (_pos->isLoading() || !_grid)
        return _skeletonScroll;
    if (_pos->catalogueLoadFailed() && _pos->products().empty())
        return _loadFailed;
    return _model->productCount() > 0 ? static_cast<QWidget*>(_grid) : _empty;
}

bool CataloguePane::_needsGridAndFailurePages() const {
    return !_pos->isLoading() && (_pos->catalogueLoadFailed() || _model->productCount() > 0);
}

void CataloguePane::_refresh() {
    for (int i = 0; i < _typePills.size(); ++i)
        _typePills[i]->setSelected(_pos->typeFilter() == typeKeys()[i].key);
    _refreshCategories();
    _model->refresh();
    // What is to be shown now is made now, whatever the steps.
    if (_pos->isLoading())
        _gridWaitsForStep = false;
    if (!_grid && !_gridWaitsForStep && _needsGridAndFailurePages())
        _buildGridAndFailurePages();
    // A failed load is said as such, never as a search that found nothing.
    const bool failed = !_pos->isLoading() && _pos->catalogueLoadFailed();
    const bool nothingKnown = _pos->products().empty();
    if (_pos->isLoading() && !_gridPrepareAsked) {
        _gridPrepareAsked = true;
        // Once the frame that shows the placeholder is drawn.
        afterNextFrame(this, this, [this] {
            if (_grid && _area->currentWidget() != _grid)
                _grid->prepareFirstDrawing(_area->width());
        });
    }
    QWidget* shown = _areaPage();
    if (shown == _grid && _area->currentWidget() == _skeletonScroll) {
        // The catalogue just taken in and the grid's first showing do not fit in one frame
        // together: the grid comes in the next.
        if (!_gridShowPending) {
            _gridShowPending = true;
            afterNextFrame(this, this, [this] {
                _gridShowPending = false;
                _area->setCurrentWidget(_areaPage());
            });
        }
    } else {
        _area->setCurrentWidget(shown);
    }
    if (!_staleBar)
        return;
    if (failed && !nothingKnown) {
        // Styled as it is shown, so it wears the theme of the moment.
        const StyleTokens t = StyleTokens::forWidget(this);
        _staleBar->setStyleSheet(u"QFrame#catalogueStaleBar { background: %1; border: 1px solid %2;"
                                 u" border-radius: 10px; } QFrame#catalogueStaleBar QLabel { color: %3; }"_s.arg(
                                     t.dangerSurface.name(), t.dangerBorder.name(), t.dangerOnSurface.name()));
    }
    _staleBar->setVisible(failed && !nothingKnown);
    _grid->setBottomClearance(_compact && _cartBarClearance && !_pos->cartItems().empty());
}

void CataloguePane::_tryAddByBarcodeFromSearch(const QString& text) {
    const QString code = text.trimmed();
    if (code.isEmpty())
        return;
    if (auto product = _pos->productForBarcode(code)) {
        _pos->addToCart(product);
        if (_searchField)
            _searchField->clear();
        _pos->setSearchQuery(QString());
        Q_EMIT productAdded(product);
    }
}

} // namespace veskora

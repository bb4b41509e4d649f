#include "list_page.h"

#include "config/style_tokens.h"
#include "views/common/loaders/modern_table_skeleton.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/tables/list_page_parts.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/common/tables/record_cards_accessible.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_header_view.h"
#include "views/common/tables/record_table_view.h"
#include "views/common/look/kit_label.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

// The list page's body: its states (loading, table, cards, empty, error), the table's columns
// and the pagination bar under it.

namespace veskora {

using namespace Qt::Literals::StringLiterals;

using listpage::plainLabel;

namespace {

QFrame* cardFrame(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setProperty("card", true);
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

constexpr int stateIndex(ListPage::BodyState s) {
    return int(s);
}

} // namespace

QLabel* listpage::plainLabel(const QString& text, QWidget* parent, const QString& name, const QString& role) {
    auto* label = new KitLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    if (!role.isEmpty())
        label->setProperty("role", role);
    return label;
}

// Stretch columns share what the other columns leave in proportion to their stretch, none
// narrower than its header text (or its own least width, when wider) while there is room for
// every header. Past that, a table that scrolls sideways keeps every title whole; otherwise the
// stretch columns give way, their titles ending in "…", down to a floor (a column's own least
// width stays whole), and the table scrolls only when even the floors do not fit.
void ListPage::_fitColumns() {
    const RecordColumns& source = _model->source();
    QHeaderView* h = _table->horizontalHeader();
    const QFontMetrics metrics(static_cast<RecordHeaderView*>(h)->titleFont());
    const int count = source.columnCount();
    int left = _table->viewport()->width();
    std::vector<int> minimum(size_t(count), 0);
    std::vector<bool> open(size_t(count), false);
    int shares = 0;
    for (int c = 0; c < count; ++c) {
        if (source.stretch(c) > 0) {
            // Padding of 12 on each side and room for the sort indicator.
            // Room for the sort arrow only where it is shown, and a few pixels for the header's
            // font settling after the column was sized.
            const bool sorted = h->isSortIndicatorShown() && h->sortIndicatorSection() == c;
            minimum[size_t(c)] = std::max(source.minimumWidth(c), metrics.horizontalAdvance(source.header(c)) +
                                                                      2 * RecordHeaderView::padding + 4 +
                                                                      (sorted ? RecordHeaderView::indicatorRoom : 0));
            open[size_t(c)] = true;
            shares += source.stretch(c);
        } else if (!h->isSectionHidden(c)) {
            left -= h->sectionSize(c);
        }
    }
    // When the headers' own widths do not fit, the stretch columns give way down to a floor, their
    // headers elided, rather than push the last columns (often the row's actions) out of sight.
    int wanted = 0;
    for (int c = 0; c < count; ++c)
        wanted += minimum[size_t(c)];
    if (wanted > left && _overflow == TableOverflow::Elide) {
        // Their floor is 56, less where the columns that must stay whole (a least width of their
        // own) leave the others no 56 each.
        int kept = 0, giving = 0;
        for (int c = 0; c < count; ++c)
            if (open[size_t(c)]) {
                if (source.minimumWidth(c) >= 56)
                    kept += source.minimumWidth(c);
                else
                    ++giving;
            }
        int floor = 56;
        if (giving > 0 && kept + giving * floor > left)
            floor = std::max(24, (left - kept) / giving);
        for (int c = 0; c < count; ++c)
            if (open[size_t(c)])
                minimum[size_t(c)] = std::max(source.minimumWidth(c), std::min(minimum[size_t(c)], floor));
    }
    // A column whose share is under its minimum takes the minimum; the rest share what remains.
    bool changed = true;
    while (changed && shares > 0) {
        changed = false;
        for (int c = 0; c < count; ++c)
            if (open[size_t(c)] && qint64(std::max(left, 0)) * source.stretch(c) / shares < minimum[size_t(c)]) {
                open[size_t(c)] = false;
                left -= minimum[size_t(c)];
                shares -= source.stretch(c);
                changed = true;
            }
    }
    for (int c = 0; c < count; ++c) {
        if (source.stretch(c) <= 0)
            continue;
        const int width = open[size_t(c)] ? int(qint64(std::max(left, 0)) * source.stretch(c) / std::max(shares, 1))
                                          : minimum[size_t(c)];
        if (h->sectionSize(c) != width)
            h->resizeSection(c, width);
    }
}

void ListPage::_buildBody() {
    QVBoxLayout* column = _column;

    _staleBanner = new QFrame(_content);
    _staleBanner->setObjectName(u"listPageStale"_s);
    auto* staleRow = new QHBoxLayout(_staleBanner);
    staleRow->setContentsMargins(12, 6, 6, 6);
    _staleLabel = plainLabel({}, _staleBanner, u"listPageStaleText"_s);
    _staleLabel->setWordWrap(true);
    staleRow->addWidget(_staleLabel, 1);
    QPushButton* staleRetry = kitButton(u"Retry"_s, KitButtonVariant::Text, _staleBanner);
    staleRetry->setObjectName(u"listPageStaleRetry"_s);
    connect(staleRetry, &QPushButton::clicked, this, &ListPage::reload);
    staleRow->addWidget(staleRetry);
    _staleBanner->hide();
    column->addWidget(_staleBanner);

    _body = new QStackedWidget(_content);
    _body->setObjectName(u"listPageBody"_s);
    _body->setFocusPolicy(Qt::NoFocus);
    _body->setMinimumHeight(bodyMinimumHeight);

    // Loading
    QFrame* loading = cardFrame(_body, u"listPageLoading"_s);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setContentsMargins(20, 20, 20, 20);
    auto* skeleton = new ModernTableSkeleton(6, loading);
    skeleton->setAccessibleName(u"Loading"_s);
    loadingColumn->addWidget(skeleton);
    loadingColumn->addStretch(1);
    _body->addWidget(loading);

    // Table
    QFrame* tableCard = cardFrame(_body, u"listPageTableCard"_s);
    auto* tableColumn = new QVBoxLayout(tableCard);
    tableColumn->setContentsMargins(1, 1, 1, 1);
    _table = new QTableView(tableCard);
    _table->setObjectName(u"listPageTable"_s);
    _table->setAccessibleName(u"Records"_s);
    _table->setModel(_model);
    _table->setHorizontalHeader(new RecordHeaderView(_table));
    _table->setItemDelegate(new RecordCellDelegate(_table));
    _table->setFrameShape(QFrame::NoFrame);
    _table->setShowGrid(false);
    _table->setMouseTracking(true);
    _table->setSelectionBehavior(QAbstractItemView::SelectRows);
    _table->setSelectionMode(QAbstractItemView::SingleSelection);
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _table->setTabKeyNavigation(false);
    _table->verticalHeader()->hide();
    _table->verticalHeader()->setDefaultSectionSize(RecordCellDelegate::rowHeight);
    _table->setSortingEnabled(true);
    _table->horizontalHeader()->setSortIndicatorShown(true);
    _table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The style's least section (about 40) would widen a narrower column past what the columns
    // were shared out for, and push the last one out of sight.
    _table->horizontalHeader()->setMinimumSectionSize(24);
    const RecordColumns& source = _model->source();
    for (int c = 0; c < source.columnCount(); ++c) {
        QHeaderView* h = _table->horizontalHeader();
        if (source.stretch(c) > 0) {
            h->setSectionResizeMode(c, QHeaderView::Fixed); // sized by _fitColumns
        } else if (source.width(c) > 0) {
            h->setSectionResizeMode(c, QHeaderView::Fixed);
            h->resizeSection(c, source.width(c));
        } else {
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        }
    }
    connect(_table, &QTableView::activated, this, [this](const QModelIndex& index) {
        Q_EMIT recordActivated(_model->recordAt(index.row()));
    });
    _table->installEventFilter(this);
    _table->viewport()->installEventFilter(this);
    // A column sized to its contents changes with the rows; the stretch columns then share anew.
    connect(_table->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (_model->source().stretch(column) <= 0)
            _fitColumns();
    });
    // The sorted column makes room for its arrow.
    connect(_table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] { _fitColumns(); });
    followRowFocus(_table);
    // A row's keyboard button is that row's: another row starts again from the row itself.
    connect(_table->selectionModel(), &QItemSelectionModel::currentRowChanged, _table,
            [table = _table] { setFocusedRowAction(table, -1); });
    tableColumn->addWidget(_table);
    _body->addWidget(tableCard);

    // Cards
    _cards = new QListView(_body);
    _cards->setObjectName(u"listPageCards"_s);
    _cards->setAccessibleName(u"Records"_s);
    _cards->setModel(_model);
    _cards->setModelColumn(0);
    _cards->setItemDelegate(new RecordCardDelegate(_cards));
    exposeCardsAsItems(_cards);
    _cards->setFrameShape(QFrame::NoFrame);
    _cards->setMouseTracking(true);
    _cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _cards->setResizeMode(QListView::Adjust);
    _cards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _cards->setSelectionMode(QAbstractItemView::SingleSelection);
    _cards->setStyleSheet(u"QListView { background: transparent; border: none; }"_s);
    _cards->viewport()->setAutoFillBackground(false);
    connect(_cards, &QListView::activated, this, [this](const QModelIndex& index) {
        Q_EMIT recordActivated(_model->recordAt(index.row()));
    });
    _cards->installEventFilter(this);
    _cards->viewport()->installEventFilter(this);
    connect(_cards->selectionModel(), &QItemSelectionModel::currentRowChanged, _cards,
            [cards = _cards] { setFocusedRowAction(cards, -1); });
    _body->addWidget(_cards);

    // Empty
    QFrame* empty = cardFrame(_body, u"listPageEmpty"_s);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(24, 40, 24, 40);
    emptyColumn->addStretch(1);
    _emptyTitle = plainLabel(u"Nothing here yet"_s, empty, u"listPageEmptyTitle"_s, u"title"_s);
    _emptyTitle->setAlignment(Qt::AlignCenter);
    _emptyText = plainLabel(u"No records match these filters."_s, empty, u"listPageEmptyText"_s, u"muted"_s);
    _emptyText->setAlignment(Qt::AlignCenter);
    _emptyText->setWordWrap(true);
    emptyColumn->addWidget(_emptyTitle);
    emptyColumn->addWidget(_emptyText);
    emptyColumn->addStretch(1);
    _body->addWidget(empty);

    // Error
    QFrame* error = cardFrame(_body, u"listPageError"_s);
    auto* errorColumn = new QVBoxLayout(error);
    errorColumn->setContentsMargins(24, 40, 24, 40);
    errorColumn->setSpacing(10);
    errorColumn->addStretch(1);
    _errorTitle = plainLabel(u"Could not load this list"_s, error, u"listPageErrorTitle"_s, u"title"_s);
    _errorTitle->setAlignment(Qt::AlignCenter);
    _errorText = plainLabel({}, error, u"listPageErrorText"_s, u"error"_s);
    _errorText->setAlignment(Qt::AlignCenter);
    _errorText->setWordWrap(true);
    _retry = kitButton(u"Retry"_s, KitButtonVariant::Filled, error);
    _retry->setObjectName(u"listPageRetry"_s);
    connect(_retry, &QPushButton::clicked, this, &ListPage::reload);
    errorColumn->addWidget(_errorTitle);
    errorColumn->addWidget(_errorText);
    errorColumn->addWidget(_retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    _body->addWidget(error);

    column->addWidget(_body, 1);

    _pagination = new ModernPaginationBar(
        1, 1, 0, _model->pageSize(), [this](int page) { _model->turnToPage(page); },
        [this](int size) { _model->setPageSize(size); }, {10, 20, 50, 100}, u"items"_s, _content);
    _pagination->setObjectName(u"listPagePagination"_s);
    _namePaginationButtons();
    column->addWidget(_pagination);
    _describeViews();
}

void ListPage::_namePaginationButtons() {
    // The bar's chevron buttons carry only an icon.
    for (QAbstractButton* b : _pagination->findChildren<QAbstractButton*>()) {
        if (!b->accessibleName().isEmpty())
            continue;
        if (b->objectName() == "paginationPrevious"_L1)
            b->setAccessibleName(u"Previous page"_s);
        else if (b->objectName() == "paginationNext"_L1)
            b->setAccessibleName(u"Next page"_s);
        else
            nameForAssistiveTech(b);
    }
}

QWidget* ListPage::body() const {
    return _body;
}

void ListPage::setEmptyText(const QString& title, const QString& text) {
    _emptyTitle->setText(title);
    _emptyText->setText(text);
}

void ListPage::setErrorTitle(const QString& title) {
    _errorTitle->setText(title);
}

void ListPage::setItemLabel(const QString& label) {
    _pagination->setItemLabel(label);
    _syncPagination();
}

QPushButton* ListPage::setEmptyAction(const QString& label) {
    if (!_emptyAction) {
        QWidget* empty = _emptyText->parentWidget();
        _emptyAction = kitButton(label, KitButtonVariant::Filled, empty);
        _emptyAction->setObjectName(u"listPageEmptyAction"_s);
        _emptyAction->setIcon(glyphIcon(ComponentGlyph::Add, StyleTokens::forWidget(this).onPrimary, 16));
        connect(_emptyAction, &QPushButton::clicked, this, &ListPage::emptyActionTriggered);
        auto* column = static_cast<QVBoxLayout*>(empty->layout());
        // Under the text, above the closing stretch.
        column->insertWidget(column->indexOf(_emptyText) + 1, _emptyAction, 0, Qt::AlignHCenter);
    } else {
        _emptyAction->setText(label);
        _emptyAction->setAccessibleName(label);
    }
    return _emptyAction;
}

QString ListPage::errorText() const {
    return _state == BodyState::Error ? _errorText->text() : QString();
}

QString ListPage::staleText() const {
    return _staleBanner->isVisibleTo(const_cast<ListPage*>(this)) ? _staleLabel->text() : QString();
}

void ListPage::setTableFrom(int windowWidth, TableOverflow overflow) {
    _tableFrom = windowWidth;
    _overflow = overflow;
    _fitColumns();
    if (_window && isVisible())
        _applySizeClass(_window->width());
}

void ListPage::setTableFromListWidth(int listWidth, TableOverflow overflow) {
    _measureList = true;
    setTableFrom(listWidth, overflow);
    if (isVisible())
        _applySizeClass(width());
}

void ListPage::_applySizeClass(int windowWidth) {
    // The list's width is the page's less its margins (not the scroll area's, which loses the
    // scroll bar's width as the list grows and would switch back and forth).
    const bool wide = _measureList ? width() - sideMargins >= _tableFrom : windowWidth >= _tableFrom;
    if (_wide == wide)
        return; // same size class: nothing to re-lay out
    _wide = wide;
    if (_state == BodyState::Table || _state == BodyState::Cards)
        _showState(wide && !_cardsPreferred ? BodyState::Table : BodyState::Cards);
    Q_EMIT sizeClassChanged(wide);
}

void ListPage::setCardColumns(std::function<int(int)> rule) {
    _cardColumns = std::move(rule);
    const bool grid = bool(_cardColumns);
    _cards->setFlow(grid ? QListView::LeftToRight : QListView::TopToBottom);
    _cards->setWrapping(grid);
    _cards->setProperty("cardColumns", cardColumns());
    _cards->doItemsLayout();
}

int ListPage::cardColumns() const {
    return _cardColumns ? std::max(1, _cardColumns(_cards->viewport()->width())) : 1;
}

void ListPage::_setCardLeading(RecordCardDelegate::LeadingOf leading) {
    if (auto* delegate = qobject_cast<RecordCardDelegate*>(_cards->itemDelegate()))
        delegate->setLeading(std::move(leading));
    _cards->doItemsLayout();
    _cards->viewport()->update();
}

void ListPage::setCardsPreferred(bool cards) {
    _cardsPreferred = cards;
    if (_state == BodyState::Table || _state == BodyState::Cards)
        _showState(isWide() && !cards ? BodyState::Table : BodyState::Cards);
}

void ListPage::setPagingShown(bool shown) {
    _pagingShown = shown;
    if (!shown)
        _model->setPageSize(0);
    _showState(_state);
}

void ListPage::_showState(BodyState state) {
    _state = state;
    _body->setCurrentIndex(stateIndex(state));
    const bool records = state == BodyState::Table || state == BodyState::Cards;
    _pagination->setVisible(records && !_sectionShown && _pagingShown);
}

void ListPage::_updateBody() {
    if (_model->filteredCount() == 0)
        _showState(BodyState::Empty);
    else
        _showState(isWide() && !_cardsPreferred ? BodyState::Table : BodyState::Cards);
}

void ListPage::_syncPagination() {
    _pagination->setValues(_model->page(), _model->pageCount(), _model->filteredCount(), _model->pageSize());
    _namePaginationButtons();
    _describeViews();
}

void ListPage::_describeViews() {
    const QString range = _model->filteredCount() > 0 ? _pagination->rangeText() + u". "_s : QString();
    const QString table = range + u"Press the menu key for the row's actions"_s;
    if (_table->accessibleDescription() != table)
        _table->setAccessibleDescription(table);
    const QString cards = range + u"Press the menu key for the card's actions"_s;
    if (_cards->accessibleDescription() != cards)
        _cards->setAccessibleDescription(cards);
}

} // namespace veskora

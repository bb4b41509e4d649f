/*
 * Runs a list page from its controls to its loads. Search, pills and header buttons only emit
 * signals or call reload; load awaits the loader, applies the function it answers with to the
 * model, and then updates the body or shows the failure. _hasContent decides whether a failure
 * replaces the body or only raises the stale banner, and _generation discards answers overtaken by
 * a newer load. The filter bar can switch between two arrangements by width, and the Tab order is
 * kept in step through the remembered last stops. Window, table, card and pill events arrive
 * through one event filter.
 */
#include "list_page.h"

#include "config/style_tokens.h"
#include "services/service_error.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/flow_layout.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/tables/list_page_parts.h"
#include "views/common/tables/modern_pagination_bar.h"
#include "views/common/tables/record_delegates.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

// The page's frame: header, filter bar and pills, the keys it takes and its loads. The body
// (states, table, cards, paging) is list_page_body.cpp.

namespace veskora {

using namespace Qt::Literals::StringLiterals;

using listpage::plainLabel;

ListPage::ListPage(const QString& title, const QString& subtitle, RecordTableModel* model, QWidget* parent)
    : QWidget(parent), _model(model) {
    installKitAccessibility();
    // The page becomes the model's parent, so the model is deleted with the page.
    _model->setParent(this);
    // Only a size of 0 is replaced; one set on the model beforehand is kept.
    if (_model->pageSize() == 0)
        _model->setPageSize(10);
    setObjectName(u"listPage"_s);
    setAccessibleName(title);
    // The page's parts stand in a column that scrolls when the window is shorter than they need.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(u"listPageScroll"_s);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setStyleSheet(u"QScrollArea#listPageScroll { background: transparent; border: none; }"_s);
    _scroll->viewport()->setAutoFillBackground(false);
    // Made in the viewport the scroll area puts it in, and every part in it where it stands.
    auto* content = new QWidget(_scroll->viewport());
    content->setObjectName(u"listPageContent"_s);
    content->setAutoFillBackground(false);
    takeNoTabStop(content);
    _scroll->setWidget(content);
    _content = content;
    outer->addWidget(_scroll);
    _column = new QVBoxLayout(content);
    _column->setContentsMargins(24, 20, 24, 20);
    _column->setSpacing(16);
    _buildHeader(title, subtitle);
    _buildFilterBar();
    _buildBody();
    connect(_model, &RecordTableModel::pagingChanged, this, [this] {
        _syncPagination();
        // Before the first answer, or while an error is shown, paging news must not replace the
        // loading or error state.
        if (_hasContent && _state != BodyState::Error)
            _updateBody();
    });
    connect(_model, &RecordTableModel::actionTriggered, this, &ListPage::actionTriggered);
    // Comes after the three build steps, as does _restyle, because both use the widgets those
    // make. Nothing is loaded here: the page stays in this state until reload or load is called.
    _showState(BodyState::Loading);
    _restyle();
}

void ListPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A page stays open while the theme changes: what was painted from the old one follows.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        _restyle();
}

void ListPage::_restyle() {
    if (_restyling)
        return; // a child's new sheet must not bring us back here
    _restyling = true;
    const StyleTokens t = StyleTokens::forWidget(this);
    _refresh->setIcon(glyphIcon(ComponentGlyph::Update, t.textPrimary, 16));
    if (_primary)
        _primary->setIcon(glyphIcon(ComponentGlyph::Add, t.onPrimary, 16));
    if (_emptyAction)
        _emptyAction->setIcon(glyphIcon(ComponentGlyph::Add, t.onPrimary, 16));
    _searchIcon->setIcon(glyphIcon(ComponentGlyph::Search, t.mutedText, 18));
    // The header row paints itself (RecordHeaderView) in the current theme.
    const QString tableSheet = u"QTableView { background: transparent; border: none; }"_s;
    // Each sheet is compared first, since setting one makes Qt style the widget again even when
    // the text is the same.
    if (_table->styleSheet() != tableSheet)
        _table->setStyleSheet(tableSheet);
    const QString staleSheet =
        u"QFrame#listPageStale { background: %1; border: 1px solid %2; border-radius: 10px; }"_s.arg(
            withOpacity(t.warningText, 0.10).name(QColor::HexArgb), withOpacity(t.warningText, 0.45).name(QColor::HexArgb));
    if (_staleBanner->styleSheet() != staleSheet)
        _staleBanner->setStyleSheet(staleSheet);
    const QString staleText = u"color: %1;"_s.arg(t.warningText.name());
    if (_staleLabel->styleSheet() != staleText)
        _staleLabel->setStyleSheet(staleText);
    _restyling = false;
}

void ListPage::_buildHeader(const QString& title, const QString& subtitle) {
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    QLabel* titleLabel = plainLabel(title, _content, u"listPageTitle"_s, u"title"_s);
    QFont f = titleLabel->font();
    f.setPointSizeF(17);
    f.setWeight(QFont::Bold);
    titleLabel->setFont(f);
    // Both wrap: a long title or subtitle takes more lines rather than holding the window wide.
    titleLabel->setWordWrap(true);
    titles->addWidget(titleLabel);
    _subtitle = plainLabel(subtitle, _content, u"listPageSubtitle"_s, u"muted"_s);
    _subtitle->setWordWrap(true);
    _subtitle->setVisible(!subtitle.isEmpty());
    titles->addWidget(_subtitle);
    header->addLayout(titles, 1);

    _headerActions = new QHBoxLayout;
    _headerActions->setSpacing(10);
    _refresh = kitButton(u"Refresh"_s, KitButtonVariant::Outlined, _content);
    _refresh->setObjectName(u"listPageRefresh"_s);
    connect(_refresh, &QPushButton::clicked, this, &ListPage::reload);
    _headerActions->addWidget(_refresh);
    header->addLayout(_headerActions);
    _column->addLayout(header);
}

// The button is made and connected once; later calls change only its text and accessible name, so
// a click still emits a single primaryTriggered and earlier pointers stay good.
QPushButton* ListPage::setPrimaryAction(const QString& label) {
    if (!_primary) {
        _primary = kitButton(label, KitButtonVariant::Filled, _content);
        _primary->setObjectName(u"listPagePrimary"_s);
        _primary->setIcon(glyphIcon(ComponentGlyph::Add, StyleTokens::forWidget(this).onPrimary, 16));
        connect(_primary, &QPushButton::clicked, this, &ListPage::primaryTriggered);
        _headerActions->addWidget(_primary);
        // Follows the last header button added so far, or Refresh when there is none.
        QWidget::setTabOrder(_lastHeaderStop ? _lastHeaderStop.data() : _refresh, _primary);
    } else {
        _primary->setText(label);
        _primary->setAccessibleName(label);
    }
    return _primary;
}

void ListPage::setSubtitle(const QString& text) {
    _subtitle->setText(text);
    _subtitle->setVisible(!text.isEmpty());
}

void ListPage::_buildFilterBar() {
    _filterBar = new QWidget(_content);
    _filterBar->setObjectName(u"listPageFilterBar"_s);
    takeNoTabStop(_filterBar);
    auto* bar = new QVBoxLayout(_filterBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(10);
    _searchRow = new QHBoxLayout;
    _searchRow->setSpacing(10);
    _search = new QLineEdit(_filterBar);
    _search->setObjectName(u"listPageSearch"_s);
    _search->setPlaceholderText(u"Search..."_s);
    _search->setAccessibleName(u"Search"_s);
    _search->setAccessibleDescription(u"Press Enter to search"_s);
    _search->setClearButtonEnabled(true);
    _searchIcon = _search->addAction(QIcon(), QLineEdit::LeadingPosition);
    _searchIcon->setText(u"Search"_s);
    connect(_searchIcon, &QAction::triggered, this, &ListPage::_submitSearch);
    // Qt's clear control is an unnamed icon button: give it a name a screen reader can say.
    if (auto* clear = _search->findChild<QAction*>(u"_q_qlineeditclearaction"_s)) {
        // The action is found by Qt's internal object name. If it is not found the block is
        // skipped and the search field works as before.
        clear->setText(u"Clear search"_s);
        clear->setToolTip(u"Clear search"_s);
    }
    _search->setMaximumWidth(460);
    connect(_search, &QLineEdit::returnPressed, this, &ListPage::_submitSearch);
    // The clear control applies at once: an emptied search shows everything again.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Emptying text that was never submitted changes nothing on screen, so it emits nothing.
        // After a search for "tea", clearing the field submits the empty text once, and
        // _searchText is then empty too.
        if (text.isEmpty() && !_searchText.isEmpty())
            _submitSearch();
    });
    _searchRow->addWidget(_search, 1);
    _searchRow->addStretch(0);
    bar->addLayout(_searchRow);

    _pillRow = new QWidget(_filterBar);
    _pillRow->setObjectName(u"listPagePills"_s);
    takeNoTabStop(_pillRow);
    _pillFlow = new FlowLayout(_pillRow, 8);
    // Stays hidden until there are pills or a filter widget, so that an empty row takes no
    // spacing.
    _pillRow->hide();
    bar->addWidget(_pillRow);
    _column->addWidget(_filterBar);
}

void ListPage::setSearchPlaceholder(const QString& text) {
    _search->setPlaceholderText(text);
}

// Remembers the trimmed text as the search in force and announces it, even when it is the same as
// before. The page does not load by itself here; that is left to whoever handles the signal.
void ListPage::_submitSearch() {
    _searchText = _search->text().trimmed();
    Q_EMIT searchSubmitted(_searchText);
}

// Replaces all pills and marks the selected one without emitting pillChosen. A selected key that
// no pill has marks none.
void ListPage::setPills(const QList<Pill>& pills, const QString& selectedKey) {
    // Deleting a pill also takes it out of the flow layout and clears _lastFilterStop if it
    // pointed there, so the first new pill is then anchored to the store picker or the search
    // field.
    for (const QPointer<ModernFilterPill>& p : std::as_const(_pills))
        delete p.data();
    _pills.clear();
    _pillKeys.clear();
    _selectedPill = selectedKey;
    for (const Pill& spec : pills) {
        const QString key = spec.key;
        auto* pill = new ModernFilterPill(spec.label, key == selectedKey, [this, key] { _choosePill(key); },
                                          std::nullopt, std::nullopt, 34, 12, 18, _pillRow);
        pill->setObjectName(u"listPill_"_s + key);
        pill->setFocusPolicy(Qt::StrongFocus);
        pill->setAccessibleName(spec.label);
        // Lets eventFilter choose the pill on Space, Return and Enter.
        pill->installEventFilter(this);
        _pillFlow->addWidget(pill);
        _tabAfter(_lastFilterStop, _storeStop ? _storeStop.data() : _search, pill);
        _pills << pill;
        // Kept index for index with _pills; setSelectedPill and eventFilter read the key at the
        // pill's position.
        _pillKeys << key;
    }
    _pillRow->setVisible(!pills.isEmpty());
}

void ListPage::setSelectedPill(const QString& key) {
    _selectedPill = key;
    for (int i = 0; i < _pills.size(); ++i)
        if (_pills[i])
            _pills[i]->setSelected(_pillKeys.at(i) == key);
}

void ListPage::_choosePill(const QString& key) {
    // Compared before setSelectedPill overwrites the old key. Choosing the marked pill again marks
    // it anew but emits nothing.
    const bool changed = key != _selectedPill;
    setSelectedPill(key);
    // The checked state is news for a screen reader too.
    for (int i = 0; i < _pills.size(); ++i)
        if (_pills[i]) {
            QAccessible::State s;
            // In this event the flag says which state changed, not that it is now on, so the pill
            // that lost its mark is reported in the same way.
            s.checked = true;
            QAccessibleStateChangeEvent ev(_pills[i].data(), s);
            QAccessible::updateAccessibility(&ev);
        }
    if (changed)
        Q_EMIT pillChosen(key);
}

QList<ModernFilterPill*> ListPage::pills() const {
    QList<ModernFilterPill*> out;
    for (const QPointer<ModernFilterPill>& p : _pills)
        if (p)
            out << p.data();
    return out;
}

// Places the widget after the pills and filters already in the flow, and shows the row even when
// there are no pills.
void ListPage::addFilterWidget(QWidget* widget) {
    if (!widget)
        return;
    widget->setParent(_pillRow);
    _pillFlow->addWidget(widget);
    _pillRow->show();
    _tabAfter(_lastFilterStop, _storeStop ? _storeStop.data() : _search, widget);
}

// Chains widgets in the order they are added: with the search field as anchor, adding A and then B
// gives search, A, B. A widget that takes no Tab is passed over and does not become the last stop,
// so the chain hangs on real stops only.
void ListPage::_tabAfter(QPointer<QWidget>& last, QWidget* anchor, QWidget* widget) {
    if (!(widget->focusPolicy() & Qt::TabFocus))
        return;
    QWidget::setTabOrder(last ? last.data() : anchor, widget);
    last = widget;
}

void ListPage::setSummary(QWidget* summary) {
    // Position 1 is directly below the header, which was the first item put in the column.
    _column->insertWidget(1, summary);
    // Made after the filters and the list, its controls would come after them in the Tab order;
    // they come after the header's, as it stands.
    QList<QWidget*> stops;
    // The stops are collected before any is moved, because setTabOrder rewrites the very chain
    // this loop walks. The walk ends at the first widget outside the summary.
    for (QWidget* w = summary->nextInFocusChain(); w && w != summary && summary->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            stops << w;
    // The primary button ends the header when there is one, then come the added buttons, then
    // Refresh.
    QWidget* last = _primary ? _primary : _lastHeaderStop ? _lastHeaderStop.data() : _refresh;
    for (QWidget* stop : std::as_const(stops)) {
        QWidget::setTabOrder(last, stop);
        last = stop;
    }
}

void ListPage::addHeaderButton(QPushButton* button) {
    if (!button)
        return;
    button->setParent(_content);
    // Inserted in front of the primary button, which so stays last; -1 appends when there is none.
    // The Tab order agrees, as the button is put right after the previous header stop and pushes
    // the primary one back.
    const int at = _primary ? _headerActions->indexOf(_primary) : -1;
    _headerActions->insertWidget(at, button);
    _tabAfter(_lastHeaderStop, _refresh, button);
}

void ListPage::setAlternateSection(QWidget* section) {
    // Only the first section is taken; a later call changes nothing.
    if (!section || _section)
        return;
    _section = section;
    section->setParent(_content);
    _column->insertWidget(_column->indexOf(_pagination) + 1, section, 1);
    section->setVisible(_sectionShown);
}

void ListPage::showSection(bool shown) {
    // Without a section this stays false, so the list cannot be hidden with nothing to stand in
    // its place.
    _sectionShown = shown && _section;
    _filterBar->setVisible(!_sectionShown);
    _body->setVisible(!_sectionShown);
    if (_sectionShown) {
        _staleBanner->hide();
        _pagination->hide();
    } else {
        // The banner returns only if the last load left it up, and _showState brings back the
        // parts that belong to the present state. A load that ends while the section is shown
        // records its result in these fields.
        _staleBanner->setVisible(_staleShown);
        _showState(_state);
    }
    if (_section)
        _section->setVisible(_sectionShown);
}

void ListPage::setStoreFilter(StoreFilterDropdown* dropdown) {
    if (!dropdown)
        return;
    dropdown->setParent(_filterBar);
    if (dropdown->accessibleName().isEmpty())
        dropdown->setAccessibleName(u"Store"_s);
    _storePicker = dropdown;
    // A value here means setSearchBesidePills has taken charge of the bar. Clearing it makes
    // _layFilterBar run again for the same width class and place the new picker; otherwise the
    // picker simply stands next to the search field.
    if (_filterWide) {
        const bool wide = *_filterWide;
        _filterWide.reset();
        _layFilterBar(wide);
    } else {
        _searchRow->addWidget(dropdown, 0, Qt::AlignVCenter);
        _tabAfter(_storeStop, _search, dropdown);
    }
}

// The rows, the divider and the filter are made on the first call only; later calls change the two
// widths. From top to bottom the bar then holds the wide row, the search row, the store row and
// the pills. With fromWidth 900, a bar of 900 px is laid wide and one of 899 px stacked.
void ListPage::setSearchBesidePills(int fromWidth, int searchWidth) {
    _searchBesideFrom = fromWidth;
    _searchBesideWidth = searchWidth;
    _search->setMinimumHeight(38);
    if (!_wideFilterRow) {
        auto* bar = static_cast<QVBoxLayout*>(_filterBar->layout());
        _wideFilterRow = new QHBoxLayout;
        _wideFilterRow->setSpacing(12);
        bar->insertLayout(0, _wideFilterRow);
        _storeRow = new QHBoxLayout;
        bar->insertLayout(bar->indexOf(_searchRow) + 1, _storeRow);
        auto* divider = new QFrame(_pillRow);
        divider->setObjectName(u"listPageStoreDivider"_s);
        divider->setFixedSize(1, 30);
        divider->setStyleSheet(u"QFrame#listPageStoreDivider { background: palette(mid); border: none; }"_s);
        divider->hide();
        _storeDivider = divider;
        _filterBar->installEventFilter(this);
    }
    // Cleared so that a new search width takes effect even when the bar stays on the same side of
    // the limit.
    _filterWide.reset();
    _layFilterBar(_filterBar->width() >= fromWidth);
}

void ListPage::_layFilterBar(bool wide) {
    // An empty _filterWide equals neither true nor false, so after a reset the bar is laid out
    // whichever way is asked for.
    if (!_wideFilterRow || _filterWide == wide)
        return;
    _filterWide = wide;
    auto* bar = static_cast<QVBoxLayout*>(_filterBar->layout());
    const QList<QLayout*> places{bar, _wideFilterRow, _searchRow, _storeRow, _pillFlow};
    // Each widget may stand in any of these layouts, depending on the last arrangement. It is
    // removed from all of them first, which does nothing where it is not held, so that no layout
    // keeps a stale item for it.
    for (QWidget* w : {static_cast<QWidget*>(_search), _pillRow, _storeDivider, _storePicker.data()})
        if (w)
            for (QLayout* l : places)
                l->removeWidget(w);
    if (wide) {
        _wideFilterRow->addWidget(_pillRow, 1);
        _wideFilterRow->addWidget(_search, 0, Qt::AlignTop);
        _search->setFixedWidth(_searchBesideWidth);
        if (_storePicker) {
            _pillFlow->addWidget(_storeDivider);
            _pillFlow->addWidget(_storePicker);
            _storeDivider->show();
        }
    } else {
        // Undoes the fixed width of the wide arrangement, which would otherwise keep the field
        // from filling its row.
        _search->setMinimumWidth(0);
        _search->setMaximumWidth(QWIDGETSIZE_MAX);
        _searchRow->insertWidget(0, _search, 1);
        _storeDivider->hide();
        if (_storePicker) {
            // The picker may have been in the pill row. Qt hides a widget that changes parent,
            // which is why it is shown again below.
            _storePicker->setParent(_filterBar);
            _storeRow->addWidget(_storePicker, 0, Qt::AlignLeft | Qt::AlignVCenter);
            _storePicker->show();
        }
        bar->addWidget(_pillRow);
    }
    // Tab follows the new places: the search after the pills and the store picker when it ends
    // the row, before them when it heads the bar.
    QWidget* firstPill = _pillFlow->count() > 0 ? _pillFlow->itemAt(0)->widget() : nullptr;
    if (wide) {
        // Tab then runs through the pills, the picker and the search field. With no pill or filter
        // that takes Tab, the order is left as it was.
        QWidget* last = nullptr; // the row's last pill or filter before the store picker
        for (int i = 0; i < _pillFlow->count(); ++i)
            if (QWidget* w = _pillFlow->itemAt(i)->widget();
                w && w != _storePicker && w != _storeDivider && (w->focusPolicy() & Qt::TabFocus))
                last = w;
        if (last && _storePicker) {
            setTabOrder(last, _storePicker);
            last = _storePicker;
        }
        if (last)
            setTabOrder(last, _search);
    } else if (firstPill) {
        // Placing the search field after whatever precedes the first pill puts it directly before
        // the pills; the picker then goes between the two.
        if (QWidget* before = firstPill->previousInFocusChain(); before && before != _search)
            setTabOrder(before, _search);
        if (_storePicker)
            setTabOrder(_search, _storePicker);
    }
}

// Joins the actions of all action columns of the row in column order. The focused position used by
// _stepRowAction counts through this joined list.
QList<RowAction> ListPage::_rowActions(const QModelIndex& current) const {
    QList<RowAction> actions;
    const RecordColumns& source = _model->source();
    for (int c = 0; c < source.columnCount(); ++c)
        if (source.kind(c) == CellKind::Actions)
            actions += _model->actionsAt(current.siblingAtColumn(c));
    return actions;
}

// Gives null when there is no current row or it has no actions. The menu deletes itself on
// closing, so the pointer must not be kept beyond that.
QMenu* ListPage::openRowActions(QAbstractItemView* view) {
    const QModelIndex current = view ? view->currentIndex() : QModelIndex();
    if (!current.isValid())
        return nullptr;
    const QList<RowAction> actions = _rowActions(current);
    if (actions.isEmpty())
        return nullptr;
    // popup(), not exec(): no nested event loop.
    auto* menu = new QMenu(this);
    menu->setObjectName(u"listPageRowActions"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const int row = current.row();
    for (const RowAction& a : std::as_const(actions)) {
        QAction* item = menu->addAction(a.label);
        connect(item, &QAction::triggered, this, [this, row, key = a.key] { _model->triggerAction(row, key); });
    }
    // Opened at the middle of the current cell rather than at the mouse, as the keyboard opens it
    // too.
    menu->popup(view->viewport()->mapToGlobal(view->visualRect(current).center()));
    return menu;
}

void ListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _watchWindow();
}

// A page moved to another parent may have a new window, so the watched window is looked up again.
bool ListPage::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange)
        _watchWindow();
    const bool done = QWidget::event(event);
    // A page shown as its own window follows its own width, as does one that measures its list.
    if (event->type() == QEvent::Resize && (isWindow() || _measureList))
        _applySizeClass(static_cast<QResizeEvent*>(event)->size().width());
    return done;
}

// Moves the event filter from the old window to the new one. A page that is its own window is not
// filtered, because event() already sees its resizes. The size class is applied only while the
// page is visible; showEvent comes here again for the rest.
void ListPage::_watchWindow() {
    QWidget* win = window();
    if (win != _window) {
        if (_window)
            _window->removeEventFilter(this);
        _window = win;
        if (win != this)
            win->installEventFilter(this);
    }
    if (isVisible())
        _applySizeClass(win->width());
}

// The resize branches react without consuming the event, so the watched widgets still handle it
// themselves. Only keys that were acted on return true.
bool ListPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == _window && _window != this)
        _applySizeClass(static_cast<QResizeEvent*>(event)->size().width());
    if (event->type() == QEvent::Resize && watched == _table->viewport())
        _fitColumns();
    if (event->type() == QEvent::Resize && watched == _filterBar && _searchBesideFrom)
        _layFilterBar(static_cast<QResizeEvent*>(event)->size().width() >= *_searchBesideFrom);
    if (event->type() == QEvent::Resize && watched == _cards->viewport() && _cardColumns) {
        const int columns = cardColumns();
        // The property keeps the count last laid out, so widths that give the same number of
        // columns cost no new layout. The layout is queued to run after the resize has been
        // handled, and is dropped if the view is gone by then.
        if (_cards->property("cardColumns").toInt() != columns) {
            _cards->setProperty("cardColumns", columns);
            QMetaObject::invokeMethod(_cards, [cards = _cards] { cards->doItemsLayout(); }, Qt::QueuedConnection);
        }
    }
    if (event->type() == QEvent::KeyPress && (watched == _table || watched == _cards)) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        auto* view = static_cast<QAbstractItemView*>(watched);
        // The painted row buttons are reached from the keyboard through the row's action menu.
        if (ke->key() == Qt::Key_Menu || (ke->key() == Qt::Key_F10 && ke->modifiers() & Qt::ShiftModifier)) {
            openRowActions(view);
            // The key counts as handled even when the row has no actions and no menu opens.
            return true;
        }
        if (_stepRowAction(view, ke))
            return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            for (int i = 0; i < _pills.size(); ++i)
                if (_pills[i] == watched) {
                    _choosePill(_pillKeys.at(i));
                    return true;
                }
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        if (auto* w = qobject_cast<QWidget*>(watched))
            w->update();
    return QWidget::eventFilter(watched, event);
}

// Position -1 stands for the row itself and 0 onwards for its buttons. With three actions Right
// goes from -1 to 0, 1, 2 and stays at 2, and Left goes back down to -1. False leaves the key to
// the view, as happens for rows without actions.
bool ListPage::_stepRowAction(QAbstractItemView* view, const QKeyEvent* key) {
    // Cards side by side move along the row with the same keys.
    if (view == _cards && cardColumns() > 1)
        return false;
    const QModelIndex current = view->currentIndex();
    // Keys held with Ctrl, Shift or Alt are left to the view. The keypad flag is let through,
    // since the keypad's Enter carries it.
    if (!current.isValid() || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const QList<RowAction> actions = _rowActions(current);
    const int at = focusedRowAction(view);
    switch (key->key()) {
    case Qt::Key_Right:
        // Left and Right go through the row's buttons; left of the first is the row itself.
        setFocusedRowAction(view, std::min(at + 1, int(actions.size()) - 1));
        return !actions.isEmpty();
    case Qt::Key_Left:
        setFocusedRowAction(view, std::max(at - 1, -1));
        return !actions.isEmpty();
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With no button focused the key is meant for the row, so the view gets it.
        if (at < 0 || at >= actions.size())
            return false;
        _model->triggerAction(current.row(), actions.at(at).key);
        return true;
    default:
        return false;
    }
}

void ListPage::reload() {
    runFor(this, load(), "ListPage");
}

QCoro::Task<> ListPage::load() {
    if (!_loader)
        co_return;
    // Each load takes the next number. If load 5 is still waiting when load 6 starts, the answer
    // to 5 finds 6 here and is dropped without touching the page or emitting loadFinished.
    const quint64 generation = ++_generation;
    // The page can be deleted during the wait. This pointer is tested before _generation below,
    // because reading that member needs a living page.
    QPointer self(this);
    if (!_hasContent)
        _showState(BodyState::Loading);
    std::optional<Apply> apply;
    QString failure;
    try {
        Apply answer = co_await _loader();
        apply = std::move(answer);
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    } catch (...) {
        failure = u"Exception: unknown error"_s;
    }
    // Gone, or a newer load is out: this answer is not for the screen.
    if (!self || generation != _generation)
        co_return;
    // The loader hands back a function instead of filling the model itself, so the model changes
    // only once the answer is known to be the newest.
    if (apply) {
        (*apply)(*_model);
        // Set after the model is filled: paging signals sent during the first filling then update
        // only the pagination, and the body is updated once, below.
        _hasContent = true;
        _lastLoadOk = true;
        _staleShown = false;
        _staleBanner->hide();
        _updateBody();
        Q_EMIT loadFinished(true);
        co_return;
    }
    qDebug().noquote() << u"[ListPage] load failed: "_s + failure;
    _lastLoadOk = false;
    // A first load that fails has nothing to keep on screen and shows the error state. A later
    // failure keeps the rows and raises the banner, which waits in _staleShown while the alternate
    // section covers the list.
    if (_hasContent) {
        // What is shown stays, marked as not refreshed, instead of giving way to an empty list.
        _staleLabel->setText(u"Not refreshed: "_s + failure);
        _staleShown = true;
        _staleBanner->setVisible(!_sectionShown);
    } else {
        _errorText->setText(failure);
        _showState(BodyState::Error);
    }
    Q_EMIT loadFinished(false);
}

// Climbs from the widget through its parents to the nearest list page. Outside one, the reader
// answers false, so a lost change is told with the text saying that the state could not be read.
StateReader ListPage::stateReaderOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* page = qobject_cast<ListPage*>(w))
            return page->stateReader();
    return []() -> QCoro::Task<bool> { co_return false; };
}

// The reader may run long after it was made, so it holds the page weakly. It checks the page again
// after the wait, since the page may have closed while loading.
StateReader ListPage::stateReader() {
    QPointer<ListPage> page(this);
    return [page]() -> QCoro::Task<bool> {
        if (!page)
            co_return false;
        co_await page->load();
        co_return page && page->lastLoadSucceeded();
    };
}

} // namespace veskora

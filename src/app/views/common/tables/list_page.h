#pragma once

#include "app_export.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_table_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class QAbstractItemView;
class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QListView;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableView;
class QHBoxLayout;
class QKeyEvent;
class QVBoxLayout;

namespace veskora {

class FlowLayout;
class ModernFilterPill;
class ModernPaginationBar;
class StoreFilterDropdown;

// The scaffold of a back-office list page: a header (title, subtitle, Refresh, an optional
// primary action), a filter bar (search applied on Enter with a clear control, an optional row of
// pills, an optional store picker), a body that is a skeleton while loading, a table when the
// window is 900 or more wide (or the page's own width, setTableFrom), cards below that, an empty
// box or an error with Retry, and the pagination bar. The page gives its columns (through the
// model), its loader and what its filters do. A page taller than its window scrolls rather than
// squash its parts.
//
// Loads are guarded: each carries a generation number and only the answer to the newest is shown;
// nothing happens once the page is gone; a failed first load shows the error, and a failed reload
// keeps what is shown under a "Not refreshed" line.
class VESKORA_APP_EXPORT ListPage : public QWidget {
    Q_OBJECT
public:
    enum class BodyState { Loading, Table, Cards, Empty, Error };
    static constexpr int wideFrom = 900; // window width from which records show as a table
    // The least height of the body, so a short window scrolls the page instead of squashing it.
    static constexpr int bodyMinimumHeight = 300;
    // What the table does when its columns need more than the page: its titles give way, ending in
    // "…", or it keeps them whole and scrolls sideways.
    enum class TableOverflow { Elide, ScrollSideways };

    struct Pill {
        QString key;
        QString label;
    };
    using Apply = std::function<void(RecordTableModel&)>;

    ListPage(const QString& title, const QString& subtitle, RecordTableModel* model, QWidget* parent = nullptr);

    // What a load fetches. Called anew for every load; its task may throw.
    template <typename R> void setLoader(std::function<QCoro::Task<std::vector<R>>()> loader) {
        _loader = [loader = std::move(loader)]() { return _loadRecords<R>(loader); };
    }

    QPushButton* setPrimaryAction(const QString& label);
    // Replaces the header's subtitle (a page may shorten it on a narrow window).
    void setSubtitle(const QString& text);
    void setSearchPlaceholder(const QString& text);
    void setPills(const QList<Pill>& pills, const QString& selectedKey);
    void setSelectedPill(const QString& key);
    // Placed after the pills in the pill row (a second group of choices); call after setPills.
    void addFilterWidget(QWidget* widget);
    // Shown at the end of the filter bar (the platform administrator's store picker).
    void setStoreFilter(StoreFilterDropdown* dropdown);
    // From a filter bar this wide, the search stands at the right end of the pill row, searchWidth
    // wide, and the store picker follows the pills after a divider; below it, the search runs
    // across the bar above the store picker and the pills.
    void setSearchBesidePills(int fromWidth, int searchWidth);
    bool isSearchBesidePills() const { return _filterWide.value_or(false); }
    // Placed between the header and the filter bar (a page's figure cards).
    void setSummary(QWidget* summary);
    // A further header button, placed before the primary action.
    void addHeaderButton(QPushButton* button);
    // A page with tabs: a section shown instead of the list (filter bar, body and paging) while
    // showSection(true); it takes the list's place in the column.
    void setAlternateSection(QWidget* section);
    void showSection(bool shown);
    bool isSectionShown() const { return _sectionShown; }
    void setEmptyText(const QString& title, const QString& text);
    // A button under the empty box's text ("Add First Supplier"); it reports emptyActionTriggered.
    QPushButton* setEmptyAction(const QString& label);
    QPushButton* emptyActionButton() const { return _emptyAction; }
    void setErrorTitle(const QString& title);
    // The plural noun of the pagination bar ("orders").
    void setItemLabel(const QString& label);

    // The window width from which the records show as a table rather than cards (wideFrom unless
    // a page sets its own), and what the table does when it is wider than the page.
    void setTableFrom(int windowWidth, TableOverflow overflow = TableOverflow::Elide);
    // The same threshold on the width the list itself is given (the page's less its margins),
    // for a page whose list measures its own width rather than the window's.
    void setTableFromListWidth(int listWidth, TableOverflow overflow = TableOverflow::Elide);
    bool measuresListWidth() const { return _measureList; }
    static constexpr int sideMargins = 48; // the page's margins, 24 each side
    int tableFrom() const { return _tableFrom; }
    TableOverflow tableOverflow() const { return _overflow; }

    // The tile at each card's top left: an icon on its tone's tint, or an avatar with a letter.
    template <typename R> void setCardLeading(std::function<std::optional<RecordCardDelegate::Leading>(const R&)> leading) {
        RecordTableModel* m = _model;
        _setCardLeading([m, leading = std::move(leading)](const QModelIndex& index)
                            -> std::optional<RecordCardDelegate::Leading> {
            const int record = index.data(RecordTableModel::RecordIndexRole).toInt();
            if (!index.isValid() || record < 0 || record >= m->source().recordCount())
                return std::nullopt;
            return leading(m->record<R>(record));
        });
    }

    // Cards even where the window is wide enough for the table (a page's own view switch).
    void setCardsPreferred(bool cards);
    bool cardsPreferred() const { return _cardsPreferred; }
    // A list without paging: every record at once (page size 0) and no paging bar.
    void setPagingShown(bool shown);
    bool isPagingShown() const { return _pagingShown; }
    // Cards side by side: how many per row for the card list's width (one when not set).
    void setCardColumns(std::function<int(int width)> rule);
    int cardColumns() const;

    // Starts a load; an answer to an earlier one that is still out is dropped.
    void reload();
    // The same, awaitable; it completes when this load's answer has been handled or dropped.
    QCoro::Task<> load();
    // Whether the last load that settled showed its records (false after a failed one).
    bool lastLoadSucceeded() const { return _lastLoadOk; }
    // Reads the records again after a change whose answer was lost (see awaitChange).
    StateReader stateReader();
    // The same for the nearest list page holding this widget (a dialog it opened); one that
    // reads nothing when there is none.
    static StateReader stateReaderOf(QWidget* widget);

    BodyState bodyState() const { return _state; }
    bool isWide() const { return _wide.value_or(false); }
    bool hasLoaded() const { return _hasContent; }
    QString searchText() const { return _searchText; }
    QString selectedPill() const { return _selectedPill; }
    QString errorText() const;
    // The "Not refreshed: ..." line over content kept from an earlier load; empty when hidden.
    QString staleText() const;
    quint64 generation() const { return _generation; }

    RecordTableModel* model() const { return _model; }
    QTableView* tableView() const { return _table; }
    QListView* cardList() const { return _cards; }
    QWidget* body() const;
    // The scroll area the page's parts stand in.
    QScrollArea* pageScroll() const { return _scroll; }
    QLineEdit* searchField() const { return _search; }
    QPushButton* refreshButton() const { return _refresh; }
    QPushButton* primaryButton() const { return _primary; }
    ModernPaginationBar* paginationBar() const { return _pagination; }
    QList<ModernFilterPill*> pills() const;
    // The actions of the view's current row as a menu (the menu key or Shift+F10 opens it).
    QMenu* openRowActions(QAbstractItemView* view);

Q_SIGNALS:
    void primaryTriggered();
    void emptyActionTriggered();
    void searchSubmitted(const QString& text);
    void pillChosen(const QString& key);
    // A row or card opened with Enter, a double click or a tap on a card.
    void recordActivated(int recordIndex);
    void actionTriggered(int recordIndex, const QString& key);
    // A load's answer has been shown (ok true) or its failure told (ok false).
    void loadFinished(bool ok);
    // The records went from cards to a table (wide true) or back, the window having crossed the
    // page's width; also once when the page is first shown in its window.
    void sizeClassChanged(bool wide);

protected:
    // The widget the page's parts stand in: a summary or a section is best built in it (a widget
    // moved into it whole has every widget of it styled again).
    QWidget* sectionHost() const { return _content; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    template <typename R>
    static QCoro::Task<Apply> _loadRecords(std::function<QCoro::Task<std::vector<R>>()> loader) {
        std::vector<R> records = co_await loader();
        co_return Apply([records = std::move(records)](RecordTableModel& m) mutable {
            m.setRecords<R>(std::move(records));
        });
    }

    void _setCardLeading(RecordCardDelegate::LeadingOf leading);
    void _buildHeader(const QString& title, const QString& subtitle);
    void _buildFilterBar();
    void _layFilterBar(bool wide);
    void _buildBody();
    void _fitColumns();
    void _showState(BodyState state);
    void _updateBody();
    void _applySizeClass(int windowWidth);
    // Follows the resizes of the window the page is in (it changes when the page is placed).
    void _watchWindow();
    void _syncPagination();
    void _namePaginationButtons();
    // The paging line ("Showing 1-10 of 30 orders") read with the table and the cards.
    void _describeViews();
    // Left and Right move the keyboard through the current row's buttons, Enter or Space presses
    // the one it is on; true when the key was taken.
    bool _stepRowAction(QAbstractItemView* view, const QKeyEvent* key);
    // The buttons of the row of this index, over its action columns in order.
    QList<RowAction> _rowActions(const QModelIndex& current) const;
    void _choosePill(const QString& key);
    void _submitSearch();
    // Colours that style sheets and icons hold fixed: set again when the theme changes.
    void _restyle();

    RecordTableModel* _model;
    std::function<QCoro::Task<Apply>()> _loader;
    quint64 _generation = 0;
    bool _hasContent = false;
    bool _lastLoadOk = false;
    bool _cardsPreferred = false;
    bool _pagingShown = true;
    std::function<int(int)> _cardColumns;
    BodyState _state = BodyState::Loading;
    std::optional<bool> _wide;
    int _tableFrom = wideFrom;
    bool _measureList = false;
    TableOverflow _overflow = TableOverflow::Elide;
    QPointer<QWidget> _window;
    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr; // holds the column
    QVBoxLayout* _column = nullptr;
    QString _searchText;
    QString _selectedPill;

    QHBoxLayout* _headerActions;
    QWidget* _filterBar = nullptr;
    QWidget* _section = nullptr;
    bool _sectionShown = false;
    bool _staleShown = false;
    QLabel* _subtitle = nullptr;
    QPushButton* _refresh;
    QPushButton* _primary = nullptr;
    QLineEdit* _search;
    QAction* _searchIcon = nullptr;
    bool _restyling = false;
    QHBoxLayout* _searchRow;
    QHBoxLayout* _wideFilterRow = nullptr;
    QHBoxLayout* _storeRow = nullptr;
    QWidget* _storeDivider = nullptr;
    QPointer<QWidget> _storePicker;
    std::optional<int> _searchBesideFrom;
    int _searchBesideWidth = 280;
    std::optional<bool> _filterWide;
    QWidget* _pillRow;
    FlowLayout* _pillFlow;
    QList<QPointer<ModernFilterPill>> _pills;
    QList<QString> _pillKeys;
    // The last header button and the last filter in Tab order: what a page adds after its list
    // was built is put back where it stands, above the list.
    QPointer<QWidget> _lastHeaderStop;
    QPointer<QWidget> _lastFilterStop;
    QPointer<QWidget> _storeStop;
    void _tabAfter(QPointer<QWidget>& last, QWidget* anchor, QWidget* widget);
    QWidget* _staleBanner;
    QLabel* _staleLabel;
    QStackedWidget* _body;
    QTableView* _table;
    QListView* _cards;
    QLabel* _emptyTitle;
    QLabel* _emptyText;
    QPushButton* _emptyAction = nullptr;
    QLabel* _errorTitle;
    QLabel* _errorText;
    QPushButton* _retry;
    ModernPaginationBar* _pagination;
};

} // namespace veskora

/*
 * Keeps the page's state and its widgets in one class, so that loading, filtering, layout and
 * styling all work from the same members. A load replaces _stores and the filter setters change
 * _statusFilter and _searchQuery; after either, the visible parts are filled again from that
 * state. The accessors hand out state and widgets for reading, while changes are meant to go
 * through reload and the two setters, which also redraw. The widget pointers do not own what they
 * point to: Qt's parents and layouts do.
 */
#pragma once

#include "app_export.h"
#include "models/business_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QStackedWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace veskora {

class AuthProvider;
// This short declaration is enough to pass the glyph by value, because a scoped enum has int as
// its underlying type unless its definition says otherwise.
enum class ComponentGlyph;
class DataRepository;
class ModernFilterPill;
class RecordTableModel;
class SummaryCards;

// The super-admin's home page: the platform's figures, the top stores by revenue, the share of
// active stores and the directory of stores, all worked out from one read of the store list.
// "Add New Store" opens the kit's create-store dialog; a created store reloads the page.
class VESKORA_APP_EXPORT SuperAdminStoresDashboard : public QWidget {
    Q_OBJECT
public:
    // The order is fixed by the stack: each value is used as the index of its page.
    enum class View { Loading, Error, Content };
    using Loader = std::function<QCoro::Task<QList<BusinessModel>>()>;

    // The repository and the auth provider are kept by reference and must outlive the page.
    // onOpenStores may be empty; a click on the stores card then does nothing.
    SuperAdminStoresDashboard(DataRepository& repository, AuthProvider& auth, std::function<void()> onOpenStores,
                              QWidget* parent = nullptr);

    // What a load reads; the repository's store list unless replaced (tests).
    void setStoresLoader(Loader loader) { _loader = std::move(loader); }
    // The task ends when this load ends, also when a newer load has outdated it. A failed read is
    // not thrown to the caller if it is a std::exception; it shows in loadError() instead.
    QCoro::Task<> loadStoresData();
    void reload();
    void showCreateStoreDialog();

    View view() const;
    bool isLoading() const { return _isLoading; }
    std::optional<QString> loadError() const { return _loadError; }
    // The last list that loaded without error, unfiltered. It is empty before the first load ends
    // and is kept when a later load fails.
    const QList<BusinessModel>& stores() const { return _stores; }
    QString searchQuery() const { return _searchQuery; }
    QString statusFilter() const { return _statusFilter; }
    // The directory's tabs use the keys "all", "active" and "inactive"; a tab is shown as selected
    // when its key equals the one given here.
    void setStatusFilter(const QString& key);
    // Also writes the text into the search field when the field holds something else, so callers
    // need not set both.
    void setSearchQuery(const QString& text);
    // The stores the directory shows, in its order.
    QList<BusinessModel> filteredStores() const;
    // The store the directory marks "SELECTED", when there is one.
    std::optional<qint64> selectedStoreId() const;
    bool isSelectedStore(const BusinessModel& store) const;

    SummaryCards* figureCards() const { return _kpi; }
    QWidget* middleRow() const { return _middleHost; }
    bool analyticsSideBySide() const { return _sideBySide; }
    // Follows the width last given to _arrangeHeader, and is false until the viewport has had its
    // first resize.
    bool headerButtonsSpread() const { return _spread; }
    QWidget* header() const { return _header; }
    QFrame* directory() const { return _directory; }
    QTableView* directoryTable() const { return _table; }
    RecordTableModel* directoryModel() const { return _model; }
    QLineEdit* searchField() const { return _search; }
    QLabel* leaderboardCount() const { return _topCount; }
    QLabel* leaderboardEmpty() const { return _topEmpty; }
    // One text per leaderboard row: "1|Name|12 orders|₹1,234|(42.5%)|425" (rank, name, orders,
    // revenue, share and the bar's fill in thousandths).
    QStringList leaderboardRows() const;
    QString healthPercent() const;
    QString healthDetail() const;
    QString activeCount() const;
    QString inactiveCount() const;
    QString directoryBadge() const;
    QLabel* directoryEmpty() const { return _directoryEmpty; }
    QLabel* errorLabel() const { return _errorText; }

protected:
    // Watches widgets inside the page, as their resizes and clicks do not arrive at the page's own
    // handlers.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget* _buildLoadingView();
    QWidget* _buildErrorView();
    QWidget* _buildContent();
    QWidget* _buildTopHeader();
    QWidget* _buildKpiCardsGrid();
    QWidget* _buildMiddleAnalyticsRow();
    QFrame* _buildTopStoresLeaderboard();
    QFrame* _buildStorePlatformHealthCard();
    QFrame* _buildStoresDirectorySection();
    QWidget* _buildHealthRow(const QColor& colour, const QString& label, QLabel** count);
    ModernFilterPill* _buildFilterTab(const QString& key, const QString& label);
    QFrame* _card(const QString& objectName);
    // The card's column under its title row (glyph and heading).
    QVBoxLayout* _cardColumn(QFrame* card, ComponentGlyph glyph, const QString& title, int spacing);
    QCoro::Task<> _loadStoresData();
    QCoro::Task<> _showCreateStoreDialog();

    void _showView();
    // Fills everything from _stores, the directory included. _refreshDirectory alone is enough
    // when only the filter, the search or the selected store has changed.
    void _refresh();
    void _refreshDirectory();
    void _fillLeaderboard();
    void _sizeFigureCards(int width);
    void _arrangeMiddle(int width);
    void _arrangeHeader(int width);
    void _arrangeDirectoryHeader(int width);
    void _restyle();

    DataRepository& _repository;
    AuthProvider& _auth;
    std::function<void()> _onOpenStores;
    Loader _loader;

    // The page's state.
    QList<BusinessModel> _stores;
    // Starts true so that the page opens on the loading view and view() is right before the first
    // load begins.
    bool _isLoading = true;
    std::optional<QString> _loadError;
    QString _searchQuery;
    QString _statusFilter = QStringLiteral("all");
    // The number of the newest load; a load compares it with the number it started with before it
    // writes any result.
    quint64 _generation = 0;
    // True while a restyle is queued, which keeps a burst of palette events down to one.
    bool _restylePending = false;

    QStackedWidget* _stack = nullptr;
    QLabel* _errorText = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    // These three lists register widgets for _restyle. They own nothing, so a widget deleted
    // before the page would have to be taken out of its list first.
    QList<QFrame*> _cards;
    QList<QLabel*> _headings;
    QList<QLabel*> _strong;
    QFrame* _divider = nullptr;
    QWidget* _header = nullptr;
    QBoxLayout* _headerLayout = nullptr;
    QSpacerItem* _buttonsLead = nullptr;
    QSpacerItem* _buttonsMiddle = nullptr;
    QHBoxLayout* _buttonsRow = nullptr;
    QWidget* _titleGroup = nullptr;
    QWidget* _buttonsBox = nullptr;
    QLabel* _title = nullptr;
    QLabel* _badge = nullptr;
    bool _spread = false;
    // The spread last applied to the spacers, empty until the first arrangement. It is held apart
    // from _spread, whose initial false could not be told from an arrangement already made.
    std::optional<bool> _spreadClass;
    SummaryCards* _kpi = nullptr;
    QToolButton* _openStoresArrow = nullptr;
    QWidget* _middleHost = nullptr;
    QBoxLayout* _middle = nullptr;
    bool _sideBySide = false;
    std::optional<bool> _sideClass;
    QFrame* _leaderboard = nullptr;
    QLabel* _topCount = nullptr;
    QLabel* _topEmpty = nullptr;
    QVBoxLayout* _topRows = nullptr;
    QStringList _topRowTexts;
    QLabel* _healthCircle = nullptr;
    QLabel* _healthDetail = nullptr;
    QLabel* _activeCount = nullptr;
    QLabel* _inactiveCount = nullptr;
    QFrame* _directory = nullptr;
    QBoxLayout* _directoryHeader = nullptr;
    QWidget* _directoryTitle = nullptr;
    QWidget* _directoryTools = nullptr;
    std::optional<bool> _directoryNarrow;
    QLabel* _foundBadge = nullptr;
    QList<ModernFilterPill*> _tabs;
    QLineEdit* _search = nullptr;
    RecordTableModel* _model = nullptr;
    QScrollArea* _tableScroll = nullptr;
    QTableView* _table = nullptr;
    QWidget* _directoryEmptyBox = nullptr;
    QLabel* _directoryEmpty = nullptr;
};

} // namespace veskora

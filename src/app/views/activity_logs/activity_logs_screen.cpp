#include "activity_logs_screen.h"

#include "models/user_session.h"
#include "providers/auth_provider.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "views/activity_logs/activity_log_action_box.h"
#include "views/activity_logs/activity_log_card.h"
#include "views/activity_logs/activity_log_details_dialog.h"
#include "views/activity_logs/activity_log_display.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/store_filter_dropdown.h"
#include "views/common/tables/list_reads.h"
#include "views/common/tables/record_table_model.h"
#include "views/common/tables/page_scroll.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace veskora {

using namespace Qt::Literals::StringLiterals;
namespace D = ActivityLogDisplay;

namespace {

// The kit's badge tones nearest to the action colours (the export and a screen reader's summary;
// the cards paint the action's own colour).
CellTone actionTone(const ActivityLog& log) {
    const QString& code = log.action;
    if (code.contains(u"LOGIN"_s))
        return CellTone::Info;
    if (code.contains(u"EDIT"_s))
        return CellTone::Warning;
    if (code.contains(u"ADD"_s))
        return CellTone::Success;
    if (code.contains(u"DELETE"_s) || code.contains(u"CANCEL"_s))
        return CellTone::Danger;
    return CellTone::Accent;
}

// The box layout under `root` that holds `widget` itself.
QBoxLayout* layoutHolding(QLayout* root, QWidget* widget) {
    if (!root)
        return nullptr;
    if (root->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout*>(root);
    for (int i = 0; i < root->count(); ++i)
        if (QBoxLayout* found = layoutHolding(root->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

} // namespace

std::vector<ColumnSpec<ActivityLog>> activityLogColumns() {
    using L = ActivityLog;
    std::vector<ColumnSpec<L>> c;
    c.push_back({.header = u"Activity"_s, .text = [](const L& l) { return D::actionLabel(l.action); },
                 .tone = actionTone, .kind = CellKind::Badge, .card = CardSlot::Badge, .width = 200});
    c.push_back({.header = u"Time"_s, .text = [](const L& l) { return D::cardTime(l.createdAt); },
                 .tone = [](const L&) { return CellTone::Muted; },
                 .sortKey = [](const L& l) { return QVariant(l.createdAt); }, .card = CardSlot::Subtitle,
                 .width = 150});
    // Empty when the entry names nobody: the card then has no staff line.
    c.push_back({.header = u"Staff"_s, .text = [](const L& l) { return l.userName.value_or(QString()); },
                 .card = CardSlot::Detail, .width = 170});
    c.push_back({.header = u"Details"_s,
                 .text = [](const L& l) { return D::detailsOr(l, u"Operation completed"_s); },
                 .card = CardSlot::Title, .stretch = 1});
    return c;
}

ActivityLogsScreen::ActivityLogsScreen(Services services, QWidget* parent)
    : ListPage(u"Store Activity & Audit Logs"_s, u" "_s, RecordTableModel::create(activityLogColumns()), parent),
      _s(services) {
    setObjectName(u"activityLogsScreen"_s);
    // Every entry of the answer at once, without paging (the service gives at most 100), each as
    // a card at every width.
    setPagingShown(false);
    setCardsPreferred(true);
    cardList()->setItemDelegate(new ActivityLogCardDelegate(cardList()));
    _selectedStore = _s.auth.user().businessId;

    setLoader<ActivityLog>([this]() -> QCoro::Task<std::vector<ActivityLog>> {
        const std::optional<QString> action =
            _actionFilter == u"ALL"_s ? std::nullopt : std::optional<QString>(_actionFilter);
        const QString search = searchText().trimmed();
        const std::optional<QString> query = search.isEmpty() ? std::nullopt : std::optional<QString>(search);
        std::optional<qint64> business = _s.auth.user().businessId;
        if (_isSuperAdmin() && _selectedStore)
            business = _selectedStore;
        const std::optional<std::optional<QList<ActivityLog>>> logs = co_await whileAlive(
            this, _s.settings.repository().tryGetActivityLogs(action, business, query), "activity log");
        if (!logs)
            co_return std::vector<ActivityLog>{};
        // A read that failed is told as a failure, not shown as an empty log.
        if (!*logs)
            throw ServiceError(u"The activity log could not be read"_s);
        co_return std::vector<ActivityLog>((*logs)->begin(), (*logs)->end());
    });

    refreshButton()->setToolTip(u"Refresh Logs"_s);
    refreshButton()->setAccessibleName(u"Refresh Logs"_s);
    searchField()->setAccessibleName(u"Search logs"_s);
    connect(this, &ListPage::searchSubmitted, this, &ListPage::reload);
    setEmptyText(u"No Activity Records Found"_s,
                 u"Daily operations like billing modifications and user sign-ins will be logged here."_s);
    setErrorTitle(u"Could not load the activity log"_s);
    setItemLabel(u"entries"_s);

    _buildFilterRow();

    if (_isSuperAdmin()) {
        _storeFilter = new StoreFilterDropdown({}, _selectedStore, [this](std::optional<qint64> id) {
            if (id)
                setSelectedStore(id);
        }, _s.settings.isDarkMode(), false, false, std::nullopt, this);
        _storeFilter->setObjectName(u"activityLogsStoreFilter"_s);
        _storeFilter->setAccessibleName(u"Store filter"_s);
        setStoreFilter(_storeFilter);
        _storeRowUnder = layoutHolding(_storeFilter->parentWidget()->layout(), _storeFilter);
        _headerRow = layoutHolding(findChild<QWidget*>(u"listPageContent"_s)->layout(), refreshButton());
        // It stands above the search: Tab reaches it first.
        QWidget::setTabOrder(_storeFilter, searchField());
        QWidget::setTabOrder(searchField(), _actionBox);
    }
    // Details open on a single click or tap as well as on Enter; the double click that follows a
    // click opens no second dialog.
    const auto open = [this](int index) {
        if (_detailsOpen || index < 0)
            return;
        runFor(this, showDetailsDialog(model()->record<ActivityLog>(index)), "log details");
    };
    connect(this, &ListPage::recordActivated, this, open);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(tableView()), static_cast<QAbstractItemView*>(cardList())})
        connect(view, &QAbstractItemView::clicked, this,
                [this, open](const QModelIndex& index) { open(model()->recordAt(index.row())); });
    connect(&_s.auth, &AuthProvider::changed, this, &ActivityLogsScreen::_refreshHeader);
    _refreshHeader();
    scrollPageWhenShort(this);
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A super-admin with no store of their own sees the first store's log, the one the
            // header names, once the stores are read.
            const bool storeFirst = _isSuperAdmin() && !_selectedStore;
            if (_isSuperAdmin())
                runFor(this, _loadStores(storeFirst), "log stores");
            if (!storeFirst)
                reload();
        },
        Qt::QueuedConnection);
}

// The search and the action filter share one row, the search taking three times the filter's
// room; a narrow window stacks them, each across the width.
void ActivityLogsScreen::_buildFilterRow() {
    QLineEdit* search = searchField();
    auto* bar = search->parentWidget();
    _filterRow = new QWidget(bar);
    _filterRow->setObjectName(u"activityLogsFilterRow"_s);
    _filterLayout = new QBoxLayout(QBoxLayout::LeftToRight, _filterRow);
    _filterLayout->setContentsMargins(0, 0, 0, 0);
    _filterLayout->setSpacing(12);
    search->setMaximumWidth(QWIDGETSIZE_MAX);
    search->setMinimumHeight(38);
    search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _actionBox = new ActivityLogActionBox(_filterRow);
    _actionBox->setObjectName(u"activityLogsAction"_s);
    _actionBox->setAccessibleName(u"Activity type"_s);
    _actionBox->setMinimumHeight(38);
    _actionBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (const QString& code : D::actionCodes())
        _actionBox->addItem(D::filterLabel(code), code);
    connect(_actionBox, &QComboBox::activated, this,
            [this](int index) { setActionFilter(_actionBox->itemData(index).toString()); });
    // Taken out of the kit's search row into this one (a widget left in two layouts is laid out
    // by both, and the one that forgets it last keeps an item pointing at nothing).
    if (QBoxLayout* kitRow = layoutHolding(bar->layout(), search))
        kitRow->removeWidget(search);
    _filterLayout->addWidget(search, 3);
    _filterLayout->addWidget(_actionBox, 1);
    if (auto* column = qobject_cast<QBoxLayout*>(bar->layout()))
        column->addWidget(_filterRow);
    QWidget::setTabOrder(search, _actionBox);
}

bool ActivityLogsScreen::_isSuperAdmin() const {
    return _s.auth.user().isSuperAdmin();
}

void ActivityLogsScreen::setActionFilter(const QString& code) {
    if (code.isEmpty() || code == _actionFilter)
        return;
    _actionFilter = code;
    const int at = _actionBox->findData(code);
    if (at >= 0 && _actionBox->currentIndex() != at)
        _actionBox->setCurrentIndex(at);
    reload();
}

void ActivityLogsScreen::setSelectedStore(std::optional<qint64> store) {
    if (!store)
        return;
    _selectedStore = store;
    if (_storeFilter)
        _storeFilter->setSelectedBusinessId(store);
    _refreshHeader();
    reload();
}

QString ActivityLogsScreen::storeName() const {
    if (_isSuperAdmin() && !_stores.isEmpty()) {
        for (const BusinessModel& b : _stores)
            if (_selectedStore && b.id == *_selectedStore)
                return b.name;
        return _stores.first().name;
    }
    if (!_s.auth.businessName().isEmpty())
        return _s.auth.businessName();
    std::optional<qint64> id = _s.auth.user().businessId;
    if (_isSuperAdmin() && _selectedStore)
        id = _selectedStore;
    return u"Store #"_s + (id ? QString::number(*id) : QString());
}

void ActivityLogsScreen::_refreshHeader() {
    if (auto* subtitle = findChild<QLabel*>(u"listPageSubtitle"_s))
        subtitle->setText(storeName());
}

QCoro::Task<> ActivityLogsScreen::_loadStores(bool thenLoadLog) {
    QPointer<ActivityLogsScreen> self(this);
    const std::optional<QList<BusinessModel>> stores =
        co_await loadStoresInto(this, _s.settings.repository(), _storeFilter);
    if (!self)
        co_return;
    if (stores)
        _stores = *stores;
    if (thenLoadLog && !_selectedStore && !_stores.isEmpty()) {
        setSelectedStore(_stores.first().id); // reads its log
        co_return;
    }
    _refreshHeader();
    if (thenLoadLog)
        reload();
}

void ActivityLogsScreen::resizeEvent(QResizeEvent* event) {
    ListPage::resizeEvent(event);
    _applySizeClass();
}

void ActivityLogsScreen::_applySizeClass() {
    const int width = window() ? window()->width() : this->width();
    const bool narrow = width < narrowBelow;
    if (_narrow == narrow)
        return;
    _narrow = narrow;
    if (auto* title = findChild<QLabel*>(u"listPageTitle"_s))
        title->setText(narrow ? u"Activity Logs"_s : u"Store Activity & Audit Logs"_s);
    setSearchPlaceholder(narrow ? u"Search logs..."_s : u"Search by staff name, bill number, or action..."_s);
    _filterLayout->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _filterLayout->setSpacing(narrow ? 10 : 12);
    // A super-admin's store filter: in the title's row before Refresh on a wide window, under
    // that row on a narrow one. Tab reaches it before the search either way.
    if (_storeFilter && _headerRow && _storeRowUnder) {
        QBoxLayout* place = narrow ? _storeRowUnder : _headerRow;
        // Out of both first: on the first call it may already stand where it goes, and a second
        // item for it in the same row outlives the widget.
        _headerRow->removeWidget(_storeFilter);
        _storeRowUnder->removeWidget(_storeFilter);
        place->insertWidget(narrow ? place->count() : 0, _storeFilter, 0, Qt::AlignVCenter);
        _storeFilter->show();
        QWidget::setTabOrder(_storeFilter, searchField());
        QWidget::setTabOrder(searchField(), _actionBox);
    }
    if (auto* cards = qobject_cast<ActivityLogCardDelegate*>(cardList()->itemDelegate())) {
        cards->setNarrow(narrow);
        cardList()->doItemsLayout();
    }
}

QCoro::Task<> ActivityLogsScreen::showDetailsDialog(ActivityLog log) {
    QWidget* w = window();
    auto* dialog = new ActivityLogDetailsDialog(log, w ? w->width() : width(), w ? w->height() : height(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    _detailsOpen = true;
    Q_EMIT dialogOpened(dialog);
    const std::optional<int> closed = co_await whileAlive(this, openDialog(dialog), "log details");
    if (closed)
        _detailsOpen = false;
}

} // namespace veskora

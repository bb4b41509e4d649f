/*
 * Shows the loaded stores as a read-only table, narrowed by a status tab and a search text. Tabs
 * and search field both end in a setter that stores the choice and calls _refreshDirectory, which
 * filters _stores afresh, refills the model, swaps the table for the empty message when nothing
 * matches and fits the table's height to its rows. The same refresh runs after a load and when the
 * signed-in user changes, so the "SELECTED" mark follows the user's business. The widgets have to
 * be built before the first refresh, as it writes to them unchecked.
 */
#include "super_admin_stores_dashboard.h"

#include "config/style_tokens.h"
#include "providers/auth_provider.h"
#include "utils/app_date_utils.h"
#include "utils/money_formatter.h"
#include "views/common/inputs/modern_filter_pill.h"
#include "views/common/inputs/pill_keyboard.h"
#include "views/common/look/component_glyph.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/tables/record_delegates.h"
#include "views/common/tables/record_table_model.h"
#include "views/superadmin/stores_dashboard_parts.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

// The dashboard's directory of stores: its status tabs and search, the table and its empty state.

namespace veskora {

using namespace Qt::Literals::StringLiterals;
using namespace stores_dashboard;

// The pill does not keep the filter itself: pressing it calls setStatusFilter, which sets the
// selected state of all tabs. The first selection comes from _statusFilter, so "All" starts out
// selected.
ModernFilterPill* SuperAdminStoresDashboard::_buildFilterTab(const QString& key, const QString& label) {
    auto* tab = new ModernFilterPill(label, key == _statusFilter, [this, key] { setStatusFilter(key); }, std::nullopt,
                                     emerald, 32, 12, 10);
    tab->setObjectName(u"storesDashboardTab_"_s + key);
    takeKeyboardPresses(tab, label);
    // setStatusFilter finds the matching pill by this property, not by its label, so the label can
    // be reworded freely.
    tab->setProperty("tabKey", key);
    return tab;
}

QFrame* SuperAdminStoresDashboard::_buildStoresDirectorySection() {
    _directory = _card(u"storesDashboardDirectory"_s);
    auto* column = new QVBoxLayout(_directory);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(14);

    // Made without a parent because addLayout below attaches it to the card's column. Its
    // direction is changed later by _arrangeDirectoryHeader.
    _directoryHeader = new QBoxLayout(QBoxLayout::LeftToRight);
    _directoryHeader->setSpacing(12);
    _directoryTitle = new QWidget(_directory);
    takeNoTabStop(_directoryTitle);
    auto* titleRow = new QHBoxLayout(_directoryTitle);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(10);
    auto* icon = new KitLabel(_directory);
    icon->setPixmap(glyphPixmap(ComponentGlyph::StoreDirectory, emerald, 20));
    titleRow->addWidget(icon);
    auto* title = plainLabel(u"Stores Directory"_s, _directory);
    _headings << title;
    titleRow->addWidget(title);
    // The text is left empty here and written by _refreshDirectory, which counts the stores that
    // pass the filter.
    _foundBadge = plainLabel(QString(), _directory);
    _foundBadge->setObjectName(u"storesDashboardFound"_s);
    _foundBadge->setStyleSheet(u"#storesDashboardFound { background: %1; color: %2; border-radius: 8px;"
                               " padding: 2px 8px; font-weight: 700; }"_s.arg(tint(emerald, 0.15), emerald.name()));
    titleRow->addWidget(_foundBadge, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    _directoryHeader->addWidget(_directoryTitle, 1);

    _directoryTools = new QWidget(_directory);
    takeNoTabStop(_directoryTools);
    auto* group = new QHBoxLayout(_directoryTools);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(6);
    for (const auto& [key, label] : QList<std::pair<QString, QString>>{
             {u"all"_s, u"All"_s}, {u"active"_s, u"Active"_s}, {u"inactive"_s, u"Inactive"_s}}) {
        ModernFilterPill* tab = _buildFilterTab(key, label);
        _tabs << tab;
        group->addWidget(tab);
    }
    group->addSpacing(8);
    _search = new QLineEdit(_directory);
    _search->setObjectName(u"storesDashboardSearch"_s);
    _search->setPlaceholderText(u"Search stores..."_s);
    _search->setAccessibleName(u"Search stores"_s);
    _search->setFixedHeight(36);
    // Only a starting width; _arrangeDirectoryHeader sets it again for each new page width.
    _search->setFixedWidth(200);
    QAction* searchIcon = _search->addAction(glyphIcon(ComponentGlyph::Search, StyleTokens::forWidget(this).inactive, 16), QLineEdit::LeadingPosition);
    searchIcon->setText(u"Search stores"_s);
    // Turning the button on is what creates the action looked up below, so it has to come first.
    // The name used in the lookup is internal to Qt, so the result is tested and the button simply
    // stays unnamed if nothing is found.
    _search->setClearButtonEnabled(true);
    // Qt's clear control is an unnamed icon button: give it a name a screen reader can say.
    if (auto* clear = _search->findChild<QAction*>(u"_q_qlineeditclearaction"_s)) {
        clear->setText(u"Clear search"_s);
        clear->setToolTip(u"Clear search"_s);
    }
    // The directory follows every change of the text at once.
    connect(_search, &QLineEdit::textChanged, this, &SuperAdminStoresDashboard::setSearchQuery);
    group->addWidget(_search);
    _directoryHeader->addWidget(_directoryTools);
    column->addLayout(_directoryHeader);

    std::vector<ColumnSpec<BusinessModel>> c;
    // The first column joins name, mark and number in one text. A selected store with id 7 and no
    // name reads "S   SELECTED   ·   Store ID #7". The mark is asked for whenever the text is
    // made, so it needs no field in the record.
    c.push_back({.header = u"ID & STORE"_s, .text = [this](const BusinessModel& s) {
                     const QString name = s.name.isEmpty() ? u"S"_s : s.name;
                     return name + (isSelectedStore(s) ? u"   SELECTED"_s : QString()) + u"   ·   Store ID #"_s +
                            QString::number(s.id);
                 }, .card = CardSlot::Title, .stretch = 1});
    c.push_back({.header = u"STATUS"_s,
                 .text = [](const BusinessModel& s) { return s.isActive ? u"ACTIVE"_s : u"INACTIVE"_s; },
                 .tone = [](const BusinessModel& s) { return s.isActive ? CellTone::Success : CellTone::Danger; },
                 .kind = CellKind::Badge, .card = CardSlot::Badge, .width = 120});
    c.push_back({.header = u"STAFF"_s,
                 .text = [](const BusinessModel& s) { return QString::number(s.userCount) + u" staff"_s; },
                 .width = 90});
    c.push_back({.header = u"PRODUCTS"_s,
                 .text = [](const BusinessModel& s) { return QString::number(s.productCount) + u" items"_s; },
                 .width = 110});
    c.push_back({.header = u"ORDERS"_s, .text = [](const BusinessModel& s) { return QString::number(s.totalBills); },
                 .width = 80});
    c.push_back({.header = u"REVENUE"_s,
                 .text = [](const BusinessModel& s) { return MoneyFormatter::wholeRupees(s.totalRevenue); },
                 .tone = [](const BusinessModel&) { return CellTone::Success; }, .kind = CellKind::Amount,
                 .width = 120});
    // The creation date is optional in the model, so it is tested before it is read; a store
    // without one shows "N/A".
    c.push_back({.header = u"CREATED"_s, .text = [](const BusinessModel& s) {
                     return s.createdAt ? AppDateUtils::format(*s.createdAt, AppDateUtils::DateForm::Date) : u"N/A"_s;
                 }, .width = 120});
    // With sorting off in each column, the rows stay in the order filteredStores returns.
    for (auto& spec : c)
        spec.sortable = false;
    _model = RecordTableModel::create(std::move(c), this);

    // This area scrolls sideways only. Its vertical bar is off because _refreshDirectory makes it
    // tall enough for all rows, and the page's own scroll area does the rest.
    _tableScroll = new QScrollArea(_directory);
    _tableScroll->setObjectName(u"storesDashboardTableScroll"_s);
    _tableScroll->setWidgetResizable(true);
    _tableScroll->setFrameShape(QFrame::NoFrame);
    _tableScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _tableScroll->setFocusPolicy(Qt::NoFocus);
    _table = new QTableView;
    _table->setObjectName(u"storesDashboardTable"_s);
    _table->setAccessibleName(u"Stores Directory"_s);
    // Set up as the list page sets up its table, but for reading only.
    _table->setModel(_model);
    // A view does not take ownership of its delegate, so the table is passed as the parent to have
    // it deleted along with the table.
    _table->setItemDelegate(new RecordCellDelegate(_table));
    _table->setFrameShape(QFrame::NoFrame);
    _table->setShowGrid(false);
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then moves on to the next control instead of stepping through the cells.
    _table->setTabKeyNavigation(false);
    _table->verticalHeader()->hide();
    _table->verticalHeader()->setDefaultSectionSize(RecordCellDelegate::rowHeight);
    _table->horizontalHeader()->setHighlightSections(false);
    _table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const RecordColumns& source = _model->source();
    for (int i = 0; i < source.columnCount(); ++i) {
        QHeaderView* h = _table->horizontalHeader();
        // The store column has stretch 1 and takes what the fixed ones leave. Those add up to 120
        // + 90 + 110 + 80 + 120 + 120 = 640, so at the table's minimum width of 800 the store
        // column is 160 wide.
        h->setSectionResizeMode(i, source.stretch(i) > 0 ? QHeaderView::Stretch : QHeaderView::Fixed);
        if (source.stretch(i) == 0)
            h->resizeSection(i, source.width(i));
    }
    // Below this width the surrounding area scrolls the table sideways, so the store column is not
    // squeezed any further. _refreshDirectory compares against the same minimum.
    _table->setMinimumWidth(800);
    // For reading only: no row is selected or opened.
    _table->setSelectionMode(QAbstractItemView::NoSelection);
    _table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A fixed height makes the header a known part of the table's total height in
    // _refreshDirectory, even before the table has been laid out.
    _table->horizontalHeader()->setFixedHeight(40);
    _tableScroll->setWidget(_table);
    column->addWidget(_tableScroll);

    // Sits in the column next to the table's area; _refreshDirectory shows one of the two and
    // hides the other.
    _directoryEmptyBox = new QWidget(_directory);
    auto* emptyColumn = new QVBoxLayout(_directoryEmptyBox);
    emptyColumn->setContentsMargins(0, 30, 0, 30);
    auto* emptyIcon = new KitLabel(_directoryEmptyBox);
    emptyIcon->setPixmap(glyphPixmap(ComponentGlyph::StoreDirectory, StyleTokens::forWidget(this).inactive.lighter(120), 56));
    emptyColumn->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    _directoryEmpty = plainLabel(u"No stores match the current filter or search."_s, _directoryEmptyBox);
    _directoryEmpty->setObjectName(u"storesDashboardDirectoryEmpty"_s);
    _directoryEmpty->setProperty("role", u"muted"_s);
    emptyColumn->addWidget(_directoryEmpty, 0, Qt::AlignHCenter);
    column->addWidget(_directoryEmptyBox);
    return _directory;
}

// The search field gets its width first, because it is part of the tools' size hint measured
// below.
void SuperAdminStoresDashboard::_arrangeDirectoryHeader(int width) {
    _search->setFixedWidth(F::searchWidth(width));
    // Title and tools share a line where they fit; below 650, or where they do not fit, the tools
    // take a line of their own.
    const int needed = 40 + _directoryTitle->sizeHint().width() + _directoryHeader->spacing() +
                       _directoryTools->sizeHint().width();
    // The 40 in needed is the card's two side margins of 20. With a title of 240, tools of 430 and
    // the spacing of 12, needed is 40 + 240 + 12 + 430 = 722: a width of 700 puts the tools on
    // their own line although it is above 650, and 760 keeps one line.
    const bool narrow = width < 650 || width < needed;
    if (_directoryNarrow == narrow)
        return;
    // The empty optional of the first call equals neither value, so the direction is always set
    // once; after that only a real change touches the layout.
    _directoryNarrow = narrow;
    _directoryHeader->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// ---- Filter ----

void SuperAdminStoresDashboard::setStatusFilter(const QString& key) {
    // The key is stored before the refresh because filteredStores reads it from the member. For
    // "active", the pill with that key becomes selected and the other two are cleared.
    _statusFilter = key;
    for (ModernFilterPill* tab : std::as_const(_tabs))
        tab->setSelected(tab->property("tabKey").toString() == key);
    _refreshDirectory();
}

// Runs both for typing and for a call from code. A call with "abc" on an empty field sets the
// text, which emits textChanged and enters this method again; the field now equals the text, so
// that inner call only refreshes and the recursion ends there.
void SuperAdminStoresDashboard::setSearchQuery(const QString& text) {
    _searchQuery = text;
    if (_search->text() != text)
        _search->setText(text);
    _refreshDirectory();
}

// Worked out anew on each call from the loaded list, so there is no filtered copy to keep in step.
// _stores itself is left as it is.
QList<BusinessModel> SuperAdminStoresDashboard::filteredStores() const {
    return F::filtered(_stores, _searchQuery, _statusFilter);
}

std::optional<qint64> SuperAdminStoresDashboard::selectedStoreId() const {
    // Without a business of their own the super-admin works in none, so no store is marked.
    return _auth.user().businessId;
}

// With a user whose business is 7, a store with a readable id of 7 is marked. A store whose id
// could not be read is not, whatever number its id field holds, and without a business no store
// is.
bool SuperAdminStoresDashboard::isSelectedStore(const BusinessModel& store) const {
    const std::optional<qint64> id = selectedStoreId();
    return id && store.hasReadableId && store.id == *id;
}

// Must run after anything that changes the stores, the filter, the search or the signed-in user.
// The badge, the rows and the height all come from the one filtered list taken at the start, so
// they agree with each other.
void SuperAdminStoresDashboard::_refreshDirectory() {
    const QList<BusinessModel> shown = filteredStores();
    _foundBadge->setText(QString::number(shown.size()) + u" found"_s);
    _model->setRecords<BusinessModel>(std::vector<BusinessModel>(shown.begin(), shown.end()));
    // Exactly one of the two is visible: the table's area when at least one store matches, the
    // empty message otherwise.
    const bool empty = shown.isEmpty();
    _tableScroll->setVisible(!empty);
    _directoryEmptyBox->setVisible(empty);
    // The table is as tall as its rows; the page scrolls, the table does not.
    const int height = _table->horizontalHeader()->height() + int(shown.size()) * RecordCellDelegate::rowHeight + 2;
    // The 2 is a little room beyond the header and rows. If rowHeight were 50, three stores would
    // give 40 + 3 * 50 + 2 = 192. The area around the table gets the same height, plus 14 when it
    // is narrower than the table's minimum, making 206, so that the horizontal bar does not cover
    // the last row.
    _table->setFixedHeight(height);
    _tableScroll->setFixedHeight(height + (_tableScroll->width() < _table->minimumWidth() ? 14 : 0));
}

// Reads the label itself, such as "3 found", so it gives what the last refresh wrote.
QString SuperAdminStoresDashboard::directoryBadge() const {
    return _foundBadge->text();
}

} // namespace veskora

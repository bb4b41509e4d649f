/*
 * Shows the shop's returns as a paged table on wide windows and as cards on narrow ones, and
 * starts both ways on from it: recording a new return and opening a recorded one. The column list
 * turns a return into cell text, and the loader given to the base page fetches the rows again for
 * a search, at the start and after a saved return. The two dialogs open from coroutines that can
 * outlast the screen, so their waits go through whileAlive and an empty or false answer ends them
 * before the screen is touched again.
 */
#include "returns_screen.h"

#include "config/style_tokens.h"
#include "providers/auth_provider.h"
#include "providers/settings_provider.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "utils/app_date_utils.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/look/notices.h"
#include "views/returns/return_detail_dialog.h"
#include "views/returns/return_items_dialog.h"

#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// QString::number ignores the locale, so 1234.5 becomes "1234.50" with no thousands separator.
QString twoDecimals(double v) {
    return QString::number(v, 'f', 2);
}

// A return of 3 lines with 7 pieces in total reads "3 items (+7 qty)".
QString itemsText(const ItemReturn& r) {
    return QString::number(r.itemCount) + u" items (+"_s + QString::number(r.totalQuantity) + u" qty)"_s;
}

// Only a missing name becomes "Walk-in"; a name that is present but empty is shown as it is.
QString customerOf(const ItemReturn& r) {
    return r.customerName ? *r.customerName : u"Walk-in"_s;
}

// The card subtitle's column in returnColumns().
constexpr int kSummaryColumn = 6;

} // namespace

// The order of the pushes is the column order: Summary is the seventh push, index 6, which
// kSummaryColumn repeats. Adding or moving a column before it means changing that constant too, or
// the table hides the wrong column.
std::vector<ColumnSpec<ItemReturn>> returnColumns() {
    std::vector<ColumnSpec<ItemReturn>> c;
    c.push_back({.header = u"Return #"_s, .text = [](const ItemReturn& r) { return r.returnNumber; },
                 .card = CardSlot::Title, .width = 100, .sortable = false});
    // The card's subtitle line: customer • items • total.
    c.push_back({.header = u"Customer"_s, .text = customerOf, .card = CardSlot::Hidden, .stretch = 12,
                 .sortable = false});
    c.push_back({.header = u"Created By"_s,
                 .text = [](const ItemReturn& r) { return ReturnDetailDialog::userText(r); }, .stretch = 12,
                 .sortable = false});
    // A return without a date shows today's date, worked out each time the cell's text is asked
    // for.
    c.push_back({.header = u"Date"_s, .text = [](const ItemReturn& r) {
                     return AppDateUtils::format(r.returnDate.value_or(AppDateUtils::nowAppTime()), AppDateUtils::DateForm::Date);
                 }, .tone = [](const ItemReturn&) { return CellTone::Muted; }, .width = 115,
                 .sortable = false});
    c.push_back({.header = u"Items / Qty"_s, .text = itemsText, .card = CardSlot::Hidden, .stretch = 14,
                 .sortable = false});
    c.push_back({.header = u"Reason"_s,
                 .text = [](const ItemReturn& r) { return r.reason ? *r.reason : u"-"_s; }, .stretch = 12,
                 .sortable = false});
    // Joins what the wide table spreads over three columns, for example "Walk-in • 3 items (+7
    // qty) • ₹450.00". It is kept out of exports, where it would repeat those columns.
    c.push_back({.header = u"Summary"_s, .text = [](const ItemReturn& r) {
                     return customerOf(r) + u" • "_s + itemsText(r) + u" • ₹"_s + twoDecimals(r.totalAmount);
                 }, .card = CardSlot::Subtitle, .width = 0, .sortable = false, .exported = false});
    c.push_back({.header = u"Total"_s,
                 .text = [](const ItemReturn& r) { return u"₹"_s + twoDecimals(r.totalAmount); },
                 .tone = [](const ItemReturn&) { return CellTone::Amount; }, .kind = CellKind::Amount,
                 .card = CardSlot::Hidden, .width = 95, .sortable = false});
    // Every recorded return has put its goods back on the shelf.
    c.push_back({.header = u"Stock"_s, .text = [](const ItemReturn&) { return u"ADDED"_s; },
                 .tone = [](const ItemReturn&) { return CellTone::Success; }, .kind = CellKind::Badge,
                 .card = CardSlot::Badge, .width = 95, .sortable = false});
    // The key "view" is what the screen's actionTriggered handler compares with; the two must stay
    // the same.
    c.push_back({.header = u"Actions"_s, .kind = CellKind::Actions,
                 .alignment = Qt::AlignRight | Qt::AlignVCenter, .width = 140,
                 .actions = {{u"view"_s, u"View / Print PDF"_s}}});
    return c;
}

ReturnsScreen::ReturnsScreen(Services services, QWidget* parent)
    : ListPage(u"Return Items"_s, u"Process multiple returned items and automatically add them back to stock"_s,
               RecordTableModel::create(returnColumns()), parent),
      _s(services) {
    setObjectName(u"returnsScreen"_s);
    // Business and search text are read anew on every load, before the wait, so a change of user
    // or a new search needs nothing more than another reload.
    setLoader<ItemReturn>([this]() -> QCoro::Task<std::vector<ItemReturn>> {
        const qint64 business = businessId();
        const QString search = searchText().trimmed();
        const QList<ItemReturn> list = co_await _s.repository.getItemReturns(business, search);
        co_return std::vector<ItemReturn>(list.begin(), list.end());
    });
    QPushButton* primary = setPrimaryAction(u"New Return"_s);
    primary->setObjectName(u"returnsNewReturn"_s);
    setSearchPlaceholder(u"Search Return #, customer, reason..."_s);
    setEmptyText(u"No Return Records Yet"_s,
                 u"Click \"New Return\" to return multiple items and automatically add them back to stock."_s);
    setErrorTitle(u"Failed to load return items"_s);
    setItemLabel(u"returns"_s);
    setTableFrom(ListPage::wideFrom, TableOverflow::ScrollSideways);
    // The service's answer is shown whole, in its order.
    model()->setPageSize(100);
    // The summary column is the narrow card's subtitle only.
    tableView()->setColumnHidden(kSummaryColumn, true);
    connect(this, &ListPage::searchSubmitted, this, &ListPage::reload);
    connect(this, &ListPage::primaryTriggered, this, &ReturnsScreen::openNewReturnDialog);
    // The index leads to the record, and just its id goes on: the detail dialog works from a
    // freshly fetched return, not from the list's row.
    connect(this, &ListPage::actionTriggered, this, [this](int index, const QString& key) {
        if (key == "view"_L1)
            viewReturn(model()->record<ItemReturn>(index).id);
    });
    connect(this, &ListPage::recordActivated, this,
            [this](int index) { viewReturn(model()->record<ItemReturn>(index).id); });
    // Comes last because the load needs the loader and the columns set above.
    reload();
}

qint64 ReturnsScreen::businessId() const {
    if (const auto id = _s.auth.user().businessId)
        return *id;
    return _s.repository.businessIdFor();
}

void ReturnsScreen::viewReturn(qint64 returnId) {
    runFor(this, _viewReturn(returnId), "view return");
}

void ReturnsScreen::openNewReturnDialog() {
    runFor(this, _openNewReturnDialog(), "new return");
}

// The error text is carried out of the catch block and shown after it. An empty answer is no error
// here: the coroutine ends without a notice.
QCoro::Task<> ReturnsScreen::_viewReturn(qint64 returnId) {
    std::optional<ItemReturn> full;
    std::optional<QString> failure;
    try {
        full = co_await whileAlive(this, _s.repository.getItemReturnById(returnId, businessId()), "load return");
        if (!full)
            co_return;
    } catch (const std::exception& e) {
        failure = ServiceError::describe(e);
    }
    if (failure) {
        Notices::show(this, u"Failed to load return details: "_s + *failure, Notices::failure);
        co_return;
    }
    auto* dialog = new ReturnDetailDialog(*full, _s.settings.storeSettings().storeName, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// The dialog deletes itself on closing, hence the QPointer. Any result but Accepted, or none at
// all, leaves the list as it is.
QCoro::Task<> ReturnsScreen::_openNewReturnDialog() {
    QPointer<ReturnItemsDialog> dialog = new ReturnItemsDialog(_s.repository, _s.pos, businessId(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const std::optional<int> result = co_await whileAlive(this, openDialog(dialog.data()), "new return");
    if (!result || *result != QDialog::Accepted)
        co_return;
    // Awaits the load instead of calling reload(), so the notice appears once the load has ended.
    const bool alive = co_await whileAlive(this, load(), "reload returns");
    if (!alive)
        co_return;
    Notices::show(this, u"Return saved and items added back to stock."_s,
                  StyleTokens::forWidget(this).primary);
}

} // namespace veskora

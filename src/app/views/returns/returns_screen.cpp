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

QString twoDecimals(double v) {
    return QString::number(v, 'f', 2);
}

QString itemsText(const ItemReturn& r) {
    return QString::number(r.itemCount) + u" items (+"_s + QString::number(r.totalQuantity) + u" qty)"_s;
}

QString customerOf(const ItemReturn& r) {
    return r.customerName ? *r.customerName : u"Walk-in"_s;
}

// The card subtitle's column in returnColumns().
constexpr int kSummaryColumn = 6;

} // namespace

std::vector<ColumnSpec<ItemReturn>> returnColumns() {
    std::vector<ColumnSpec<ItemReturn>> c;
    ColumnSpec<ItemReturn> number;
    number.header = u"Return #"_s;
    number.text = [](const ItemReturn& r) { return r.returnNumber; };
    number.card = CardSlot::Title;
    number.sortable = false;
    number.width = 100;
    c.push_back(number);
    ColumnSpec<ItemReturn> customer;
    customer.header = u"Customer"_s;
    // The card's subtitle line: customer • items • total.
    customer.text = customerOf;
    customer.card = CardSlot::Hidden;
    customer.sortable = false;
    customer.stretch = 12;
    c.push_back(customer);
    ColumnSpec<ItemReturn> user;
    user.header = u"Created By"_s;
    user.text = [](const ItemReturn& r) { return ReturnDetailDialog::userText(r); };
    user.sortable = false;
    user.stretch = 12;
    c.push_back(user);
    ColumnSpec<ItemReturn> date;
    date.header = u"Date"_s;
    date.text = [](const ItemReturn& r) {
        return AppDateUtils::format(r.returnDate.value_or(AppDateUtils::nowAppTime()), AppDateUtils::DateForm::Date);
    };
    date.tone = [](const ItemReturn&) { return CellTone::Muted; };
    date.sortable = false;
    date.width = 115;
    c.push_back(date);
    ColumnSpec<ItemReturn> items;
    items.header = u"Items / Qty"_s;
    items.text = itemsText;
    items.card = CardSlot::Hidden;
    items.sortable = false;
    items.stretch = 14;
    c.push_back(items);
    ColumnSpec<ItemReturn> reason;
    reason.header = u"Reason"_s;
    reason.text = [](const ItemReturn& r) { return r.reason ? *r.reason : u"-"_s; };
    reason.sortable = false;
    reason.stretch = 12;
    c.push_back(reason);
    ColumnSpec<ItemReturn> subtitle;
    subtitle.header = u"Summary"_s;
    subtitle.text = [](const ItemReturn& r) {
        return customerOf(r) + u" • "_s + itemsText(r) + u" • ₹"_s + twoDecimals(r.totalAmount);
    };
    subtitle.card = CardSlot::Subtitle;
    subtitle.exported = false;
    subtitle.sortable = false;
    subtitle.width = 0;
    c.push_back(subtitle);
    ColumnSpec<ItemReturn> total;
    total.header = u"Total"_s;
    total.text = [](const ItemReturn& r) { return u"₹"_s + twoDecimals(r.totalAmount); };
    total.kind = CellKind::Amount;
    total.card = CardSlot::Hidden;
    total.tone = [](const ItemReturn&) { return CellTone::Amount; };
    total.sortable = false;
    total.width = 95;
    c.push_back(total);
    ColumnSpec<ItemReturn> stock;
    stock.header = u"Stock"_s;
    // Every recorded return has put its goods back on the shelf.
    stock.text = [](const ItemReturn&) { return u"ADDED"_s; };
    stock.kind = CellKind::Badge;
    stock.card = CardSlot::Badge;
    stock.tone = [](const ItemReturn&) { return CellTone::Success; };
    stock.sortable = false;
    stock.width = 95;
    c.push_back(stock);
    ColumnSpec<ItemReturn> actions;
    actions.header = u"Actions"_s;
    actions.kind = CellKind::Actions;
    actions.alignment = Qt::AlignRight | Qt::AlignVCenter;
    actions.actions = {{u"view"_s, u"View / Print PDF"_s}};
    actions.width = 140;
    c.push_back(actions);
    return c;
}

ReturnsScreen::ReturnsScreen(Services services, QWidget* parent)
    : ListPage(u"Return Items"_s, u"Process multiple returned items and automatically add them back to stock"_s,
               RecordTableModel::create(returnColumns()), parent),
      _s(services) {
    setObjectName(u"returnsScreen"_s);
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
    // The service's answer is shown whole, in its order.
    model()->setPageSize(100);
    // The summary column is the narrow card's subtitle only.
    tableView()->setColumnHidden(kSummaryColumn, true);
    connect(this, &ListPage::searchSubmitted, this, &ListPage::reload);
    connect(this, &ListPage::primaryTriggered, this, &ReturnsScreen::openNewReturnDialog);
    connect(this, &ListPage::actionTriggered, this, [this](int index, const QString& key) {
        if (key == "view"_L1)
            viewReturn(model()->record<ItemReturn>(index).id);
    });
    connect(this, &ListPage::recordActivated, this,
            [this](int index) { viewReturn(model()->record<ItemReturn>(index).id); });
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

QCoro::Task<> ReturnsScreen::_openNewReturnDialog() {
    QPointer<ReturnItemsDialog> dialog = new ReturnItemsDialog(_s.repository, _s.pos, businessId(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const std::optional<int> result = co_await whileAlive(this, openDialog(dialog.data()), "new return");
    if (!result || *result != QDialog::Accepted)
        co_return;
    const bool alive = co_await whileAlive(this, load(), "reload returns");
    if (!alive)
        co_return;
    Notices::show(this, u"Return saved and items added back to stock."_s,
                  StyleTokens::forWidget(this).primary);
}

} // namespace veskora

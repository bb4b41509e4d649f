/*
 * Builds a list page of orders for the test kit, with a table, status pills, a text search and a
 * form dialog for new orders. The column specs turn a SampleOrder into cell text, tones and sort
 * keys for the record model that the page hands to ListPage. A submitted search or a chosen pill
 * leads to one filter routine, which rereads both inputs, so the two conditions combine. Triggered
 * row actions are recorded in lastAction and lastActionRecord.
 */
#include "sample_order_page.h"

#include "utils/money_formatter.h"
#include "views/common/dialogs/form_dialog.h"

#include <QLineEdit>

namespace veskora::test {

using namespace Qt::Literals::StringLiterals;

std::vector<ColumnSpec<SampleOrder>> sampleOrderColumns() {
    using O = SampleOrder;
    // Order and Amount supply raw values as sort keys because display text compares character by
    // character, which would put "1000" before "900".
    std::vector<ColumnSpec<O>> columns{
        {.header = u"Order"_s, .text = [](const O& o) { return o.number; },
         .sortKey = [](const O& o) { return QVariant(o.id); }, .card = CardSlot::Title, .width = 130},
        {.header = u"Customer"_s, .text = [](const O& o) { return o.customer; }, .card = CardSlot::Subtitle,
         .stretch = 2},
        {.header = u"Date"_s, .text = [](const O& o) { return o.date; },
         .tone = [](const O&) { return CellTone::Muted; }, .width = 130},
        {.header = u"Status"_s, .text = [](const O& o) { return o.status; },
         .tone = [](const O& o) {
             // Danger is the fallback, so "Cancelled" gets it, and so does a status that differs
             // from the two literals even in case.
             return o.status == "Paid"_L1 ? CellTone::Success : o.status == "Pending"_L1 ? CellTone::Warning : CellTone::Danger;
         },
         .kind = CellKind::Badge, .card = CardSlot::Badge, .width = 120},
        {.header = u"Amount"_s, .text = [](const O& o) { return MoneyFormatter(0).format(o.amount); },
         .sortKey = [](const O& o) { return QVariant(o.amount); }, .kind = CellKind::Amount,
         .card = CardSlot::Amount, .width = 120},
        {.header = u"Actions"_s, .kind = CellKind::Actions, .width = 160,
         .actions = {{u"edit"_s, u"Edit"_s}, {u"delete"_s, u"Delete"_s, true}}},
    };
    return columns;
}

SampleOrderPage::SampleOrderPage(Loader loader, QWidget* parent)
    : ListPage(u"Orders"_s, u"Every bill of the store"_s, RecordTableModel::create(sampleOrderColumns()), parent) {
    setLoader<SampleOrder>(std::move(loader));
    setPrimaryAction(u"New Order"_s);
    setSearchPlaceholder(u"Search by order or customer"_s);
    // Apart from "all", the pill keys are compared with SampleOrder::status exactly, so they must
    // keep the same spelling and case as the data.
    setPills({{u"all"_s, u"All"_s}, {u"Paid"_s, u"Paid"_s}, {u"Pending"_s, u"Pending"_s}, {u"Cancelled"_s, u"Cancelled"_s}},
             u"all"_s);
    setEmptyText(u"No orders found"_s, u"Try another search or filter."_s);
    setErrorTitle(u"Could not load orders"_s);
    setItemLabel(u"orders"_s);
    connect(this, &ListPage::searchSubmitted, this, &SampleOrderPage::_applyFilter);
    connect(this, &ListPage::pillChosen, this, &SampleOrderPage::_applyFilter);
    connect(this, &ListPage::actionTriggered, this, [this](int record, const QString& key) {
        lastAction = key;
        lastActionRecord = record;
    });
}

void SampleOrderPage::_applyFilter() {
    const QString query = searchText().toLower();
    const QString status = selectedPill();
    // The lambda captures copies, so it stays valid after this method's locals are gone. An empty
    // query matches every order; "ann" matches the customer "Joanna".
    model()->setFilter<SampleOrder>([query, status](const SampleOrder& o) {
        const bool statusOk = status == "all"_L1 || o.status == status;
        const bool queryOk =
            query.isEmpty() || o.number.toLower().contains(query) || o.customer.toLower().contains(query);
        return statusOk && queryOk;
    });
}

// Returns while the dialog is still open, since open() does not block. The dialog deletes itself
// on close, so callers must not keep using the pointer after that.
FormDialog* SampleOrderPage::openNewOrderDialog(std::function<QCoro::Task<std::optional<QString>>()> save) {
    auto* dialog = new FormDialog(u"New Order"_s, u"Save Order"_s, this);
    dialog->setObjectName(u"newOrderDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setColumns(2);
    auto* customer = new QLineEdit;
    customer->setPlaceholderText(u"Customer name"_s);
    auto* amount = new QLineEdit;
    amount->setPlaceholderText(u"0"_s);
    auto* note = new QLineEdit;
    dialog->addField(u"customer"_s, u"&Customer"_s, customer);
    dialog->addField(u"amount"_s, u"&Amount"_s, amount);
    dialog->addField(u"note"_s, u"&Note"_s, note, 2);
    // The error keys repeat the names given to addField.
    dialog->setValidator([customer, amount] {
        QMap<QString, QString> errors;
        if (customer->text().trimmed().isEmpty())
            errors.insert(u"customer"_s, u"Enter the customer's name"_s);
        bool ok = false;
        const double value = amount->text().toDouble(&ok);
        if (!ok || value <= 0)
            errors.insert(u"amount"_s, u"Enter an amount above 0"_s);
        return errors;
    });
    dialog->setSubmit(std::move(save));
    dialog->open();
    return dialog;
}

} // namespace veskora::test

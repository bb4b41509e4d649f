#include "pending_dues_screen.h"

#include "providers/pos_provider.h"
#include "services/data_repository.h"
#include "utils/app_date_utils.h"
#include "utils/money_formatter.h"
#include "views/common/cards/summary_cards.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/look/notices.h"
#include "views/sale_dialogs/settle_due_dialog.h"

#include <QLineEdit>
#include <QPointer>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

QString customerOf(const Bill& b) {
    const QString name = b.customerName.value_or(QString());
    return name.isEmpty() ? u"Walk-in Customer"_s : name;
}

} // namespace

std::vector<ColumnSpec<Bill>> pendingDueColumns() {
    std::vector<ColumnSpec<Bill>> c;
    c.push_back({.header = u"BILL"_s, .text = [](const Bill& b) { return b.billNumber; },
                 .card = CardSlot::Title, .width = 150});
    c.push_back({.header = u"STATUS"_s, .text = [](const Bill&) { return u"UNPAID / CREDIT"_s; },
                 .tone = [](const Bill&) { return CellTone::Warning; }, .kind = CellKind::Badge,
                 .card = CardSlot::Badge, .width = 150, .sortable = false});
    c.push_back({.header = u"CUSTOMER"_s, .text = customerOf, .card = CardSlot::Subtitle, .stretch = 16});
    c.push_back({.header = u"PHONE"_s,
                 .text = [](const Bill& b) { return b.customerPhone.value_or(QString()); }, .stretch = 10});
    c.push_back({.header = u"CREATED"_s,
                 .text = [](const Bill& b) { return AppDateUtils::format(b.createdAt, AppDateUtils::DateForm::DateTime); },
                 .tone = [](const Bill&) { return CellTone::Muted; },
                 .sortKey = [](const Bill& b) { return QVariant(b.createdAt); }, .width = 188});
    c.push_back({.header = u"ITEMS"_s,
                 .text = [](const Bill& b) { return QString::number(b.items.size()) + u" Items"_s; },
                 .sortKey = [](const Bill& b) { return QVariant(qlonglong(b.items.size())); }, .width = 90});
    c.push_back({.header = u"AMOUNT"_s,
                 .text = [](const Bill& b) { return MoneyFormatter::wholeRupees(b.totalAmount); },
                 .tone = [](const Bill&) { return CellTone::Warning; },
                 .sortKey = [](const Bill& b) { return QVariant(b.totalAmount); }, .kind = CellKind::Amount,
                 .card = CardSlot::Amount, .width = 110});
    c.push_back({.header = u"ACTION"_s, .kind = CellKind::Actions,
                 .alignment = Qt::AlignRight | Qt::AlignVCenter, .width = 130,
                 .actions = {{u"settle"_s, u"Settle Bill"_s}}});
    return c;
}

QList<Bill> PendingDuesScreen::filterBills(const QList<Bill>& bills, const QString& query) {
    if (query.isEmpty())
        return bills;
    // As typed: a blank at the start is part of what is looked for.
    const QString q = query.toLower();
    QList<Bill> shown;
    for (const Bill& b : bills)
        if (b.billNumber.toLower().contains(q) || b.customerName.value_or(QString()).toLower().contains(q) ||
            b.customerPhone.value_or(QString()).toLower().contains(q))
            shown << b;
    return shown;
}

QStringList PendingDuesScreen::figures(const QList<Bill>& bills) {
    double total = 0;
    for (const Bill& b : bills)
        total += b.totalAmount;
    const QString average = bills.isEmpty() ? u"₹0"_s : MoneyFormatter::wholeRupees(total / double(bills.size()));
    return {MoneyFormatter::wholeRupees(total), QString::number(bills.size()) + u" Bills"_s, average};
}

PendingDuesScreen::PendingDuesScreen(DataRepository& repository, PosProvider& pos, QWidget* parent)
    : ListPage(u"Pending Dues & Credit Bills"_s, u"Manage, review, and settle outstanding customer credits"_s,
               RecordTableModel::create(pendingDueColumns()), parent),
      _repository(repository), _pos(pos) {
    setObjectName(u"pendingDuesScreen"_s);
    setLoader<Bill>([this]() -> QCoro::Task<std::vector<Bill>> {
        const quint64 mine = generation();
        const std::optional<QList<Bill>> bills = co_await whileAlive(this, _repository.fetchPendingBills());
        if (!bills)
            co_return std::vector<Bill>{};
        // The till's dues figures are refreshed before the list is shown.
        const bool alive = co_await whileAlive(this, _pos.loadPendingDues());
        if (!alive)
            co_return std::vector<Bill>{};
        if (mine == generation())
            _bills = *bills;
        const QList<Bill> shown = filterBills(*bills, searchField()->text());
        co_return std::vector<Bill>(shown.begin(), shown.end());
    });
    setSearchPlaceholder(u"Search dues by bill number (ORD-...), customer name, or phone..."_s);
    setErrorTitle(u"Could not load pending dues"_s);
    setItemLabel(u"bills"_s);
    model()->setPageSize(100);

    _cards = new SummaryCards(u"pendingDuesCards"_s, sectionHost());
    _cards->addCard(u"total"_s, u"Total Outstanding Credit"_s, CellTone::Warning);
    _cards->addCard(u"count"_s, u"Unsettled Invoices"_s, CellTone::Normal);
    _cards->addCard(u"average"_s, u"Average Due Per Bill"_s, CellTone::Success);
    setSummary(_cards);

    // The search applies as it is typed.
    connect(searchField(), &QLineEdit::textChanged, this, [this] { _applyFilter(); });
    connect(this, &ListPage::loadFinished, this, [this] { _applyFilter(); });
    connect(this, &ListPage::actionTriggered, this, [this](int recordIndex, const QString& key) {
        if (key == "settle"_L1)
            settle(model()->record<Bill>(recordIndex).id);
    });
    connect(this, &ListPage::recordActivated, this,
            [this](int recordIndex) { settle(model()->record<Bill>(recordIndex).id); });
    setCardsPreferred(width() < tableFrom);
    _applyFilter();
    reload();
}

void PendingDuesScreen::resizeEvent(QResizeEvent* event) {
    ListPage::resizeEvent(event);
    setCardsPreferred(width() < tableFrom);
}

QString PendingDuesScreen::cardValue(const QString& key) const {
    return _cards->value(key);
}

void PendingDuesScreen::_applyFilter() {
    const QString query = searchField()->text();
    const QStringList f = figures(_bills);
    _cards->setValue(u"total"_s, f.at(0));
    _cards->setValue(u"count"_s, f.at(1));
    _cards->setValue(u"average"_s, f.at(2));
    setEmptyText(u"No Pending Dues Found"_s, query.isEmpty()
                                                 ? u"All invoices have been fully paid. Great job!"_s
                                                 : u"No credit invoices matching \""_s + query + u"\""_s);
    if (!hasLoaded())
        return;
    const QList<Bill> shown = filterBills(_bills, query);
    model()->setRecords<Bill>(std::vector<Bill>(shown.begin(), shown.end()));
}

QDialog* PendingDuesScreen::settle(qint64 billId) {
    const Bill* bill = nullptr;
    for (const Bill& b : std::as_const(_bills))
        if (b.id == billId)
            bill = &b;
    if (!bill)
        return nullptr;
    // The till's figures are refreshed by the page's reload that follows, so the dialog is given
    // no till of its own to refresh.
    auto* dialog = new SettleDueDialog(*bill, _repository, nullptr, {}, this, SettleDueDialog::Look::DuesPage);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<SettleDueDialog> d(dialog);
    connect(dialog, &QDialog::accepted, this, [this, d, number = bill->billNumber] {
        const QString method = d ? d->method() : QString();
        runFor(this, _afterSettle(number, method), "after settle");
    });
    dialog->open();
    return dialog;
}

QCoro::Task<> PendingDuesScreen::_afterSettle(QString billNumber, QString method) {
    const bool alive = co_await whileAlive(this, load());
    if (!alive)
        co_return;
    Notices::show(this, u"Bill "_s + billNumber + u" settled successfully via "_s + method.toUpper(), Notices::success);
}

} // namespace veskora

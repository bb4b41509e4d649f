#pragma once

#include "app_export.h"
#include "models/bill.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"

#include <QCoro/QCoroTask>

namespace veskora {

class DataRepository;
class PosProvider;
class SummaryCards;

// The columns of the dues list.
VESKORA_APP_EXPORT std::vector<ColumnSpec<Bill>> pendingDueColumns();

// "Pending Dues & Credit Bills": every bill the service reports unpaid, in its order, with three
// figures over all of them, a live search, and settling one bill with one payment method. Every
// load also refreshes the till's dues figures before the list is shown.
class VESKORA_APP_EXPORT PendingDuesScreen : public ListPage {
    Q_OBJECT
public:
    PendingDuesScreen(DataRepository& repository, PosProvider& pos, QWidget* parent = nullptr);

    // The bills a search text shows, as typed (not trimmed), in their order.
    static QList<Bill> filterBills(const QList<Bill>& bills, const QString& query);
    // Total, count and average texts over the bills.
    static QStringList figures(const QList<Bill>& bills);

    const QList<Bill>& bills() const { return _bills; }
    QString cardValue(const QString& key) const;

    // What "Settle Bill" does, by the bill's id; gives the dialog it opened, or null.
    QDialog* settle(qint64 billId);

    // The page width from which the bills show as a table: below it the table's columns would
    // cut the customer, the phone and the time, so the bills show as cards.
    static constexpr int tableFrom = 1180;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _applyFilter();
    QCoro::Task<> _afterSettle(QString billNumber, QString method);

    DataRepository& _repository;
    PosProvider& _pos;
    QList<Bill> _bills;
    SummaryCards* _cards;
};

} // namespace veskora

#pragma once

#include "app_export.h"
#include "models/cash_drawer_summary.h"
#include "models/cashier_shift.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"

#include <QCoro/QCoroTask>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace veskora {

class AuthProvider;
class DataRepository;
class ModernFilterPill;
class RecordTableModel;
class SummaryCards;
class ZReportDialog;

VESKORA_APP_EXPORT std::vector<ColumnSpec<CashDrawerTransaction>> cashLedgerColumns();
VESKORA_APP_EXPORT std::vector<ColumnSpec<CashierShift>> shiftHistoryColumns();

// The shop's cash counter: its balance and today's movements, the open shift with its running
// figures, the ledger of cash movements (searched and filtered by the service) and the history of
// closed shifts with their Z-reports. Cash is added or withdrawn by hand here, and the register is
// closed at day end.
class VESKORA_APP_EXPORT CashDrawerScreen : public ListPage {
    Q_OBJECT
public:
    struct Services {
        AuthProvider& auth;
        DataRepository& repository;
    };
    explicit CashDrawerScreen(Services services, QWidget* parent = nullptr);

    // The shift the banner stands for: the service's open shift, or, when it reports none, an
    // open shift with the counter balance as its expected cash and no sums.
    CashierShift bannerShift() const;
    const std::optional<CashDrawerSummary>& summary() const { return _summary; }
    bool isLoading() const { return _isLoading; }
    int tab() const { return _tab; }
    void setTab(int tab);
    qint64 businessId() const;

    SummaryCards* summaryCards() const { return _cards; }
    QWidget* shiftBanner() const { return _banner; }
    QString bannerLine() const;
    RecordTableModel* historyModel() const { return _historyModel; }
    QTableView* historyTable() const { return _historyTable; }
    QPushButton* cashInButton() const { return _cashIn; }
    QPushButton* cashOutButton() const { return _cashOut; }

    // The page's steps, as its buttons start them; each completes when its dialogs have closed.
    QCoro::Task<> showAdjustDialog(QString type);
    QCoro::Task<> showCloseShiftDialog(CashierShift shift);
    QCoro::Task<> showZReportDialog(CashierShift shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // A dialog of the page has opened (tests and the accessibility walk reach it through this).
    void dialogOpened(QDialog* dialog);

private:
    void _loadDrawer();
    void _refreshSummary();
    QWidget* _buildTop();
    QWidget* _buildShiftHistorySection();

    Services _s;
    std::optional<CashDrawerSummary> _summary;
    bool _isLoading = true;
    bool _failed = false;
    int _tab = 0;
    SummaryCards* _cards = nullptr;
    QWidget* _banner = nullptr;
    QLabel* _bannerLine = nullptr;
    QList<ModernFilterPill*> _tabs;
    QPushButton* _cashIn = nullptr;
    QPushButton* _cashOut = nullptr;
    RecordTableModel* _historyModel = nullptr;
    QTableView* _historyTable = nullptr;
    QWidget* _historySkeleton = nullptr;
    QLabel* _historyEmpty = nullptr;
};

} // namespace veskora

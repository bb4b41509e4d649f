#pragma once

#include "app_export.h"
#include "models/stock_adjustment.h"
#include "models/stock_adjustment_summary.h"
#include "services/record_columns.h"
#include "views/common/tables/list_page.h"

#include <QCoro/QCoroTask>

namespace veskora {

class AuthProvider;
class DataRepository;
class PosProvider;
class SummaryCards;

// The columns of the adjustment list.
VESKORA_APP_EXPORT std::vector<ColumnSpec<StockAdjustment>> stockAdjustmentColumns();

// The "Stock Adjustments" page: the service's adjustments with their totals as four figures,
// reason pills, a search applied on Enter, and the dialog that records a new correction. A failed
// load says so; the figures keep the last totals read.
class VESKORA_APP_EXPORT StockAdjustmentsScreen : public ListPage {
    Q_OBJECT
public:
    StockAdjustmentsScreen(DataRepository& repository, PosProvider& pos, AuthProvider* auth, QWidget* parent = nullptr);

    static QString reasonLabel(const QString& code);
    // "+5" for an increase, the number as it is otherwise (0 too).
    static QString quantityText(qint64 change);

    // The signed-in user's shop, else the repository's, else 0; worked out at each use.
    qint64 businessId() const;
    QString cardValue(const QString& key) const;
    const StockAdjustmentSummary& summary() const { return _summary; }
    SummaryCards* cards() const { return _cards; }

    // What "Record Adjustment" does.
    void openAdjustmentDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _showSummary();
    QCoro::Task<> _record();

    DataRepository& _repository;
    PosProvider& _pos;
    AuthProvider* _auth;
    StockAdjustmentSummary _summary;
    SummaryCards* _cards;
    bool _recording = false;
    std::optional<bool> _compact;
};

} // namespace veskora

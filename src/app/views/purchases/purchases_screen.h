#pragma once

#include "app_export.h"
#include "models/purchase_order.h"
#include "models/purchase_receipt.h"
#include "views/purchases/purchase_editor_dialog.h"
#include "views/purchases/purchase_record.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedLayout;

namespace veskora {

class DataRepository;
class ListPage;
class PosProvider;
class SettingsProvider;
struct UserSession;

// The purchasing page: purchase orders (tab 0) or purchase receipts (tab 1), as the destination
// chose. One search text and, for orders, a status filter; every load reads both lists at once.
// Orders are confirmed, cancelled, deleted, edited and viewed from here, receipts viewed and
// copied into a new order; the editors and the detail dialogs open from here.
class VESKORA_APP_EXPORT PurchasesScreen : public QWidget {
    Q_OBJECT
public:
    struct Services {
        DataRepository& repository;
        PosProvider& pos;
        SettingsProvider& settings;
    };
    // `onOrderFromReceipt` runs after an order was created from a receipt; without it the page
    // shows its own orders.
    PurchasesScreen(Services services, int initialTab, qint64 businessId,
                    std::function<void()> onOrderFromReceipt = {}, QWidget* parent = nullptr);

    // The signed-in user's shop, else the repository's configured one, else 0.
    static qint64 businessIdFor(const UserSession& user, const DataRepository& repository);

    int activeTab() const { return _activeTab; }
    void setActiveTab(int tab);
    ListPage* ordersList() const { return _orders; }
    ListPage* receiptsList() const { return _receipts; }
    ListPage* activeList() const;
    QString statusFilter() const { return _statusFilter; }
    qint64 businessId() const { return _businessId; }
    // Given to every editor the page opens (tests choose products without the selector).
    void setProductPicker(PurchaseProductPicker picker) { _picker = std::move(picker); }

    // Reloads both lists; completes when the answer has been shown or its failure told.
    QCoro::Task<> loadAll();

    QCoro::Task<> viewOrder(PurchaseOrder order);
    QCoro::Task<> viewReceipt(PurchaseReceipt receipt);
    QCoro::Task<> openCreateOrderDialog(std::optional<PurchaseOrder> order);
    QCoro::Task<> openCreateReceiptDialog();
    QCoro::Task<> confirmOrder(PurchaseOrder order);
    QCoro::Task<> cancelOrder(PurchaseOrder order);
    QCoro::Task<> deleteOrder(PurchaseOrder order);
    QCoro::Task<> openCreateOrderFromReceipt(PurchaseReceipt receipt);

    // The confirm notice: "<po> confirmed! Stock added & Receipt <number> created.".
    static QString confirmedText(const QString& poNumber, const OrderedJson& answer);

private:
    ListPage* _buildList(int tab);
    QCoro::Task<std::vector<PurchaseOrder>> _fetchOrders();
    QCoro::Task<std::vector<PurchaseReceipt>> _fetchReceipts();
    QCoro::Task<std::pair<QList<PurchaseOrder>, QList<PurchaseReceipt>>> _fetchBoth();
    void _onSearch(const QString& text);
    void _onOrderAction(int recordIndex, const QString& key);
    void _onReceiptAction(int recordIndex, const QString& key);
    void _prepare(PurchaseEditorDialog* dialog);
    QCoro::Task<> _changeOrder(QCoro::Task<> request);
    // What a lost answer reads again: the shown list, after the till's catalogue when the
    // change may have moved stock.
    std::function<QCoro::Task<bool>()> _stateReader(bool withCatalogue);
    QCoro::Task<> _view(std::function<QCoro::Task<PurchaseRecord>()> fetch, QString failurePrefix);
    QString _fallbackStore() const;

    Services _s;
    int _activeTab = 0;
    qint64 _businessId;
    std::function<void()> _onOrderFromReceipt;
    QString _search;
    QString _statusFilter = QStringLiteral("all");
    PurchaseProductPicker _picker;
    QStackedLayout* _stack;
    ListPage* _orders;
    ListPage* _receipts;
};

} // namespace veskora

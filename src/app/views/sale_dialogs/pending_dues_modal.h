#pragma once

#include "app_export.h"
#include "models/bill.h"
#include "views/sale_dialogs/customer_dues_group.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <chrono>

class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class QToolButton;

namespace veskora {

class DataRepository;
class Navigator;
class PosProvider;

// The slide-in of unpaid bills, grouped by customer with the largest amount owed first. It loads
// the list afresh on every opening; searching and redrawing never fetch. A group of one bill
// opens the settle dialog, a larger group the customer's bills first.
class VESKORA_APP_EXPORT PendingDuesModal : public QWidget {
    Q_OBJECT
public:
    PendingDuesModal(DataRepository& repository, PosProvider* pos, Navigator* navigator = nullptr,
                     QWidget* parent = nullptr);
    ~PendingDuesModal() override;

    // Opens the panel over the navigator (sliding in from the right) and starts its load.
    static PendingDuesModal* show(Navigator* navigator, DataRepository& repository, PosProvider* pos);
    using QWidget::show;

    // The slide's duration (280 ms); tests set 0.
    static void setSlideDuration(std::chrono::milliseconds duration);

    static QList<CustomerDuesGroup> groupBillsByCustomer(const QList<Bill>& bills);
    // The groups shown for a search text as typed (trimmed and lower-cased here).
    static QList<CustomerDuesGroup> filterGroups(const QList<CustomerDuesGroup>& groups,
                                                 const QString& searchQuery);
    // 480, or the whole window when it is narrower than 540.
    static int panelWidthFor(int windowWidth);

    bool isLoading() const { return _isLoading; }
    const QList<Bill>& bills() const { return _bills; }
    QList<CustomerDuesGroup> shownGroups() const { return _shown; }
    QFrame* panel() const { return _panel; }

    QCoro::Task<> _loadDues();
    // What a tap on a group's card does.
    void openGroup(int row);
    void close();

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void _build();
    QWidget* _buildHeader();
    QWidget* _buildSummary();
    QWidget* _buildEmptyState();
    void _redraw();
    void _placePanel(bool slidIn);
    void _settleBill(const Bill& bill);
    void _showCustomerBillsDetailDialog(const CustomerDuesGroup& group);
    void _openDialog(class QDialog* dialog);

    DataRepository& _repository;
    PosProvider* _pos;
    QPointer<Navigator> _navigator;
    bool _isLoading = true;
    bool _closing = false;
    // Where the keyboard was when the panel opened; it goes back there when the panel closes.
    QPointer<QWidget> _returnFocus;
    bool _slidIn = false;
    QList<Bill> _bills;
    QString _searchQuery;
    QList<CustomerDuesGroup> _shown;

    QFrame* _panel = nullptr;
    QLabel* _countBadge = nullptr;
    QLabel* _totalLabel = nullptr;
    QLabel* _countsLabel = nullptr;
    QLineEdit* _searchCtrl = nullptr;
    QToolButton* _clearSearch = nullptr;
    QStackedWidget* _body = nullptr;
    QListView* _list = nullptr;
    QStandardItemModel* _model = nullptr;
    QLabel* _emptyTitle = nullptr;
    QLabel* _emptyText = nullptr;
};

} // namespace veskora

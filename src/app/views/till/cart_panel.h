#pragma once

#include "app_export.h"
#include "models/cart_item.h"
#include "utils/money_formatter.h"
#include "views/till/eliding_line_edit.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QWidget>
#include <functional>

class QDialog;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace veskora {

class AppContext;
class AuthProvider;
class CartLineModel;
class CartLineView;
class ModernButtonSpinner;
class PosProvider;
class SettingsProvider;

// The sale being built: the bill being edited, the cart's actions, the parked bills, the
// customer, the lines, the bill discount, paid or pay later, the payment method, the totals and
// the two save buttons. Everything shown lives in the till state; the panel keeps only the text
// of its three fields and whether a save is running.
class VESKORA_APP_EXPORT CartPanel : public QWidget {
    Q_OBJECT
public:
    CartPanel(AppContext* context, bool isMobile, std::function<void()> onOpenCustomers,
              std::function<void()> onOrderSaved, QWidget* parent = nullptr);
    ~CartPanel() override;

    bool isMobile() const { return _isMobile; }
    bool isProcessing() const { return _isProcessing; }
    // Closes the bottom sheet the panel stands in (set by the sheet).
    void setCloseSheet(std::function<void()> closeSheet) { _closeSheet = std::move(closeSheet); }

    // The customer row and its fields: the suggestions overlay anchors to them.
    QWidget* customerRow() const { return _customerRow; }
    QLineEdit* customerNameField() const { return _customerNameController; }
    QLineEdit* customerPhoneField() const { return _customerPhoneController; }
    QLineEdit* discountField() const { return _discountController; }
    CartLineView* lineView() const { return _lines; }

    // Copies the till's customer and bill discount into the three fields.
    void _syncControllersFromPos();
    // Saves the cart (new sale or update of the edited bill), with or without printing.
    QCoro::Task<> _handleCheckout(bool print);

Q_SIGNALS:
    // A save (and print, when asked) has finished, whatever its outcome.
    void checkoutFinished();
    // The receipt shown after a save has closed (New Sale, Close or Escape).
    void receiptClosed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _build();
    QWidget* _buildEditingBanner();
    QWidget* _buildHeader();
    QWidget* _buildCustomerRow();
    QWidget* _buildFooter();
    QPushButton* _paymentPill(const QString& key, const QString& label);
    void _refresh();
    // The header's chips beside the title, or under it where the title would not show whole.
    void _arrangeHeader();
    // Name and phone side by side, or the phone under the name where it would not show a whole
    // number beside a readable name.
    void _arrangeCustomerRow();
    void _placeCustomerFields();
    int _phoneFieldWidth() const;
    void _refreshHeldStrip();
    void _refreshPayment();
    void _refreshTotals();
    void _refreshButtons();

    void _openDialog(QDialog* dialog);
    void _showHoldBillDialog();
    void _showHeldBills();
    void _openCustomers();
    QCoro::Task<> _showSplitPaymentDialog();
    void _showItemDiscountDialog(const CartItem& line);
    void _showCancelItemConfirmDialog(const CartItem& line);
    QCoro::Task<> _cancelSavedLine(CartItem line);
    // The fields follow the till whenever its whole sale was replaced (cleared, held, resumed,
    // reset at the till's reload), so a previous customer never stays on screen.
    void _followTillSale();
    void _onLineEnd(int row);

    AppContext* _context;
    PosProvider* _pos;
    SettingsProvider* _settings;
    AuthProvider* _auth;
    bool _isMobile;
    std::function<void()> _onOpenCustomers;
    std::function<void()> _onOrderSaved;
    std::function<void()> _closeSheet;
    MoneyFormatter _money{0, QStringLiteral("en_IN")};
    bool _isProcessing = false;
    // The line list draws a sample line once, in a turn of its own while the cart is empty.
    bool _linePrepareAsked = false;
    quint64 _seenSaleGeneration = 0;

    ElidingLineEdit* _customerNameController = nullptr;
    ElidingLineEdit* _customerPhoneController = nullptr;
    QLineEdit* _discountController = nullptr;

    QWidget* _header = nullptr;
    QHBoxLayout* _headerTop = nullptr;
    QHBoxLayout* _headerChips = nullptr;
    bool _headerSplit = false;
    QGridLayout* _customerGrid = nullptr;
    QToolButton* _customersButton = nullptr;
    bool _customerRowStacked = false;
    QFrame* _editingBanner = nullptr;
    QLabel* _editingTitle = nullptr;
    QLabel* _headerIcon = nullptr;
    QLabel* _headerTitle = nullptr;
    QLabel* _itemCount = nullptr;
    QPushButton* _holdButton = nullptr;
    QToolButton* _clearButton = nullptr;
    QToolButton* _cancelEditingButton = nullptr;
    QPushButton* _parkedButton = nullptr;
    QScrollArea* _heldStrip = nullptr;
    QHBoxLayout* _heldStripLayout = nullptr;
    QString _heldStripKey;
    QWidget* _customerRow = nullptr;
    QStackedWidget* _linesArea = nullptr;
    CartLineModel* _lineModel = nullptr;
    CartLineView* _lines = nullptr;
    QWidget* _emptyCart = nullptr;
    QPushButton* _discountUnit = nullptr;
    QPushButton* _paidButton = nullptr;
    QPushButton* _payLaterButton = nullptr;
    QMap<QString, QPushButton*> _pills;
    QPushButton* _splitSummary = nullptr;
    QLabel* _subtotalValue = nullptr;
    QWidget* _discountRow = nullptr;
    QLabel* _discountValue = nullptr;
    QWidget* _gstRow = nullptr;
    QLabel* _gstLabel = nullptr;
    QLabel* _gstValue = nullptr;
    QLabel* _totalValue = nullptr;
    QFrame* _totals = nullptr;
    QPushButton* _saveButton = nullptr;
    QLabel* _saveIcon = nullptr;
    QLabel* _saveLabel = nullptr;
    ModernButtonSpinner* _saveSpinner = nullptr;
    QPushButton* _printButton = nullptr;
    QLabel* _printIcon = nullptr;
    QLabel* _printLabel = nullptr;
    ModernButtonSpinner* _printSpinner = nullptr;
};

} // namespace veskora

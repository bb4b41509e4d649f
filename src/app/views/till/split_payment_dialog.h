#pragma once

#include "app_export.h"
#include "models/bill_payment.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veskora {

class PosProvider;

// Splits the bill's payment between cash, UPI and card. The bill amount is fixed when the dialog
// opens and is paid in whole rupees, halves away from zero, as the saved bill carries it; the
// dialog shows that payable figure and matches against it, so that what the fields show and the
// status agree. "Apply Split" is offered only while the amounts are all readable, none is negative
// and together they come within half a rupee of the payable figure. Open it with open().
class VESKORA_APP_EXPORT SplitPaymentDialog : public QDialog {
    Q_OBJECT
public:
    enum Method { Cash = 0, Upi = 1, Card = 2 };

    // `current` prefills the fields; without any amount the bill is proposed half cash, half UPI.
    SplitPaymentDialog(double billAmount, const std::vector<BillPayment>& current, QWidget* parent = nullptr);

    // Opens the dialog for the till's current bill and hands the chosen split to the till.
    // With nothing to pay it only passes the notice text to `notice`. Completes when closed.
    static QCoro::Task<> showFor(QWidget* parent, PosProvider* pos,
                                 std::function<void(const QString&)> notice);

    static const QString emptyBillNotice;

    // A field's text as an amount: trimmed, a decimal number; none when unreadable or not finite.
    static std::optional<double> parseAmount(const QString& text);

    double billAmount() const { return _billAmount; }
    // The bill in whole rupees: what is shown as "Bill: ₹" and what the split must add up to.
    double payable() const { return _payable; }
    double amount(Method method) const;
    double paid() const;
    double remaining() const { return _payable - paid(); }
    // The field is empty or holds a finite amount of 0 or more.
    bool isReadable(Method method) const;
    // Every field empty or a finite amount of 0 or more.
    bool amountsValid() const;
    bool isMatched() const;
    // The methods with an amount above 0, in the order cash, UPI, card; amounts not rounded.
    std::vector<BillPayment> splitParts() const;
    // The amounts given with Apply, kept after the dialog has closed.
    const std::vector<BillPayment>& appliedSplit() const { return _applied; }

    QLineEdit* field(Method method) const { return _fields[method]; }
    void fill(Method method);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _arrangeStatus();
    void _build();
    QWidget* _buildHeader();
    QWidget* _buildRow(Method method);
    QFrame* _buildStatus();
    void _refresh();

    double _billAmount = 0;
    double _payable = 0;
    std::vector<BillPayment> _applied;
    std::array<QLineEdit*, 3> _fields{};
    QFrame* _statusBox = nullptr;
    QBoxLayout* _statusRow = nullptr;
    QLabel* _paidLabel = nullptr;
    QLabel* _statusLabel = nullptr;
    QLabel* _errorLabel = nullptr;
    QPushButton* _applyButton = nullptr;
};

} // namespace veskora

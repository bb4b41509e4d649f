#pragma once

#include "app_export.h"
#include "models/bill.h"
#include "models/bill_payment.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <array>
#include <optional>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace veskora {

class BillsProvider;

// Collects the payment of a bill still due and marks it paid: cash, card, UPI or a split of the
// three that must match the bill. While the request runs the actions are disabled; the answer is
// told through settled() just before the dialog closes.
class VESKORA_APP_EXPORT SettlePaymentDialog : public QDialog {
    Q_OBJECT
public:
    enum Field { Cash, Upi, Card };

    SettlePaymentDialog(Bill bill, BillsProvider& bills, QWidget* parent = nullptr);

    // What the dialog opens on for a bill.
    static QString startingMethod(const Bill& bill);
    // Cash, UPI and card amounts (see the constructor for how a bill without payments splits).
    static std::array<double, 3> startingAmounts(const Bill& bill);

    QString method() const { return _method; }
    void setMethod(const QString& method);
    double enteredAmount() const;
    bool isMatched() const;
    // The summary bar's right-hand text ("Matched ✓", "Remaining: ₹100", "Over: ₹50").
    QString matchText() const;
    QString enteredText() const;
    // The split sent with a "split" settlement; none for the other methods.
    std::optional<std::vector<BillPayment>> payments() const;
    void fill(Field field);

    QLineEdit* field(Field f) const { return _fields[size_t(f)]; }
    QPushButton* fillButton(Field f) const { return _fills[size_t(f)]; }
    QPushButton* methodButton(const QString& method) const;
    QPushButton* confirmButton() const { return _confirm; }
    QPushButton* cancelButton() const { return _cancel; }
    QWidget* splitBox() const { return _splitBox; }
    bool isSending() const { return _sending; }

    // Sends the settlement (what "Confirm Payment" does).
    void confirm();
    // Closes without sending; refused while the request runs.
    void reject() override;

Q_SIGNALS:
    void settled(bool accepted, const QString& method);

private:
    QCoro::Task<> _send();
    void _refresh();

    Bill _bill;
    BillsProvider& _bills;
    double _payable;
    QString _method;
    bool _sending = false;
    std::array<QLineEdit*, 3> _fields{};
    std::array<QPushButton*, 3> _fills{};
    QList<QPushButton*> _methodButtons;
    QWidget* _splitBox;
    QLabel* _entered;
    QLabel* _match;
    QWidget* _summary;
    QPushButton* _cancel;
    QPushButton* _confirm;
};

} // namespace veskora

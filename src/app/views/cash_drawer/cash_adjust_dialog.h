#pragma once

#include "app_export.h"
#include "views/common/dialogs/form_dialog.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace veskora {

// Cash put into the drawer by hand ("cash_in": an opening float, an owner's deposit) or taken out
// of it ("cash_out": a bank deposit, petty cash). A withdrawal larger than the drawer's expected
// balance is refused: the drawer cannot hold less than nothing.
class VESKORA_APP_EXPORT CashAdjustDialog : public FormDialog {
    Q_OBJECT
public:
    // Sends the movement; throws on a refusal.
    using Send = std::function<QCoro::Task<>(QString type, double amount, std::optional<QString> notes)>;

    CashAdjustDialog(const QString& type, double drawerBalance, Send send, QWidget* parent = nullptr);

    bool isCashIn() const { return _type == QLatin1String("cash_in"); }
    QLineEdit* amountField() const { return _amount; }
    QPlainTextEdit* notesField() const { return _notes; }

    // The error the amount gets, or empty when it may be sent.
    static QString amountError(const QString& type, const QString& amountText, double drawerBalance);

Q_SIGNALS:
    // A refused or failed save, as the page tells it ("Error: Exception: ...").
    void failed(const QString& text);

private:
    QString _type;
    double _balance;
    Send _send;
    QLineEdit* _amount;
    QPlainTextEdit* _notes;
};

} // namespace veskora

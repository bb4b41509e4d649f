#pragma once

#include "app_export.h"
#include "models/bill.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <functional>

class QPushButton;
class QToolButton;

namespace veskora {

class DataRepository;
class PosProvider;

// Settles one unpaid bill as a whole with one payment method. A confirmed settlement refreshes
// the till's dues figures, closes the dialog and then runs the settled action (the dues panel
// reloads); a refused one keeps the dialog open with a red notice.
class VESKORA_APP_EXPORT SettleDueDialog : public QDialog {
    Q_OBJECT
public:
    // The same settlement opened from the till's dues panel or from the pending dues page; they
    // differ only in their texts and in how the customer is shown.
    enum class Look { TillPanel, DuesPage };

    SettleDueDialog(const Bill& bill, DataRepository& repository, PosProvider* pos,
                    std::function<void()> onSettled = {}, QWidget* parent = nullptr, Look look = Look::TillPanel);

    static const QString refusedNotice;

    const QString& method() const { return _method; }
    void setMethod(const QString& method);
    bool isSettling() const { return _isSettling; }
    // "Name (phone)" for a named customer, "" for a walk-in bill.
    static QString customerLine(const Bill& bill);
    // The dues page's customer box: the name, or "Walk-in Customer" without one, then the phone
    // when there is one.
    static QStringList duesPageCustomerLines(const Bill& bill);

    QCoro::Task<> confirm();

private:
    QToolButton* _payMethodPill(const QString& value, const QString& label, const QString& iconText);
    void _restyle();

    Bill _bill;
    DataRepository& _repository;
    PosProvider* _pos;
    std::function<void()> _onSettled;
    QString _method = QStringLiteral("cash");
    bool _isSettling = false;
    QList<QToolButton*> _pills;
    QPushButton* _confirm = nullptr;
};

} // namespace veskora

#pragma once

#include "app_export.h"
#include "models/purchase_order.h"
#include "models/purchase_receipt.h"
#include "views/purchases/purchase_editor_dialog.h"

#include <QDate>
#include <optional>

class QBoxLayout;
class QCheckBox;

namespace veskora {

class PosProvider;

// Writes a purchase order: a new one (saved as a draft, or saved and confirmed into stock), one
// copied from a receipt, or a change to a draft. Closes accepted after a save; after a confirmed
// save only once the till's catalogue has been read again.
class VESKORA_APP_EXPORT PurchaseOrderDialog : public PurchaseEditorDialog {
    Q_OBJECT
public:
    // What the dialog starts from.
    struct Prefill {
        std::optional<qint64> supplierId;
        std::optional<QDate> expectedDate;
        bool addToExpense = false;
        bool deductFromCash = false;
        QString notes;
        PurchaseDraft draft;
    };
    // The order's values when one is given, else the receipt's content as a new order, else
    // nothing.
    static Prefill prefill(const std::optional<PurchaseOrder>& order, const std::optional<PurchaseReceipt>& receipt);

    PurchaseOrderDialog(DataRepository& repository, PosProvider& pos, std::optional<PurchaseOrder> order,
                        std::optional<PurchaseReceipt> receipt, qint64 businessId, QWidget* parent = nullptr);

    bool isEditing() const { return _order.has_value(); }
    std::optional<QDate> expectedDate() const { return _expectedDate; }
    void setExpectedDate(const QDate& date);
    bool addToExpense() const { return _addToExpense; }
    bool deductFromCash() const { return _deductFromCash; }
    QCheckBox* expenseSwitch() const { return _expenseBox; }
    QCheckBox* cashSwitch() const { return _cashBox; }
    QPushButton* dateButton() const { return _dateButton; }
    QPushButton* draftButton() const { return _draftButton; }
    QPushButton* confirmButton() const { return _confirmButton; }
    QPushButton* updateButton() const { return _updateButton; }

    // The date the picker opens on: the held date, else two days from now.
    QDate pickerStartDate() const;
    QCoro::Task<> pickDate();
    QCoro::Task<> submit(bool confirmImmediately);

protected:
    void showSaving(bool saving) override;
    void arrange(bool sideBySide) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _switchRow(const QString& title, const QString& text, QCheckBox*& box, bool& value);
    void _showDate();
    QCoro::Task<ChangeOutcome<bool>> _save(std::optional<qint64> orderId, std::optional<qint64> supplier, std::optional<QString> date,
                            double discount, QString notes, QList<PurchaseLine> items, bool confirmImmediately,
                            bool expense, bool cash);
    void _tintSwitches();

    PosProvider& _pos;
    std::optional<PurchaseOrder> _order;
    std::optional<QDate> _expectedDate;
    bool _addToExpense = false;
    bool _deductFromCash = false;
    QPushButton* _dateButton;
    QBoxLayout* _topRow = nullptr;
    QCheckBox* _expenseBox = nullptr;
    QCheckBox* _cashBox = nullptr;
    QPushButton* _draftButton = nullptr;
    QPushButton* _confirmButton = nullptr;
    QPushButton* _updateButton = nullptr;
    QList<QWidget*> _switchRows;
};

} // namespace veskora

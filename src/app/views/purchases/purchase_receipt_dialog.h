#pragma once

#include "app_export.h"
#include "views/purchases/purchase_editor_dialog.h"

namespace veskora {

// Records goods received by hand as a purchase receipt: purchase history only, no stock moves,
// so the till's catalogue is not read again after it. Always a new receipt, never tied to an
// order.
class VESKORA_APP_EXPORT PurchaseReceiptDialog : public PurchaseEditorDialog {
    Q_OBJECT
public:
    PurchaseReceiptDialog(DataRepository& repository, qint64 businessId, QWidget* parent = nullptr);

    QPushButton* saveButton() const { return _saveButton; }
    QCoro::Task<> submit();

protected:
    void showSaving(bool saving) override;

private:
    QCoro::Task<ChangeOutcome<bool>> _save(std::optional<qint64> supplier, double discount, QString notes, QList<PurchaseLine> items);

    QPushButton* _saveButton;
};

} // namespace veskora

/*
 * Builds a form of supplier and product lines and sends it as one new receipt. A click on the save
 * button runs submit(), which checks the draft, copies the form's values and hands runSave() a
 * step that calls _save(). The request's outcome is then cut down to the yes-or-nothing form that
 * runSave() takes.
 */
#include "purchase_receipt_dialog.h"

#include "models/purchase_receipt.h"
#include "services/data_repository.h"
#include "services/service_error.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/notices.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

PurchaseReceiptDialog::PurchaseReceiptDialog(DataRepository& repository, qint64 businessId, QWidget* parent)
    : PurchaseEditorDialog(repository, businessId, u"New Purchase Receipt"_s,
                           u"Records purchase receipt history without modifying product stock"_s, u"Loading..."_s,
                           {u"Received Products"_s, u"Select multiple products to include in this receipt"_s,
                            u"Click \"Select Products\" to choose multiple products."_s, u" (History only)"_s,
                            u"Notes / Invoice Reference"_s, QString()},
                           parent) {
    setObjectName(u"purchaseReceiptDialog"_s);
    addBodyWidget(supplierBlock());
    addBodyWidget(linesEditor());
    // showSaving() writes to this button without a null check, so it has to exist before a save
    // can start.
    _saveButton = kitButton(u"Save Purchase Receipt"_s, KitButtonVariant::Filled, this);
    _saveButton->setObjectName(u"purchaseSaveReceipt"_s);
    connect(_saveButton, &QPushButton::clicked, this, [this] { runFor(this, submit(), "save purchase receipt"); });
    footer()->addWidget(_saveButton);
    startSupplierLoad();
}

void PurchaseReceiptDialog::showSaving(bool saving) {
    PurchaseEditorDialog::showSaving(saving);
    _saveButton->setEnabled(!saving);
    _saveButton->setText(saving ? u"Saving..."_s : u"Save Purchase Receipt"_s);
}

QCoro::Task<> PurchaseReceiptDialog::submit() {
    // A second call during a save returns here, so one form is not sent twice.
    if (_saving)
        co_return;
    const PurchaseDraft draft = linesEditor()->draft();
    if (const std::optional<QString> problem = draft.problem()) {
        Notices::show(this, *problem);
        co_return;
    }
    const QList<PurchaseLine> items = draft.items();
    const double discount = draft.discount();
    const QString notes = linesEditor()->notes().trimmed();
    const std::optional<qint64> supplier = chosenSupplier();
    // Captured by value: what is sent is the form as it was checked, whatever is edited later.
    const std::function<QCoro::Task<ChangeOutcome<bool>>()> step = [this, items, discount, notes, supplier]() {
        return _save(supplier, discount, notes, items);
    };
    co_await runSave(step);
}

QCoro::Task<ChangeOutcome<bool>> PurchaseReceiptDialog::_save(std::optional<qint64> supplier, double discount,
                                                               QString notes, QList<PurchaseLine> items) {
    // History only: no stock moves, so the till's catalogue is not read again.
    const ChangeOutcome<PurchaseReceipt> created =
        co_await sendSave(_repository.createPurchaseReceipt(_businessId, supplier, discount, notes, items), false);
    // The receipt itself is not needed further on. A present answer becomes true, an absent one
    // stays empty, and the lost-answer text is passed on unchanged.
    co_return ChangeOutcome<bool>{.answer = created.answer ? std::optional<bool>(true) : std::nullopt,
                                  .lostText = created.lostText};
}

} // namespace veskora

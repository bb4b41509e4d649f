// What the cart panel does beyond showing the till: its dialogs (hold, parked bills, split payment,
// line discount, cancel a saved line) and the save of the sale.

#include "cart_panel.h"

#include "app_context.h"
#include "providers/auth_provider.h"
#include "providers/checkout_flow.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/service_error.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/look/notices.h"
#include "views/navigation/navigator.h"
#include "views/sale_dialogs/receipt_dialog.h"
#include "views/till/cancel_item_dialog.h"
#include "views/till/cart_line_model.h"
#include "views/till/hold_bill_dialog.h"
#include "views/till/line_discount_dialog.h"
#include "views/till/split_payment_dialog.h"
#include "views/till/till_dialogs.h"

#include <QDebug>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

// The dialog becomes a child of the window, not of the panel, so it can outlive the panel.
// Handlers that touch the panel must therefore be tied to its lifetime.
void CartPanel::_openDialog(QDialog* dialog) {
    if (Navigator* navigator = _context->navigator()) {
        // The flags are passed again with Qt::Dialog because setParent without them would turn the
        // dialog into a plain widget embedded in the window.
        dialog->setParent(window(), dialog->windowFlags() | Qt::Dialog);
        navigator->openDialog(dialog);
    } else {
        dialog->setParent(window(), dialog->windowFlags() | Qt::Dialog);
        // open() returns at once, so callers connect to the dialog's signals beforehand instead of
        // waiting for a result here.
        dialog->open();
    }
}

void CartPanel::_showHoldBillDialog() {
    if (_pos->cartItems().empty())
        return;
    auto* dialog = new HoldBillDialog(_pos);
    QPointer<CartPanel> self(this);
    QPointer<HoldBillDialog> guard(dialog);
    // The label is copied out of the dialog first, then the bill is held, and only then are the
    // fields synced, since they copy the till as it stands after the hold.
    connect(dialog, &QDialog::accepted, this, [self, guard] {
        if (!self || !guard)
            return;
        const QString label = guard->label();
        self->_pos->holdCurrentBill(label);
        self->_syncControllersFromPos();
        Notices::show(self, u"Parked \""_s + label + u"\". Ready for next customer."_s, Notices::warning, 2000);
    });
    _openDialog(dialog);
}

void CartPanel::_showHeldBills() {
    QDialog* dialog = TillDialogs::heldBillsDialog(_context, window());
    // Null means there is no dialog to show, and nothing is connected or opened.
    if (!dialog)
        return;
    QPointer<CartPanel> self(this);
    // Only an accepted dialog rewrites the fields; dismissing it leaves typed text as it was.
    connect(dialog, &QDialog::accepted, this, [self] {
        if (self)
            self->_syncControllersFromPos();
    });
    _openDialog(dialog);
}

// The panel may go while the dialog is open, so the notice callback checks for it and nothing
// after the wait uses a member. An exception is logged and ends here.
QCoro::Task<> CartPanel::_showSplitPaymentDialog() {
    QPointer<CartPanel> self(this);
    try {
        auto notice = [self](const QString& text) {
            if (self)
                Notices::show(self, text);
        };
        co_await SplitPaymentDialog::showFor(window(), _pos, notice);
    } catch (const std::exception& e) {
        qDebug().noquote() << u"Split payment error: "_s + ServiceError::describe(e);
    }
}

void CartPanel::_showItemDiscountDialog(const CartItem& line) {
    _openDialog(new LineDiscountDialog(line, _pos));
}

// A cancelled line or an unknown row does nothing, a saved line asks first, and an unsaved one is
// removed at once: for an unsaved row 2 that is removeCartItem(2).
void CartPanel::_onLineEnd(int row) {
    const CartItem* line = _lineModel->lineAt(row);
    if (!line || line->isCancelled)
        return;
    if (line->isSavedInBill)
        _showCancelItemConfirmDialog(*line);
    else
        _pos->removeCartItem(qsizetype(row));
}

void CartPanel::_showCancelItemConfirmDialog(const CartItem& line) {
    auto* dialog = new CancelItemDialog(line);
    // The reference points at a line held elsewhere, which may change or vanish while the dialog
    // is open, so the handler keeps its own copy.
    const CartItem copy = line;
    // The connection ends with the panel: an accept after it has gone runs nothing.
    connect(dialog, &QDialog::accepted, this, [this, copy] { runFor(this, _cancelSavedLine(copy), "cancel item"); });
    _openDialog(dialog);
}

// The line is taken by value so that it lives in the coroutine across the wait. The result has
// three states: empty when the panel has gone, false for a refusal or an exception, true when
// cancelled.
QCoro::Task<> CartPanel::_cancelSavedLine(CartItem line) {
    const QString name = line.product ? line.product->name : QString();
    std::optional<bool> ok;
    try {
        ok = co_await whileAlive(this, _pos->cancelSavedBillItem(line), "cancel item");
    } catch (const std::exception& e) {
        qDebug().noquote() << u"Cancel item error: "_s + ServiceError::describe(e);
        ok = false;
    }
    if (!ok)
        co_return; // the panel has gone
    if (*ok)
        Notices::show(this, u"Item \""_s + name + u"\" cancelled and stock restored."_s, Notices::orange, 4000);
    else
        Notices::show(this, u"Failed to cancel item. Please try again."_s, Notices::failure, 4000);
}

QCoro::Task<> CartPanel::_handleCheckout(bool print) {
    if (_pos->cartItems().empty() || _isProcessing)
        co_return;
    QPointer<CartPanel> self(this);
    // Set before the wait, so a second press during the save returns at the check above; the
    // refresh lets the buttons show it.
    _isProcessing = true;
    _refreshButtons();
    // The flow lives in this run, not in the panel: a panel closed during the save leaves the
    // save to finish on its own.
    CheckoutFlow flow(*_pos, *_settings, *_auth);
    // Named before the wait: GCC 12 destroys a temporary of the awaited expression twice.
    std::function<bool()> stillShown = [self] { return !self.isNull(); };
    CheckoutOutcome outcome = co_await flow.run(print, std::move(stillShown));
    // No member may be touched after the wait until this check has passed. When the panel has
    // gone, checkoutFinished is not emitted either.
    if (!self)
        co_return;
    if (outcome.clearFields) {
        _customerNameController->clear();
        _customerPhoneController->clear();
        _discountController->clear();
    }
    for (const CheckoutNotice& notice : outcome.notices) {
        // Stays empty for a plain notice, which is then shown without a colour of its own.
        std::optional<QColor> colour;
        switch (notice.tone) {
        case CheckoutNotice::Tone::Success: colour = Notices::success; break;
        case CheckoutNotice::Tone::Failure: colour = Notices::failure; break;
        case CheckoutNotice::Tone::Warning: colour = Notices::warning; break;
        case CheckoutNotice::Tone::Plain: break;
        }
        Notices::show(this, notice.text, colour, notice.durationMs);
    }
    if (outcome.openReceipt && outcome.bill) {
        auto* receipt = new ReceiptDialog(*outcome.bill, outcome.receiptSettings, [] {});
        if (!outcome.printProblem.isEmpty())
            receipt->showPrintProblem(outcome.printProblem);
        if (!outcome.printedOn.isEmpty())
            receipt->showPrintedOn(outcome.printedOn);
        // finished comes for accept and reject alike, so each way of closing the receipt is
        // reported, as long as the panel still exists.
        connect(receipt, &QDialog::finished, this, &CartPanel::receiptClosed);
        _openDialog(receipt);
    }
    if (outcome.orderSaved) {
        if (_isMobile && _closeSheet)
            _closeSheet();
        // The main screen opens the orders page, which may take this panel away.
        if (self && self->_onOrderSaved)
            self->_onOrderSaved();
    }
    if (self) {
        // Cleared only after the callbacks, so a checkout started from one of them returns at
        // once, but before the signal, so a listener may start the next.
        self->_isProcessing = false;
        self->_refreshButtons();
        Q_EMIT self->checkoutFinished();
    }
}

} // namespace veskora

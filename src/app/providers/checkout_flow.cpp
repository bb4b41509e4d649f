/*
 * Turns the till's cart or edited bill into one outcome value that the screen acts on afterwards.
 * The run copies the settings, user, payment state and method first, then waits for the save. A
 * new bill may go on to a silent print, while an edited bill goes straight to its result. Failures
 * of the save end up in the outcome as a kind and a notice, so the caller has one value to read in
 * either case.
 */
#include "checkout_flow.h"

#include "providers/auth_provider.h"
#include "providers/pos_provider.h"
#include "providers/settings_provider.h"
#include "services/qz_print_service.h"
#include "services/receipt_document.h"
#include "services/service_error.h"

#include <QDebug>
#include <QPointer>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

CheckoutFlow::CheckoutFlow(PosProvider& pos, SettingsProvider& settings, AuthProvider& auth)
    : _pos(pos), _settings(settings), _auth(auth) {}

QCoro::Task<CheckoutOutcome> CheckoutFlow::run(bool print, std::function<bool()> stillShown) {
    CheckoutOutcome outcome;
    // An empty cart leaves the outcome at its defaults: kind Skipped, no bill and no notices.
    if (_pos.cartItems().empty())
        co_return outcome;
    // An empty function counts as still shown. Capturing by reference holds across the waits
    // because stillShown is a by-value parameter, kept in the coroutine's own frame.
    auto shown = [&stillShown] { return !stillShown || stillShown(); };
    // Everything the run needs of this object is read before its first wait: the screen that
    // holds it may be gone by the time the save ends.
    QPointer<PosProvider> pos(&_pos);
    outcome.receiptSettings =
        ReceiptDocument::receiptSettings(_settings.storeSettings(), _settings.hasLoadedSettings());
    const qint64 userId = _auth.user().id;
    const bool isPaid = _pos.isPaid();
    const QString method = _pos.paymentMethod();
    try {
        if (!pos->editingBill()) {
            const Bill bill = co_await pos->checkout(isPaid, method, userId);
            outcome.kind = CheckoutOutcome::Kind::Saved;
            outcome.bill = bill;
            // With the screen gone, the caller still gets kind Saved and the bill, but no field
            // clearing, notice or print.
            if (!shown())
                co_return outcome;
            outcome.clearFields = true;
            if (print) {
                QzPrintService& printer = QzPrintService::instance();
                co_await printer.init();
                const std::optional<QString> chosen = printer.selectedPrinter();
                // With direct printing on and the choice missing or "", the branch below sets
                // printProblem. With it off, neither branch runs and printProblem stays empty.
                if (printer.directPrintEnabled() && chosen && !chosen->isEmpty()) {
                    // A standard exception from building or printing the receipt stops here. The
                    // outer handlers would replace the outcome with Failed, although the bill is
                    // already saved.
                    try {
                        const QByteArray pdf = ReceiptDocument::build(bill, outcome.receiptSettings);
                        // The printer that took it, which is not the chosen one when that is gone.
                        const QString printedOn = co_await printer.printPdfBytes(pdf);
                        outcome.printedOn = printedOn;
                        // The print was another wait, so the screen is checked again. printedOn is
                        // recorded either way.
                        if (shown())
                            outcome.notices.append({u"Order #"_s + bill.billNumber + u" printed directly to \""_s +
                                                        printedOn + u"\"!"_s,
                                                    CheckoutNotice::Tone::Success, 4000});
                    } catch (const std::exception& e) {
                        qDebug().noquote() << u"Automatic direct print error: "_s + ServiceError::describe(e);
                        outcome.printProblem = QString::fromUtf8(e.what());
                    }
                } else if (printer.directPrintEnabled()) {
                    // Silent printing is on but no printer is chosen: say so rather than leave the
                    // cashier thinking the receipt went to the printer.
                    outcome.printProblem = u"No printer selected in Print Settings."_s;
                }
                // The receipt opens whether the silent print worked, failed or was off.
                outcome.openReceipt = true;
            } else {
                outcome.notices.append({u"Order #"_s + bill.billNumber + u" saved successfully!"_s,
                                        CheckoutNotice::Tone::Success, 4000});
                outcome.orderSaved = true;
            }
        } else {
            const std::optional<Bill> updated = co_await pos->updateExistingOrder(isPaid, method, userId);
            // A refused update returns before clearFields is set, so the screen is not told to
            // empty its fields.
            if (!updated) {
                outcome.kind = CheckoutOutcome::Kind::UpdateRefused;
                outcome.notices.append(
                    {u"Failed to update order. Please try again."_s, CheckoutNotice::Tone::Failure, 4000});
                co_return outcome;
            }
            outcome.kind = CheckoutOutcome::Kind::Updated;
            outcome.bill = *updated;
            outcome.clearFields = true;
            outcome.notices.append({u"Order #"_s + updated->billNumber + u" updated successfully!"_s,
                                    CheckoutNotice::Tone::Success, 4000});
            // An update is never printed silently.
            if (print)
                outcome.openReceipt = true;
            else
                outcome.orderSaved = true;
        }
    } catch (const BillMayBeSavedError&) {
        // Starting from a blank outcome drops anything filled in so far, leaving just the kind and
        // this notice. The Warning tone sets this case apart from the plain failures below.
        outcome = CheckoutOutcome{};
        outcome.kind = CheckoutOutcome::Kind::Failed;
        outcome.notices.append({BillMayBeSavedError::text, CheckoutNotice::Tone::Warning, 8000});
    } catch (const std::exception& e) {
        outcome = CheckoutOutcome{};
        outcome.kind = CheckoutOutcome::Kind::Failed;
        outcome.notices.append({u"Error: "_s + ServiceError::describe(e), CheckoutNotice::Tone::Plain, 4000});
    } catch (...) {
        // Catches what does not derive from std::exception, which has no message to describe,
        // hence the fixed text.
        outcome = CheckoutOutcome{};
        outcome.kind = CheckoutOutcome::Kind::Failed;
        outcome.notices.append({u"Error: Exception: unknown error"_s, CheckoutNotice::Tone::Plain, 4000});
    }
    co_return outcome;
}

} // namespace veskora

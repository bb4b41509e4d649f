/*
 * Asks for an amount and an optional note, and moves cash into or out of the drawer through a
 * function the caller supplies. The constructor lays out the fields and gives the base form a
 * validator, which puts the typed text through amountError, and a submit coroutine, which reads
 * the fields, awaits _send and answers with an error text or nothing. The balance is the one
 * passed in at opening and is not read again.
 */
#include "cash_adjust_dialog.h"

#include "services/service_error.h"
#include "utils/money_formatter.h"
#include "utils/money_rounding.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/number_input.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/list_page.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by the check and the submit, so both read the text alike. It sets no upper limit, as that
// depends on the drawer's balance.
const NumberRule amountRule{NumberKind::Money, u"Amount (₹)"_s, 0.01, std::nullopt};

} // namespace

QString CashAdjustDialog::amountError(const QString& type, const QString& amountText, double drawerBalance) {
    const NumberInput::Reading read = NumberInput::read(amountText, amountRule);
    if (!read.accepted())
        return read.message(u"Please enter a valid amount > 0"_s);
    const std::optional<double> amount = read.value;
    // Both sides are rounded to two decimals so that binary residue cannot refuse a full
    // withdrawal: a balance of 1.0 - 0.9 is slightly under 0.10, yet 0.10 may be taken out. Any
    // type other than cash_in counts as a withdrawal.
    if (type != "cash_in"_L1 && MoneyRounding::round(*amount, 2) > MoneyRounding::round(drawerBalance, 2))
        return u"Cannot withdraw more than the drawer's balance of "_s + MoneyFormatter::plainTwoDecimals(drawerBalance);
    return {};
}

CashAdjustDialog::CashAdjustDialog(const QString& type, double drawerBalance, Send send, QWidget* parent)
    : FormDialog(type == "cash_in"_L1 ? u"Add Cash to Drawer"_s : u"Withdraw Cash from Drawer"_s,
                 type == "cash_in"_L1 ? u"Add Cash"_s : u"Withdraw Cash"_s, parent),
      _type(type), _balance(drawerBalance), _send(std::move(send)) {
    setObjectName(u"cashAdjustDialog"_s);
    setFixedWidth(400);
    setPrimaryDanger(!isCashIn());
    _amount = new QLineEdit;
    _amount->setObjectName(u"adjustAmount"_s);
    _amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    addField(u"amount"_s, u"&Amount (₹)"_s, _amount);
    _notes = new QPlainTextEdit;
    _notes->setObjectName(u"adjustNotes"_s);
    // Tab moves on to the next control instead of typing a tab into the note.
    _notes->setTabChangesFocus(true);
    _notes->setPlaceholderText(isCashIn() ? u"e.g. Opening float, owner deposit"_s : u"e.g. Bank deposit, petty cash"_s);
    _notes->setFixedHeight(_notes->fontMetrics().lineSpacing() * 2 + 18);
    addField(u"notes"_s, u"&Notes / Reason (Optional)"_s, _notes);

    setValidator([this]() -> QMap<QString, QString> {
        const QString error = amountError(_type, _amount->text(), _balance);
        if (error.isEmpty())
            return {};
        // The key must be the name given to addField, which ties the error to that field.
        return {{u"amount"_s, error}};
    });
    setSubmit([this]() -> QCoro::Task<std::optional<QString>> {
        const double amount = NumberInput::read(_amount->text(), amountRule).value.value_or(0);
        const QString notesText = _notes->toPlainText().trimmed();
        // A note of nothing but blanks is sent as no note.
        const std::optional<QString> notes = notesText.isEmpty() ? std::nullopt : std::optional<QString>(notesText);
        const QString label = primaryButton()->text();
        primaryButton()->setText(u"Saving..."_s);
        std::optional<QString> failure;
        bool lost = false;
        try {
            const StateReader readState = ListPage::stateReaderOf(this);
            const ChangeOutcome<bool> change = co_await awaitChange(this, _send(_type, amount, notes), readState);
            // The dialog is gone, so even the button's label must be left alone.
            if (change.ownerGone())
                co_return std::nullopt;
            lost = change.lostText.has_value();
            failure = change.lostText; // what was typed stays for another try
        } catch (const std::exception& e) {
            failure = u"Error: "_s + ServiceError::describe(e);
        }
        primaryButton()->setText(label);
        // A lost answer is not a refusal, so it is returned to the form but not announced through
        // failed().
        if (failure && !lost)
            Q_EMIT failed(*failure);
        co_return failure;
    });
    // The amount is what the user came to type.
    QTimer::singleShot(0, _amount, [a = _amount] { a->setFocus(Qt::OtherFocusReason); });
}

} // namespace veskora

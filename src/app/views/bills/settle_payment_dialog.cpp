/*
 * Builds the modal dialog that settles a due bill by one method or by a split over three fields,
 * and sends the settlement. Edits and method presses lead to _refresh, which works out the match
 * again from the fields' texts; the typed amounts are kept nowhere else. confirm starts _send,
 * which waits for the repository, reloads the bills when accepted, emits settled and closes.
 * _sending is the lock of the whole exchange: while it is set, the controls are off and the dialog
 * refuses to close or send again.
 */
#include "settle_payment_dialog.h"

#include "config/style_tokens.h"
#include "providers/bills_provider.h"
#include "services/data_repository.h"
#include "utils/money_formatter.h"
#include "utils/money_rounding.h"
#include "views/common/dialogs/dialog_await.h"
#include "views/common/inputs/split_amounts.h"
#include "views/common/look/kit_accessibility.h"
#include "views/common/look/kit_label.h"
#include "views/common/tables/change_request.h"
#include "views/common/tables/list_page.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace veskora {

using namespace Qt::Literals::StringLiterals;

namespace {

// The key is the method's value in the code and in the request, and also ends the tile's object
// name; the label is what the user reads.
struct MethodTile {
    const char* key;
    const char* label;
};
constexpr MethodTile kTiles[] = {{"cash", "Cash"}, {"card", "Card"}, {"upi", "UPI"}, {"split", "Split"}};
// The order must follow the Field enum (cash, UPI, card), since Field values index these arrays
// and the widgets. The tiles above have an order of their own, with card before UPI.
constexpr const char* kFieldKeys[] = {"cash", "upi", "card"};
constexpr const char* kFieldLabels[] = {"Cash", "UPI", "Card"};

QString whole(double amount) {
    return QString::number(MoneyRounding::wholeRupees(amount));
}

} // namespace

QString SettlePaymentDialog::startingMethod(const Bill& bill) {
    // Two or more recorded payments count as a split whatever the method says. A method that is
    // not one of the four falls through to cash.
    if (bill.paymentMethod == "split"_L1 || bill.payments.size() >= 2)
        return u"split"_s;
    if (bill.paymentMethod == "cash"_L1 || bill.paymentMethod == "card"_L1 || bill.paymentMethod == "upi"_L1)
        return bill.paymentMethod;
    return u"cash"_s;
}

std::array<double, 3> SettlePaymentDialog::startingAmounts(const Bill& bill) {
    std::array<double, 3> a{0, 0, 0};
    // Recorded payments win over the proposal; a field whose method has no payment stays 0 and
    // opens blank.
    if (!bill.payments.empty()) {
        for (const BillPayment& p : bill.payments)
            for (int f = 0; f < 3; ++f)
                if (p.paymentMethod == QLatin1String(kFieldKeys[f]))
                    a[size_t(f)] = p.amount;
        return a;
    }
    // The proposal adds up to the whole-rupee figure the fields show, so it opens matched.
    a[Cash] = MoneyRounding::round(bill.totalAmount / 2, 0);
    // UPI takes the rest instead of its own rounded half. For a total of 1000.60 with a payable of
    // 1001, cash is 500.30 rounded to 500 and UPI is 501; two rounded halves would make 1000 and
    // open one rupee short.
    a[Upi] = SplitAmounts::payableOf(bill.totalAmount) - a[Cash];
    return a;
}

// The argument is moved into _bill first, so _payable and _method are worked out from _bill and
// not from the emptied argument. This relies on _bill being declared before them in the header.
SettlePaymentDialog::SettlePaymentDialog(Bill bill, BillsProvider& bills, QWidget* parent)
    : QDialog(parent), _bill(std::move(bill)), _bills(bills), _payable(SplitAmounts::payableOf(_bill.totalAmount)),
      _method(startingMethod(_bill)) {
    setObjectName(u"settlePaymentDialog"_s);
    setWindowTitle(u"Settle Due for "_s + _bill.billNumber);
    setModal(true);
    const StyleTokens t = StyleTokens::forWidget(parent ? parent : this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 22, 24, 20);
    root->setSpacing(14);

    auto* title = new KitLabel(u"Settle Due for "_s + _bill.billNumber, this);
    title->setObjectName(u"settleTitle"_s);
    t.title.applyTo(title);
    auto* subtitle = new KitLabel(u"Collect payment and mark order as Paid"_s, this);
    t.subtitle.applyTo(subtitle);
    root->addWidget(title);
    root->addWidget(subtitle);

    auto* due = new QFrame(this);
    due->setObjectName(u"settleDueBox"_s);
    due->setStyleSheet(u"#settleDueBox { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
        t.warningSurface.name(), t.warningBorder.name()));
    auto* dueRow = new QHBoxLayout(due);
    auto* who = new QVBoxLayout;
    const QString name = _bill.customerName.value_or(QString());
    auto* customer = new KitLabel(name.isEmpty() ? u"Walk-in Customer"_s : name, due);
    customer->setObjectName(u"settleCustomer"_s);
    t.heading.applyTo(customer);
    who->addWidget(customer);
    if (_bill.customerPhone && !_bill.customerPhone->isEmpty()) {
        auto* phone = new KitLabel(*_bill.customerPhone, due);
        phone->setObjectName(u"settlePhone"_s);
        t.caption.applyTo(phone);
        who->addWidget(phone);
    }
    dueRow->addLayout(who, 1);
    auto* amountBox = new QVBoxLayout;
    auto* pendingLabel = new KitLabel(u"PENDING AMOUNT"_s, due);
    t.caption.applyTo(pendingLabel);
    pendingLabel->setStyleSheet(u"color: %1; font-weight: 700;"_s.arg(t.warningText.name()));
    auto* pendingAmount = new KitLabel(MoneyFormatter::wholeRupees(_bill.totalAmount), due);
    pendingAmount->setObjectName(u"settlePendingAmount"_s);
    t.amountText.applyTo(pendingAmount);
    // The colour is added to the sheet already there, so anything the token put in it is kept.
    pendingAmount->setStyleSheet(pendingAmount->styleSheet() + u" color: %1;"_s.arg(t.warningText.name()));
    amountBox->addWidget(pendingLabel, 0, Qt::AlignRight);
    amountBox->addWidget(pendingAmount, 0, Qt::AlignRight);
    dueRow->addLayout(amountBox);
    root->addWidget(due);

    auto* methodLabel = new KitLabel(u"Payment Method Received:"_s, this);
    t.fieldLabel.applyTo(methodLabel);
    root->addWidget(methodLabel);
    auto* tiles = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    // Exclusive, so checking one tile in setMethod unchecks the one before it.
    group->setExclusive(true);
    for (const MethodTile& tile : kTiles) {
        const QString key = QString::fromLatin1(tile.key);
        QPushButton* b = kitButton(QString::fromLatin1(tile.label), KitButtonVariant::Outlined, this);
        // methodButton() finds the tile again by this name, so both must build it the same way.
        b->setObjectName(u"settleMethod_"_s + key);
        b->setCheckable(true);
        b->setMinimumHeight(44);
        b->setStyleSheet(u"QPushButton:checked { border: 2px solid %1; background: %2; font-weight: 700; }"_s.arg(
            t.primary.name(), t.primaryLight.name()));
        group->addButton(b);
        connect(b, &QPushButton::clicked, this, [this, key] { setMethod(key); });
        tiles->addWidget(b, 1);
        _methodButtons << b;
    }
    root->addLayout(tiles);

    _splitBox = new QWidget(this);
    _splitBox->setObjectName(u"settleSplitBox"_s);
    takeNoTabStop(_splitBox);
    auto* split = new QVBoxLayout(_splitBox);
    split->setContentsMargins(0, 0, 0, 0);
    const std::array<double, 3> start = startingAmounts(_bill);
    for (int f = 0; f < 3; ++f) {
        auto* row = new QHBoxLayout;
        auto* label = new KitLabel(QString::fromLatin1(kFieldLabels[f]), _splitBox);
        label->setMinimumWidth(60);
        auto* edit = new QLineEdit(_splitBox);
        edit->setObjectName(u"settleAmount_"_s + QString::fromLatin1(kFieldKeys[f]));
        edit->setPlaceholderText(u"0"_s);
        edit->setAccessibleName(QString::fromLatin1(kFieldLabels[f]) + u" amount"_s);
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // The text goes in before textChanged is connected. The other way round, _refresh would
        // run while the later fields, the summary and the buttons do not exist yet. An amount of 0
        // is left blank and the placeholder shows instead.
        edit->setText(start[size_t(f)] > 0 ? whole(start[size_t(f)]) : QString());
        label->setBuddy(edit);
        connect(edit, &QLineEdit::textChanged, this, &SettlePaymentDialog::_refresh);
        QPushButton* fillButton = kitButton(u"Fill"_s, KitButtonVariant::Text, _splitBox);
        fillButton->setObjectName(u"settleFill_"_s + QString::fromLatin1(kFieldKeys[f]));
        fillButton->setAccessibleName(u"Fill "_s + QString::fromLatin1(kFieldLabels[f]));
        // f is captured by value because the loop variable is gone when the button is pressed.
        connect(fillButton, &QPushButton::clicked, this, [this, f] { fill(Field(f)); });
        row->addWidget(label);
        row->addWidget(new KitLabel(u"₹ "_s, _splitBox));
        row->addWidget(edit, 1);
        row->addWidget(fillButton);
        split->addLayout(row);
        _fields[size_t(f)] = edit;
        _fills[size_t(f)] = fillButton;
    }
    _summary = new QFrame(_splitBox);
    _summary->setObjectName(u"settleSummary"_s);
    auto* sumRow = new QHBoxLayout(_summary);
    _entered = new KitLabel(_summary);
    _entered->setObjectName(u"settleEntered"_s);
    _match = new KitLabel(_summary);
    _match->setObjectName(u"settleMatch"_s);
    sumRow->addWidget(_entered, 1);
    sumRow->addWidget(_match);
    split->addWidget(_summary);
    root->addWidget(_splitBox);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    _cancel = kitButton(u"Cancel"_s, KitButtonVariant::Text, this);
    _cancel->setObjectName(u"settleCancel"_s);
    connect(_cancel, &QPushButton::clicked, this, &SettlePaymentDialog::reject);
    _confirm = kitButton(u"Confirm Payment"_s, KitButtonVariant::Filled, this);
    _confirm->setObjectName(u"settleConfirm"_s);
    _confirm->setDefault(true);
    _confirm->setStyleSheet(u"QPushButton { background: %1; color: %4; border-radius: 8px; padding: 8px 16px; }"
                            u" QPushButton:disabled { background: %2; color: %3; }"_s.arg(
                                t.success.name(), t.border.name(), t.mutedText.name(), t.onPrimary.name()));
    connect(_confirm, &QPushButton::clicked, this, &SettlePaymentDialog::confirm);
    actions->addWidget(_cancel);
    actions->addWidget(_confirm);
    root->addLayout(actions);

    // Comes last because it runs the first _refresh, which touches the fields, the summary and all
    // the buttons. It also shows or hides the split box, so the size hint below already has the
    // right height.
    setMethod(_method);
    resize(460, sizeHint().height());
}

QPushButton* SettlePaymentDialog::methodButton(const QString& method) const {
    for (QPushButton* b : _methodButtons)
        if (b->objectName() == u"settleMethod_"_s + method)
            return b;
    return nullptr;
}

// setChecked() does not emit clicked, so the tile's handler does not call back into this method,
// and code may choose a method just as a press does.
void SettlePaymentDialog::setMethod(const QString& method) {
    _method = method;
    if (QPushButton* b = methodButton(method))
        b->setChecked(true);
    _refresh();
}

double SettlePaymentDialog::enteredAmount() const {
    double sum = 0;
    // A field that cannot be read counts as 0 here, so callers that need to tell the two apart
    // must read the fields themselves.
    for (QLineEdit* f : _fields)
        sum += SplitAmounts::read(f->text()).value_or(0.0);
    return sum;
}

bool SettlePaymentDialog::isMatched() const {
    // A single method takes the whole bill, so there is nothing to compare.
    if (_method != "split"_L1)
        return true;
    // Checked before the sum, which would hide an unreadable field as 0: with 500 payable, 500 in
    // cash and an unreadable card field, the sum alone would pass.
    for (QLineEdit* f : _fields)
        if (!SplitAmounts::read(f->text()))
            return false;
    return SplitAmounts::matches(enteredAmount(), _payable);
}

QString SettlePaymentDialog::enteredText() const {
    return u"Entered: ₹"_s + whole(enteredAmount());
}

QString SettlePaymentDialog::matchText() const {
    if (isMatched())
        return u"Matched ✓"_s;
    for (QLineEdit* f : _fields)
        if (!SplitAmounts::read(f->text()))
            return u"Enter amounts of 0 or more"_s;
    // With 1500 payable, 1400 entered leaves 100 remaining, and 1550 gives -50, shown as 50 over.
    const double difference = _payable - enteredAmount();
    if (difference > 0)
        return u"Remaining: ₹"_s + whole(difference);
    return u"Over: ₹"_s + whole(std::abs(difference));
}

std::optional<std::vector<BillPayment>> SettlePaymentDialog::payments() const {
    // No value means there is no split to send, which differs from a split whose list is empty.
    if (_method != "split"_L1)
        return std::nullopt;
    std::vector<BillPayment> out;
    for (int f = 0; f < 3; ++f) {
        const double amount = SplitAmounts::read(_fields[size_t(f)]->text()).value_or(0.0);
        // Blank and zero parts are left out: 750 in cash, 750 by UPI and no card gives two
        // payments.
        if (amount > 0)
            out.push_back(BillPayment{QString::fromLatin1(kFieldKeys[f]), amount});
    }
    return out;
}

// Gives a field whatever the other two leave open. With 1500 payable, 1000 in cash and 200 in UPI,
// filling UPI takes its own 200 out of the 1200 entered, finds 1000 in the others and writes 500.
// Others above the payable give 0.
void SettlePaymentDialog::fill(Field field) {
    const double own = SplitAmounts::read(_fields[size_t(field)]->text()).value_or(0.0);
    const double others = enteredAmount() - own;
    // The upper bound is kept at 0 or more because std::clamp needs its bounds in order, even for
    // a negative payable.
    const double value = std::clamp(_payable - others, 0.0, std::max(_payable, 0.0));
    _fields[size_t(field)]->setText(whole(value));
}

void SettlePaymentDialog::_refresh() {
    const bool split = _method == "split"_L1;
    _splitBox->setVisible(split);
    const bool matched = isMatched();
    _entered->setText(enteredText());
    _match->setText(matchText());
    const StyleTokens t = StyleTokens::forWidget(this);
    const QColor tone = matched ? t.success : t.warning;
    _summary->setStyleSheet(u"#settleSummary { border: 1px solid %1; border-radius: 10px; }"_s.arg(tone.name()));
    _match->setStyleSheet(u"color: %1; font-weight: 700;"_s.arg(tone.name()));
    // Needs both a matching amount and no request under way, so an edit during sending cannot turn
    // the button on again.
    _confirm->setEnabled(matched && !_sending);
    for (QPushButton* b : _methodButtons)
        b->setEnabled(!_sending);
    for (int f = 0; f < 3; ++f) {
        _fields[size_t(f)]->setEnabled(!_sending);
        _fills[size_t(f)]->setEnabled(!_sending);
    }
    _cancel->setEnabled(!_sending);
    // Lets the window shrink or grow as the split box goes or comes.
    adjustSize();
}

// Escape and the window's close button end up here too, so disabling the Cancel button alone would
// not be enough.
void SettlePaymentDialog::reject() {
    // Closing while the request runs would lose its answer.
    if (_sending)
        return;
    QDialog::reject();
}

void SettlePaymentDialog::confirm() {
    // Tested again because confirm() is public and can be called without the button, whose enabled
    // state is the other guard.
    if (_sending || !isMatched())
        return;
    runFor(this, _send(), "settle payment");
}

QCoro::Task<> SettlePaymentDialog::_send() {
    // Set before the first wait, so a second confirm() finds the lock already closed.
    _sending = true;
    _refresh();
    // Copied so that settled() reports the method that was sent, even if setMethod() is called
    // during the wait.
    const QString method = _method;
    bool accepted = false;
    try {
        const StateReader readState = ListPage::stateReaderOf(parentWidget());
        const ChangeOutcome<bool> change =
            co_await awaitChange(this, _bills.repository().settleBillChecked(_bill.id, method, payments()), readState);
        // The dialog no longer exists here, so no member may be touched.
        if (change.ownerGone())
            co_return;
        if (change.lostText) {
            // The orders behind show whether it was settled; the split entered stays.
            _sending = false;
            _refresh();
            tellLostAnswer(this, *change.lostText);
            co_return;
        }
        accepted = true;
    } catch (const std::exception&) {
        accepted = false; // told as a refusal below
    }
    if (accepted) {
        // The bills are loaded again before settled() goes out, so its listeners find the new
        // state. _sending stays set meanwhile and keeps the dialog open.
        const bool alive = co_await whileAlive(this, _bills.loadBills());
        if (!alive)
            co_return;
    }
    _sending = false;
    // A refusal closes the dialog as well. Listeners tell it from a plain Cancel by this signal,
    // which Cancel does not send.
    Q_EMIT settled(accepted, method);
    done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace veskora
